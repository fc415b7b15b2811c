// Actions: timing on the fixed 1/60 s clock, ordering, the running count and each action's shape.
#include <gtest/gtest.h>

#include <cmath>

#include "CoreTestSupport.h"

using namespace eng;

namespace {

// Gives each test a running scene holding one untouched node, plus a callback that notes the frame
// it fired in. Time moves when a test calls frames(n), each frame being 1/60 s, so a duration of d
// seconds is checked after d x 60 frames: 0.5 s is 30 frames. Expected frame numbers are absolute,
// so they hold only if the director's count starts at 0 for the test.
class ActionTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        scene = runScene();
        // The pair is not the position: tests that never move the node read (0, 0) from it.
        node = addNode(scene, {100, 100});
    }
    // The frame (1-based) in which a callback fired, or 0.
    int firedIn = 0;
    // Reads the director's frame count when the callback runs, not when it is made. All callbacks
    // made here write the same field, so a second firing overwrites the first; a test with two
    // nodes needs its own variable for the other one.
    CallFunc* markFrame() {
        return CallFunc::create(
            [this] { firedIn = static_cast<int>(Director::instance().getTotalFrames()); });
    }
    Scene* scene = nullptr;
    Node* node = nullptr;
};

}  // namespace

// Each row runs its delays and a callback as one sequence and pins the exact frame, checking the
// frame before as well. For {0.5, 0.5} the second delay has to start where the first ended: losing
// a step between the parts would fire in frame 61 instead of 60.
TEST_F(ActionTest, CallbackAfterADelayFiresInTheFrameItsTimeIsReached) {
    struct Case {
        const char* what;
        std::vector<float> delays;
        int frame;
    };
    const Case cases[] = {
        {"one second", {1.0f}, 60},
        {"half a second", {0.5f}, 30},
        {"a quarter", {0.25f}, 15},
        {"two halves pass their leftover on", {0.5f, 0.5f}, 60},
        {"three thirds", {1 / 3.0f, 1 / 3.0f, 1 / 3.0f}, 60},
        {"a zero delay fires on the first step", {0.0f}, 1},
        {"two seconds", {2.0f}, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the frame count back to 0 so that every row can compare with an absolute frame. The
        // scene and node have to be made anew after it, and firedIn cleared, or the previous row's
        // result would fail the "not a frame early" check.
        Director::instance().reset();
        scene = runScene();
        node = addNode(scene);
        firedIn = 0;
        std::vector<Action*> parts;
        for (float d : c.delays) parts.push_back(DelayTime::create(d));
        parts.push_back(markFrame());
        node->runAction(Sequence::create(parts));
        // For the zero delay this runs no frames at all, so the check below also proves that
        // runAction itself does not fire the callback.
        frames(c.frame - 1);
        EXPECT_EQ(firedIn, 0) << "not a frame early";
        frames(1);
        EXPECT_EQ(firedIn, c.frame);
    }
}

// The move ends and the callback fires in the same step, frame 30. The sequence must therefore
// write the move's end value before it goes on to the next part, or the callback would read a
// position short of 30.
TEST_F(ActionTest, MoveThenCallbackSeesTheMoveFinished) {
    Vec2 seen;
    node->runAction(Sequence::create(
        {MoveBy::create(0.5f, {30, 0}), CallFunc::create([&] { seen = node->getPosition(); })}));
    frames(30);
    EXPECT_FLOAT_EQ(seen.x, 30);
}

// Both actions write the scale on every step, in the order they were run, so the value left after
// a frame is that of the action run last.
TEST_F(ActionTest, TheLaterOfTwoActionsOnOnePropertyWins) {
    node->runAction(ScaleTo::create(1.0f, 3.0f));
    node->runAction(ScaleTo::create(0.5f, 0.5f));
    frames(15);
    // Frame 15 is half of the second action: 1 + (0.5 - 1) x 0.5 = 0.75. The first action, a
    // quarter through, would have given 1 + 2 x 0.25 = 1.5.
    EXPECT_NEAR(node->getScale(), 0.75f, 1e-4) << "the later one, half-way";
    frames(15);
    EXPECT_NEAR(node->getScale(), 0.5f, 1e-4);
    // The later one is done; the first one (from 1 to 3) goes on alone.
    frames(15);
    // Frame 45 is three quarters of the first action: 1 + (3 - 1) x 0.75 = 2.5. It kept its own
    // start value and clock while it was being overwritten, so the scale jumps from 0.5 back to
    // its line.
    EXPECT_NEAR(node->getScale(), 2.5f, 1e-4);
    frames(15);
    EXPECT_NEAR(node->getScale(), 3.0f, 1e-4);

    // Moves do not stack: each sets start + delta x t.
    node->runAction(MoveBy::create(1.0f, {100, 0}));
    node->runAction(MoveBy::create(1.0f, {0, 50}));
    frames(60);
    // The second move writes both coordinates from its own start (0, 0), so its x of 0 replaces
    // the 100 written by the first.
    EXPECT_EQ(node->getPosition(), Vec2(0, 50));
}

TEST_F(ActionTest, StartValuesAreCapturedWhenTheActionIsRun) {
    node->setPosition(10, 0);
    // Wrapped in a sequence on purpose: the capture at runAction has to reach the first inner part
    // too, not just an action that is run directly.
    node->runAction(Sequence::create({MoveTo::create(1.0f, {110, 0}), DelayTime::create(0)}));
    node->runAction(FadeTo::create(1.0f, 55));
    node->setPosition(1000, 0);  // moved before the first step: the move still runs from 10
    node->setOpacity(100);
    frames(30);
    // 10 + (110 - 10) x 0.5 = 60. Had the start been read on the first step, it would be 1000 and
    // the half-way point 555.
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3);
    // Starts from the 255 in force at runAction: 255 + (55 - 255) x 0.5 = 155. A start of 100
    // would have given 77.
    EXPECT_EQ(node->getOpacity(), 155);
}

