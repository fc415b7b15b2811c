// The hair salon: each tool's strokes, what each phase accepts and refuses, the dyes, the
// dryer's loop, lifting and second fingers, and the end of the level.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "game/frame/Routing.h"
#include "game/levels/hairsalon/HairSalon.h"
#include "game/screens/SettingPanel.h"
#include "game/shell/Globals.h"
#include "game/toolkit/ToolSlot.h"
#include "support/LevelTest.h"

using namespace eng;
using salon::Hair;

namespace {

// A child's hand in the salon: takes tools at their place on the tray and strokes the hair.
class Salon {
public:
    void open(GameHarness& game) {
        h = &game;
        level = game.find<HairSalon>();
    }

    Vec2 toolAt(int i) const { return GameHarness::centreOf(level->getTool(i)); }
    // Two points over the hair, taken in turn so every move really moves.
    Vec2 overHair(int k) const { return GameHarness::at(level, {k % 2 ? 370.0f : 390.0f, 800}); }

    void take(int tool, int finger = 0) {
        h->press(toolAt(tool), finger);
        h->frames(1);
    }
    void strokes(int n, int finger = 0) {
        for (int k = 0; k < n; ++k) {
            h->move(overHair(k), finger);
            h->frames(1);
        }
    }
    void lift(int finger = 0) {
        h->release(overHair(0), finger);
        h->frames(1);
    }
    void openDyes() {
        h->tap(toolAt(salon::kColourTool));
        h->frames(1);
        h->advance(1.05);
    }
    // Takes the tool, gives it its strokes and waits for the next tool to be lit.
    void finish(int tool, int n) {
        take(tool);
        strokes(n);
        lift();
        h->advance(3.1);
    }
    void finishTheCare() {
        for (int tool = 0; tool <= salon::kScissors; ++tool) finish(tool, 251);
    }
    // Plays every phase before the dryer, with the dye of the given swatch.
    void playToTheDryer(int swatch) {
        finishTheCare();
        openDyes();
        finish(swatch, 246);
    }

    int opacity(Hair set) const { return level->getHair(set)[0]->getOpacity(); }
    // Whether a tap at p was claimed: only a claimed touch gets its end, which logs its point.
    bool tapIsClaimed(Vec2 p) {
        char line[64];
        Vec2 local = level->convertToNodeSpace(p);
        std::snprintf(line, sizeof line, "%.0f, %.0f", local.x, local.y);
        const int before = h->logLines(line);
        h->tap(p);
        h->frames(1);
        return h->logLines(line) > before;
    }

    GameHarness* h = nullptr;
    HairSalon* level = nullptr;
};

// Most behaviour is checked on the design screen, where the tray is not lowered.
class HairSalonTest : public LevelTest {
protected:
    void SetUp() override {
        openLevel(2, {768, 1300});
        hand.open(game());
        ASSERT_NE(hand.level, nullptr);
    }
    Salon hand;
};

class HairSalonScreensTest : public LevelScreensTest {
protected:
    void SetUp() override {
        openLevel(2);
        hand.open(game());
        ASSERT_NE(hand.level, nullptr);
    }
    Salon hand;
};

}  // namespace

TEST_P(HairSalonScreensTest, EachToolIsDoneAtItsOwnStrokeCountAndTheLevelEndsWithTheFinishedHairdo) {
    const struct {
        const char* tool;
        int index;
        int strokes;
    } phases[] = {
        {"hair butter", 0, 251}, {"comb", 1, 251},  {"brush", 2, 251}, {"scissors", 3, 251},
        {"red dye", 8, 246},     {"dryer", 5, 251}, {"spray", 6, 90},
    };
    int done = 0;
    for (const auto& p : phases) {
        if (salon::isSwatch(p.index)) hand.openDyes();
        hand.take(p.index);
        ASSERT_NE(hand.level->getDragged(), nullptr) << p.tool;
        hand.strokes(p.strokes - 1);
        EXPECT_EQ(doneCount(), done) << p.tool << ": not done one stroke early";
        EXPECT_NE(hand.level->getDragged(), nullptr) << p.tool;
        hand.strokes(1);
        EXPECT_EQ(doneCount(), ++done) << p.tool << ": done at " << p.strokes;
        hand.lift();
        game().advance(3.1);
    }
    Sprite* main = hand.level->getMainHair();
    EXPECT_EQ(main->getFileName(), "HS_Hair_Main_3.png");
    EXPECT_EQ(main->getOpacity(), 255);
    EXPECT_EQ(main->getColor(), (Color3B{218, 57, 57}));
    for (Hair set : {Hair::Set3, Hair::Set2, Hair::Set1, Hair::Colour}) EXPECT_EQ(hand.opacity(set), 0);
    EXPECT_TRUE(hand.level->getSettingPanel()->getNextButton()->isVisible());
    // Every finished tool flies off with the closing sound; the dye stays put and plays none.
    EXPECT_EQ(game().audio().playCount("pop_up_close.mp3"), 6);
}
INSTANTIATE_TEST_SUITE_P(Screens, HairSalonScreensTest, ::testing::ValuesIn(kPlayScreens), screenName);

TEST_F(HairSalonTest, OnlyTheLitToolCanBeTakenAndAMissStillClaimsTheTouch) {
    EXPECT_TRUE(hand.tapIsClaimed(hand.toolAt(1)));  // dimmed, waiting its turn
    EXPECT_EQ(hand.level->getDragged(), nullptr);
    EXPECT_EQ(game().audio().playCount("TapSound.mp3"), 0);
    EXPECT_TRUE(hand.tapIsClaimed(hand.toolAt(salon::kDryer)));  // not brought in yet
    EXPECT_EQ(hand.level->getDragged(), nullptr);
    game().back();  // the back key does nothing here
    game().frames(2);
    EXPECT_EQ(game().find<HairSalon>(), hand.level);

    hand.finish(0, 251);
    EXPECT_TRUE(hand.tapIsClaimed(hand.toolAt(0)));  // used: taken for good
    EXPECT_EQ(hand.level->getDragged(), nullptr);
    hand.take(1);
    EXPECT_NE(hand.level->getDragged(), nullptr);
}

