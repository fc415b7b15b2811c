// The nail hand scene: the clean hand on the table with a tapping hand over it. Tapping the hand
// opens the nail decoration popup over the scene; all further play, the end of the level included,
// happens in the popup.
#pragma once

#include "game/frame/LevelFrame.h"

class HintAnimation;

class NailArt : public LevelFrame {
public:
    static eng::Scene* createScene();
    bool init() override;
    bool onTouchBegan(eng::Touch* touch) override;

    eng::Sprite* getHand() const { return hand; }
    HintAnimation* getMainHint() const { return mainHint; }

private:
    void openDecoration();

    // Children of this layer; the scene keeps no pointer to the popup it opens.
    eng::Sprite* hand = nullptr;
    HintAnimation* mainHint = nullptr;
};
