// The frame rules every screen relies on: when input arrives, how it is held off, and what a
// lost finger means, checked on two small scenes of the two families.
#include <gtest/gtest.h>

#include "game/frame/SceneFrame.h"
#include "game/shell/Globals.h"
#include "support/GameHarness.h"

using namespace eng;

namespace {

// A family B level in miniature: input registers 2 s after set-up; a touch picks a tool up and
// the end of the touch drops it.
class TinyLevelB : public SceneFrame {
public:
    bool init() override {
        if (!SceneFrame::init()) return false;
        setPositionY(HeightAdjust);
        // Both the touch and the back key handlers wait for this delay, so a test that needs input
        // has to advance past 2 s first.
        scheduleTouchRegister(2.0f);
        return true;
    }
    bool onTouchBegan(Touch* t) override {
        storeTouch(t);
        ++touches;
        holding = true;
        return true;
    }
    // The only place that counts a drop, and only while something is held. Clearing holding
    // afterwards means a second end without a new touch adds nothing.
    void onTouchEnded(Touch* t) override {
        storeTouch(t);
        if (holding) ++drops;
        holding = false;
        logTouchPointPadded();
    }
    void onBackKey() override { ++backKeys; }

    int touches = 0, drops = 0, backKeys = 0;
    bool holding = false;
};

// A family A screen in miniature: listeners at set-up, a guard sprite, an optional layout probe.
class TinyScreenA : public SceneFrame {
public:
    // Input is registered during set-up, so tests on this screen can tap straight after show()
    // without advancing the clock.
    bool init() override {
        if (!SceneFrame::init()) return false;
        setPositionY(HeightAdjust);
        Enable_Keyback();
        registerTouchListener(false);
        tapGuard = Node::create();
        addChild(tapGuard);
        return true;
    }
    // The point is stored before the guard is asked, so a refused touch still updates it, while
    // touches counts accepted ones only.
    bool onTouchBegan(Touch* t) override {
        storeTouch(t);
        if (guardRunning()) return false;
        ++touches;
        return true;
    }
    void onBackKey() override { ++backKeys; }
    // The holder's offset of 100 makes the probe's own coordinates differ from the layer's, so a
    // position set without converting to the parent's space would show.
    void useProbe() {
        Node* holder = Node::create();
        holder->setPosition(100, 0);
        addChild(holder);
        layoutProbe = Node::create();
        holder->addChild(layoutProbe);
    }
    Node* probe() const { return layoutProbe; }
    using SceneFrame::Touch_Method;