TEST_F(HairSalonTest, TheColourToolIsTappedNotTakenAndOpensTheDyes) {
    hand.finishTheCare();
    Vec2 colours = hand.toolAt(salon::kColourTool);
    game().drag(colours, hand.overHair(0), 0.3);  // not claimed: nothing follows the finger
    game().frames(1);
    EXPECT_EQ(hand.level->getDragged(), nullptr);
    EXPECT_EQ(hand.opacity(Hair::Set2), 255);
    EXPECT_EQ(hand.level->getTool(salon::kColourTool)->getOpacity(), 255);
    for (int i = 0; i < salon::kToolCount; ++i) {
        EXPECT_FLOAT_EQ(hand.level->getTool(i)->getScale(), salon::isSwatch(i) ? 1.0f : 0.0f) << "tool " << i;
    }
    // The tap holds input for 1 s: a swatch cannot be taken yet, and the touch is refused.
    EXPECT_FALSE(hand.tapIsClaimed(hand.toolAt(7)));
    game().advance(0.7);
    hand.take(7);
    EXPECT_NE(hand.level->getDragged(), nullptr);
    EXPECT_EQ(hand.level->getDragged()->getColor(), (Color3B{86, 233, 97}));
}

TEST_F(HairSalonTest, AnotherDyeStartsTheColouringAgainAndTheSameDyeCarriesOn) {
    hand.finishTheCare();
    hand.openDyes();
    hand.take(8);  // red
    hand.strokes(50);
    hand.lift();
    EXPECT_EQ(hand.opacity(Hair::Set2), 205);
    EXPECT_EQ(hand.opacity(Hair::Colour), 50);

    hand.take(9);  // pink: the same red component, another colour
    EXPECT_EQ(hand.opacity(Hair::Set2), 255);
    EXPECT_EQ(hand.opacity(Hair::Colour), 0);
    for (Sprite* s : hand.level->getHair(Hair::Colour)) EXPECT_EQ(s->getColor(), (Color3B{218, 57, 163}));
    hand.strokes(20);
    hand.lift();
    hand.take(9);
    EXPECT_EQ(hand.opacity(Hair::Set2), 235);  // carried on
    hand.strokes(226);
    EXPECT_EQ(doneCount(), 5);
    EXPECT_EQ(hand.level->getMainHair()->getColor(), (Color3B{218, 57, 163}));
}

TEST_F(HairSalonTest, TheDryerBlowsOnlyWhileHeldAndTheFoldedDyesCannotBeTaken) {
    hand.playToTheDryer(7);  // green
    // Swatch 8 lies folded at scale 0 at (130, 150): a tap on that very point takes nothing.
    EXPECT_TRUE(hand.tapIsClaimed({130, 150}));
    EXPECT_EQ(hand.level->getDragged(), nullptr);
    EXPECT_EQ(hand.opacity(Hair::Set2), 0);
    EXPECT_EQ(hand.opacity(Hair::Colour), 255);

    hand.take(salon::kDryer);
    EXPECT_EQ(hand.level->getDragged()->getFileName(), "HS_Tool_Hair Dray2.png");
    auto blower = [&] { return game().audio().effectPlays("blower.mp3"); };
    ASSERT_EQ(blower().size(), 1u);
    EXPECT_TRUE(game().audio().isPlaying(blower().back().id));
    hand.strokes(128);
    EXPECT_EQ(hand.level->getMainHair()->getOpacity(), 255);  // full after 128 strokes...
    EXPECT_EQ(hand.opacity(Hair::Colour), 127);               // ...while the dye goes on fading
    hand.lift();
    EXPECT_FALSE(game().audio().isPlaying(blower().back().id));

    hand.take(salon::kDryer);
    ASSERT_EQ(blower().size(), 2u);
    hand.strokes(123);
    EXPECT_EQ(doneCount(), 6);
    EXPECT_FALSE(game().audio().isPlaying(blower().back().id));
    EXPECT_EQ(hand.level->getMainHair()->getOpacity(), 255);
    EXPECT_EQ(hand.opacity(Hair::Colour), 0);
}

TEST_F(HairSalonTest, LiftingKeepsTheProgressAndASecondFingerMovesTheHeldTool) {
    hand.take(0);
    hand.strokes(100);
    hand.lift();
    EXPECT_EQ(hand.level->getDragged(), nullptr);
    EXPECT_EQ(hand.level->getMainHair()->getOpacity(), 155);
    EXPECT_EQ(hand.opacity(Hair::Set3), 100);
    EXPECT_TRUE(ToolSlot::isPickable(hand.level->getTool(0)));

    hand.take(0);
    game().press(inLayer({600, 1000}), 1);  // claimed, picks nothing
    game().frames(1);
    hand.strokes(50, 1);
    EXPECT_EQ(hand.level->getMainHair()->getOpacity(), 105);
    EXPECT_NEAR(hand.level->getDragged()->getPositionX(), 370, 0.01);

    // A cancelled touch leaves the tool in hand until the next touch ends.
    game().cancel(hand.overHair(0), 0);
    game().frames(1);
    EXPECT_TRUE(game().log().contains("touch cancelled"));
    EXPECT_NE(hand.level->getDragged(), nullptr);
    hand.lift(1);
    EXPECT_EQ(hand.level->getDragged(), nullptr);
    EXPECT_EQ(hand.level->getMainHair()->getOpacity(), 105);
}
