// The headless platform: no window, a fixed 1/60 s step, stepping by frames or by seconds.
#pragma once

#include "engine/base/Geometry.h"

namespace eng {

class Headless {
public:
    static constexpr float kFrameDt = 1.0f / 60.0f;

    // Runs n frames of 1/60 s (each ends the GL renderer's frame when there is one).
    static void stepFrames(int n);
    // Runs as many whole frames as fit in the given seconds (at least one when seconds > 0).
    static void stepSeconds(double seconds);

    // Input as the platform delivers it, in view pixels (y down); each event drains the release pool.
    static void touchDown(int id, Vec2 viewPoint);
    static void touchMove(int id, Vec2 viewPoint);
    static void touchUp(int id, Vec2 viewPoint);
    static void touchCancel(int id, Vec2 viewPoint);
    static void backKey();
};

}  // namespace eng
