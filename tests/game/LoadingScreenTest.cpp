// The loading screen between two levels: 6 s of bar under a rectangle advert, then an interstitial
// and the next level (after the last, the first), with input switched back on whatever the level
// before left behind.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/platform/OffscreenGl.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/TexturePreloader.h"

#include "game/frame/Routing.h"
#include "game/screens/LevelScreen.h"
#include "game/screens/Loading_Screen.h"
#include "game/screens/SettingPanel.h"
#include "game/shell/Globals.h"
#include "support/GameHarness.h"
#include "tests/game/RunningLevel.h"

using namespace eng;

namespace {

// Drives the loading screen by the harness clock and checks what it does to the global level
// number, the adverts and the input, and what it loads for the level ahead. Tests set WhichLevel
// before they open the screen, because the next level is worked out from that global. When the
// bar's time is up the number is raised and the next level routed to; the new scene is looked at a
// frame later. LoadingPreloadTest swaps in an asset folder of its own, where a test writes the
// picture list before opening the screen.
class LoadingScreenTest : public ::testing::Test {
protected:
    Loading_Screen* showLoading(int fromLevel) {
        WhichLevel = fromLevel;
        // Cleared before the screen opens, so the recorded calls start with this opening.
        h.clearHostCalls();
        h.open(Loading_Screen::createScene());
        return h.find<Loading_Screen>();
    }
    int runningLevel() const {
        // The :: is needed because this member hides the free function of the same name.
        return ::runningLevel(h);
    }

