// The application: its four hooks (context attributes, launch, background, foreground).
#pragma once

#include "engine/platform/Application.h"

using eng::ContextAttributes;

class AppShell : public eng::Application {
public:
    // What the view is asked for before it exists.
    static ContextAttributes initGLContextAttrs();
    ContextAttributes contextAttributes() const override { return initGLContextAttrs(); }
    // The start-up sequence: fitting, music, settings, banner, the title screen.
    bool applicationDidFinishLaunching() override;
    // Stops the frame loop; nothing else.
    void applicationDidEnterBackground() override;
    // Restarts the frame loop.
    void applicationWillEnterForeground() override;
};
