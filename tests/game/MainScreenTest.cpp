// The title screen: its layout, the play button's burst and hand-over to the level screen, the
// sound switch with its tap guard, the rate button, the back key and the touch logging.
#include <gtest/gtest.h>

#include "HostCallRecorder.h"
#include "ParticleFileMatch.h"
#include "engine/host/Host.h"
#include "engine/particles/ParticleSystem.h"
#include "game/screens/LevelScreen.h"
#include "game/screens/MainScreen.h"
#include "game/shell/Globals.h"
#include "support/GameHarness.h"

using namespace eng;

namespace {

// Each test here starts the title screen in a headless game, drives it with taps and simulated
// time, then checks sprites, recorded sounds, host calls and log lines. The harness has to exist
// first, since the constructor looks the screen up in it. The screen pointer is borrowed from the
// running scene, so once a test changes scene it must look screens up again.
class MainScreenTest : public ::testing::Test {
protected:
    // The recorder is owned by Host but writes into hostCalls through a pointer, which lets tests
    // read the calls after handing the recorder over.
    explicit MainScreenTest(GameHarness::Options o = {.width = 1080, .height = 1920}) : h(o) {
        Host::setBackend(std::make_unique<HostCallRecorder>(&hostCalls));
        screen = h.find<MainScreen>();
    }
    // Runs before the members are destroyed, so Host drops the recorder while the vector it points
    // to still exists.
    ~MainScreenTest() override { Host::setBackend(nullptr); }

    // Filters on the emitter's own z order, not its depth in the tree, so a burst is told apart
    // from other emitters by its z of 1000.
    std::vector<ParticleSystem*> emittersAtZ(int z) const {
        std::vector<ParticleSystem*> out;
        GameHarness::walk(h.scene(), [&](Node* n) {
            if (auto* p = dynamic_cast<ParticleSystem*>(n); p && p->getLocalZOrder() == z) out.push_back(p);
        });
        return out;
    }

    GameHarness h;
    MainScreen* screen = nullptr;
    std::vector<std::string> hostCalls;
};

TEST_F(MainScreenTest, LayoutSitsInTheDesignAreaShiftedByHeightAdjust) {
    ASSERT_NE(screen, nullptr);
    // Positions are relative to the screen layer, so they hold for any screen height; the shift
    // sits on the layer itself and is checked once after the loop.
    const struct {
        const char* file;
        Vec2 pos;
        int z;
    } kLayout[] = {
        {"MainScreen_Backgrouns.png", {384, 650}, 0},
        {"MS_Char1.png", {172, 126}, 0},
        {"HS_Char_EB.png", {206, 669}, 0},
        {"MainScreen_Title.png", {392, 979}, 3},
        {"MainScreen_Play.png", {529, 677}, 3},
        {"MS_SoundOn.png", {529, 454}, 3},
        {"MS_Share.png", {841, 13800}, 3},
        {"MS_Rateus.png", {682, 528}, 3},
    };
    for (const auto& item : kLayout) {
        SCOPED_TRACE(item.file);
        Sprite* s = h.findSprite(item.file);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getParent(), screen);
        EXPECT_EQ(s->getPosition(), item.pos);
        EXPECT_EQ(s->getLocalZOrder(), item.z);
    }
    EXPECT_FLOAT_EQ(screen->getPositionY(), HeightAdjust);
    // The glow turns behind the title, at its centre.
    Sprite* glow = h.findSprite("MainScreen_Title1.png");
    ASSERT_NE(glow, nullptr);
    Sprite* title = screen->getTitle();
    EXPECT_EQ(glow->getParent(), title);
    EXPECT_EQ(glow->getLocalZOrder(), -1);
    EXPECT_EQ(glow->getPosition(),
              Vec2(title->getContentSize().width / 2, title->getContentSize().height / 2));
    // The share button is far above anything a finger can reach.
    EXPECT_GT(screen->getShareButton()->getBoundingBox().minY(),
              Director::instance().getVisibleSize().height);
}

TEST_F(MainScreenTest, TitleAndPlayGrowInAndKeepBreathing) {
    // No frame has been advanced yet, so these are the scales the grow-in starts from.
    EXPECT_FLOAT_EQ(screen->getTitle()->getScale(), 0);
    EXPECT_FLOAT_EQ(screen->getPlayButton()->getScale(), 0.5f);
    h.advance(3);
    for (Sprite* s : {screen->getTitle(), screen->getPlayButton()}) {
        EXPECT_GE(s->getScale(), 0.94f);
        // The extra 0.001 leaves room for float rounding at full size.
        EXPECT_LE(s->getScale(), 1.001f);
        EXPECT_GT(s->getNumberOfRunningActions(), 0);
    }
}

TEST_F(MainScreenTest, EyesBlinkEveryTwoPointOneSeconds) {
    Sprite* eyes = h.findSprite("HS_Char_EB.png");
    ASSERT_NE(eyes, nullptr);
    EXPECT_FLOAT_EQ(eyes->getRotation(), 355);
    EXPECT_FLOAT_EQ(eyes->getScale(), 0.5f);
    int shown = 0;
    bool wasVisible = false;
    // The tenth showing is at 9 x 2.1 = 18.9 s and an eleventh would come at 21 s, so stopping at
    // 20.5 s keeps clear of both.
    for (int f = 0; f < 60 * 20 + 30; ++f) {  // 20.5 s: shows at 0, 2.1, ... 18.9
        h.frames(1);
        // Counts only the change from hidden to visible, so a blink lasting several frames counts
        // once.
        if (eyes->isVisible() && !wasVisible) ++shown;
        wasVisible = eyes->isVisible();
    }
    EXPECT_EQ(shown, 10);
}

