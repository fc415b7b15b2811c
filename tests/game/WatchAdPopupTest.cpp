// The watch-ad popup over the level ring: one video per guarded tap, a modal that nothing gets
// through, a back key that does nothing, and a close that leaves the ring behind it as it was.
#include <gtest/gtest.h>

#include "engine/storage/SettingsStore.h"
#include "game/screens/LevelScreen.h"
#include "game/screens/WatchAdPopup.h"
#include "game/shell/Globals.h"
#include "support/GameHarness.h"

using namespace eng;

namespace {

class WatchAdPopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        SettingsStore::instance().setBool("WatchAdLevel9", false);
        h.open(LevelScreen::createScene());
        ring = h.find<LevelScreen>();
        h.tapNode(ring->getLevelButton(8));
        h.advance(0.6);  // scaled in
        popup = dynamic_cast<WatchAdPopup*>(ring->getChildByTag(LevelScreen::kPopupTag));
        ASSERT_NE(popup, nullptr);
        h.clearHostCalls();
    }

    GameHarness h{{.width = 1080, .height = 1920, .rewardDelayMs = 60000}};
    LevelScreen* ring = nullptr;
    WatchAdPopup* popup = nullptr;
};

TEST_F(WatchAdPopupTest, OpeningPlaysItsSoundAndDimsTheRing) {
    EXPECT_EQ(h.audio().playCount("popup in.mp3"), 1);
    auto* dim = h.find<LayerColor>();
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->getOpacity(), 150);
}

TEST_F(WatchAdPopupTest, TheShadeCoversTheWholeScreenAndThePopupGrowsFromItsMiddle) {
    ASSERT_GT(HeightAdjust, 30.0f);  // the ring is raised: a strip lies below the popup's origin
    Size screen = Director::instance().getVisibleSize();
    Rect shade = h.find<LayerColor>()->getBoundingBox();
    Vec2 low = popup->convertToWorldSpace({shade.minX(), shade.minY()});
    Vec2 high = popup->convertToWorldSpace({shade.maxX(), shade.maxY()});
    EXPECT_LE(low.x, 0);
    EXPECT_LE(low.y, 0);
    EXPECT_GE(high.x, screen.width);
    EXPECT_GE(high.y, screen.height);

    // Half grown, the panel is already in the middle of the screen.
    h.tapNode(popup->getCloseButton());
    h.advance(0.6);
    h.tapNode(ring->getLevelButton(8));
    h.advance(0.25);
    auto* growing = dynamic_cast<WatchAdPopup*>(ring->getChildByTag(LevelScreen::kPopupTag));
    ASSERT_NE(growing, nullptr);
    EXPECT_NEAR(growing->getScale(), 0.5f, 0.05f);
    Vec2 middle{384, screen.height / 2};
    EXPECT_LT(GameHarness::centreOf(growing->getPanel()).distance(middle), 25.0f);
}

TEST_F(WatchAdPopupTest, TwoWatchTapsWithinHalfASecondRequestOneVideo) {
    h.tapNode(popup->getWatchButton());
    h.advance(0.3);
    h.tapNode(popup->getWatchButton());
    EXPECT_EQ(h.hostCalls("RewardVideoAD"), 1);
    h.advance(0.25);
    h.tapNode(popup->getWatchButton());
    EXPECT_EQ(h.hostCalls("RewardVideoAD"), 2);
    EXPECT_EQ(ring->getChildByTag(LevelScreen::kPopupTag), popup);  // the popup stays open
}

TEST_F(WatchAdPopupTest, ATapBesideTheButtonsDoesNotReachTheRingBehind) {
    int before = WhichLevel;
    h.tapNode(ring->getLevelButton(0));  // an unlocked level, under the dimming
    h.advance(0.3);
    EXPECT_EQ(h.hostCalls("interstitialAd"), 0);
    EXPECT_EQ(h.hostCalls("RewardVideoAD"), 0);
    EXPECT_EQ(WhichLevel, before);
    EXPECT_NE(h.find<LevelScreen>(), nullptr);
}

TEST_F(WatchAdPopupTest, TheBackKeyDoesNothing) {
    h.back();
    h.advance(1);
    EXPECT_EQ(ring->getChildByTag(LevelScreen::kPopupTag), popup);
    EXPECT_NE(h.find<LevelScreen>(), nullptr);
}

TEST_F(WatchAdPopupTest, CloseShrinksThePopupAwayAndTheRingTakesTapsAgain) {
    h.tapNode(popup->getCloseButton());
    EXPECT_EQ(h.audio().playCount("popup out.mp3"), 1);
    h.advance(0.3);
    EXPECT_LT(popup->getScale(), 1.0f);
    h.advance(0.3);
    EXPECT_EQ(ring->getChildByTag(LevelScreen::kPopupTag), nullptr);

    h.tapNode(ring->getLevelButton(0));
    EXPECT_EQ(h.hostCalls("interstitialAd"), 1);
}

}  // namespace
