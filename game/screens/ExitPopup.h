// The quit-the-level confirmation over a running level: yes leaves for the level ring, no goes
// back to the level as it was, more opens the host's more-apps page. While it is up a rectangle
// advert stands in for the top banner. Every touch stops here; nothing reaches the level below.
#pragma once

#include "game/frame/SceneFrame.h"

class ExitPopup : public SceneFrame {
public:
    static constexpr int kDrawOrder = 10;

    static eng::Scene* createScene();

    bool init() override;
    bool onTouchBegan(eng::Touch* touch) override;
    // Moves and ends only follow the finger; nothing is logged.
    void onTouchEnded(eng::Touch* touch) override;

    eng::LayerColor* getShade() const { return shade; }
    eng::Sprite* getYesButton() const { return yesButton; }
    eng::Sprite* getNoButton() const { return noButton; }
    eng::Sprite* getMoreButton() const { return moreButton; }

private:
    enum class Answer { No, Yes, More };
    void answer(Answer which);

    eng::LayerColor* shade = nullptr;  // also the tap guard while an answer is on its way
    eng::Sprite* popupBoard = nullptr;
    eng::Sprite* yesButton = nullptr;
    eng::Sprite* noButton = nullptr;
    eng::Sprite* moreButton = nullptr;
};
