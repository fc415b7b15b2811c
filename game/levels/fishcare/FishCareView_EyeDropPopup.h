// The eye-drop popup of the fish care level: a close-up of the fish's sore, red eye. Each tap on
// the eyedropper squeezes one drop that falls into the eye and takes a fifth of the redness away;
// after the fifth drop the eye is clear, the eyedropper slides out, the popup shrinks away and
// the level lights its next tool (its ToolsEntry(3)).
//
// A family A layer whose touch listener swallows: what it claims never reaches the level. Its
// tap guard is the backdrop; a tap while a drop is on its way is not claimed at all.
#pragma once

#include "game/toolkit/LevelPopup.h"

class HintAnimation;

class FishCareView_EyeDropPopup : public LevelPopup {
public:
    static constexpr int kDrops = 5;  // taps until the eye is clear
    static constexpr int kRednessPerDrop = 51;
    static constexpr float kDropHold = 1.3f;           // taps are refused this long after a drop
    static constexpr float kContentDrop = 150;         // everything but the backdrop sits this much lower
    static constexpr eng::Vec2 kDropStart{459, 1026};  // the eyedropper's tip
    static constexpr eng::Vec2 kDropLands{457, 817};   // the top of the eye

    bool init() override;
    bool onTouchBegan(eng::Touch* touch) override;

    eng::Sprite* getBackdrop() const { return backdrop; }
    eng::Sprite* getEyedropper() const { return eyedropper; }
    eng::Sprite* getRedEye() const { return redEye; }
    HintAnimation* getMainHint() const { return mainHint; }

private:
    void squeeze();
    void dropLands();
    void handOnDropper();

    eng::Sprite* backdrop = nullptr;
    eng::Sprite* eyedropper = nullptr;  // its tag counts the taps: 1 at set-up, 1 more per drop
    eng::Sprite* redEye = nullptr;      // its opacity is the redness left
    HintAnimation* mainHint = nullptr;
};
