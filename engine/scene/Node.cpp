#include "engine/scene/Node.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/action/Action.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawList.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {
unsigned nextArrival = 0;
}

Node::Node() = default;

Node* Node::create() { return new Node(); }

Node::~Node() {
    Director::instance().forgetNode(this);
    // A node dropped without clean-up must not leave listeners pointing at it.
    EventDispatcher::instance().removeListenersForNode(this);
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
}

// --- tree

void Node::addChild(Node* child) { addChild(child, child ? child->localZ_ : 0); }

void Node::addChild(Node* child, int localZ) {
    assert(child && "addChild with a null child");
    assert(child->parent_ == nullptr && "addChild of a node that already has a parent");
    if (!child || child->parent_) return;
    child->retain();
    child->parent_ = this;
    insertChild(child, localZ);
    if (running_) child->onEnter();
}

void Node::addChild(Node* child, int localZ, int tag) {
    if (child) child->tag_ = tag;
    addChild(child, localZ);
}

void Node::addChild(Node* child, int localZ, const std::string& name) {
    if (child) child->name_ = name;
    addChild(child, localZ);
}

void Node::insertChild(Node* child, int localZ) {
    child->localZ_ = localZ;
    child->arrival_ = ++nextArrival;
    // The newest arrival goes after every sibling of the same z; usually that is the end.
    auto at = std::upper_bound(children_.begin(), children_.end(), localZ,
                               [](int z, const Node* c) { return z < c->localZ_; });
    children_.insert(at, child);
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    children_.erase(it);
    child->parent_ = nullptr;
    // Destroyed after the current event or frame step, unless someone retained it.
    child->releaseLater();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    while (!children_.empty()) removeChild(children_.back(), cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    for (Node* c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

void Node::reorderChild(Node* child, int localZ) {
    if (!child || child->parent_ != this) return;
    // A reordered child counts as the latest arrival among its new z.
    children_.erase(std::find(children_.begin(), children_.end(), child));
    insertChild(child, localZ);
}

void Node::setLocalZOrder(int z) {
    if (parent_)
        parent_->reorderChild(this, z);
    else
        localZ_ = z;
}

Scene* Node::getScene() {
    Node* n = this;
    while (n->parent_) n = n->parent_;
    return dynamic_cast<Scene*>(n);
}

void Node::setOpacity(float opacity) {
    if (std::isnan(opacity)) opacity = 0;
    float v = std::clamp(opacity, 0.0f, 255.0f);
    opacity_ = static_cast<uint8_t>(v);
}

// --- transforms

Affine Node::nodeToParentTransform() const {
    // translate(position) * rotate(-rotation) * scale * translate(-anchor * size)
    Affine t = Affine::translation(position_.x, position_.y);
    if (rotation_ != 0) t = t * Affine::rotation(degToRad(-rotation_));
    if (scaleX_ != 1 || scaleY_ != 1) t = t * Affine::scaling(scaleX_, scaleY_);
    float ax = anchor_.x * contentSize_.width, ay = anchor_.y * contentSize_.height;
    if (ax != 0 || ay != 0) t = t * Affine::translation(-ax, -ay);
    return t;
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Rect Node::getBoundingBox() const {
    return nodeToParentTransform().applyRect({0, 0, contentSize_.width, contentSize_.height});
}

// --- actions

namespace {
bool actionOver(const RefPtr<Action>& a) { return a->isDone(); }
}  // namespace

Action* Node::runAction(Action* action) {
    assert(action && "runAction with a null action");
    if (!action) return nullptr;
    Director& director = Director::instance();
    // Run from inside the action pass (a callback), it waits for the next pass like any other.
    action->firstPass = director.inActionPass() ? director.actionPassNumber() + 1 : 0;
    actions_.push_back(RefPtr<Action>(action));
    action->startWithTarget(this);
    director.trackActions(this);
    return action;
}

void Node::stopAction(Action* action) {
    for (auto& a : actions_) {
        if (a.get() == action) {
            if (!a->isDone()) a->stop();
            break;
        }
    }
    if (!steppingActions_) std::erase_if(actions_, actionOver);
}

void Node::stopActionByTag(int tag) {
    if (Action* a = getActionByTag(tag)) stopAction(a);
}

void Node::stopAllActionsByTag(int tag) {
    for (auto& a : actions_)
        if (!a->isDone() && a->getTag() == tag) a->stop();
    if (!steppingActions_) std::erase_if(actions_, actionOver);
}

void Node::stopAllActions() {
    // Stopping may run code (a blink restores visibility) that touches the list: walk a copy.
    std::vector<RefPtr<Action>> all = actions_;
    for (auto& a : all)
        if (!a->isDone()) a->stop();
    if (!steppingActions_) actions_.clear();
}

Action* Node::getActionByTag(int tag) const {
    for (auto& a : actions_)
        if (!a->isDone() && a->getTag() == tag) return a.get();
    return nullptr;
}

int Node::getNumberOfRunningActions() const {
    int n = 0;
    for (auto& a : actions_)
        if (!a->isDone()) ++n;
    return n;
}

void Node::stepActions(float dt) {
    RefPtr<Node> keep(this);  // a callback may remove this node
    unsigned long pass = Director::instance().actionPassNumber();
    ++steppingActions_;
    // Actions run during this pass are appended and wait (firstPass) for the next one.
    for (size_t i = 0; i < actions_.size(); ++i) {
        Action* a = actions_[i].get();
        if (a->isDone() || a->firstPass > pass) continue;
        RefPtr<Action> hold(a);  // the list may drop it while it steps
        a->step(dt);
    }
    --steppingActions_;
    std::erase_if(actions_, actionOver);
}

// --- timers

void Node::schedule(TimerCallback cb, const std::string& key, float interval, unsigned repeat, float delay) {
    unschedule(key);  // a key names one timer: the new one replaces it
    Director& director = Director::instance();
    Timer t;
    t.key = key;
    t.callback = std::move(cb);
    t.interval = std::max(0.0f, interval);
    t.repeat = repeat;
    t.delay = std::max(0.0f, delay);
    t.delayDone = t.delay <= 0;
    // Scheduled from a timer callback or an action (the action pass runs just before this frame's
    // timer pass), this frame's time is already spent: it starts counting in the next frame's
    // timer pass, as an action run from a callback does.
    if (director.inTimerPass())
        t.firstPass = director.timerPassNumber() + 1;
    else if (director.inActionPass())
        t.firstPass = director.timerPassNumber() + 2;
    else
        t.firstPass = 0;
    timers_.push_back(std::move(t));
    director.trackTimers(this);
}

void Node::scheduleOnce(TimerCallback cb, float delay, const std::string& key) {
    // Once after delay: no interval, no repeat; a delay of 0 fires in the next timer pass.
    schedule(std::move(cb), key, 0, 0, delay);
}

void Node::unschedule(const std::string& key) {
    for (auto& t : timers_)
        if (t.key == key) t.cancelled = true;
    if (!steppingTimers_) std::erase_if(timers_, [](const Timer& x) { return x.cancelled; });
}

void Node::unscheduleAllCallbacks() {
    for (auto& t : timers_) t.cancelled = true;
    if (!steppingTimers_) timers_.clear();
}

bool Node::isScheduled(const std::string& key) const {
    for (auto& t : timers_)
        if (t.key == key && !t.cancelled) return true;
    return false;
}

void Node::stepTimers(float dt) {
    RefPtr<Node> keep(this);  // a callback may remove this node
    unsigned long pass = Director::instance().timerPassNumber();
    ++steppingTimers_;
    for (size_t i = 0; i < timers_.size(); ++i) {
        Timer* t = &timers_[i];
        if (t->cancelled || t->firstPass > pass) continue;
        t->elapsed += dt;
        float fireAfter = t->delayDone ? t->interval : t->delay;
        // Sums of 1/60 s steps drift just below round numbers; within this counts as reached.
        constexpr double kEps = 1e-5;
        if (t->elapsed + kEps < fireAfter) continue;
        // At most one firing per frame; the time over carries into the next interval, but never a
        // whole interval's worth (a timer faster than the frame rate fires once per frame).
        float firedDt = static_cast<float>(t->elapsed);
        double over = std::max(0.0, t->elapsed - fireAfter);
        t->delayDone = true;
        t->elapsed = t->interval > 0 ? std::fmod(over, static_cast<double>(t->interval)) : 0.0;
        bool last = t->repeat == 0;
        if (!last && t->repeat != kRepeatForever) --t->repeat;
        if (last) t->cancelled = true;
        // A copy: the callback may reschedule this key, and the list may grow and move its entries.
        TimerCallback cb = t->callback;
        cb(firedDt);
    }
    --steppingTimers_;
    std::erase_if(timers_, [](const Timer& x) { return x.cancelled; });
}

// --- lifecycle

void Node::onEnter() {
    running_ = true;
    std::vector<Node*> kids = children_;
    // A child's set-up may remove a sibling; that one stays out.
    for (Node* c : kids)
        if (c->parent_ == this && !c->running_) c->onEnter();
}

void Node::onExit() {
    running_ = false;
    std::vector<Node*> kids = children_;
    for (Node* c : kids)
        if (c->parent_ == this && c->running_) c->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    EventDispatcher::instance().removeListenersForNode(this);
    std::vector<Node*> kids = children_;
    for (Node* c : kids)
        if (c->parent_ == this) c->cleanup();
}

// --- drawing

void Node::visit(DrawList& list, const Affine& parentWorld, uint8_t parentOpacity, Color3B parentColor) {
    if (!visible_) return;
    sortChildrenIfNeeded();
    Affine world = parentWorld * nodeToParentTransform();
    // What a parent passes down is 255 / white unless it cascades.
    uint8_t opacity = static_cast<uint8_t>(opacity_ * parentOpacity / 255);
    Color3B color = {static_cast<uint8_t>(color_.r * parentColor.r / 255),
                     static_cast<uint8_t>(color_.g * parentColor.g / 255),
                     static_cast<uint8_t>(color_.b * parentColor.b / 255)};
    uint8_t childOpacity = cascadeOpacity_ ? opacity : 255;
    Color3B childColor = cascadeColor_ ? color : Color3B::white();
    size_t i = 0;
    for (; i < children_.size() && children_[i]->localZ_ < 0; ++i)
        children_[i]->visit(list, world, childOpacity, childColor);
    list.add(this, world, opacity, color);
    for (; i < children_.size(); ++i) children_[i]->visit(list, world, childOpacity, childColor);
}

}  // namespace eng
