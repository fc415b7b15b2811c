/*
 * Fills a progress bar over a fixed time while the coming level's pictures are loaded step by
 * step, then moves WhichLevel on by one and routes there. The bar shows time, not loading
 * progress: its end triggers the route whether or not the preloader has finished. A failed or
 * empty preload therefore never holds the player here.
 */
#include "game/screens/Loading_Screen.h"

#include "engine/render/TexturePreloader.h"

#include "game/frame/Routing.h"
#include "game/shell/Globals.h"
#include "game/shell/HostBridge.h"
#include "game/toolkit/Helpers.h"

using namespace eng;

namespace {
constexpr float kKeyBackDelay = 1.0f;
constexpr float kBackgroundStretch = 1.1f;
constexpr const char* kKeyBackKey = "EnabledKeyBack";
constexpr const char* kTouchOnKey = "TouchOn";
constexpr const char* kPreloadKey = "preload";
constexpr int kLevelCount = 12;
}  // namespace

Scene* Loading_Screen::createScene() { return makeScene<Loading_Screen>(); }

// Defaulted here, where TexturePreloader.h is included, because destroying a unique_ptr needs the
// complete type.
Loading_Screen::Loading_Screen() = default;
Loading_Screen::~Loading_Screen() = default;

// Must look one level ahead, as WhichLevel is not raised until finishLoading. So 3 gives 4 and 11
// gives 12, while 12 or a negative value gives 1.
int Loading_Screen::levelToPreload() { return WhichLevel >= kLevelCount || WhichLevel < 0 ? 1 : WhichLevel + 1; }

void Loading_Screen::startPreload() {
    std::string file = FileUtils::instance().fullPath(kLevelPicturesFile), error;
    auto groups = readPictureGroups(file, kLevelCount, error);
    if (!groups) {
        // Said once, not at every level change.
        static std::string told;
        if (told != error) logf("loading: no preload of the next level's pictures: %s", error.c_str());
        told = error;
        return;
    }
    auto pictures = groups->find(levelToPreload());
    // A level without a picture group simply goes without preloading.
    if (pictures == groups->end()) return;
    preloader = std::make_unique<TexturePreloader>();
    preloader->start(pictures->second);
    if (preloader->queued() == 0) return;
    schedule([this](float) { preloader->step(); }, kPreloadKey);
}

bool Loading_Screen::init() {
    if (!SceneFrame::init()) return false;
    Zorvane::hideBannerAds();
    Zorvane::showRectangleBanner(1);

    // Enable_Keyback comes first because DisableKeyBack does nothing while keyListener is null.
    // The back key then stays off for the first second.
    Enable_Keyback();
    DisableKeyBack();
    scheduleOnce([this](float) { EnabledKeyBack(); }, kKeyBackDelay, kKeyBackKey);

    registerTouchListener(false);
    // A level that held input off when it was left would otherwise leave the game deaf.
    EventDispatcher::instance().setEnabled(true);

    buildContent();
    startPreload();
    // Needs buildContent to have made the bar. The callback follows the fill in the sequence, so
    // routing starts only at 100 percent.
    progressBar->runAction(Sequence::create(
        {ProgressFromTo::create(kLoadSeconds, 0, 100), CallFunc::create([this] { finishLoading(); })}));
    setPositionY(HeightAdjust);
    return true;
}

void Loading_Screen::buildContent() {
    background = createSprite(this, "MainScreen_Backgrouns.png", {384, 650});
    background->setScaleY(kBackgroundStretch);
    WaterBubble(this, 0);
    createSprite(this, "Loading_Text.png", {387, 69});
    createSprite(this, "Loading_ProgressBack.png", {378, 433});

    progressBar = ProgressTimer::create(Sprite::create("Loading_Progress.png"));
    progressBar->setMidpoint({0, 0});
    // Only the width changes, growing from the left edge set by the midpoint.
    progressBar->setBarChangeRate({1, 0});
    progressBar->setPercentage(0);
    progressBar->setPosition(362, 422);
    addChild(progressBar);
}

void Loading_Screen::finishLoading() {
    Zorvane::showInterstitialAds();
    WhichLevel = WhichLevel + 1;
    logf("WhichLevel==%d", WhichLevel);
    RedirectView(WhichLevel);
}

// Claims the touch but only records it; nothing here reacts to taps.
bool Loading_Screen::onTouchBegan(Touch* touch) {
    storeTouch(touch);
    return true;
}

void Loading_Screen::EnabledKeyBack() {
    if (keyListener) keyListener->setEnabled(true);
}

void Loading_Screen::DisableKeyBack() {
    if (keyListener) keyListener->setEnabled(false);
}

void Loading_Screen::TouchOn() {
    if (touchListener) touchListener->setEnabled(true);
}

void Loading_Screen::TouchOff() {
    if (touchListener) touchListener->setEnabled(false);
}

void Loading_Screen::Touch_Method(float seconds) {
    TouchOff();
    // Drops an earlier pending switch-on, so the latest call decides. A 2 s hold followed one
    // second later by a 9 s hold ends at 10 s, not at 2.
    unschedule(kTouchOnKey);
    scheduleOnce([this](float) { TouchOn(); }, seconds, kTouchOnKey);
}
