// The desktop program's input scripts: what is read, what is refused with which message, how
// includes join files, how design units land on three screens, and how a script turns into input
// frame by frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/Options.h"
#include "app/Script.h"
#include "game/frame/Routing.h"
#include "game/screens/SettingPanel.h"
#include "game/shell/Globals.h"
#include "support/GameHarness.h"

using namespace app;

namespace {

using K = ScriptEvent::Kind;
namespace fs = std::filesystem;

// A folder of script files that is gone after the test.
class ScriptFiles {
public:
    // The process id keeps test programs running at the same time out of each other's folder.
    ScriptFiles() : dir_(fs::temp_directory_path() / ("pelorin-scripts-" + std::to_string(::getpid()))) {
        // Clears what a stopped run with the same process id may have left.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~ScriptFiles() { fs::remove_all(dir_); }
    // Creates the folders in the name, writes the text and returns the full path. An existing
    // script of that name is overwritten.
    std::string write(const std::string& name, const std::string& text) const {
        fs::path p = dir_ / name;
        fs::create_directories(p.parent_path());
        // Binary mode keeps "\r\n" as written. The stream is a temporary, closed at the end of
        // this statement, so the text is on disk before the path is returned.
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
    // Only builds the name; nothing has to exist there, which lets a test say which path an error
    // should mention.
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

private:
    fs::path dir_;
};

// The script mixes in what the reader has to tolerate: comments, a "\r\n" ending, an empty line,
// leading spaces and a last line without a newline.
TEST(ScriptTest, EveryEventKindIsReadWithCommentsAndBlankLines) {
    ScriptResult r = parseScript(
        "# a whole-line comment\n"
        "at 2.0 down 0 270 300      # finger 0 down\n"
        "at 2.1 move 0 280 310\r\n"
        "\n"
        "   at 2.2 up 0 280 310\n"
        "at 3 tap 270 300\n"
        "at 4.0 drag 100 700 400 300 1.5\n"
        "at 5.0 back\n"
        "at 6 path 1 2 3 4 5 6 0.5\n"
        "at 7 rub W-70 300 40 250",
        "s.txt");
    ASSERT_TRUE(r) << r.error;
    ASSERT_EQ(r.events.size(), 8u);
    EXPECT_EQ(r.events[0].kind, K::Down);
    EXPECT_EQ(r.events[0].points, (std::vector<ScriptPoint>{{270, 300}}));
    EXPECT_EQ(r.events[0].line, 2);
    EXPECT_EQ(r.events[0].file, "s.txt");
    EXPECT_EQ(r.events[1].kind, K::Move);
    EXPECT_EQ(r.events[2].kind, K::Up);
    EXPECT_EQ(r.events[2].line, 5);
    EXPECT_EQ(r.events[3].kind, K::Tap);
    EXPECT_DOUBLE_EQ(r.events[3].time, 3);
    EXPECT_EQ(r.events[4].kind, K::Drag);
    EXPECT_EQ(r.events[4].points[1], (ScriptPoint{400, 300}));
    EXPECT_DOUBLE_EQ(r.events[4].duration, 1.5);
    EXPECT_EQ(r.events[5].kind, K::Back);
    EXPECT_EQ(r.events[6].kind, K::Path);
    EXPECT_EQ(r.events[6].points, (std::vector<ScriptPoint>{{1, 2}, {3, 4}, {5, 6}}));
    EXPECT_DOUBLE_EQ(r.events[6].duration, 0.5);
    EXPECT_EQ(r.events[7].kind, K::Rub);
    // W-70 is kept as 70 with a mark for "from the right edge". It becomes a real x later, when
    // the screen is known.
    EXPECT_EQ(r.events[7].points, (std::vector<ScriptPoint>{{70, 300, true}}));
    EXPECT_FLOAT_EQ(r.events[7].radius, 40);
    EXPECT_EQ(r.events[7].moves, 250);
    for (const ScriptEvent& e : r.events) EXPECT_EQ(e.coords, ScriptCoords{});
}

TEST(ScriptTest, EventsAreOrderedByTimeKeepingTheFileOrderWithinATime) {
    // Down and up share time 1, so the sort has to be stable: swapped, the finger would lift
    // before it went down.
    ScriptResult r = parseScript("at 2 back\nat 1 down 1 5 5\nat 1 up 1 5 5\n", "s");
    ASSERT_TRUE(r);
    EXPECT_EQ(r.events[0].kind, K::Down);
    EXPECT_EQ(r.events[1].kind, K::Up);
    EXPECT_EQ(r.events[2].kind, K::Back);
}

TEST(ScriptTest, CoordsLinesSayHowTheFollowingPointsAreRead) {
    ScriptResult r = parseScript(
        "at 1 tap 10 20\n"
        "coords design\n"
        "at 2 tap -10 20      # a layout point may lie below the layout's bottom edge\n"
        "coords panel 1.5\n"
        "at 3 tap W 20\n"
        "coords pixels\n"
        "at 4 tap 10 20\n",
        "s");
    ASSERT_TRUE(r) << r.error;
    using S = ScriptCoords::Space;
    // With no coords line yet, points are window pixels and the divisor is 1.
    EXPECT_EQ(r.events[0].coords, (ScriptCoords{S::Pixels, 1}));
    EXPECT_EQ(r.events[1].coords, (ScriptCoords{S::Design, 1}));
    // The minus sign is accepted because the points are in design units; in pixels the same sign
    // is refused.
    EXPECT_EQ(r.events[1].points[0], (ScriptPoint{-10, 20}));
    EXPECT_EQ(r.events[2].coords, (ScriptCoords{S::Panel, 1.5f}));
    // A bare W is the right edge itself: distance 0 with the mark set.
    EXPECT_EQ(r.events[2].points[0], (ScriptPoint{0, 20, true}));
    EXPECT_EQ(r.events[3].coords, (ScriptCoords{S::Pixels, 1}));
}

TEST(ScriptTest, RunnerLinesAreReadAndLeaveNoEvents) {
    ScriptResult r = parseScript(
        "level 3\n"
        "seconds 9.5\n"
        "screen 1536x2048\n"
        "expect next\n"
        "expect log \"WhichLevel==4\" 1\n"
        "expect log \"final design res width: 768.0000; #1\" 0   # quotes keep spaces and '#'\n"
        "at 2 tap 1 1\n",
        "s");
    ASSERT_TRUE(r) << r.error;
    // Of the seven lines only the tap is an event; the others fill r.play.
    EXPECT_EQ(r.events.size(), 1u);
    EXPECT_EQ(r.play.level, 3);
    EXPECT_EQ(r.play.seconds, 9.5);
    EXPECT_EQ(r.play.screens, (std::vector<std::pair<int, int>>{{1536, 2048}}));
    using X = ScriptExpectation::Kind;
    // Each expectation keeps its kind, text, count and line. "expect next" has no text and a count
    // of 1.
    EXPECT_EQ(r.play.expectations,
              (std::vector<ScriptExpectation>{{X::Next, "", 1, 4},
                                              {X::LogCount, "WhichLevel==4", 1, 5},
                                              {X::LogCount, "final design res width: 768.0000; #1", 0, 6}}));
}

TEST(ScriptTest, AMalformedLineNamesTheFileTheLineAndTheFault) {
    // A very long word must be cut in the message, which the size limit at the end of the loop
    // also checks.
    const std::string longToken(500, 'z');
    // Some rows hold rules across lines. A drag at 2.5 lasting 1 second ends at 3.5, after
    // "seconds 3", so the fault is given at the seconds line and names the drag's line. W is taken
    // for x but not for y. "expect next" needs a level line, and level 0 does not serve.
    const struct {
        std::string text;
        const char* expected;  // the start of the message
        const char* mentions;
    } kCases[] = {
        {"tap 1 2", "s.txt:1:", "at TIME"},
        {"at 1.0", "s.txt:1:", "time and an event"},
        {"at soon tap 1 2", "s.txt:1:", "'soon'"},
        {"at -1 tap 1 2", "s.txt:1:", "'-1'"},
        {"at 86400.5 tap 1 2", "s.txt:1:", "'86400.5'"},
        {"# ok\nat 1 jump 1 2", "s.txt:2:", "'jump'"},
        {"at 1 tap 1", "s.txt:1:", "X Y"},
        {"at 1 tap 1 2 3", "s.txt:1:", "got 3"},
        {"at 1 down 270 300", "s.txt:1:", "FINGER X Y"},
        {"at 1 down x 1 2", "s.txt:1:", "finger 'x'"},
        {"at 1 down 10 1 2", "s.txt:1:", "finger '10'"},
        {"at 1 move 0 1 y", "s.txt:1:", "'y'"},
        {"at 1 tap -3 4", "s.txt:1:", "'-3'"},
        {"at 1 tap W70 4", "s.txt:1:", "'W70'"},
        {"at 1 tap 5 W-4", "s.txt:1:", "'W-4'"},
        {"coords design\nat 1 tap 1e7 4", "s.txt:2:", "'1e7'"},
        {"at 1 drag 1 2 3 4", "s.txt:1:", "SECONDS"},
        {"at 1 drag 1 2 3 4 -1", "s.txt:1:", "'-1'"},
        {"at 1 drag 1 2 3 4 90000", "s.txt:1:", "'90000'"},
        {"at 1 path 1 2 3", "s.txt:1:", "two points or more"},
        {"at 1 path 1 2 3 4 5 6", "s.txt:1:", "got 6"},
        {"at 1 path 1 2 3 4 5 6 1e9", "s.txt:1:", "'1e9'"},
        {"at 1 rub 1 2 3", "s.txt:1:", "X Y RADIUS MOVES"},
        {"at 1 rub 1 2 -3 10", "s.txt:1:", "radius '-3'"},
        {"at 1 rub 1 2 3 0", "s.txt:1:", "moves '0'"},
        {"at 1 rub 1 2 3 2.5", "s.txt:1:", "moves '2.5'"},
        {"at 1 rub 1 2 3 5184001", "s.txt:1:", "'5184001'"},
        {"at 1 back now", "s.txt:1:", "got 1"},
        {"at 1 tap 1 2\n\n\nat 2 tap 1e 2", "s.txt:4:", "'1e'"},
        {"coords", "s.txt:1:", "pixels, design or panel"},
        {"coords sideways", "s.txt:1:", "'sideways'"},
        {"coords design 2", "s.txt:1:", "'2'"},
        {"coords panel", "s.txt:1:", "DIVISOR"},
        {"coords panel 0", "s.txt:1:", "'0'"},
        {"coords panel -2", "s.txt:1:", "'-2'"},
        {"include", "s.txt:1:", "one FILE"},
        {"include a.txt b.txt", "s.txt:1:", "got 2"},
        {"at 1 include", "s.txt:1:", "one FILE"},
        {"level 13", "s.txt:1:", "'13'"},
        {"level", "s.txt:1:", "level number"},
        {"level 2\nlevel 3", "s.txt:2:", "twice"},
        {"seconds -1", "s.txt:1:", "'-1'"},
        {"seconds 1\nseconds 2", "s.txt:2:", "twice"},
        {"seconds 3\nat 2.5 drag 1 1 2 2 1", "s.txt:1:", "s.txt:2"},
        {"screen 0x100", "s.txt:1:", "'0x100'"},
        {"screen big", "s.txt:1:", "'big'"},
        {"expect", "s.txt:1:", "log \"TEXT\" COUNT"},
        {"expect everything", "s.txt:1:", "'everything'"},
        {"expect log Done", "s.txt:1:", "got 1"},
        {"expect log \"Done\" some", "s.txt:1:", "'some'"},
        {"expect log \"Done 5", "s.txt:1:", "closing"},
        {"expect log \"\" 1", "s.txt:1:", "text"},
        {"expect next now", "s.txt:1:", "'now'"},
        {"\nexpect next", "s.txt:2:", "level N"},
        {"level 0\nexpect next", "s.txt:2:", "level N"},
        {"at 1 tap " + longToken + " 2", "s.txt:1:", "zzz..."},
    };
    for (const auto& c : kCases) {
        ScriptResult r = parseScript(c.text, "s.txt");
        EXPECT_FALSE(r) << c.text;
        // A script with a fault yields no events, not even those read before the bad line.
        EXPECT_TRUE(r.events.empty());
        // rfind from position 0 asks whether the message begins with the given file and line.
        EXPECT_EQ(r.error.rfind(c.expected, 0), 0u) << c.text << " -> " << r.error;
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << c.text << " -> " << r.error;
        // The message has to stay on one line and short enough to print.
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
        EXPECT_LT(r.error.size(), 250u) << r.error;
    }
}

TEST(ScriptTest, AnUnreadableFileIsAnError) {
    ScriptResult r = loadScript("/nonexistent/pelorin/script.txt");
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("/nonexistent/pelorin/script.txt"), std::string::npos);
    // A directory exists and may even open, yet it has no script to read.
    EXPECT_FALSE(loadScript("/tmp"));  // a directory
}

// ---------------------------------------------------------------- include

TEST(ScriptTest, AnIncludedFileKeepsItsOwnCoordsAndCountsItsTimesFromTheInclude) {
    // Times add up along the includes: two.txt starts at 10, so its tap is at 10.5; it includes
    // three.txt at 1, whose tap is at 10 + 1 + 0.25 = 11.25. An include without a time starts at
    // 0, which gives 0.25.
    ScriptFiles files;
    files.write("levels/two.txt",
                "level 2              # its own runner lines are checked and not used\n"
                "expect next\n"
                "coords design\n"
                "at 0.5 tap 100 200\n"
                "at 1 include deeper/three.txt   # relative to this file\n");
    files.write("levels/deeper/three.txt", "at 0.25 tap 1 2\n");
    std::string game = files.write("game.txt",
                                   "level 1\n"
                                   "at 1 tap 5 5\n"
                                   "at 10 include levels/two.txt\n"
                                   "include levels/deeper/three.txt\n"
                                   "at 20 tap 6 6   # still in pixels: the include's coords stay in it\n");
    ScriptResult r = loadScript(game);
    ASSERT_TRUE(r) << r.error;
    std::vector<double> times;
    for (const ScriptEvent& e : r.events) times.push_back(e.time);
    EXPECT_EQ(times, (std::vector<double>{0.25, 1, 10.5, 11.25, 20}));
    EXPECT_EQ(r.events[2].coords.space, ScriptCoords::Space::Design);
    EXPECT_EQ(fs::path(r.events[2].file).filename(), "two.txt");
    // The line is counted in the included script, not in the one that includes it.
    EXPECT_EQ(r.events[2].line, 4);
    EXPECT_EQ(r.events[4].coords.space, ScriptCoords::Space::Pixels);
    // The level stays 1 and no expectation is taken over: runner lines count in the outermost
    // script only.
    EXPECT_EQ(r.play.level, 1);
    EXPECT_TRUE(r.play.expectations.empty());
}

TEST(ScriptTest, IncludeFaultsNameTheFileTheLineAndWhereItWasIncluded) {
    ScriptFiles files;
    files.write("bad.txt", "at 1 tap 1 2\nat 2 hop\n");
    files.write("mid.txt", "\ninclude bad.txt\n");
    files.write("a.txt", "include b.txt\n");
    files.write("b.txt", "at 1 include a.txt\n");
    files.write("self.txt", "include self.txt\n");
    // Valid alone; included at 500 its tap would come at 86500, past the limit of 86400.
    files.write("late.txt", "at 86000 tap 1 1\n");
    // A chain of 18 files: one more than may nest.
    for (int i = 0; i < 18; ++i)
        files.write("chain" + std::to_string(i) + ".txt", "include chain" + std::to_string(i + 1) + ".txt\n");
    // Ends the chain. From chain3 to chain18 there are sixteen scripts, the deepest nesting
    // allowed; starting at chain0, the include line in chain15 is the one too many.
    files.write("chain18.txt", "at 1 tap 1 1\n");
    // Writing something inside it makes a folder of that name, for the case where an include names
    // a directory.
    files.write("chain5.txt.dir/x", "");
    // An error starts at the place of the fault, and the chain of includes follows from the
    // innermost outwards.
    const struct {
        std::string text;
        std::string starts;
        std::string mentions;
    } kCases[] = {
        {"include mid.txt", files.path("bad.txt") + ":2:", "'hop'" + std::string() + " (expected"},
        {"include mid.txt", files.path("bad.txt") + ":2:",
         "included from " + files.path("mid.txt") + ":2, from " + files.path("top.txt") + ":1"},
        {"include missing.txt", files.path("top.txt") + ":1:", "no such file"},
        {"include chain5.txt.dir", files.path("top.txt") + ":1:", "not a plain file"},
        {"include a.txt", files.path("b.txt") + ":1:", "include cycle"},
        {"include self.txt", files.path("self.txt") + ":1:", "include cycle"},
        {"include top.txt", files.path("top.txt") + ":1:", "include cycle"},
        {"at 500 include late.txt", files.path("late.txt") + ":1:", "passes 86400"},
        {"include chain0.txt", files.path("chain15.txt") + ":1:", "deeper than 16"},
    };
    for (const auto& c : kCases) {
        // top.txt is written anew for each case. Its name is fixed, so a case can also include
        // top.txt itself.
        ScriptResult r = loadScript(files.write("top.txt", c.text));
        EXPECT_FALSE(r) << c.text;
        EXPECT_EQ(r.error.rfind(c.starts, 0), 0u) << c.text << " -> " << r.error;
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << c.text << " -> " << r.error;
    }
    // Sixteen files inside each other are fine.
    ScriptResult deep = loadScript(files.write("top.txt", "include chain3.txt"));
    EXPECT_TRUE(deep) << deep.error;
}

// ---------------------------------------------------------------- three screens

struct Screen {
    int width, height;
};

// Each test of this fixture runs once per screen size listed below, with the size as its
// parameter.
class ScriptScreenTest : public ::testing::TestWithParam<Screen> {};

// The fit the desktop program hands the player, read from a booted game.
ScreenFit fitOf() {
    // Holds only once a game has booted, because booting sets both the director's sizes and
    // HeightAdjust.
    eng::Director& d = eng::Director::instance();
    return {d.getFrameSize(), d.getVisibleSize(), HeightAdjust};
}

// Compares the script's own arithmetic with positions that the running engine computes from its
// nodes, so the two cannot drift apart unnoticed.
TEST_P(ScriptScreenTest, DesignAndPanelPointsLandWhereTheLevelDrawsThem) {
    GameHarness game{{.width = GetParam().width, .height = GetParam().height}};
    game.openLevel(3);
    eng::Layer* level = game.layer();
    ASSERT_NE(level, nullptr);
    ScreenFit fit = fitOf();
    eng::Director& d = eng::Director::instance();
    // The two sides reach a point by different float steps, so a hundredth of a unit is allowed.
    auto near = [](eng::Vec2 a, eng::Vec2 b) { return (a - b).length() < 0.01f; };

    // A layout point: the level's layer is moved up by HeightAdjust.
    ScriptCoords design{ScriptCoords::Space::Design, 1};
    // At 1080 x 1920, for example, y 650 rises by 32.67 to 682.67, half of the visible 1365.33,
    // and x 384 is half of 768: the point lands at pixel 540, 960.
    EXPECT_TRUE(near(toWindow({384, 650}, design, fit), d.convertToUI(game.inLayer({384, 650}))));

    // A panel its layer lowers by HeightAdjust / 2.
    eng::Node* panel = eng::Node::create();
    level->addChild(panel);
    // The level is raised by HeightAdjust and this node lowered by half of it, so half remains.
    // That is the case a divisor of 2 describes.
    panel->setPositionY(-HeightAdjust / 2);
    ScriptCoords half{ScriptCoords::Space::Panel, 2};
    EXPECT_TRUE(near(toWindow({100, 300}, half, fit), d.convertToUI(GameHarness::at(panel, {100, 300}))));
    EXPECT_TRUE(near(toDesign({100, 300}, half, fit), game.inPanel({100, 300}, 2)));

    // W-70 follows the right edge, where the setting panel keeps its next button.
    SettingPanel* settings = game.find<SettingPanel>();
    ASSERT_NE(settings, nullptr);
    eng::Node* next = settings->getNextButton();
    // The true marks 70 as a distance from the right edge, so this holds on each screen only if
    // the button keeps to that edge.
    EXPECT_TRUE(near(toWindow({70, 1145, true}, design, fit), d.convertToUI(GameHarness::centreOf(next))));

    // Pixels stay pixels, and a pixel point read back as design units is where the fit puts it.
    ScriptCoords pixels{};
    EXPECT_EQ(toWindow({10, 20}, pixels, fit), eng::Vec2(10, 20));
    // With the right-edge mark, pixels are taken from the window's width: on 768 the x becomes
    // 758.
    EXPECT_EQ(toWindow({10, 20, true}, pixels, fit), eng::Vec2(GetParam().width - 10.0f, 20));
    // Window pixels count down from the top and design units up from the bottom, so the conversion
    // turns y over.
    EXPECT_TRUE(near(toDesign({10, 20}, pixels, fit), d.convertToGL({10, 20})));
}

INSTANTIATE_TEST_SUITE_P(Screens, ScriptScreenTest,
                         ::testing::Values(Screen{768, 1300}, Screen{1080, 1920}, Screen{1536, 2048}),
                         [](const auto& info) {
                             // Names each run after its size, such as 768x1300, instead of a bare
                             // index.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

// ---------------------------------------------------------------- playing

// Records what the player delivers, frame by frame.
struct Delivered {
    // The log has whole numbers for easy comparison; moves keeps the exact positions for the tests
    // that measure distances.
    std::vector<std::string> log;
    std::vector<eng::Vec2> moves;
    // The callbacks write into this object, so it has to outlive the player and stay where it is.
    // The fit is copied into its callback.
    ScriptInput input(ScreenFit fit = {}) {
        // Makes one callback per event name; each logs the name, the finger and the point.
        auto put = [this](const char* what) {
            return [this, what](int id, eng::Vec2 p) {
                if (std::string(what) == "move") moves.push_back(p);
                // int() cuts off the fraction: a y of 37.5 is logged as 37.
                log.push_back(std::string(what) + " " + std::to_string(id) + " " + std::to_string(int(p.x)) +
                              " " + std::to_string(int(p.y)));
            };
        };
        return {put("down"), put("move"), put("up"), [this] { log.push_back("back"); },
                [fit] { return fit; }};
    }
};

TEST(ScriptTest, ATapLiftsOneFrameAfterItGoesDown) {
    Delivered d;
    ScriptPlayer p(parseScript("at 0.05 tap 10 20\nat 0.05 back", "s").events, d.input());
    const double dt = 1.0 / 60;
    p.deliver(0);
    p.deliver(dt);
    // Two frames are 0.033 s, still short of 0.05.
    p.deliver(2 * dt);
    EXPECT_TRUE(d.log.empty());
    // Three times 1/60 need not equal 0.05 exactly in floating point, so the player must allow a
    // small difference or the tap would come a frame late.
    p.deliver(3 * dt);  // 0.05 reached (within rounding)
    // Both events are due in the same frame and come in script order. The lift waits for the next
    // call, so the game sees the finger down for a frame.
    EXPECT_EQ(d.log, (std::vector<std::string>{"down 0 10 20", "back"}));
    EXPECT_FALSE(p.finished());
    p.deliver(4 * dt);
    EXPECT_EQ(d.log.back(), "up 0 10 20");
    EXPECT_TRUE(p.finished());
}

TEST(ScriptTest, ADragMovesEveryFrameAndEndsAtItsTarget) {
    Delivered d;
    ScriptPlayer p(parseScript("at 1 drag 0 0 100 50 0.5", "s").events, d.input());
    // The end counts the drag's duration: 1 + 0.5.
    EXPECT_DOUBLE_EQ(p.endTime(), 1.5);
    // An eighth of a second is exact in binary, so the frames fall right on the start and the end.
    // The drag of 0.5 s gets four moves, each 25 along x and 12.5 along y.
    const double dt = 0.125;
    for (double t = 0; t < 2; t += dt) p.deliver(t);
    // The last frame brings both the move to the target and the lift, so the finger never lifts
    // short of it.
    EXPECT_EQ(d.log, (std::vector<std::string>{"down 0 0 0", "move 0 25 12", "move 0 50 25", "move 0 75 37",
                                               "move 0 100 50", "up 0 100 50"}));
    EXPECT_TRUE(p.finished());
}

TEST(ScriptTest, APathGoesAlongItsPointsAtAnEvenPace) {
    Delivered d;
    // 100 along x, then 100 up: half the time at the corner.
    ScriptPlayer p(parseScript("at 0 path 0 200 100 200 100 100 1", "s").events, d.input());
    // The bound is a little over 1 so that the step at exactly 1 is taken. Each step covers a
    // quarter of the 200 units, that is 50.
    for (double t = 0; t <= 1.01; t += 0.25) p.deliver(t);
    EXPECT_EQ(d.log, (std::vector<std::string>{"down 0 0 200", "move 0 50 200", "move 0 100 200",
                                               "move 0 100 150", "move 0 100 100", "up 0 100 100"}));
    EXPECT_TRUE(p.finished());
}

TEST(ScriptTest, ARubMakesItsMovesOneAFrameWithinItsRadiusThenLifts) {
    Delivered d;
    // At 1080 x 1920 a design unit is 1.40625 pixels and HeightAdjust is 32.67.
    ScreenFit fit{{1080, 1920}, {768, 1365.333f}, 32.6667f};
    ScriptResult r = parseScript("coords design\nat 0 rub 384 650 40 250", "s");
    ASSERT_TRUE(r) << r.error;
    ScriptPlayer p(r.events, d.input(fit));
    // 250 moves at one a frame and one more frame for the lift make 251 frames after the finger
    // goes down.
    EXPECT_NEAR(p.endTime(), 251 / 60.0, 1e-9);
    const eng::Vec2 centre = toWindow({384, 650}, r.events[0].coords, fit);
    int frame = 0;
    // The cap of 1000 ends the test if the player never finishes.
    for (; !p.finished() && frame < 1000; ++frame) p.deliver(frame / 60.0);
    EXPECT_EQ(frame, 252);  // down, 250 moves, up
    ASSERT_EQ(d.moves.size(), 250u);
    for (size_t i = 0; i < d.moves.size(); ++i) {
        // The radius is in design units while the moves are in pixels: 40 x 1.40625 = 56.25.
        EXPECT_LE((d.moves[i] - centre).length(), 40 * 1.40625f + 0.01f) << i;
        // The rub runs along x alone; y stays at the centre.
        EXPECT_FLOAT_EQ(d.moves[i].y, centre.y);
        if (i > 0) {
            // A move to the same place would rub nothing, so neighbouring moves must differ.
            EXPECT_NE(d.moves[i], d.moves[i - 1]) << i;
        }
    }
    // The second move is at the full radius to the right, and the sixth, four moves later, at the
    // full radius to the left.
    EXPECT_NEAR(d.moves[1].x - centre.x, 40 * 1.40625f, 0.01f);  // out to the full radius
    EXPECT_NEAR(d.moves[5].x - centre.x, -40 * 1.40625f, 0.01f);
    EXPECT_EQ(d.log.front().rfind("down", 0), 0u);
    EXPECT_EQ(d.log.back().rfind("up", 0), 0u);
}

}  // namespace
