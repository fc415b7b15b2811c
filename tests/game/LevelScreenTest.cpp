// The level ring and the routing: which taps open a level, which open the watch-ad popup, how a
// reward reported later still opens the level, and where RedirectView sends each number.
#include <gtest/gtest.h>

#include "engine/storage/SettingsStore.h"
#include "support/StandIn.h"
#include "game/screens/ExitPopup.h"
#include "game/frame/Routing.h"
#include "game/screens/LevelScreen.h"
#include "game/screens/Loading_Screen.h"
#include "game/screens/MainScreen.h"
#include "game/screens/SettingPanel.h"
#include "game/screens/WatchAdPopup.h"
#include "game/shell/Globals.h"
#include "game/shell/HostBridge.h"
#include "support/GameHarness.h"
#include "tests/game/RunningLevel.h"

using namespace eng;

namespace {

class LevelScreenTest : public ::testing::Test {
protected:
    LevelScreen* showRing() {
        h.open(LevelScreen::createScene());
        return h.find<LevelScreen>();
    }
    void lock(int level) { SettingsStore::instance().setBool("WatchAdLevel" + std::to_string(level), false); }
    bool unlocked(int level) const {
        return SettingsStore::instance().getBool("WatchAdLevel" + std::to_string(level), false);
    }
    // The level of the stand-in or level scene running now (0 on the ring, -1 elsewhere).
    int runningLevel() const {
        if (h.find<LevelScreen>()) return 0;
        return ::runningLevel(h);
    }

