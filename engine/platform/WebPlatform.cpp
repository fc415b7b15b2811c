/*
 * Opens a WebGL 2 context on the page's canvas and drives the engine from the browser's animation
 * frames. The entry function creates the context, the renderer and one heap-allocated loop object,
 * sizes the frame, launches the application and then hands the loop to the browser. On each tick
 * the loop refits the canvas, passes the sizes on to the frame renderer and the input, and lets
 * the director run either a full step or just its queued tasks. The context is made current before
 * the renderer is created, and the frame renderer is set before the launch.
 */
#include "engine/platform/WebPlatform.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/WebInput.h"
#include "engine/render/GlFrameRenderer.h"
#include "engine/render/GlRenderer.h"
#include "engine/scene/Director.h"

namespace eng {

namespace {

// A frame that took longer (the tab was in the background, a stall) counts as this long.
constexpr double kMaxFrameTime = 0.1;

void* webglProc(const char* name) { return emscripten_webgl_get_proc_address(name); }

// Everything the page's loop needs; it lives as long as the page (the browser owns the loop).
class PageLoop {
public:
    // Members are initialised in the order they are declared below, and two depend on it: frame_
    // takes a reference to *renderer_, and input_ reads o_. The hooks capture this, so the object
    // must stay at one address.
    PageLoop(Application& app, WebOptions options, std::unique_ptr<GlRenderer> renderer)
        : app_(app),
          o_(std::move(options)),
          renderer_(std::move(renderer)),
          frame_(*renderer_),
          input_(o_.canvas, {.backKey = o_.backKey,
                             .background = [this] { app_.applicationDidEnterBackground(); },
                             .foreground = [this] { app_.applicationWillEnterForeground(); }}) {}

    GlFrameRenderer& frame() { return frame_; }

    // The canvas's backing store follows its CSS size at the screen's pixel density.
    void fitCanvas() {
        double cssW = 0, cssH = 0;
        emscripten_get_element_css_size(o_.canvas.c_str(), &cssW, &cssH);
        double ratio = emscripten_get_device_pixel_ratio();
        // Rounded, and at least 1 when the canvas has no size on the page: 333 CSS pixels at a
        // ratio of 1.5 are 499.5, so 500.
        int w = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
        int h = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
        // Setting a canvas's size clears it even when the numbers are unchanged, so it is done
        // just on a real change.
        if (w != pixelW_ || h != pixelH_) {
            emscripten_set_canvas_element_size(o_.canvas.c_str(), w, h);
            pixelW_ = w;
            pixelH_ = h;
        }
        frame_.setWindowSize(pixelW_, pixelH_);
        input_.setGeometry(cssW, cssH, pixelW_, pixelH_, Director::instance().getFrameSize());
    }
    int pixelWidth() const { return pixelW_; }
    int pixelHeight() const { return pixelH_; }

    void start() { emscripten_request_animation_frame_loop(&PageLoop::tick, this); }

private:
    static EM_BOOL tick(double timeMs, void* data) {
        static_cast<PageLoop*>(data)->frameAt(timeMs / 1000.0);
        // EM_TRUE asks for another frame; EM_FALSE would end the loop.
        return EM_TRUE;
    }

    void frameAt(double now) {
        // The first frame has no predecessor and counts as 1/60 s. After that a gap of 3 s counts
        // as 0.1 s, and a clock that steps back counts as 0.
        double dt = last_ < 0 ? 1.0 / 60.0 : std::clamp(now - last_, 0.0, kMaxFrameTime);
        last_ = now;
        fitCanvas();
        Director& d = Director::instance();
        // last_ has already moved on, so time spent paused is not added to the first step after
        // it.
        if (!d.isAnimating()) {
            d.runMainThreadTasks();
            return;
        }
        d.mainLoop(static_cast<float>(dt));
        if (o_.onFrame) o_.onFrame(d.getTotalTime());
    }

    Application& app_;
    WebOptions o_;
    std::unique_ptr<GlRenderer> renderer_;
    GlFrameRenderer frame_;
    WebInput input_;
    int pixelW_ = 0, pixelH_ = 0;
    double last_ = -1;
};

}  // namespace

bool runInBrowser(Application& app, const WebOptions& options) {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    ContextAttributes want = app.contextAttributes();
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.alpha = EM_FALSE;  // the page shows no other content through the game
    attrs.depth = want.depth > 0;
    attrs.stencil = want.stencil > 0;
    attrs.antialias = want.multisampling;
    attrs.premultipliedAlpha = EM_TRUE;
    attrs.preserveDrawingBuffer = EM_FALSE;
    attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(options.canvas.c_str(), &attrs);
    if (context <= 0) {
        logf("window: this browser gives no WebGL 2 context on '%s' (error %d)", options.canvas.c_str(),
             static_cast<int>(context));
        return false;
    }
    emscripten_webgl_make_context_current(context);
    auto renderer = GlRenderer::create(&webglProc);
    if (!renderer) {
        logf("window: the WebGL 2 renderer cannot start");
        return false;
    }
    // The page owns the loop from here on: nothing of it is ever torn down.
    auto* loop = new PageLoop(app, options, std::move(renderer));
    // This first fit gives the pixel size that setFrameSize needs; the input gets its geometry
    // again below, once that size is set.
    loop->fitCanvas();
    Director& d = Director::instance();
    d.setFrameSize(static_cast<float>(loop->pixelWidth()), static_cast<float>(loop->pixelHeight()));
    loop->fitCanvas();  // the input's letterbox now knows the frame
    d.setFrameRenderer(&loop->frame());
    if (!app.applicationDidFinishLaunching()) {
        logf("window: the application did not launch");
        d.setFrameRenderer(nullptr);
        return false;
    }
    logf("window: WebGL 2 on a %d x %d canvas", loop->pixelWidth(), loop->pixelHeight());
    loop->start();
    return true;
}

}  // namespace eng
