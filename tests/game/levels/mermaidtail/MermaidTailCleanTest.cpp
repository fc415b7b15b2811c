// The tail care level, played through the harness by touches.
#include "TailCareFixture.h"
#include "game/toolkit/ToolSlot.h"

using namespace eng;

// Touches start at two seconds: the take after 1.0 s must do nothing, and the further 1.05 s
// brings the clock just past the mark before the next one.
TEST_F(TailCareTest, TouchesWaitTwoSecondsAndOnlyTheScissorsCanBeTakenFirst) {
    h.advance(1.0);
    take(0);
    EXPECT_FALSE(level->isToolInHand());  // no touch listener yet
    lift();
    h.advance(1.05);

    take(1);  // the tweezers are dimmed
    EXPECT_FALSE(level->isToolInHand());
    lift();
    press(GameHarness::centreOf(level->getBinItems()[0]));  // the rubbish waits for the dustbin
    EXPECT_FALSE(level->getDustbin().isDragging());
    lift();
    // Tools 4 to 6 belong to the second half of the level and stay folded at scale 0 until then;
    // the cream test finds tools 0 to 3 folded in their turn.
    for (int tool = 4; tool < 7; ++tool) EXPECT_FLOAT_EQ(thumb(tool)->getScale(), 0) << tool;

    take(0);
    ASSERT_TRUE(level->isToolInHand());
    Sprite* scissors = level->getDraggedSprite();
    EXPECT_EQ(scissors->getFileName(), "MTC_Use_scissors_open.png");
    EXPECT_EQ(scissors->getLocalZOrder(), 100);
    EXPECT_EQ(scissors->getTag(), 0);
    // While its copy is in hand the thumb is invisible and carries the taken tag. Both must be
    // undone when the tool goes back, so later tests check opacity and tag together.
    EXPECT_EQ(thumb(0)->getOpacity(), 0);
    EXPECT_EQ(thumb(0)->getTag(), ToolSlot::kTakenTag);
    h.frames(1);
    EXPECT_TRUE(arrowShownAt(0, {614, 412}));
}

TEST_F(TailCareTest, TheScissorsCutAlongTheNetAndThePanelMakesWayForTheDustbin) {
    waitForTouches();
    take(0);
    // Half of 170 is 85, so scissors centred 90 to the left end 5 short of x = 614. The tool must
    // stay in hand here, and cut only once its box reaches the point.
    holdOver({614 - 90, 412});  // the scissors are 170 wide: the start of the cut lies just outside
    EXPECT_TRUE(level->isToolInHand());
    holdOver({614, 412});
    EXPECT_FALSE(level->isToolInHand());
    // 254 looks the same as full opacity but tells a net being cut from an untouched one. A glass
    // shard gets the same value when the tweezers reach it.
    EXPECT_EQ(level->getNet()->getOpacity(), 254);
    EXPECT_FALSE(inputOn());
    lift();

    const Vec2 panelAt = level->getToolPanel()->getPosition();
    // Times count from the moment the scissors met the net. The first two rows bracket the first
    // change between 0.65 and 0.75 s; the later pictures follow at steps of 0.6 s.
    const struct {
        double at;
        const char* net;
    } stages[] = {{0.65, "MTC_Net_1.png"},
                  {0.75, "MTC_Net_2.png"},
                  {1.35, "MTC_Net_3.png"},
                  {1.95, "MTC_Net_4.png"},
                  {2.55, "MTC_Net_5.png"}};
    // t is the time already played, so each round advances only by the difference: 0.65, then
    // 0.10, then 0.60 three times.
    double t = 0;
    for (const auto& s : stages) {
        h.advance(s.at - t);
        t = s.at;
        EXPECT_EQ(level->getNet()->getFileName(), s.net) << s.at;
    }
    EXPECT_GE(h.audio().playCount("scissor cut.mp3"), 4);
    h.advance(3.8 - t);  // the net has faded and the scissors are gone
    EXPECT_EQ(level->getNet()->getOpacity(), 0);
    // The scissors switch between an open and a closed picture while cutting, so both names are
    // counted; a leftover copy could be showing either one.
    EXPECT_EQ(h.findSprites("MTC_Use_scissors_open.png").size() +
                  h.findSprites("MTC_Use_scissors_close.png").size(),
              0u);
    // At 3.8 s the panel has not moved yet. It goes down by 500 only with the dustbin phase, and
    // is checked there at 5.75 s.
    EXPECT_EQ(level->getToolPanel()->getPosition(), panelAt);

    h.advance(1.25);  // 5.05 s: the next phase
    EXPECT_TRUE(inputOn());
    for (Sprite* item : level->getBinItems()) EXPECT_EQ(item->getOpacity(), 255);
    EXPECT_TRUE(arrowShownAt(2, level->getBinItems()[2]->getPosition() + Vec2(0, 55)));
    h.advance(0.7);
    EXPECT_EQ(level->getToolPanel()->getPosition(), panelAt + Vec2(0, -500));
    EXPECT_EQ(thumb(0)->getOpacity(), ToolSlot::kDimmed);
    EXPECT_EQ(level->getDustbin().bin()->getPosition(), Vec2(636, 383));
}

