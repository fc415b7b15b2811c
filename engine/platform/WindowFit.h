// The size of a window that shows a device screen on a desktop display: the screen's own size
// when it fits, else the same shape scaled down until it does. The game keeps laying itself out
// for the device screen; the window only shows it smaller.
#pragma once

#include <algorithm>
#include <cmath>

namespace eng {

struct WindowSize {
    int width = 0;
    int height = 0;
    constexpr bool operator==(const WindowSize&) const = default;
};

// Room a window manager takes round a window (title bar, frame), in screen coordinates.
inline constexpr int kWindowFrameWidth = 16;
inline constexpr int kWindowFrameHeight = 64;

// The window for a device screen of the given size on a display whose usable area (without its
// panels) is given; an unknown area (0 or less) leaves the size as it is.
inline WindowSize fitWindowToDisplay(WindowSize screen, WindowSize usable) {
    if (screen.width <= 0 || screen.height <= 0 || usable.width <= 0 || usable.height <= 0) return screen;
    int roomW = std::max(1, usable.width - kWindowFrameWidth);
    int roomH = std::max(1, usable.height - kWindowFrameHeight);
    double scale = std::min({1.0, double(roomW) / screen.width, double(roomH) / screen.height});
    if (scale >= 1.0) return screen;
    return {std::max(1, static_cast<int>(std::floor(screen.width * scale))),
            std::max(1, static_cast<int>(std::floor(screen.height * scale)))};
}

}  // namespace eng
