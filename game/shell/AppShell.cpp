#include "game/shell/AppShell.h"

#include <cstdio>

#include "engine/Engine.h"
#include "engine/audio/AudioEngine.h"
#include "engine/storage/SettingsStore.h"
#include "game/screens/MainScreen.h"
#include "game/shell/Globals.h"
#include "game/shell/Zorvane.h"
#include "game/toolkit/Helpers.h"

using namespace eng;

namespace {

constexpr float kDesignWidth = 768;
constexpr float kDesignHeight = 1300;
constexpr int kLevelCount = 12;
constexpr float kEffectsVolume = 1.2f;  // above 1: the audio engine clamps it

// Widens or heightens the 768 x 1300 design area to the screen's aspect; never shrinks it.
Size fitDesignArea(Size frame) {
    float designAspect = kDesignWidth / kDesignHeight;
    float screenAspect = frame.width / frame.height;
    Size design{kDesignWidth, kDesignHeight};
    if (screenAspect > designAspect) {
        design.width *= screenAspect / designAspect;
    } else if (screenAspect < designAspect) {
        design.height *= designAspect / screenAspect;
    }
    return design;
}

void fitScreen(Director& director) {
    Size design = fitDesignArea(director.getFrameSize());
    logf("final design res width: %4.4f; height: %4.4f; ar: %4.4f;\n", design.width, design.height,
         design.width / design.height);
    HeightAdjust = (design.height - kDesignHeight) * 0.5f;
    if (HeightAdjust < 0) HeightAdjust = 0;
    // The design area already has the screen's aspect, so the fit shows all of it, uncropped.
    director.setDesignResolutionSize(design.width, design.height, ResolutionPolicy::FixedHeight);
}

// Every launch marks all twelve levels unlocked and resets the advert markers.
void writeStartupSettings() {
    SettingsStore& store = SettingsStore::instance();
    store.setBool("IsFirstTime", true);
    char key[32];
    for (int level = 1; level <= kLevelCount; ++level) {
        snprintf(key, sizeof key, "WatchAdLevel%d", level);
        store.setBool(key, true);
    }
    store.flush();
    store.setFloat("AdScaleRatio", 1.0f);
    store.flush();
    store.setBool("isAdLoaded", false);
    store.flush();
}

}  // namespace

ContextAttributes AppShell::initGLContextAttrs() { return ContextAttributes{}; }

bool AppShell::applicationDidFinishLaunching() {
    // The view itself belongs to the platform: it has set the frame size before calling us.
    Director& director = Director::instance();
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0f / 60);
    fitScreen(director);

    PlayBackgroundMusic("MUSIC.mp3", BgVolume);
    writeStartupSettings();
    Audio::get().setBackgroundMusicVolume(BgVolume);
    Audio::get().setEffectsVolume(kEffectsVolume);

    Scene* title = MainScreen::createScene();
    Zorvane::showBannerAdsTop();
    director.runWithScene(title);
    return true;
}

void AppShell::applicationDidEnterBackground() { Director::instance().stopAnimation(); }

void AppShell::applicationWillEnterForeground() { Director::instance().startAnimation(); }