TEST_F(ActionTest, AFinishedActionNoLongerCountsAsRunning) {
    node->runAction(DelayTime::create(0.5f));
    EXPECT_EQ(node->getNumberOfRunningActions(), 1) << "a plain delay counts";
    frames(29);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    frames(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);

    node->runAction(MoveTo::create(0, {5, 5}));
    // An action of no duration still counts until a frame steps it, and the node does not move
    // before then.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    frames(1);
    EXPECT_EQ(node->getPosition(), Vec2(5, 5)) << "duration 0 completes on its first step";
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);

    // Inner parts of a sequence never count on their own.
    node->runAction(Sequence::create({DelayTime::create(0.1f), DelayTime::create(0.1f)}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    // The two delays add up to 0.2 s, which is 12 frames; the count stays at one for the whole
    // sequence and drops when its last part ends.
    frames(12);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

// Instant actions are queued like timed ones. Up to the first frame the node is unchanged and all
// four count as running; one step then applies and finishes them together.
TEST_F(ActionTest, InstantActionsActOnTheirFirstStepNotInsideRunAction) {
    bool called = false;
    node->runAction(Hide::create());
    node->runAction(Place::create({7, 8}));
    node->runAction(CallFunc::create([&] { called = true; }));
    node->runAction(FlipX::create(true));
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    EXPECT_FALSE(called);
    EXPECT_FALSE(node->isFlippedX());
    EXPECT_EQ(node->getNumberOfRunningActions(), 4);
    frames(1);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(7, 8));
    EXPECT_TRUE(called);
    EXPECT_TRUE(node->isFlippedX());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
    node->runAction(Show::create());
    frames(1);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionTest, ActionRunFromACallbackFirstStepsInTheNextPass) {
    // The other node is stepped after this one in the same pass; its new action must still wait.
    node->runAction(DelayTime::create(10));
    Node* other = addNode(scene);
    // The long delays give both nodes a running action before the callback is queued, so both
    // already take part in the pass of frame 1 in which it fires.
    other->runAction(DelayTime::create(10));
    int otherFired = 0;
    node->runAction(CallFunc::create([&] {
        other->runAction(
            CallFunc::create([&] { otherFired = static_cast<int>(Director::instance().getTotalFrames()); }));
        node->runAction(markFrame());
    }));
    // The callback fires in frame 1 and the new actions in frame 2. If the pass picked up actions
    // added while it runs, otherFired would be 1. The third frame shows that neither callback
    // fires again.
    frames(3);
    EXPECT_EQ(otherFired, 2);
    EXPECT_EQ(firedIn, 2);
}

// An action may be run on a node whose scene is not on stage yet. It waits without losing time and
// takes its first step once the scene is running.
TEST_F(ActionTest, ActionsRunBeforeTheSceneEntersStartWithIt) {
    Director::instance().reset();
    RefPtr<Scene> next = Scene::create();  // held: no one else owns it before it runs
    Node* n = addNode(next.get());
    n->runAction(MoveBy::create(1.0f, {60, 0}));
    frames(30);  // no scene runs: nothing advances
    EXPECT_EQ(n->getPositionX(), 0);
    Director::instance().runWithScene(next.get());
    // Half of the one-second move gives 60 x 0.5 = 30. The 30 frames spent without a scene are not
    // counted, or the move would already be complete at 60.
    frames(30);
    EXPECT_NEAR(n->getPositionX(), 30, 1e-3);

    // A layer whose set-up runs an action, added to a scene that replaces the running one.
    class Popping : public Layer {
    public:
        // The scale is set to 0 before the action is run because ScaleTo takes its start value at
        // that moment; in the other order it would not grow from 0.
        bool init() override {
            Layer::init();
            setScale(0);
            runAction(ScaleTo::create(0.5f, 1));
            return true;
        }
    };
    // A plain pointer does here, unlike above, as no frame runs between making the scene and
    // handing it to the director.
    Scene* third = Scene::create();
    auto* layer = new Popping();
    layer->init();
    third->addChild(layer);
    Director::instance().replaceScene(third);
    frames(1);  // the replacement takes effect at the end of this frame
    EXPECT_EQ(layer->getScale(), 0);
    // These are the first 15 frames in which the layer's scene runs, half of its 0.5 s, so the
    // scale is half-way from 0 to 1. Had the action advanced during the replacing frame, the value
    // would be past 0.5.
    frames(15);
    EXPECT_NEAR(layer->getScale(), 0.5f, 1e-4);
}

// The removal happens while the node's own sequence is being stepped, so the sequence must notice
// that it was stopped and not go on to its third part.
TEST_F(ActionTest, ANodeRemovesItselfFromItsOwnSequence) {
    bool laterPartRan = false;
    node->runAction(
        Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { node->removeFromParent(); }),
                          CallFunc::create([&] { laterPartRan = true; })}));
    // Removal takes the node from its parent, and the checks below still read it, so the test
    // holds its own reference.
    RefPtr<Node> keep = node;
    frames(10);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_FALSE(laterPartRan) << "removal with clean-up stopped the rest";
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);

    Node* n2 = addNode(scene);
    n2->runAction(Sequence::create({DelayTime::create(0.1f), RemoveSelf::create()}));
    frames(6);
    // The first node already left the scene above, so a count of 0 means that n2 has gone as well,
    // in frame 6 of its sequence.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// Three actions on three different properties, so that each value shows which action was still
