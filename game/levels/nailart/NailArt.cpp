/*
 * Shows a hand sprite with a hint over it and waits for a tap: onTouchBegan() tests the hand's
 * bounding box, and openDecoration() hides the hint and adds the popup as a child layer above the
 * scene.
 */
#include "game/levels/nailart/NailArt.h"

#include "game/levels/nailart/NailArtDecoration.h"
#include "game/toolkit/Helpers.h"
#include "game/toolkit/HintAnimation.h"

using namespace eng;

namespace {
// The hand lies a little further left here than in the hand wash.
constexpr Vec2 kHandAt{410, 430};
constexpr int kPopupZ = 100;
}  // namespace

Scene* NailArt::createScene() { return makeScene<NailArt>(); }

bool NailArt::init() {
    if (!LevelFrame::init()) return false;
    setUpLevel({.family = InputFamily::A, .background = "NAV_BG.png", .bubbles = false});
    hand = createSprite(this, "NAV_Hand_Hand.png", kHandAt);
    mainHint = addHint(this, 80);
    mainHint->ShowTapHintHand(kHandAt, 0, 0);
    shiftUp();
    return true;
}

bool NailArt::onTouchBegan(Touch* touch) {
    storeTouch(touch);
    if (guardRunning()) return true;
    if (hand->getBoundingBox().containsPoint(touchPoint)) openDecoration();
    return true;
}

void NailArt::openDecoration() {
    TapSound();
    mainHint->HideHint();
    NailArtDecoration* popup = makeLayer<NailArtDecoration>();
    if (!popup) return;
    addChild(popup, kPopupZ);
    // Set to nothing before PopupOpen() starts, so the popup is not seen at full size first.
    popup->setScale(0);
    PopupOpen(popup, {0, 0}, 0);
}
