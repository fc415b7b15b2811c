#include "engine/platform/SdlPlatform.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/SdlGlContext.h"
#include "engine/platform/SdlInput.h"
#include "engine/render/GlFrameRenderer.h"
#include "engine/render/GlRenderer.h"
#include "engine/scene/Director.h"

namespace eng {

namespace {

bool gQuit = false;
// A frame that took longer (a stall, a drag of the window) counts as this long.
constexpr double kMaxFrameTime = 0.1;
constexpr double kHeadlessStep = 1.0 / 60.0;

bool noDisplay(const SdlGlContext& ctx) {
    std::string driver = ctx.videoDriver();
    // Asked for by name, an invisible driver is what the user wants.
    return !std::getenv("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy");
}

class FrameLoop {
public:
    FrameLoop(Application& app, const WindowOptions& o, SdlGlContext& ctx, GlFrameRenderer& frame)
        : app_(app),
          o_(o),
          ctx_(ctx),
          frame_(frame),
          input_({[this] { app_.applicationDidEnterBackground(); },
                  [this] { app_.applicationWillEnterForeground(); }, [] { gQuit = true; }}) {}

    void run() {
        Uint64 last = SDL_GetPerformanceCounter();
        while (!gQuit) {
            updateGeometry();
            SDL_Event e;
            while (SDL_PollEvent(&e)) input_.handle(e);
            if (gQuit) break;
            Director& d = Director::instance();
            if (!o_.headlessOffscreen && (input_.minimised() || !d.isAnimating())) {
                // Nothing to draw: wait for the window to come back without spinning.
                SDL_WaitEventTimeout(nullptr, 100);
                last = SDL_GetPerformanceCounter();
                d.runMainThreadTasks();
                continue;
            }
            Uint64 now = SDL_GetPerformanceCounter();
            double dt = o_.headlessOffscreen
                            ? kHeadlessStep
                            : std::clamp(double(now - last) / double(SDL_GetPerformanceFrequency()), 0.0,
                                         kMaxFrameTime);
            last = now;
            unsigned long framesBefore = d.getTotalFrames();
            d.mainLoop(static_cast<float>(dt));
            if (d.getTotalFrames() != framesBefore && !o_.headlessOffscreen) ctx_.swap();
            if (o_.onFrame) o_.onFrame(d.getTotalTime());
            if (o_.quitAfterSeconds > 0 && d.getTotalTime() >= o_.quitAfterSeconds - 1e-6) gQuit = true;
            if (!o_.headlessOffscreen) pace(now, d.getAnimationInterval());
        }
    }

private:
    void updateGeometry() {
        int ww = 0, wh = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(ctx_.window(), &ww, &wh);
        ctx_.drawableSize(dw, dh);
        input_.setGeometry(ww, wh, dw, dh, Director::instance().getFrameSize());
        frame_.setWindowSize(dw, dh);
    }

    // A window keeps to the display's pace. With vsync the swap has waited for the display and
    // the frame took its whole interval; a driver that gives no vsync, or one that accepts the
    // swap interval and returns at once (the offscreen driver does), finishes early, and the loop
    // sleeps out the rest of the interval instead of burning every core on an idle screen.
    void pace(Uint64 frameStart, double interval) {
        constexpr double kVsyncSlack = 0.002;  // a swap that waited for vsync ends within this
        double spent =
            double(SDL_GetPerformanceCounter() - frameStart) / double(SDL_GetPerformanceFrequency());
        if (spent < interval - kVsyncSlack) SDL_Delay(static_cast<Uint32>((interval - spent) * 1000));
    }

    Application& app_;
    const WindowOptions& o_;
    SdlGlContext& ctx_;
    GlFrameRenderer& frame_;
    SdlInput input_;
};

}  // namespace

void requestQuit() { gQuit = true; }

int runWindowed(Application& app, const WindowOptions& o) {
    gQuit = false;
    GlContextOptions co;
    co.width = std::max(1, o.width);
    co.height = std::max(1, o.height);
    co.title = o.title;
    co.offscreen = o.headlessOffscreen;
    co.fitDisplay = !o.headlessOffscreen;
    co.attributes = app.contextAttributes();
    std::string error;
    auto ctx = SdlGlContext::create(co, &error);
    if (!ctx) {
        logf("window: %s", error.c_str());
        if (!o.headlessOffscreen)
            logf("window: no display to open a window on; run with --headless to draw offscreen");
        return 2;
    }
    if (!o.headlessOffscreen && noDisplay(*ctx)) {
        logf(
            "window: no display found (neither DISPLAY nor WAYLAND_DISPLAY works); "
            "run with --headless to draw offscreen");
        return 2;
    }
    auto renderer = GlRenderer::create(&SdlGlContext::getProcAddress);
    if (!renderer) {
        logf("window: the OpenGL renderer cannot start");
        return 2;
    }
    GlFrameRenderer frame(*renderer);
    if (ctx->openedWidth() != co.width || ctx->openedHeight() != co.height)
        logf(
            "window: %dx%d is larger than the display; the window opens at %dx%d and shows the game scaled "
            "down",
            co.width, co.height, ctx->openedWidth(), ctx->openedHeight());
    // The game is laid out for the device screen asked for, whatever the window's size: a smaller
    // window, or one the user resizes, shows the same frame scaled (and screenshots keep its pixels).
    Director& d = Director::instance();
    d.setFrameSize(static_cast<float>(co.width), static_cast<float>(co.height));
    d.setFrameRenderer(&frame);
    int result = 0;
    if (!app.applicationDidFinishLaunching()) {
        logf("window: the application did not launch");
        result = 1;
    } else {
        FrameLoop(app, o, *ctx, frame).run();
    }
    d.setFrameRenderer(nullptr);
    return result;
}

}  // namespace eng