    GameHarness h{{.width = 1080, .height = 1920}};
};

TEST_F(LoadingScreenTest, TheBarFillsForSixSecondsUnderARectangleAdvert) {
    Loading_Screen* loading = showLoading(3);
    ASSERT_NE(loading, nullptr);
    // The whole list is compared, so an extra or reordered host call fails here.
    EXPECT_EQ(h.hostMethods(), (std::vector<std::string>{"hideBanner", "showRectangleBanner"}));
    EXPECT_EQ(h.host().calls.back().args, std::vector<HostValue>{1});  // the rectangle's position code
    EXPECT_FLOAT_EQ(loading->getPositionY(), HeightAdjust);
    ProgressTimer* bar = loading->getProgressBar();
    EXPECT_EQ(bar->getPosition(), Vec2(362, 422));
    // With this midpoint and change rate the bar grows along x from its left end and keeps its
    // full height.
    EXPECT_EQ(bar->getMidpoint(), Vec2(0, 0));
    EXPECT_EQ(bar->getBarChangeRate(), Vec2(1, 0));
    h.advance(3);
    EXPECT_NEAR(bar->getPercentage(), 50, 1);
    // At 5.9 s in all, just short of the end, the advert, the number and the scene must still be
    // untouched.
    h.advance(2.9);
    EXPECT_EQ(h.find<Loading_Screen>(), loading);
    EXPECT_EQ(h.hostCalls("interstitialAd"), 0);
    EXPECT_EQ(WhichLevel, 3);
}

TEST_F(LoadingScreenTest, AfterSixSecondsTheInterstitialShowsAndTheNextLevelOpens) {
    showLoading(3);
    h.advance(6.05);
    EXPECT_EQ(h.hostCalls("interstitialAd"), 1);
    EXPECT_EQ(WhichLevel, 4);
    EXPECT_TRUE(h.log().contains("WhichLevel==4"));
    // WhichLevel has already changed, but the scene is replaced on the next frame.
    h.frames(1);
    EXPECT_EQ(runningLevel(), 4);
}

TEST_F(LoadingScreenTest, AfterTheLastLevelComesTheFirst) {
    showLoading(12);
    h.advance(6.05);
    h.frames(1);
    // The log shows the raised number before it wraps: 12 + 1 = 13 is logged, then routing turns
    // it into 1.
    EXPECT_TRUE(h.log().contains("WhichLevel==13"));
    EXPECT_EQ(WhichLevel, 1);
    EXPECT_EQ(runningLevel(), 1);
}

TEST_F(LoadingScreenTest, ADispatcherLeftOffByTheLevelBeforeIsOnAgain) {
    // The dispatcher is shared by all scenes, so a level that leaves it off would make the next
    // screen deaf too.
    EventDispatcher::instance().setEnabled(false);
    Loading_Screen* loading = showLoading(5);
    EXPECT_TRUE(EventDispatcher::instance().isEnabled());
    EXPECT_TRUE(loading->getTouchListener()->isEnabled());
}

TEST_F(LoadingScreenTest, TheBackKeyIsInertAndItsListenerWaitsASecond) {
    Loading_Screen* loading = showLoading(5);
    EXPECT_FALSE(loading->getKeyListener()->isEnabled());
    h.advance(1.05);
    EXPECT_TRUE(loading->getKeyListener()->isEnabled());
    h.back();
    h.tap({384, 650});
    // Only about 1.55 s have passed, so a change of scene here could not come from the bar running
    // out.
    h.advance(0.5);
    EXPECT_EQ(h.find<Loading_Screen>(), loading);
    EXPECT_EQ(WhichLevel, 5);
}

TEST_F(LoadingScreenTest, TouchMethodSwitchesTouchesOffForAWhileAndOnlyTheLastCounts) {
    Loading_Screen* loading = showLoading(5);
    loading->Touch_Method(1.0f);
    EXPECT_FALSE(loading->getTouchListener()->isEnabled());
    h.advance(0.5);
    // The first wait would end at 1.0 s and the second ends at 1.5 s. Touches still off at 1.2 s
    // show that the first wait was dropped; at 1.55 s they are back.
    loading->Touch_Method(1.0f);  // restarts the wait
    h.advance(0.7);
    EXPECT_FALSE(loading->getTouchListener()->isEnabled());
    h.advance(0.35);
    EXPECT_TRUE(loading->getTouchListener()->isEnabled());
}

// From level 12's finished level: next, the loading screen, the interstitial, level 1.
TEST_F(LoadingScreenTest, NextOnTheLastLevelWalksThroughLoadingToTheFirst) {
    WhichLevel = 12;
    RedirectView(12);
    h.frames(1);
    ASSERT_EQ(runningLevel(), 12);
    SettingPanel* panel = finishRunningLevel(h);
    ASSERT_NE(panel, nullptr);
    h.advance(1.05);  // level complete holds the items off for a second
    // Cleared after the level is finished, so the list below starts with what the next button sets
    // off.
    h.clearHostCalls();
    h.tapNode(panel->getNextButton());
    h.advance(1.05);
    ASSERT_NE(h.find<Loading_Screen>(), nullptr);
    h.advance(6.05);
    h.frames(1);
    EXPECT_EQ(runningLevel(), 1);
    EXPECT_EQ(WhichLevel, 1);
    std::vector<std::string> calls = h.hostMethods();
    std::vector<std::string> want = {"hideBanner", "showRectangleBanner", "interstitialAd",
                                     "rectangleBannerHide", "bannerAdTop"};
    // The size is checked first because the comparison below reads that many entries. Further
    // calls after these five are allowed.
    ASSERT_GE(calls.size(), want.size());
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + want.size()), want);
}

// The preload: the loading screen gets the next level's pictures ready during its 6 s, from the
// asset folder's list of each level's pictures. The fixture's asset folder is the built one with
// a list of its own, naming pictures no stand-in level shows.
class LoadingPreloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string templ = (std::filesystem::temp_directory_path() / "pelorin-preload-XXXXXX").string();
        // mkdtemp() writes the final name over the X's in place, so it needs the string's own
        // writable buffer.
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        assets = templ;
        for (const auto& entry : std::filesystem::directory_iterator(PELORIN_ASSET_DIR)) {
            // The built list is not linked: writeList() would otherwise write through the link
            // into the built asset folder.
            if (entry.path().filename() == Loading_Screen::kLevelPicturesFile) continue;
            std::filesystem::create_symlink(entry.path(), assets / entry.path().filename());
        }
        FileUtils::instance().setAssetDir(assets.string());
    }
    void TearDown() override {
        std::error_code ec;
        // This removes the links and not the files they point to. The error code overload reports
        // a failure without throwing.
        std::filesystem::remove_all(assets, ec);
    }
    void writeList(const std::string& text) {
        std::ofstream(assets / Loading_Screen::kLevelPicturesFile, std::ios::trunc) << text;
    }
    bool uploaded(const std::string& name) const {
        Texture* t = TextureCache::instance().find(name);
        // A GL id has meaning only within its own context, so a texture left from another renderer
        // does not count as uploaded.
        return t && t->glId != 0 && GlRenderer::current() && t->glContext == GlRenderer::current()->context();
    }

    GameHarness h{{.width = 1080, .height = 1920}};
    std::filesystem::path assets;
};

