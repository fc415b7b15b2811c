// Start-up: how the design area fits each screen shape, what the launch writes to the settings,
// the music and the banner, the first scene, and the background and foreground hooks.
#include <gtest/gtest.h>

#include <cstdio>

#include "HostCallRecorder.h"
#include "engine/host/Host.h"
#include "engine/storage/SettingsStore.h"
#include "game/screens/MainScreen.h"
#include "game/shell/AppShell.h"
#include "game/shell/Globals.h"
#include "support/GameHarness.h"

using namespace eng;

namespace {

// One screen in pixels and what the launch should make of it: the design area and HeightAdjust in
// design units, and the size line expected in the log.
struct FitCase {
    int width, height;
    float designWidth, designHeight, heightAdjust;
    const char* logLine;
};

class ScreenFitTest : public ::testing::TestWithParam<FitCase> {};

// The launch happens while the harness is constructed, so the design size, HeightAdjust and the
// log can be checked as soon as h exists.
TEST_P(ScreenFitTest, DesignAreaGrowsToTheScreenShape) {
    const FitCase& c = GetParam();
    GameHarness h({.width = c.width, .height = c.height});
    Director& d = Director::instance();
    EXPECT_NEAR(d.getDesignResolutionSize().width, c.designWidth, 0.01);
    EXPECT_NEAR(d.getDesignResolutionSize().height, c.designHeight, 0.01);
    EXPECT_NEAR(HeightAdjust, c.heightAdjust, 0.01);
    // The whole design area is visible: no border, no cropping.
    EXPECT_NEAR(d.getVisibleSize().width, c.designWidth, 0.01);
    EXPECT_NEAR(d.getVisibleSize().height, c.designHeight, 0.01);
    EXPECT_TRUE(h.log().contains(c.logLine)) << c.logLine;
    // The title moves up by HeightAdjust to centre the 768 x 1300 layout.
    auto* title = h.find<MainScreen>();
    ASSERT_NE(title, nullptr);
    EXPECT_FLOAT_EQ(title->getPositionY(), HeightAdjust);
    EXPECT_FLOAT_EQ(title->getPositionX(), 0);
}

// The design area never falls below 768 x 1300 here and grows along one side. 1080 x 2340 is
// narrower than 768 / 1300 = 0.5908, so the width stays 768, the height becomes 768 * 2340 / 1080
// = 1664 and HeightAdjust is (1664 - 1300) / 2 = 182. 1536 x 2048 has the ratio 0.75, so the
// height stays 1300, the width becomes 1300 * 0.75 = 975 and HeightAdjust is 0.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenFitTest,
    ::testing::Values(
        FitCase{1080, 1920, 768, 1365.333f, 32.667f,
                "final design res width: 768.0000; height: 1365.3333; ar: 0.5625;"},
        FitCase{720, 1280, 768, 1365.333f, 32.667f,
                "final design res width: 768.0000; height: 1365.3333; ar: 0.5625;"},
        FitCase{1080, 2340, 768, 1664, 182,
                "final design res width: 768.0000; height: 1664.0000; ar: 0.4615;"},
        FitCase{1536, 2048, 975, 1300, 0, "final design res width: 975.0000; height: 1300.0000; ar: 0.7500;"},
        FitCase{768, 1300, 768, 1300, 0, "final design res width: 768.0000; height: 1300.0000; ar: 0.5908;"},
        FitCase{1536, 2600, 768, 1300, 0,
                "final design res width: 768.0000; height: 1300.0000; ar: 0.5908;"}));

class AppShellTest : public ::testing::Test {
protected:
    // With launch = false a test can fill the settings before start-up. The recorder must also be
    // in place before launch(), or the banner request would not reach hostCalls.
    AppShellTest() : h({.width = 1080, .height = 1920, .launch = false}) {
        Host::setBackend(std::make_unique<HostCallRecorder>(&hostCalls));
    }
    // The recorder holds a pointer to hostCalls, so it is taken out here, before the members are
    // destroyed.
    ~AppShellTest() override { Host::setBackend(nullptr); }

    // A failed ASSERT_TRUE returns from this helper only; the calling test carries on with its own
    // checks.
    void launch() {
        ASSERT_TRUE(shell.applicationDidFinishLaunching());
        ReleasePool::instance().drain();
    }

