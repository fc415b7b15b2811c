// The level kit: hit tests in world space, tool slots, the dragged copy, rub arithmetic, loops
// that end with their scene, level popups and picture-by-picture animation.
#include <gtest/gtest.h>

#include "game/frame/Routing.h"
#include "game/frame/LevelFrame.h"
#include "game/frame/SceneFrame.h"
#include "support/StandIn.h"
#include "game/shell/Globals.h"
#include "game/toolkit/DraggedTool.h"
#include "game/toolkit/FrameAnimation.h"
#include "game/toolkit/HitTest.h"
#include "game/toolkit/LevelPopup.h"
#include "game/toolkit/LoopingSounds.h"
#include "game/toolkit/RubRule.h"
#include "game/toolkit/ToolSlot.h"
#include "support/GameHarness.h"

using namespace eng;

namespace {

// Runs the pieces a level is built from on a bare scene and checks their numbers. The fixture's
// constructor puts one empty layer on a running scene, and sprite() hangs pictures on it or on a
// given parent, so child counts start from a known state. Tests call the kit directly and move the
// clock with h.advance() or h.frames(), since removals, flights and cool-downs show after time has
// passed. TestPopup, RubLevel and HoldLevel are small users of the popup, the rub rows and the
// touch handling. The two suites outside the fixture build their own harness, because they open
// whole level scenes.
class LevelKitTest : public ::testing::Test {
protected:
    LevelKitTest() : h({.width = 1080, .height = 1920, .launch = false}) {
        scene = Scene::create();
        Director::instance().runWithScene(scene);
        layer = Layer::create();
        scene->addChild(layer);
        h.frames(1);
    }

    Sprite* sprite(const char* file, Vec2 pos, Node* parent = nullptr) {
        Sprite* s = Sprite::create(file);
        s->setPosition(pos);
        (parent ? parent : layer)->addChild(s);
        return s;
    }

    GameHarness h;
    Scene* scene = nullptr;
    Layer* layer = nullptr;
};

// Adds nothing to the base set-up; it is a concrete type for SceneFrame::makeLayer to make.
class TestPopup : public LevelPopup {
public:
    bool init() override { return LevelPopup::init(); }
};

}  // namespace

TEST_F(LevelKitTest, BoxesAreTestedInWorldSpaceThroughShiftedAndScaledParents) {
    Node* panel = Node::create();
    panel->setPosition(0, -100);
    panel->setScale(0.5f);
    layer->addChild(panel);
    layer->setPositionY(40);
    // The world centre is x = 200 * 0.5 = 100 and y = 400 * 0.5 - 100 + 40 = 140, so the box spans
    // x 70 to 130 and y 110 to 170.
    Sprite* slot = sprite("LS_Level1.png", {200, 400}, panel);  // 120 x 120 at half scale

    Rect box = worldBox(slot);
    EXPECT_FLOAT_EQ(box.origin.x, 70);
    EXPECT_FLOAT_EQ(box.origin.y, 110);
    EXPECT_FLOAT_EQ(box.size.width, 60);
    EXPECT_TRUE(boxContains(slot, {100, 140}));
    EXPECT_FALSE(boxContains(slot, {200, 400}));  // its layout position, not its world one

    // The first two numbers are fractions of the box; the last pair is added in world units and
    // not scaled by the parent. Here y = 170 - 25 = 145, where a halved offset would give 157.5.
    Vec2 topLess25 = boxPoint(slot, {0.5f, 1, {0, -25}});
    EXPECT_FLOAT_EQ(topLess25.x, 100);
    EXPECT_FLOAT_EQ(topLess25.y, 145);
    Vec2 tip = boxPoint(slot, {0, 1, {13, -14}});
    EXPECT_FLOAT_EQ(tip.x, 83);
    EXPECT_FLOAT_EQ(tip.y, 156);

    // Contact counts as a hit: 140 - 130 = 10 meets a radius of 10, while 141 leaves a distance of
    // 11.
    EXPECT_TRUE(boxMeetsCircle(slot, {140, 140}, 10));   // 10 from the right edge
    EXPECT_FALSE(boxMeetsCircle(slot, {141, 141}, 10));  // beyond, diagonally too
    // This one hangs on the layer itself, so it is 120 wide and its left edge is 190 - 60 = 130,
    // the slot's right edge. One unit further right leaves a gap.
    Sprite* other = sprite("LS_Level1.png", {130 + 60, 100});  // world box from x 130
    EXPECT_TRUE(boxesMeet(slot, other));  // edges touch
    other->setPositionX(131 + 60);
    EXPECT_FALSE(boxesMeet(slot, other));
}

