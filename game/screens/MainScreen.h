// The title screen: the mermaid with blinking eyes, the pulsing title and four buttons (play,
// sound on/off, a share button placed far off screen, rate). Play leads to the level ring.
#pragma once

#include "game/frame/SceneFrame.h"

class MainScreen : public SceneFrame {
public:
    static eng::Scene* createScene();

    bool init() override;

    // Claims every touch; taps are ignored while the background runs its guard delay.
    bool onTouchBegan(eng::Touch* touch) override;
    // Only stores the point: the title moves no layout probe. A lifted or cancelled touch gets
    // the frame's log line.
    void onTouchMoved(eng::Touch* touch) override;

    // Read by tests.
    eng::Sprite* getBackground() const { return background; }
    eng::Sprite* getTitle() const { return title; }
    eng::Sprite* getPlayButton() const { return playButton; }
    eng::Sprite* getSoundButton() const { return soundButton; }
    eng::Sprite* getShareButton() const { return shareButton; }
    eng::Sprite* getRateButton() const { return rateButton; }

private:
    void buildContent();
    void startTitleAnimations();
    void onPlayTapped();
    void onSoundTapped();

    // The layer owns these sprites; the members only point.
    eng::Sprite* background = nullptr;  // also the tap guard
    eng::Sprite* title = nullptr;
    eng::Sprite* playButton = nullptr;
    eng::Sprite* soundButton = nullptr;
    eng::Sprite* shareButton = nullptr;
    eng::Sprite* rateButton = nullptr;
};
