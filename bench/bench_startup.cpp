// What the level pictures cost and when: decode and upload times of the biggest pictures, a run
// through the twelve levels (each opened by the loading screen, which preloads it) with its peak
// memory and its longest frames after the loading screen, and the time from launch to the first
// frame against a bare SDL + GL start-up. Whole runs are measured in child processes.
//
// Goals: peak memory of the run through the levels at 1080 x 1920 at most 200 MB; no frame after
// a loading screen longer than 16.7 ms because of decoding; launch to first frame within 3x of
// the bare start-up.
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchChild.h"
#include "GameRun.h"
#include "engine/render/GlFunctions.h"
#include "engine/render/Texture.h"
#include "game/frame/Routing.h"
#include "game/screens/Loading_Screen.h"
#include "game/shell/Globals.h"

namespace {

constexpr int kW = 1080, kH = 1920;

double msSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// --- decode and upload times, in this process

void decodeTimes() {
    struct Picture {
        std::string name;
        int w, h;
    };
    std::vector<Picture> all;
    for (const auto& e : std::filesystem::directory_iterator(PELORIN_ASSET_DIR)) {
        int w = 0, h = 0;
        if (e.path().extension() == ".png" && eng::readPngSize(e.path().string(), w, h))
            all.push_back({e.path().filename().string(), w, h});
    }
    std::sort(all.begin(), all.end(), [](auto& a, auto& b) { return a.w * a.h > b.w * b.h; });
    all.resize(std::min<size_t>(all.size(), 6));
    benchrun::GameRun gl(64, 64);
    if (!gl.ok()) {
        std::printf("decode: no offscreen GL\n");
        return;
    }
    std::printf("decode and upload of the biggest pictures (best of 5; decode on a worker thread,\n"
                "upload on the main thread: only the upload lands in a frame when preloaded):\n");
    for (const Picture& p : all) {
        double decode = 1e9, upload = 1e9;
        for (int round = 0; round < 5; ++round) {
            eng::TextureCache::instance().clear();
            eng::Texture* t = eng::TextureCache::instance().get(p.name);
            std::string error;
            int w = 0, h = 0;
            auto t0 = std::chrono::steady_clock::now();
            eng::decodePicture(t->path(), w, h, t->decodedPixels, error);
            decode = std::min(decode, msSince(t0));
            t0 = std::chrono::steady_clock::now();
            gl.renderer().uploadDecoded(t);
            gl.renderer().finish();
            upload = std::min(upload, msSince(t0));
        }
        std::printf("  %-32s %4d x %-4d  decode %6.2f ms  upload %5.2f ms\n", p.name.c_str(), p.w, p.h, decode,
                    upload);
    }
    eng::TextureCache::instance().clear();
}

// --- the run through the levels (child)

int levelsRun() {
    benchrun::GameRun run(kW, kH);
    if (!run.ok() || !run.launch()) {
        std::printf("error no offscreen GL or the game did not launch\n");
        return 1;
    }
    for (int i = 0; i < 120; ++i) run.frame();  // the title screen
    double worstAfterLoading = 0, worstLoading = 0;
    int worstLevel = 0;
    for (int level = 1; level <= 12; ++level) {
        WhichLevel = level - 1;
        eng::Director::instance().replaceScene(Loading_Screen::createScene());
        // The loading screen's 6 s, then the level it opens.
        for (int i = 0; i < 366; ++i) worstLoading = std::max(worstLoading, run.frame());
        for (int i = 0; i < 240; ++i) {
            double ms = run.frame();
            if (ms > worstAfterLoading) {
                worstAfterLoading = ms;
                worstLevel = level;
            }
        }
    }
    std::printf("peak_rss_mb %.1f\nworst_loading_frame_ms %.2f\nworst_level_frame_ms %.2f (level %d)\n",
                benchchild::peakRssMb(), worstLoading, worstAfterLoading, worstLevel);
    std::printf("textures_cached_at_end %zu\n", eng::TextureCache::instance().size());
    return 0;
}

// --- launch to first frame (children)

int launchBare() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    auto ctx = eng::SdlGlContext::create(
        {.width = kW, .height = kH, .title = "bare", .offscreen = true, .resizable = false, .vsync = false});
    if (!ctx || !eng::gl::load(&eng::SdlGlContext::getProcAddress)) return 1;
    eng::gl::ClearColor(0, 0, 0, 1);
    eng::gl::Clear(GL_COLOR_BUFFER_BIT);
    ctx->swap();
    eng::gl::Finish();
    std::printf("first frame\n");
    std::fflush(stdout);
    return 0;
}

int launchGame() {
    benchrun::GameRun run(kW, kH);
    if (!run.ok() || !run.launch()) return 1;
    run.frame();
    run.renderer().finish();
    std::printf("first frame\n");
    std::fflush(stdout);
    return 0;
}

double medianLaunch(const char* mode) {
    std::vector<double> ms;
    for (int i = 0; i < 7; ++i) {
        benchchild::Output out = benchchild::run({mode});
        if (out.status == 0 && out.firstLineMs >= 0) ms.push_back(out.firstLineMs);
    }
    if (ms.empty()) return -1;
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--levels-run") return levelsRun();
    if (mode == "--launch-bare") return launchBare();
    if (mode == "--launch-game") return launchGame();

    decodeTimes();

    std::printf("\nrun through the twelve levels at %d x %d (each opened by the loading screen, 4 s each):\n", kW,
                kH);
    benchchild::Output levels = benchchild::run({"--levels-run"});
    for (const std::string& line : levels.lines) std::printf("  %s\n", line.c_str());
    for (const std::string& line : levels.lines) {
        if (line.rfind("peak_rss_mb ", 0) == 0) {
            double mb = std::atof(line.c_str() + 12);
            std::printf("  peak memory %.1f MB (goal <= 200 MB: %s)\n", mb, mb <= 200 ? "met" : "NOT met");
        }
        if (line.rfind("worst_level_frame_ms ", 0) == 0) {
            double ms = std::atof(line.c_str() + 21);
            std::printf("  longest frame after a loading screen %.2f ms (goal <= 16.7 ms: %s)\n", ms,
                        ms <= 16.7 ? "met" : "NOT met");
        }
    }

    double bare = medianLaunch("--launch-bare"), game = medianLaunch("--launch-game");
    std::printf("\nlaunch to first frame at %d x %d (median of 7 processes):\n", kW, kH);
    std::printf("  bare SDL + GL   %7.1f ms\n  the game        %7.1f ms\n", bare, game);
    if (bare > 0 && game > 0)
        std::printf("  ratio %.2fx (goal <= 3x: %s)\n", game / bare, game / bare <= 3 ? "met" : "NOT met");
    return 0;
}
