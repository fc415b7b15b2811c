// The game with a shipped asset missing, or cut short: it says which file once and plays on, and a
// level one of whose pictures is missing can still be played to its next button.
//
// Each case plays with a scratch asset directory that holds every built asset but one, which is
// left out or replaced by its first half. A picture of one level plays that level's own playthrough
// script (tests/play/) from --level; any other asset plays a walk through the shared screens: the
// title, its play button, the ring, level 7 by its script, next, the loading screen and level 8.
// Every two seconds the screen is drawn, so pictures are decoded as a device would; sounds go
// through SDL_mixer (on SDL's dummy driver), so they are read and decoded too.
//
// ./test runs a sample: for every level its first picture missing and its second cut short, and
// two shared files of each kind the game reads (pictures, sounds, particle files) both ways.
// PELORIN_SMOKE_ALL=1 runs every asset both ways (see the README); there a file the walk does not
// ask for is noted, not failed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "app/Script.h"
#include "engine/Engine.h"
#include "engine/platform/Headless.h"
#include "engine/render/Screenshot.h"
#include "game/shell/Globals.h"
#include "support/GameHarness.h"

namespace fs = std::filesystem;

namespace {

struct AssetCase {
    std::string file;
    bool truncated = false;
    int level = 0;  // the level whose picture it is, or 0 (shared)
    bool mustAsk = false;  // the case's walk surely asks for the file: its absence must be said
};

void PrintTo(const AssetCase& c, std::ostream* os) { *os << c.file << (c.truncated ? " cut short" : " missing"); }

std::vector<std::string> readLines(const fs::path& p) {
    std::ifstream in(p);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);)
        if (!l.empty()) out.push_back(l);
    return out;
}

std::map<std::string, int> levelOfPicture() {
    std::map<std::string, int> out;
    for (const std::string& l : readLines(fs::path(PELORIN_ASSET_DIR) / "manifest-levels.txt")) {
        size_t tab = l.find('\t');
        if (tab != std::string::npos) out.emplace(l.substr(tab + 1), std::atoi(l.c_str()));
    }
    return out;
}

std::vector<AssetCase> allCases() {
    std::map<std::string, int> levels = levelOfPicture();
    std::vector<AssetCase> out;
    for (const std::string& f : readLines(fs::path(PELORIN_ASSET_DIR) / "manifest-names.txt")) {
        int level = levels.count(f) ? levels[f] : 0;
        out.push_back({f, false, level});
        out.push_back({f, true, level});
    }
    return out;
}

// Shared files the walk surely asks for, of each kind the game reads (it draws no text, so the
// fonts are never asked for).
const std::set<std::string> kSharedSample = {"MainScreen_Backgrouns.png", "Setting_Setting.png", "MUSIC.mp3",
                                             "TapSound.mp3", "WaterBubble.plist", "PhaseComplete1.plist"};

std::vector<AssetCase> sampleCases() {
    std::vector<AssetCase> out;
    std::map<int, int> perLevel;
    for (AssetCase c : allCases()) {
        c.mustAsk = true;
        if (c.level > 0) {
            // The level's first picture missing, its second cut short (cases come missing, cut,
            // missing, cut, ...).
            int seen = perLevel[c.level]++;
            if (seen == 0 || seen == 3) out.push_back(c);
        } else if (kSharedSample.count(c.file)) {
            out.push_back(c);
        }
    }
    return out;
}

std::vector<AssetCase> cases() {
    const char* all = std::getenv("PELORIN_SMOKE_ALL");
    return all && std::string(all) == "1" ? allCases() : sampleCases();
}

std::string caseName(const ::testing::TestParamInfo<AssetCase>& info) {
    std::string n = info.param.file;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n + (info.param.truncated ? "_cut" : "_missing");
}

// The playthrough script of each level (the one that leads on through next).
std::map<int, std::string> levelScripts() {
    std::map<int, std::string> out;
    std::map<int, size_t> size;
    for (const auto& e : fs::directory_iterator(fs::path(PELORIN_SOURCE_DIR) / "tests/play")) {
        if (e.path().extension() != ".txt") continue;
        app::ScriptResult s = app::loadScript(e.path().string());
        if (!s || !s.play.level || *s.play.level < 1) continue;
        bool next = std::any_of(s.play.expectations.begin(), s.play.expectations.end(),
                                [](const auto& x) { return x.kind == app::ScriptExpectation::Kind::Next; });
        int n = *s.play.level;
        if (next && s.events.size() > size[n]) {
            out[n] = e.path().string();
            size[n] = s.events.size();
        }
    }
    return out;
}