// running. The two with tag 3 are told apart by the order in which they were run.
TEST_F(ActionTest, StoppingByActionTagAndAll) {
    Action* move = node->runAction(MoveBy::create(1, {60, 0}));
    Action* fade = FadeOut::create(1);
    fade->setTag(3);
    node->runAction(fade);
    Action* spin = RotateBy::create(1, 90);
    spin->setTag(3);
    node->runAction(spin);
    EXPECT_EQ(node->getActionByTag(3), fade);
    node->stopActionByTag(3);  // the first with the tag
    EXPECT_EQ(node->getActionByTag(3), spin);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2);
    node->stopAction(move);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    // The move and the fade were stopped before any step, so position and opacity keep their first
    // values; the spin alone advances, by 90 x 0.5 = 45 degrees.
    frames(30);
    EXPECT_EQ(node->getPositionX(), 0);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_NEAR(node->getRotation(), 45, 1e-3);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
    frames(30);
    // Stopping leaves the value reached so far: the spin neither jumps to its end nor goes back.
    EXPECT_NEAR(node->getRotation(), 45, 1e-3);

    // Several with one tag at once.
    for (int i = 0; i < 3; ++i) node->runAction(DelayTime::create(1))->setTag(9);
    node->runAction(DelayTime::create(1));
    node->stopAllActionsByTag(9);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
}

