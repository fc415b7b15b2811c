// The clock overlay: a five-second turn with ticking that stops first, and a level below that
// takes no touch meanwhile and all of them afterwards.
#include <gtest/gtest.h>

#include "game/screens/TimerScreen.h"
#include "support/GameHarness.h"
#include "tests/game/PanelFixture.h"

using namespace eng;

namespace {

// Each test starts with the clock already on the level and one frame run, so its times count from
// about zero.
class TimerScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.open(PanelLevel::createScene());
        level = h.find<PanelLevel>();
        start = h.time();
        clock = SceneFrame::makeLayer<TimerScreen>();
        ASSERT_NE(clock, nullptr);
        // As the face spa opens it: over the level for five seconds.
        level->addChild(clock, 100);
        // The removal is scheduled here, outside the clock, and `clock` is a plain pointer: past
        // five seconds tests must search the scene instead of using it.
        clock->runAction(Sequence::create({DelayTime::create(5.0f), RemoveSelf::create()}));
        h.frames(1);
    }
    // Gives the first recorded play, or 0 if the sound never started.
    unsigned tickingId() const {
        auto plays = h.audio().effectPlays("timer.mp3");
        return plays.empty() ? 0 : plays.front().id;
    }

    GameHarness h{{.width = 1080, .height = 1920}};
    PanelLevel* level = nullptr;
    TimerScreen* clock = nullptr;
    double start = 0;
};

TEST_F(TimerScreenTest, TheHandTurnsOnceInFiveSecondsWhileTheClockTicks) {
    auto plays = h.audio().effectPlays("timer.mp3");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_TRUE(plays[0].loop);
    // Rotation goes about the anchor, so the hand pivots near its lower end.
    EXPECT_EQ(clock->getClockHand()->getAnchorPoint(), Vec2(0.5f, 0.1f));
    h.advance(2.5);
    // Half of five seconds is half a turn; 3 degrees allows about 0.04 s of frame error.
    EXPECT_NEAR(clock->getClockHand()->getRotation(), 180, 3);
    EXPECT_TRUE(h.audio().isPlaying(tickingId()));
    h.advance(2.15);  // 4.65 s in
    EXPECT_FALSE(h.audio().isPlaying(tickingId()));
    EXPECT_NE(h.find<TimerScreen>(), nullptr);
    // Now 5.05 s in, just past the removal.
    h.advance(0.4);
    EXPECT_EQ(h.find<TimerScreen>(), nullptr);
}

TEST_F(TimerScreenTest, TouchesDuringTheFiveSecondsDoNothingBelowAndTheLevelHearsThemAfter) {
    h.tap({384, 650});
    h.tap({100, 100});
    h.back();
    h.advance(1);
    EXPECT_EQ(level->touches, 0);
    // 1 + 4.1 = 5.1 s, so the overlay has gone.
    h.advance(4.1);
    EXPECT_EQ(h.find<TimerScreen>(), nullptr);
    h.tap({384, 650});
    EXPECT_EQ(level->touches, 1);
    // The dispatcher is a shared instance, so leaving it disabled would affect later scenes.
    EXPECT_TRUE(EventDispatcher::instance().isEnabled());
}

TEST_F(TimerScreenTest, TakenAwayEarlyTheClockStillStopsTicking) {
    // At 2.5 s the untouched clock still ticks, so silence here must come from the removal.
    h.advance(2);
    clock->removeFromParent();
    h.frames(1);
    EXPECT_FALSE(h.audio().isPlaying(tickingId()));
}

}  // namespace
