// The desktop program's command line and its input scripts: what is accepted, what is refused
// with which message, and how a script turns into input frame by frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/Options.h"
#include "app/Script.h"

using namespace app;

namespace {

OptionsResult parse(std::vector<std::string> args) { return parseOptions(args); }

TEST(AppOptionsTest, DefaultsAreAPhoneShapedWindowWithNothingElse) {
    OptionsResult r = parse({});
    ASSERT_TRUE(r);
    EXPECT_EQ(r.options->windowWidth, 540);
    EXPECT_EQ(r.options->windowHeight, 960);
    EXPECT_FALSE(r.options->headless);
    EXPECT_FALSE(r.options->seconds);
    EXPECT_FALSE(r.options->seed);
    EXPECT_FALSE(r.options->level);
    EXPECT_EQ(r.options->ads, AdsMode::Off);
    EXPECT_TRUE(r.options->screenshots.empty());
}

TEST(AppOptionsTest, EveryOptionIsRead) {
    OptionsResult r =
        parse({"--window", "1080x1920", "--headless", "--seconds", "2.5", "--seed", "4294967295", "--script",
               "s.txt", "--screenshot-at", "2:title.png", "--screenshot-at=0.5:a:b.png", "--data-dir",
               "/tmp/d", "--assets=/tmp/a", "--ads", "demo", "--level", "7"});
    ASSERT_TRUE(r) << r.error;
    const Options& o = *r.options;
    EXPECT_EQ(o.windowWidth, 1080);
    EXPECT_EQ(o.windowHeight, 1920);
    EXPECT_TRUE(o.headless);
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
    EXPECT_EQ(*o.seed, 4294967295u);
    EXPECT_EQ(o.scriptFile, "s.txt");
    EXPECT_EQ(o.screenshots, (std::vector<ScreenshotRequest>{{2, "title.png"}, {0.5, "a:b.png"}}));
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.assetDir, "/tmp/a");
    EXPECT_EQ(o.ads, AdsMode::Demo);
    EXPECT_EQ(*o.level, 7);
    EXPECT_TRUE(parse({"--help"}).options->help);
    EXPECT_EQ(*parse({"--level", "0"}).options->level, 0);
}

TEST(AppOptionsTest, WrongOptionsAreRefusedWithOneLineNamingTheOption) {
    const struct {
        std::vector<std::string> args;
        const char* mentions;
    } kCases[] = {
        {{"--windw", "10x10"}, "--windw"},
        {{"extra"}, "extra"},
        {{"-h"}, "-h"},
        {{"--window"}, "--window"},
        {{"--window", "1080"}, "--window"},
        {{"--window", "1080x"}, "--window"},
        {{"--window", "0x1920"}, "--window"},
        {{"--window", "-5x100"}, "--window"},
        {{"--window", "10.5x100"}, "--window"},
        {{"--window", "99999x100"}, "--window"},
        {{"--seconds", "abc"}, "--seconds"},
        {{"--seconds", "-1"}, "--seconds"},
        {{"--seconds", "nan"}, "--seconds"},
        {{"--seconds", "3s"}, "--seconds"},
        {{"--seconds", "1", "--seconds", "2"}, "twice"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "4294967296"}, "--seed"},
        {{"--seed", "1.5"}, "--seed"},
        {{"--screenshot-at", "title.png"}, "--screenshot-at"},
        {{"--screenshot-at", "x:title.png"}, "--screenshot-at"},
        {{"--screenshot-at", "2:"}, "--screenshot-at"},
        {{"--ads", "on"}, "--ads"},
        {{"--level", "13"}, "--level"},
        {{"--level", "-1"}, "--level"},
        {{"--level", "one"}, "--level"},
        {{"--headless=yes"}, "--headless"},
        {{"--script", ""}, "--script"},
    };
    for (const auto& c : kCases) {
        OptionsResult r = parse(c.args);
        std::string joined;
        for (const auto& a : c.args) joined += a + " ";
        EXPECT_FALSE(r) << joined;
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << joined << "-> " << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
    }
}

TEST(AppOptionsTest, MissingScriptOrAssetsAreRefusedAndTheDataDirIsMade) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("pelorin-options-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    Options o;
    o.scriptFile = (dir / "none.txt").string();
    EXPECT_NE(checkPaths(o).find("--script"), std::string::npos);
    o.scriptFile.clear();
    o.assetDir = (dir / "no-assets").string();
    EXPECT_NE(checkPaths(o).find("--assets"), std::string::npos);
    o.assetDir.clear();
    o.dataDir = (dir / "data" / "deep").string();
    EXPECT_EQ(checkPaths(o), "");
    EXPECT_TRUE(fs::is_directory(o.dataDir));
    std::ofstream(dir / "file") << "x";
    o.dataDir = (dir / "file").string();
    EXPECT_NE(checkPaths(o).find("--data-dir"), std::string::npos);
    fs::remove_all(dir);
}

TEST(AppOptionsTest, HelpNamesEveryOption) {
    std::string help = usageText("pelorin");
    for (const char* name : {"--window", "--headless", "--seconds", "--seed", "--script", "--screenshot-at",
                             "--data-dir", "--assets", "--ads", "--level", "--help"})
        EXPECT_NE(help.find(name), std::string::npos) << name;
}

// ---------------------------------------------------------------- scripts

