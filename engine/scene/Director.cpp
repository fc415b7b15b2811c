#include "engine/scene/Director.h"

#include <algorithm>

#include "engine/event/EventDispatcher.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eng {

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
    running_.reset();
    pending_.reset();
    fadingOut_.reset();
    hasPending_ = false;
    fadeRemaining_ = fadeDuration_ = pendingFade_ = 0;
    paused_ = false;
    animating_ = true;
    displayStats_ = false;
    interval_ = 1.0 / 60;
    totalTime_ = 0;
    frames_ = 0;
    lastDt_ = 0;
    {
        std::lock_guard lock(tasksMutex_);
        tasks_.clear();
    }
    ReleasePool::instance().drain();
    EventDispatcher::instance().reset();
}

// --- screen fitting

void Director::setFrameSize(float width, float height) { frameSize_ = {width, height}; }

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
    designSize_ = {width, height};
    scale_ = frameSize_.height / height;
    visibleSize_ = {frameSize_.width / scale_, height};
}

Vec2 Director::convertToGL(Vec2 p) const { return {p.x / scale_, (frameSize_.height - p.y) / scale_}; }

Vec2 Director::convertToUI(Vec2 p) const { return {p.x * scale_, frameSize_.height - p.y * scale_}; }

// --- scenes

void Director::runWithScene(Scene* scene) {
    if (running_) {
        replaceScene(scene);
        return;
    }
    running_ = scene;
    scene->onEnter();
}

void Director::replaceScene(Scene* scene) {
    pending_ = scene;
    hasPending_ = true;
    pendingFade_ = 0;
}

void Director::replaceSceneWithFade(float duration, Scene* scene) {
    pending_ = scene;
    hasPending_ = true;
    pendingFade_ = duration;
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
    fadingOut_.reset();
    if (pendingFade_ > 0) {
        fadeDuration_ = fadeRemaining_ = pendingFade_;
        fadingOut_ = old;  // only drawn, frozen, during the first half
    } else {
        fadeDuration_ = fadeRemaining_ = 0;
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
    runMainThreadTasks();
    if (!animating_) return;
    lastDt_ = dt;
    totalTime_ += dt;
    ++frames_;
    if (!paused_) {
        actionPass(dt);
        timerPass(dt);
    }
    if (fadeRemaining_ > 0) {
        fadeRemaining_ = std::max(0.0f, fadeRemaining_ - dt);
        if (fadeRemaining_ <= fadeDuration_ / 2) fadingOut_.reset();
    }
    applyPendingScene();
    if (renderer_) renderer_->renderFrame(*this);
    ReleasePool::instance().drain();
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
    // Nodes that start actions during the pass are stepped from the next pass on.
    size_t count = actionNodes_.size();
    for (size_t i = 0; i < count; ++i) {
        Node* n = actionNodes_[i];
        if (n && n->isRunning() && n->hasActions()) n->stepActions(dt);
    }
    std::erase_if(actionNodes_, [](Node* n) {
        if (n && n->hasActions()) return false;
        if (n) n->inActionList = false;
        return true;
    });
}

void Director::timerPass(float dt) {
    size_t count = timerNodes_.size();
    for (size_t i = 0; i < count; ++i) {
        Node* n = timerNodes_[i];
        if (n && n->isRunning() && n->hasTimers()) n->stepTimers(dt);
    }
    std::erase_if(timerNodes_, [](Node* n) {
        if (n && n->hasTimers()) return false;
        if (n) n->inTimerList = false;
        return true;
    });
}

}  // namespace eng
