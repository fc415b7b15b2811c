// The whole game drawn every frame into an offscreen window of a phone's size, as a window run
// draws it (frame renderer, swap, the renderer's bound on frames in flight), for the benchmarks
// that measure a whole run.
#pragma once

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/host/DesktopHost.h"
#include "engine/platform/SdlGlContext.h"
#include "engine/render/GlFrameRenderer.h"
#include "engine/render/GlRenderer.h"
#include "game/shell/AppShell.h"

namespace benchrun {

class GameRun {
public:
    // Opens the window and the renderer; ok() tells whether it worked.
    GameRun(int width, int height) {
        std::string error;
        context_ = eng::SdlGlContext::create({.width = width,
                                              .height = height,
                                              .title = "bench",
                                              .offscreen = true,
                                              .resizable = false,
                                              .vsync = false,
                                              .attributes = AppShell::initGLContextAttrs()},
                                             &error);
        if (!context_) return;
        renderer_ = eng::GlRenderer::create(&eng::SdlGlContext::getProcAddress);
        if (!renderer_) return;
        frame_ = std::make_unique<eng::GlFrameRenderer>(*renderer_);
        int dw = 0, dh = 0;
        context_->drawableSize(dw, dh);
        frame_->setWindowSize(dw, dh);
        std::string templ = (std::filesystem::temp_directory_path() / "bench-run-XXXXXX").string();
        dataDir_ = mkdtemp(templ.data()) ? templ : "/tmp";
        eng::FileUtils::instance().setAssetDir(PELORIN_ASSET_DIR);
        eng::FileUtils::instance().setWritableDir(dataDir_);
        eng::seedRandom(1);
        eng::DesktopHost::install({.ads = eng::AdMode::Off, .gateSeed = 1});
        eng::Director& d = eng::Director::instance();
        d.setFrameSize(static_cast<float>(dw), static_cast<float>(dh));
        d.setFrameRenderer(frame_.get());
    }
    ~GameRun() {
        eng::Director::instance().reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
    bool ok() const { return frame_ != nullptr; }
    bool launch() { return shell_.applicationDidFinishLaunching(); }

    // One drawn frame of 1/60 s; its wall time in ms.
    double frame() {
        auto t0 = std::chrono::steady_clock::now();
        eng::Director::instance().mainLoop(1.0f / 60);
        context_->swap();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    eng::GlRenderer& renderer() { return *renderer_; }

private:
    std::unique_ptr<eng::SdlGlContext> context_;
    std::unique_ptr<eng::GlRenderer> renderer_;
    std::unique_ptr<eng::GlFrameRenderer> frame_;
    std::string dataDir_;
    AppShell shell_;
};

}  // namespace benchrun
