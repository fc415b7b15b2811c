// Each level's busiest moment, frame by frame at 1080 x 1920 (see LevelBench.h): the moments are
// the files in bench/levels/. Run the release build's bench_levels; --benchmark_filter=level1
// picks one level's moments.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "LevelBench.h"
#include "app/Script.h"
#include "engine/audio/NullAudio.h"
#include "engine/host/DesktopHost.h"
#include "engine/platform/Headless.h"
#include "engine/platform/SdlGlContext.h"
#include "engine/render/GlFrameRenderer.h"
#include "engine/render/GlFramebuffer.h"
#include "engine/render/GlRenderer.h"
#include "engine/storage/SettingsStore.h"
#include "game/frame/Routing.h"
#include "game/shell/AppShell.h"
#include "game/shell/Globals.h"
#include "game/shell/HostBridge.h"

using namespace eng;

namespace {

// Used both for the GL target and for the director's frame size, so the game is laid out for the
// pixels it is drawn to.
constexpr int kScreenW = 1080, kScreenH = 1920;
// One 60 Hz frame is about 16,667 microseconds, the base of the "frame_%" counter.
constexpr double kFrameUs = 1e6 / 60.0;

// The list is made on first call, because moments register from static initialisers in other
// source files, whose order is not fixed. main keeps references to its elements, so nothing may be
// added once the benchmarks are registered.
std::vector<LevelMoment>& moments() {
    static std::vector<LevelMoment> all;
    return all;
}

// All touch input passes through here, which lets the moments stay in design units.
Vec2 toView(Vec2 design) { return Director::instance().convertToUI(design); }

// Takes every quad and draws nothing: what walking the scene costs without GL.
class CountingRenderer : public Renderer {
public:
    void drawQuad(const Texture*, const QuadVertex v[4], BlendFunc) override {
        ++quads;
        sink += v[0].x;
    }
    // A batch counts as all its quads: 50 quads in one call add 50. An empty batch is allowed, and
    // then v is not read.
    void drawQuads(const Texture*, const QuadVertex* v, int count, BlendFunc) override {
        quads += static_cast<unsigned>(count);
        if (count > 0) sink += v[0].x;
    }
    unsigned quads = 0;
    float sink = 0;  // keeps the vertices from being optimised away
};

// The process's GL: one offscreen context and a 1080 x 1920 target, made once.
struct Gl {
    // Empty when everything was made; runMoment checks it before using the other members.
    std::string error;
    std::unique_ptr<SdlGlContext> context;
    std::unique_ptr<GlRenderer> renderer;
    std::unique_ptr<GlFramebuffer> target;

