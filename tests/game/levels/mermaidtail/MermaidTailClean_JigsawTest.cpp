// The tail jigsaw, opened over the level as the X-ray opens it.
#include "TailCareFixture.h"
#include "game/toolkit/LevelPopup.h"
#include "game/toolkit/ToolSlot.h"

using namespace eng;

namespace {

class TailJigsawTest : public TailCareTest {
protected:
    void SetUp() override {
        TailCareTest::SetUp();
        waitForTouches();
        popup = SceneFrame::makeLayer<MermaidTailClean_Jigsaw>();
        ASSERT_NE(popup, nullptr);
        LevelPopup::open(popup, level);
        h.advance(0.55);
    }

    Sprite* tray(int i) const { return popup->getThumbnails()[i]; }
    Vec2 place(int i) const { return popup->getPlacedPieces()[i]->getPosition(); }
    void takePiece(int i, int finger = 0) { press(GameHarness::centreOf(tray(i)), finger); }
    // Puts piece i on a place of the board and waits out the short hold after a fit.
    void putOn(int piece, Vec2 at) {
        takePiece(piece);
        holdOver(at);
        lift();
        h.advance(0.65);
    }
    Vec2 tapHand() const { return popup->getMainHint()->getTapHand()->getPosition(); }

    MermaidTailClean_Jigsaw* popup = nullptr;
};

}  // namespace

TEST_F(TailJigsawTest, APieceFitsOnlyItsOwnPlaceAndOtherwiseGoesBackToTheTray) {
    EXPECT_EQ(tapHand(), tray(0)->getPosition() + Vec2(-20, 0));
    takePiece(1);
    Sprite* piece = popup->getDraggedPiece();
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->getFileName(), "MTCJ_Use_2.png");  // it looks as it will on the board
    EXPECT_EQ(piece->getLocalZOrder(), 96);
    EXPECT_FALSE(tray(1)->isVisible());
    h.frames(1);
    Vec2 arrow = popup->getArrowHint(0)->getArrow()->getPosition();
    EXPECT_EQ(arrow.x, place(1).x);
    EXPECT_NEAR(arrow.y, place(1).y + 40, 15);

    holdOver(place(0));  // its box covers piece 1's place, not its own
    EXPECT_FALSE(popup->getPlacedPieces()[0]->isVisible());
    EXPECT_FALSE(popup->getPlacedPieces()[1]->isVisible());
    lift();
    EXPECT_EQ(popup->getDraggedPiece(), nullptr);
    EXPECT_TRUE(tray(1)->isVisible());
    EXPECT_NE(tray(1)->getTag(), ToolSlot::kTakenTag);
    EXPECT_EQ(tapHand(), tray(1)->getPosition() + Vec2(-20, 0));
}

TEST_F(TailJigsawTest, PiecesGoInAnyOrderAndAPlacedOneCannotBeTakenAgain) {
    putOn(2, place(2));
    EXPECT_TRUE(popup->getPlacedPieces()[2]->isVisible());
    EXPECT_EQ(tray(2)->getOpacity(), 0);
    EXPECT_EQ(tapHand(), tray(0)->getPosition() + Vec2(-20, 0));  // the first still in the tray
    putOn(0, place(0));
    EXPECT_EQ(tapHand(), tray(1)->getPosition() + Vec2(-20, 0));

    takePiece(2);  // where the placed piece's thumbnail was
    EXPECT_EQ(popup->getDraggedPiece(), nullptr);
    lift();
}

TEST_F(TailJigsawTest, ASecondFingerTakesNoSecondPiece) {
    takePiece(0, 0);
    takePiece(1, 1);
    EXPECT_EQ(popup->getDraggedPiece()->getTag(), 0);
    EXPECT_TRUE(tray(1)->isVisible());
    EXPECT_NE(tray(1)->getTag(), ToolSlot::kTakenTag);
    holdOver(place(0), 0);
    lift(0);
    lift(1);
    h.advance(0.65);
    putOn(1, place(1));
    putOn(2, place(2));
    h.advance(2.3);
    EXPECT_EQ(jigsaw(), nullptr);  // solved: every piece could still be placed
}

TEST_F(TailJigsawTest, WhileOpenTheLevelBelowGetsNoTouch) {
    take(0);  // the scissors' slot lies below the tray
    EXPECT_FALSE(level->isToolInHand());
    lift();
}

TEST_F(TailJigsawTest, TheLastPieceClosesThePopupAndBringsTheSecondRowOfTools) {
    putOn(0, place(0));
    putOn(1, place(1));
    takePiece(2);
    holdOver(place(2));
    EXPECT_FALSE(inputOn());
    lift();
    h.advance(2.25);
    EXPECT_FLOAT_EQ(thumb(4)->getScale(), 0);  // the level is not called yet
    h.advance(0.1);                            // 2.29 s after the last piece
    EXPECT_GT(thumb(4)->getScale(), 0);
    EXPECT_NE(jigsaw(), nullptr);  // still shrinking
    h.advance(0.6);
    EXPECT_EQ(jigsaw(), nullptr);
    EXPECT_FLOAT_EQ(thumb(0)->getScale(), 0);
    EXPECT_FLOAT_EQ(thumb(4)->getScale(), 1);
    EXPECT_EQ(thumb(4)->getOpacity(), 255);
}
