#include "app/Launch.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <sstream>

#include "app/DemoScene.h"
#include "app/DesktopView.h"
#include "engine/Engine.h"
#include "engine/audio/MixerAudio.h"
#include "engine/host/DesktopHost.h"
#include "engine/platform/Headless.h"
#include "engine/platform/OffscreenGl.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/GlFrameRenderer.h"
#include "engine/render/GlFramebuffer.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Screenshot.h"
#include "game/frame/Routing.h"
#include "game/shell/AppShell.h"
#include "game/shell/Globals.h"
#include "game/shell/HostBridge.h"
#include "game/shell/ShareScreenshot.h"

namespace app {

namespace {

constexpr double kTimeEpsilon = 1e-9;

std::string seconds(double s) {
    std::ostringstream out;
    out << s;
    return out.str();
}

std::string assetDirOf(const Options& o) {
    return o.assetDir.empty() ? std::string(PELORIN_ASSET_DIR) : o.assetDir;
}

eng::DesktopHost& setUpServices(const Options& o) {
    eng::FileUtils::instance().setAssetDir(assetDirOf(o));
    if (!o.dataDir.empty()) eng::FileUtils::instance().setWritableDir(o.dataDir);
    eng::seedRandom(o.seed ? *o.seed : std::random_device{}());
    // A headless run keeps the silent backend the process starts with.
    if (!o.headless) eng::Audio::setBackend(std::make_unique<eng::SdlMixerAudio>());
    // A seeded run is repeatable down to the parental gate's order, so scripts can pass it. A
    // headless run races ahead of the wall clock: its rewards come after game time, the same at
    // every screen size.
    eng::DesktopHost& host = eng::DesktopHost::install(
        {.ads = o.ads == AdsMode::Demo ? eng::AdMode::Demo : eng::AdMode::Off,
         .rewardClock = o.headless ? eng::RewardClock::Game : eng::RewardClock::Wall,
         .gateSeed = o.seed});
    host.natives = [](const std::string& cls, const std::string& method,
                      const std::vector<eng::HostValue>& args) { HostBridge::callNative(cls, method, args); };
    eng::Director::instance().setFrameSize(static_cast<float>(o.windowWidth),
                                           static_cast<float>(o.windowHeight));
    return host;
}

// Testers start in a level through the same routing as a tap on the level screen.
void openStartLevel(const Options& o) {
    if (!o.level) return;
    if (*o.level > 0) WhichLevel = *o.level;
    RedirectView(*o.level);
}

// The engine demo in place of the game, on the game's design height.
void launchDemo() {
    eng::Director& director = eng::Director::instance();
    director.setDesignResolutionSize(768, 1300, eng::ResolutionPolicy::FixedHeight);
    director.runWithScene(DemoScene::createScene());
}

// Scripted input goes in through the same entry points as the platform's own events; the back
// key closes a parental gate that is up before the game could hear it, as on a phone.
ScriptInput platformInput(DesktopView& view) {
    return {
        .down = [](int id, eng::Vec2 p) { eng::Headless::touchDown(id, p); },
        .move = [](int id, eng::Vec2 p) { eng::Headless::touchMove(id, p); },
        .up = [](int id, eng::Vec2 p) { eng::Headless::touchUp(id, p); },
        .back =
            [&view] {
                if (!view.backKey()) eng::Headless::backKey();
            },
        // Scripts in design units are placed for the screen the start-up fitted.
        .fit =
            [] {
                eng::Director& d = eng::Director::instance();
                return ScreenFit{d.getFrameSize(), d.getVisibleSize(), HeightAdjust};
            },
    };
}

// What happens between frames: the screenshots that are due, then the input that is due.
class Run {
public:
    Run(const Options& o, std::vector<ScriptEvent> script, DesktopView& view)
        : o_(o), player_(std::move(script), platformInput(view)) {
        shots_ = o.screenshots;
        std::stable_sort(shots_.begin(), shots_.end(), [](auto& a, auto& b) { return a.time < b.time; });
    }

