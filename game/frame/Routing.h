// Level routing: the one place that turns a level number into a scene, and the only file that
// knows the level scenes. The ring, the loading screen, the exit popup and the desktop program
// route through RedirectView.
#pragma once

#include <string>

namespace eng {
class Scene;
}

// Replaces the running scene with the scene of the given level (0: the level ring). A level whose
// key is not true ends on the level ring; a WhichLevel past the last level starts over at level 1.
void RedirectView(int level);

// The scene of level n (1 to 12; 0 is the level ring), built but not run.
eng::Scene* sceneForLevel(int level);

// The name of level n's scene class ("SpaView", ...), for logs and tests.
const char* levelSceneName(int level);

// The level whose scene this is (the router names each level's scene after its class), or -1.
int levelOfScene(const eng::Scene* scene);

// The settings key that unlocks level n ("WatchAdLevel<n>"), and whether it is true.
std::string levelKey(int level);
bool levelUnlocked(int level);
