/*
 * Feeds browser mouse, touch, key, visibility and focus events to the engine. The constructor
 * registers free callbacks with the object as their user data; each callback unpacks its event and
 * calls the matching method, which updates the held state and tells the dispatcher. Positions
 * arrive in client coordinates, are made relative to the canvas, and are then scaled by toFrame
 * with the sizes last given to setGeometry. The destructor takes the callbacks off again, so the
 * object must stay at one address for as long as it lives.
 */
#include "engine/platform/WebInput.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstring>

#include "engine/base/Ref.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/Letterbox.h"

namespace eng {

namespace {

// The canvas's top-left corner in the page's client coordinates (the page may scroll or pad it).
// clang-format off
EM_JS(double, pelorin_canvas_left, (const char* selector), {
    var c = document.querySelector(UTF8ToString(selector));
    return c ? c.getBoundingClientRect().left : 0;
});
EM_JS(double, pelorin_canvas_top, (const char* selector), {
    var c = document.querySelector(UTF8ToString(selector));
    return c ? c.getBoundingClientRect().top : 0;
});
// clang-format on

WebInput* self(void* data) { return static_cast<WebInput*>(data); }

int mouseKind(int eventType) {
    return eventType == EMSCRIPTEN_EVENT_MOUSEDOWN ? WebInput::kDown
           : eventType == EMSCRIPTEN_EVENT_MOUSEUP ? WebInput::kUp
                                                   : WebInput::kMove;
}

// Returning true tells Emscripten to prevent the browser's default action, which happens here for
// presses alone; moves and releases elsewhere on the page keep theirs.
EM_BOOL onMouse(int eventType, const EmscriptenMouseEvent* e, void* data) {
    self(data)->mouse(mouseKind(eventType), e->button, e->clientX, e->clientY);
    return eventType == EMSCRIPTEN_EVENT_MOUSEDOWN;  // no text selection or drag of the canvas
}

EM_BOOL onTouch(int eventType, const EmscriptenTouchEvent* e, void* data) {
    int kind = eventType == EMSCRIPTEN_EVENT_TOUCHSTART  ? WebInput::kDown
               : eventType == EMSCRIPTEN_EVENT_TOUCHMOVE ? WebInput::kMove
               : eventType == EMSCRIPTEN_EVENT_TOUCHEND  ? WebInput::kUp
                                                         : WebInput::kCancel;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds fingers that did not cause this event: with two fingers down and one
        // moving, just the moving one is passed on.
        if (t.isChanged) self(data)->touch(kind, t.identifier, t.clientX, t.clientY);
    }
    return EM_TRUE;  // no scrolling or zooming of the page, and no mouse events made up from touches
}

EM_BOOL onKeyUp(int, const EmscriptenKeyboardEvent* e, void* data) {
    // Other keys return false and keep their normal effect in the browser.
    if (std::strcmp(e->key, "Escape") != 0 && std::strcmp(e->key, "GoBack") != 0 &&
        std::strcmp(e->key, "BrowserBack") != 0)
        return EM_FALSE;
    self(data)->backKeyUp();
    return EM_TRUE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
    self(data)->visibility(e->hidden);
    return EM_FALSE;
}

EM_BOOL onBlur(int, const EmscriptenFocusEvent*, void* data) {
    self(data)->loseFocus();
    return EM_FALSE;
}

}  // namespace

