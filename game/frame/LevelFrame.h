// The frame of a level scene, on top of SceneFrame: the set-up every level repeats (its setting
// panel, the key and touch listeners of its family, the background that guards taps, the water
// bubbles), the end of a step (the level's burst, praise, the "Done" line where the level writes
// one) and the end of the level (the phase-complete burst and the setting panel's next button).
//
//     bool SpaView::init() {
//         if (!LevelFrame::init()) return false;
//         setUpLevel({.family = InputFamily::A, .background = "BV_BG.png"});
//         ... content ...
//         shiftUp();
//         return true;
//     }
#pragma once

#include <functional>

#include "game/frame/SceneFrame.h"

class HintAnimation;

namespace eng {
class ParticleSystem;
}

enum class InputFamily {
    A,  // listeners at set-up; taps held off by restarting the tap guard (Touch_Method)
    B,  // listeners 2 s after set-up; input held off by switching the dispatcher off (HoldTouchOFF)
};

enum class LogDone { No, Yes };

struct LevelSetup {
    InputFamily family = InputFamily::A;
    int panelZ = 1000;                 // the setting panel's z (100000 in a few large scenes)
    const char* background = nullptr;  // a picture at (384, 650), z 0; in family A the tap guard
    bool backgroundGuardsTaps = true;  // family A: the background is the tap guard
    bool bubbles = true;               // WaterBubble(this, 0) right after the background
    bool swallowTouches = false;
    float touchRegisterDelay = 2.0f;   // family B: setTouchRegister this long after set-up
};

class LevelFrame : public SceneFrame {
public:
    SettingPanel* getSettingPanel() const { return settingPanel; }
    InputFamily getFamily() const { return family; }

protected:
    // Builds what every level shares (see LevelSetup) and returns the background (or null).
    eng::Sprite* setUpLevel(const LevelSetup& setup);
    // Moves the whole layer up by HeightAdjust (most levels end their set-up with it).
    void shiftUp();
    // A hint overlay added to parent (usually this layer) at z.
    HintAnimation* addHint(eng::Node* parent, int z);

    // The level's own burst at pos: not stopped, removed when finished (AddParticle, level style).
    eng::ParticleSystem* burstAt(eng::Vec2 pos, int z = 1000);
    // Spoken praise, at most once per 3 s (the layer's running actions are the cool-down).
    void praise();
    // A step of the level is finished: the level's burst at pos, praise, and "Done" when asked.
    void stepComplete(eng::Vec2 burstPos, int burstZ, LogDone done);
    void logDone() const;
    // The last step is done: the phase-complete burst rising from the bottom centre (it stays),
    // then the setting panel shows its next button.
    void levelComplete(int burstZ = 100);

    // Input held off for t seconds, as the family does it.
    void holdInput(float t);
    // Runs fn once after delay seconds, on a timer of this layer (so it dies with the scene and
    // leaves the layer's actions, the praise cool-down, alone).
    void after(float delay, std::function<void()> fn);

    InputFamily family = InputFamily::A;

private:
    unsigned afterCount = 0;
};
