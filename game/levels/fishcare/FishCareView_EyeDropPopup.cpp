#include "game/levels/fishcare/FishCareView_EyeDropPopup.h"

#include "game/levels/fishcare/FishCareView.h"
#include "game/toolkit/Helpers.h"
#include "game/toolkit/HintAnimation.h"
#include "game/toolkit/RubRule.h"

using namespace eng;

namespace {

struct Placed {
    const char* picture;
    Vec2 pos;
};
// The close-up, back to front: the fish's skin, the redness, the window frame, the eye.
constexpr Placed kCloseUp[] = {
    {"FCV_EyePopup_BAck.png", {422, 660}},
    {"FCV_EyePopup_Read.png", {417, 668}},
    {"FCV_EyePopup_Eye_Popup.png", {384, 686}},
    {"FCV_EyePopup_Eye.png", {431, 653}},
};
constexpr size_t kRedPart = 1;
constexpr Vec2 kDropperAt{541, 976};
constexpr float kDropperTurn = 304;
constexpr Vec2 kHandShift{-20, 0};
constexpr float kCloseWait = 1.5f;

}  // namespace

bool FishCareView_EyeDropPopup::init() {
    if (!LevelPopup::init()) return false;
    Enable_Keyback();
    registerTouchListener(true);
    backdrop = createSprite(this, "MV_Transparent.png", {384, 650});
    tapGuard = backdrop;
    for (size_t n = 0; n < std::size(kCloseUp); ++n) {
        Sprite* part = createSprite(this, kCloseUp[n].picture, kCloseUp[n].pos, 1);
        if (n == kRedPart) redEye = part;
    }
    eyedropper = createSprite(this, "FCV_EyePopup_eyedropper.png", kDropperAt, 1);
    eyedropper->setRotation(kDropperTurn);
    eyedropper->setTag(1);
    mainHint = HintAnimation::create();
    addChild(mainHint, 1000);
    handOnDropper();
    // Everything sits lower than laid out, while the backdrop still covers the whole screen.
    setPositionY(getPositionY() - kContentDrop);
    backdrop->setPositionY(backdrop->getPositionY() + kContentDrop);
    return true;
}

void FishCareView_EyeDropPopup::handOnDropper() {
    mainHint->ShowTapHintHand(eyedropper->getPosition() + kHandShift, 0, 0);
}

bool FishCareView_EyeDropPopup::onTouchBegan(Touch* touch) {
    storeTouch(touch);
    // While a drop is on its way the touch is not claimed: it goes on to the level below.
    if (guardRunning()) return false;
    if (hits(eyedropper, touchPoint) && redEye->getOpacity() != 0) squeeze();
    return true;
}

void FishCareView_EyeDropPopup::squeeze() {
    eyedropper->setTag(eyedropper->getTag() + 1);
    Touch_Method(kDropHold);
    PlaySound("plunger put.mp3");
    mainHint->HideHint();
    Sprite* drop = createSprite(this, "FCV_EyePopup_eyeDrop.png", kDropStart, 1);
    drop->setScale(0);
    drop->setAnchorPoint({0.5f, 1.0f});
    // The drop stays, transparent, until the popup goes.
    drop->runAction(Sequence::create({ScaleTo::create(0.2f, 1), MoveTo::create(1.0f, kDropLands),
                                      CallFunc::create([this] { dropLands(); }), FadeTo::create(0.25f, 0)}));
}

void FishCareView_EyeDropPopup::dropLands() {
    redEye->setOpacity(stepOpacity(redEye->getOpacity(), -kRednessPerDrop));
    AppriciationSound(this);
    AddParticle(this, kDropLands, false, true, 100, true);
    if (eyedropper->getTag() <= kDrops) {
        handOnDropper();
        return;
    }
    redEye->setOpacity(0);
    ToolExit(eyedropper, {1200, eyedropper->getPositionY()}, 0);
    // The hand-over runs while the popup is still shrinking, so it still has its parent.
    closeAndHandBack(kCloseWait, [this] {
        if (auto* level = dynamic_cast<FishCareView*>(getParent()))
            level->ToolsEntry(FishCareView::kEyedropper);
    });
}