TEST_F(TailCareTest, RubbishGoesIntoTheBinOneItemAtATimeThenTheTweezersComeUp) {
    waitForTouches();
    cutTheNet();
    const auto& items = level->getBinItems();
    const Vec2 drop = level->getDustbin().dropPoint();

    // Two fingers on two items: the second takes nothing, so no item is left hidden for good.
    press(GameHarness::centreOf(items[0]), 0);
    press(GameHarness::centreOf(items[1]), 1);
    EXPECT_FALSE(items[0]->isVisible());
    EXPECT_TRUE(items[1]->isVisible());
    EXPECT_NE(items[1]->getTag(), ToolSlot::kTakenTag);
    // Only finger 0 holds an item. Both fingers are lifted afterwards and the count must still be
    // 1, so the idle second finger adds nothing.
    holdOver(drop, 0);
    lift(0);
    lift(1);
    EXPECT_EQ(level->getDustbin().dropped(), 1);

    for (int i : {1, 2}) {
        press(GameHarness::centreOf(items[i]));
        holdOver(drop);
        lift();
    }
    EXPECT_EQ(level->getDustbin().dropped(), 3);
    // The third item ends the phase, and input goes off at once so that nothing can be taken while
    // the bin leaves and the panel returns.
    EXPECT_FALSE(inputOn());
    const Vec2 panelAt = level->getToolPanel()->getPosition();
    h.advance(1.45);
    EXPECT_EQ(level->getToolPanel()->getPosition(), panelAt);
    h.advance(0.6);  // 2.05 s: the panel is back up, the tweezers lit
    // The 500 up cancels the 500 down from the start of the dustbin phase, so the panel is back
    // where the scissors were taken. The bin has moved 500 to the right, from x = 636 to 1136.
    EXPECT_EQ(level->getToolPanel()->getPosition(), panelAt + Vec2(0, 500));
    EXPECT_EQ(level->getDustbin().bin()->getPosition(), Vec2(1136, 383));
    EXPECT_EQ(thumb(1)->getOpacity(), 255);
    h.advance(0.2);
    take(1);
    EXPECT_TRUE(level->isToolInHand());
}

