/*
 * Turns SDL events into engine touches, back key presses and application hooks. Each event enters
 * through handle, which sorts it by type; mouse and finger positions then pass through toFrame.
 * That conversion uses the sizes last given to setGeometry, so a resize must reach it before the
 * next position does. The held-mouse flag and the finger map decide which moves and releases
 * belong to a touch that began.
 */
#include "engine/platform/SdlInput.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/base/Ref.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/Letterbox.h"

namespace eng {

void SdlInput::setGeometry(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight,
                           Size frame) {
    // At least 1, so toFrame never divides by a window size of zero.
    windowW_ = std::max(1, windowWidth);
    windowH_ = std::max(1, windowHeight);
    drawableW_ = std::max(1, drawableWidth);
    drawableH_ = std::max(1, drawableHeight);
    frame_ = frame;
}

Vec2 SdlInput::toFrame(float windowX, float windowY) const {
    // Window coordinates and drawable pixels differ on high-density displays: with a window 768
    // wide and a drawable 1536 wide, x = 100 becomes pixel 200.
    Vec2 pixel{windowX * drawableW_ / windowW_, windowY * drawableH_ / windowH_};
    return Letterbox::fit(frame_, drawableW_, drawableH_).windowToFrame(pixel, drawableH_);
}

void SdlInput::handle(const SDL_Event& e) {
    EventDispatcher& d = EventDispatcher::instance();
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Touch screens also report themselves as a mouse; their fingers come separately.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || mouseHeld_)
                break;
            mouseHeld_ = true;
            d.touchBegan(0, toFrame(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseHeld_) break;
            d.touchMoved(0, toFrame(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseHeld_)
                break;
            mouseHeld_ = false;
            d.touchEnded(0, toFrame(e.button.x, e.button.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            handleFinger(e);
            break;
        case SDL_KEYUP:
            // The back key counts when it is let go, as a press and a release together.
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                d.keyPressed(KeyCode::Back);
                d.keyReleased(KeyCode::Back);
            }
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(e);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            enterBackground();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            enterForeground();
            break;
        case SDL_QUIT:
            if (hooks_.quit) hooks_.quit();
            break;
        default:
            break;
    }
    ReleasePool::instance().drain();
}

void SdlInput::handleFinger(const SDL_Event& e) {
    EventDispatcher& d = EventDispatcher::instance();
    // SDL gives finger positions as fractions of the window, so they are scaled to window
    // coordinates for toFrame.
    Vec2 p = toFrame(e.tfinger.x * windowW_, e.tfinger.y * windowH_);
    auto it = fingers_.find(e.tfinger.fingerId);
    if (e.type == SDL_FINGERDOWN) {
        if (it != fingers_.end()) return;
        // The lowest free id, so ids stay small and come back as fingers lift.
        int id = 1;
        // With ids 1 and 3 in use, the search stops at 2.
        while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; }))
            ++id;
        fingers_[e.tfinger.fingerId] = id;
        d.touchBegan(id, p);
        return;
    }
    // A finger forgotten by loseFocus may still move or lift; its touch was already cancelled, so
    // nothing more is sent.
    if (it == fingers_.end()) return;
    if (e.type == SDL_FINGERMOTION) {
        d.touchMoved(it->second, p);
    } else {
        // The id is copied first because erase invalidates the iterator.
        int id = it->second;
        fingers_.erase(it);
        d.touchEnded(id, p);
    }
}

void SdlInput::handleWindowEvent(const SDL_Event& e) {
    switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            loseFocus();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            // Held touches are cancelled before the background hook runs.
            loseFocus();
            enterBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            enterForeground();
            break;
        default:
            break;
    }
}

void SdlInput::loseFocus() {
    // Forgetting the mouse and fingers as well keeps their later moves and releases from reaching
    // touches that were cancelled.
    mouseHeld_ = false;
    fingers_.clear();
    EventDispatcher::instance().cancelAllTouches();
}

void SdlInput::enterBackground() {
    // Minimising and the app's own background event can both arrive; the flag lets the hook run
    // once until the foreground returns.
    if (minimised_) return;
    minimised_ = true;
    if (hooks_.background) hooks_.background();
}

void SdlInput::enterForeground() {
    // A window also reports being shown when it first opens, which must not count as a return from
    // the background.
    if (!minimised_) return;
    minimised_ = false;
    if (hooks_.foreground) hooks_.foreground();
}

}  // namespace eng
