// The loading screen between two levels: 6 s of bar under a rectangle advert, then an interstitial
// and the next level (after the last, the first), with input switched back on whatever the level
// before left behind.
#include <gtest/gtest.h>

#include "game/frame/Routing.h"
#include "game/screens/LevelScreen.h"
#include "game/screens/Loading_Screen.h"
#include "game/screens/SettingPanel.h"
#include "game/shell/Globals.h"
#include "support/GameHarness.h"
#include "tests/game/RunningLevel.h"

using namespace eng;

namespace {

class LoadingScreenTest : public ::testing::Test {
protected:
    Loading_Screen* showLoading(int fromLevel) {
        WhichLevel = fromLevel;
        h.clearHostCalls();
        h.open(Loading_Screen::createScene());
        return h.find<Loading_Screen>();
    }
    int runningLevel() const {
        return ::runningLevel(h);
    }

    GameHarness h{{.width = 1080, .height = 1920}};
};

TEST_F(LoadingScreenTest, TheBarFillsForSixSecondsUnderARectangleAdvert) {
    Loading_Screen* loading = showLoading(3);
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(h.hostMethods(), (std::vector<std::string>{"hideBanner", "showRectangleBanner"}));
    EXPECT_EQ(h.host().calls.back().args, std::vector<HostValue>{1});  // the rectangle's position code
    EXPECT_FLOAT_EQ(loading->getPositionY(), HeightAdjust);
    ProgressTimer* bar = loading->getProgressBar();
    EXPECT_EQ(bar->getPosition(), Vec2(362, 422));
    EXPECT_EQ(bar->getMidpoint(), Vec2(0, 0));
    EXPECT_EQ(bar->getBarChangeRate(), Vec2(1, 0));
    h.advance(3);
    EXPECT_NEAR(bar->getPercentage(), 50, 1);
    h.advance(2.9);
    EXPECT_EQ(h.find<Loading_Screen>(), loading);
    EXPECT_EQ(h.hostCalls("interstitialAd"), 0);
    EXPECT_EQ(WhichLevel, 3);
}

TEST_F(LoadingScreenTest, AfterSixSecondsTheInterstitialShowsAndTheNextLevelOpens) {
    showLoading(3);
    h.advance(6.05);
    EXPECT_EQ(h.hostCalls("interstitialAd"), 1);
    EXPECT_EQ(WhichLevel, 4);
    EXPECT_TRUE(h.log().contains("WhichLevel==4"));
    h.frames(1);
    EXPECT_EQ(runningLevel(), 4);
}

TEST_F(LoadingScreenTest, AfterTheLastLevelComesTheFirst) {
    showLoading(12);
    h.advance(6.05);
    h.frames(1);
    EXPECT_TRUE(h.log().contains("WhichLevel==13"));
    EXPECT_EQ(WhichLevel, 1);
    EXPECT_EQ(runningLevel(), 1);
}

TEST_F(LoadingScreenTest, ADispatcherLeftOffByTheLevelBeforeIsOnAgain) {
    EventDispatcher::instance().setEnabled(false);
    Loading_Screen* loading = showLoading(5);
    EXPECT_TRUE(EventDispatcher::instance().isEnabled());
    EXPECT_TRUE(loading->getTouchListener()->isEnabled());
}

TEST_F(LoadingScreenTest, TheBackKeyIsInertAndItsListenerWaitsASecond) {
    Loading_Screen* loading = showLoading(5);
    EXPECT_FALSE(loading->getKeyListener()->isEnabled());
    h.advance(1.05);
    EXPECT_TRUE(loading->getKeyListener()->isEnabled());
    h.back();
    h.tap({384, 650});
    h.advance(0.5);
    EXPECT_EQ(h.find<Loading_Screen>(), loading);
    EXPECT_EQ(WhichLevel, 5);
}

TEST_F(LoadingScreenTest, TouchMethodSwitchesTouchesOffForAWhileAndOnlyTheLastCounts) {
    Loading_Screen* loading = showLoading(5);
    loading->Touch_Method(1.0f);
    EXPECT_FALSE(loading->getTouchListener()->isEnabled());
    h.advance(0.5);
    loading->Touch_Method(1.0f);  // restarts the wait
    h.advance(0.7);
    EXPECT_FALSE(loading->getTouchListener()->isEnabled());
    h.advance(0.35);
    EXPECT_TRUE(loading->getTouchListener()->isEnabled());
}

// From level 12's finished level: next, the loading screen, the interstitial, level 1.
TEST_F(LoadingScreenTest, NextOnTheLastLevelWalksThroughLoadingToTheFirst) {
    WhichLevel = 12;
    RedirectView(12);
    h.frames(1);
    ASSERT_EQ(runningLevel(), 12);
    SettingPanel* panel = finishRunningLevel(h);
    ASSERT_NE(panel, nullptr);
    h.advance(1.05);  // level complete holds the items off for a second
    h.clearHostCalls();
    h.tapNode(panel->getNextButton());
    h.advance(1.05);
    ASSERT_NE(h.find<Loading_Screen>(), nullptr);
    h.advance(6.05);
    h.frames(1);
    EXPECT_EQ(runningLevel(), 1);
    EXPECT_EQ(WhichLevel, 1);
    std::vector<std::string> calls = h.hostMethods();
    std::vector<std::string> want = {"hideBanner", "showRectangleBanner", "interstitialAd",
                                     "rectangleBannerHide", "bannerAdTop"};
    ASSERT_GE(calls.size(), want.size());
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + want.size()), want);
}

}  // namespace
