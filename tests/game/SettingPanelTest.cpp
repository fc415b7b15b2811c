// The in-level menu: a drop-down that opens and closes from the settings button without double
// animations, a next button only once the level is done, the music switch shared with the title
// screen, and home that silences the level and brings up the quit confirmation.
#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "game/screens/ExitPopup.h"
#include "game/screens/Loading_Screen.h"
#include "game/screens/MainScreen.h"
#include "game/screens/SettingPanel.h"
#include "game/shell/Globals.h"
#include "support/GameHarness.h"
#include "tests/game/PanelFixture.h"

using namespace eng;

namespace {

class SettingPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.open(PanelLevel::createScene());
        level = h.find<PanelLevel>();
        ASSERT_NE(level, nullptr);
        panel = level->panel();
        win = Director::instance().getVisibleSize();
    }
    // Where the settings button rests, in the menu's space.
    Vec2 corner() const { return {70, win.height - 120}; }
    Vec2 dropDownAt(int i, float step) const { return {70, win.height - 120 - step * i}; }
    MenuItemImage* dropDown(int i) const {
        MenuItemImage* items[] = {panel->getHomeButton(), panel->getSoundButton(),
                                  panel->getMoreAppsButton()};
        return items[i - 1];
    }
    void expectDropDownAt(float step, bool visible) const {
        for (int i = 1; i <= 3; ++i) {
            Vec2 want = dropDownAt(i, step);
            EXPECT_NEAR(dropDown(i)->getPositionX(), want.x, 0.01) << i;
            EXPECT_NEAR(dropDown(i)->getPositionY(), want.y, 0.01) << i;
            EXPECT_EQ(dropDown(i)->isVisible(), visible) << i;
        }
    }
    void openDropDown() {
        h.tapNode(panel->getSettingsButton());
        h.advance(1.05);
    }

    GameHarness h{{.width = 1080, .height = 1920}};
    PanelLevel* level = nullptr;
    SettingPanel* panel = nullptr;
    Size win;
};

TEST_F(SettingPanelTest, SetUpPutsEverythingOnTheSettingsButtonAndHidesNext) {
    EXPECT_FLOAT_EQ(panel->getPositionY(), -35 - 2 * HeightAdjust);
    EXPECT_EQ(panel->getSettingsButton()->getPosition(), corner());
    expectDropDownAt(0, false);
    EXPECT_EQ(panel->getNextButton()->getPosition(), Vec2(win.width - 70, win.height - 120));
    EXPECT_FALSE(panel->getNextButton()->isVisible());
    EXPECT_FALSE(panel->getIsOpen());
    int tags[] = {1000, 1001, 1002, 1003, 1004};
    MenuItem* items[] = {panel->getSettingsButton(), panel->getHomeButton(), panel->getSoundButton(),
                         panel->getMoreAppsButton(), panel->getNextButton()};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(items[i]->getTag(), tags[i]);
    // On screen the settings button sits in the top-left corner whatever the screen's height.
    Vec2 world = GameHarness::centreOf(panel->getSettingsButton());
    EXPECT_NEAR(world.y, 1145 + HeightAdjust, 0.01);
}

TEST_F(SettingPanelTest, TheNextButtonCannotBeTappedBeforeTheLevelIsDone) {
    h.tapNode(panel->getNextButton());
    h.advance(2);
    EXPECT_EQ(h.audio().playCount("TapSound.mp3"), 0);
    EXPECT_EQ(h.find<Loading_Screen>(), nullptr);
    EXPECT_EQ(h.find<PanelLevel>(), level);
}

TEST_F(SettingPanelTest, TheDropDownOpensAndClosesWithoutDoubleAnimations) {
    h.tapNode(panel->getSettingsButton());
    EXPECT_TRUE(panel->getIsOpen());
    EXPECT_EQ(h.audio().playCount("TapSound.mp3"), 1);
    // A second tap while the items slide out is ignored: they are off for a second.
    h.advance(0.5);
    h.tapNode(panel->getSettingsButton());
    EXPECT_TRUE(panel->getIsOpen());
    EXPECT_EQ(h.audio().playCount("TapSound.mp3"), 1);
    h.advance(0.55);
    expectDropDownAt(100, true);  // the pictures are 100 high: one below the other
    EXPECT_TRUE(panel->getHomeButton()->isEnabled());

    h.tapNode(panel->getSettingsButton());
    EXPECT_FALSE(panel->getIsOpen());
    h.advance(0.5);
    EXPECT_TRUE(dropDown(3)->isVisible());  // still on its way up
    h.tapNode(panel->getSettingsButton());
    EXPECT_FALSE(panel->getIsOpen());
    h.advance(0.55);
    expectDropDownAt(0, false);
    EXPECT_EQ(h.audio().playCount("TapSound.mp3"), 2);
}