    int touches = 0, backKeys = 0;
};

class FrameTest : public ::testing::Test {
protected:
    // Opens a new scene around a T and returns the layer found in it, or null if there is none.
    // The pointer is for use while that scene is open.
    template <class T>
    T* show() {
        h.open(SceneFrame::makeScene<T>());
        return h.find<T>();
    }
    // On this screen shape HeightAdjust is about 32.667, so layer points and screen points differ
    // in y.
    GameHarness h{{.width = 1080, .height = 1920}};
};

// Input is tried at 0 s and 1.9 s, just short of the 2 s delay, and again at 2.1 s. The early taps
// must not be delivered late, or the count would pass 1.
TEST_F(FrameTest, FamilyBTakesNoTouchInItsFirstTwoSeconds) {
    TinyLevelB* level = show<TinyLevelB>();
    ASSERT_NE(level, nullptr);
    h.tap(h.inLayer({300, 300}));
    h.advance(1.9);
    h.tap(h.inLayer({300, 300}));
    h.back();
    EXPECT_EQ(level->touches, 0);
    EXPECT_EQ(level->backKeys, 0);

    h.advance(0.2);
    h.tap(h.inLayer({300, 300}));
    h.back();
    EXPECT_EQ(level->touches, 1);
    EXPECT_EQ(level->backKeys, 1);
}

TEST_F(FrameTest, HoldingInputOffSilencesTouchesAndTheBackKeyUntilItEnds) {
    TinyLevelB* level = show<TinyLevelB>();
    // Passes the 2 s registration first; otherwise the zero counts below would only show that no
    // handler was there yet.
    h.advance(2.1);
    level->HoldTouchOFF(1.0f);
    h.tap(h.inLayer({300, 300}));
    h.back();
    EXPECT_EQ(level->touches, 0);
    EXPECT_EQ(level->backKeys, 0);

    h.advance(1.05);
    h.tap(h.inLayer({300, 300}));
    h.back();
    EXPECT_EQ(level->touches, 1);
    EXPECT_EQ(level->backKeys, 1);
}

// The first hold would end at 1.0 s. The second starts at 0.5 s and ends at 1.5 s, so input must
// still be off at 1.2 s and back on at 1.6 s.
TEST_F(FrameTest, HoldingAgainCancelsTheEarlierSwitchOn) {
    TinyLevelB* level = show<TinyLevelB>();
    h.advance(2.1);
    level->HoldTouchOFF(1.0f);
    h.advance(0.5);
    level->HoldTouchOFF(1.0f);
    h.advance(0.7);  // the first hold would have ended here
    EXPECT_FALSE(EventDispatcher::instance().isEnabled());
    h.advance(0.4);
    EXPECT_TRUE(EventDispatcher::instance().isEnabled());
}

// The cancel comes at a different point from the press, so finding 220, 410 in the log shows that
// the cancel's own position was used. The single drop shows that it went through onTouchEnded.
TEST_F(FrameTest, ACancelledTouchInFamilyBDropsTheToolLikeALiftedFinger) {
    TinyLevelB* level = show<TinyLevelB>();
    h.advance(2.1);
    h.press(h.inLayer({200, 400}));
    h.frames(1);
    ASSERT_TRUE(level->holding);
    h.cancel(h.inLayer({220, 410}));
    EXPECT_FALSE(level->holding);
    EXPECT_EQ(level->drops, 1);
    EXPECT_TRUE(h.log().contains("220, 410"));
    EXPECT_FALSE(h.log().contains("touch cancelled"));
}

TEST_F(FrameTest, FamilyALogsTheTouchPointInItsLayerAndACancel) {
    // Without this offset the test could not tell the two spaces apart: layer y 456 lies at about
    // 488.667 in the design area.
    ASSERT_GT(HeightAdjust, 30.0f);  // the layer is moved up: its points are not the screen's
    TinyScreenA* screen = show<TinyScreenA>();
    h.tap(h.inLayer({123, 456}));
    EXPECT_TRUE(h.log().contains("123, 456"));
    EXPECT_NEAR(screen->getTouchPoint().y, 456, 0.01);

    h.press(h.inLayer({10, 20}));
    h.cancel(h.inLayer({10, 20}));
    EXPECT_TRUE(h.log().contains("touch cancelled"));
}

// The finger ends at layer x 350 and the holder stands at 100, so the probe lands at 350 - 100 =
// 250. The holder's y is 0, so 7 stays 7 and is padded to three places in the log.
TEST_F(FrameTest, TheLayoutProbeFollowsTheFingerAndItsPositionIsLogged) {
    TinyScreenA* screen = show<TinyScreenA>();
    screen->useProbe();
    h.press(h.inLayer({300, 300}));
    h.move(h.inLayer({350, 7}));
    h.release(h.inLayer({350, 7}));
    EXPECT_NEAR(screen->probe()->getPositionX(), 250, 0.01);  // in its parent's space
    EXPECT_TRUE(h.log().contains("250,   7"));
}

// The first tap falls inside the guard's 1 s and must neither count nor end it early. After 1.05 s
// the same tap is accepted.
TEST_F(FrameTest, ATouchBeginningWhileTheGuardRunsIsRefused) {
    TinyScreenA* screen = show<TinyScreenA>();
    screen->Touch_Method(1.0f);
    h.tap(h.inLayer({300, 300}));
    EXPECT_EQ(screen->touches, 0);
    EXPECT_TRUE(screen->guardRunning());
    h.advance(1.05);
    EXPECT_FALSE(screen->guardRunning());
    h.tap(h.inLayer({300, 300}));
    EXPECT_EQ(screen->touches, 1);
}

// init() has already registered the key once, so this is the second call. Two handlers would count
// one press twice.
TEST_F(FrameTest, RegisteringTheBackKeyTwiceKeepsOneHandler) {
    TinyScreenA* screen = show<TinyScreenA>();
    screen->Enable_Keyback();
    h.back();
    EXPECT_EQ(screen->backKeys, 1);
}

}  // namespace
