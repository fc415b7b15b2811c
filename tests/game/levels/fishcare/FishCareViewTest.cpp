// The fish care level: the tools in their order, the nose drop's wipes, tools put back, the
// medicine, copies that keep working while the next pick goes on, and input after leaving.
#include <gtest/gtest.h>

#include "engine/particles/ParticleSystem.h"
#include "game/RunningLevel.h"
#include "game/levels/fishcare/FishCareFixture.h"
#include "game/screens/ExitPopup.h"
#include "game/screens/LevelScreen.h"
#include "game/screens/SettingPanel.h"
#include "game/toolkit/HintAnimation.h"
#include "game/toolkit/HitTest.h"

using namespace eng;

namespace {

class FishCareViewTest : public FishCareFixture {};

// Where the tapping hand's fingertip is, in the level's layout.
Vec2 handAt(const FishCareView* view) { return view->getMainHint()->getTapHand()->getPosition(); }
Vec2 slotInLevel(const FishCareView* view, int i) {
    return view->convertToNodeSpace(worldPosition(view->getTool(i)));
}
const Vec2 kHandShift{-20, 0};

class FishCareStartTest : public FishCareFixture {
    void SetUp() override { ASSERT_NE(view, nullptr); }
};

TEST_F(FishCareStartTest, NothingCanBeTakenBeforeTheTouchListenerComes) {
    h.advance(1.9);
    h.press(slot(FishCareView::kTissue));
    h.frames(1);
    EXPECT_FALSE(holding());
    h.release(slot(FishCareView::kTissue));
    h.advance(0.2);
    h.press(slot(FishCareView::kTissue));
    h.frames(1);
    EXPECT_TRUE(holding());
}

TEST_F(FishCareViewTest, TheTissueWipesTheDropIn116MovesThenThePanelRises) {
    Sprite* drop = view->getNoseDrops()[0];
    wipe(kWipesNeeded - 1);
    EXPECT_EQ(drop->getOpacity(), 25);
    EXPECT_TRUE(holding());
    EXPECT_EQ(logCount("Done"), 0);
    EXPECT_EQ(h.audio().playCount("Classroom_towel clean.mp3"), 4);  // at most one per 0.5 s

    h.move(fingerFor(drop->getPosition()));
    h.frames(1);
    EXPECT_EQ(drop->getOpacity(), 0);
    EXPECT_FALSE(holding());  // it flies off
    EXPECT_EQ(logCount("Done"), 1);
    EXPECT_EQ(SoundExit, h.audio().effectPlays("pop_up_close.mp3").back().id);

    const float panelBelow = view->getToolPanel()->getPositionY();
    h.advance(0.9);
    EXPECT_FLOAT_EQ(view->getToolPanel()->getPositionY(), panelBelow);
    h.advance(0.7);
    EXPECT_NEAR(view->getToolPanel()->getPositionY(), panelBelow + 500, 0.01);
    EXPECT_EQ(view->getTool(FishCareView::kTweezers)->getOpacity(), 255);
    EXPECT_TRUE(sameSpot(handAt(view), slotInLevel(view, FishCareView::kTweezers) + kHandShift));
}

// At every step only the lit tool can be taken: a tap on any other tool in sight does nothing.
TEST_F(FishCareViewTest, EachStepTakesOnlyItsOwnToolAndTheLastOneOpensTheNextButton) {
    for (int step = FishCareView::kTissue; step <= FishCareView::kCream; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        Sprite* lit = view->getTool(step);
        EXPECT_EQ(lit->getOpacity(), 255);
        for (int j = 0; j < FishCareView::kToolCount; ++j) {
            Sprite* other = view->getTool(j);
            if (j == step || other->getScale() == 0 || boxContains(lit, slot(j))) continue;
            int tagBefore = other->getTag();
            h.press(slot(j));
            h.frames(1);
            EXPECT_FALSE(holding()) << "tool " << j;
            EXPECT_EQ(h.find<FishCareView_EyeDropPopup>(), nullptr) << "tool " << j;
            EXPECT_EQ(other->getTag(), tagBefore) << "tool " << j;
            h.release(slot(j));
            h.frames(1);
        }
        playStep(step);
        if (step == FishCareView::kSpray) {
            for (int i = FishCareView::kTweezers; i <= FishCareView::kSpray; ++i)
                EXPECT_EQ(view->getTool(i)->getScale(), 0) << "row swapped, tool " << i;
        }
    }
    EXPECT_TRUE(view->getSettingPanel()->getNextButton()->isVisible());
    EXPECT_EQ(h.audio().playCount("cheer.mp3"), 1);
    EXPECT_EQ(logCount("Done"), 1);
}

TEST_F(FishCareViewTest, ALiftedOrCancelledToolGoesBackAndATreatedTargetCountsOnce) {
    wipeNose();
    const Vec2 away{620, 1050};
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "lifted");
        carry(FishCareView::kTweezers, away);
        ASSERT_TRUE(holding());
        if (cancel) {
            h.cancel(fingerFor(away));
        } else {
            h.release(fingerFor(away));
        }
        h.frames(1);
        Sprite* tweezers = view->getTool(FishCareView::kTweezers);
        EXPECT_FALSE(holding());
        EXPECT_TRUE(tweezers->isVisible());
        EXPECT_EQ(tweezers->getOpacity(), 255);
        EXPECT_EQ(tweezers->getTag(), 0);
        EXPECT_TRUE(sameSpot(handAt(view), slotInLevel(view, FishCareView::kTweezers) + kHandShift));
    }

    Sprite* first = view->getSplinters()[0];
    bring(FishCareView::kTweezers, first->getPosition());
    EXPECT_EQ(first->getOpacity(), 254);
    h.advance(2.6);
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(
        sameSpot(handAt(view), slotInLevel(view, FishCareView::kTweezers)));  // back, without the shift

    carry(FishCareView::kTweezers, first->getPosition());
    h.frames(2);
    EXPECT_TRUE(holding()) << "a pulled splinter takes nothing";
    EXPECT_EQ(view->getSplinters()[1]->getOpacity(), 255);
    h.release(fingerFor(first->getPosition()));
    h.frames(1);
}

