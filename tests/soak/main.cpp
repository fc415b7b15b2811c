// The random-touch soak: a random child plays every scene of the game, headless, under the
// build's sanitizers. Each visit boots a fresh game, enters a scene (the title, the level ring,
// a level through --level or through a tap on the ring), plays random gestures for a random
// while, and checks that the game still runs, asked for no file it lacks, and (when it ended in
// a level) that the level can still be finished by touch and its next button leads on.
//
//   soak [--seed S] [--visits N] [--first K] [--events N] [--stay A-B] [--screen WxH] [--out DIR] [--verbose]
//   soak --replay FILE [--screen WxH]      plays a script a failed visit wrote, with the same checks
//
// A failure (a check, a sanitizer report, a crash) prints the seeds, the visit and its events up
// to that moment as a script, which is also written to DIR/soak-<seed>-<visit>.txt.
#include <sanitizer/common_interface_defs.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>

#include "app/Script.h"
#include "engine/Engine.h"
#include "engine/platform/Headless.h"
#include "game/frame/LevelFrame.h"
#include "game/frame/Routing.h"
#include "game/screens/LevelScreen.h"
#include "game/screens/Loading_Screen.h"
#include "game/screens/SettingPanel.h"
#include "game/shell/Globals.h"
#include "soak/RandomPlayer.h"
#include "support/GameHarness.h"
#include "support/LevelFinish.h"

using namespace eng;

