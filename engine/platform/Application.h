// The game's side of the frame loop: the launch, background and foreground hooks.
#pragma once

namespace eng {

// What the view asks the GL for before it exists (colour, depth and stencil bits).
struct ContextAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
    bool multisampling = false;
};

class Application {
public:
    virtual ~Application() = default;
    // Read by the platform before it creates the window and its GL context.
    virtual ContextAttributes contextAttributes() const { return {}; }
    // Called once the window (or the headless view) exists; builds and runs the first scene.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace eng