// The first callback stops every action of the node, including the one being executed and one
// still waiting in the same pass. The second frame makes sure the waiting one was dropped and not
// merely put off.
TEST_F(ActionTest, StoppingFromInsideACallbackDuringThePass) {
    int later = 0;
    node->runAction(CallFunc::create([&] { node->stopAllActions(); }));
    node->runAction(CallFunc::create([&] { ++later; }));
    frames(2);
    EXPECT_EQ(later, 0) << "stopped before its turn in the same pass";
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

// The difference is folded into half a turn either way before the action runs. From 350 to 10 it
// is -340, which becomes +20, so half-way is 360. From 0 to 270 it becomes -90, so half-way is
// -45. The row from 90 to 630 is a tie, 540 folding to a half turn, and pins the positive
// direction: 180, not 0.
TEST_F(ActionTest, RotateToTakesTheShorterWayAndEndsOnTheTarget) {
    struct Case {
        float from, to, halfway;
    };
    const Case cases[] = {
        {350, 10, 360}, {10, 350, 0}, {0, 270, -45}, {90, -90 + 360 * 2, 180}, {-30, 30, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        node->stopAllActions();
        node->setRotation(c.from);
        node->runAction(RotateTo::create(1, c.to));
        frames(30);
        float mid = node->getRotation();
        // Compared modulo a full turn, so 0 and 360 count as the same half-way angle and the
        // action is free to shift its start by whole turns.
        EXPECT_NEAR(std::remainder(mid - c.halfway, 360.0f), 0, 1e-3);
        frames(30);
        // Compared without folding: the node must end on the number it was given, 630 and not 270.
        EXPECT_NEAR(node->getRotation(), c.to, 1e-3);
    }
}

TEST_F(ActionTest, JumpFollowsTheLineAndHopsByTheFormula) {
    node->setPosition(100, 200);
    // The height is a straight line plus hops: y = start + dy x t + height x 4 x f x (1 - f),
    // where f is the fractional part of t x hops. With two hops, t = 0.25 gives f = 0.5 and the
    // full height of 50, while the line has risen by 30 x 0.25 = 7.5.
    node->runAction(JumpBy::create(1.0f, {120, 30}, 50, 2));
    frames(15);  // t = 0.25: half-way through the first hop, at its top
    EXPECT_NEAR(node->getPositionX(), 130, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 200 + 7.5f + 50, 1e-3);
    frames(15);  // t = 0.5: between hops, on the line
    EXPECT_NEAR(node->getPositionY(), 215, 1e-3);
    frames(6);  // t = 0.6: f = 0.2, 4 x 0.2 x 0.8 = 0.64
    EXPECT_NEAR(node->getPositionY(), 200 + 18 + 32, 1e-2);
    frames(24);
    // Checked for equality: the hop term must vanish at the end, leaving start plus delta with no
    // residue.
    EXPECT_EQ(node->getPosition(), Vec2(220, 230));

    node->runAction(JumpTo::create(0.5f, {0, 0}, 10, 1));
    frames(30);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
}

// Runs from both start values, since a blink that simply ended visible would pass for a visible
// node and fail for a hidden one.
TEST_F(ActionTest, BlinkEndsWithTheVisibilityItStartedWith) {
    for (bool start : {true, false}) {
        SCOPED_TRACE(start);
        node->setVisible(start);
        node->runAction(Blink::create(1.0f, 4));
        int toggles = 0;
        bool last = start;
        for (int i = 0; i < 60; ++i) {
            frames(1);
            if (node->isVisible() != last) ++toggles;
            last = node->isVisible();
        }
        EXPECT_EQ(node->isVisible(), start);
        // Each blink gives two changes, so four make 8. The last of them, back to the start value,
        // has to come no later than frame 60.
        EXPECT_EQ(toggles, 8) << "off and on again, four times";
    }
    // Stopped half-way, it still leaves the node as it found it.
    node->setVisible(true);
    node->runAction(Blink::create(1.0f, 1));
    // A sixth of the way through the single blink, in its hidden part, so the stop below has
    // something to restore.
    frames(10);
    EXPECT_FALSE(node->isVisible());
    node->stopAllActions();
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionTest, FadeAndTintInterpolateBytes) {
    node->runAction(FadeTo::create(1.0f, 0));
    node->runAction(TintTo::create(1.0f, 0, 100, 255));
    frames(30);
    EXPECT_EQ(node->getOpacity(), 127) << "127.5 truncated";
    // Each channel runs from white and is truncated: 255 to 0 gives 127, 255 to 100 gives 177.5
    // and so 177, and 255 to 255 stays. The extra parentheses keep the commas inside the braces
    // from splitting the macro's arguments.
    EXPECT_EQ(node->getColor(), (Color3B{127, 177, 255}));
    frames(30);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getColor(), (Color3B{0, 100, 255}));
    node->runAction(FadeIn::create(0.5f));
    node->runAction(TintBy::create(0.5f, 100, -100, -255));
    frames(30);
    EXPECT_EQ(node->getOpacity(), 255);
    // TintBy adds to the colour the last tint left: (0 + 100, 100 - 100, 255 - 255).
    EXPECT_EQ(node->getColor(), (Color3B{100, 0, 0}));
    node->runAction(FadeOut::create(0.5f));
    frames(30);
    EXPECT_EQ(node->getOpacity(), 0);
}

// Scale multiplies and rotation adds: 2 x 1.5 = 3 across, 2 x 0.5 = 1 down, and 30 - 90 = -60
// degrees.
TEST_F(ActionTest, ScaleByAndRotateByAreRelativeToTheStart) {
    node->setScale(2);
    node->setRotation(30);
    node->runAction(ScaleBy::create(1, 1.5f, 0.5f));
    node->runAction(RotateBy::create(1, -90));
    frames(60);
    EXPECT_NEAR(node->getScaleX(), 3, 1e-4);
    EXPECT_NEAR(node->getScaleY(), 1, 1e-4);
    EXPECT_NEAR(node->getRotation(), -60, 1e-3);
}

TEST_F(ActionTest, SpawnLastsAsLongAsItsLongestPart) {
    node->runAction(Sequence::create(
        {Spawn::create({MoveBy::create(0.5f, {10, 0}), FadeOut::create(1.0f)}), markFrame()}));
    // The move is over at frame 30 but the fade is not, so the spawn holds the sequence back and
    // the callback waits for frame 60. The moved node stays at 10 meanwhile.
    frames(30);
    EXPECT_EQ(node->getPositionX(), 10);
    EXPECT_EQ(firedIn, 0);
    frames(30);
    EXPECT_EQ(firedIn, 60);
    EXPECT_EQ(node->getOpacity(), 0);
}

// A new round must start the inner action afresh, taking its start value again and resetting a
// sequence to its first part. Without that the move would end at 10 instead of 30, and the delays
// would not fire at even intervals of 15 frames.
TEST_F(ActionTest, RepeatRestartsItsInnerActionEachRound) {
    node->runAction(Repeat::create(MoveBy::create(0.5f, {10, 0}), 3));
    std::vector<int> ticks;
    node->runAction(Repeat::create(
        Sequence::create({DelayTime::create(0.25f), CallFunc::create([&] {
                              ticks.push_back(static_cast<int>(Director::instance().getTotalFrames()));
                          })}),
        4));
    frames(90);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3) << "each round moves from where the last ended";
    EXPECT_EQ(ticks, (std::vector<int>{15, 30, 45, 60}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);

    int rounds = 0;
    node->runAction(RepeatForever::create(Sequence::create(
        {ScaleTo::create(0.25f, 2), ScaleTo::create(0.25f, 1), CallFunc::create([&] { ++rounds; })})));
    // One round is 0.25 + 0.25 s, or 30 frames, so 120 frames make four.
    frames(120);
    EXPECT_EQ(rounds, 4);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1) << "forever never finishes";
}

