// A picture in memory: 8-bit RGBA, straight (not premultiplied) alpha, top row first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace eng {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes

    bool empty() const { return width <= 0 || height <= 0; }
    // The pixel at column x, row y counted from the top; transparent black outside the picture.
    Color4B pixel(int x, int y) const;
    // Writes a PNG (RGB when withAlpha is false); false when the file cannot be written.
    bool savePng(const std::string& path, bool withAlpha) const;
};

// Turns premultiplied pixels back into straight alpha, in place.
void unpremultiply(std::vector<uint8_t>& rgba);
// Premultiplies straight-alpha pixels, in place.
void premultiply(uint8_t* rgba, size_t pixelCount);
// Reverses the order of the rows (GL reads bottom row first).
void flipRows(std::vector<uint8_t>& rgba, int width, int height);

}  // namespace eng
