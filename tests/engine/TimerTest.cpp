// Keyed timers on nodes: once, every frame, every interval; cancelling, rescheduling, pausing.
#include <gtest/gtest.h>

#include "CoreTestSupport.h"

using namespace eng;

namespace {

// Time is counted in frames of 1/60 s, the first being frame 1, so a delay of 0.5 s is 30 frames.
// fired holds one frame number per call, which lets a test compare the whole timing at once.
class TimerTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        scene = runScene();
        node = addNode(scene);
    }
    static int frameNow() { return static_cast<int>(Director::instance().getTotalFrames()); }
    // Records the frames in which it is called.
    Node::TimerCallback record() {
        return [this](float) { fired.push_back(frameNow()); };
    }
    Scene* scene = nullptr;
    Node* node = nullptr;
    std::vector<int> fired;
};

}  // namespace

TEST_F(TimerTest, OnceAfterADelayFiresOnceInTheFrameItsTimeIsReached) {
    // 1.0 s is 60 frames: frame 59 passes without a call, frame 60 makes it, and the key is then
    // free.
    node->scheduleOnce(record(), 1.0f, "pads");
    EXPECT_TRUE(node->isScheduled("pads"));
    frames(59);
    EXPECT_TRUE(fired.empty());
    frames(1);
    EXPECT_EQ(fired, std::vector<int>{60});
    EXPECT_FALSE(node->isScheduled("pads"));
    frames(120);
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(TimerTest, DelayZeroMeansTheNextFrame) {
    node->scheduleOnce(record(), 0, "now");
    EXPECT_TRUE(fired.empty()) << "never inside the call";
    frames(1);
    EXPECT_EQ(fired, std::vector<int>{1});

    // Scheduled from a timer callback (this node's or a node stepped later), it waits a frame.
    Node* later = addNode(scene);
    // A timer of its own puts this node among those stepped, so the timer added to it below could
    // still be reached within the same frame.
    later->schedule([](float) {}, "keep-listed");
    node->scheduleOnce(
        [&](float) {
            node->scheduleOnce(record(), 0, "same-node");
            later->scheduleOnce(record(), 0, "other-node");
        },
        0, "outer");
    fired.clear();
    // "outer" runs in frame 2 and starts two timers with delay 0; both wait for frame 3.
    frames(1);
    EXPECT_TRUE(fired.empty());
    frames(1);
    EXPECT_EQ(fired, (std::vector<int>{3, 3}));
}

TEST_F(TimerTest, ATimerStartedByAnActionCountsFromTheNextFrameAsAnActionDoes) {
    // The callback fires in frame 30; a 1 s timer and a 1 s delay started there both end in frame 90.
    int delayEnded = 0;
    node->runAction(Sequence::create(
        {DelayTime::create(0.5f), CallFunc::create([&] {
             node->scheduleOnce(record(), 0, "now");
             // Were frame 30 itself counted, the 60 steps would end in frame 89.
             node->scheduleOnce(record(), 1.0f, "later");
             node->runAction(Sequence::create(
                 {DelayTime::create(1.0f), CallFunc::create([&] { delayEnded = frameNow(); })}));
         })}));
    frames(90);
    EXPECT_EQ(fired, (std::vector<int>{31, 90}));
    EXPECT_EQ(delayEnded, 90);
}

TEST_F(TimerTest, EveryFrameGetsTheFrameTime) {
    std::vector<float> dts;
    node->schedule([&](float dt) { dts.push_back(dt); }, "tick");
    frames(3);
    ASSERT_EQ(dts.size(), 3u);
    for (float dt : dts) EXPECT_FLOAT_EQ(dt, 1 / 60.0f);
}

TEST_F(TimerTest, EveryIntervalKeepsExactTime) {
    // 0.5 s is 30 frames; rounding errors that added up would shift the later runs off 60, 90 and
    // 120.
    node->schedule(record(), "blink", 0.5f);
    frames(120);
    EXPECT_EQ(fired, (std::vector<int>{30, 60, 90, 120}));

    // Repeat counts extra runs after the first; a delay comes before the first.
    node->unschedule("blink");
    fired.clear();
    // Set after frame 120: the delay of 1.0 s ends in frame 180, and two repeats 15 frames apart
    // follow in 195 and 210. The remaining frames up to 300 show that no fourth run comes.
    node->schedule(record(), "three", 0.25f, 2, 1.0f);
    frames(180);
    EXPECT_EQ(fired, (std::vector<int>{180, 195, 210}));
    EXPECT_FALSE(node->isScheduled("three"));
}

TEST_F(TimerTest, AnIntervalShorterThanAFrameFiresOncePerFrame) {
    int calls = 0;
    // 0.001 s fits 16 times into a frame, but the runs missed are not made up for.
    node->schedule([&](float) { ++calls; }, "fast", 0.001f);
    frames(30);
    EXPECT_EQ(calls, 30);
}

TEST_F(TimerTest, CancelByKey) {
    node->scheduleOnce(record(), 0.5f, "pending");
    node->schedule(record(), "other", 0.25f);
    frames(20);
    node->unschedule("pending");
    EXPECT_FALSE(node->isScheduled("pending"));
    EXPECT_TRUE(node->isScheduled("other"));
    frames(20);
    // "pending" was due in frame 30 as well, so a failed cancel would show as a second 30.
    EXPECT_EQ(fired, (std::vector<int>{15, 30}));
    node->unscheduleAllCallbacks();
    frames(30);
    EXPECT_EQ(fired.size(), 2u);
}

TEST_F(TimerTest, SchedulingAKeyAgainReplacesIt) {
    node->scheduleOnce(record(), 0.5f, "k");
    frames(20);
    node->scheduleOnce(record(), 0.5f, "k");  // restarts the wait
    frames(20);
    EXPECT_TRUE(fired.empty());
    frames(10);
    // Set again at frame 20, the wait ends at 20 + 30 = 50. The first wait would have ended in
    // frame 30, inside the stretch checked as empty.
    EXPECT_EQ(fired, std::vector<int>{50});
}

TEST_F(TimerTest, ATimerCancelsItselfFromItsCallback) {
    int calls = 0;
    node->schedule(
        [&](float) {
            // The key is dropped while its own callback is still running, in frame 3.
            if (++calls == 3) node->unschedule("self");
        },
        "self");
    frames(10);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(node->isScheduled("self"));
}

TEST_F(TimerTest, ATimerReschedulesItselfFromItsCallback) {
    // Held in a variable so that it can name itself. It is captured by reference, so the variable
    // has to outlive the timers.
    std::function<void(float)> again = [&](float) {
        fired.push_back(frameNow());
        if (fired.size() < 3) node->scheduleOnce(again, 0.5f, "again");
    };
    node->scheduleOnce(again, 0.5f, "again");
    frames(200);
    EXPECT_EQ(fired, (std::vector<int>{30, 60, 90}));
    EXPECT_FALSE(node->isScheduled("again"));
}

TEST_F(TimerTest, ATimerCanRemoveItsNode) {
    bool laterCalled = false;
    // Both timers are due in frame 1 and this one runs first, so "later" is cancelled when it is
    // already due.
    node->scheduleOnce([&](float) { node->removeFromParent(); }, 0, "gone");
    node->scheduleOnce([&](float) { laterCalled = true; }, 0, "later");
    frames(2);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_FALSE(laterCalled) << "removal with clean-up cancels the node's other timers";
}

TEST_F(TimerTest, TimersWaitWhileTheNodeIsNotInTheRunningScene) {
    // The RefPtr keeps the node alive while no parent holds it.
    RefPtr<Node> loose = Node::create();
    loose->scheduleOnce([&](float) { fired.push_back(frameNow()); }, 0.5f, "wait");
    frames(60);
    EXPECT_TRUE(fired.empty());
    scene->addChild(loose.get());  // at the end of frame 60: counting starts with frame 61
    frames(29);
    EXPECT_TRUE(fired.empty());
    frames(1);
    EXPECT_EQ(fired, std::vector<int>{90});

    // Taken out without clean-up it pauses, and goes on where it was when put back.
    fired.clear();
    loose->schedule(record(), "beat", 0.5f);
    frames(15);
    // At frame 105, 15 of the 30 frames have passed. Put back at frame 205, the node counts the
    // other 15 and fires in 220.
    loose->removeFromParent(false);
    frames(100);
    scene->addChild(loose.get());
    frames(14);
    EXPECT_TRUE(fired.empty());
    frames(1);
    EXPECT_EQ(fired, std::vector<int>{220}) << "15 frames before, 15 after";
}

TEST_F(TimerTest, DirectorPauseHoldsTimers) {
    node->scheduleOnce(record(), 0.5f, "p");
    frames(15);
    Director::instance().pause();
    // Frames are still numbered during the pause: 15 + 60 + 15 = 90, though the timer has counted
    // just 30.
    frames(60);
    EXPECT_TRUE(fired.empty());
    Director::instance().resume();
    frames(15);
    EXPECT_EQ(fired, std::vector<int>{90});
}

TEST_F(TimerTest, TimersOfAReplacedSceneStop) {
    node->schedule(record(), "tick");
    Director::instance().replaceScene(Scene::create());
    frames(3);
    EXPECT_EQ(fired, std::vector<int>{1}) << "the old scene runs to the end of the frame, then stops";
}
