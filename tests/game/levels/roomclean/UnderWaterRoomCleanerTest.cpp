// Room cleaning: twelve bits of rubbish into the dustbin, then six tools in turn, each cleaning
// its targets in its own number of strokes; a tool lifted early goes back and keeps what it did.
#include <gtest/gtest.h>

#include "game/levels/roomclean/UnderWaterRoomCleaner.h"
#include "game/screens/SettingPanel.h"
#include "game/shell/Globals.h"
#include "game/toolkit/HintAnimation.h"
#include "game/toolkit/HitTest.h"
#include "game/toolkit/ToolSlot.h"
#include "support/LevelTest.h"

using namespace eng;
using Room = UnderWaterRoomCleaner;

namespace {

// Where the finger goes so that a tool works on a layer point: the broom hangs 50 left of and 75
// below the finger with its bristle tip 67 in and 19 up from its corner (a 180 x 300 picture),
// the mop hangs from its middle and mops with its bottom (280 tall), the others sit 50 above.
Vec2 fingerFor(int tool, Vec2 target) {
    switch (tool) {
        case Room::kBroom:
            return target + Vec2{-67 + 90 + 50, -19 + 150 + 75};
        case Room::kMop:
            return target + Vec2{0, 140};
        default:
            return target - Vec2{0, 50};
    }
}

class UnderWaterRoomCleanerTest : public LevelTest {
protected:
    void SetUp() override {
        openLevel(8);
        room = game().find<Room>();
        ASSERT_NE(room, nullptr);
    }

    Vec2 slot(int tool) { return GameHarness::centreOf(room->getThumbnail(tool)); }
    Sprite* target(int tool, int i) { return room->getTargets(tool)[i].get(); }
    Sprite* dustbin() { return game().findSprite("UWRC_Dustbin_trash.png"); }
    // Just above the dustbin's opening, where a copy held 50 above the finger drops in.
    Vec2 overTheBin() { return boxPoint(dustbin(), box::kTopCentre) - Vec2{0, 50}; }
    bool lit(int tool) { return ToolSlot::isPickable(room->getThumbnail(tool)); }

    void dropItem(int i) {
        game().press(GameHarness::centreOf(room->getBinItems()[i].get()));
        game().frames(1);
        game().move(overTheBin());
        game().frames(1);
        game().release(overTheBin());
        game().frames(1);
    }
    // From set-up to the broom: every item into the bin, the panel up, the broom lit.
    void clearTheBin() {
        game().advance(2.1);
        for (int i = 0; i < Room::kBinItemCount; ++i) dropItem(i);
        ASSERT_EQ(room->getProgress(Room::kBinCounter), Room::kBinItemCount);
        game().advance(2.3);  // input comes back 2.2 s after the last item, the panel is up
    }

    // The finger goes down on a tool's slot.
    void take(int tool) {
        game().press(slot(tool));
        game().frames(1);
    }
    // n moves over a layer point, a frame each, wobbling 4 either side.
    void strokes(int tool, Vec2 layerTarget, int n) {
        const Vec2 finger = inLayer(fingerFor(tool, layerTarget));
        for (int k = 0; k < n; ++k) {
            game().move(finger + Vec2{k % 2 ? 4.0f : -4.0f, 0});
            game().frames(1);
        }
    }
    void lift() {
        game().release(inLayer({384, 650}));
        game().frames(1);
    }
    void cutTangle(int i) {
        take(Room::kScissors);
        strokes(Room::kScissors, target(Room::kScissors, i)->getPosition(), 1);
        lift();
    }

    Room* room = nullptr;
};

// Where each rubbing tool's targets are worked (a point of each that shows above the tool panel)
// and how many strokes clean one: after one stroke fewer the dirt left is exactly `left`.
struct RubCase {
    int tool;
    int index;
    Vec2 where;
    int strokes;
    int left;
};
const RubCase kRubCases[] = {
    {Room::kBroom, 0, {384, 240}, 236, 20},   {Room::kMop, 0, {201, 240}, 113, 31},
    {Room::kMop, 1, {568, 230}, 113, 31},     {Room::kSponge, 0, {71, 524}, 76, 30},
    {Room::kSponge, 1, {712, 553}, 76, 30},   {Room::kSponge, 2, {143, 662}, 76, 30},
    {Room::kCleaner, 0, {118, 585}, 113, 31}, {Room::kTowel, 0, {94, 855}, 76, 30},
    {Room::kTowel, 1, {512, 618}, 76, 30},
};

}  // namespace

