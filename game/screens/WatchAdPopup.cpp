#include "game/screens/WatchAdPopup.h"

#include "game/shell/Zorvane.h"
#include "game/toolkit/Helpers.h"

using namespace eng;

namespace {
// The dimming layer is oversized and scaled up about its middle, so it covers the whole screen at
// any fit, the strip below the raised level ring included.
constexpr float kDimWidth = 2304, kDimHeight = 3900, kDimScale = 5;
constexpr uint8_t kDimOpacity = 150;
// The popup grows from the middle of the design area (the middle of the screen once the ring is
// raised), not from its corner.
constexpr Vec2 kGrowCentre{384, 650};
}  // namespace

bool WatchAdPopup::init() {
    if (!SceneFrame::init()) return false;
    Enable_Keyback();
    registerTouchListener(true);  // nothing reaches the level ring while the popup is up

    Size size = getContentSize();
    setAnchorPoint({kGrowCentre.x / size.width, kGrowCentre.y / size.height});
    setPosition(kGrowCentre);  // with the anchor, every child stays where it is at scale 1

    LayerColor* dim = LayerColor::create(Color4B{0, 0, 0, 255}, kDimWidth, kDimHeight);
    dim->setAnchorPoint({0.5f, 0.5f});
    dim->setOpacity(kDimOpacity);
    dim->setScale(kDimScale);
    addChild(dim, 0);
    panel = createSprite(this, "VideoPopupPopup.png", {384, 627});
    closeButton = createSprite(this, "VideoPopupClose.png", {613, 840});
    watchButton = createSprite(this, "VideoPopupWatchButton.png", {394, 401});
    tapGuard = panel;

    PlaySound("popup in.mp3");
    return true;
}

bool WatchAdPopup::onTouchBegan(Touch* touch) {
    storeTouch(touch);
    if (guardRunning()) return false;
    if (hits(closeButton, touchPoint)) {
        close();
    } else if (hits(watchButton, touchPoint)) {
        requestVideo();
    }
    return true;  // claimed (and swallowed) wherever it lands
}

void WatchAdPopup::close() {
    TapSound();
    ScaleInOutEffectOnce(closeButton);
    Touch_Method(1.0f);
    PlaySound("popup out.mp3");
    runAction(Sequence::create({ScaleTo::create(0.5f, 0.0f), RemoveSelf::create(true)}));
}

void WatchAdPopup::requestVideo() {
    TapSound();
    ScaleInOutEffectOnce(watchButton);
    Touch_Method(0.5f);
    Zorvane::showRewardAds();
}
