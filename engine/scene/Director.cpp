#include "engine/scene/Director.h"

#include <algorithm>
#include <cassert>

#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eng {

namespace {

// Drops the nodes with nothing left to step, and the slots of destroyed ones, clearing the flag
// of each node dropped so that it is listed again when it gets work.
void dropIdleNodes(std::vector<Node*>& nodes, bool Node::*listed, bool (Node::*busy)() const) {
    std::erase_if(nodes, [&](Node* n) {
        if (n && (n->*busy)()) return false;
        if (n) n->*listed = false;
        return true;
    });
}

}  // namespace

Director::Director() = default;

Director& Director::instance() {
    // Never destroyed: nodes still alive at exit may call back into it.
    static Director* d = new Director();
    return *d;
}

void Director::reset() {
    if (running_) {
        running_->onExit();
        running_->cleanup();
    }
    if (pending_) pending_->cleanup();
    running_.reset();
    pending_.reset();
    fadingOut_.reset();
    hasPending_ = false;
    sceneLeft_ = false;
    fadeRemaining_ = fadeDuration_ = pendingFade_ = 0;
    paused_ = false;
    animating_ = true;
    displayStats_ = false;
    interval_ = 1.0 / 60;
    totalTime_ = 0;
    frames_ = 0;
    lastDt_ = 0;
    renderer_ = nullptr;
    frameSize_ = designSize_ = visibleSize_ = {768, 1300};
    scale_ = 1;
    {
        std::lock_guard lock(tasksMutex_);
        tasks_.clear();
    }
    ReleasePool::instance().drain();
    EventDispatcher::instance().reset();
    // Nodes that outlive the reset (held by a test) stay tracked; the rest are gone.
    dropIdleNodes(actionNodes_, &Node::inActionList, &Node::hasActions);
    dropIdleNodes(timerNodes_, &Node::inTimerList, &Node::hasTimers);
}

// --- screen fitting

void Director::setFrameSize(float width, float height) {
    if (!(width > 0 && height > 0)) {
        logf("director: ignoring a frame size of %g x %g", width, height);
        return;
    }
    frameSize_ = {width, height};
    fitDesignResolution();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
    if (!(width > 0 && height > 0)) {
        logf("director: ignoring a design resolution of %g x %g", width, height);
        return;
    }
    designSize_ = {width, height};
    fitDesignResolution();
}

void Director::fitDesignResolution() {
    // Fixed height: the whole design height shows; the width shows what the screen's aspect allows.
    scale_ = frameSize_.height / designSize_.height;
    visibleSize_ = {frameSize_.width / scale_, designSize_.height};
}

Vec2 Director::convertToGL(Vec2 p) const { return {p.x / scale_, (frameSize_.height - p.y) / scale_}; }

Vec2 Director::convertToUI(Vec2 p) const { return {p.x * scale_, frameSize_.height - p.y * scale_}; }

// --- scenes

void Director::runWithScene(Scene* scene) {
    assert(scene && "runWithScene with a null scene");
    if (!scene) return;
    if (running_) {
        replaceScene(scene);
        return;
    }
    running_ = scene;
    scene->onEnter();
}

void Director::replaceScene(Scene* scene) {
    assert(scene && "replaceScene with a null scene");
    if (!scene) return;
    pending_ = scene;
    hasPending_ = true;
    pendingFade_ = 0;
}

void Director::replaceSceneWithFade(float duration, Scene* scene) {
    assert(scene && "replaceSceneWithFade with a null scene");
    if (!scene) return;
    pending_ = scene;
    hasPending_ = true;
    pendingFade_ = duration > 0 ? duration : 0;
}

float Director::fadeOverlay() const {
    if (fadeRemaining_ <= 0 || fadeDuration_ <= 0) return 0;
    float half = fadeDuration_ / 2;
    float gone = fadeDuration_ - fadeRemaining_;
    float f = gone < half ? gone / half : fadeRemaining_ / half;
    return std::clamp(f, 0.0f, 1.0f) * 255;
}