// On a 975-wide tablet the bottle's resting place, 500 to the right, is on screen.
class FishCareTabletTest : public FishCareFixture {
protected:
    FishCareTabletTest() : FishCareFixture({1536, 2048}) {}
};

TEST_F(FishCareTabletTest, TheMedicineFillsTheSpoonAndTheBottleGoesWhenItIsDone) {
    playUpTo(FishCareView::kMedicine);
    tapTool(FishCareView::kMedicine);
    EXPECT_EQ(view->getTool(FishCareView::kMedicine)->getOpacity(), 0);
    EXPECT_EQ(countSprites("FCV_ToolBottle_2.png"), 1);
    h.advance(3.3);
    EXPECT_EQ(countSprites("FCV_ToolBottle_2.png"), 0);
    EXPECT_EQ(countSprites("FEV_Popup_MilkBoxmilk0.png") + countSprites("FEV_Popup_MilkBoxmilk1.png") +
                  countSprites("FEV_Popup_MilkBoxmilk2.png"),
              0);
    h.press(slot(FishCareView::kSpoon));
    h.frames(1);
    EXPECT_FALSE(holding()) << "the spoon is still filling";
    h.release(slot(FishCareView::kSpoon));
    h.advance(0.2);  // 3.5 s after the tap

    bring(FishCareView::kSpoon, FishCareView::kSpoonTarget);
    EXPECT_FALSE(holding());
    h.advance(0.3);
    EXPECT_EQ(h.audio().playCount("drink.mp3"), 1);
    h.advance(3.4);  // the eyedropper lights 3.75 s after the spoon reaches the mouth, over 0.5 s
    EXPECT_EQ(view->getTool(FishCareView::kEyedropper)->getOpacity(), 100);
    h.advance(0.6);
    EXPECT_EQ(view->getTool(FishCareView::kEyedropper)->getOpacity(), 255);
}