TEST_F(TailCareTest, EachToolThatTreatsOneTargetComesBackByItselfUntilTheLast) {
    playUpTo(1);
    const auto& shards = level->getGlassShards();
    take(1);
    // Starting with the middle shard shows that the targets can be treated in any order.
    holdOver(shards[1]->getPosition());
    EXPECT_FALSE(level->isToolInHand());
    EXPECT_EQ(shards[1]->getOpacity(), 254);
    lift();
    h.advance(1.5);
    EXPECT_TRUE(shards[1]->isVisible());
    EXPECT_EQ(thumb(1)->getOpacity(), 0);
    h.advance(0.1);  // the tweezers have shaken it loose
    EXPECT_FALSE(shards[1]->isVisible());
    EXPECT_EQ(thumb(1)->getOpacity(), 255);
    EXPECT_NE(thumb(1)->getTag(), ToolSlot::kTakenTag);
    h.frames(1);
    // centreOf gives a point on the screen while the hand's position is relative to the level, so
    // the level's own position is taken off before comparing.
    EXPECT_EQ(level->getMainHint()->getTapHand()->getPosition(),
              GameHarness::centreOf(thumb(1)) - level->getPosition());
    // The tweezers are lit again at 1.6 s, but input stays off until about 2.5 s. A lit thumb
    // alone does not mean that it can be taken.
    EXPECT_FALSE(inputOn());
    h.advance(0.95);  // 2.55 s
    EXPECT_TRUE(inputOn());

    useOn(1, shards[0]->getPosition(), 2.55);
    useOn(1, shards[2]->getPosition(), 2.55);
    // After the last shard the thumb comes back dimmed and keeps the taken tag, unlike after the
    // first, when it was lit and the tag was gone.
    EXPECT_EQ(thumb(1)->getOpacity(), ToolSlot::kDimmed);  // used up
    EXPECT_EQ(thumb(1)->getTag(), ToolSlot::kTakenTag);
    EXPECT_EQ(thumb(2)->getOpacity(), 255);
}

TEST_F(TailCareTest, TheSprayKeepsCountAcrossUsesAndPuffsAtMostOnceASecond) {
    playUpTo(2);
    const auto& germs = level->getSprayTargets();
    take(2);
    holdOver(germs[0]->getPosition());
    ASSERT_FALSE(level->isToolInHand());
    Sprite* bottle = h.findSprite("MTC_Use_germs spray.png");
    ASSERT_NE(bottle, nullptr);
    h.advance(0.3);
    // The bottle settles 36 to the right of the germ and 63 below it instead of staying centred
    // under the finger.
    EXPECT_EQ(bottle->getPosition(), germs[0]->getPosition() + Vec2(36, -63));
    EXPECT_EQ(h.audio().playCount("spray short 2.mp3"), 1);
    lift();
    h.advance(0.75);
    EXPECT_EQ(germs[0]->getOpacity(), 0);

    useOn(2, germs[1]->getPosition(), 0);  // 1.05 s after the first: the throttle has run out
    EXPECT_EQ(h.audio().playCount("spray short 2.mp3"), 2);
    h.advance(1.05);
    useOn(2, germs[2]->getPosition(), 1.05);
    useOn(2, germs[3]->getPosition(), 0);
    EXPECT_FALSE(inputOn());
    // The last germ makes the next tool wait: it is still dimmed at 2.95 s and lit by 3.55 s,
    // whereas 1.05 s was enough between two germs.
    h.advance(2.95);
    EXPECT_EQ(thumb(3)->getOpacity(), ToolSlot::kDimmed);  // not lit yet
    EXPECT_EQ(thumb(2)->getTag(), ToolSlot::kTakenTag);    // the last use does not give it back
    h.advance(0.6);
    EXPECT_EQ(thumb(3)->getOpacity(), 255);
    EXPECT_EQ(thumb(2)->getOpacity(), ToolSlot::kDimmed);
}