WebInput::WebInput(std::string canvas, Hooks hooks) : canvas_(std::move(canvas)), hooks_(std::move(hooks)) {
    const char* c = canvas_.c_str();
    const char* page = EMSCRIPTEN_EVENT_TARGET_DOCUMENT;
    // A press starts on the canvas; moves and the release count anywhere on the page.
    emscripten_set_mousedown_callback(c, this, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(page, this, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(page, this, EM_TRUE, onMouse);
    // The canvas is enough for all four touch events, because browsers keep sending a touch's
    // later events to the element where it started.
    emscripten_set_touchstart_callback(c, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(c, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(c, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(c, this, EM_TRUE, onTouch);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKeyUp);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, onVisibility);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onBlur);
}

WebInput::~WebInput() {
    const char* c = canvas_.c_str();
    const char* page = EMSCRIPTEN_EVENT_TARGET_DOCUMENT;
    // A null callback removes the handler. The targets must match those in the constructor, or the
    // browser would go on calling with a pointer to a destroyed object.
    emscripten_set_mousedown_callback(c, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(page, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(page, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchstart_callback(c, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(c, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(c, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(c, nullptr, EM_TRUE, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, nullptr);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
}

void WebInput::setGeometry(double cssWidth, double cssHeight, int pixelWidth, int pixelHeight, Size frame) {
    // At least 1, so a canvas with no size on the page cannot make toFrame divide by zero.
    cssW_ = std::max(1.0, cssWidth);
    cssH_ = std::max(1.0, cssHeight);
    pixelW_ = std::max(1, pixelWidth);
    pixelH_ = std::max(1, pixelHeight);
    frame_ = frame;
}

Vec2 WebInput::toFrame(double cssX, double cssY) const {
    // Scales CSS units to canvas pixels before the letterbox is undone: on a canvas 400 units wide
    // with 800 pixels, x = 150 becomes pixel 300.
    Vec2 pixel{static_cast<float>(cssX * pixelW_ / cssW_), static_cast<float>(cssY * pixelH_ / cssH_)};
    return Letterbox::fit(frame_, pixelW_, pixelH_).windowToFrame(pixel, pixelH_);
}

void WebInput::mouse(int kind, int button, double x, double y) {
    EventDispatcher& d = EventDispatcher::instance();
    const char* c = canvas_.c_str();
    // The corner is measured at each event, so scrolling between events does no harm. With the
    // canvas at left 60, client x = 260 becomes 200; a drag beyond the canvas can give negative
    // values or values past its size.
    Vec2 p = toFrame(x - pelorin_canvas_left(c), y - pelorin_canvas_top(c));
    if (kind == kDown) {
        // Button 0 is the main one. A further press while it is held starts no second touch, and
        // these early returns can skip the drain because nothing was dispatched.
        if (button != 0 || mouseHeld_) return;
        mouseHeld_ = true;
        d.touchBegan(0, p);
    } else if (kind == kMove) {
        // Moves come from the whole page, so those without a press that began on the canvas are
        // dropped here.
        if (!mouseHeld_) return;
        d.touchMoved(0, p);
    } else {
        if (button != 0 || !mouseHeld_) return;
        mouseHeld_ = false;
        d.touchEnded(0, p);
    }
    ReleasePool::instance().drain();
}

void WebInput::touch(int kind, long identifier, double x, double y) {
    EventDispatcher& d = EventDispatcher::instance();
    const char* c = canvas_.c_str();
    Vec2 p = toFrame(x - pelorin_canvas_left(c), y - pelorin_canvas_top(c));
    auto it = fingers_.find(identifier);
    if (kind == kDown) {
        // A repeated start for a known finger is ignored and its touch keeps its id.
        if (it == fingers_.end()) {
            // The lowest free id, so ids stay small and come back as fingers lift.
            int id = 1;
            // With ids 1 and 2 in use the new finger gets 3; once finger 1 lifts, the next one
            // gets 1. Id 0 is left to the mouse.
            while (
                std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; }))
                ++id;
            fingers_[identifier] = id;
            d.touchBegan(id, p);
        }
    } else if (it != fingers_.end()) {
        // Copied before the erase below, which invalidates the iterator.
        int id = it->second;
        if (kind == kMove) {
            d.touchMoved(id, p);
        } else {
            fingers_.erase(it);
            // Lifting and cancelling both free the id, but the dispatcher is told which of the two
            // happened.
            if (kind == kUp)
                d.touchEnded(id, p);
            else
                d.touchCancelled(id, p);
        }
    }
    ReleasePool::instance().drain();
}

void WebInput::backKeyUp() {
    // The hook goes first: when it returns true the key is used up, and with no hook or a false
    // result the engine gets a press and a release.
    if (!hooks_.backKey || !hooks_.backKey()) {
        EventDispatcher& d = EventDispatcher::instance();
        d.keyPressed(KeyCode::Back);
        d.keyReleased(KeyCode::Back);
    }
    ReleasePool::instance().drain();
}

void WebInput::visibility(bool hidden) {
    // A repeated report of the same state is ignored, so each hook runs just on a change.
    if (hidden == hidden_) return;
    hidden_ = hidden;
    if (hidden) {
        // Touches are cancelled before the background hook, so none is still held while the page
        // is hidden.
        loseFocus();
        if (hooks_.background) hooks_.background();
    } else if (hooks_.foreground) {
        hooks_.foreground();
    }
}

void WebInput::loseFocus() {
    // Blur and hiding can both lead here for one switch of tabs; a second call finds these already
    // empty. Later moves or releases of the forgotten mouse and fingers are then ignored, so a
    // cancelled touch gets no second ending.
    mouseHeld_ = false;
    fingers_.clear();
    EventDispatcher::instance().cancelAllTouches();
    ReleasePool::instance().drain();
}

}  // namespace eng