    GameHarness h{{.width = 1080, .height = 1920}};
};

TEST_F(LevelScreenTest, TheRingIsLoweredByHalfTheHeightAdjustInALayerMovedUpByIt) {
    LevelScreen* ring = showRing();
    ASSERT_NE(ring, nullptr);
    float half = 0.5f * HeightAdjust;
    ASSERT_GT(half, 16.0f);
    EXPECT_FLOAT_EQ(ring->getPositionY(), HeightAdjust);
    EXPECT_FLOAT_EQ(ring->getLevelButton(0)->getPositionY(), 1163 - half);
    EXPECT_FLOAT_EQ(ring->getLevelButton(6)->getPositionX(), 391);
    EXPECT_FLOAT_EQ(ring->getLevelButton(11)->getPositionY(), 1090 - half);
    EXPECT_FLOAT_EQ(ring->getHomeButton()->getPositionY(), 1100 + half);
    for (int i = 0; i < LevelScreen::kLevelCount; ++i) EXPECT_FALSE(ring->getLockIcon(i)->isVisible()) << i;
    EXPECT_GE(h.hostCalls("bannerAdTop"), 1);
    EXPECT_GE(h.hostCalls("rectangleBannerHide"), 1);
}

TEST_F(LevelScreenTest, AnUnlockedTapShowsTheInterstitialAndOpensTheLevelAfterATenthOfASecond) {
    LevelScreen* ring = showRing();
    h.clearHostCalls();
    h.tapNode(ring->getLevelButton(2));
    EXPECT_EQ(h.hostCalls("interstitialAd"), 1);
    EXPECT_EQ(h.audio().playCount("TapSound.mp3"), 1);
    EXPECT_EQ(WhichLevel, 3);
    h.frames(3);
    EXPECT_EQ(runningLevel(), 0);
    h.advance(0.1);
    EXPECT_EQ(runningLevel(), 3);
    EXPECT_TRUE(h.log().contains("WhichLevel==3"));
}

TEST_F(LevelScreenTest, ASecondTapWhileALevelOpensIsRefused) {
    LevelScreen* ring = showRing();
    h.clearHostCalls();
    h.tapNode(ring->getLevelButton(0));
    h.tapNode(ring->getLevelButton(4));
    EXPECT_EQ(h.hostCalls("interstitialAd"), 1);
    EXPECT_EQ(WhichLevel, 1);
    h.advance(0.2);
    EXPECT_EQ(runningLevel(), 1);
}

TEST_F(LevelScreenTest, ADragOfMoreThanFortyUnitsThatEndsOnAButtonOpensNothing) {
    LevelScreen* ring = showRing();
    Vec2 button = GameHarness::centreOf(ring->getLevelButton(3));
    h.clearHostCalls();
    h.drag(button + Vec2{-45, 0}, button, 0.2);
    h.advance(0.5);
    EXPECT_EQ(h.hostCalls("interstitialAd"), 0);
    EXPECT_EQ(runningLevel(), 0);
    // A short wobble is still a tap.
    h.drag(button + Vec2{-30, 0}, button, 0.2);
    EXPECT_EQ(h.hostCalls("interstitialAd"), 1);
}

TEST_F(LevelScreenTest, ATapBesideEveryButtonOnlyLogsThePoint) {
    showRing();
    h.clearHostCalls();
    h.tap(h.inLayer({384, 1290}));
    EXPECT_TRUE(h.log().contains("384, 1290"));
    EXPECT_EQ(h.hostCalls("interstitialAd"), 0);
}

TEST_F(LevelScreenTest, TheHomeButtonFadesToTheTitleScreen) {
    LevelScreen* ring = showRing();
    h.tapNode(ring->getHomeButton());
    EXPECT_EQ(h.audio().playCount("TapSound.mp3"), 1);
    h.advance(1.1);
    EXPECT_NE(h.find<MainScreen>(), nullptr);
    EXPECT_EQ(h.find<LevelScreen>(), nullptr);
}

TEST_F(LevelScreenTest, ALockedLevelOpensThePopupAndALaterRewardOpensTheLevel) {
    lock(5);
    LevelScreen* ring = showRing();
    ASSERT_TRUE(ring->getLockIcon(4)->isVisible());
    h.clearHostCalls();
    h.tapNode(ring->getLevelButton(4));
    EXPECT_EQ(WhichLevel, 5);
    EXPECT_EQ(h.hostCalls("interstitialAd"), 0);
    auto* popup = dynamic_cast<WatchAdPopup*>(ring->getChildByTag(LevelScreen::kPopupTag));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), 1000);
    h.advance(0.6);
    EXPECT_FLOAT_EQ(popup->getScale(), 1.0f);

    // Closed without watching: the ring keeps polling.
    h.tapNode(popup->getCloseButton());
    h.advance(0.6);
    EXPECT_EQ(ring->getChildByTag(LevelScreen::kPopupTag), nullptr);
    h.advance(5);
    EXPECT_EQ(runningLevel(), 0);

    h.earnReward();
    h.frames(1);
    EXPECT_FALSE(ring->getLockIcon(4)->isVisible());
    EXPECT_TRUE(unlocked(5));
    EXPECT_FALSE(SettingsStore::instance().getBool(kWatchAdShowSuccessFully, true));
    h.advance(0.15);
    EXPECT_EQ(runningLevel(), 5);
}

TEST_F(LevelScreenTest, WatchingTheVideoThroughTheHostUnlocksAndOpensTheLevel) {
    lock(8);
    LevelScreen* ring = showRing();
    h.tapNode(ring->getLevelButton(7));
    h.advance(0.6);
    auto* popup = dynamic_cast<WatchAdPopup*>(ring->getChildByTag(LevelScreen::kPopupTag));
    ASSERT_NE(popup, nullptr);
    h.tapNode(popup->getWatchButton());
    EXPECT_EQ(h.hostCalls("RewardVideoAD"), 1);
    h.waitForRewards();
    h.frames(2);  // the reward flag is seen on the next frame; the popup goes with it
    EXPECT_EQ(ring->getChildByTag(LevelScreen::kPopupTag), nullptr);
    h.advance(0.15);
    EXPECT_EQ(runningLevel(), 8);
    EXPECT_TRUE(unlocked(8));
}

TEST_F(LevelScreenTest, RoutingALockedLevelEndsOnTheRing) {
    lock(4);
    h.open(StandIn::createScene(2));
    RedirectView(4);
    h.frames(1);
    EXPECT_EQ(runningLevel(), 0);
    EXPECT_TRUE(h.find<LevelScreen>()->getLockIcon(3)->isVisible());
}

