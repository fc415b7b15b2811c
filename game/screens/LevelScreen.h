// The level ring: twelve level buttons around the mermaid, a home button, a lock on every level
// whose key is false. Routing (game/frame/Routing.h) turns a level number into a scene.
#pragma once

#include "game/frame/SceneFrame.h"

class LevelScreen : public SceneFrame {
public:
    static constexpr int kLevelCount = 12;
    static constexpr int kPopupTag = 1212;

    static eng::Scene* createScene();

    bool init() override;
    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;

    // Polls the reward flag every frame while a locked level's popup is (or was) open.
    void WatchAdCallBack(float dt);
    void CloudCreate() {}

    // Read by tests and other screens.
    eng::Sprite* getHomeButton() const { return homeButton; }
    eng::Sprite* getLevelButton(int index) const { return levelButtons[index]; }
    eng::Sprite* getLockIcon(int index) const { return lockIcons[index]; }
    eng::Node* getLevelsLayer() const { return levelsLayer; }
    int getSelectedLevelIndex() const { return selectedLevelIndex; }

private:
    void buildContent();
    void buildRing();
    void onHomeTapped();
    void onLevelTapped(int index);
    void openWatchAdPopup(int index);

    eng::Sprite* background = nullptr;
    eng::Sprite* homeButton = nullptr;
    eng::Node* levelsLayer = nullptr;
    eng::Sprite* levelButtons[kLevelCount] = {};
    eng::Sprite* lockIcons[kLevelCount] = {};
    eng::Vec2 touchStart;
    int selectedLevelIndex = 0;
};