    GameHarness h;
    AppShell shell;
    std::vector<std::string> hostCalls;
};

// Values the launch must change are seeded with something else, such as 0.25 for a ratio that
// should become 1, so an untouched key fails the test.
TEST_F(AppShellTest, LaunchUnlocksEveryLevelAgainAndResetsTheAdvertMarkers) {
    SettingsStore& store = SettingsStore::instance();
    store.setBool("WatchAdLevel3", false);
    store.setBool("WatchAdLevel12", false);
    store.setBool("IsFirstTime", false);
    store.setFloat("AdScaleRatio", 0.25f);
    store.setBool("isAdLoaded", true);
    store.setBool("WatchAdShowSuccessFully", true);  // a reward not yet consumed survives
    store.setBool("SomeHostReward", true);
    // The seeded values have to be on the disk first, because the checks read the file through a
    // second store and not this one's memory.
    ASSERT_TRUE(store.flush());

    launch();

    // What the next process would read back from the disk.
    SettingsStore reread(store.path());
    char key[32];
    // The fallback given to each read below is the wrong answer, so a missing key fails instead of
    // passing by default.
    for (int level = 1; level <= 12; ++level) {
        std::snprintf(key, sizeof key, "WatchAdLevel%d", level);
        EXPECT_TRUE(reread.getBool(key, false)) << key;
    }
    EXPECT_TRUE(reread.getBool("IsFirstTime", false));
    EXPECT_FLOAT_EQ(reread.getFloat("AdScaleRatio", 0), 1.0f);
    EXPECT_TRUE(reread.has("isAdLoaded"));
    EXPECT_FALSE(reread.getBool("isAdLoaded", true));
    EXPECT_TRUE(reread.getBool("WatchAdShowSuccessFully", false));
    EXPECT_TRUE(reread.getBool("SomeHostReward", false));
}

TEST_F(AppShellTest, LaunchStartsTheMusicAsksForTheBannerAndShowsTheTitle) {
    launch();
    Director& d = Director::instance();
    EXPECT_EQ(h.audio().currentMusic(), "MUSIC.mp3");
    auto music = std::find_if(h.audio().events().begin(), h.audio().events().end(),
                              [](const AudioEvent& e) { return e.kind == AudioEvent::Kind::PlayMusic; });
    // Stops the test here when no music was started, since the end iterator must not be
    // dereferenced below.
    ASSERT_NE(music, h.audio().events().end());
    EXPECT_TRUE(music->loop);
    EXPECT_FLOAT_EQ(h.audio().backgroundMusicVolume(), 0.2f);
    EXPECT_GE(h.audio().effectsVolume(), 1.0f);  // 1.2 asked; a backend may clamp it to 1
    // The whole list is compared, so a second banner request or any other recorded host call
    // during the launch fails too.
    EXPECT_EQ(hostCalls, std::vector<std::string>{"bannerAdTop"});
    EXPECT_FALSE(d.isDisplayStats());
    EXPECT_NEAR(d.getAnimationInterval(), 1.0 / 60, 1e-6);
    h.frames(1);
    EXPECT_NE(h.find<MainScreen>(), nullptr);
}

TEST_F(AppShellTest, BackgroundStopsTheFrameLoopAndForegroundRestartsIt) {
    launch();
    shell.applicationDidEnterBackground();
    EXPECT_FALSE(Director::instance().isAnimating());
    EXPECT_EQ(h.audio().currentMusic(), "MUSIC.mp3");  // the game leaves the sound alone
    shell.applicationWillEnterForeground();
    EXPECT_TRUE(Director::instance().isAnimating());
}

TEST_F(AppShellTest, TheViewAsksForColourDepthAndStencilWithoutMultisampling) {
    ContextAttributes a = AppShell::initGLContextAttrs();
    // Only the sum of the four channels is checked, not how the 32 bits are divided among them.
    EXPECT_EQ(a.red + a.green + a.blue + a.alpha, 32);
    EXPECT_EQ(a.depth, 24);
    EXPECT_EQ(a.stencil, 8);
    EXPECT_FALSE(a.multisampling);
}

}  // namespace
