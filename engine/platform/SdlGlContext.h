// An SDL2 window with an OpenGL 3.3 core context and the application's colour, depth and
// stencil bits (8-bit RGBA, 24 depth, 8 stencil, no multisampling by default). Offscreen (SDL's
// offscreen video driver, Mesa, no display needed) for tests, benchmarks and headless screenshots.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/Application.h"

struct SDL_Window;

namespace eng {

struct GlContextOptions {
    int width = 768;  // window size in screen coordinates
    int height = 1300;
    std::string title = "Pelorin";
    bool offscreen = false;  // use SDL's offscreen driver whatever the environment says
    bool resizable = true;
    // Scales the window down to the display's usable area when it does not fit (not offscreen).
    bool fitDisplay = false;
    bool vsync = true;
    ContextAttributes attributes = {};  // the application's; the core 3.3 profile is always asked for
};

class SdlGlContext {
public:
    // Null with the reason in `error` when no window or context can be had.
    static std::unique_ptr<SdlGlContext> create(const GlContextOptions& options,
                                                std::string* error = nullptr);
    ~SdlGlContext();
    SdlGlContext(const SdlGlContext&) = delete;
    SdlGlContext& operator=(const SdlGlContext&) = delete;

    SDL_Window* window() const { return window_; }
    // The window's size as it was opened, in screen coordinates (smaller than asked when it was
    // fitted to the display).
    int openedWidth() const { return openedWidth_; }
    int openedHeight() const { return openedHeight_; }
    // The video driver in use ("x11", "wayland", "offscreen", ...).
    std::string videoDriver() const;
    void drawableSize(int& width, int& height) const;
    void swap();
    // Makes this context current again (after another context was used on this thread).
    void makeCurrent();
    // The GL function lookup for GlRenderer::create.
    static void* getProcAddress(const char* name);

private:
    SdlGlContext() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int openedWidth_ = 0, openedHeight_ = 0;
};

}  // namespace eng
