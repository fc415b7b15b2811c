#include "game/screens/TimerScreen.h"

#include "engine/audio/AudioEngine.h"
#include "game/toolkit/Helpers.h"

using namespace eng;

namespace {
constexpr Vec2 kClockCentre{384, 650};
// The hand turns about a point near its lower end.
constexpr Vec2 kHandPivot{0.5f, 0.1f};
}  // namespace

Scene* TimerScreen::createScene() { return makeScene<TimerScreen>(); }

bool TimerScreen::init() {
    if (!SceneFrame::init()) return false;
    cover = createSprite(this, "MV_Transparent.png", kClockCentre, 0);
    tapGuard = cover;
    clockFace = createSprite(this, "Common_Clock.png", kClockCentre, 0);
    clockHand = createSprite(this, "Common_ClockPin.png", kClockCentre, 0);
    clockHand->setAnchorPoint(kHandPivot);
    clockHand->runAction(RotateBy::create(kTurnSeconds, 360));

    tickingId = Audio::get().playEffect("timer.mp3", true, 1.0f, 0.0f, 1.0f);
    ticking = true;
    runAction(
        Sequence::create({DelayTime::create(kTickingSeconds), CallFunc::create([this] { stopTicking(); })}));

    // The back key is ignored: the level's input must work as before once the clock is gone.
    Enable_Keyback();
    registerTouchListener(true);
    return true;
}

void TimerScreen::onExit() {
    // An opener that takes the clock away early must not leave the ticking loop behind.
    stopTicking();
    SceneFrame::onExit();
}

void TimerScreen::stopTicking() {
    if (!ticking) return;
    ticking = false;
    Audio::get().stopEffect(tickingId);
}

bool TimerScreen::onTouchBegan(Touch* touch) {
    storeTouch(touch);
    return true;
}

void TimerScreen::onTouchMoved(Touch* touch) { storeTouch(touch); }

void TimerScreen::onTouchEnded(Touch* touch) { storeTouch(touch); }

void TimerScreen::TouchOn() { EventDispatcher::instance().setEnabled(true); }

void TimerScreen::TouchOff() { EventDispatcher::instance().setEnabled(false); }

void TimerScreen::Tap_Effect(Node* node) {
    node->runAction(
        Sequence::create({ScaleTo::create(0.25f, 0.9f), EaseBackOut(ScaleTo::create(0.25f, 1.0f))}));
}

void TimerScreen::Tap_Sound() { PlaySound("tap button.mp3"); }
