// A small level for the panel's tests: it carries a setting panel like every level and counts the
// touches that reach it, so a test can tell whether something above let a touch through.
#pragma once

#include "game/frame/SceneFrame.h"
#include "game/screens/SettingPanel.h"
#include "game/shell/Globals.h"

class PanelLevel : public SceneFrame {
public:
    static eng::Scene* createScene() { return makeScene<PanelLevel>(); }

    bool init() override {
        if (!SceneFrame::init()) return false;
        settingPanel = SettingPanel::create();
        addChild(settingPanel, SettingPanel::kZOrder);
        Enable_Keyback();
        registerTouchListener(false);
        setPositionY(HeightAdjust);
        return true;
    }
    bool onTouchBegan(eng::Touch* touch) override {
        storeTouch(touch);
        ++touches;
        return true;
    }
    SettingPanel* panel() const { return settingPanel; }

    int touches = 0;
};
