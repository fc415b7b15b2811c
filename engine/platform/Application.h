// The game's side of the frame loop: the launch, background and foreground hooks.
#pragma once

namespace eng {

class Application {
public:
    virtual ~Application() = default;
    // Called once the window (or the headless view) exists; builds and runs the first scene.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace eng
