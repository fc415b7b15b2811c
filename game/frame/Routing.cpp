/*
 * Maps level numbers to scenes through one table and swaps the running scene on request.
 * RedirectView may first reset the global WhichLevel, then checks the unlock key, then the range,
 * and has sceneForLevel build the scene. sceneForLevel stamps a level's scene with its table name,
 * which levelOfScene compares to get the number back.
 */
#include "game/frame/Routing.h"

#include "engine/Engine.h"
#include "engine/storage/SettingsStore.h"
#include "game/levels/backhairspa/BackHairSpa.h"
#include "game/levels/colouring/ColorView.h"
#include "game/levels/dressup/Dressup.h"
#include "game/levels/fishcare/FishCareView.h"
#include "game/levels/fisheating/FishEatingView.h"
#include "game/levels/hairsalon/HairSalon.h"
#include "game/levels/makeup/Makeup.h"
#include "game/levels/mermaidtail/MermaidTailClean.h"
#include "game/levels/nailart/NailArtHandWash.h"
#include "game/levels/roomclean/UnderWaterRoomCleaner.h"
#include "game/levels/roomdeco/UnderWaterRoomDeco.h"
#include "game/levels/spa/SpaView.h"
#include "game/screens/LevelScreen.h"
#include "game/shell/Globals.h"
#include "game/shell/HostBridge.h"

using namespace eng;

namespace {

// The scene of each level (row n is level n).
using SceneFactory = Scene* (*)();
struct LevelRoute {
    const char* sceneName;
    SceneFactory factory;
};
// Row order matters, as the index is the level number. A row left out would still compile, but the
// last entry would hold null pointers.
constexpr LevelRoute kLevelTable[LevelScreen::kLevelCount + 1] = {
    {"LevelScreen", &LevelScreen::createScene},
    {"SpaView", &SpaView::createScene},
    {"HairSalon", &HairSalon::createScene},
    {"BackHairSpa", &BackHairSpa::createScene},
    {"Makeup", &Makeup::createScene},
    {"NailArtHandWash", &NailArtHandWash::createScene},
    {"MermaidTailClean", &MermaidTailClean::createScene},
    {"Dressup", &Dressup::createScene},
    {"UnderWaterRoomCleaner", &UnderWaterRoomCleaner::createScene},
    {"UnderWaterRoomDeco", &UnderWaterRoomDeco::createScene},
    {"FishEatingView", &FishEatingView::createScene},
    {"FishCareView", &FishCareView::createScene},
    {"ColorView", &ColorView::createScene},
};

}  // namespace

std::string levelKey(int level) { return "WatchAdLevel" + std::to_string(level); }

bool levelUnlocked(int level) { return SettingsStore::instance().getBool(levelKey(level), false); }

const char* levelSceneName(int level) {
    if (level < 0 || level > LevelScreen::kLevelCount) return "";
    return kLevelTable[level].sceneName;
}

Scene* sceneForLevel(int level) {
    // A number outside the table, such as -1 or 13, builds the level ring here, while
    // levelSceneName gives an empty string.
    if (level < 0 || level > LevelScreen::kLevelCount) level = 0;
    const LevelRoute& route = kLevelTable[level];
    Scene* scene = route.factory();
    if (level > 0) scene->setName(route.sceneName);
    return scene;
}

int levelOfScene(const Scene* scene) {
    if (!scene) return -1;
    for (int n = 1; n <= LevelScreen::kLevelCount; ++n) {
        if (scene->getName() == kLevelTable[n].sceneName) return n;
    }
    return -1;
}

void RedirectView(int level) {
    // The global is tested, not the argument: with WhichLevel at 13, a call for level 5 goes to
    // level 1, which must still be unlocked.
    if (WhichLevel >= 13) {
        WhichLevel = 1;
        level = 1;
    }
    Zorvane::hideRectangleBanner();
    Zorvane::showBannerAdsTop();
    Director& director = Director::instance();
    // Level 0 lands on the ring whether its key is true or not. A number outside the table whose
    // key is true passes this check and leaves the running scene in place.
    if (!levelUnlocked(level)) {
        director.replaceScene(LevelScreen::createScene());
        return;
    }
    if (level < 0 || level > LevelScreen::kLevelCount) return;
    director.replaceScene(sceneForLevel(level));
}
