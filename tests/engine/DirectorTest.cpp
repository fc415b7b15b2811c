// The scene manager: running and replacing scenes, fades, pause, the frame loop and screen fitting.
#include <gtest/gtest.h>

#include <thread>

#include "CoreTestSupport.h"

using namespace eng;

namespace {

// A scene that reports its entry, exit and destruction.
class WatchedScene : public Scene {
public:
    // Kept outside the scene because the destructor counts into it, and the test reads it after
    // the scene is gone.
    struct Log {
        int enters = 0, exits = 0, deaths = 0;
    };
    // The log must be given before the scene is run, since `onEnter`, `onExit` and the destructor
    // write through it without a check, and it must outlive the scene.
    static WatchedScene* create(Log* log) {
        auto* s = new WatchedScene();
        s->log_ = log;
        return s;
    }
    void onEnter() override {
        Scene::onEnter();
        ++log_->enters;
    }
    void onExit() override {
        Scene::onExit();
        ++log_->exits;
    }
    ~WatchedScene() override { ++log_->deaths; }

private:
    Log* log_ = nullptr;
};

// Notes, for each rendered frame, the scene the director would draw and the strength of the fade's
// overlay. Entry i of both lists belongs to the same frame, counted from the last time the lists
// were cleared.
class CountingRenderer : public FrameRenderer {
public:
    void renderFrame(Director& d) override {
        ++frames;
        drawn.push_back(d.sceneToDraw());
        overlay.push_back(d.fadeOverlay());
    }
    int frames = 0;
    std::vector<Scene*> drawn;
    std::vector<float> overlay;
};

class DirectorTest : public coretest::CoreTest {
protected:
    // Outlive the scenes, which the fixture's tear-down exits.
    WatchedScene::Log oldLog, newLog, a, b;
};

}  // namespace

// Asks for the replacement from inside a running action, the hardest moment for it: the old scene
// is still being updated and must survive until the frame is over.
TEST_F(DirectorTest, ReplaceTakesEffectAtTheEndOfTheFrameAndReleasesTheOldScene) {
    WatchedScene* first = WatchedScene::create(&oldLog);
    Director::instance().runWithScene(first);
    EXPECT_EQ(oldLog.enters, 1);
    Node* n = Node::create();
    first->addChild(n);
    int touches = 0;
    auto* l = TouchListener::create();
    l->onTouchBegan = [&](Touch*) {
        ++touches;
        return false;
    };
    // Tied to a node of the old scene, so the touch at the end can tell whether the listener went
    // away together with that scene.
    EventDispatcher::instance().addListener(l, n);
    frames(2);

    WatchedScene* second = nullptr;
    Scene* seenDuringTheFrame = nullptr;
    n->runAction(CallFunc::create([&] {
        second = WatchedScene::create(&newLog);
        Director::instance().replaceScene(second);
        // Still the old one until the frame ends.
        seenDuringTheFrame = Director::instance().getRunningScene();
    }));
    // A second observer in the same frame. Whether timers run before or after actions, both must
    // still see the old scene.
    first->schedule([&](float) { EXPECT_EQ(Director::instance().getRunningScene(), first); }, "check");
    frames(1);
    EXPECT_EQ(seenDuringTheFrame, first);
    EXPECT_EQ(Director::instance().getRunningScene(), second);
    EXPECT_EQ(oldLog.exits, 1);
    EXPECT_EQ(oldLog.deaths, 1) << "released at the end of the frame";
    EXPECT_EQ(newLog.enters, 1);
    // The old scene and its node are freed by now, so a listener left behind would be called here
    // and raise the count.
    Headless::touchDown(0, {10, 10});
    EXPECT_EQ(touches, 0);
}

