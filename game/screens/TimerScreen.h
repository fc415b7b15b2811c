// The short clock overlay: the hand makes one full turn in five seconds while a clock ticks, and
// the level below takes no touch meanwhile. The opener removes it (the face spa after 5 s).
#pragma once

#include "game/frame/SceneFrame.h"

class TimerScreen : public SceneFrame {
public:
    static constexpr float kTurnSeconds = 5.0f;
    static constexpr float kTickingSeconds = 4.6f;

    static eng::Scene* createScene();

    bool init() override;
    void onExit() override;
    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;

    void TouchOn();
    void TouchOff();
    void Tap_Effect(eng::Node* node);
    void Tap_Sound();

    eng::Sprite* getCover() const { return cover; }
    eng::Sprite* getClockFace() const { return clockFace; }
    eng::Sprite* getClockHand() const { return clockHand; }
    bool isTicking() const { return ticking; }

private:
    void stopTicking();

    eng::Sprite* cover = nullptr;
    eng::Sprite* clockFace = nullptr;
    eng::Sprite* clockHand = nullptr;
    unsigned tickingId = 0;
    bool ticking = false;
};
