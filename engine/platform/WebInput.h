// Browser input to the engine: the mouse is touch 0 (down on the canvas, moves while held, up
// anywhere), each finger is a touch of its own (the lowest free id from 1), leaving the page
// cancels every held touch, Escape is the back key (pressed and released when let go). Page
// positions (CSS pixels of the canvas) go through the letterbox to pixels of the fitted frame.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/base/Geometry.h"

namespace eng {

class WebInput {
public:
    struct Hooks {
        std::function<bool()> backKey;  // true when the key was taken before the game
        std::function<void()> background;
        std::function<void()> foreground;
    };
    WebInput(std::string canvas, Hooks hooks);
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // The canvas's CSS size, its backing size in pixels, and the fitted frame.
    void setGeometry(double cssWidth, double cssHeight, int pixelWidth, int pixelHeight, Size frame);
    // A canvas position in CSS pixels (y down) as a frame pixel (y down).
    Vec2 toFrame(double cssX, double cssY) const;

    // Event entry points (the html5.h callbacks call these).
    void mouse(int kind, int button, double x, double y);
    void touch(int kind, long identifier, double x, double y);
    void backKeyUp();
    void visibility(bool hidden);
    void loseFocus();

    enum Kind { kDown, kMove, kUp, kCancel };

private:
    std::string canvas_;
    Hooks hooks_;
    double cssW_ = 1, cssH_ = 1;
    int pixelW_ = 1, pixelH_ = 1;
    Size frame_{1, 1};
    bool mouseHeld_ = false;
    bool hidden_ = false;
    std::map<long, int> fingers_;  // the browser's touch identifier -> touch id (1 and up)
};

}  // namespace eng