TEST_F(DirectorTest, FadeRunsTheNewSceneAtOnceAndBlocksInput) {
    CountingRenderer renderer;
    Director::instance().setFrameRenderer(&renderer);
    Scene* first = runScene();
    frames(1);
    Scene* second = Scene::create();
    Node* mover = addNode(second, {768, 1300});
    // 60 units in one second is one unit a frame, so the mover's x tells how many frames the new
    // scene has run.
    mover->runAction(MoveBy::create(1, {60, 0}));
    int touches = 0;
    auto* l = TouchListener::create();
    l->onTouchBegan = [&](Touch*) {
        ++touches;
        return true;
    };
    EventDispatcher::instance().addListener(l, mover);

    Director::instance().replaceSceneWithFade(1.0f, second);
    frames(1);  // the change happens at the end of this frame
    EXPECT_EQ(Director::instance().getRunningScene(), second);
    EXPECT_TRUE(Director::instance().isInTransition());
    // Drops the frames drawn before the fade, so that entry 0 is the first frame of the fade and
    // the indices below can be read as times.
    renderer.drawn.clear();
    renderer.overlay.clear();

    frames(30);
    EXPECT_NEAR(mover->getPositionX(), 30, 1e-3) << "the incoming scene already runs";
    Headless::touchDown(0, {10, 10});
    Headless::touchUp(0, {10, 10});
    EXPECT_EQ(touches, 0) << "input is off during the fade";
    frames(30);
    EXPECT_FALSE(Director::instance().isInTransition());
    // Shows that the listener itself works, so the zero counted above came from the fade and not
    // from a touch that missed.
    Headless::touchDown(1, {10, 10});
    EXPECT_EQ(touches, 1);

    // Black rises to full at half the fade, showing the old scene, then falls over the new one.
    ASSERT_EQ(renderer.overlay.size(), 60u);
    // Entry i is drawn (i + 1) / 60 s into the fade. Entry 14 is at 0.25 s, halfway up to 255,
    // which gives 127.5; entry 29 is at 0.5 s, the peak; entry 44 is halfway down; entry 59 is the
    // end.
    EXPECT_NEAR(renderer.overlay[14], 127.5f, 1.0f);
    EXPECT_NEAR(renderer.overlay[29], 255, 1.0f);
    EXPECT_NEAR(renderer.overlay[44], 127.5f, 1.0f);
    EXPECT_NEAR(renderer.overlay[59], 0, 1e-3);
    // One sample from each half: the scene drawn changes at the peak, although the running scene
    // changed before the fade's first frame.
    EXPECT_EQ(renderer.drawn[10], first);
    EXPECT_EQ(renderer.drawn[40], second);
    // The two loops check the slope on either side of the peak. The step from entry 29 to 30 is
    // left out, because the direction turns there.
    for (size_t i = 1; i < 30; ++i) EXPECT_GE(renderer.overlay[i], renderer.overlay[i - 1]);
    for (size_t i = 31; i < 60; ++i) EXPECT_LE(renderer.overlay[i], renderer.overlay[i - 1]);
}

TEST_F(DirectorTest, PauseStopsActionsAndTimersButDrawingGoesOn) {
    CountingRenderer renderer;
    Director::instance().setFrameRenderer(&renderer);
    Scene* scene = runScene();
    Node* n = addNode(scene);
    // 60 degrees in one second is one degree a frame.
    n->runAction(RotateBy::create(1, 60));
    int ticks = 0;
    n->schedule([&](float) { ++ticks; }, "tick");
    Director::instance().pause();
    frames(10);
    EXPECT_TRUE(Director::instance().isPaused());
    EXPECT_EQ(n->getRotation(), 0);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(renderer.frames, 10);
    Director::instance().resume();
    frames(10);
    // Ten degrees and ten ticks for the ten frames since the resume: the ten paused frames are not
    // made up for afterwards.
    EXPECT_NEAR(n->getRotation(), 10, 1e-3);
    EXPECT_EQ(ticks, 10);
}

// Goes further than a pause: nothing is drawn, and the queued task and the scene change have to
// wait as well.
TEST_F(DirectorTest, StoppedAnimationHaltsEverything) {
    CountingRenderer renderer;
    Director::instance().setFrameRenderer(&renderer);
    Scene* scene = runScene();
    Node* n = addNode(scene);
    n->runAction(MoveBy::create(1, {60, 0}));
    bool taskRan = false;
    Director::instance().stopAnimation();
    Director::instance().runOnMainThread([&] { taskRan = true; });
    Director::instance().replaceScene(Scene::create());
    frames(30);
    EXPECT_FALSE(Director::instance().isAnimating());
    EXPECT_EQ(renderer.frames, 0);
    EXPECT_EQ(n->getPositionX(), 0);
    EXPECT_FALSE(taskRan);
    EXPECT_EQ(Director::instance().getRunningScene(), scene);
    Director::instance().startAnimation();
    // A single frame must catch up on both: it runs the waiting task and, at its end, puts in the
    // scene that was asked for while stopped.
    frames(1);
    EXPECT_TRUE(taskRan);
    EXPECT_EQ(renderer.frames, 1);
    EXPECT_NE(Director::instance().getRunningScene(), scene);
}