    static Gl& get() {
        static Gl* gl = new Gl();  // lives as long as the process: SDL would need the context
        return *gl;
    }
    // The steps build on each other: the renderer loads its GL functions through the context, and
    // the target needs both. The first failure leaves its text in error. The window can be small
    // because drawing goes to the target.
    Gl() {
        context = SdlGlContext::create({.width = 64,
                                        .height = 64,
                                        .title = "bench",
                                        .offscreen = true,
                                        .resizable = false,
                                        .vsync = false},
                                       &error);
        if (!context) return;
        renderer = GlRenderer::create(&SdlGlContext::getProcAddress);
        if (!renderer) {
            error = "the renderer did not start";
            return;
        }
        target = std::make_unique<GlFramebuffer>();
        if (!target->create(kScreenW, kScreenH)) error = "no 1080 x 1920 target";
    }
    // The director's frame into the target, as the window would show it.
    void drawFrame() {
        // The visible design area is stretched over the whole target, so drawing uses the scene's
        // own units.
        Size visible = Director::instance().getVisibleSize();
        renderer->pushTarget(
            {target->framebuffer(), 0, 0, kScreenW, kScreenH, {0, 0, visible.width, visible.height}, true});
        renderer->clear({0, 0, 0, 1});
        GlFrameRenderer::drawDirectorScene(*renderer, Director::instance());
        renderer->popTarget();
        renderer->flush();
        // Waits for GL to complete the frame. Without it the clock in runMoment could stop while
        // work is still queued.
        renderer->finish();
    }
};

// A fresh game as the desktop program starts it (silent audio, the desktop host without adverts,
// settings in a temporary directory), with level n open.
class BenchGame {
public:
    // Clears what the previous moment left behind before starting the game, so that each moment
    // begins from the same state and the same random seed.
    explicit BenchGame(int level) {
        Director& d = Director::instance();
        d.reset();
        ReleasePool::instance().drain();
        TextureCache::instance().clear();
        ResetGlobals();
        seedRandom(1);
        d.setFrameSize(kScreenW, kScreenH);
        char tmpl[] = "/tmp/pelorin-bench-XXXXXX";
        dataDir_ = mkdtemp(tmpl) ? tmpl : "/tmp";
        FileUtils::instance().setAssetDir(PELORIN_ASSET_DIR);
        FileUtils::instance().setWritableDir(dataDir_);
        SettingsStore::instance().clear();
        SettingsStore::instance().open(dataDir_ + "/settings.txt");
        Audio::setBackend(std::make_unique<NullAudio>());
        DesktopHost& host = DesktopHost::install({.ads = AdMode::Off});
        host.natives = [](const std::string& cls, const std::string& method,
                          const std::vector<HostValue>& args) { HostBridge::callNative(cls, method, args); };
        shell_.applicationDidFinishLaunching();
        // Noted before the level is requested, since the level counts as open once the running
        // scene is a different one. The wait is at most one second, or 60 frames.
        Scene* before = d.getRunningScene();
        WhichLevel = level;
        RedirectView(level);
        LevelBench b;
        opened_ = b.until([&] { return d.getRunningScene() && d.getRunningScene() != before; }, 1.0);
    }
    // The scene and the pooled objects go first, while the audio and host backends are still
    // installed.
    ~BenchGame() {
        Director::instance().reset();
        ReleasePool::instance().drain();
        Audio::setBackend(nullptr);
        Host::setBackend(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
    bool opened() const { return opened_; }

private:
    AppShell shell_;
    std::string dataDir_;
    bool opened_ = false;
};

double microsSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
}

// Times one moment. Each frame is updated once but walked twice, first with the counting renderer
// for submit_us and then for real for gl_us.
void runMoment(benchmark::State& state, const LevelMoment& m) {
    Gl& gl = Gl::get();
    if (!gl.error.empty()) {
        state.SkipWithError(("no GL: " + gl.error).c_str());
        return;
    }
    BenchGame game(m.level);
    if (!game.opened()) {
        state.SkipWithError("the level did not open");
        return;
    }
    Director& director = Director::instance();
    // With a frame renderer set, mainLoop would draw too, and that cost would land in update_us.
    director.setFrameRenderer(nullptr);  // drawing is timed on its own below
    LevelBench bench;
    if (m.setUp) m.setUp(bench);
    // Pictures reach GL on first use: draw the state once before the clock starts.
    gl.drawFrame();

    double update = 0, submit = 0, draw = 0;
    unsigned quads = 0, drawCalls = 0;
    int frame = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        if (m.eachFrame) m.eachFrame(bench, frame);
        director.mainLoop(Headless::kFrameDt);
        double u = microsSince(t0);

        CountingRenderer counter;
        auto t1 = std::chrono::steady_clock::now();
        GlFrameRenderer::drawDirectorScene(counter, director);
        double s = microsSince(t1);
        benchmark::DoNotOptimize(counter.sink);

        // Reset before each drawing, so the draw calls added below belong to this frame alone.
        gl.renderer->resetStats();
        auto t2 = std::chrono::steady_clock::now();
        gl.drawFrame();
        double g = microsSince(t2);

        update += u;
        submit += s;
        draw += g;
        quads += counter.quads;
        drawCalls += gl.renderer->stats().drawCalls;
        // The benchmark wants seconds: 2,000 us of update and 3,000 us of GL give 0.005. The
        // submit walk is left out, as gl_us already includes walking the scene.
        state.SetIterationTime((u + g) / 1e6);
        ++frame;
    }
    // Keeps the averages from dividing by zero if no frame ran.
    double n = frame > 0 ? frame : 1;
    state.counters["update_us"] = update / n;
    state.counters["submit_us"] = submit / n;
    state.counters["gl_us"] = draw / n;
    state.counters["frame_us"] = (update + draw) / n;
    // With 2,000 us of update and 3,000 us of GL a frame this shows 30.
    state.counters["frame_%"] = 100 * (update + draw) / n / kFrameUs;
    state.counters["quads"] = quads / n;
    state.counters["draw_calls"] = drawCalls / n;
}

}  // namespace