TEST_F(MainScreenTest, PlayBurstsLevelOneParticlesThenOpensTheLevelScreen) {
    // Copied before the tap, because the button goes away with its scene later in the test.
    Vec2 playAt = screen->getPlayButton()->getPosition();
    h.tapNode(screen->getPlayButton());
    EXPECT_EQ(h.audio().playCount("TapSound.mp3"), 1);
    EXPECT_EQ(h.audio().playCount("PARTICLE.mp3"), 1);
    auto bursts = emittersAtZ(1000);
    ASSERT_EQ(bursts.size(), 1u);
    // Emitters keep no file name, so the file is found by matching settings; an ambiguous match
    // gives an empty string and fails here too.
    EXPECT_EQ(particleFileOf(bursts[0]), "ToolCompleteParti5.plist");
    EXPECT_EQ(bursts[0]->getPosition(), playAt);
    // Further taps are refused while the button pulses and the scene changes.
    h.tapNode(screen->getPlayButton());
    EXPECT_EQ(h.audio().playCount("TapSound.mp3"), 1);
    // The two steps bracket the hand-over: the title is still up after about 0.3 s and gone by
    // about 0.5 s.
    h.advance(0.3);
    EXPECT_NE(h.find<MainScreen>(), nullptr);
    h.advance(0.2);
    EXPECT_EQ(h.find<MainScreen>(), nullptr);
    EXPECT_NE(h.find<LevelScreen>(), nullptr);
}

TEST_F(MainScreenTest, PlayAfterLeavingALevelShowsTheDefaultBurst) {
    WhichLevel = 0;  // as the exit popup leaves it
    h.tapNode(screen->getPlayButton());
    auto bursts = emittersAtZ(1000);
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(particleFileOf(bursts[0]), "ToolCompleteParti4.plist");
}

TEST_F(MainScreenTest, TwoQuickSoundTapsToggleTheMusicOnce) {
    Sprite* sound = screen->getSoundButton();
    h.audio().setBackgroundMusicVolume(0.7f);  // switching back on restores 0.2, not this
    h.tapNode(sound);
    // Falls inside the guard; if this second tap counted, the music would be back on.
    h.advance(0.1);
    h.tapNode(sound);
    EXPECT_FALSE(music);
    EXPECT_FLOAT_EQ(h.audio().backgroundMusicVolume(), 0);
    EXPECT_EQ(sound->getFileName(), "MS_SoundOff.png");
    EXPECT_EQ(h.audio().playCount("TapSound.mp3"), 1);
    // Once the guard has run out the switch works again, back to the usual volume.
    h.advance(0.4);
    h.tapNode(sound);
    EXPECT_TRUE(music);
    EXPECT_FLOAT_EQ(h.audio().backgroundMusicVolume(), 0.2f);
    EXPECT_EQ(sound->getFileName(), "MS_SoundOn.png");
    EXPECT_EQ(h.audio().playCount("TapSound.mp3"), 2);
}

TEST_F(MainScreenTest, RateAsksTheHostWithNoSoundAndNoGuard) {
    h.tapNode(screen->getRateButton());
    h.tapNode(screen->getRateButton());
    // No time passes between the taps, so a guard of any length would have dropped the second
    // call.
    EXPECT_EQ(hostCalls, (std::vector<std::string>{"openRateGame", "openRateGame"}));
    EXPECT_EQ(h.audio().playCount("TapSound.mp3"), 0);
    EXPECT_EQ(screen->getBackground()->getNumberOfRunningActions(), 0);
}

TEST_F(MainScreenTest, TheBackKeyDoesNothing) {
    // Drops the start-up sounds, so the loop below sees only what follows the back key.
    h.audio().clearEvents();
    h.back();
    h.advance(1);
    EXPECT_EQ(h.find<MainScreen>(), screen);
    EXPECT_TRUE(hostCalls.empty());
    for (const AudioEvent& e : h.audio().events()) EXPECT_NE(e.kind, AudioEvent::Kind::PlayEffect) << e.file;
}

TEST_F(MainScreenTest, EndedTouchesAreLoggedInLayerUnitsAndCancelsSaySo) {
    // The fractions show rounding to nearest: 200.6 must log as 201, where truncation would give
    // 200, and 100.4 must stay 100.
    h.tap(GameHarness::at(screen, {100.4f, 200.6f}));
    EXPECT_TRUE(h.log().contains("100, 201"));
    h.press(GameHarness::at(screen, {50, 60}));
    h.cancel(GameHarness::at(screen, {50, 60}));
    EXPECT_TRUE(h.log().contains("touch cancelled"));
}

class MainScreenMutedTest : public MainScreenTest {
protected:
    // With launch off no title screen is started, so the test can change the music flag before one
    // is built.
    MainScreenMutedTest() : MainScreenTest({.width = 1080, .height = 1920, .launch = false}) {}
};

TEST_F(MainScreenMutedTest, AMutedGameShowsTheOffIconAndSilencesTheMusic) {
    // Must come before createScene, as the test is about a screen built while the music is already
    // off.
    music = false;
    Director::instance().runWithScene(MainScreen::createScene());
    h.frames(1);
    auto* muted = h.find<MainScreen>();
    ASSERT_NE(muted, nullptr);
    EXPECT_EQ(muted->getSoundButton()->getFileName(), "MS_SoundOff.png");
    EXPECT_FLOAT_EQ(h.audio().backgroundMusicVolume(), 0);
}

}  // namespace
