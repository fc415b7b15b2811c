// The hand wash: the scrub lathers the hand in one drop, the brush, the shower and the towel each
// end at their threshold and not a move before, a lifted tool keeps its progress and its sound
// stops, and the end bursts and fades into the nail hand scene as the same level.
#include "engine/particles/ParticleSystem.h"
#include "game/toolkit/LoopingSounds.h"
#include "game/toolkit/ToolSlot.h"
#include "tests/game/levels/nailart/NailArtFixture.h"

using namespace eng;

namespace {

using Tool = NailArtHandWash::Tool;

// Plays the hand wash's four tools through simulated touches and checks which tool can be taken,
// how opaque the overlays are, and which log lines and sounds each step leaves. The scene is
// opened anew for each test, and playUpTo then plays the earlier steps in order, because a later
// tool stays dimmed until its turn. Steps end after a number of moves, one frame each, while the
// waits bracket delays in seconds. A change to either in the level has to be matched here and in
// the fixture's play helpers.
class NailArtHandWashTest : public NailArtFixture {
protected:
    void SetUp() override { openHandWash(); }
    // The tag is checked besides the opacity because it is what marks a slot as taken. The
    // finished scrub, for example, stays visible but has opacity 100 and the taken tag, so it
    // fails on both.
    bool litAndFree(int k) const {
        Sprite* t = wash->getTool(k);
        return t->isVisible() && t->getOpacity() == 255 && t->getTag() != ToolSlot::kTakenTag;
    }
};

TEST_F(NailArtHandWashTest, OnlyTheScrubIsLitAtTheStart) {
    EXPECT_TRUE(litAndFree(Tool::kScrub));
    for (int k : {Tool::kBrush, Tool::kShower, Tool::kTowel}) EXPECT_EQ(wash->getTool(k)->getOpacity(), 100) << k;
    EXPECT_EQ(wash->getDirt()->getOpacity(), 255);
    EXPECT_EQ(wash->getBubbles()->getOpacity(), 0);
    EXPECT_EQ(wash->getDrops()->getOpacity(), 0);
    rubWith(Tool::kBrush, 5);  // a dimmed tool cannot be taken
    EXPECT_FALSE(wash->getDraggedTool().isHolding());
    lift();
}

TEST_F(NailArtHandWashTest, TheScrubOffTheHandDoesNothingAndOnItLathersAndLightsTheBrush) {
    h.press(GameHarness::centreOf(wash->getTool(Tool::kScrub)));
    h.frames(1);
    h.move(inLayer({650, 1000}));  // its box is nowhere near the hand's centre
    h.frames(1);
    lift();
    EXPECT_TRUE(litAndFree(Tool::kScrub)) << "lifted, it goes back lit";
    EXPECT_EQ(wash->getLather()->getOpacity(), 0);

    // One move over the hand is enough, and the hold ends while the finger is still down.
    rubWith(Tool::kScrub, 1);
    EXPECT_FALSE(wash->getDraggedTool().isHolding()) << "the bottle pours by itself";
    lift();
    h.advance(1.6);
    EXPECT_EQ(wash->getLather()->getOpacity(), 255);
    // Brings the wait to 3.7 s, and the next one to 3.85 s, so the two checks bracket the moment
    // the brush lights.
    h.advance(3.7 - 1.6);
    EXPECT_FALSE(litAndFree(Tool::kBrush));
    h.advance(0.15);
    EXPECT_TRUE(litAndFree(Tool::kBrush)) << "lit 3.8 s after the drop";
    Sprite* scrub = wash->getTool(Tool::kScrub);
    EXPECT_TRUE(scrub->isVisible());
    EXPECT_EQ(scrub->getOpacity(), 100);
    EXPECT_EQ(scrub->getTag(), ToolSlot::kTakenTag) << "a finished tool cannot be taken again";
}

struct RubCase {
    int tool;
    int moves;
};

class NailArtRubThreshold : public NailArtHandWashTest, public ::testing::WithParamInterface<RubCase> {};

TEST_P(NailArtRubThreshold, EndsAtItsMoveAndNotOneBefore) {
    const RubCase c = GetParam();
    playUpTo(c.tool);
    ASSERT_TRUE(litAndFree(c.tool));
    // Earlier steps write lines too: the towel case starts with the brush's line already logged,
    // so only the difference counts.
    int doneLines = h.log().count("Done");
    // The three counts are odd, so this stops on the shifted point (for 241 the last i is 239, 4
    // units to the right) and the single move below really changes the position.
    rubWith(c.tool, c.moves - 1);
    EXPECT_TRUE(wash->getDraggedTool().isHolding()) << "not done one move before";
    h.move(inLayer(kRubAt[c.tool]));
    h.frames(1);
    EXPECT_FALSE(wash->getDraggedTool().isHolding());
    lift();
    switch (c.tool) {
    case Tool::kBrush:
        EXPECT_EQ(wash->getBubbles()->getOpacity(), 255);
        EXPECT_FALSE(wash->getDirt()->isVisible());
        EXPECT_FALSE(wash->getLather()->isVisible());
        EXPECT_EQ(h.log().count("Done"), doneLines + 1);
        break;
    case Tool::kShower:
        EXPECT_EQ(wash->getDrops()->getOpacity(), 255);
        EXPECT_EQ(wash->getBubbles()->getOpacity(), 0);
        EXPECT_EQ(h.log().count("Done"), doneLines) << "the rinse writes no line";
        EXPECT_EQ(PlayingLoopCount(), 0) << "the shower stops with its step";
        break;
    default:
        EXPECT_EQ(wash->getDrops()->getOpacity(), 0);
        EXPECT_EQ(h.log().count("Done"), doneLines + 1);
    }
    h.advance(2.1);
    // The towel is the last tool, so there is no next one to look up.
    if (c.tool < Tool::kTowel) {
        EXPECT_TRUE(litAndFree(c.tool + 1));
    }
}

// From fresh overlays: the brush foams in 241 moves, the shower rinses in 251, the towel dries in 123.
INSTANTIATE_TEST_SUITE_P(NailArtHandWashRubs, NailArtRubThreshold,
                         ::testing::Values(RubCase{Tool::kBrush, 241}, RubCase{Tool::kShower, 251},
                                           RubCase{Tool::kTowel, 123}),
                         [](const auto& info) { return std::to_string(info.param.tool); });

TEST_F(NailArtHandWashTest, ALiftedToolKeepsItsProgressAndTheShowerStopsWithIt) {
    playUpTo(Tool::kShower);
    rubWith(Tool::kShower, 100);
    EXPECT_EQ(PlayingLoopCount(), 1) << "the shower runs while held";
    EXPECT_EQ(h.audio().playCount("shower.mp3"), 1);
    lift();
    EXPECT_EQ(PlayingLoopCount(), 0);
    // Each move shifts one unit of opacity from the bubbles to the drops, so 100 moves give 100
    // and 155.
    EXPECT_EQ(wash->getDrops()->getOpacity(), 100);
    EXPECT_EQ(wash->getBubbles()->getOpacity(), 255 - 100);
    EXPECT_TRUE(litAndFree(Tool::kShower));

    rubWith(Tool::kShower, 151);  // it goes on from 100
    EXPECT_EQ(h.audio().playCount("shower.mp3"), 2);
    EXPECT_FALSE(wash->getDraggedTool().isHolding());
    lift();
}

TEST_F(NailArtHandWashTest, TheLastDropBurstsCheersAndFadesIntoTheNailHandAsTheSameLevel) {
    playUpTo(Tool::kTowel);
    rubWith(Tool::kTowel, 123);
    lift();
    h.advance(0.9);
    EXPECT_EQ(h.audio().playCount("cheer.mp3"), 0);
    h.advance(0.2);
    EXPECT_EQ(h.audio().playCount("cheer.mp3"), 1) << "the cheer burst 1 s after the last drop";
    h.advance(1.5 + 1.1);
    ASSERT_NE(h.find<NailArt>(), nullptr);
    EXPECT_EQ(levelOfScene(h.scene()), 5);
    EXPECT_EQ(h.log().count("Done"), 2) << "the brush and the towel write their lines";
}

}  // namespace