TEST_F(TailCareTest, TheXrayScansForTenSecondsThenOpensTheJigsaw) {
    playUpTo(3);
    // Clearing the log leaves only what the scan itself writes, so the count below does not depend
    // on the phases played before.
    h.log().clear();
    take(3);
    // Half of 220 is 110, so a scanner centred 115 to the right stops 5 short of the point and
    // must not start the scan.
    holdOver({414 + 115, 935});  // the scanner is 220 wide: the point lies just outside
    EXPECT_TRUE(level->isToolInHand());
    holdOver({414, 935});
    EXPECT_FALSE(level->isToolInHand());
    // "Done" is logged as soon as the scan starts, not when its ten seconds are over.
    EXPECT_EQ(h.log().count("Done"), 1);
    lift();
    h.advance(9.95);
    EXPECT_FALSE(inputOn());
    EXPECT_NE(h.findSprite("MTC_Use_Xray1.png"), nullptr);
    h.advance(0.1);
    EXPECT_TRUE(inputOn());
    // Input comes back just after 10 s, but the jigsaw does not exist yet; it is looked for only
    // at 10.85 s.
    EXPECT_EQ(jigsaw(), nullptr);
    EXPECT_EQ(level->getMainHint()->getLocalZOrder(), 100);
    h.advance(0.8);  // 10.85 s
    ASSERT_NE(jigsaw(), nullptr);
    EXPECT_EQ(jigsaw()->getLocalZOrder(), 80);
    EXPECT_EQ(h.findSprite("MTC_Use_Xray.png"), nullptr);
}

TEST_F(TailCareTest, TheCreamTubeSqueezesItsTipOntoTheRash) {
    playUpTo(4);
    const auto& rashes = level->getCreamTargets();
    for (int tool = 0; tool < 4; ++tool) EXPECT_FLOAT_EQ(thumb(tool)->getScale(), 0) << tool;
    take(4);
    holdOver(rashes[2]->getPosition());
    ASSERT_FALSE(level->isToolInHand());
    // The pointer is kept because the tube changes its picture when it squeezes, after which a
    // search by this name would no longer find it.
    Sprite* tube = h.findSprite("MTC_Use_rashCreamInUse-1.png");
    ASSERT_NE(tube, nullptr);
    lift();
    h.advance(0.32);
    EXPECT_EQ(tube->getPosition(), rashes[2]->getPosition() + Vec2(68, -80));
    EXPECT_EQ(tube->getFileName(), "MTC_Use_rashCreamInUse-2.png");
    EXPECT_EQ(h.audio().playCount("plunger put.mp3"), 1);
    h.advance(1.25);
    EXPECT_EQ(rashes[2]->getOpacity(), 0);
    EXPECT_EQ(thumb(4)->getOpacity(), 255);  // back for the next rash

    // An ordinary rash needs 1.55 s before the tube can be used again. The fourth is the last, so
    // its 2.95 s stops just short of the moment when the next tool starts to light up.
    for (int i : {0, 1}) useOn(4, rashes[i]->getPosition(), 1.55);
    useOn(4, rashes[3]->getPosition(), 2.95);
    EXPECT_EQ(thumb(5)->getOpacity(), ToolSlot::kDimmed);
    h.advance(0.6);  // 1.2 + 1.8 s after the last rash, and the fade
    EXPECT_EQ(thumb(5)->getOpacity(), 255);
}

TEST_F(TailCareTest, AStainNeeds46WipesAndOneWipeCanCleanTwo) {
    playUpTo(5);
    const auto& stains = level->getRubTargets();
    take(5);
    rubOver(stains[0]->getPosition(), 45);
    EXPECT_EQ(stains[0]->getOpacity(), 30);  // 255 - 45 x 5: not yet
    rubOver(stains[0]->getPosition(), 1);
    // Another step of 5 would leave 25, yet the stain must be gone: the 46th wipe clears what is
    // left in one go.
    EXPECT_EQ(stains[0]->getOpacity(), 0);
    // Between stains 2 and 3 the cotton ball's box meets both.
    rubOver({370, 947}, 46);
    // Both stains reach 0 after the same 46 moves, so each move counts in full for every stain the
    // ball touches rather than being shared between them.
    EXPECT_EQ(stains[2]->getOpacity(), 0);
    EXPECT_EQ(stains[3]->getOpacity(), 0);
    EXPECT_TRUE(level->isToolInHand());
    // The X-ray phase logs a "Done" of its own, so the log is emptied before the wipes that should
    // write the second one.
    h.log().clear();
    rubOver(stains[1]->getPosition(), 46);
    // The cotton ball stayed in hand while stain 1 was left; cleaning that one takes it away,
    // though the finger is still down.
    EXPECT_FALSE(level->isToolInHand());
    EXPECT_EQ(h.log().count("Done"), 1);
    EXPECT_EQ(SoundExit, h.audio().effectPlays("pop_up_close.mp3").back().id);
    lift();
    h.advance(1.55);
    EXPECT_EQ(thumb(6)->getOpacity(), 255);
}

