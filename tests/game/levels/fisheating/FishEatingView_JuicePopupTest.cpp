// The juice popup: the jar's phases (tapped at 254 and 252 only), one fruit that colours the
// juice, the milk, the lid, a blender loop that stops after 2.5 s or with the scene, and the
// hand-over of the juice to the level while the popup still shrinks.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioEngine.h"
#include "game/screens/ExitPopup.h"
#include "game/screens/LevelScreen.h"
#include "game/screens/SettingPanel.h"
#include "game/toolkit/LoopingSounds.h"
#include "tests/game/levels/fisheating/FishEatingFixture.h"

using namespace eng;

namespace {

class JuicePopupTest : public FishEatingFixture {
protected:
    // The level played up to the juice glass, and the popup opened.
    void SetUp() override {
        FishEatingFixture::SetUp();
        firstRow();
        secondRow();
        openJuice();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(until([&] { return popupReady() && !level->guardRunning(); }, 2));
    }
    bool picks(Vec2 at) {
        h.press(at);
        h.frames(1);
        bool picked = popup->getDragged() != nullptr;
        h.release(at);
        h.frames(1);
        return picked;
    }
    int taps() const { return h.audio().playCount("TapSound.mp3"); }
    Vec2 switchAt() const { return GameHarness::centreOf(popup->getBlenderSwitch()); }
    // A tap on the jar or the switch that does nothing: no tap sound, the jar keeps its phase.
    void expectIgnored(Vec2 at, const char* what) {
        int before = taps();
        int phase = popup->getJar()->getOpacity();
        h.tap(at);
        h.frames(1);
        EXPECT_EQ(taps(), before) << what;
        EXPECT_EQ(popup->getJar()->getOpacity(), phase) << what;
    }
};

TEST_F(JuicePopupTest, EachPhaseTakesOnlyItsOwnTapOrItem) {
    EXPECT_FALSE(picks(itemAt(0)));  // fruits wait dimmed
    jarOpen();
    EXPECT_EQ(popup->getJar()->getOpacity(), Popup::kJarOpen);
    waitForItem(0);
    expectIgnored(switchAt(), "switch before the fruit");  // the switch lies in the jar's box too
    EXPECT_FALSE(picks(itemAt(Popup::kMilk)));
    EXPECT_FALSE(picks(topOf(Popup::kJar)));  // the jar is never dragged
    expectIgnored(topOf(Popup::kJar), "jar with the lid off");

    // A fruit dropped beside the jar comes back and can be tried again.
    h.drag(itemAt(1), dropPoint() + Vec2{0, -40 - 80 - 2}, 0.3);
    EXPECT_EQ(popup->getDragged(), nullptr);
    EXPECT_TRUE(ToolSlot::isPickable(popup->getItem(1)));
    fruitIn(1);
    waitForItem(Popup::kMilk);
    for (int other : {0, 2, 3, 4}) EXPECT_FALSE(picks(itemAt(other))) << other;
    EXPECT_FALSE(picks(topOf(Popup::kLid)));
    expectIgnored(switchAt(), "switch before the milk");
    milkIn();
    waitForItem(Popup::kLid);
    expectIgnored(topOf(Popup::kJar), "jar with the milk in");
    lidOn();
    EXPECT_EQ(popup->getItem(Popup::kLid)->getOpacity(), 253);
    blend();
    EXPECT_EQ(popup->getBlenderSwitch()->getFileName(), "FEV_Popup_Blenderon.png");
    EXPECT_EQ(popup->getBlenderSwitch()->getOpacity(), 253);  // a switch that runs once
    pour();
    EXPECT_EQ(popup->getJar()->getOpacity(), Popup::kJarPouring);
}

TEST_F(JuicePopupTest, TheBlenderLoopStopsExactlyTwoAndAHalfSecondsAfterTheSwitch) {
    jarOpen();
    fruitIn(0);
    milkIn();
    lidOn();
    blend();
    unsigned loop = popup->getBlenderSound();
    ASSERT_NE(loop, 0u);
    auto plays = h.audio().effectPlays("CommonMachine.mp3");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_TRUE(plays[0].loop);
    ASSERT_TRUE(until([&] { return !h.audio().isPlaying(loop); }, 3));
    double stopped = -1;
    for (const AudioEvent& e : h.audio().events()) {
        if (e.kind == AudioEvent::Kind::StopEffect && e.id == loop) stopped = e.time;
    }
    EXPECT_NEAR(stopped - plays[0].time, 2.5, 0.5 / 60);
    EXPECT_EQ(popup->getJar()->getOpacity(), Popup::kJarBlended);
}

// Home, yes, and the switch tapped while the quit answer is on its way (the exit popup claims no
// touch then): the level is replaced and the blender loop must end with it.
TEST_F(JuicePopupTest, TheBlenderLoopEndsWhenTheLevelIsLeftMidBlend) {
    jarOpen();
    fruitIn(0);
    milkIn();
    lidOn();
    ASSERT_TRUE(until([&] { return popup->getBlenderSwitch()->getOpacity() == 255 && popupReady(); }, 5));
    SettingPanel* panel = level->getSettingPanel();
    h.tapNode(panel->getSettingsButton());
    h.advance(1.05);
    h.tapNode(panel->getHomeButton());
    h.advance(0.6);
    auto* quit = h.find<ExitPopup>();
    ASSERT_NE(quit, nullptr);
    h.tapNode(quit->getYesButton());
    h.advance(0.1);
    h.tap(switchAt());
    auto plays = h.audio().effectPlays("CommonMachine.mp3");
    ASSERT_EQ(plays.size(), 1u);
    ASSERT_TRUE(until([&] { return h.find<LevelScreen>() != nullptr; }, 1));
    h.frames(2);
    EXPECT_FALSE(h.audio().isPlaying(plays[0].id));
    EXPECT_EQ(PlayingLoopCount(), 0);
}

TEST_F(JuicePopupTest, TheJuiceHandedToTheLevelIsTheDroppedFruitsAndComesBeforeThePopupGoes) {
    jarOpen();
    fruitIn(3);
    EXPECT_EQ(popup->getJuiceLayer()->getColor(), (Color3B{255, 134, 42}));
    EXPECT_EQ(popup->getPopupJuice()->getFileName(), "FEV_Popup_Juice4.png");
    milkIn();
    lidOn();
    blend();
    pour();
    int closes = h.audio().playCount("pop_up_close.mp3");
    ASSERT_TRUE(until([&] { return h.audio().playCount("pop_up_close.mp3") > closes; }, 7));
    double closing = h.audio().effectPlays("pop_up_close.mp3").back().time;
    ASSERT_TRUE(until([&] { return level->getJuiceFill()->getOpacity() == 255; }, 1));
    EXPECT_LT(h.time() - closing, 0.5);
    EXPECT_NE(h.find<Popup>(), nullptr);  // still shrinking
    EXPECT_EQ(level->getJuiceFill()->getFileName(), "FEV_Popup_Juice4.png");
    EXPECT_EQ(level->getTool(FishEatingView::kJuiceTool)->getName(), FishEatingView::kOnPlate);
    waitForTool(FishEatingView::kJuiceTool);
    EXPECT_EQ(h.find<Popup>(), nullptr);
}

// Each fruit's juice picture and colour, as the pour leaves them.
TEST(JuicePopupFruits, EachFruitHasItsOwnJuice) {
    const struct {
        int fruit;
        const char* picture;
        Color3B colour;
    } fruits[] = {{0, "FEV_Popup_Juice1.png", {255, 45, 72}},  {1, "FEV_Popup_Juice2.png", {255, 208, 63}},
                  {2, "FEV_Popup_Juice3.png", {231, 74, 231}}, {3, "FEV_Popup_Juice4.png", {255, 134, 42}},
                  {4, "FEV_Popup_Juice5.png", {255, 62, 62}}};
    for (const auto& f : fruits) {
        GameHarness h({.width = 768, .height = 1300});
        h.open(FishEatingView_JuicePopup::createScene());
        auto* popup = h.find<FishEatingView_JuicePopup>();
        ASSERT_NE(popup, nullptr);
        h.tap(GameHarness::centreOf(popup->getJar()) + Vec2{0, 200});
        h.advance(2.1);
        Vec2 drop = GameHarness::at(popup, FishEatingView_JuicePopup::kDropCentre);
        h.drag(GameHarness::centreOf(popup->getItem(f.fruit)), drop, 0.3);
        EXPECT_EQ(popup->getPopupJuice()->getFileName(), f.picture) << f.fruit;
        EXPECT_EQ(popup->getJuiceLayer()->getColor(), f.colour) << f.fruit;
    }
}

}  // namespace