TEST(ScriptTest, EveryEventKindIsReadWithCommentsAndBlankLines) {
    ScriptResult r = parseScript(
        "# a whole-line comment\n"
        "at 2.0 down 0 270 300      # finger 0 down\n"
        "at 2.1 move 0 280 310\r\n"
        "\n"
        "   at 2.2 up 0 280 310\n"
        "at 3 tap 270 300\n"
        "at 4.0 drag 100 700 400 300 1.5\n"
        "at 5.0 back",
        "s.txt");
    ASSERT_TRUE(r) << r.error;
    ASSERT_EQ(r.events.size(), 6u);
    using K = ScriptEvent::Kind;
    EXPECT_EQ(r.events[0].kind, K::Down);
    EXPECT_EQ(r.events[0].point, eng::Vec2(270, 300));
    EXPECT_EQ(r.events[0].line, 2);
    EXPECT_EQ(r.events[1].kind, K::Move);
    EXPECT_EQ(r.events[2].kind, K::Up);
    EXPECT_EQ(r.events[2].line, 5);
    EXPECT_EQ(r.events[3].kind, K::Tap);
    EXPECT_DOUBLE_EQ(r.events[3].time, 3);
    EXPECT_EQ(r.events[4].kind, K::Drag);
    EXPECT_EQ(r.events[4].to, eng::Vec2(400, 300));
    EXPECT_DOUBLE_EQ(r.events[4].duration, 1.5);
    EXPECT_EQ(r.events[5].kind, K::Back);
}

TEST(ScriptTest, EventsAreOrderedByTimeKeepingTheFileOrderWithinATime) {
    ScriptResult r = parseScript("at 2 back\nat 1 down 1 5 5\nat 1 up 1 5 5\n", "s");
    ASSERT_TRUE(r);
    EXPECT_EQ(r.events[0].kind, ScriptEvent::Kind::Down);
    EXPECT_EQ(r.events[1].kind, ScriptEvent::Kind::Up);
    EXPECT_EQ(r.events[2].kind, ScriptEvent::Kind::Back);
}

TEST(ScriptTest, AMalformedLineNamesTheFileTheLineAndTheFault) {
    const struct {
        const char* text;
        const char* expected;  // the start of the message
        const char* mentions;
    } kCases[] = {
        {"tap 1 2", "s.txt:1:", "at TIME"},
        {"at 1.0", "s.txt:1:", "time and an event"},
        {"at soon tap 1 2", "s.txt:1:", "'soon'"},
        {"at -1 tap 1 2", "s.txt:1:", "'-1'"},
        {"# ok\nat 1 jump 1 2", "s.txt:2:", "'jump'"},
        {"at 1 tap 1", "s.txt:1:", "X Y"},
        {"at 1 tap 1 2 3", "s.txt:1:", "got 3"},
        {"at 1 down 270 300", "s.txt:1:", "FINGER X Y"},
        {"at 1 down x 1 2", "s.txt:1:", "finger 'x'"},
        {"at 1 down 10 1 2", "s.txt:1:", "finger '10'"},
        {"at 1 move 0 1 y", "s.txt:1:", "'y'"},
        {"at 1 tap -3 4", "s.txt:1:", "'-3'"},
        {"at 1 drag 1 2 3 4", "s.txt:1:", "SECONDS"},
        {"at 1 drag 1 2 3 4 -1", "s.txt:1:", "'-1'"},
        {"at 1 back now", "s.txt:1:", "got 1"},
        {"at 1 tap 1 2\n\n\nat 2 tap 1e 2", "s.txt:4:", "'1e'"},
    };
    for (const auto& c : kCases) {
        ScriptResult r = parseScript(c.text, "s.txt");
        EXPECT_FALSE(r) << c.text;
        EXPECT_TRUE(r.events.empty());
        EXPECT_EQ(r.error.rfind(c.expected, 0), 0u) << c.text << " -> " << r.error;
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << c.text << " -> " << r.error;
    }
}

TEST(ScriptTest, AnUnreadableFileIsAnError) {
    ScriptResult r = loadScript("/nonexistent/pelorin/script.txt");
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("/nonexistent/pelorin/script.txt"), std::string::npos);
}

// Records what the player delivers, frame by frame.
struct Delivered {
    std::vector<std::string> log;
    ScriptInput input() {
        auto put = [this](const char* what) {
            return [this, what](int id, eng::Vec2 p) {
                log.push_back(std::string(what) + " " + std::to_string(id) + " " + std::to_string(int(p.x)) +
                              " " + std::to_string(int(p.y)));
            };
        };
        return {put("down"), put("move"), put("up"), [this] { log.push_back("back"); }};
    }
};

TEST(ScriptTest, ATapLiftsOneFrameAfterItGoesDown) {
    Delivered d;
    ScriptPlayer p(parseScript("at 0.05 tap 10 20\nat 0.05 back", "s").events, d.input());
    const double dt = 1.0 / 60;
    p.deliver(0);
    p.deliver(dt);
    p.deliver(2 * dt);
    EXPECT_TRUE(d.log.empty());
    p.deliver(3 * dt);  // 0.05 reached (within rounding)
    EXPECT_EQ(d.log, (std::vector<std::string>{"down 0 10 20", "back"}));
    EXPECT_FALSE(p.finished());
    p.deliver(4 * dt);
    EXPECT_EQ(d.log.back(), "up 0 10 20");
    EXPECT_TRUE(p.finished());
}

TEST(ScriptTest, ADragMovesEveryFrameAndEndsAtItsTarget) {
    Delivered d;
    ScriptPlayer p(parseScript("at 1 drag 0 0 100 50 0.5", "s").events, d.input());
    EXPECT_DOUBLE_EQ(p.endTime(), 1.5);
    const double dt = 0.125;
    for (double t = 0; t < 2; t += dt) p.deliver(t);
    EXPECT_EQ(d.log, (std::vector<std::string>{"down 0 0 0", "move 0 25 12", "move 0 50 25", "move 0 75 37",
                                               "move 0 100 50", "up 0 100 50"}));
    EXPECT_TRUE(p.finished());
}

}  // namespace
