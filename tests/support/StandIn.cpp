/*
 * Builds a scene whose single layer shows a background and the level's number, and opens the
 * setting panel during init, so the level counts as done without play. createScene constructs the
 * layer, runs init and names the scene after the level.
 */
#include "support/StandIn.h"

#include <string>

#include "game/frame/Routing.h"
#include "game/screens/SettingPanel.h"
#include "game/shell/Globals.h"
#include "game/toolkit/Helpers.h"

using namespace eng;

namespace {
constexpr float kNumberScale = 2.5f;
}

Scene* StandIn::createScene(int level) {
    Scene* scene = Scene::create();
    StandIn* layer = new StandIn(level);
    if (layer->init()) scene->addChild(layer);
    // Set even when init fails; the scene is then returned under its name but without the layer.
    scene->setName(levelSceneName(level));
    return scene;
}

bool StandIn::init() {
    if (!LevelFrame::init()) return false;
    openSettingPanel();
    Enable_Keyback();
    registerTouchListener(false);
    setPositionY(HeightAdjust);

    tapGuard = createSprite(this, "LS_BG.png", {384, 650});
    WaterBubble(this, 0);
    // Placed at the background's own centre, with z-order 4 to draw above it.
    Sprite* number = createSprite(this, "LS_Level" + std::to_string(level) + ".png", {384, 650}, 4);
    number->setScale(kNumberScale);
    return true;
}

bool StandIn::onTouchBegan(Touch* touch) {
    storeTouch(touch);
    return true;
}

void StandIn::openSettingPanel() {
    settingPanel = SettingPanel::create();
    if (!settingPanel) return;
    addChild(settingPanel, SettingPanel::kZOrder);
    settingPanel->OpenSettingPanel();  // a stand-in has nothing to play: it is done at once
}