TEST_F(DirectorTest, WorkFromAnotherThreadRunsAtTheStartOfTheNextFrame) {
    runScene();
    int ran = 0;
    // The worker only queues the inner function. The join makes sure it is queued before the
    // checks, and `ran` can be a plain int because the increment happens on the test's thread,
    // inside the frame.
    std::thread worker([&] { Director::instance().runOnMainThread([&] { ++ran; }); });
    worker.join();
    EXPECT_EQ(ran, 0);
    frames(1);
    EXPECT_EQ(ran, 1);
}

TEST_F(DirectorTest, FixedHeightFitScalesByHeightAndShowsTheWidthTheScreenAllows) {
    struct Case {
        float frameW, frameH, scale, visibleW;
    };
    // The scale is the frame height over 1300, and the visible width is the frame width over that
    // scale: 1080 / (1920 / 1300) = 731.25 and 1536 / (2048 / 1300) = 975. The visible height
    // stays 1300 throughout.
    const Case cases[] = {
        {768, 1300, 1, 768},
        {1080, 1920, 1920 / 1300.0f, 731.25f},  // narrower than the design
        {1536, 2048, 2048 / 1300.0f, 975.0f},   // a tablet shows more width
        {384, 650, 0.5f, 768},
    };
    Director& d = Director::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frameW << "x" << c.frameH);
        d.setFrameSize(c.frameW, c.frameH);
        EXPECT_NEAR(d.getContentScale(), c.scale, 1e-5);
        EXPECT_NEAR(d.getVisibleSize().width, c.visibleW, 1e-2);
        EXPECT_NEAR(d.getVisibleSize().height, 1300, 1e-3);
        EXPECT_EQ(d.getDesignResolutionSize(), Size(768, 1300));
        // The top-left pixel is the top of the design; the bottom-right is (visible width, 0).
        Vec2 topLeft = d.convertToGL({0, 0});
        // Screen pixels count down from the top and design units count up from the bottom, so the
        // conversion flips y as well as scaling.
        Vec2 bottomRight = d.convertToGL({c.frameW, c.frameH});
        EXPECT_NEAR(topLeft.x, 0, 1e-3);
        EXPECT_NEAR(topLeft.y, 1300, 1e-2);
        EXPECT_NEAR(bottomRight.x, c.visibleW, 1e-2);
        EXPECT_NEAR(bottomRight.y, 0, 1e-2);
        // The two conversions must undo each other at each scale, not only where one pixel is one
        // unit.
        Vec2 back = d.convertToUI(d.convertToGL({100, 200}));
        EXPECT_NEAR(back.x, 100, 1e-3);
        EXPECT_NEAR(back.y, 200, 1e-3);
    }
}

TEST_F(DirectorTest, BadScreenSizesAreRefusedWithAMessage) {
    LogCapture log;
    Director::instance().setFrameSize(0, 0);
    Director::instance().setDesignResolutionSize(768, 0, ResolutionPolicy::FixedHeight);
    // One message for each refused call. The sizes from the fixture stay in force, so the scale
    // remains 1300 / 1300 = 1.
    EXPECT_EQ(log.count("director: ignoring"), 2);
    EXPECT_EQ(Director::instance().getContentScale(), 1);
    EXPECT_EQ(Director::instance().getVisibleSize(), Size(768, 1300));
}

TEST_F(DirectorTest, ReplacingTwiceInOneFrameRunsTheLastAndFreesTheOther) {
    runScene();
    Director::instance().replaceScene(WatchedScene::create(&a));
    Director::instance().replaceScene(WatchedScene::create(&b));
    frames(1);
    // The first request is dropped before its turn comes: that scene is freed without ever being
    // entered, so its `onExit` has nothing to undo.
    EXPECT_EQ(a.enters, 0);
    EXPECT_EQ(a.deaths, 1);
    EXPECT_EQ(b.enters, 1);
}

