/*
 * Builds the title screen and answers its taps. The sprites are placed first, because the endless
 * title and play button animations need them to exist. A touch is stored, ignored while the tap
 * guard runs, and otherwise tested against the buttons in turn, the first hit winning. Play and
 * sound start that guard themselves, so a quick second tap cannot repeat them. The shared music
 * flag picks the sound button's picture and the music volume, both when the screen is built and on
 * a sound tap.
 */
#include "game/screens/MainScreen.h"

#include "engine/audio/AudioEngine.h"
#include "game/screens/LevelScreen.h"
#include "game/shell/Globals.h"
#include "game/shell/demoClass.h"
#include "game/toolkit/Helpers.h"

using namespace eng;

namespace {

constexpr float kPlayGuardSeconds = 10;  // outlives the screen: the level ring replaces it first
constexpr float kSoundGuardSeconds = 0.4f;
constexpr int kButtonZ = 3;

// Scale to `to` over d and back to 1 over d, then the optional closing step.
Action* pulse(float to, float d, Action* then = nullptr) {
    if (then) return Sequence::create({ScaleTo::create(d, to), ScaleTo::create(d, 1.0f), then});
    return Sequence::create({ScaleTo::create(d, to), ScaleTo::create(d, 1.0f)});
}

// Grows from its current scale to 1 with an elastic-in, pulsing to `low` at the same time.
void growAndBreathe(Node* node, float low, float halfPeriod) {
    node->runAction(EaseElasticIn(ScaleTo::create(0.3f, 1.0f), 0.3f));
    node->runAction(RepeatForever::create(pulse(low, halfPeriod)));
}

}  // namespace

Scene* MainScreen::createScene() { return makeScene<MainScreen>(); }

bool MainScreen::init() {
    if (!SceneFrame::init()) return false;
    Enable_Keyback();  // the back key does nothing here
    registerTouchListener(false);
    buildContent();
    startTitleAnimations();
    // Raises the layer by half the extra design height, keeping the 1300-high layout in the
    // middle: a 768 x 1536 frame gives (1536 - 1300) / 2 = 118.
    setPositionY(HeightAdjust);
    return true;
}

void MainScreen::buildContent() {
    background = createSprite(this, "MainScreen_Backgrouns.png", {384, 650});
    tapGuard = background;
    WaterBubble(this, 0);
    createSprite(this, "MS_Char1.png", {172, 126});

    Sprite* eyesClosed = createSprite(this, "HS_Char_EB.png", {206, 669});
    eyesClosed->setRotation(355);
    eyesClosed->setScale(0.5f);
    // One blink: the closed eyes show for 0.1 s and hide for 2 s, so the cycle repeats every 2.1
    // s.
    eyesClosed->runAction(RepeatForever::create(Sequence::create(
        {Show::create(), DelayTime::create(0.1f), Hide::create(), DelayTime::create(2.0f)})));

    title = createSprite(this, "MainScreen_Title.png", {392, 979}, kButtonZ);
    // Starts at nothing so that growAndBreathe can bring the title up to full size; the play
    // button starts from half size.
    title->setScale(0);
    Size titleSize = title->getContentSize();
    // A child of the title, so it grows and pulses with it; z-order -1 draws it behind its parent.
    Sprite* glow =
        createSprite(title, "MainScreen_Title1.png", {titleSize.width / 2, titleSize.height / 2}, -1);
    glow->runAction(RepeatForever::create(RotateBy::create(5.0f, 360)));

    playButton = createSprite(this, "MainScreen_Play.png", {529, 677}, kButtonZ);
    playButton->setScale(0.5f);
    soundButton = createSprite(this, music ? "MS_SoundOn.png" : "MS_SoundOff.png", {529, 454}, kButtonZ);
    // Far outside the design area: never seen, never tapped.
    shareButton = createSprite(this, "MS_Share.png", {841, 13800}, kButtonZ);
    rateButton = createSprite(this, "MS_Rateus.png", {682, 528}, kButtonZ);

    if (!music) Audio::get().setBackgroundMusicVolume(0);
}

void MainScreen::startTitleAnimations() {
    growAndBreathe(title, 0.95f, 0.5f);
    growAndBreathe(playButton, 0.95f, 0.8f);
}

bool MainScreen::onTouchBegan(Touch* touch) {
    storeTouch(touch);
    if (guardRunning()) return true;
    if (playButton->getBoundingBox().containsPoint(touchPoint)) {
        onPlayTapped();
    } else if (soundButton->getBoundingBox().containsPoint(touchPoint)) {
        onSoundTapped();
    } else if (shareButton->getBoundingBox().containsPoint(touchPoint) &&
               shareButton->getNumberOfRunningActions() == 0) {
        ScaleInOutEffectOnce(shareButton);
        demoClass::ShareScreen();
    } else if (rateButton->getBoundingBox().containsPoint(touchPoint)) {
        demoClass::openRateGame();
    }
    return true;
}

void MainScreen::onPlayTapped() {
    TapSound();
    AddParticle(this, playButton->getPosition(), false, true, 1000, true);
    // Two legs of 0.2 s put the scene change about 0.4 s after the tap, well inside the 10 s
    // guard, so only one level ring is created.
    playButton->runAction(pulse(
        1.1f, 0.2f, CallFunc::create([] { Director::instance().replaceScene(LevelScreen::createScene()); })));
    Touch_Method(kPlayGuardSeconds);
}

void MainScreen::onSoundTapped() {
    TapSound();
    soundButton->runAction(pulse(1.1f, 0.2f));
    Touch_Method(kSoundGuardSeconds);
    // Flipped before the two lines below, which read the new value: from on, it becomes false,
    // giving volume 0 and the off picture.
    music = !music;
    Audio::get().setBackgroundMusicVolume(music ? BgVolume : 0);
    soundButton->setTexture(music ? "MS_SoundOn.png" : "MS_SoundOff.png");
}

void MainScreen::onTouchMoved(Touch* touch) { storeTouch(touch); }