namespace {

// How a visit enters the game: 0 the title, 1 the ring, 2..13 level 1..12 by --level,
// 14..25 level 1..12 by a tap on the ring.
constexpr int kEntries = 26;

std::string entryName(int entry) {
    if (entry == 0) return "the title";
    if (entry == 1) return "the level ring";
    int level = (entry - 2) % 12 + 1;
    return "level " + std::to_string(level) + (entry < 14 ? " by --level" : " from the ring");
}

struct Options {
    uint32_t seed = 1;
    int visits = kEntries;
    int first = 0;
    long events = 0;  // stop after this many input events (0: after the visits)
    double stayMin = 15, stayMax = 60;
    soak::Screen screen;
    std::string out = ".";
    std::string replay;
    bool verbose = false;
};

// --- what a crash prints: set before every visit and every frame
struct Current {
    std::string header;  // seeds, visit, screen, runner lines
    const std::vector<soak::Line>* lines = nullptr;
    double now = 0;  // game time from the visit's start
    std::string file;
};
Current current;
std::string lastScene;  // where the last visit ended, for --verbose

void printRepro(const char* what) {
    std::fprintf(stderr, "\nsoak: %s\n", what);
    if (!current.lines) return;
    std::fprintf(stderr, "soak: the visit's events up to %.3f s (also in %s):\n", current.now, current.file.c_str());
    std::string text = soak::scriptText(current.header, *current.lines, current.now);
    std::fputs(text.c_str(), stderr);
    std::fprintf(stderr, "soak: replay it with: soak --replay %s\n", current.file.c_str());
    std::fflush(stderr);
}

void onSanitizerDeath() { printRepro("a sanitizer stopped the run"); }

void onSignal(int sig) {
    printRepro(sig == SIGABRT ? "the program aborted" : "the program crashed");
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

std::string typeName(const Node* n) {
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(*n).name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : typeid(*n).name();
    std::free(name);
    return out;
}

// The scene's name for the statistics: a level's scene class, else the screen's layer class.
std::string sceneName(const GameHarness& game) {
    Scene* s = game.scene();
    if (!s) return "(none)";
    int level = levelOfScene(s);
    if (level > 0) return "level " + std::to_string(level) + " " + typeName(game.layer() ? game.layer() : static_cast<Node*>(s));
    return game.layer() ? typeName(game.layer()) : "Scene";
}

struct Stats {
    long events = 0;
    double gameSeconds = 0;
    std::set<std::string> scenes;
    int finishChecked = 0, finishUnknown = 0, notInLevel = 0;
    std::map<std::string, int> unknownLevels;
    bool verbose = false;
};

uint32_t visitSeed(uint32_t seed, int visit) {
    std::seed_seq seq{seed, static_cast<uint32_t>(visit), 0x50616bu};
    uint32_t out;
    seq.generate(&out, &out + 1);
    return out;
}

// One visit: a fresh game, the script's events, then the checks. Empty when all is well, else why.
std::string playVisit(const std::string& header, std::vector<soak::Line>& lines, int level,
                      uint32_t gameSeed, soak::Screen screen, Stats& stats, bool ringTap, int ringLevel) {
    GameHarness game{{.width = screen.width, .height = screen.height, .seed = gameSeed}};
    if (level >= 0 && !game.openLevel(level)) return "level " + std::to_string(level) + " did not open";
    const double t0 = game.time();
    current.header = header;
    current.lines = &lines;
    current.now = 0;

    // A visit that enters from the ring taps the level's button first: where it stands on this screen.
    if (ringTap) {
        auto* ring = game.find<LevelScreen>();
        if (!ring) return "the level ring did not come up";
        Vec2 px = Director::instance().convertToUI(GameHarness::centreOf(ring->getLevelButton(ringLevel - 1)));
        lines.insert(lines.begin(), soak::tapLine(1.5, static_cast<int>(px.x), static_cast<int>(px.y)));
    }
    {
        std::ofstream f(current.file);
        f << soak::scriptText(header, lines);
    }
    long events = 0;
    std::string failure;
    // Plays lines (times from `from` seconds of game time) through the platform's input path.
    auto playLines = [&](const std::string& text, double from, bool isVisit) {
        app::ScriptResult script = app::parseScript(text, current.file);
        if (!script) return "the soak wrote a script the parser refuses: " + script.error;
        app::ScriptInput input{
            .down = [&](int id, Vec2 p) { ++events, Headless::touchDown(id, p); },
            .move = [&](int id, Vec2 p) { ++events, Headless::touchMove(id, p); },
            .up = [&](int id, Vec2 p) { ++events, Headless::touchUp(id, p); },
            .back = [&] { ++events, Headless::backKey(); },
            .fit = [] {
                Director& d = Director::instance();
                return app::ScreenFit{d.getFrameSize(), d.getVisibleSize(), HeightAdjust};
            },
        };
        app::ScriptPlayer player(std::move(script.events), input);
        const double end = player.endTime();
        while (!player.finished() || game.time() - from < end) {
            if (isVisit) current.now = game.time() - from;
            player.deliver(game.time() - from);
            game.frames(1);
            if (!game.scene()) return std::string("no scene runs");
            stats.scenes.insert(sceneName(game));
        }
        return std::string();
    };
    failure = playLines(soak::scriptText(header, lines), t0, true);
    current.now = game.time() - t0;

    // Wherever it ended: a level must still be finishable from its state, and its next must lead on.
    if (failure.empty()) {
        int running = levelOfScene(game.scene());
        if (running < 1 || game.find<Loading_Screen>()) {
            ++stats.notInLevel;
        } else {
            FinishResult r = finishByTouch(game, 80, 120);
            if (!r.known) {
                ++stats.finishUnknown;
                ++stats.unknownLevels[levelSceneName(running)];
            } else if (!r.finished) {
                failure = "level " + std::to_string(running) + " (" + levelSceneName(running) +
                          ") can no longer be finished: " + r.why;
            } else {
                ++stats.finishChecked;
                if (stats.verbose)
                    std::printf("soak:   level %d finished by touch in %d moves\n", running, r.moves);
                LevelFrame* frame = game.find<LevelFrame>();
                game.advance(1.2);  // the panel's items come back on a second after they were switched
                game.tapNode(frame->getSettingPanel()->getNextButton());
                if (!game.until([&] { return game.find<Loading_Screen>() != nullptr; }, 3.0)) {
                    failure = "level " + std::to_string(running) + " (" + levelSceneName(running) +
                              "): its next button shows and a tap on it does not lead to the loading screen";
                } else {
                    // The loading screen and the level after it get a few random seconds too (they
                    // follow from the seed, so a replay of the visit plays them again).
                    std::mt19937 after(gameSeed ^ 0x4c6f6164u);
                    failure = playLines(soak::scriptText("", soak::randomGestures(after, screen, 0.1, 10)), game.time(), false);
                    if (!failure.empty()) failure += " (in the random seconds after the finished level's next)";
                }
            }
        }
    }
    if (failure.empty()) {
        for (const char* missing : {"cannot read", "cannot load", "cannot decode"}) {
            if (!game.log().contains(missing)) continue;
            for (const std::string& l : game.log().lines())
                if (l.find(missing) != std::string::npos) failure = "the game asked for a file it lacks: " + l;
        }
    }
    stats.events += events;
    stats.gameSeconds += game.time();
    lastScene = sceneName(game);
    return failure;
}

bool parseScreen(const char* s, soak::Screen& out) {
    return std::sscanf(s, "%dx%d", &out.width, &out.height) == 2 && out.width > 0 && out.height > 0 &&
           out.width <= 8192 && out.height <= 8192;
}

int usage(const char* why) {
    std::fprintf(stderr,
                 "soak: %s\nusage: soak [--seed S] [--visits N] [--first K] [--events N] [--stay A-B] "
                 "[--screen WxH] [--out DIR] [--verbose]\n       soak --replay FILE [--screen WxH]\n",
                 why);
    return 2;
}

bool parseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        auto number = [&](auto& field) {
            if (!v) return false;
            char* end = nullptr;
            long long n = std::strtoll(v, &end, 10);
            if (*end || n < 0) return false;
            field = static_cast<std::remove_reference_t<decltype(field)>>(n);
            ++i;
            return true;
        };
        bool ok = true;
        if (a == "--seed") ok = number(o.seed);
        else if (a == "--visits") ok = number(o.visits);
        else if (a == "--first") ok = number(o.first);
        else if (a == "--events") ok = number(o.events);
        else if (a == "--stay") ok = v && std::sscanf(v, "%lf-%lf", &o.stayMin, &o.stayMax) == 2 && o.stayMin >= 1 &&
                                     o.stayMax >= o.stayMin && o.stayMax <= 3600 && ++i;
        else if (a == "--screen") ok = v && parseScreen(v, o.screen) && ++i;
        else if (a == "--out") ok = v && (o.out = v, ++i);
        else if (a == "--replay") ok = v && (o.replay = v, ++i);
        else if (a == "--verbose") o.verbose = true;
        else ok = false;
        if (!ok) {
            usage(("bad option '" + a + "'").c_str());
            return false;
        }
    }
    return true;
}