TEST_F(LevelKitTest, OnlyAVisibleLitUntakenToolAtFullSizeCanBePicked) {
    // Both slots share one spot, so the index returned depends on their state alone.
    std::vector<Sprite*> slots{sprite("LS_Level1.png", {100, 100}), sprite("LS_Level2.png", {100, 100})};
    ToolSlot::dim(slots[0]);
    ToolSlot::light(slots[1]);
    EXPECT_EQ(ToolSlot::pick(slots, {100, 100}), 1);  // the first one is only dimmed

    const struct {
        const char* what;
        void (*spoil)(Sprite*);
    } cases[] = {
        {"hidden", [](Sprite* s) { s->setVisible(false); }},
        {"taken", [](Sprite* s) { s->setTag(ToolSlot::kTakenTag); }},
        {"dimmed", [](Sprite* s) { ToolSlot::dim(s); }},
        {"parked at scale 0 (its empty box still holds its position)", [](Sprite* s) { ToolSlot::park(s); }},
        {"at opacity 254", [](Sprite* s) { s->setOpacity(254); }},
    };
    // A fresh sprite is lit and then loses one condition, so a -1 can be put down to that
    // condition. Sprites of earlier cases stay on the layer at the same spot, but pick() looks
    // through the list it is given, not the layer.
    for (const auto& c : cases) {
        Sprite* s = sprite("LS_Level3.png", {300, 300});
        ToolSlot::light(s);
        c.spoil(s);
        EXPECT_EQ(ToolSlot::pick(std::vector<Sprite*>{s}, {300, 300}), -1) << c.what;
    }
}

TEST_F(LevelKitTest, ADraggedCopyFollowsTheFingerAndGoesBackOrFliesOff) {
    Sprite* slot = sprite("LS_Level1.png", {100, 100});
    ToolSlot::light(slot);
    DraggedTool tool;
    // Picking hides the slot and tags it as taken instead of removing it, so that dropBack() can
    // restore it. The step number becomes the copy's tag.
    Sprite* copy = tool.pick({.parent = layer, .slot = slot, .step = 4, .touch = {300, 300}, .held = "Setting_Next.png"});
    EXPECT_TRUE(tool.isHolding());
    EXPECT_FALSE(slot->isVisible());
    EXPECT_EQ(slot->getTag(), ToolSlot::kTakenTag);
    EXPECT_EQ(copy->getTag(), 4);
    EXPECT_EQ(copy->getLocalZOrder(), 100);
    EXPECT_FLOAT_EQ(copy->getContentSize().width, 110);  // the held picture's size
    // The copy is carried 50 above the finger: a touch at y 300 puts it at 350.
    tool.follow({300, 300});
    EXPECT_FLOAT_EQ(copy->getPositionY(), 350);

    tool.dropBack();
    EXPECT_FALSE(tool.isHolding());
    EXPECT_EQ(tool.sprite(), nullptr);
    EXPECT_TRUE(slot->isVisible());
    EXPECT_EQ(slot->getTag(), 0);
    // The tool forgets the copy at once, but the layer's children are counted a frame later. The
    // one child left is the slot.
    h.frames(1);
    EXPECT_EQ(layer->getChildrenCount(), 1u);  // the copy is gone

    tool.pick({.parent = layer, .slot = slot, .step = 4, .touch = {300, 300}, .held = ""});
    bool afterRan = false;
    // Holding ends when the flight starts, not when it lands, so isHolding() does not tell whether
    // the callback has run. The callback is due at 0.5 s: not yet run at 0.45 s, run by 0.55 s.
    tool.flyOff({1000, 0}, 0.5f, [&] { afterRan = true; });
    EXPECT_FALSE(tool.isHolding());
    EXPECT_EQ(h.audio().playCount("pop_up_close.mp3"), 1);
    // flyOff() leaves the id of the sound it started in the global SoundExit.
    EXPECT_EQ(SoundExit, h.audio().effectPlays("pop_up_close.mp3").back().id);
    h.advance(0.45);
    EXPECT_FALSE(afterRan);
    h.advance(0.1);
    EXPECT_TRUE(afterRan);
    h.frames(1);
    EXPECT_EQ(layer->getChildrenCount(), 1u);
    EXPECT_EQ(slot->getTag(), ToolSlot::kTakenTag);  // a finished tool stays out of the panel
}

