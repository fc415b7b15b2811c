// For the navigation tests: which level runs now, whatever scene plays it (a level's own or the
// stand-in), and a way to skip to its end when a test is about the menus, not the level.
#pragma once

#include "game/frame/LevelFrame.h"
#include "game/frame/Routing.h"
#include "game/screens/SettingPanel.h"
#include "support/GameHarness.h"

// The number of the level running now, or -1 when no level runs.
inline int runningLevel(const GameHarness& h) { return levelOfScene(h.scene()); }

// The running level's frame, or null.
inline LevelFrame* runningLevelFrame(const GameHarness& h) { return h.find<LevelFrame>(); }

// The running level's setting panel with its next button out, as if its last step were done.
inline SettingPanel* finishRunningLevel(const GameHarness& h) {
    LevelFrame* level = runningLevelFrame(h);
    if (!level || !level->getSettingPanel()) return nullptr;
    SettingPanel* panel = level->getSettingPanel();
    if (!panel->getNextButton()->isVisible()) panel->OpenSettingPanel();
    return panel;
}