// Level complete lays the hidden items out (h + 10) apart, yet the next opening starts from the
// settings button again and lands exactly where it lands before the level was done.
TEST_F(SettingPanelTest, LevelCompleteShowsNextAndLeavesTheDropDownOpeningFromTheSettingsButton) {
    panel->OpenSettingPanel();
    EXPECT_FALSE(panel->getNextButton()->isEnabled());
    EXPECT_TRUE(panel->getNextButton()->isVisible());
    h.tapNode(panel->getSettingsButton());  // off for a second
    EXPECT_FALSE(panel->getIsOpen());
    h.advance(1.05);
    expectDropDownAt(110, false);
    EXPECT_FALSE(panel->getIsOpen());
    EXPECT_TRUE(panel->getNextButton()->isEnabled());
    EXPECT_GT(panel->getNextButton()->getNumberOfRunningActions(), 0);  // the endless pulse

    openDropDown();
    expectDropDownAt(100, true);
    h.tapNode(panel->getSettingsButton());
    h.advance(1.05);
    expectDropDownAt(0, false);
    openDropDown();
    expectDropDownAt(100, true);
}

TEST_F(SettingPanelTest, LevelCompleteWhileOpenKeepsTheItemsShowing) {
    openDropDown();
    panel->OpenSettingPanel();
    h.advance(1.05);
    expectDropDownAt(110, true);
    EXPECT_TRUE(panel->getIsOpen());
    h.tapNode(panel->getSettingsButton());
    h.advance(1.05);
    expectDropDownAt(0, false);
}

// The level may finish while the drop-down is still sliding shut: it must end up hidden all the same.
TEST_F(SettingPanelTest, LevelCompleteDuringTheClosingSlideLeavesTheDropDownHidden) {
    openDropDown();
    h.tapNode(panel->getSettingsButton());
    h.advance(0.5);
    panel->OpenSettingPanel();
    h.advance(1.05);
    EXPECT_FALSE(panel->getIsOpen());
    expectDropDownAt(110, false);
}

TEST_F(SettingPanelTest, SoundSilencesTheMusicAndTheTitleScreenShowsTheSameState) {
    openDropDown();
    h.tapNode(panel->getSoundButton());
    EXPECT_FALSE(music);
    EXPECT_NEAR(h.audio().backgroundMusicVolume(), 0, 1e-6);
    EXPECT_GT(h.audio().backgroundMusicVolume(), 0);  // the panel's silence is not a hard zero
    auto* picture = dynamic_cast<Sprite*>(panel->getSoundButton()->getNormalImage());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getFileName(), "Setting_SoundOff.png");

    h.open(MainScreen::createScene());
    MainScreen* title = h.find<MainScreen>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getSoundButton()->getFileName(), "MS_SoundOff.png");

    // A level built while the music is off shows the off picture and keeps the music silent.
    h.open(PanelLevel::createScene());
    panel = h.find<PanelLevel>()->panel();
    picture = dynamic_cast<Sprite*>(panel->getSoundButton()->getNormalImage());
    EXPECT_EQ(picture->getFileName(), "Setting_SoundOff.png");
    EXPECT_FLOAT_EQ(h.audio().backgroundMusicVolume(), 0);

    openDropDown();
    h.tapNode(panel->getSoundButton());
    EXPECT_TRUE(music);
    EXPECT_FLOAT_EQ(h.audio().backgroundMusicVolume(), BgVolume);
}

TEST_F(SettingPanelTest, HomeStopsEveryEffectAndOpensTheQuitConfirmation) {
    openDropDown();
    unsigned shower = Audio::get().playEffect("shower.mp3", true);
    ASSERT_TRUE(h.audio().isPlaying(shower));
    h.tapNode(panel->getHomeButton());
    EXPECT_FALSE(h.audio().isPlaying(shower));
    EXPECT_EQ(h.audio().playCount("TapSound.mp3"), 2);  // settings, then home
    auto* popup = dynamic_cast<ExitPopup*>(panel->getChildByTag(1000));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), 100);
    EXPECT_FLOAT_EQ(popup->getPositionY(), HeightAdjust);
}

TEST_F(SettingPanelTest, ItemsAreIgnoredForJustOverHalfASecondAfterHome) {
    openDropDown();
    h.tapNode(panel->getHomeButton());
    h.advance(0.45);
    // The popup swallows taps once it listens; the hold also covers a tap that reaches the panel.
    panel->ActionOnSettingPanel(panel->getSettingsButton());
    EXPECT_TRUE(panel->getIsOpen());
    panel->ActionOnSettingPanel(panel->getMoreAppsButton());
    EXPECT_EQ(h.hostCalls("moreApps"), 0);
    h.advance(0.1);
    panel->ActionOnSettingPanel(panel->getMoreAppsButton());
    EXPECT_EQ(h.hostCalls("moreApps"), 1);
}

TEST_F(SettingPanelTest, MoreAppsAsksTheHost) {
    openDropDown();
    h.tapNode(panel->getMoreAppsButton());
    EXPECT_EQ(h.hostCalls("moreApps"), 1);
}

TEST_F(SettingPanelTest, NextSwitchesTheItemsOffAndShowsTheLoadingScreenASecondLater) {
    panel->OpenSettingPanel();
    h.advance(1.05);
    h.tapNode(panel->getNextButton());
    EXPECT_EQ(h.audio().playCount("TapSound.mp3"), 1);
    EXPECT_FALSE(panel->getNextButton()->isEnabled());
    EXPECT_FALSE(panel->getSettingsButton()->isEnabled());
    h.advance(0.9);
    EXPECT_EQ(h.find<PanelLevel>(), level);
    h.advance(0.15);
    EXPECT_NE(h.find<Loading_Screen>(), nullptr);
}

}  // namespace
