/*
 * Turns the running scene into an RGB PNG on disk through a capture function installed from
 * outside. save() asks that function for a picture of fixed size and refuses any other;
 * writeRgbPng() checks the buffer, drops the alpha and encodes the rest. Each failure is logged
 * with the path and returned as false.
 */
#include "game/shell/ShareScreenshot.h"

#include <stb_image_write.h>

#include "engine/base/Log.h"

namespace {

ScreenCapture& installedCapture() {
    static ScreenCapture capture;
    return capture;
}

}  // namespace

void ShareScreenshot::setCapture(ScreenCapture capture) { installedCapture() = std::move(capture); }

bool ShareScreenshot::save(const std::string& path) {
    const ScreenCapture& capture = installedCapture();
    if (!capture) {
        eng::logf("screenshot: no renderer to capture with; '%s' not written", path.c_str());
        return false;
    }
    std::optional<CapturedImage> image = capture(eng::Rect(0, 0, kWidth, kHeight), kWidth, kHeight);
    if (!image || image->width != kWidth || image->height != kHeight) {
        eng::logf("screenshot: the capture failed; '%s' not written", path.c_str());
        return false;
    }
    return writeRgbPng(path, *image);
}

bool ShareScreenshot::writeRgbPng(const std::string& path, const CapturedImage& image) {
    size_t pixels = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
    // The copy loop below trusts this size: a 768 x 1300 picture must hold exactly 3,993,600
    // bytes.
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != pixels * 4) {
        eng::logf("screenshot: a %d x %d picture with %zu bytes cannot be saved to '%s'", image.width,
                  image.height, image.rgba.size(), path.c_str());
        return false;
    }
    std::vector<uint8_t> rgb(pixels * 3);
    for (size_t i = 0; i < pixels; ++i) {
        // Pixel 2 moves from bytes 8 to 10 into bytes 6 to 8; byte 11, its alpha, is left behind.
        rgb[i * 3] = image.rgba[i * 4];
        rgb[i * 3 + 1] = image.rgba[i * 4 + 1];
        rgb[i * 3 + 2] = image.rgba[i * 4 + 2];
    }
    if (!stbi_write_png(path.c_str(), image.width, image.height, 3, rgb.data(), image.width * 3)) {
        eng::logf("screenshot: cannot write '%s'", path.c_str());
        return false;
    }
    return true;
}