    void afterFrame(double now) {
        for (; nextShot_ < shots_.size() && shots_[nextShot_].time <= now + kTimeEpsilon; ++nextShot_) {
            const std::string& file = shots_[nextShot_].file;
            if (!eng::Screenshot::saveScreen(file)) {
                eng::logf("screenshot: cannot save '%s'", file.c_str());
                failed_ = true;
            }
        }
        player_.deliver(now);
    }
    // A run without --seconds ends once its script has played and its screenshots are taken.
    bool over(double now) const {
        if (o_.seconds) return now + kTimeEpsilon >= *o_.seconds;
        return player_.finished() && nextShot_ == shots_.size();
    }
    bool failed() const { return failed_; }

private:
    const Options& o_;
    ScriptPlayer player_;
    std::vector<ScreenshotRequest> shots_;
    size_t nextShot_ = 0;
    bool failed_ = false;
};

// The game as the platform sees it: the host's view, the title screen's start-up, then the
// tester's level (or the engine demo instead of the game).
class DesktopApp : public eng::Application {
public:
    DesktopApp(const Options& o, Run& run, DesktopView& view, bool windowed)
        : o_(o), run_(run), view_(view), windowed_(windowed) {}
    bool applicationDidFinishLaunching() override {
        view_.install();
        if (windowed_) view_.takeWindowBackKey();
        // The share picture needs GL; without it the game logs that it has none and goes on.
        ShareScreenshot::setCapture(eng::GlRenderer::current() ? view_.shareCapture() : nullptr);
        if (o_.demo) {
            launchDemo();
        } else {
            if (!shell_.applicationDidFinishLaunching()) return false;
            openStartLevel(o_);
        }
        run_.afterFrame(0);  // input scripted at time 0
        return true;
    }
    void applicationDidEnterBackground() override { shell_.applicationDidEnterBackground(); }
    void applicationWillEnterForeground() override { shell_.applicationWillEnterForeground(); }

private:
    const Options& o_;
    Run& run_;
    DesktopView& view_;
    bool windowed_;
    AppShell shell_;
};

// --frame-stats: frames drawn offscreen at the window's size as a window would show them, each
// timed from the frame's start to the end of its drawing on the GL; at the end one line each for
// the longest frame, the longest in the first seconds after a level opens (when pictures a
// loading screen did not get ready would be decoded), and the peak memory. "openings" draws only
// the frames of the first kDrawnAfterOpen seconds after each level opens (a quick run: drawing
// is most of a frame's time on a software GL); the others are stepped, timed, and not drawn.
class FrameStats {
public:
    static constexpr double kAfterOpen = 2.0;       // seconds after a level opens that count as "after"
    static constexpr double kDrawnAfterOpen = 3.0;  // "openings": how long after an opening frames are drawn

    explicit FrameStats(const Options& o)
        : width_(o.windowWidth), height_(o.windowHeight), every_(o.frameStats == Options::FrameStats::Every) {
        renderer_ = eng::OffscreenGl::renderer();
        if (renderer_ && !buffer_.create(width_, height_)) renderer_ = nullptr;
        if (!renderer_) eng::logf("frame stats: no GL to draw on; frames are timed without drawing");
    }

    // One frame: the step, then the drawing, finished.
    void frame() {
        eng::Director& d = eng::Director::instance();
        auto start = std::chrono::steady_clock::now();
        eng::Headless::stepFrames(1);
        const double now = d.getTotalTime();
        const int level = levelOfScene(d.getRunningScene());
        if (level > 0 && level != lastLevel_) openedAt_ = now;
        lastLevel_ = level;
        const bool draw = renderer_ && (every_ || now - openedAt_ <= kDrawnAfterOpen);
        if (draw) ++drawn_;
        if (draw) {
            eng::Size visible = d.getVisibleSize();
            renderer_->pushTarget({buffer_.framebuffer(), 0, 0, width_, height_,
                                   {0, 0, visible.width, visible.height}, true});
            renderer_->clear({0, 0, 0, 1});
            eng::GlFrameRenderer::drawDirectorScene(*renderer_, d);
            renderer_->popTarget();
            renderer_->finish();
        }
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        ++frames_;
        total_ += ms;
        if (ms > longest_.ms) longest_ = {ms, now, level};
        if (level > 0 && now - openedAt_ <= kAfterOpen && ms > longestAfterOpen_.ms) longestAfterOpen_ = {ms, now, level};
    }

