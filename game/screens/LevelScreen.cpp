/*
 * Builds the ring of level buttons and turns a tap into a scene change. An unlocked level goes to
 * RedirectView after a short delay; a locked one opens the advert popup and starts a poll that
 * waits for the reward flag in the settings store. WhichLevel and selectedLevelIndex carry the
 * choice from the tap to that poll, so both must be set before it starts.
 */
#include "game/screens/LevelScreen.h"

#include <string>

#include "engine/storage/SettingsStore.h"
#include "game/frame/Routing.h"
#include "game/screens/MainScreen.h"
#include "game/screens/WatchAdPopup.h"
#include "game/shell/Globals.h"
#include "game/shell/HostBridge.h"
#include "game/toolkit/Helpers.h"

using namespace eng;

namespace {

// Where each level's button sits on the ring before the HeightAdjust shift (level 1 first).
constexpr Vec2 kRing[LevelScreen::kLevelCount] = {
    {391, 1163}, {614, 1091}, {644, 837}, {660, 567}, {643, 329}, {613, 107},
    {391, 147},  {165, 105},  {135, 329}, {117, 567}, {135, 839}, {163, 1090},
};

// A touch that travels further than this between began and ended is a drag, not a tap.
constexpr float kDragDistance = 40;
// Outlasts the one-second fade to the main screen.
constexpr float kHomeGuard = 2.0f;
constexpr float kLevelGuard = 9.0f;
constexpr float kRouteDelay = 0.1f;
constexpr const char* kWatchAdPoll = "WatchAdCallBack";
// Shared by the unlocked route and the rewarded one.
constexpr const char* kRouteKey = "RouteToLevel";

std::string buttonFile(int level) { return "LS_Level" + std::to_string(level) + ".png"; }


}  // namespace

Scene* LevelScreen::createScene() { return makeScene<LevelScreen>(); }

bool LevelScreen::init() {
    if (!SceneFrame::init()) return false;
    Zorvane::showBannerAdsTop();
    Zorvane::hideRectangleBanner();
    Enable_Keyback();
    registerTouchListener(false);
    // A level left by the exit popup during an input hold takes its pending switch-on with it;
    // without this the whole game would stop taking input here.
    EventDispatcher::instance().setEnabled(true);
    // Moves the whole screen up by HeightAdjust, while the ring, rays and mermaid are placed half
    // of it lower, for a net shift of half. With HeightAdjust 100, level 1's button sits at 1163 -
    // 50 = 1113 locally and 1213 on screen; the home button gets 150 in all.
    setPositionY(HeightAdjust);
    buildContent();
    buildRing();
    return true;
}

void LevelScreen::buildContent() {
    float half = 0.5f * HeightAdjust;
    homeButton = createSprite(this, "LS_home.png", {65, 1100 + half}, 11);
    background = createSprite(this, "LS_BG.png", {384, 650}, 0);
    tapGuard = background;
    WaterBubble(this, 0);
    Sprite* rays = createSprite(this, "LS_Rays.png", {407, 708 - half});
    rays->runAction(RepeatForever::create(RotateBy::create(5.0f, 360)));
    Sprite* mermaid = createSprite(this, "MS_Char1.png", {365, 621 - half});
    mermaid->setScale(0.55f);
    levelsLayer = Node::create();
    addChild(levelsLayer, 0);
}

void LevelScreen::buildRing() {
    float half = 0.5f * HeightAdjust;
    for (int i = 0; i < kLevelCount; ++i) {
        Sprite* button = createSprite(levelsLayer, buttonFile(i + 1), {kRing[i].x, kRing[i].y - half}, 4);
        Size size = button->getContentSize();
        Sprite* lock = createSprite(button, "VideoPopupLock.png", {size.width / 2, size.height / 2}, 4);
        // Every button gets a lock and an open level merely hides it. Its visibility is what
        // onLevelTapped tests later, not the stored key.
        lock->setVisible(!levelUnlocked(i + 1));
        levelButtons[i] = button;
        lockIcons[i] = lock;
        // Each button waits its own time first, so the ring breathes out of step.
        float wait = randomReal(0.3f, 1.0f);
        // The wait is part of the repeated sequence, so each cycle lasts 2.3 to 3 seconds
        // depending on the button.
        button->runAction(RepeatForever::create(Sequence::create(
            {DelayTime::create(wait), ScaleTo::create(1.0f, 0.93f), ScaleTo::create(1.0f, 1.0f)})));
    }
}

