// Small PNG files for tests that need a picture to load: every pixel one colour, or each pixel
// chosen by a function. Header-only, so a test program that does not link the test support
// library can use it too (the encoder comes from libstb, which the engine links).
#pragma once

#include <stb_image_write.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace tinypng {

// Writes a w x h PNG whose pixel (x, y from the top) is pick(x, y), straight alpha; false when the
// file cannot be written.
template <class Pick>
bool writeEach(const std::string& path, int w, int h, Pick pick) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            eng::Color4B c = pick(x, y);
            uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4) != 0;
}

// Writes a w x h PNG of one colour (by default a light grey, partly transparent); false when the
// file cannot be written.
inline bool write(const std::string& path, int w, int h, eng::Color4B color = {200, 200, 200, 200}) {
    return writeEach(path, w, h, [color](int, int) { return color; });
}

}  // namespace tinypng
