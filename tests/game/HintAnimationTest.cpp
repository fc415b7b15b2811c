// The hint overlay: hands, arrows and rings that restart instead of stacking, and that hide by
// parking far outside the screen.
#include <gtest/gtest.h>

#include "game/toolkit/HintAnimation.h"
#include "support/GameHarness.h"
#include "tests/game/PanelFixture.h"

using namespace eng;

namespace {

// Runs the overlay inside a real PanelLevel scene, as its child at z 80. Tests call a hint method,
// advance the clock and read the overlay's sprites through its getters. The same few sprites serve
// all the hints, so most checks are about what one hint leaves behind for the next.
class HintAnimationTest : public ::testing::Test {
protected:
    // ASSERT needs a function that returns void, so this work is done here and not in a
    // constructor. The level must be open before find can return it, and the last frame lets the
    // overlay enter the scene.
    void SetUp() override {
        h.open(PanelLevel::createScene());
        hints = HintAnimation::create();
        ASSERT_NE(hints, nullptr);
        h.find<PanelLevel>()->addChild(hints, 80);
        h.frames(1);
    }
    // The small tolerance absorbs the float rounding of move actions. Both axes are checked even
    // if the first one fails.
    static void expectAt(Node* n, Vec2 p) {
        EXPECT_NEAR(n->getPositionX(), p.x, 0.01);
        EXPECT_NEAR(n->getPositionY(), p.y, 0.01);
    }

