// A plain level scene for a level whose own scene is not built yet: it shows the level's number
// and opens its setting panel at once, so home, next and the loading screen can be walked.
// Each level's own scene takes its row of the level table over; the last one removes this.
#pragma once

#include "game/frame/SceneFrame.h"

class StandIn : public SceneFrame {
public:
    static eng::Scene* createScene(int level);

    bool init() override;
    bool onTouchBegan(eng::Touch* touch) override;
    int getLevel() const { return level; }
    SettingPanel* getSettingPanel() const { return settingPanel; }

private:
    explicit StandIn(int level) : level(level) {}
    void openSettingPanel();

    int level;
};
