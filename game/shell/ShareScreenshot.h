// The picture the title screen shares: the 768 x 1300 design area from the design origin, whatever
// the fitted design size, saved as an RGB PNG. The renderer supplies the capture (an offscreen
// target drawn with the running scene and read back the right way up).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

struct CapturedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes, top row first
};

// Draws the running scene's design rectangle `area` into a width x height picture, or nullopt.
using ScreenCapture = std::function<std::optional<CapturedImage>(eng::Rect area, int width, int height)>;

class ShareScreenshot {
public:
    static constexpr const char* kFileName = "Image_Save.png";
    static constexpr int kWidth = 768;
    static constexpr int kHeight = 1300;

    // Installs the capture (the renderer does, once it can draw offscreen); null removes it.
    static void setCapture(ScreenCapture capture);
    // Captures the design area and saves it to path; false (and a log line) when it could not.
    static bool save(const std::string& path);
    // Writes the picture as a PNG without alpha.
    static bool writeRgbPng(const std::string& path, const CapturedImage& image);
};