// Home acts on touch-down and gives the touch up by returning false. Levels wait for onTouchEnded,
// because only then can a tap be told from a drag.
bool LevelScreen::onTouchBegan(Touch* touch) {
    storeTouch(touch);
    if (guardRunning()) return false;
    if (hits(homeButton, touchPoint)) {
        onHomeTapped();
        return false;
    }
    touchStart = touchPoint;
    levelsLayer->stopAllActions();
    return true;
}

void LevelScreen::onTouchEnded(Touch* touch) {
    storeTouch(touch);
    // Exactly 40 units still counts as a tap; anything further ends here without a level or a log
    // entry.
    if (touchPoint.distance(touchStart) > kDragDistance) return;
    for (int i = 0; i < kLevelCount; ++i) {
        if (hits(levelButtons[i], touchPoint)) {
            onLevelTapped(i);
            return;
        }
    }
    logTouchEnded();
}

void LevelScreen::onHomeTapped() {
    TapSound();
    homeButton->runAction(Sequence::create({ScaleTo::create(0.15f, 0.9f), ScaleTo::create(0.15f, 1.0f)}));
    Touch_Method(kHomeGuard);
    Director::instance().replaceSceneWithFade(1.0f, MainScreen::createScene());
}

void LevelScreen::onLevelTapped(int index) {
    int level = index + 1;
    // Set before the lock test, since WatchAdCallBack later builds the key and the route from it.
    // Index 4 gives level 5.
    WhichLevel = level;
    if (lockIcons[index]->isVisible()) {
        // Returns before Touch_Method, so input is not held while the popup needs it.
        openWatchAdPopup(index);
        return;
    }
    Touch_Method(kLevelGuard);
    TapSound();
    Zorvane::showInterstitialAds();
    scheduleOnce(
        [level](float) {
            // Set again so the route uses the tapped level even if the global changed during the
            // delay.
            WhichLevel = level;
            logf("WhichLevel==%d", WhichLevel);
            RedirectView(WhichLevel);
        },
        kRouteDelay, kRouteKey);
}

// Remembers which lock to hide, grows the popup from nothing and polls each frame for the reward.
void LevelScreen::openWatchAdPopup(int index) {
    selectedLevelIndex = index;
    if (WatchAdPopup* popup = makeLayer<WatchAdPopup>()) {
        addChild(popup, 1000, kPopupTag);
        popup->setScale(0);
        popup->runAction(ScaleTo::create(0.5f, 1.0f));
    }
    schedule([this](float dt) { WatchAdCallBack(dt); }, kWatchAdPoll);
}

void LevelScreen::WatchAdCallBack(float) {
    SettingsStore& store = SettingsStore::instance();
    if (!store.getBool(kWatchAdShowSuccessFully, false)) return;
    // The flag is used up before anything is unlocked, so one reward cannot open a second level.
    store.setBool(kWatchAdShowSuccessFully, false);
    unschedule(kWatchAdPoll);
    lockIcons[selectedLevelIndex]->setVisible(false);
    // Stores the unlock under the level number, one more than the lock's index, and flushes it
    // before the scene is left.
    store.setBool(levelKey(WhichLevel), true);
    store.flush();
    Touch_Method(kLevelGuard);
    scheduleOnce([](float) { RedirectView(WhichLevel); }, kRouteDelay, kRouteKey);
    if (getChildByTag(kPopupTag)) removeChildByTag(kPopupTag);
}