Scene* Director::sceneToDraw() const {
    if (fadingOut_ && fadeRemaining_ > fadeDuration_ / 2) return fadingOut_.get();
    return running_.get();
}

void Director::applyPendingScene() {
    if (!hasPending_) return;
    hasPending_ = false;
    RefPtr<Scene> old = running_;
    RefPtr<Scene> next = pending_;
    pending_.reset();
    if (old) {
        old->onExit();
        old->cleanup();
    }
    running_ = next;
    if (fadingOut_) sceneLeft_ = true;  // the scene of an earlier fade, still shown, goes too
    fadingOut_.reset();
    if (pendingFade_ > 0) {
        fadeDuration_ = fadeRemaining_ = pendingFade_;
        fadingOut_ = old;  // only drawn, frozen, during the first half
    } else {
        fadeDuration_ = fadeRemaining_ = 0;
        sceneLeft_ = true;
    }
    if (running_) running_->onEnter();
}

// --- time

void Director::runOnMainThread(std::function<void()> fn) {
    std::lock_guard lock(tasksMutex_);
    tasks_.push_back(std::move(fn));
}

void Director::runMainThreadTasks() {
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard lock(tasksMutex_);
        tasks.swap(tasks_);
    }
    for (auto& t : tasks) {
        t();
        ReleasePool::instance().drain();
    }
}

void Director::mainLoop(float dt) {
    if (!animating_) return;
    runMainThreadTasks();
    lastDt_ = dt;
    totalTime_ += dt;
    ++frames_;
    if (!paused_) {
        actionPass(dt);
        timerPass(dt);
    }
    if (fadeRemaining_ > 0) {
        // Sixty steps of 1/60 s fall a hair short of a second; a fade of d lasts d, not a frame more.
        constexpr float kTimeEpsilon = 1e-5f;
        fadeRemaining_ -= dt;
        if (fadeRemaining_ <= kTimeEpsilon) fadeRemaining_ = 0;
        if (fadeRemaining_ <= fadeDuration_ / 2 && fadingOut_) {
            fadingOut_.reset();
            sceneLeft_ = true;
        }
    }
    applyPendingScene();
    if (renderer_) renderer_->renderFrame(*this);
    ReleasePool::instance().drain();
    if (sceneLeft_) {
        // The scene that was left is gone now: so are the pictures only it showed.
        sceneLeft_ = false;
        TextureCache::instance().releaseUnused();
    }
}

void Director::trackActions(Node* node) {
    if (node->inActionList) return;
    node->inActionList = true;
    actionNodes_.push_back(node);
}

void Director::trackTimers(Node* node) {
    if (node->inTimerList) return;
    node->inTimerList = true;
    timerNodes_.push_back(node);
}

void Director::forgetNode(Node* node) {
    if (!node->inActionList && !node->inTimerList) return;
    std::replace(actionNodes_.begin(), actionNodes_.end(), node, static_cast<Node*>(nullptr));
    std::replace(timerNodes_.begin(), timerNodes_.end(), node, static_cast<Node*>(nullptr));
}

void Director::actionPass(float dt) {
    ++actionPasses_;
    inActionPass_ = true;
    // Nodes that start actions during the pass are appended; their actions wait for the next pass.
    for (size_t i = 0; i < actionNodes_.size(); ++i) {
        Node* n = actionNodes_[i];
        if (n && n->isRunning() && n->hasActions()) n->stepActions(dt);
    }
    inActionPass_ = false;
    dropIdleNodes(actionNodes_, &Node::inActionList, &Node::hasActions);
}

void Director::timerPass(float dt) {
    ++timerPasses_;
    inTimerPass_ = true;
    for (size_t i = 0; i < timerNodes_.size(); ++i) {
        Node* n = timerNodes_[i];
        if (n && n->isRunning() && n->hasTimers()) n->stepTimers(dt);
    }
    inTimerPass_ = false;
    dropIdleNodes(timerNodes_, &Node::inTimerList, &Node::hasTimers);
}

}  // namespace eng