TEST_F(TailCareTest, TheMaskHealsSixSpotsAndALateLiftCannotStopTheLevelEnd) {
    playUpTo(6);
    const auto& spots = level->getMaskTargets();
    for (int i = 0; i < 5; ++i) useOn(6, spots[i]->getPosition(), 1.05);
    EXPECT_FALSE(nextButtonShown());
    // The last spot, with the finger kept down and lifted 1.2 s later while the mask flies off.
    take(6);
    holdOver(spots[5]->getPosition());
    EXPECT_FALSE(level->isToolInHand());
    // The mask has left the hand by now, so the lift at 1.2 s has nothing to put back. The wait
    // for the end must run on through it: 1.2 + 1.75 = 2.95 s is just too early, and 0.1 s more is
    // enough.
    h.advance(1.2);
    lift();
    h.advance(1.75);
    EXPECT_FALSE(nextButtonShown());
    h.advance(0.1);  // 3.05 s after the last spot
    EXPECT_TRUE(nextButtonShown());
    EXPECT_EQ(h.audio().playCount("cheer.mp3"), 1);
    h.advance(0.3);
    EXPECT_EQ(thumb(6)->getOpacity(), ToolSlot::kDimmed);
}

TEST_F(TailCareTest, AToolLiftedOrLostAwayFromItsTargetsGoesBackToItsSlot) {
    playUpTo(2);
    // The second round picks up the spray that the first put back, so it also proves that a
    // returned tool can be taken again.
    for (bool cancel : {false, true}) {
        take(2);
        holdOver({650, 1200});
        ASSERT_TRUE(level->isToolInHand());
        if (cancel) {
            h.cancel(last[0]);
            h.frames(1);
        } else {
            lift();
        }
        EXPECT_FALSE(level->isToolInHand()) << cancel;
        EXPECT_EQ(thumb(2)->getOpacity(), 255) << cancel;
        EXPECT_NE(thumb(2)->getTag(), ToolSlot::kTakenTag) << cancel;
        // The hand is empty at once, but the copy is looked for only after another frame.
        h.frames(1);
        EXPECT_EQ(h.findSprite("MTC_Use_germs spray.png"), nullptr) << cancel;
        EXPECT_EQ(level->getMainHint()->getTapHand()->getPosition(),
                  GameHarness::centreOf(thumb(2)) - level->getPosition());
    }
    // A second finger on the slot while the spray is held takes nothing more.
    take(2, 0);
    take(2, 1);
    EXPECT_EQ(h.findSprites("MTC_Use_germs spray.png").size(), 1u);
}

TEST_F(TailCareTest, APlaythroughByTouchesSaysDoneTwiceAndEndsOnTheNextButton) {
    playUpTo(6);
    healTheBruises();
    h.advance(2.0);
    // One "Done" comes from the X-ray scan and one from the last stain. Healing the spots adds
    // none, so the end of the level shows in the next button instead.
    EXPECT_EQ(h.log().count("Done"), 2);
    EXPECT_TRUE(nextButtonShown());
    for (Sprite* s : level->getMaskTargets()) EXPECT_EQ(s->getOpacity(), 0);
}
