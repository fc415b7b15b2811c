/*
 * Runs a drag-and-drop jigsaw. init() builds the tray thumbnails and the hidden board pieces as
 * two lists in the same order, and a piece's index, kept as the tag of the held sprite, links the
 * steps. onTouchBegan() takes a piece from the tray, onTouchMoved() carries it and places it once
 * it covers its place, and onTouchEnded() returns a piece that did not get there. Thumbnail
 * opacity records progress: a placed piece is at 0, and when firstPieceInTray() finds none at 255,
 * ViewDone() closes the popup and the level goes on.
 */
#include "game/levels/mermaidtail/MermaidTailClean_Jigsaw.h"

#include "game/levels/mermaidtail/MermaidTailClean.h"
#include "game/toolkit/Helpers.h"
#include "game/toolkit/HintAnimation.h"
#include "game/toolkit/HitTest.h"
#include "game/toolkit/ToolSlot.h"

using namespace eng;

namespace {

// The row index is the piece number: it selects the thumbnail, the board piece and the tag of the
// held copy.
constexpr struct {
    const char* thumb;
    Vec2 inTray;
    const char* placed;
    Vec2 place;
} kPieces[MermaidTailClean_Jigsaw::kPieceCount] = {
    {"MTCJ_Thumb_1.png", {390, 250}, "MTCJ_Use_1.png", {386, 784}},
    {"MTCJ_Thumb_2.png", {190, 255}, "MTCJ_Use_2.png", {272, 801}},
    {"MTCJ_Thumb_3.png", {600, 254}, "MTCJ_Use_3.png", {486, 872}},
};
constexpr Vec2 kHeldOffset{0, 50};
constexpr Vec2 kArrowLift{0, 40};
constexpr float kTapHandShift = -20;
constexpr int kPieceZ = 15;
constexpr int kDraggedZ = 96;
constexpr int kHintZ = 90;
constexpr int kLevelPhase = 3;     // the level's second row of tools
// Must not exceed kArrowCount (30), because HideArrowAllHint() indexes arrowHints up to this
// number.
constexpr int kHiddenArrows = 20;  // the arrows a hide reaches (only the first is ever shown)

}  // namespace

MermaidTailClean_Jigsaw::~MermaidTailClean_Jigsaw() {
    // Pairs with the retain() calls in init(); the lists hold bare pointers, which count no
    // reference themselves.
    for (Sprite* s : thumbnails) s->release();
    for (Sprite* s : placedPieces) s->release();
}

bool MermaidTailClean_Jigsaw::init() {
    if (!LevelPopup::init()) return false;
    createSprite(this, "MV_Transparent.png", {384, 650}, 1);
    createSprite(this, "MTCJ_Popup.png", {386, 695}, 1);
    createSprite(this, "MTCJ_Thumb_Panel.png", {388, 269}, 1);
    for (const auto& piece : kPieces) {
        Sprite* thumb = createSprite(this, piece.thumb, piece.inTray, kPieceZ);
        thumb->retain();
        thumbnails.push_back(thumb);
    }
    for (const auto& piece : kPieces) {
        Sprite* placed = createSprite(this, piece.placed, piece.place, kPieceZ);
        // Hidden but already in use: takePiece() reads its texture, and onTouchMoved() and
        // ShowHint() read its position.
        placed->setVisible(false);
        placed->retain();
        placedPieces.push_back(placed);
    }
    for (HintAnimation*& arrow : arrowHints) {
        arrow = HintAnimation::create();
        addChild(arrow, kHintZ);
    }
    mainHint = HintAnimation::create();
    addChild(mainHint, kHintZ);
    // The popup takes every touch while it is open: the level below gets none.
    swallowTouches = true;
    setTouchRegister();
    showTapHandOn(0);
    return true;
}

bool MermaidTailClean_Jigsaw::onTouchBegan(Touch* touch) {
    storeTouch(touch);
    // One piece at a time: a second finger on another piece takes nothing.
    if (dragged) return true;
    Vec2 world = convertToWorldSpace(touchPoint);
    for (int i = 0; i < kPieceCount; ++i) {
        const Sprite* thumb = thumbnails[i];
        if (thumb->getOpacity() == 255 && thumb->isVisible() && thumb->getTag() != ToolSlot::kTakenTag &&
            boxContains(thumb, world)) {
            takePiece(i);
            break;
        }
    }
    return true;
}

