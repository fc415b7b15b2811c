// The desktop platform: an SDL2 window with the GL renderer, or an offscreen run with no display.
#pragma once

#include <functional>
#include <string>

namespace eng {

class Application;

struct WindowOptions {
    // The device screen in pixels the design is fitted to (= 768 x 1300). The window opens at this
    // size, or scaled down to fit the display when it is larger.
    int width = 768;
    int height = 1300;
    std::string title = "Pelorin";
    // Offscreen GL (SDL's offscreen driver, no display), a fixed 1/60 s step, as fast as it goes.
    bool headlessOffscreen = false;
    // Ends the run once this much game time has passed (0 = when the window closes).
    double quitAfterSeconds = 0;
    // Called after every frame with the game time so far: scripts, screenshots, requestQuit.
    std::function<void(double gameTime)> onFrame;
};

// Opens the window, launches the application and runs frames until the window closes, the time
// is up or requestQuit is called. 0 on a normal end; 1 when the launch hook failed; 2 when no
// window or GL context could be had (no display and not headless: a message says so).
int runWindowed(Application& app, const WindowOptions& options);

// Ends the running frame loop after the current frame.
void requestQuit();

}  // namespace eng
