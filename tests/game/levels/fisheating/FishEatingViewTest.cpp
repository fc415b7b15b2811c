// Fish feeding: the fish asks for five foods one after another, each goes to the plate and then
// to the mouth; the juice from the popup goes straight to the mouth and leaves a stain that the
// tissue wipes off in 232 moves, which ends the level.
#include <gtest/gtest.h>

#include <string>

#include "game/screens/SettingPanel.h"
#include "game/toolkit/HintAnimation.h"
#include "tests/game/levels/fisheating/FishEatingFixture.h"

using namespace eng;

namespace {

class FishEatingViewTest : public FishEatingFixture {
protected:
    std::string thought() const { return level->getThoughtItem()->getFileName(); }
    static std::string thumb(int t) { return "FEV_Fruit_Thumb_" + std::to_string(t + 1) + ".png"; }
    // Whether a touch at p is claimed: a claimed touch logs its point when it ends.
    bool claims(Vec2 p) {
        size_t before = h.log().lines().size();
        h.tap(p);
        h.frames(1);
        return h.log().lines().size() > before;
    }
    Vec2 emptyWater() const { return world({740, 700}); }
    // Tries to pick tool t where it stands; true when a copy came into the hand.
    bool picks(int t) {
        h.press(slotOf(t));
        h.frames(1);
        bool picked = level->getDragged() != nullptr;
        h.release(slotOf(t));
        h.frames(1);
        return picked;
    }
};

TEST_F(FishEatingViewTest, TheFishEatsWhatItAsksForDrinksTheJuiceAndIsWipedClean) {
    EXPECT_NEAR(level->getTool(FishEatingView::kJuiceTool)->getPositionY() + level->getToolPanel()->getPositionY(),
                547, 1e-3);  // the panel's glass covers the level's glass
    h.tapNode(level->getFruitBasket());
    for (int t : {0, 2, 3}) {
        waitForTool(t);
        EXPECT_EQ(thought(), thumb(t));
        feed(t);
    }
    waitForTap(level->getSweet());
    EXPECT_EQ(level->getJuiceGlass()->getOpacity(), 254);
    h.tapNode(level->getSweet());
    for (int t : {5, 7}) {
        waitForTool(t);
        EXPECT_EQ(thought(), thumb(t));
        feed(t);
    }
    makeJuice(2);
    EXPECT_EQ(level->getJuiceFill()->getFileName(), "FEV_Popup_Juice3.png");
    EXPECT_EQ(level->getJuiceFill()->getOpacity(), 255);
    toMouth(FishEatingView::kJuiceTool);  // no plate for the glass
    waitForTool(FishEatingView::kTissueTool);
    EXPECT_EQ(level->getStain()->getOpacity(), 255);
    EXPECT_EQ(h.log().count("Done"), 0);
    wipe(232);
    EXPECT_EQ(h.log().count("Done"), 1);
    EXPECT_EQ(level->getStain()->getOpacity(), 0);
    SettingPanel* panel = level->getSettingPanel();
    EXPECT_TRUE(until([&] { return panel->getNextButton()->isVisible(); }, 1.1));
    EXPECT_EQ(h.audio().playCount("cheer.mp3"), 1);
    h.advance(8);
    EXPECT_EQ(h.log().count("Done"), 1);
    EXPECT_EQ(h.find<FishEatingView_JuicePopup>(), nullptr);
}

TEST_F(FishEatingViewTest, OnlyTheWantedFoodIsEverPickedAndEachTapWorksOnce) {
    h.tapNode(level->getFruitBasket());
    waitForTool(0);
    float panelUp = level->getToolPanel()->getPositionY();
    int taps = h.audio().playCount("TapSound.mp3");
    h.tapNode(level->getFruitBasket());
    EXPECT_EQ(h.audio().playCount("TapSound.mp3"), taps);
    for (int t : {1, 2, 3, 4}) EXPECT_FALSE(picks(t)) << t;
    for (int t : {0, 2, 3}) feed(t);
    waitForTap(level->getSweet());
    h.tapNode(level->getSweet());
    waitForTool(5);
    EXPECT_FLOAT_EQ(level->getToolPanel()->getPositionY(), panelUp);
    taps = h.audio().playCount("TapSound.mp3");
    h.tapNode(level->getSweet());
    EXPECT_EQ(h.audio().playCount("TapSound.mp3"), taps);
    for (int t : {1, 4, 6, 7, 8}) EXPECT_FALSE(picks(t)) << t;
    feed(5);
    waitForTool(7);
    for (int t : {6, 8}) EXPECT_FALSE(picks(t)) << t;
    feed(7);
    openJuice();
    h.advance(1.6);
    taps = h.audio().playCount("TapSound.mp3");
    h.tapNode(level->getJuiceGlass());
    EXPECT_EQ(h.audio().playCount("TapSound.mp3"), taps);
    EXPECT_EQ(h.findAll<FishEatingView_JuicePopup>().size(), 1u);
}

TEST_F(FishEatingViewTest, AFoodMissingThePlateGoesBackAndOneOnThePlateStaysThere) {
    h.tapNode(level->getFruitBasket());
    waitForTool(0);
    Vec2 slot = slotOf(0);
    // The copy's box stops 2 short of the plate's circle.
    Vec2 nearPlate = fingerFor(FishEatingView::kPlateDrop - Vec2{0, 80 + 22});
    h.drag(slot, nearPlate, 0.3);
    EXPECT_EQ(level->getDragged(), nullptr);
    EXPECT_TRUE(level->getTool(0)->isVisible());
    EXPECT_EQ(level->getTool(0)->getTag(), 0);
    EXPECT_EQ(slotOf(0), slot);

    toPlate(0);
    EXPECT_EQ(level->getTool(0)->getName(), FishEatingView::kOnPlate);
    EXPECT_EQ(level->getTool(0)->getTag(), FishEatingView::kOnPlateTag);
    Vec2 onPlate = slotOf(0);
    EXPECT_EQ(onPlate, world({426, 482}));
    waitForTool(0);
    h.drag(onPlate, emptyWater(), 0.3);  // lifted away from the mouth: back on the plate
    EXPECT_EQ(slotOf(0), onPlate);
    EXPECT_TRUE(ToolSlot::isPickable(level->getTool(0)));
    toMouth(0);
    EXPECT_FALSE(level->getTool(0)->isVisible());
    EXPECT_TRUE(until([&] { return h.audio().playCount("eating.mp3") == 1; }, 0.5));
}

TEST_F(FishEatingViewTest, TouchesAreRefusedWhileTheLevelHolds) {
    // The basket holds 2.5 s.
    h.tapNode(level->getFruitBasket());
    h.advance(2.4);
    EXPECT_FALSE(claims(emptyWater()));
    h.advance(0.1);
    EXPECT_TRUE(claims(emptyWater()));
    // A food at the mouth holds 1.0 s; the last of a row holds 3.0 s more from 1.75 s after.
    for (int t : {0, 2}) feed(t);
    toPlate(3);
    toMouth(3);
    ASSERT_TRUE(until([&] { return h.audio().playCount("eating.mp3") == 3; }, 1));
    double dropped = h.audio().effectPlays("eating.mp3").back().time - 0.25;  // it sounds 0.25 s later
    const struct {
        double at;  // seconds after the drop at the mouth
        bool claimed;
    } moments[] = {{0.9, false}, {1.05, true}, {1.8, false}, {4.7, false}, {4.8, true}};
    for (const auto& m : moments) {
        h.advance(m.at - (h.time() - dropped));
        EXPECT_EQ(claims(emptyWater()), m.claimed) << m.at << " s after the drop";
    }
}

TEST_F(FishEatingViewTest, TheStainGoesAt232MovesAndTheWipeSoundAtMostEveryHalfSecond) {
    firstRow();
    secondRow();
    makeJuice(0);
    toMouth(FishEatingView::kJuiceTool);
    waitForTool(FishEatingView::kTissueTool);
    h.press(slotOf(FishEatingView::kTissueTool));
    rubStain(231);
    EXPECT_EQ(level->getStain()->getOpacity(), 24);
    EXPECT_EQ(h.log().count("Done"), 0);
    EXPECT_NE(level->getDragged(), nullptr);
    // 231 moves a frame apart last 3.85 s: the sound plays at 0, 0.5, ... 3.5 s.
    EXPECT_EQ(h.audio().playCount("Classroom_towel clean.mp3"), 8);
    rubStain(1);
    EXPECT_EQ(level->getStain()->getOpacity(), 0);
    EXPECT_EQ(h.log().count("Done"), 1);
    EXPECT_EQ(level->getDragged(), nullptr);  // the tissue flies off
    EXPECT_EQ(SoundExit, h.audio().effectPlays("pop_up_close.mp3").back().id);
}

// An eaten food's copy removes itself 7 s after the drop; a food picked meanwhile stays in hand.
TEST_F(FishEatingViewTest, AnEatenCopyRemovesItselfNotTheFoodInHandLater) {
    h.tapNode(level->getFruitBasket());
    toPlate(0);
    toMouth(0);
    ASSERT_TRUE(until([&] { return h.audio().playCount("eating.mp3") == 1; }, 1));
    double dropped = h.audio().effectPlays("eating.mp3").back().time - 0.25;
    waitForTool(2);
    h.press(slotOf(2));
    h.frames(1);
    Sprite* held = level->getDragged();
    ASSERT_NE(held, nullptr);
    ASSERT_LT(h.time() - dropped, 6.5);
    h.advance(7.5 - (h.time() - dropped));
    EXPECT_EQ(level->getDragged(), held);
    EXPECT_EQ(held->getParent(), level);
    EXPECT_EQ(h.findSprites("FEV_Fruit_Use_1.png").size(), 0u);  // the eaten copy is gone
    h.move(fingerFor(FishEatingView::kPlateDrop));
    EXPECT_EQ(level->getDragged(), nullptr);
    EXPECT_EQ(level->getTool(2)->getName(), FishEatingView::kOnPlate);
}

// A cancelled touch leaves the food in hand (only logged); the next touch that ends puts it back.
TEST_F(FishEatingViewTest, ACancelledTouchKeepsTheFoodInHandUntilTheNextTouchEnds) {
    h.tapNode(level->getFruitBasket());
    waitForTool(0);
    h.press(slotOf(0));
    h.frames(1);
    h.cancel(slotOf(0));
    h.frames(1);
    EXPECT_TRUE(h.log().contains("touch cancelled"));
    EXPECT_NE(level->getDragged(), nullptr);
    h.tap(emptyWater(), 1);
    h.frames(1);
    EXPECT_EQ(level->getDragged(), nullptr);
    EXPECT_TRUE(ToolSlot::isPickable(level->getTool(0)));
}

}  // namespace
