// Pictures of the running scene as the director would draw it now (fade included), drawn afresh
// into an offscreen target, so they work at any moment and in headless offscreen runs.
#pragma once

#include <string>

#include "engine/render/Image.h"

namespace eng {

class Screenshot {
public:
    // The design area of 768 x 1300 units from the design origin, whatever the fitted size is.
    static constexpr Rect kDesignRect{0, 0, 768, 1300};

    // A rectangle of design units drawn into width x height pixels; empty without a GL renderer.
    static Image capture(Rect designRect, int width, int height);
    // The whole visible area at the frame's pixel size (what the window shows).
    static Image captureScreen();
    // captureScreen saved as PNG; false when it cannot be taken or written.
    static bool saveScreen(const std::string& path, bool withAlpha = false);
    // The design rectangle at one pixel per unit, saved as an RGB PNG.
    static bool saveDesignRect(const std::string& path);
};

}  // namespace eng
