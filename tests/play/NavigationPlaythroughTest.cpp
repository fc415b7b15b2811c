// Whole walks through the game as a child would tap them, headless, on two phone shapes.
#include <gtest/gtest.h>

#include "game/screens/ExitPopup.h"
#include "game/screens/LevelScreen.h"
#include "game/screens/Loading_Screen.h"
#include "game/screens/MainScreen.h"
#include "game/screens/SettingPanel.h"
#include "game/shell/Globals.h"
#include "support/GameHarness.h"
#include "tests/game/RunningLevel.h"

namespace {

struct Screen {
    int width, height;
};

class NavigationPlaythroughTest : public ::testing::TestWithParam<Screen> {
protected:
    GameHarness game{{.width = GetParam().width, .height = GetParam().height, .seed = 7}};

    template <class T>
    T* running() {
        return game.find<T>();
    }
    // Taps a node and lets the game run for the given seconds.
    void tapAndWait(eng::Node* node, double seconds) {
        ASSERT_NE(node, nullptr);
        game.tapNode(node);
        game.advance(seconds);
    }
};

TEST_P(NavigationPlaythroughTest, TitleToALevelAndBackThroughTheMenus) {
    game.advance(1.0);
    ASSERT_NE(running<MainScreen>(), nullptr);
    tapAndWait(running<MainScreen>()->getPlayButton(), 1.0);

    LevelScreen* ring = running<LevelScreen>();
    ASSERT_NE(ring, nullptr);
    game.advance(1.0);
    tapAndWait(ring->getLevelButton(2), 1.0);
    EXPECT_TRUE(game.log().contains("WhichLevel==3"));
    LevelFrame* level = runningLevelFrame(game);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(runningLevel(game), 3);

    // settings -> home -> yes: back on the ring, which still takes taps
    game.advance(2.0);
    SettingPanel* panel = level->getSettingPanel();
    tapAndWait(panel->getSettingsButton(), 1.5);
    tapAndWait(panel->getHomeButton(), 1.0);
    ExitPopup* popup = running<ExitPopup>();
    ASSERT_NE(popup, nullptr);
    tapAndWait(popup->getYesButton(), 1.0);
    ring = running<LevelScreen>();
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(WhichLevel, 0);

    // the ring's home fades back to the title
    game.advance(1.0);
    tapAndWait(ring->getHomeButton(), 2.0);
    EXPECT_NE(running<MainScreen>(), nullptr);
}

TEST_P(NavigationPlaythroughTest, NextAfterTheLastLevelLeadsThroughLoadingToLevelOne) {
    game.advance(1.0);
    tapAndWait(running<MainScreen>()->getPlayButton(), 1.0);
    game.advance(1.0);
    tapAndWait(running<LevelScreen>()->getLevelButton(11), 1.0);
    ASSERT_EQ(runningLevel(game), 12);

    // skip to the end of level 12: its next button comes out
    SettingPanel* panel = finishRunningLevel(game);
    ASSERT_NE(panel, nullptr);
    game.advance(2.0);
    tapAndWait(panel->getNextButton(), 1.5);
    ASSERT_NE(running<Loading_Screen>(), nullptr);
    game.advance(6.5);
    EXPECT_EQ(runningLevel(game), 1);
    EXPECT_EQ(WhichLevel, 1);
    EXPECT_GE(game.hostCalls("interstitialAd") + game.hostCalls("showInterstitial"), 1);
}

INSTANTIATE_TEST_SUITE_P(Phones, NavigationPlaythroughTest,
                         ::testing::Values(Screen{768, 1300}, Screen{1080, 1920}, Screen{1080, 2340}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