// The end values are compared for equality although the curves are computed in floating point: the
// last step has to land on the target itself.
TEST_F(ActionTest, EasedActionsStartAndEndOnTheirValues) {
    node->runAction(EaseElasticOut(MoveTo::create(1, {100, 0}), 0.4f));
    node->runAction(EaseBackIn(ScaleTo::create(1, 2)));
    frames(60);
    EXPECT_EQ(node->getPositionX(), 100);
    EXPECT_EQ(node->getScale(), 2);

    node->runAction(EaseBackOut(MoveTo::create(1, {0, 0})));
    float least = 100;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        least = std::min(least, node->getPositionX());
    }
    // Going from 100 to 0, an overshoot shows as a negative x. The lowest value is kept over all
    // frames because the last one is back at 0.
    EXPECT_LT(least, -1) << "back-out overshoots";
    EXPECT_EQ(node->getPositionX(), 0);
}

TEST(EasingTest, EveryEasingRunsFromZeroToOne) {
    // The list is written by hand, so an easing added to the enum is tested only once it is added
    // here.
    const Easing all[] = {
        Easing::Linear,     Easing::In,           Easing::Out,        Easing::InOut,     Easing::SineIn,
        Easing::SineOut,    Easing::SineInOut,    Easing::QuadIn,     Easing::QuadOut,   Easing::QuadInOut,
        Easing::CubicIn,    Easing::CubicOut,     Easing::CubicInOut, Easing::ExpoIn,    Easing::ExpoOut,
        Easing::ExpoInOut,  Easing::BackIn,       Easing::BackOut,    Easing::BackInOut, Easing::ElasticIn,
        Easing::ElasticOut, Easing::ElasticInOut, Easing::BounceIn,   Easing::BounceOut, Easing::BounceInOut};
    for (Easing e : all) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_NEAR(ease(e, 0), 0, 1e-5);
        EXPECT_NEAR(ease(e, 1), 1, 1e-5);
    }
}