    void print() const {
        struct rusage usage {};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("frame stats: %lu frames, %lu of them drawn at %dx%d, %.2f ms on average\n", frames_, drawn_,
                    width_, height_, frames_ ? total_ / frames_ : 0);
        std::printf("frame stats: longest frame %.2f ms at %.2f s%s\n", longest_.ms, longest_.at, where(longest_).c_str());
        std::printf("frame stats: longest frame in the %.0f s after a level opened %.2f ms at %.2f s%s\n", kAfterOpen,
                    longestAfterOpen_.ms, longestAfterOpen_.at, where(longestAfterOpen_).c_str());
        std::printf("frame stats: peak memory %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024);
        std::fflush(stdout);
    }

private:
    struct Peak {
        double ms = 0, at = 0;
        int level = -1;
    };
    static std::string where(const Peak& p) {
        return p.level > 0 ? std::string(" (level ") + std::to_string(p.level) + ", " + levelSceneName(p.level) + ")" : "";
    }

    int width_, height_;
    eng::GlRenderer* renderer_ = nullptr;
    eng::GlFramebuffer buffer_;
    bool every_;
    unsigned long frames_ = 0, drawn_ = 0;
    double total_ = 0;
    Peak longest_, longestAfterOpen_;
    int lastLevel_ = -1;
    double openedAt_ = -1e9;
};

// Headless: the fixed 1/60 s clock as fast as it goes, no frames drawn (unless --frame-stats).
int runLogicOnly(const Options& o, DesktopApp& app, Run& run) {
    eng::Director& director = eng::Director::instance();
    if (!app.applicationDidFinishLaunching()) return 1;
    std::optional<FrameStats> stats;
    if (o.frameStats != Options::FrameStats::Off) stats.emplace(o);
    while (!run.over(director.getTotalTime())) {
        if (stats) stats->frame();
        else eng::Headless::stepFrames(1);
        run.afterFrame(director.getTotalTime());
    }
    if (stats) stats->print();
    return 0;
}

int runWithPlatform(const Options& o, DesktopApp& app, Run& run) {
    eng::WindowOptions w;
    w.width = o.windowWidth;
    w.height = o.windowHeight;
    w.headlessOffscreen = o.headless;
    w.quitAfterSeconds = o.seconds.value_or(0);
    w.onFrame = [&](double now) {
        run.afterFrame(now);
        if (run.over(now) && (o.seconds || o.headless)) eng::requestQuit();
    };
    return eng::runWindowed(app, w);
}

}  // namespace

std::string checkRun(const Options& o, const ScriptResult& script) {
    std::error_code ec;
    if (o.assetDir.empty() && !std::filesystem::is_directory(PELORIN_ASSET_DIR, ec))
        return std::string("no built assets in '") + PELORIN_ASSET_DIR +
               "' (build them, or give --assets DIR)";
    if (o.seconds) {
        for (const ScreenshotRequest& s : o.screenshots)
            if (s.time > *o.seconds)
                return "--screenshot-at " + seconds(s.time) + ":" + s.file +
                       " comes after the end of the run (--seconds " + seconds(*o.seconds) + ")";
    } else if (o.headless && script.events.empty() && o.screenshots.empty()) {
        return "--headless runs on game time: give --seconds N (or a script or a screenshot to end at)";
    }
    if (o.demo && o.level) return "--demo shows the engine demo, not the game: it takes no --level";
    if (o.frameStats != Options::FrameStats::Off && !o.headless) return "--frame-stats times a headless run: give --headless too";
    return "";
}

int runGame(const Options& o, std::vector<ScriptEvent> script) {
    DesktopView view(setUpServices(o));
    Run run(o, std::move(script), view);
    int status = 0;
    {
        // A window draws every frame. A headless run steps on game time as fast as it goes and
        // draws only what is asked for (a render target when the game draws into it, the screen
        // when a screenshot is due), on offscreen GL wherever the machine can make it, so it
        // behaves the same with and without screenshots.
        if (o.headless) eng::OffscreenGl::renderer();
        DesktopApp app(o, run, view, !o.headless);
        status = o.headless ? runLogicOnly(o, app, run) : runWithPlatform(o, app, run);
        ShareScreenshot::setCapture(nullptr);
        eng::Director::instance().reset();
        eng::ReleasePool::instance().drain();
    }
    if (status == 0 && run.failed()) status = 1;
    return status;
}

}  // namespace app
