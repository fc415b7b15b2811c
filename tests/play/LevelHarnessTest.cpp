// The level kit's test side: opening a level through the routing, strokes in design units
// delivered one move a frame, waiting for a state, and counting log lines.
#include <gtest/gtest.h>

#include "game/frame/Routing.h"
#include "support/StandIn.h"
#include "game/shell/Globals.h"
#include "support/LevelTest.h"

namespace {

// Records the touches a level's layer hears, in design units.
struct TouchRecorder {
    std::vector<eng::Vec2> downs, moves, ups;
    eng::RefPtr<eng::TouchListener> listener;
    explicit TouchRecorder(eng::Node* node) : listener(eng::TouchListener::create()) {
        listener->onTouchBegan = [this](eng::Touch* t) {
            downs.push_back(t->getLocation());
            return true;
        };
        listener->onTouchMoved = [this](eng::Touch* t) { moves.push_back(t->getLocation()); };
        listener->onTouchEnded = [this](eng::Touch* t) { ups.push_back(t->getLocation()); };
        eng::EventDispatcher::instance().addListener(listener.get(), node);
    }
};

bool near(eng::Vec2 a, eng::Vec2 b) { return (a - b).length() < 0.05f; }

class LevelHarnessTest : public LevelScreensTest {};

TEST_P(LevelHarnessTest, OpeningALevelRoutesToItsScene) {
    openLevel(3);
    EXPECT_EQ(WhichLevel, 3);
    EXPECT_EQ(levelOfScene(game().scene()), 3);
    ASSERT_NE(game().layer(), nullptr);
    // The layer is moved up by HeightAdjust: a layout point is that much higher in design units.
    EXPECT_TRUE(near(inLayer({384, 650}), layoutPoint({384, 650})));
    EXPECT_TRUE(near(inPanel({384, 650}, 1), {384, 650}));
}

TEST_P(LevelHarnessTest, ARubIsOneMoveAFrameWithinItsRadiusThenAnUp) {
    openLevel(3);
    TouchRecorder touches(game().layer());
    const eng::Vec2 centre = inLayer({300, 500});
    const unsigned long before = eng::Director::instance().getTotalFrames();
    rub(centre, 40, 250);
    EXPECT_EQ(eng::Director::instance().getTotalFrames() - before, 251u);
    ASSERT_EQ(touches.downs.size(), 1u);
    EXPECT_TRUE(near(touches.downs[0], centre));
    ASSERT_EQ(touches.moves.size(), 250u);
    float widest = 0;
    for (size_t i = 0; i < touches.moves.size(); ++i) {
        float off = (touches.moves[i] - centre).length();
        EXPECT_LE(off, 40.05f) << i;
        widest = std::max(widest, off);
        if (i > 0) {
            EXPECT_FALSE(near(touches.moves[i], touches.moves[i - 1])) << i;
        }
    }
    EXPECT_NEAR(widest, 40, 0.05f);
    ASSERT_EQ(touches.ups.size(), 1u);
    EXPECT_TRUE(near(touches.ups[0], touches.moves.back()));
}

TEST_P(LevelHarnessTest, APathPassesItsCornersAndEndsAtTheLastPoint) {
    openLevel(3);
    TouchRecorder touches(game().layer());
    const std::vector<eng::Vec2> points = {inLayer({100, 200}), inLayer({300, 200}), inLayer({300, 600})};
    dragPath(points, 1.0);
    ASSERT_EQ(touches.moves.size(), 60u);
    // A third of the length lies before the corner: the 20th move is on it.
    EXPECT_TRUE(near(touches.moves[19], points[1]));
    EXPECT_TRUE(near(touches.moves.back(), points[2]));
    ASSERT_EQ(touches.ups.size(), 1u);
    EXPECT_TRUE(near(touches.ups[0], points[2]));
}

TEST_P(LevelHarnessTest, UntilStepsFramesUntilTheStateHoldsOrTheTimeIsUp) {
    openLevel(3);
    const double start = game().time();
    EXPECT_TRUE(until([&] { return game().time() >= start + 0.5; }, 2.0));
    EXPECT_NEAR(game().time() - start, 0.5, 1.0 / 60);
    EXPECT_FALSE(until([] { return false; }, 1.0));
    EXPECT_NEAR(game().time() - start, 1.5, 1.0 / 60);
    EXPECT_TRUE(until([] { return true; }, 0));
}

TEST_P(LevelHarnessTest, DoneCountsOnlyLinesThatReadDone) {
    openLevel(3);
    eng::logf("Done");
    eng::logf("Done twice");
    eng::logf("Done\n");
    EXPECT_EQ(doneCount(), 2);
    EXPECT_EQ(logCount("Done twice"), 1);
}

TEST_P(LevelHarnessTest, TheNextButtonLeadsThroughTheLoadingScreenToTheNextLevel) {
    // A stand-in level is done as it opens: its next button is out at once.
    openLevel(1);
    WhichLevel = 3;
    game().open(StandIn::createScene(3));
    game().advance(2.0);
    eng::Size win = eng::Director::instance().getVisibleSize();
    const double tapped = game().time();
    tap(layoutPoint({win.width - 70, 1145}));
    EXPECT_TRUE(until([&] { return logCount("WhichLevel==4") == 1; }, 8.0));
    EXPECT_TRUE(until(
        [&] { return levelOfScene(game().scene()) == 4; },
        1.0));
    // Whole-game scripts start the next level's script about 7.05 s after the tap (1 s to the
    // loading screen, its 6 s, a few frames).
    EXPECT_NEAR(game().time() - tapped, 7.05, 0.04);
}

INSTANTIATE_TEST_SUITE_P(Screens, LevelHarnessTest, ::testing::ValuesIn(kPlayScreens), screenName);

}  // namespace