void MermaidTailClean_Jigsaw::takePiece(int piece) {
    ToolSlot::take(thumbnails[piece]);
    // The piece in the hand looks as it will on the board.
    dragged = createSprite(this, placedPieces[piece]->getTexture(), touchPoint, kDraggedZ);
    dragged->setTag(piece);
    mainHint->HideHint();
    ShowHint(piece);
    TapSound();
}

void MermaidTailClean_Jigsaw::onTouchMoved(Touch* touch) {
    storeTouch(touch);
    if (!dragged) return;
    // Moved before the test below, which reads the held sprite's box. Piece 0 belongs at {386,
    // 784}, so a finger at {386, 734} puts it exactly there (734 + 50).
    dragged->setPosition(touchPoint + kHeldOffset);
    int piece = dragged->getTag();
    // Only its own place takes a piece, and only when its target point lies inside the piece.
    if (thumbnails[piece]->getOpacity() != 0 &&
        boxContains(dragged, convertToWorldSpace(placedPieces[piece]->getPosition()))) {
        placePiece(piece);
    }
}

void MermaidTailClean_Jigsaw::placePiece(int piece) {
    Sprite* placed = placedPieces[piece];
    // Has to precede firstPieceInTray(), which looks for opacity 255 and must no longer find this
    // piece.
    thumbnails[piece]->setOpacity(0);
    placed->setVisible(true);
    AddParticle(this, placed->getPosition(), false, false, 100, true);
    HideAllHint();
    HoldTouchOFF(0.6f);
    dragged->removeFromParent();
    // Null frees the hand: the next touch can take a piece, and lifting this finger finds nothing
    // to give back.
    dragged = nullptr;
    int next = firstPieceInTray();
    if (next >= 0) {
        showTapHandOn(next);
        return;
    }
    runAction(Sequence::create({DelayTime::create(1.0f), CallFunc::create([this] { ViewDone(); })}));
}

void MermaidTailClean_Jigsaw::onTouchEnded(Touch* touch) {
    storeTouch(touch);
    logTouchPointPadded();
    if (!dragged) return;
    int piece = dragged->getTag();
    HideAllHint();
    // Comes after HideAllHint(), which hides mainHint too and would take this hand away again.
    showTapHandOn(piece);
    ToolSlot::giveBack(thumbnails[piece]);
    dragged->removeFromParent();
    dragged = nullptr;
}

void MermaidTailClean_Jigsaw::ViewDone() {
    HideAllHint();
    closeAndHandBack(1.0f, [this] {
        // The parent is looked up when the callback runs, so the popup must still be attached
        // then. With no parent, or one of another type, the cast gives null and ToolsEntry() is
        // not called.
        if (auto* level = dynamic_cast<MermaidTailClean*>(getParent())) level->ToolsEntry(kLevelPhase);
    });
}

void MermaidTailClean_Jigsaw::ShowHint(int piece) {
    arrowHints[0]->ShowArrowHint(placedPieces[piece]->getPosition() + kArrowLift, 0, 0, 0);
}

void MermaidTailClean_Jigsaw::HideAllHint() {
    HideArrowAllHint();
    mainHint->HideHint();
}

void MermaidTailClean_Jigsaw::HideArrowAllHint() {
    for (int i = 0; i < kHiddenArrows; ++i) arrowHints[i]->HideArrowHint();
}

void MermaidTailClean_Jigsaw::showTapHandOn(int piece) {
    mainHint->ShowTapHintHand(thumbnails[piece]->getPosition() + Vec2(kTapHandShift, 0), 0, 0);
}

// Gives the lowest index still at full opacity: with only piece 0 placed it returns 1. The -1 for
// an empty tray is what makes placePiece() end the game.
int MermaidTailClean_Jigsaw::firstPieceInTray() const {
    for (int i = 0; i < kPieceCount; ++i) {
        if (thumbnails[i]->getOpacity() == 255) return i;
    }
    return -1;
}
