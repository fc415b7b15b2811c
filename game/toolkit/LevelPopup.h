// The base of the popups a level opens over itself (the tail jigsaw, the juice blender, the eye
// drops): a layer added to the level at z 80 and at scale 0 that grows from the middle of the
// design area, and closes itself with PopupClose before handing back to the level 0.29 s later.
// Loops a popup starts with PlayLoop(this, ...) stop when it is removed.
#pragma once

#include <functional>

#include "game/frame/SceneFrame.h"

class LevelPopup : public SceneFrame {
public:
    static constexpr int kZOrder = 80;
    static constexpr float kHandBackDelay = 0.29f;
    // Where the popup grows from and shrinks to, in its parent's space.
    static constexpr eng::Vec2 kGrowCentre{384, 650};

    // Adds the popup to the level at z, at scale 0, and grows it (PopupOpen, its sound included).
    static void open(LevelPopup* popup, eng::Node* level, int z = kZOrder);

    // After `wait` seconds: PopupClose (shrinks in 0.5 s, then the popup is removed), and 0.29 s
    // after the close starts, `handBack` (the level's ToolsEntry(n)).
    void closeAndHandBack(float wait, std::function<void()> handBack);

protected:
    bool init() override;
};
