// The interlude between one finished level and the next: a bar fills for 6 s under a rectangle
// advert, then an interstitial shows and the following level opens (after the last, the first).
// It also switches the whole input dispatcher back on, which a level may have left off.
#pragma once

#include "game/frame/SceneFrame.h"

class Loading_Screen : public SceneFrame {
public:
    static constexpr float kLoadSeconds = 6.0f;

    static eng::Scene* createScene();

    bool init() override;
    bool onTouchBegan(eng::Touch* touch) override;

    void EnabledKeyBack();
    void DisableKeyBack();
    void TouchOn();
    void TouchOff();
    // Touch listener off now, back on after the given seconds (a pending switch-on is dropped).
    void Touch_Method(float seconds);

    eng::ProgressTimer* getProgressBar() const { return progressBar; }

private:
    void buildContent();
    void finishLoading();

    eng::Sprite* background = nullptr;
    eng::ProgressTimer* progressBar = nullptr;
};