TEST_F(DirectorTest, ClockAndSettings) {
    runScene();
    Director& d = Director::instance();
    // The interval is stored and read back, but headless frames still advance by 1/60 s: six of
    // them make 0.1 s, not 0.2 s.
    d.setAnimationInterval(1 / 30.0);
    d.setDisplayStats(true);
    frames(6);
    EXPECT_EQ(d.getTotalFrames(), 6u);
    EXPECT_NEAR(d.getTotalTime(), 0.1, 1e-6);
    EXPECT_FLOAT_EQ(d.getDeltaTime(), 1 / 60.0f);
    EXPECT_DOUBLE_EQ(d.getAnimationInterval(), 1 / 30.0);
    EXPECT_TRUE(d.isDisplayStats());
    Headless::stepSeconds(0.5);
    // Half a second is 30 more frames on top of the first 6.
    EXPECT_EQ(d.getTotalFrames(), 36u);
    d.reset();
    EXPECT_FALSE(d.isDisplayStats());
    EXPECT_EQ(d.getTotalFrames(), 0u);
    EXPECT_EQ(d.getRunningScene(), nullptr);
}

namespace {

// Watches which pictures the texture cache lets go when scenes change.
class SceneTexturesTest : public coretest::CoreTest {
protected:
    // The scene's sprite is what keeps the picture in use, so the picture's stay in the cache
    // follows the life of the scene.
    Scene* sceneShowing(const std::string& picture) {
        Scene* s = Scene::create();
        s->addChild(Sprite::create(picture));
        return s;
    }
    // Uses `find` rather than `get`, because `get` would load a missing picture and so hide that
    // it had been released.
    static bool cached(const std::string& name) { return TextureCache::instance().find(name) != nullptr; }
    // As a member it is built before SetUp and destroyed after TearDown, so the files are there
    // for as long as the test's scenes are.
    coretest::PictureDir pictures;
};

TEST_F(SceneTexturesTest, ReplacingASceneReleasesThePicturesNothingHoldsAnyMore) {
    // One picture for each reason to stay or go: shown by the old scene, shown by the new one,
    // held by a reference, kept by request, and shown by both.
    for (const char* name : {"old.png", "new.png", "held.png", "kept.png", "both.png"}) pictures.write(name, 4, 4);
    Scene* first = sceneShowing("old.png");
    first->addChild(Sprite::create("both.png"));
    Director::instance().runWithScene(first);
    RefPtr<Texture> held = TextureCache::instance().get("held.png");  // a list the game keeps
    frames(1);
    ASSERT_TRUE(cached("old.png"));

    Scene* second = sceneShowing("new.png");
    // Shared by both scenes, so it must survive the first change; the third scene does not show
    // it, and then it has to go.
    second->addChild(Sprite::create("both.png"));
    // Preloaded for the next scene: kept through this change although nothing shows it yet.
    TextureCache::instance().keepForNextScene(TextureCache::instance().get("kept.png"));
    Director::instance().replaceScene(second);
    frames(1);
    EXPECT_FALSE(cached("old.png"));
    EXPECT_TRUE(cached("new.png"));
    EXPECT_TRUE(cached("both.png"));
    EXPECT_TRUE(cached("held.png"));
    EXPECT_TRUE(cached("kept.png"));

    // A second change, with no new request to keep anything. Only the shown picture and the one
    // `held` refers to have a reason to stay.
    Director::instance().replaceScene(sceneShowing("new.png"));
    frames(1);
    EXPECT_FALSE(cached("kept.png")) << "kept for one change only";
    EXPECT_FALSE(cached("both.png"));
    EXPECT_TRUE(cached("held.png"));
    EXPECT_TRUE(cached("new.png"));
}

TEST_F(SceneTexturesTest, AFadingOutScenesPicturesGoOnceItIsNoLongerShown) {
    pictures.write("old.png", 4, 4);
    pictures.write("new.png", 4, 4);
    Director::instance().runWithScene(sceneShowing("old.png"));
    frames(1);
    Director::instance().replaceSceneWithFade(1.0f, sceneShowing("new.png"));
    // The first frame ends with the change of scene and the second is the first frame of the fade.
    frames(2);
    EXPECT_TRUE(cached("old.png")) << "still drawn during the first half of the fade";
    // That makes 31 of the fade's 60 frames, just past the middle. The old picture must be gone
    // while the fade is still running.
    frames(30);
    EXPECT_FALSE(cached("old.png"));
    EXPECT_TRUE(cached("new.png"));
}

}  // namespace
