// SDL events to the engine: the mouse is touch 0 (down, moves while held, up), each finger is a
// touch of its own, losing focus cancels every held touch, Escape and the Android back key are the
// back key (pressed and released when let go), minimising and restoring are the background and
// foreground hooks. Window positions go through the letterbox to pixels of the frame the design
// was fitted to.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "engine/base/Geometry.h"

union SDL_Event;

namespace eng {

class SdlInput {
public:
    struct Hooks {
        std::function<void()> background;
        std::function<void()> foreground;
        std::function<void()> quit;
    };
    explicit SdlInput(Hooks hooks) : hooks_(std::move(hooks)) {}

    // Window size in screen coordinates, its drawable size in pixels, and the fitted frame.
    void setGeometry(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight, Size frame);
    // Handles one event (the release pool drains after each).
    void handle(const SDL_Event& event);
    bool minimised() const { return minimised_; }
    // A window position (screen coordinates, y down) as a frame pixel (y down).
    Vec2 toFrame(float windowX, float windowY) const;

private:
    void handleWindowEvent(const SDL_Event& e);
    void handleFinger(const SDL_Event& e);
    void loseFocus();
    void enterBackground();
    void enterForeground();

    Hooks hooks_;
    int windowW_ = 1, windowH_ = 1, drawableW_ = 1, drawableH_ = 1;
    Size frame_{1, 1};
    bool mouseHeld_ = false;
    bool minimised_ = false;
    std::map<int64_t, int> fingers_;  // SDL finger id -> touch id (1 and up; 0 is the mouse)
};

}  // namespace eng
