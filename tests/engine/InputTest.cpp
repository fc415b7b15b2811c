// Touch and key dispatch: claiming and swallowing in drawing order, fingers, removal, the switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputFixture.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using namespace eng;

namespace {

using Log = std::vector<std::string>;

// Drives the dispatcher with headless touches and Back presses, and compares what was heard with
// an exact list of strings. Each test hangs listeners on nodes of the scene the fixture runs; the
// handlers append to one shared log as events arrive, so the comparison checks the order of calls
// and that nothing else was heard. Listeners are made before the input they should hear, and their
// callbacks can be replaced afterwards, because they are looked up when the event comes. Touch
// positions seldom matter here: what decides is drawing order, claiming, and whether the node, its
// listener and the dispatcher are awake.
class InputTest : public InputFixture {
protected:
    // A listener on the node that writes "<name> began" etc. to the log.
    TouchListener* listen(Node* node, const std::string& name, bool claim = true, bool swallow = false) {
        auto* l = TouchListener::create();
        l->setSwallowTouches(swallow);
        // The handlers run after listen has returned, so name and claim are captured by value. The
        // value returned here is the claim: only a touch answered with true brings this listener
        // the moves and the end or cancellation that follow.
        l->onTouchBegan = [this, name, claim](Touch* t) {
            log.push_back(name + " began " + std::to_string(t->getId()));
            return claim;
        };
        l->onTouchMoved = [this, name](Touch* t) {
            log.push_back(name + " moved " + std::to_string(t->getId()));
        };
        l->onTouchEnded = [this, name](Touch* t) {
            log.push_back(name + " ended " + std::to_string(t->getId()));
        };
        l->onTouchCancelled = [this, name](Touch* t) {
            log.push_back(name + " cancelled " + std::to_string(t->getId()));
        };
        EventDispatcher::instance().addListener(l, node);
        return l;
    }

    KeyboardListener* listenKeys(Node* node, const std::string& name) {
        auto* l = KeyboardListener::create();
        // Keys other than Back leave no trace in the log.
        l->onKeyReleased = [this, name](KeyCode k) {
            if (k == KeyCode::Back) log.push_back(name + " back");
        };
        EventDispatcher::instance().addListener(l, node);
        return l;
    }

    // A level layer in the scene with a popup layer over it, as the levels open their popups.
    void levelWithPopup() {
        level = Layer::create();
        scene->addChild(level);
        popup = Layer::create();
        // Being a child with z 100, the popup draws after the level and therefore hears before it.
        // It also leaves the scene whenever the level does.
        level->addChild(popup, 100);
    }

