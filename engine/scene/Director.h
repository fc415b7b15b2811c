// The scene manager and frame loop core: running and replacing scenes, pause and resume, the
// design resolution fit, the action and timer passes, and hand-over of work to the main thread.
//
// One frame: queued main-thread work, input events (delivered by the platform before `mainLoop`),
// the action pass, the timer pass, a pending scene change, drawing, then the release pool drains.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

class Node;
class Scene;
class Director;

// Draws a frame (the GL renderer implements it; headless runs have none).
class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;
    virtual void renderFrame(Director& director) = 0;
};

enum class ResolutionPolicy { FixedHeight };

class Director {
public:
    static Director& instance();
    // Drops every scene, queued task and frame renderer and restores the defaults (pause off,
    // animating, 768 x 1300 frame and design size); for tests and the end of a run.
    void reset();

    // --- screen fitting
    // The device screen in pixels; the design fit follows it.
    void setFrameSize(float width, float height);
    Size getFrameSize() const { return frameSize_; }
    // Fixed height: scale = frame height / design height; the visible width follows the aspect.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return designSize_; }
    Size getVisibleSize() const { return visibleSize_; }
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    Size getWinSize() const { return visibleSize_; }
    float getContentScale() const { return scale_; }
    // View pixels (y down) to design units (y up) and back.
    Vec2 convertToGL(Vec2 viewPoint) const;
    Vec2 convertToUI(Vec2 glPoint) const;

    // --- scenes
    void runWithScene(Scene* scene);
    // Takes effect at the end of the current frame; the old scene stops and is released, and
    // with it every picture nothing else holds (TextureCache::releaseUnused).
    void replaceScene(Scene* scene);
    // Fades to black over d / 2 and in over d / 2; the new scene runs at once, input is off.
    void replaceSceneWithFade(float duration, Scene* scene);
    Scene* getRunningScene() const { return running_.get(); }
    bool isInTransition() const { return fadeRemaining_ > 0; }
    // Black overlay opacity of a running fade (0 when none) and the scene the fade shows now.
    float fadeOverlay() const;
    Scene* sceneToDraw() const;

    // --- time
    // Actions and timers stop advancing; drawing goes on.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    // The frame loop halts entirely (the app went to the background) until started again: no
    // actions, timers, queued main-thread work, scene change or drawing.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }
    // Game time: seconds of frames stepped so far (paused frames included), and their count.
    double getTotalTime() const { return totalTime_; }
    unsigned long getTotalFrames() const { return frames_; }
    float getDeltaTime() const { return lastDt_; }

    // Runs one frame of dt seconds (input must already be delivered).
    void mainLoop(float dt);
    // Queues work for the start of the next frame; safe from any thread.
    void runOnMainThread(std::function<void()> fn);
    // Runs queued main-thread work now (the frame does it first; exposed for tests).
    void runMainThreadTasks();

    void setFrameRenderer(FrameRenderer* r) { renderer_ = r; }
    FrameRenderer* getFrameRenderer() const { return renderer_; }

    // --- engine internals: nodes with actions or timers are stepped by the passes
    void trackActions(Node* node);
    void trackTimers(Node* node);
    void forgetNode(Node* node);
    // Passes are numbered; an action or timer started inside a pass waits for the next one.
    bool inActionPass() const { return inActionPass_; }
    unsigned long actionPassNumber() const { return actionPasses_; }
    bool inTimerPass() const { return inTimerPass_; }
    unsigned long timerPassNumber() const { return timerPasses_; }

private:
    Director();
    void applyPendingScene();
    void fitDesignResolution();
    void actionPass(float dt);
    void timerPass(float dt);

    Size frameSize_{768, 1300};
    Size designSize_{768, 1300};
    Size visibleSize_{768, 1300};
    float scale_ = 1;

    RefPtr<Scene> running_;
    RefPtr<Scene> pending_;
    RefPtr<Scene> fadingOut_;
    bool hasPending_ = false;
    float pendingFade_ = 0;
    float fadeDuration_ = 0;
    float fadeRemaining_ = 0;
    bool sceneLeft_ = false;  // a scene was let go this frame: unused pictures go after the drain

    bool paused_ = false;
    bool animating_ = true;
    bool displayStats_ = false;
    double interval_ = 1.0 / 60;
    double totalTime_ = 0;
    unsigned long frames_ = 0;
    float lastDt_ = 0;

    std::vector<Node*> actionNodes_;  // not owning; a dying node nulls its entry (forgetNode)
    std::vector<Node*> timerNodes_;
    bool inActionPass_ = false;
    bool inTimerPass_ = false;
    // Never reset: an action stamped with a pass number must not wait for a restarted count.
    unsigned long actionPasses_ = 0;
    unsigned long timerPasses_ = 0;

    std::mutex tasksMutex_;
    std::vector<std::function<void()>> tasks_;
    FrameRenderer* renderer_ = nullptr;
};

}  // namespace eng
