// The browser platform: the page's canvas with a WebGL 2 context, frames on the browser's
// animation frames, mouse and touch input (every finger its own touch), Escape as the back key,
// and the page being hidden and shown again as the background and foreground hooks. The canvas
// fills the window at the screen's pixel density; the frame the design was fitted to at launch
// is letterboxed into it as the desktop window does.
#pragma once

#include <functional>
#include <string>

namespace eng {

class Application;

struct WebOptions {
    std::string canvas = "#canvas";  // the canvas's CSS selector
    // Asked first when the back key is let go; true when it took the key (an open parental gate).
    std::function<bool()> backKey;
    // Called after every frame with the game time so far.
    std::function<void(double gameTime)> onFrame;
};

// Creates the context, sets the frame size to the canvas's, launches the application and leaves
// the frames to the browser (the call returns at once; the loop runs until the page goes).
// False with a line in the log when there is no WebGL 2 or the launch failed.
bool runInBrowser(Application& app, const WebOptions& options);

}  // namespace eng