TEST(EasingTest, ShapesAtTheMiddle) {
    struct Case {
        Easing e;
        // What param means depends on the easing: the exponent for In and InOut, the period for
        // the elastic ones. In with 3 gives 0.5^3 = 0.125; InOut with 2 at t = 0.25 gives 0.5 x (2
        // x 0.25)^2 = 0.125.
        float t, param, value;
    };
    // Values worked out from the usual formulas. ExpoIn at the middle is 2^-5 = 0.03125 and
    // ExpoOut is 1 minus that; SineOut is sin(45 degrees). BackIn is negative because the curve
    // first pulls back below its start.
    const Case cases[] = {
        {Easing::QuadIn, 0.5f, 0, 0.25f},
        {Easing::QuadOut, 0.5f, 0, 0.75f},
        {Easing::CubicIn, 0.5f, 0, 0.125f},
        {Easing::CubicOut, 0.5f, 0, 0.875f},
        {Easing::SineOut, 0.5f, 0, 0.70711f},
        {Easing::SineInOut, 0.5f, 0, 0.5f},
        {Easing::ExpoOut, 0.5f, 0, 0.96875f},
        {Easing::ExpoIn, 0.5f, 0, 0.03125f},
        {Easing::In, 0.5f, 3, 0.125f},
        {Easing::InOut, 0.25f, 2, 0.125f},
        {Easing::BounceOut, 0.5f, 0, 0.765625f},
        {Easing::BackIn, 0.5f, 0, -0.0876975f},
        // Elastic out at t = period: 2^-10p x sin((p - p/4) x 2pi / p) + 1 = 1 - 2^-10p.
        {Easing::ElasticOut, 0.3f, 0.3f, 1 - 0.125f},
        {Easing::ElasticOut, 0.5f, 0.5f, 1 - 0.03125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.e));
        EXPECT_NEAR(ease(c.e, c.t, c.param), c.value, 1e-4);
    }
}

TEST_F(ActionTest, ProgressActionsDriveTheBar) {
    ProgressTimer* bar = ProgressTimer::create(Sprite::create());
    scene->addChild(bar);
    bar->runAction(ProgressFromTo::create(1, 0, 100));
    frames(30);
    EXPECT_NEAR(bar->getPercentage(), 50, 1e-3);
    frames(30);
    EXPECT_EQ(bar->getPercentage(), 100);
    // Starts from the bar's present 100, so half-way to 20 is 100 - 80 x 0.5 = 60.
    bar->runAction(ProgressTo::create(0.5f, 20));
    frames(15);
    EXPECT_NEAR(bar->getPercentage(), 60, 1e-3);
}

TEST_F(ActionTest, PauseHoldsActionsAndResumeGoesOn) {
    node->runAction(MoveBy::create(1, {60, 0}));
    frames(30);
    Director::instance().pause();
    // Frames run while paused must add no time to the action: 30 before and 30 after make up the
    // full second.
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    Director::instance().resume();
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3);
}

TEST_F(ActionTest, AnActionCanBeRunAgainAfterItFinished) {
    // Held by the test so that the action outlives its first run and can be handed to the node
    // again.
    RefPtr<Action> hop = Sequence::create({MoveBy::create(0.25f, {10, 0}), markFrame()});
    node->runAction(hop.get());
    frames(15);
    EXPECT_EQ(firedIn, 15);
    node->runAction(hop.get());
    frames(15);
    EXPECT_EQ(firedIn, 30);
    // The second run takes its start value anew, at x = 10, and so ends at 20. The callback firing
    // again at frame 30 shows that the sequence went back to its first part.
    EXPECT_NEAR(node->getPositionX(), 20, 1e-3);
}