// A replay reads back the seeds and the entry from the header a visit wrote.
int replay(const Options& o) {
    std::ifstream f(o.replay);
    if (!f) return usage(("cannot read '" + o.replay + "'").c_str());
    std::string header, line;
    std::vector<soak::Line> lines;
    uint32_t gameSeed = 1;
    int level = -1;
    soak::Screen screen = o.screen;
    while (std::getline(f, line)) {
        unsigned s = 0;
        int w = 0, h = 0, n = 0;
        if (std::sscanf(line.c_str(), "# game seed %u", &s) == 1) gameSeed = s;
        if (std::sscanf(line.c_str(), "screen %dx%d", &w, &h) == 2) screen = {w, h};
        if (std::sscanf(line.c_str(), "level %d", &n) == 1) level = n;
        double t = 0;
        if (std::sscanf(line.c_str(), "at %lf", &t) == 1) lines.push_back({t, line});
        else header += line + "\n";
    }
    current.file = o.replay + ".replayed.txt";
    Stats stats;
    std::string failure = playVisit(header, lines, level, gameSeed, screen, stats, false, 0);
    if (!failure.empty()) {
        printRepro(failure.c_str());
        return 1;
    }
    std::printf("soak: the replay of %s passed (%ld events)\n", o.replay.c_str(), stats.events);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parseOptions(argc, argv, o)) return 2;
    __sanitizer_set_death_callback(onSanitizerDeath);
    std::signal(SIGABRT, onSignal);
#if !defined(__SANITIZE_ADDRESS__)
    // Under AddressSanitizer its own handler reports a crash (and the death callback prints ours).
    std::signal(SIGSEGV, onSignal);
#endif
    if (!o.replay.empty()) return replay(o);

    Stats stats;
    stats.verbose = o.verbose;
    auto started = std::chrono::steady_clock::now();
    int visits = 0;
    for (int v = 0; v < o.visits || (o.events > 0 && stats.events < o.events); ++v) {
        if (o.events > 0 && stats.events >= o.events) break;
        const int entry = (o.first + v) % kEntries;
        const uint32_t seed = visitSeed(o.seed, v);
        std::mt19937 rng(seed);
        const uint32_t gameSeed = rng();
        const double stay = std::uniform_real_distribution<double>(o.stayMin, o.stayMax)(rng);
        const int level = entry == 0 ? -1 : entry == 1 || entry >= 14 ? 0 : entry - 1;
        const int ringLevel = entry >= 14 ? entry - 13 : 0;

        std::ostringstream header;
        header << "# soak seed " << o.seed << ", visit " << v << ": " << entryName(entry) << ", " << stay << " s\n"
               << "# game seed " << gameSeed << "\n";
        if (level >= 0) header << "level " << level << "\n";
        header << "screen " << o.screen.width << "x" << o.screen.height << "\n";
        current.file = o.out + "/soak-" + std::to_string(o.seed) + "-" + std::to_string(v) + ".txt";

        std::vector<soak::Line> lines = soak::randomGestures(rng, o.screen, ringLevel ? 2.0 : 0.2, stay);
        std::string failure = playVisit(header.str(), lines, level, gameSeed, o.screen, stats, ringLevel > 0, ringLevel);
        ++visits;
        if (o.verbose) std::printf("soak: visit %d: %s, %.0f s, ended in %s\n", v, entryName(entry).c_str(), stay, lastScene.c_str());
        if (!failure.empty()) {
            printRepro(failure.c_str());
            return 1;
        }
        std::remove(current.file.c_str());
        current.lines = nullptr;
    }

    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("soak: seed %u, %d visits, %ld input events in %.1f s (%.0f events/s), %.0f s of game time\n",
                o.seed, visits, stats.events, wall, stats.events / wall, stats.gameSeconds);
    std::printf("soak: scenes visited (%zu):", stats.scenes.size());
    for (const std::string& s : stats.scenes) std::printf(" [%s]", s.c_str());
    std::printf("\nsoak: finished by touch after the random phase: %d; ended outside a level: %d; "
                "levels without a finish query: %d",
                stats.finishChecked, stats.notInLevel, stats.finishUnknown);
    for (const auto& [name, n] : stats.unknownLevels) std::printf(" [%s x%d]", name.c_str(), n);
    std::printf("\nsoak: 0 crashes, 0 sanitizer reports (any stops the run with its script; leaks are "
                "reported as the program exits)\n");
    return 0;
}