TEST_F(LoadingPreloadTest, TheNextLevelsPicturesAreUploadedAFewPerFrameAndKeptForThatLevelOnly) {
    if (!OffscreenGl::renderer()) GTEST_SKIP() << "no GL context can be made on this machine";
    // A row is a level number, a tab and a file name. From level 1 the three rows of level 2 are
    // queued; the comment row and level 5's row are not.
    writeList("# test list\n2\tVideoPopupPopup.png\n2\tExit_Popup.png\n2\tExit_Yes.png\n5\tVideoPopupClose.png\n");
    WhichLevel = 1;
    h.open(Loading_Screen::createScene());
    Loading_Screen* loading = h.find<Loading_Screen>();
    ASSERT_NE(loading, nullptr);
    TexturePreloader* preloader = loading->getPreloader();
    ASSERT_NE(preloader, nullptr);
    EXPECT_EQ(preloader->queued(), 3u);
    size_t before = preloader->uploaded();
    // The cap of 300 frames ends the loop if the preloader never finishes, and the check after it
    // then fails instead of the test hanging. The sleeps give loading some real time between
    // frames.
    for (int frame = 0; frame < 300 && !preloader->finished(); ++frame) {
        h.frames(1);
        EXPECT_LE(preloader->uploaded() - before, 2u) << "a few uploads per frame";
        before = preloader->uploaded();
        if (!preloader->finished()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(preloader->finished());
    for (const char* name : {"VideoPopupPopup.png", "Exit_Popup.png", "Exit_Yes.png"}) EXPECT_TRUE(uploaded(name)) << name;
    EXPECT_FALSE(uploaded("VideoPopupClose.png")) << "level 5's picture";

    h.advance(6.05);
    h.frames(1);
    ASSERT_EQ(runningLevel(h), 2);
    EXPECT_TRUE(uploaded("Exit_Yes.png")) << "kept for the level it was loaded for";
    // An empty scene replaces level 2, so nothing is left to keep its pictures in the cache.
    h.open(Scene::create());
    h.frames(1);
    EXPECT_EQ(TextureCache::instance().find("Exit_Yes.png"), nullptr) << "let go with that level";
}

TEST_F(LoadingPreloadTest, AfterTheLastLevelTheFirstLevelsPicturesArePreloaded) {
    WhichLevel = 12;
    // The number after WhichLevel, wrapped past the last level: 12 leads to 1, 0 to 1 and 11 to
    // 12.
    EXPECT_EQ(Loading_Screen::levelToPreload(), 1);
    WhichLevel = 0;
    EXPECT_EQ(Loading_Screen::levelToPreload(), 1);
    WhichLevel = 11;
    EXPECT_EQ(Loading_Screen::levelToPreload(), 12);
}

TEST_F(LoadingPreloadTest, AMissingOrBrokenListMeansNoPreloadSaidOnceAndTheLevelStillOpens) {
    OffscreenGl::renderer();
    for (const char* list : {"", "two\tExit_Yes.png\n"}) {
        SCOPED_TRACE(list);
        // An empty text writes no file, and SetUp linked none, so the list is missing until a case
        // writes one.
        if (*list) writeList(list);
        // Cleared once per list and not per round, so a count of 1 after two rounds shows that the
        // second screen stayed silent.
        h.log().clear();
        for (int round = 0; round < 2; ++round) {
            WhichLevel = 1;
            h.open(Loading_Screen::createScene());
            EXPECT_EQ(h.find<Loading_Screen>()->getPreloader(), nullptr);
            h.advance(6.05);
            h.frames(1);
            EXPECT_EQ(runningLevel(h), 2);
        }
        EXPECT_EQ(h.log().count("loading: no preload"), 1);
    }
}

}  // namespace