// ---------------------------------------------------------------- LevelBench

void LevelBench::frames(int n) { Headless::stepFrames(n); }
void LevelBench::advance(double seconds) { Headless::stepSeconds(seconds); }

bool LevelBench::until(const std::function<bool()>& done, double maxSeconds) {
    // Rounds to whole frames, so 1.0 s allows 60. The condition is tested before each step, so one
    // that already holds costs no frame, and once more after the last.
    int budget = static_cast<int>(maxSeconds * 60 + 0.5);
    for (int i = 0; i < budget; ++i) {
        if (done()) return true;
        frames(1);
    }
    return done();
}

// press, move and release all use touch 0, so a moment has one finger and must lift it before
// pressing again.
void LevelBench::press(Vec2 p) { Headless::touchDown(0, toView(p)); }
void LevelBench::move(Vec2 p) { Headless::touchMove(0, toView(p)); }
void LevelBench::release(Vec2 p) { Headless::touchUp(0, toView(p)); }

// The frame between down and up keeps them from falling in the same frame. None follows the
// release, so the caller steps on to see the effect.
void LevelBench::tap(Vec2 p) {
    press(p);
    frames(1);
    release(p);
}

void LevelBench::dragPath(const std::vector<Vec2>& points, double seconds) {
    if (points.empty()) return;
    press(points.front());
    // At least one step, so a drag of zero seconds still reaches its end. Half a second gives 30
    // steps, with moves at 1/30, 2/30 and so on up to exactly 1.
    int steps = std::max(1, static_cast<int>(seconds * 60 + 0.5));
    for (int i = 1; i <= steps; ++i) {
        frames(1);
        move(app::alongPath(points, static_cast<double>(i) / steps));
    }
    frames(1);
    release(points.back());
}

void LevelBench::rub(Vec2 centre, float radius, int moves) {
    press(centre);
    Vec2 last = centre;
    for (int i = 1; i <= moves; ++i) {
        frames(1);
        // Each place is measured from the centre, not from the last one, so the rub does not
        // drift. With no moves, last stays at the centre and the finger lifts there.
        last = centre + app::rubOffset(i, radius);
        move(last);
    }
    frames(1);
    release(last);
}

// Sends only the move, so the caller must have pressed before. A moment's frame index starts at 0
// while n starts at 1, hence i + 1 in its input.
void LevelBench::rubStep(Vec2 centre, float radius, int n) { move(centre + app::rubOffset(n, radius)); }

// Without a running scene or a layer the point comes back unchanged.
Vec2 LevelBench::inLayer(Vec2 local) const {
    Layer* l = layer();
    return l ? l->convertToWorldSpace(local) : local;
}

// If HeightAdjust were 100 and k 2, a y of 700 would become 700 - 50 + 100 = 750. A k of 1 changes
// nothing, and k must not be 0.
Vec2 LevelBench::inPanel(Vec2 p, float k) { return {p.x, p.y - HeightAdjust / k + HeightAdjust}; }

Scene* LevelBench::scene() const { return Director::instance().getRunningScene(); }

// Looks only at the scene's direct children and takes the first Layer in their order; null when
// there is no scene or no such child.
Layer* LevelBench::layer() const {
    Scene* s = scene();
    if (!s) return nullptr;
    for (Node* child : s->getChildren())
        if (auto* l = dynamic_cast<Layer*>(child)) return l;
    return nullptr;
}

bool registerLevelMoment(LevelMoment moment) {
    moments().push_back(std::move(moment));
    return true;
}

int main(int argc, char** argv) {
    // The game's own log would bury the table; PELORIN_BENCH_ECHO=1 keeps it.
    if (!std::getenv("PELORIN_BENCH_ECHO")) setLogSink([](const std::string&) {});
    for (const LevelMoment& m : moments()) {
        // Capturing m by reference is sound because the list lives until the program ends. The
        // fixed iteration count makes every run time the same stretch of the moment, and manual
        // time uses the value runMoment sets.
        benchmark::RegisterBenchmark(m.name.c_str(), [&m](benchmark::State& s) { runMoment(s, m); })
            ->Iterations(m.frames)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