// A copy that has done its job finishes on its own: taking the tool again meanwhile neither
// frees it early nor loses the new copy.
TEST_F(FishCareViewTest, CopiesAtWorkNeverHoldUpTheNextPick) {
    playUpTo(FishCareView::kPerfume);
    const auto& spots = view->getPerfumeSpots();
    bring(FishCareView::kPerfume, spots[0]->getPosition());
    h.advance(1.41);  // input is back at 1.4 s, the first copy goes at 1.5 s
    carry(FishCareView::kPerfume, {600, 1050});
    ASSERT_TRUE(holding());
    EXPECT_EQ(countSprites("FCV_Tool_Perfume.png"), 2);
    h.advance(0.1);
    EXPECT_EQ(countSprites("FCV_Tool_Perfume.png"), 1);
    h.move(fingerFor(spots[1]->getPosition()));
    h.frames(1);
    EXPECT_EQ(spots[1]->getOpacity(), 254);
    h.advance(4.7);

    const auto& wounds = view->getWounds();
    bring(FishCareView::kBandage, wounds[0]->getPosition());
    h.advance(0.55);
    bring(FishCareView::kBandage, wounds[1]->getPosition());
    EXPECT_LT(wounds[1]->getOpacity(), 255);
    EXPECT_EQ(countSprites("FCV_Tool_bandage.png"), 2);
    h.advance(3.0);  // the first bandage has faded out 3.5 s after it was laid
    EXPECT_EQ(countSprites("FCV_Tool_bandage.png"), 1);
    h.advance(0.2);
    bring(FishCareView::kBandage, wounds[2]->getPosition());
    h.advance(3.6);
    EXPECT_EQ(view->getTool(FishCareView::kCream)->getOpacity(), 255);
}

// A level screen shown while the level holds input off must still take touches.
TEST_F(FishCareViewTest, TheLevelScreenTakesTouchesAfterYesAndADragOntoASplinter) {
    wipeNose();
    SettingPanel* panel = view->getSettingPanel();
    h.tapNode(panel->getSettingsButton());
    h.advance(1.05);
    h.tapNode(panel->getHomeButton());
    h.advance(0.6);
    ExitPopup* popup = h.find<ExitPopup>();
    ASSERT_NE(popup, nullptr);
    h.tapNode(popup->getYesButton());
    h.advance(0.1);
    bring(FishCareView::kTweezers, view->getSplinters()[0]->getPosition());
    EXPECT_EQ(view->getSplinters()[0]->getOpacity(), 254) << "the drag reached the level";
    EXPECT_FALSE(EventDispatcher::instance().isEnabled());
    h.advance(0.4);
    LevelScreen* ring = h.find<LevelScreen>();
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(EventDispatcher::instance().isEnabled());
    h.tapNode(ring->getLevelButton(2));
    h.advance(0.3);
    EXPECT_EQ(runningLevel(h), 3);
}

// Should the eye-drop popup fail to build, the tap that asked for it is undone.
class NoPopupFishCare : public FishCareView {
protected:
    FishCareView_EyeDropPopup* createEyeDropPopup() override { return nullptr; }
};

TEST(FishCareNoPopupTest, TheEyedropperStaysToBeTappedAgain) {
    GameHarness h({.width = 1080, .height = 1920});
    WhichLevel = 11;
    h.open(SceneFrame::makeScene<NoPopupFishCare>());
    auto* view = h.find<NoPopupFishCare>();
    ASSERT_NE(view, nullptr);
    h.advance(2.1);
    view->ToolsEntry(FishCareView::kTissue);
    h.advance(0.6);
    view->ToolsEntry(FishCareView::kMedicine);
    h.advance(0.6);
    Sprite* eyedropper = view->getTool(FishCareView::kEyedropper);
    for (int attempt = 0; attempt < 2; ++attempt) {
        h.tapNode(eyedropper);
        EXPECT_EQ(h.find<FishCareView_EyeDropPopup>(), nullptr);
        EXPECT_TRUE(ToolSlot::isPickable(eyedropper)) << "attempt " << attempt;
    }
    EXPECT_EQ(h.audio().playCount("TapSound.mp3"), 2);
}

}  // namespace