TEST_F(UnderWaterRoomCleanerTest, TheRoomIsFurnishedAndTheToolPanelWaitsBelowTheScreen) {
    EXPECT_EQ(room->getTag(), Room::kLayerTag);
    for (const char* picture :
         {"UWRD_UseItem_1_4.png", "UWRD_UseItem_2_2.png", "UWRD_UseItem_3_1.png", "UWRD_UseItem_4_1.png",
          "UWRD_UseItem_5_1.png", "UWRD_UseItem_6_4.png", "UWRD_UseItem_7_4.png", "UWRD_UseItem_8_1.png"})
        EXPECT_NE(game().findSprite(picture), nullptr) << picture;
    // The panel's top edge lies below the screen until the bin is full.
    const Rect panel = worldBox(game().findSprite("UWRD_MainPanle.png"));
    EXPECT_LT(panel.origin.y + panel.size.height, 0);
    EXPECT_TRUE(lit(Room::kBroom));
    for (int tool = Room::kMop; tool < Room::kToolCount; ++tool) EXPECT_FALSE(lit(tool)) << tool;
}

TEST_F(UnderWaterRoomCleanerTest, RubbishIsTakenFromTwoSecondsWhenTheDustbinStandsInPlace) {
    Sprite* item = room->getBinItems()[0].get();
    game().advance(1.9);
    game().tap(GameHarness::centreOf(item));
    EXPECT_TRUE(item->isVisible());  // no listener yet
    EXPECT_FLOAT_EQ(dustbin()->getPositionX(), 110);
    game().advance(0.2);
    game().press(GameHarness::centreOf(item));
    game().frames(1);
    EXPECT_FALSE(item->isVisible());
}

TEST_F(UnderWaterRoomCleanerTest, TheTwelfthItemSendsTheDustbinOffAndBringsThePanelUp) {
    game().advance(2.1);
    for (int i = 0; i < Room::kBinItemCount; ++i) {
        EXPECT_EQ(room->getProgress(Room::kBinCounter), i);
        dropItem(i);
    }
    EXPECT_EQ(room->getProgress(Room::kBinCounter), Room::kBinItemCount);
    game().advance(1.75);
    EXPECT_LT(worldBox(dustbin()).origin.x + worldBox(dustbin()).size.width, 0);  // off the left edge
    game().advance(0.5);
    EXPECT_NEAR(room->getToolPanel()->getPositionY(), HeightAdjust / -1.1f, 0.01);
    EXPECT_EQ(game().audio().playCount("panel_come.mp3"), 1);
    EXPECT_EQ(doneCount(), 0);
}

TEST_F(UnderWaterRoomCleanerTest, ASecondFingerPicksNothingWhileRubbishIsHeld) {
    game().advance(2.1);
    Sprite* first = room->getBinItems()[1].get();
    Sprite* second = room->getBinItems()[2].get();
    game().press(GameHarness::centreOf(first), 0);
    game().frames(1);
    game().press(GameHarness::centreOf(second), 1);
    game().frames(1);
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(game().findSprites("UWRC_Dustbin_3.png").size(), 1u);  // no copy of the second
    // Both fingers up: the first item is back in its place and can be thrown away.
    game().release(GameHarness::centreOf(second), 1);
    game().release(GameHarness::centreOf(first), 0);
    game().frames(1);
    EXPECT_TRUE(first->isVisible());
    dropItem(1);
    EXPECT_EQ(room->getProgress(Room::kBinCounter), 1);
}

TEST_F(UnderWaterRoomCleanerTest, EveryToolCleansEachTargetInItsNumberOfStrokes) {
    clearTheBin();
    int tool = -1;
    int done = 0;
    for (const RubCase& c : kRubCases) {
        SCOPED_TRACE(testing::Message() << "tool " << c.tool << " target " << c.index);
        if (c.tool != tool) {
            if (c.tool == Room::kSponge) {  // the scissors' turn comes between
                for (int i = 0; i < 3; ++i) {
                    cutTangle(i);
                    game().advance(3.1);
                }
                EXPECT_EQ(doneCount(), ++done);
                ASSERT_TRUE(until([&] { return lit(Room::kSponge); }, 0.6));
            }
            tool = c.tool;
            ASSERT_TRUE(lit(tool));
            take(tool);
            ASSERT_NE(room->getHeldTool(), nullptr);
        }
        strokes(tool, c.where, c.strokes - 1);
        EXPECT_EQ(target(tool, c.index)->getOpacity(), c.left);
        strokes(tool, c.where, 1);
        EXPECT_EQ(target(tool, c.index)->getOpacity(), 0);
        if (c.index + 1 == static_cast<int>(room->getTargets(tool).size())) {
            EXPECT_EQ(doneCount(), ++done);
            EXPECT_EQ(room->getHeldTool(), nullptr);  // it flies off
            lift();
            game().advance(2.1);
        }
    }
    EXPECT_EQ(doneCount(), 6);
    EXPECT_TRUE(room->getSettingPanel()->getNextButton()->isVisible());
    EXPECT_EQ(game().audio().playCount("cheer.mp3"), 1);
}