    GameHarness h{{.width = 1080, .height = 1920}};
    HintAnimation* hints = nullptr;
};

TEST_F(HintAnimationTest, SetUpParksEverything) {
    expectAt(hints->getHand(), HintAnimation::kParkedSetUp);
    expectAt(hints->getRing(), HintAnimation::kParkedSetUp);
    // Hand and ring hide by opacity, the tap hand by its visible flag. A hint that shows one of
    // them has to undo the matching kind of hiding.
    EXPECT_EQ(hints->getHand()->getOpacity(), 0);
    EXPECT_EQ(hints->getRing()->getOpacity(), 0);
    EXPECT_FALSE(hints->getTapHand()->isVisible());
    // The picture's top left corner sits on the given point, so that corner stays put while the
    // hand scales during a tap.
    EXPECT_EQ(hints->getTapHand()->getAnchorPoint(), Vec2(0, 1));
    EXPECT_EQ(hints->getTapHand()->getTexture(), hints->getHand()->getTexture());
    expectAt(hints->getArrow(), HintAnimation::kParked);
    EXPECT_EQ(hints->getArrow()->getLocalZOrder(), HintAnimation::kArrowZ);
}

TEST_F(HintAnimationTest, ArrowBouncesByTheOffsetOfItsDirection) {
    struct Case {
        int direction;
        Vec2 offset;
    };
    // 0 to 3 are the straight directions, 4 to 7 the diagonals; 8 and -1 lie just outside the
    // range and give no movement.
    const Case cases[] = {{0, {0, -15}}, {1, {0, 15}},   {2, {15, 0}},   {3, {-15, 0}}, {4, {-15, -15}},
                          {5, {15, 15}}, {6, {15, -15}}, {7, {-15, 15}}, {8, {0, 0}},   {-1, {0, 0}}};
    Vec2 pos{300, 400};
    for (const Case& c : cases) {
        // Nothing is hidden between the cases, so each call must also replace the bounce of the
        // case before it, or the offsets would mix.
        hints->ShowArrowHint(pos, 45, 0.2f, c.direction);
        EXPECT_FLOAT_EQ(hints->getArrow()->getRotation(), 45);
        h.advance(0.2 + 0.5);  // the delay, then the way out
        // Direction 2, for example, is at (315, 400) after 0.7 s and back at (300, 400) after 1.2
        // s. The tolerance of 0.6 allows for a frame falling just beside the turning point.
        Vec2 p = hints->getArrow()->getPosition();
        EXPECT_NEAR(p.x, pos.x + c.offset.x, 0.6) << c.direction;
        EXPECT_NEAR(p.y, pos.y + c.offset.y, 0.6) << c.direction;
        h.advance(0.5);
        EXPECT_NEAR(hints->getArrow()->getPositionX(), pos.x, 0.6) << c.direction;
        EXPECT_NEAR(hints->getArrow()->getPositionY(), pos.y, 0.6) << c.direction;
    }
}

TEST_F(HintAnimationTest, AnArrowWithAnUnknownDirectionStandsStill) {
    hints->ShowArrowHint({200, 200}, 0, 0, 8);
    // Sampled every 0.1 s for 1.2 s, longer than one trip out and back, so a bounce cannot slip
    // between two checks.
    for (int i = 0; i < 12; ++i) {
        h.advance(0.1);
        expectAt(hints->getArrow(), {200, 200});
    }
}

TEST_F(HintAnimationTest, AnArrowLeftFadedOrHiddenByAnotherHintShowsAgain) {
    // A two-way hint ends faded out; a tap pulse hidden during its delay stays hidden once stopped.
    hints->TwoWayArrowHint(0, 0, {100, 100}, {200, 100}, 1, 1);
    // The ASSERTs here and below make sure that the arrow really is in the bad state first: once
    // with opacity 0, once with its visible flag off. ShowArrowHint has to repair both, as they
    // are independent.
    h.advance(2.2);
    ASSERT_EQ(hints->getArrow()->getOpacity(), 0);
    hints->ShowArrowHint({300, 300}, 0, 0.2f, 1);
    h.advance(0.25);
    EXPECT_EQ(hints->getArrow()->getOpacity(), 255);

    hints->ShowTapHintArrow({300, 300}, 0, 1.0f);
    // Still inside the tap hint's delay of 1 s, so the step that would have made the arrow visible
    // is cancelled before it runs.
    h.advance(0.1);
    hints->HideHint();
    ASSERT_FALSE(hints->getArrow()->isVisible());
    hints->ShowArrowHint({300, 300}, 0, 0.2f, 1);
    h.advance(0.25);
    EXPECT_TRUE(hints->getArrow()->isVisible());
}

TEST_F(HintAnimationTest, HideHintParksHandAndRingFartherThanArrowAndTapHand) {
    hints->RoundHint({300, 300}, 0);
    hints->ShowTapHintHand({200, 200}, 0, 0);
    hints->ShowArrowHint({100, 100}, 0, 0, 1);
    hints->BlinkHint({250, 250}, 3);
    // Moved off centre by hand to show that HideHint also restores the anchor; otherwise the next
    // hint would be placed off its point.
    hints->getArrow()->setAnchorPoint({0.5f, 1});
    h.advance(0.3);
    hints->HideHint();
    expectAt(hints->getHand(), HintAnimation::kParkedFar);
    expectAt(hints->getRing(), HintAnimation::kParkedFar);
    EXPECT_EQ(hints->getHand()->getOpacity(), 0);
    EXPECT_EQ(hints->getRing()->getOpacity(), 0);
    expectAt(hints->getArrow(), HintAnimation::kParked);
    EXPECT_EQ(hints->getArrow()->getAnchorPoint(), Vec2(0.5f, 0.5f));
    expectAt(hints->getTapHand(), HintAnimation::kParked);
    // The getters may return different pointer types, and a braced list needs a single one, hence
    // the casts.
    for (Node* n : {(Node*)hints->getHand(), (Node*)hints->getRing(), (Node*)hints->getArrow(),
                    (Node*)hints->getTapHand()}) {
        EXPECT_EQ(n->getNumberOfRunningActions(), 0);
    }
    // Parked, nothing comes back by itself.
    h.advance(2);
    expectAt(hints->getArrow(), HintAnimation::kParked);
    expectAt(hints->getRing(), HintAnimation::kParkedFar);
    // The hints reuse these four sprites and add no others, even after several have been shown
    // together.
    EXPECT_EQ(hints->getChildrenCount(), 4u);
}

TEST_F(HintAnimationTest, ShowingTheTapHandTwiceRestartsItAndNeverShowsTwo) {
    hints->ShowTapHintHand({200, 200}, 30, 0.5f);
    h.advance(0.6);
    EXPECT_TRUE(hints->getTapHand()->isVisible());
    // Called 0.6 s in, when the first hint is already showing. The restart must hide the hand,
    // undo any half-finished tap scale and move it at once, without waiting for the new delay.
    hints->ShowTapHintHand({400, 500}, 10, 0.5f);
    EXPECT_FALSE(hints->getTapHand()->isVisible());  // the delay starts over
    EXPECT_FLOAT_EQ(hints->getTapHand()->getScale(), 1);
    expectAt(hints->getTapHand(), {400, 500});
    EXPECT_FLOAT_EQ(hints->getTapHand()->getRotation(), 10);
    EXPECT_EQ(hints->getTapHand()->getNumberOfRunningActions(), 1);
    // From the second call: hidden at 0.45 s, shown at 0.55 s, and near the smallest size of the
    // tap at 0.85 s.
    h.advance(0.45);
    EXPECT_FALSE(hints->getTapHand()->isVisible());
    h.advance(0.1);
    EXPECT_TRUE(hints->getTapHand()->isVisible());
    h.advance(0.3);
    EXPECT_NEAR(hints->getTapHand()->getScale(), 0.8, 0.03);  // tapping
    int hands = 0;
    for (Node* n : hints->getChildren()) {
        auto* s = dynamic_cast<Sprite*>(n);
        // The ordinary hand and the tap hand share a texture, so both would be counted. Opacity is
        // tested as well because the ordinary hand hides by being transparent.
        if (s && s->isVisible() && s->getTexture() == hints->getHand()->getTexture() && s->getOpacity() > 0)
            ++hands;
    }
    EXPECT_EQ(hands, 1);
}

TEST_F(HintAnimationTest, RoundHintPulsesAtOnceAndShowsAfterItsDelay) {
    hints->RoundHint({300, 400}, 1.0f);
    Sprite* ring = hints->getRing();
    EXPECT_EQ(ring->getLocalZOrder(), HintAnimation::kRingZ);
    expectAt(ring, {300, 400});
    // The ring is placed and visible from the start but fully transparent: the pulse and the
    // delayed fade-in run side by side.
    EXPECT_TRUE(ring->isVisible());
    h.advance(0.25);
    EXPECT_LT(ring->getScale(), 0.9f);  // already shrinking from 1
    EXPECT_EQ(ring->getOpacity(), 0);
    h.advance(0.8);  // 1.05 s: the fade of 0.01 s is over
    EXPECT_EQ(ring->getOpacity(), 255);
    hints->HideRoundHint();
    expectAt(ring, HintAnimation::kParkedFar);
    EXPECT_EQ(ring->getOpacity(), 0);
}

TEST_F(HintAnimationTest, OneWayHandRidesFiftyRightOfItsPathAndParksAtTheEnd) {
    // The path from 100 to 300 is shifted by 50 to run from 150 to 350. Each of the two trips
    // takes 1 s of travel plus 0.2 s.
    hints->OneWayHintAnimation(0, 100, 100, 300, 100, 2, 1);
    h.frames(1);
    EXPECT_EQ(hints->getHand()->getOpacity(), 255);
    h.advance(0.5);
    // At 200 units a second one frame is about 3.3 units, which the tolerance of 5 covers.
    EXPECT_NEAR(hints->getHand()->getPositionX(), 250, 5);  // halfway from 150 to 350
    h.advance(2.5);                                         // two trips of 1.2 s
    expectAt(hints->getHand(), HintAnimation::kParked);
}

TEST_F(HintAnimationTest, ScalingEffectPulsesAnyNodeUntilStopped) {
    Node* target = hints->getArrow();
    target->runAction(DelayTime::create(10));  // another action of the node survives the stop
    hints->setScalingEffect(target);
    hints->setScalingEffect(target);  // not stacked
    // The delay and a single pulse. A second pulse on top would make this 3 and leave two actions
    // fighting over the scale.
    EXPECT_EQ(target->getNumberOfRunningActions(), 2);
    h.advance(0.3);
    EXPECT_NEAR(target->getScale(), 1.1, 0.02);
    // It must pick out its own action instead of stopping everything on the node, and set the
    // scale back to 1 from whatever point the pulse had reached.
    hints->StopScalingEffect(target);
    EXPECT_FLOAT_EQ(target->getScale(), 1);
    EXPECT_EQ(target->getNumberOfRunningActions(), 1);
}

}  // namespace
