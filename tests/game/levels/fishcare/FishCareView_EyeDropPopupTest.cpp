// The eye-drop popup: five drops clear the red eye, taps during a drop pass through to the level,
// and the level lights its next tool while the popup shrinks away.
#include <gtest/gtest.h>

#include "game/levels/fishcare/FishCareFixture.h"
#include "game/toolkit/HintAnimation.h"

using namespace eng;

namespace {

class FishCareView_EyeDropPopupTest : public FishCareFixture {
protected:
    void SetUp() override {
        FishCareFixture::SetUp();
        playUpTo(FishCareView::kEyedropper);
        popup = openEyeDrops();
        ASSERT_NE(popup, nullptr);
    }
    void tapDropper() { h.tapNode(popup->getEyedropper()); }

    FishCareView_EyeDropPopup* popup = nullptr;
};

TEST_F(FishCareView_EyeDropPopupTest, FiveDropsClearTheEyeThenTheLevelLightsTheSpray) {
    Sprite* red = popup->getRedEye();
    EXPECT_EQ(red->getOpacity(), 255);
    const int rednessAfter[FishCareView_EyeDropPopup::kDrops] = {204, 153, 102, 51, 0};
    for (int n = 0; n < FishCareView_EyeDropPopup::kDrops; ++n) {
        SCOPED_TRACE("drop " + std::to_string(n + 1));
        int before = red->getOpacity();
        tapDropper();
        EXPECT_EQ(h.audio().playCount("plunger put.mp3"), n + 1);
        h.advance(1.15);
        EXPECT_EQ(red->getOpacity(), before) << "still falling";
        h.advance(0.05);
        EXPECT_EQ(red->getOpacity(), rednessAfter[n]);
        if (n + 1 < FishCareView_EyeDropPopup::kDrops) h.advance(0.15);
    }
    // The fifth drop landed 1.2 s after its tap: the level goes on 1.79 s later.
    EXPECT_TRUE(view->getEyeInjury()->isVisible());
    h.advance(1.75);
    EXPECT_TRUE(view->getEyeInjury()->isVisible());
    EXPECT_GT(popup->getEyedropper()->getPositionX(), 1000) << "the eyedropper slid out";
    h.advance(0.05);
    EXPECT_FALSE(view->getEyeInjury()->isVisible());
    EXPECT_EQ(h.find<FishCareView_EyeDropPopup>(), popup) << "still shrinking";
    h.advance(0.3);
    EXPECT_EQ(h.find<FishCareView_EyeDropPopup>(), nullptr);
    h.advance(0.25);  // the spray lights over 0.5 s
    EXPECT_EQ(view->getTool(FishCareView::kSpray)->getOpacity(), 255);
    EXPECT_EQ(view->getTool(FishCareView::kEyedropper)->getOpacity(), 100);

    bring(FishCareView::kSpray, view->getSpraySpots()[0]->getPosition());
    EXPECT_EQ(view->getSpraySpots()[0]->getOpacity(), 254);
}

TEST_F(FishCareView_EyeDropPopupTest, ATapDuringADropPassesToTheLevelAndOtherTapsAreSwallowed) {
    const Vec2 elsewhere = world({200, 300});
    h.tap(elsewhere);
    EXPECT_FALSE(sameSpot(view->getTouchPoint(), view->convertToNodeSpace(elsewhere)))
        << "swallowed by the popup";

    tapDropper();
    h.advance(1.0);
    tapDropper();  // refused: the drop is still on its way
    EXPECT_TRUE(sameSpot(view->getTouchPoint(),
                         view->convertToNodeSpace(GameHarness::centreOf(popup->getEyedropper()))));
    EXPECT_EQ(view->getHeldTool(), nullptr) << "nothing on the level to take";
    h.advance(0.5);
    EXPECT_EQ(popup->getRedEye()->getOpacity(), 204);
    EXPECT_EQ(popup->getEyedropper()->getTag(), 2);
    EXPECT_EQ(h.audio().playCount("plunger put.mp3"), 1);

    tapDropper();  // 1.5 s after the first: taken
    EXPECT_EQ(popup->getEyedropper()->getTag(), 3);
}

}  // namespace