TEST_F(UnderWaterRoomCleanerTest, TheBroomRaisesDustAtMostOnceInEightTenthsOfASecond) {
    clearTheBin();
    take(Room::kBroom);
    strokes(Room::kBroom, {384, 240}, 60);  // one second of sweeping
    EXPECT_EQ(game().audio().playCount("Classroom_broom stick.mp3"), 2);
}

TEST_F(UnderWaterRoomCleanerTest, TheMopLiftedAfterOnePuddleGoesBackAndThePuddleStaysDry) {
    clearTheBin();
    take(Room::kBroom);
    strokes(Room::kBroom, {384, 240}, 236);
    lift();
    game().advance(2.1);
    take(Room::kMop);
    strokes(Room::kMop, {201, 240}, 113);
    strokes(Room::kMop, {568, 230}, 10);
    lift();
    EXPECT_EQ(room->getHeldTool(), nullptr);
    EXPECT_TRUE(lit(Room::kMop));
    EXPECT_EQ(room->getProgress(Room::kMop), 1);
    EXPECT_EQ(target(Room::kMop, 0)->getOpacity(), 0);
    EXPECT_EQ(target(Room::kMop, 1)->getOpacity(), 255 - 20);
    // The tap hand shows the mop's slot again, 20 to its left.
    const Vec2 hand = room->getMainHint()->getTapHand()->getPosition();
    EXPECT_FLOAT_EQ(hand.x, room->getThumbnail(Room::kMop)->getPositionX() - 20);
    take(Room::kMop);
    strokes(Room::kMop, {568, 230}, 103);
    EXPECT_EQ(doneCount(), 2);
}

TEST_F(UnderWaterRoomCleanerTest, EachCutHoldsInputWhileTheScissorsSnipAndTheTangleFalls) {
    clearTheBin();
    for (auto [tool, where] :
         {std::pair{Room::kBroom, Vec2{384, 240}}, std::pair{Room::kMop, Vec2{201, 240}}}) {
        take(tool);
        strokes(tool, where, 236);
        if (tool == Room::kMop) strokes(tool, {568, 230}, 113);
        lift();
        game().advance(2.1);
    }
    Sprite* tangle = target(Room::kScissors, 0);
    const Vec2 start = tangle->getPosition();
    cutTangle(0);
    EXPECT_EQ(tangle->getOpacity(), 254);
    EXPECT_EQ(room->getHeldTool(), nullptr);
    game().advance(1.0);
    take(Room::kScissors);  // input is off: nothing is taken
    lift();
    EXPECT_FALSE(room->getThumbnail(Room::kScissors)->isVisible());
    game().advance(1.0);  // the scissors are back in the panel, the tangle is falling
    EXPECT_TRUE(room->getThumbnail(Room::kScissors)->isVisible());
    game().advance(0.9);
    EXPECT_NEAR(tangle->getPositionY(), start.y - 800, 0.01);
    EXPECT_GE(game().audio().playCount("scissor cut.mp3"), 4);
    // A cut tangle is not cut again: the next cut takes the second one.
    game().advance(0.2);
    take(Room::kScissors);
    strokes(Room::kScissors, start, 1);
    EXPECT_NE(room->getHeldTool(), nullptr);
    strokes(Room::kScissors, target(Room::kScissors, 1)->getPosition(), 1);
    EXPECT_EQ(room->getProgress(Room::kScissors), 2);
    EXPECT_EQ(doneCount(), 2);
}

TEST_F(UnderWaterRoomCleanerTest, ACancelledTouchPutsTheToolBack) {
    clearTheBin();
    take(Room::kBroom);
    strokes(Room::kBroom, {384, 240}, 5);
    game().cancel(inLayer({384, 650}));
    game().frames(1);
    EXPECT_EQ(room->getHeldTool(), nullptr);
    EXPECT_TRUE(lit(Room::kBroom));
    EXPECT_EQ(target(Room::kBroom, 0)->getOpacity(), 250);
}
