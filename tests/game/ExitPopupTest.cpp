// The quit confirmation over a level: a modal that nothing gets through, buttons that answer once
// after 0.4 s, banners swapped while it is up, no back to the level as it was, yes to the ring.
#include <gtest/gtest.h>

#include "game/screens/ExitPopup.h"
#include "game/frame/Routing.h"
#include "game/screens/LevelScreen.h"
#include "game/screens/SettingPanel.h"
#include "game/shell/Globals.h"
#include "game/toolkit/Helpers.h"
#include "support/GameHarness.h"
#include "tests/game/RunningLevel.h"
#include "tests/game/PanelFixture.h"

using namespace eng;

namespace {

class ExitPopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.open(PanelLevel::createScene());
        level = h.find<PanelLevel>();
        panel = level->panel();
        h.tapNode(panel->getSettingsButton());
        h.advance(1.05);
        h.clearHostCalls();
        h.tapNode(panel->getHomeButton());
        h.advance(0.6);  // listening, and the panel's hold is over
        popup = h.find<ExitPopup>();
        ASSERT_NE(popup, nullptr);
        opening = h.hostMethods();
        rectanglePosition = std::get<int>(h.host().calls.back().args.at(0));
        h.clearHostCalls();
        level->touches = 0;
    }
    // Taps a button and waits for its answer.
    void answer(Sprite* button) {
        h.tapNode(button);
        h.advance(0.45);
    }

    GameHarness h{{.width = 1080, .height = 1920}};
    PanelLevel* level = nullptr;
    SettingPanel* panel = nullptr;
    ExitPopup* popup = nullptr;
    std::vector<std::string> opening;  // the host calls of the popup's set-up
    int rectanglePosition = 0;
};

TEST_F(ExitPopupTest, OpeningSwapsTheTopBannerForTheRectangleAndShadesEverything) {
    EXPECT_EQ(opening, (std::vector<std::string>{"hideBanner", "showRectangleBanner"}));
    EXPECT_EQ(rectanglePosition, 1);
    LayerColor* shade = popup->getShade();
    EXPECT_EQ(shade->getOpacity(), 150);
    EXPECT_FLOAT_EQ(shade->getScaleY(), 4.25f);
    for (Node* n : {(Node*)shade, (Node*)popup->getYesButton(), (Node*)popup->getNoButton(),
                    (Node*)popup->getMoreButton()}) {
        EXPECT_FLOAT_EQ(n->getGlobalZOrder(), 10);
    }
    // The shade reaches past both edges of the screen.
    Rect box = shade->getBoundingBox();
    Vec2 bottom = popup->convertToWorldSpace(box.origin);
    Vec2 top = popup->convertToWorldSpace(Vec2(box.maxX(), box.maxY()));
    Size win = Director::instance().getVisibleSize();
    EXPECT_LT(bottom.y, 0);
    EXPECT_GT(top.y, win.height);
}

TEST_F(ExitPopupTest, ATapBesideTheButtonsDoesNothingAndReachesNothingBelow) {
    h.tap(GameHarness::centreOf(panel->getSettingsButton()));  // the panel's own button, under the shade
    h.tap({384, 1000});
    h.advance(0.5);
    EXPECT_EQ(level->touches, 0);
    EXPECT_TRUE(panel->getIsOpen());
    EXPECT_EQ(h.find<ExitPopup>(), popup);
    EXPECT_TRUE(h.hostMethods().empty());
}

TEST_F(ExitPopupTest, AButtonStillPulsingIsNotAHit) {
    ScaleInOutEffectOnce(popup->getNoButton());
    h.tapNode(popup->getNoButton());
    h.advance(0.5);
    EXPECT_EQ(h.find<ExitPopup>(), popup);
    EXPECT_EQ(level->touches, 0);  // claimed all the same
    answer(popup->getNoButton());  // the pulse is over now
    EXPECT_EQ(h.find<ExitPopup>(), nullptr);
}

TEST_F(ExitPopupTest, WhileAnAnswerIsOnItsWayTouchesAreNotClaimed) {
    h.tapNode(popup->getMoreButton());
    h.advance(0.2);
    h.tapNode(popup->getYesButton());
    EXPECT_EQ(level->touches, 1);  // passed through to the level
    h.advance(0.3);
    EXPECT_EQ(h.hostCalls("moreApps"), 1);
    EXPECT_EQ(h.find<ExitPopup>(), popup);  // more leaves the popup up
    EXPECT_EQ(h.find<PanelLevel>(), level);
}