// A scratch asset directory: links to every built asset but one, which is missing or cut short.
class ScratchAssets {
public:
    explicit ScratchAssets(const AssetCase& c) {
        char tmpl[] = "/tmp/pelorin-assets-XXXXXX";
        dir_ = mkdtemp(tmpl) ? tmpl : "";
        for (const auto& e : fs::directory_iterator(PELORIN_ASSET_DIR)) {
            if (!e.is_regular_file() || e.path().filename() == c.file) continue;
            fs::create_symlink(e.path(), dir_ / e.path().filename());
        }
        if (c.truncated) {
            std::ifstream in(fs::path(PELORIN_ASSET_DIR) / c.file, std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::ofstream(dir_ / c.file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size() / 2));
        }
    }
    ~ScratchAssets() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string path() const { return dir_.string(); }

private:
    fs::path dir_;
};

class MissingAssetsTest : public ::testing::TestWithParam<AssetCase> {
protected:
    // Plays the script text through the platform's input path, drawing every two seconds.
    void play(GameHarness& game, const std::string& text, const std::string& name) {
        app::ScriptResult script = app::parseScript(text, name);
        ASSERT_TRUE(script) << script.error;
        app::ScriptInput input{
            .down = [](int id, eng::Vec2 p) { eng::Headless::touchDown(id, p); },
            .move = [](int id, eng::Vec2 p) { eng::Headless::touchMove(id, p); },
            .up = [](int id, eng::Vec2 p) { eng::Headless::touchUp(id, p); },
            .back = [] { eng::Headless::backKey(); },
            .fit = [] {
                eng::Director& d = eng::Director::instance();
                return app::ScreenFit{d.getFrameSize(), d.getVisibleSize(), HeightAdjust};
            },
        };
        double end = script.play.seconds.value_or(0);
        app::ScriptPlayer player(std::move(script.events), input);
        end = std::max(end, player.endTime() + 1);
        const double t0 = game.time();
        int frame = 0;
        while (game.time() - t0 < end) {
            player.deliver(game.time() - t0);
            game.frames(1);
            ASSERT_NE(game.scene(), nullptr) << "no scene runs at " << game.time() << " s";
            if (++frame % 120 == 0) eng::Screenshot::captureScreen();
        }
    }

    // Log lines that say the file could not be had.
    static int complaints(const GameHarness& game, const std::string& file) {
        int n = 0;
        for (const std::string& l : game.log().lines())
            if (l.find(file) != std::string::npos &&
                (l.find("cannot") != std::string::npos || l.find("not found") != std::string::npos))
                ++n;
        return n;
    }
};

TEST_P(MissingAssetsTest, TheGameSaysWhichFileOnceAndPlaysOn) {
    const AssetCase c = GetParam();
    ScratchAssets assets(c);
    GameHarness game{{.width = 768, .height = 1300, .seed = 1, .assetDir = assets.path(), .mixerAudio = true}};

    static const std::map<int, std::string> scripts = levelScripts();
    int finishes = 0;  // the level that must lead on to its next one
    if (c.level > 0) {
        ASSERT_TRUE(scripts.count(c.level)) << "level " << c.level << " has no playthrough script in tests/play";
        ASSERT_TRUE(game.openLevel(c.level));
        std::ifstream in(scripts.at(c.level));
        std::stringstream text;
        text << in.rdbuf();
        play(game, text.str(), scripts.at(c.level));
        finishes = c.level;
    } else {
        ASSERT_TRUE(scripts.count(7)) << "level 7 has no playthrough script in tests/play";
        // The title, its play button, level 7 on the ring, its script, next, the loading screen.
        std::string walk = "seconds 40\ncoords design\nat 2.0 tap 529 677\ncoords panel 2\nat 4.0 tap 391 147\n"
                           "at 4.2 include " + scripts.at(7) + "\n";
        play(game, walk, "walk.txt");
    }
    if (HasFatalFailure()) return;

    int said = complaints(game, c.file);
    EXPECT_LE(said, 1) << c.file << " is named " << said << " times";
    if (!c.truncated && c.mustAsk) {
        EXPECT_EQ(said, 1) << "the absence of " << c.file << " was not said";
    } else if (!c.truncated && said == 0) {
        std::printf("note: %s was not asked for on this walk\n", c.file.c_str());
    }
    if (finishes == 0 && game.logLines("WhichLevel==8") != 1)
        std::printf("note: without %s the walk did not reach level 8\n", c.file.c_str());
    if (finishes > 0) {
        EXPECT_EQ(game.logLines("WhichLevel==" + std::to_string(finishes + 1)), 1)
            << "level " << finishes << " could not be played to its next button without " << c.file;
    }
}

INSTANTIATE_TEST_SUITE_P(Assets, MissingAssetsTest, ::testing::ValuesIn(cases()), caseName);

}  // namespace