TEST_F(LevelKitTest, RubStepsAreByteArithmeticTruncatedAndClamped) {
    const struct {
        int from;
        float step;
        int to;
    } cases[] = {{0, 1.5f, 1}, {100, -1.5f, 98}, {254, 2, 255}, {255, 1.5f, 255}, {1, -3, 0}, {0, -1.5f, 0}};
    for (const auto& c : cases) EXPECT_EQ(stepOpacity(c.from, c.step), c.to) << c.from << " + " << c.step;
    // Both kinds of end include their limit: 241 is enough for AtLeast 241, and 9 for AtMost 9.
    EXPECT_TRUE(rubReached(241, RubEnd::AtLeast, 241));
    EXPECT_FALSE(rubReached(240, RubEnd::AtLeast, 241));
    EXPECT_TRUE(rubReached(9, RubEnd::AtMost, 9));
    EXPECT_FALSE(rubReached(10, RubEnd::AtMost, 9));
}

namespace {
// The pictures are reached through pointers to members, so one static row serves any instance of
// the level.
struct RubLevel {
    Sprite* foam = nullptr;
    Sprite* water = nullptr;
    static const RubRule<RubLevel> kSoap;
};
// A move adds 1.5 to foam until it is at least 3 and takes 2 from water. The contact point is the
// middle of the tool's top edge, 25 lower, and the sound may repeat after 2 s.
const RubRule<RubLevel> RubLevel::kSoap{&RubLevel::foam,  {0.5f, 1, {0, -25}}, 1.5f, RubEnd::AtLeast, 3,
                                        "timer.mp3",      2.0f,               nullptr, &RubLevel::water,
                                        -2};
}  // namespace

TEST_F(LevelKitTest, ARubRowStepsItsTargetAndItsSecondPictureAndThrottlesItsSound) {
    RubLevel level;
    level.foam = sprite("LS_Level1.png", {400, 400});
    level.foam->setOpacity(0);
    level.water = sprite("LS_Level2.png", {400, 400});
    Sprite* tool = sprite("Setting_Next.png", {400, 410});  // top edge less 25 at (400, 440)
    Sprite* away = sprite("Setting_Next.png", {700, 700});

    EXPECT_EQ(rub(level, RubLevel::kSoap, away), RubResult::Missed);
    EXPECT_EQ(rub(level, RubLevel::kSoap, tool), RubResult::Rubbed);
    EXPECT_EQ(rub(level, RubLevel::kSoap, tool), RubResult::Rubbed);
    // The opacity is cut to a whole number after each move: 0 + 1.5 gives 1, 2.5 gives 2 and 3.5
    // gives 3. Kept as a fraction it would reach 3 on the second move. Water goes from 255 to 249
    // in the same three moves, so the missed rub changed neither picture.
    EXPECT_EQ(rub(level, RubLevel::kSoap, tool), RubResult::Done);  // 3 moves of +1
    EXPECT_EQ(level.foam->getOpacity(), 3);
    EXPECT_EQ(level.water->getOpacity(), 249);
    EXPECT_EQ(h.audio().playCount("timer.mp3"), 1);  // once per 2 s cool-down
    h.advance(2.05);
    // A rub after Done still plays the sound once the cool-down is over.
    rub(level, RubLevel::kSoap, tool);
    EXPECT_EQ(h.audio().playCount("timer.mp3"), 2);
}

TEST(LevelKitLoops, LoopsEndWithTheSceneThatStartedThem) {
    // The exit popup's yes while a level's loop plays: the ring replaces the level.
    GameHarness game({.width = 768, .height = 1300});
    WhichLevel = 3;
    game.open(StandIn::createScene(3));
    // The loop belongs to the layer given here, and the test never stops it by id: it has to end
    // because its owner leaves with the scene. The count at the end shows that the list of loops
    // was emptied too.
    unsigned id = PlayLoop(game.layer(), "timer.mp3");
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(game.audio().isPlaying(id));
    RedirectView(0);
    game.frames(2);
    EXPECT_FALSE(game.audio().isPlaying(id));
    EXPECT_EQ(PlayingLoopCount(), 0);
}

TEST_F(LevelKitTest, APopupGrowsFromTheMiddleAndHandsBackAfterItsClose) {
    auto* popup = SceneFrame::makeLayer<TestPopup>();
    ASSERT_NE(popup, nullptr);
    RefPtr<TestPopup> keep(popup);  // so it can be looked at after its removal
    LevelPopup::open(popup, layer);
    EXPECT_EQ(popup->getLocalZOrder(), LevelPopup::kZOrder);
    EXPECT_FLOAT_EQ(popup->getScale(), 0);
    h.advance(0.55);
    EXPECT_FLOAT_EQ(popup->getScale(), 1);
    // Growing about a point other than the layer's origin could leave the content shifted. At
    // scale 1 the centre has to map to (384, 650), the middle of a 768 x 1300 layout.
    Vec2 middle = popup->convertToWorldSpace(LevelPopup::kGrowCentre);
    EXPECT_NEAR(middle.x, 384, 0.01);  // at full size its content is where it was laid out
    EXPECT_NEAR(middle.y, 650, 0.01);

    unsigned loop = PlayLoop(popup, "timer.mp3");
    bool handedBack = false;
    // The 1 s wait comes first and the callback about 0.3 s after it: not yet at 1.25 s, run by
    // 1.31 s. The popup's loop still plays at that moment and the removal follows within another
    // 0.3 s, so a callback must not take the popup as gone.
    popup->closeAndHandBack(1.0f, [&] { handedBack = true; });
    h.advance(1.25);
    EXPECT_FALSE(handedBack);
    h.advance(0.06);
    EXPECT_TRUE(handedBack);
    EXPECT_TRUE(h.audio().isPlaying(loop));
    h.advance(0.3);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_FALSE(h.audio().isPlaying(loop));  // removing the popup stopped its loop
}