TEST_F(LevelScreenTest, RedirectViewRoutesEveryNumber) {
    struct Case {
        int whichLevel, argument, expectedScene, expectedWhichLevel;
    } cases[] = {
        {0, 0, 0, 0},    // the exit popup's yes: the ring
        {7, 7, 7, 7},    // a level
        {13, 13, 1, 1},  // past the last level: level 1 again
        {14, 3, 1, 1},   // the wrap wins over the argument
        {12, 12, 12, 12},
    };
    for (const Case& c : cases) {
        h.open(LevelScreen::createScene());
        WhichLevel = c.whichLevel;
        RedirectView(c.argument);
        h.frames(1);
        EXPECT_EQ(runningLevel(), c.expectedScene) << c.whichLevel << " / " << c.argument;
        EXPECT_EQ(WhichLevel, c.expectedWhichLevel) << c.whichLevel << " / " << c.argument;
    }
}

TEST_F(LevelScreenTest, RoutingAlwaysAsksForTheTopBannerAndHidesTheRectangle) {
    h.clearHostCalls();
    RedirectView(2);
    std::vector<std::string> calls = h.hostMethods();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "rectangleBannerHide");
    EXPECT_EQ(calls[1], "bannerAdTop");
}

// A finished level's next button leads through the loading screen to the level after it, and
// after the last level to the first.
TEST_F(LevelScreenTest, ALevelsNextButtonLeadsToTheFollowingLevel) {
    for (auto [from, to] : {std::pair{3, 4}, std::pair{12, 1}}) {
        WhichLevel = from;
        RedirectView(from);
        h.frames(1);
        ASSERT_EQ(runningLevel(), from);
        SettingPanel* panel = finishRunningLevel(h);
        ASSERT_TRUE(panel->getNextButton()->isVisible());
        h.advance(1.1);
        h.tapNode(panel->getNextButton());
        h.advance(1.1);
        EXPECT_NE(h.find<Loading_Screen>(), nullptr);
        h.advance(Loading_Screen::kLoadSeconds);
        EXPECT_EQ(runningLevel(), to);
        EXPECT_EQ(WhichLevel, to);
    }
}

// Leaving a level through the exit popup during an input hold must not leave the game deaf.
TEST_F(LevelScreenTest, TheRingTakesTapsAfterALevelWasLeftDuringAnInputHold) {
    h.open(StandIn::createScene(6));
    h.find<StandIn>()->HoldTouchOFF(3.0f);
    ASSERT_FALSE(EventDispatcher::instance().isEnabled());
    WhichLevel = 0;
    RedirectView(WhichLevel);
    h.frames(1);
    ASSERT_EQ(runningLevel(), 0);
    EXPECT_TRUE(EventDispatcher::instance().isEnabled());
    h.clearHostCalls();
    h.tapNode(h.find<LevelScreen>()->getLevelButton(1));
    EXPECT_EQ(h.hostCalls("interstitialAd"), 1);
}

// The same through the menus: yes in the exit popup while the level starts an input hold (a step
// finishing during the answer's short delay); the level goes, and its switch-on with it.
TEST_F(LevelScreenTest, YesInTheExitPopupDuringAHoldLeavesTheRingTakingTaps) {
    h.open(StandIn::createScene(4));
    StandIn* level = h.find<StandIn>();
    h.advance(1.1);  // the panel's items come back on after the level-done hold
    h.tapNode(level->getSettingPanel()->getSettingsButton());
    h.advance(1.1);
    h.tapNode(level->getSettingPanel()->getHomeButton());
    h.advance(0.6);
    auto* popup = h.find<ExitPopup>();
    ASSERT_NE(popup, nullptr);
    h.tapNode(popup->getYesButton());
    level->HoldTouchOFF(3.0f);
    h.advance(0.5);
    ASSERT_EQ(runningLevel(), 0);
    EXPECT_EQ(WhichLevel, 0);

    h.clearHostCalls();
    h.tapNode(h.find<LevelScreen>()->getLevelButton(9));
    EXPECT_EQ(h.hostCalls("interstitialAd"), 1);
    h.advance(0.2);
    EXPECT_EQ(runningLevel(), 10);
}

}  // namespace
