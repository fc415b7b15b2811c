/*
 * Works on 8-bit RGBA buffers in memory: bounds-checked reads, PNG output, alpha conversion and
 * row reversal. The free functions change the caller's buffer in place.
 */
#include "engine/render/Image.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"

namespace eng {

Color4B Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

bool Image::savePng(const std::string& path, bool withAlpha) const {
    // The PNG writer reads width * height * 4 bytes, so a shorter buffer is refused.
    if (empty() || rgba.size() < static_cast<size_t>(width) * height * 4) {
        logf("image: nothing to save to '%s'", path.c_str());
        return false;
    }
    int ok;
    if (withAlpha) {
        ok = stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4);
    } else {
        std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
        for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; ++i)
            std::memcpy(&rgb[i * 3], &rgba[i * 4], 3);
        ok = stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3);
    }
    if (!ok) logf("image: cannot write '%s'", path.c_str());
    return ok != 0;
}

// Rounds to nearest: 64 at alpha 128 gives (16320 + 64) / 128 = 128. The cap stops a colour larger
// than its alpha from wrapping round. Alpha 0 holds no colour to recover.
void unpremultiply(std::vector<uint8_t>& rgba) {
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        unsigned a = rgba[i + 3];
        if (a == 0 || a == 255) continue;
        for (int k = 0; k < 3; ++k)
            rgba[i + k] = static_cast<uint8_t>(std::min(255u, (rgba[i + k] * 255u + a / 2) / a));
    }
}

// Example: 128 at alpha 128 gives (16384 + 127) / 255 = 64. Alpha 0 turns the colour to 0.
void premultiply(uint8_t* rgba, size_t pixelCount) {
    for (size_t i = 0; i < pixelCount; ++i) {
        uint8_t* p = rgba + i * 4;
        unsigned a = p[3];
        if (a == 255) continue;
        for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>((p[k] * a + 127) / 255);
    }
}

void flipRows(std::vector<uint8_t>& rgba, int width, int height) {
    size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> tmp(row);
    // Swaps rows from both ends inwards; with 5 rows, row 2 stays put.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = &rgba[y * row];
        uint8_t* b = &rgba[(height - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

}  // namespace eng