TEST_F(LevelKitTest, AFrameAnimationShowsEachPictureInTurnAndEndsOnTheLast) {
    Sprite* s = sprite("LS_Level1.png", {100, 100});
    // The first picture shows on the first frame, not after 0.1 s. The action ends by itself after
    // the last one and does not bring back the picture the sprite began with.
    s->runAction(FrameAnimation::create({"LS_Level2.png", "LS_Level3.png", "LS_Level4.png"}, 0.1f));
    h.frames(1);
    EXPECT_EQ(s->getFileName(), "LS_Level2.png");
    h.advance(0.1);
    EXPECT_EQ(s->getFileName(), "LS_Level3.png");
    h.advance(0.1);
    EXPECT_EQ(s->getFileName(), "LS_Level4.png");
    h.advance(0.5);
    EXPECT_EQ(s->getFileName(), "LS_Level4.png");
    EXPECT_EQ(s->getNumberOfRunningActions(), 0);
}

namespace {

// A family B level with one tool: its listener comes 2 s after set-up, a cancel counts as a lift.
class HoldLevel : public LevelFrame {
public:
    bool init() override {
        if (!LevelFrame::init()) return false;
        setUpLevel({.family = InputFamily::B, .bubbles = false});
        slot = createSpriteAt("LS_Level1.png", {200, 200});
        ToolSlot::light(slot);
        return true;
    }
    bool onTouchBegan(Touch* touch) override {
        storeTouch(touch);
        // A second touch while a tool is in hand keeps that tool and starts no new pick.
        if (tool.isHolding()) return true;
        // pick() tests world boxes, so the stored point, which is in this layer's space, is
        // converted first. The copy becomes a child of this layer and takes the point unconverted.
        if (ToolSlot::pick(std::vector<Sprite*>{slot}, convertToWorldSpace(touchPoint)) == 0)
            tool.pick({.parent = this, .slot = slot, .step = 0, .touch = touchPoint, .held = ""});
        // True even when nothing was picked, so follow() and dropBack() can be called with no tool
        // in hand.
        return true;
    }
    void onTouchMoved(Touch* touch) override {
        storeTouch(touch);
        tool.follow(touchPoint);
    }
    void onTouchEnded(Touch* touch) override {
        storeTouch(touch);
        tool.dropBack();
    }
    void hold(float t) { HoldTouchOFF(t); }

    Sprite* slot = nullptr;
    DraggedTool tool;

private:
    Sprite* createSpriteAt(const char* file, Vec2 pos) {
        Sprite* s = Sprite::create(file);
        s->setPosition(pos);
        addChild(s);
        return s;
    }
};

}  // namespace

// The child lifts the finger while the level holds input off: the tool must not stay floating
// in the air; it goes back to its slot as soon as input returns.
TEST(LevelKitHold, AToolWhoseFingerLiftedDuringAHoldIsDroppedWhenInputReturns) {
    GameHarness h({.width = 768, .height = 1300});
    auto* level = SceneFrame::makeLayer<HoldLevel>();
    ASSERT_NE(level, nullptr);
    Scene* scene = Scene::create();
    scene->addChild(level);
    h.open(scene);
    h.advance(2.1);  // the listener comes 2 s after set-up
    h.press({200, 200});
    h.frames(1);
    h.move({300, 300});
    h.frames(1);
    // Without this stop, a tool that was never picked would pass the last three checks as well.
    ASSERT_TRUE(level->tool.isHolding());
    // The hold has to start before the release, or the lift would drop the tool straight away. It
    // lasts 1 s, and the checks at 0.5 s and 1.1 s lie on either side of its end.
    level->hold(1.0f);
    h.release({300, 300});
    h.advance(0.5);
    EXPECT_TRUE(level->tool.isHolding());  // nothing is heard while input is off
    h.advance(0.6);
    EXPECT_FALSE(level->tool.isHolding());
    EXPECT_TRUE(level->slot->isVisible());
    EXPECT_EQ(level->slot->getTag(), 0);
}