// The panel's home button lies under the shade; reached during an answer it opens no second popup.
TEST_F(ExitPopupTest, HomeDuringAnAnswerDoesNotStackASecondPopup) {
    h.tapNode(popup->getMoreButton());
    h.advance(0.1);
    h.tapNode(panel->getHomeButton());
    h.advance(0.6);
    EXPECT_EQ(h.findAll<ExitPopup>().size(), 1u);
    EXPECT_EQ(h.hostMethods(), (std::vector<std::string>{"moreApps"}));
}

TEST_F(ExitPopupTest, NoPutsTheBannerBackAndLeavesTheLevelAsItWas) {
    answer(popup->getNoButton());
    EXPECT_EQ(h.hostMethods(), (std::vector<std::string>{"rectangleBannerHide", "bannerAdTop"}));
    EXPECT_EQ(h.find<ExitPopup>(), nullptr);
    EXPECT_EQ(h.find<PanelLevel>(), level);
    EXPECT_TRUE(panel->getIsOpen());
    h.tap({384, 1000});
    EXPECT_EQ(level->touches, 1);
    // The panel works again: the drop-down closes.
    h.tapNode(panel->getSettingsButton());
    EXPECT_FALSE(panel->getIsOpen());
}

TEST_F(ExitPopupTest, YesAlwaysLeadsToTheLevelRing) {
    WhichLevel = 7;
    answer(popup->getYesButton());
    EXPECT_EQ(WhichLevel, 0);
    h.frames(1);
    EXPECT_NE(h.find<LevelScreen>(), nullptr);
    std::vector<std::string> calls = h.hostMethods();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "rectangleBannerHide");
    EXPECT_EQ(calls[1], "bannerAdTop");
}

TEST_F(ExitPopupTest, TheBackKeyDoesNothing) {
    h.back();
    h.advance(0.5);
    EXPECT_EQ(h.find<ExitPopup>(), popup);
    EXPECT_EQ(h.find<PanelLevel>(), level);
    EXPECT_TRUE(h.hostMethods().empty());
}

// The whole walk on a real level: the ring, a level, home, no, home again, yes, the ring.
TEST(ExitPopupWalk, RingLevelHomeNoHomeYesRingWithTheBannersInOrder) {
    GameHarness h({.width = 1080, .height = 1920});
    h.open(LevelScreen::createScene());
    h.clearHostCalls();
    h.tapNode(h.find<LevelScreen>()->getLevelButton(3));
    h.advance(0.2);
    LevelFrame* level = runningLevelFrame(h);
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(runningLevel(h), 4);
    SettingPanel* panel = level->getSettingPanel();

    auto home = [&] {
        h.advance(1.05);  // level complete switched the items off for a second
        h.tapNode(panel->getSettingsButton());
        h.advance(1.05);
        h.tapNode(panel->getHomeButton());
        h.advance(0.6);
        ExitPopup* popup = h.find<ExitPopup>();
        EXPECT_NE(popup, nullptr);
        return popup;
    };
    ExitPopup* popup = home();
    ASSERT_NE(popup, nullptr);
    h.tapNode(popup->getNoButton());
    h.advance(0.45);
    EXPECT_EQ(runningLevelFrame(h), level);
    h.tapNode(panel->getSettingsButton());  // close the drop-down again
    popup = home();
    ASSERT_NE(popup, nullptr);
    h.tapNode(popup->getYesButton());
    h.advance(0.45);
    h.frames(1);
    EXPECT_NE(h.find<LevelScreen>(), nullptr);
    EXPECT_EQ(WhichLevel, 0);

    std::vector<std::string> banners;
    for (const std::string& m : h.hostMethods()) {
        if (m != "moreApps") banners.push_back(m);
    }
    std::vector<std::string> want = {
        "interstitialAd",                              // the level tap
        "rectangleBannerHide", "bannerAdTop",          // RedirectView to the level
        "hideBanner",          "showRectangleBanner",  // home
        "rectangleBannerHide", "bannerAdTop",          // no
        "hideBanner",          "showRectangleBanner",  // home
        "rectangleBannerHide", "bannerAdTop",          // yes
        "rectangleBannerHide", "bannerAdTop",          // RedirectView(0)
    };
    ASSERT_GE(banners.size(), want.size());
    EXPECT_EQ(std::vector<std::string>(banners.begin(), banners.begin() + want.size()), want);
}

}  // namespace