    // Tests compare the whole log, so an extra entry fails as surely as a missing one.
    Log log;
    // Plain pointers into the scene tree, null until levelWithPopup has run. They keep nothing
    // alive: a test that takes the popup out and wants it back must retain it first.
    Layer* level = nullptr;
    Layer* popup = nullptr;
};

TEST_F(InputTest, APopupAboveALevelHearsFirstAndItsSwallowingDecidesWhetherTheLevelHears) {
    struct Case {
        bool popupClaims, popupSwallows;
        Log expected;
    };
    const Case cases[] = {
        {true, true, {"popup began 0", "popup moved 0", "popup ended 0"}},
        {true,
         false,
         {"popup began 0", "level began 0", "popup moved 0", "level moved 0", "popup ended 0",
          "level ended 0"}},
        // Swallowing only hides touches that were claimed.
        {false, true, {"popup began 0", "level began 0", "level moved 0", "level ended 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "claims " << c.popupClaims << " swallows " << c.popupSwallows);
        Director::instance().reset();
        // Called by hand to give each case a new running scene without the previous case's
        // listeners. The log belongs to the test object and survives this, hence the clear that
        // follows.
        SetUp();
        log.clear();
        levelWithPopup();
        listen(level, "level");
        listen(popup, "popup", c.popupClaims, c.popupSwallows);
        down({100, 100});
        move({110, 100});
        up({110, 100});
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(InputTest, ListenersHearInDrawingOrderTopmostFirst) {
    // Children below z 0 draw before their parent; a global drawing order puts a node above all.
    auto* layer = Layer::create();
    scene->addChild(layer);
    auto* a = Node::create();
    auto* b = Node::create();
    auto* c = Node::create();
    auto* onTop = Node::create();
    layer->addChild(a, 0);
    layer->addChild(b, 1);
    layer->addChild(c, -1);
    // By tree order alone onTop would draw straight after a and before b; its global order of 5
    // lifts it past b.
    a->addChild(onTop);
    onTop->setGlobalZOrder(5);
    for (auto [node, name] :
         {std::pair<Node*, const char*>{layer, "layer"}, {a, "a"}, {b, "b"}, {c, "c"}, {onTop, "onTop"}})
        listen(node, name, false);
    down({10, 10});
    EXPECT_EQ(log, (Log{"onTop began 0", "b began 0", "a began 0", "layer began 0", "c began 0"}));
}

// The level hears both beginnings and declines them. Finger 0 then lifts and finger 1 is
// cancelled, so both ways of ending a touch are shown to stay silent.
TEST_F(InputTest, ATouchNotClaimedAtBeganGetsNoMovesNorEnd) {
    levelWithPopup();
    listen(level, "level", false);
    down({50, 50});
    move({60, 60});
    up({60, 60});
    down({50, 50}, 1);
    cancel({50, 50}, 1);
    EXPECT_EQ(log, (Log{"level began 0", "level began 1"}));
    EXPECT_FALSE(EventDispatcher::instance().hasTouch(0));
}

// The two fingers overlap: finger 1 comes and goes while finger 0 is still dragging. Lifting
// finger 1 must not end the claim on finger 0, whose second move is still heard.
TEST_F(InputTest, EveryFingerIsItsOwnTouch) {
    levelWithPopup();
    listen(level, "level");
    down({10, 10}, 0);
    down({300, 300}, 1);
    move({20, 20}, 0);
    up({300, 300}, 1);
    move({30, 30}, 0);
    up({30, 30}, 0);
    EXPECT_EQ(log, (Log{"level began 0", "level began 1", "level moved 0", "level ended 1", "level moved 0",
                        "level ended 0"}));
}

TEST_F(InputTest, TouchesArriveInDesignUnitsWithYUp) {
    auto& director = Director::instance();
    // Twice the design size in both directions, so one design unit is two pixels and a missed
    // scaling would show.
    director.setFrameSize(1536, 2600);
    director.setDesignResolutionSize(768, 1300, ResolutionPolicy::FixedHeight);
    levelWithPopup();
    Vec2 seen;
    auto* l = listen(level, "level");
    l->onTouchBegan = [&seen](Touch* t) {
        seen = t->getLocation();
        return true;
    };
    // Goes past the fixture's down(), which would convert from design units first and hide an
    // error in the conversion back. The view counts y from the top: x is 200 / 2 = 100, and y is
    // 1300 - 2200 / 2 = 200.
    Headless::touchDown(0, {200, 2600 - 400});
    EXPECT_FLOAT_EQ(seen.x, 100);
    EXPECT_FLOAT_EQ(seen.y, 200);
}

TEST_F(InputTest, AListenerOfARemovedNodeIsGone) {
    levelWithPopup();
    listen(level, "level");
    listen(popup, "popup", true, true);
    down({10, 10});
    // The popup closes while the finger is still down.
    popup->removeFromParent();
    // The popup swallowed this finger at its beginning, so the level never claimed it. Removing
    // the popup does not hand the touch down, and neither this move nor the lift is logged; the
    // level hears again from the next tap.
    move({20, 20});
    up({20, 20});
    tap({10, 10});
    EXPECT_EQ(log, (Log{"popup began 0", "level began 0", "level ended 0"}));
    EXPECT_EQ(EventDispatcher::instance().touchListenerCount(), 1u);
}

TEST_F(InputTest, ANodeOutsideTheRunningSceneHearsNothingAndOneDroppedWithoutCleanUpLeavesNothingBehind) {
    levelWithPopup();
    listen(popup, "popup");
    // The parent's hold ends at the removal, so this one keeps the popup alive until it is added
    // back. It is given up only after addChild, when the level holds the popup again.
    popup->retain();
    popup->removeFromParent(false);  // kept aside, listener kept but asleep
    tap({10, 10});
    EXPECT_TRUE(log.empty());
    level->addChild(popup);
    popup->release();
    tap({10, 10});
    EXPECT_EQ(log, (Log{"popup began 0", "popup ended 0"}));

    // A layer whose set-up failed is released without ever joining a scene.
    log.clear();
    auto* failed = Layer::create();
    listen(failed, "failed");
    listenKeys(failed, "failed");
    // The pool holds the only reference to the layer, so draining destroys it, and its touch and
    // key listeners must go with it. The tap and Back press that follow would otherwise reach a
    // dead node.
    ReleasePool::instance().drain();
    tap({10, 10});
    Headless::backKey();
    EXPECT_EQ(log, (Log{"popup began 0", "popup ended 0"}));
}

// Dispatch does not look at visibility. A handler on a node that may be hidden has to check that
// itself if it should stay quiet.
TEST_F(InputTest, AHiddenNodesListenerStillHears) {
    levelWithPopup();
    popup->setVisible(false);
    listen(popup, "popup");
    tap({10, 10});
    EXPECT_EQ(log, (Log{"popup began 0", "popup ended 0"}));
}

TEST_F(InputTest, ListenersAddedOrRemovedDuringDispatchChangeTheNextEvent) {
    levelWithPopup();
    TouchListener* levelListener = listen(level, "level");
    auto* l = listen(popup, "popup", true);
    l->onTouchBegan = [this, levelListener](Touch*) {
        log.push_back("popup began");
        listen(popup, "late");
        // The popup claims without swallowing, so the level was next in line for this very touch.
        // A removed listener is skipped at once, while the one just added waits for the next
        // touch.
        EventDispatcher::instance().removeListener(levelListener);
        return true;
    };
    tap({10, 10});
    EXPECT_EQ(log, (Log{"popup began", "popup ended 0"}));
    log.clear();
    // The popup's first listener now declines, which leaves the late one to claim the second tap
    // alone.
    l->onTouchBegan = [](Touch*) { return false; };
    tap({10, 10});
    EXPECT_EQ(log, (Log{"late began 0", "late ended 0"}));
}

TEST_F(InputTest, SwitchingOffAListenerOrTheDispatcherSilencesIt) {
    levelWithPopup();
    TouchListener* l = listen(level, "level");
    l->setEnabled(false);
    tap({10, 10});
    EXPECT_TRUE(log.empty());
    // With the listener awake again, only the dispatcher's switch can explain the second silence.
    l->setEnabled(true);
    EventDispatcher::instance().setEnabled(false);
    tap({10, 10});
    EXPECT_TRUE(log.empty());
}

TEST_F(InputTest, TheDispatcherSwitchSilencesKeysTooAndOutlivesASceneChange) {
    levelWithPopup();
    listenKeys(level, "level");
    Headless::backKey();
    EXPECT_EQ(log, (Log{"level back"}));
    EventDispatcher::instance().setEnabled(false);
    Headless::backKey();

    auto* next = Scene::create();
    auto* nextLayer = Layer::create();
    next->addChild(nextLayer);
    listen(nextLayer, "next");
    listenKeys(nextLayer, "next");
    Director::instance().replaceScene(next);
    // The replacement takes effect as frames run; the assertion below makes sure the new scene is
    // up before its silence is tested.
    Headless::stepFrames(2);
    ASSERT_EQ(Director::instance().getRunningScene(), next);
    Headless::backKey();
    tap({10, 10});
    EXPECT_EQ(log, (Log{"level back"}));

    // The new listeners were registered while input was off and work as soon as it is on, without
    // being added again.
    EventDispatcher::instance().setEnabled(true);
    Headless::backKey();
    tap({10, 10});
    EXPECT_EQ(log, (Log{"level back", "next back", "next began 0", "next ended 0"}));
}

// A level holds input off (HoldTouchOFF) while the child drags a tool: the lift during the hold is
// not heard then, but the drag is told it is over once input is back, and a finger still down
// across the hold goes on as before.
TEST_F(InputTest, ATouchThatEndsWhileInputIsOffIsCancelledWhenInputComesBack) {
    levelWithPopup();
    listen(level, "level");
    down({10, 10}, 0);
    down({50, 50}, 1);
    move({20, 20}, 0);
    EventDispatcher::instance().setEnabled(false);
    move({30, 30}, 0);
    up({30, 30}, 0);
    down({40, 40}, 2);  // a new finger during the hold is not heard at all
    up({40, 40}, 2);
    move({60, 60}, 1);
    EXPECT_EQ(log, (Log{"level began 0", "level began 1", "level moved 0"}));
    // The finger is already forgotten here, though its claimant has yet to be told.
    EXPECT_FALSE(EventDispatcher::instance().hasTouch(0));

    // The cancellation is delivered inside this call, without waiting for a frame. Finger 1 is
    // still down, so it gets none, and its move during the hold is not replayed.
    EventDispatcher::instance().setEnabled(true);
    EXPECT_EQ(log, (Log{"level began 0", "level began 1", "level moved 0", "level cancelled 0"}));
    // Reported once: switching off and on again reports nothing more.
    EventDispatcher::instance().setEnabled(false);
    EventDispatcher::instance().setEnabled(true);
    log.clear();
    move({70, 70}, 1);
    up({70, 70}, 1);
    tap({10, 10}, 0);
    EXPECT_EQ(log, (Log{"level moved 1", "level ended 1", "level began 0", "level ended 0"}));
}

TEST_F(InputTest, ATouchLostWhileInputIsOffReachesOnlyClaimantsStillInTheScene) {
    levelWithPopup();
    listen(level, "level");
    listen(popup, "popup");
    down({10, 10}, 0);
    EventDispatcher::instance().setEnabled(false);
    EventDispatcher::instance().cancelAllTouches();  // the window lost focus during the hold
    // Removed between the loss and the switch back on, so the popup drops out of those still to be
    // told.
    popup->removeFromParent();
    EventDispatcher::instance().setEnabled(true);
    EXPECT_EQ(log, (Log{"popup began 0", "level began 0", "level cancelled 0"}));
}

TEST_F(InputTest, InputIsOffWhileASceneFadesIn) {
    auto* next = Scene::create();
    auto* nextLayer = Layer::create();
    next->addChild(nextLayer);
    listen(nextLayer, "next");
    listenKeys(nextLayer, "next");
    Director::instance().replaceSceneWithFade(1.0f, next);
    // Enough to get the fade going but far short of its one second.
    Headless::stepFrames(2);
    ASSERT_TRUE(Director::instance().isInTransition());
    tap({10, 10});
    Headless::backKey();
    EXPECT_TRUE(log.empty());
    Headless::stepSeconds(1.0);
    ASSERT_FALSE(Director::instance().isInTransition());
    tap({10, 10});
    Headless::backKey();
    EXPECT_EQ(log, (Log{"next began 0", "next ended 0", "next back"}));
}

TEST_F(InputTest, LosingFocusCancelsEveryTouchHeld) {
    levelWithPopup();
    listen(level, "level");
    down({10, 10}, 0);
    down({50, 50}, 3);
    EventDispatcher::instance().cancelAllTouches();
    // The finger was given up with the cancellation, so its real lift adds no end to the log.
    up({10, 10}, 0);
    EXPECT_EQ(log, (Log{"level began 0", "level began 3", "level cancelled 0", "level cancelled 3"}));
}

}  // namespace
