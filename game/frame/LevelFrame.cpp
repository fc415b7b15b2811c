/*
 * Wires up a level's shared parts and its input style, then gives its steps their effects and
 * delays. setUpLevel stores the family, which holdInput later reads to choose between the tap
 * guard and the dispatcher switch, so set-up comes before a hold. The setting panel created there
 * is the one levelComplete opens.
 */
#include "game/frame/LevelFrame.h"

#include <string>

#include "game/screens/SettingPanel.h"
#include "game/shell/Globals.h"
#include "game/toolkit/Helpers.h"
#include "game/toolkit/HintAnimation.h"

using namespace eng;

Sprite* LevelFrame::setUpLevel(const LevelSetup& s) {
    family = s.family;
    settingPanel = SettingPanel::create();
    if (settingPanel) addChild(settingPanel, s.panelZ);
    if (s.family == InputFamily::A) {
        Enable_Keyback();
        registerTouchListener(s.swallowTouches);
    } else {
        // Stored now because setTouchRegister reads it when the timer fires.
        swallowTouches = s.swallowTouches;
        scheduleTouchRegister(s.touchRegisterDelay);
    }
    Sprite* background = nullptr;
    if (s.background) {
        background = createSprite(this, s.background, {384, 650});
        // With no guard set, Touch_Method returns at once and a family A hold does nothing.
        if (s.family == InputFamily::A && s.backgroundGuardsTaps) tapGuard = background;
    }
    if (s.bubbles) WaterBubble(this, 0);
    return background;
}

void LevelFrame::shiftUp() { setPositionY(HeightAdjust); }

HintAnimation* LevelFrame::addHint(Node* parent, int z) {
    HintAnimation* hint = HintAnimation::create();
    if (hint && parent) parent->addChild(hint, z);
    return hint;
}

ParticleSystem* LevelFrame::burstAt(Vec2 pos, int z) { return AddParticle(this, pos, false, true, z, true); }

void LevelFrame::praise() { AppriciationSound(this); }

void LevelFrame::stepComplete(Vec2 burstPos, int burstZ, LogDone done) {
    burstAt(burstPos, burstZ);
    praise();
    if (done == LogDone::Yes) logDone();
}

void LevelFrame::logDone() const { logf("Done"); }

void LevelFrame::levelComplete(int burstZ) {
    AddParticle(this, {384, 650}, false, false, burstZ, false);
    if (settingPanel) settingPanel->OpenSettingPanel();
}

void LevelFrame::holdInput(float t) {
    if (family == InputFamily::A) {
        Touch_Method(t);
    } else {
        HoldTouchOFF(t);
    }
}

void LevelFrame::after(float delay, std::function<void()> fn) {
    // Each call takes a new key, after0, then after1, so a delay set while another is pending gets
    // its own timer.
    std::string key = "after" + std::to_string(afterCount++);
    scheduleOnce([fn = std::move(fn)](float) { fn(); }, delay, key);
}
