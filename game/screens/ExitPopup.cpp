/*
 * Dims the running level and offers three answers, swapping the top banner for a rectangle advert
 * meanwhile. A touch that lands on a button starts its pulse and hangs a delayed call to answer()
 * on the shade. That pending action is the shared state: while it runs, further touches are
 * refused, so one answer is carried out at a time.
 */
#include "game/screens/ExitPopup.h"

#include "game/frame/Routing.h"
#include "game/shell/Globals.h"
#include "game/shell/HostBridge.h"
#include "game/toolkit/Helpers.h"

using namespace eng;

namespace {
constexpr uint8_t kShadeOpacity = 150;
// Stretched this much the shade covers the screen wherever the panel puts the popup.
constexpr float kShadeStretch = 4.25f;
// Leaves the tapped button's pulse time to be seen, and is also how long new touches are refused.
constexpr float kAnswerDelay = 0.4f;
}  // namespace

Scene* ExitPopup::createScene() { return makeScene<ExitPopup>(); }

bool ExitPopup::init() {
    if (!SceneFrame::init()) return false;
    Zorvane::hideBannerAds();
    Zorvane::showRectangleBanner(1);

    Size win = Director::instance().getVisibleSize();
    shade = LayerColor::create({0, 0, 0, 255}, win.width, win.height);
    // Stretched about its middle, so it reaches below the popup as far as above it.
    shade->setAnchorPoint({0.5f, 0.5f});
    shade->setPosition(win.width / 2, win.height / 2);
    addChild(shade);
    shade->setOpacity(kShadeOpacity);
    shade->setScaleY(kShadeStretch);
    // The shade and the four sprites share one global order, so it lifts them together without
    // ranking them against each other.
    shade->setGlobalZOrder(kDrawOrder);

    popupBoard = createSprite(this, "Exit_Popup.png", {399, 517}, 1);
    yesButton = createSprite(this, "Exit_Yes.png", {564, 290}, 1);
    noButton = createSprite(this, "Exit_No.png", {384, 290}, 1);
    moreButton = createSprite(this, "Exit_More.png", {204, 290}, 1);
    for (Node* n : {(Node*)popupBoard, (Node*)yesButton, (Node*)noButton, (Node*)moreButton}) {
        n->setGlobalZOrder(kDrawOrder);
    }

    swallowTouches = true;
    scheduleTouchRegister(0);
    return true;
}

bool ExitPopup::onTouchBegan(Touch* touch) {
    storeTouch(touch);
    if (shade->getNumberOfRunningActions() > 0) return false;
    struct Choice {
        Sprite* button;
        Answer answer;
    };
    const Choice order[] = {{noButton, Answer::No}, {yesButton, Answer::Yes}, {moreButton, Answer::More}};
    for (const Choice& c : order) {
        // A button still pulsing from the last tap is not a hit.
        if (c.button->getNumberOfRunningActions() > 0 || !hits(c.button, touchPoint)) continue;
        ScaleInOutEffectOnce(c.button);
        // Copied because the action fires after the order array has gone out of scope.
        Answer which = c.answer;
        shade->runAction(Sequence::create(
            {DelayTime::create(kAnswerDelay), CallFunc::create([this, which] { answer(which); })}));
        break;
    }
    return true;
}

void ExitPopup::onTouchEnded(Touch* touch) {
    storeTouch(touch);
    moveLayoutProbe();
}

// No and Yes both put the top banner back before leaving. More changes nothing here, so the popup
// stays up and takes another answer once the shade is idle.
void ExitPopup::answer(Answer which) {
    switch (which) {
        case Answer::No:
            Zorvane::hideRectangleBanner();
            Zorvane::showBannerAdsTop();
            removeFromParent();
            break;
        case Answer::Yes:
            Zorvane::hideRectangleBanner();
            Zorvane::showBannerAdsTop();
            WhichLevel = 0;
            RedirectView(0);
            break;
        case Answer::More:
            Zorvane::showMoreApps();
            break;
    }
}
