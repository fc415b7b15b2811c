// Fitting the device frame (the screen the design was fitted to at start) into a window of
// another size: uniform scale, centred, black bars on the sides that do not fit.
#pragma once

#include <algorithm>

#include "engine/base/Geometry.h"

namespace eng {

struct Letterbox {
    int x = 0, y = 0, width = 0, height = 0;  // the frame's area in window pixels (y up for GL)
    float scale = 1;                          // window pixels per frame pixel

    static Letterbox fit(Size frame, int windowWidth, int windowHeight) {
        Letterbox b;
        if (frame.width <= 0 || frame.height <= 0 || windowWidth <= 0 || windowHeight <= 0) return b;
        b.scale = std::min(windowWidth / frame.width, windowHeight / frame.height);
        b.width = std::max(1, static_cast<int>(frame.width * b.scale + 0.5f));
        b.height = std::max(1, static_cast<int>(frame.height * b.scale + 0.5f));
        b.x = (windowWidth - b.width) / 2;
        b.y = (windowHeight - b.height) / 2;
        return b;
    }

    // A window pixel (y down) to a frame pixel (y down), as the design fit expects.
    Vec2 windowToFrame(Vec2 p, int windowHeight) const {
        float top = static_cast<float>(windowHeight - y - height);  // bar height above the frame
        return {(p.x - x) / scale, (p.y - top) / scale};
    }
};

}  // namespace eng
