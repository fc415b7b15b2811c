// A plain level scene for a level whose own scene is not built yet: it shows the level's number
// and opens its setting panel at once, so home, next and the loading screen can be walked.
// Each level's own scene takes its row of the level table over; the last one removes this.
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
