// A plain level scene for the navigation tests: it shows a level's number and opens its setting
// panel at once, so home, next and the loading screen can be walked without playing a level.
#pragma once

#include "game/frame/LevelFrame.h"

class StandIn : public LevelFrame {
public:
    static eng::Scene* createScene(int level);

    bool init() override;
    bool onTouchBegan(eng::Touch* touch) override;
    int getLevel() const { return level; }

private:
    explicit StandIn(int level) : level(level) {}
    void openSettingPanel();

    int level;
};
