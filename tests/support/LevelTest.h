// The fixture level tests are written against: a fresh game at a chosen screen, one level
// opened through the routing, and the harness's helpers in design units.
//
//   class SpaViewTest : public LevelTest {};
//   TEST_F(SpaViewTest, TheSoapFoamsInAHundredStrokes) {
//       openLevel(1);                               // 1080 x 1920 unless a screen is given
//       game().advance(2.5);
//       rub(inLayer({384, 700}), 40, 100);
//       EXPECT_EQ(doneCount(), 1);
//   }
//
// For one test on every play screen, derive from LevelScreensTest and instantiate it with
// kPlayScreens; openLevel(n) then opens at the parameter's screen.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/GameHarness.h"

// A device screen in pixels.
struct PlayScreen {
    int width = 1080;
    int height = 1920;
};

// The screens every playthrough runs at: the design shape, a 9:16 phone and a 3:4 tablet.
inline const std::vector<PlayScreen> kPlayScreens = {{768, 1300}, {1080, 1920}, {1536, 2048}};

// "1080x1920", for test names.
inline std::string screenName(const ::testing::TestParamInfo<PlayScreen>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

class LevelTest : public ::testing::Test {
protected:
    // Boots a fresh game at the screen (seed 1) and opens level n through RedirectView; the test
    // fails at once when the level's scene does not come up.
    void openLevel(int level, PlayScreen screen = {}) {
        game_.reset();
        game_ = std::make_unique<GameHarness>(
            GameHarness::Options{.width = screen.width, .height = screen.height, .seed = 1});
        ASSERT_TRUE(game_->openLevel(level)) << "level " << level << " did not open";
        level_ = level;
    }
    GameHarness& game() {
        EXPECT_TRUE(game_) << "openLevel first";
        return *game_;
    }
    int level() const { return level_; }

    // --- points in design units
    eng::Vec2 inLayer(eng::Vec2 p) { return game().inLayer(p); }
    static eng::Vec2 layoutPoint(eng::Vec2 p) { return GameHarness::layoutPoint(p); }
    static eng::Vec2 inPanel(eng::Vec2 p, float k) { return GameHarness::inPanel(p, k); }

    // --- input and time
    void tap(eng::Vec2 p) { game().tap(p); }
    void drag(eng::Vec2 from, eng::Vec2 to, double seconds) { game().drag(from, to, seconds); }
    void dragPath(const std::vector<eng::Vec2>& points, double seconds) { game().dragPath(points, seconds); }
    void rub(eng::Vec2 centre, float radius, int moves) { game().rub(centre, radius, moves); }
    bool until(const std::function<bool()>& done, double maxSeconds) {
        return game().until(done, maxSeconds);
    }

    // --- the log
    // Log lines that read exactly this.
    int logCount(const std::string& line) { return game().logLines(line); }
    // How many steps of the level are finished ("Done" logged).
    int doneCount() { return logCount("Done"); }
    // Steps frames until the n-th "Done" (at most maxSeconds); whether it came.
    bool untilDone(int n, double maxSeconds) {
        return until([&] { return doneCount() >= n; }, maxSeconds);
    }

    void TearDown() override { game_.reset(); }

private:
    std::unique_ptr<GameHarness> game_;
    int level_ = 0;
};

// A level test run once per screen: INSTANTIATE_TEST_SUITE_P(Screens, MyTest,
// ::testing::ValuesIn(kPlayScreens), screenName);
class LevelScreensTest : public LevelTest, public ::testing::WithParamInterface<PlayScreen> {
protected:
    void openLevel(int level) { LevelTest::openLevel(level, GetParam()); }
};
