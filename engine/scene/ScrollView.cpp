/*
 * Moves a clipped container under a finger and lets it run on afterwards. Touches reach beginDrag,
 * moveDrag and endDrag either from the view's own listener or from a child widget that hands them
 * over. One state, motion_, decides what the single per-frame timer does: measure finger speed,
 * glide, or ease to a target. Positions on the scroll axis run from a negative minimum up to 0,
 * and every change of size goes through relayout to keep that range valid.
 */
#include "engine/scene/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/action/Action.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/ClippingRectangleNode.h"
#include "engine/scene/WidgetHit.h"

namespace eng {
namespace {

const char* const kMotionKey = "eng.scrollview.motion";
// A glide loses this share of its speed per second (exponentially); beyond an end far faster.
constexpr float kGlideDecay = 5;
// Speed is multiplied by exp(-decay * dt): after 0.1 s a glide at 1000 keeps about 607 inside the
// range, but only about 82 beyond an end.
constexpr float kOverscrollDecay = 25;
// Below this speed a glide stops; a release slower than kMinFlingSpeed does not glide at all.
constexpr float kStopSpeed = 20;
constexpr float kMinFlingSpeed = 100;
constexpr float kMaxSpeed = 6000;
// Dragging beyond an end moves the container half as far as the finger.
constexpr float kOverscrollResistance = 0.5f;

}  // namespace

// The tree is view, clip node, container. The listener's callbacks capture this view, and the view
// keeps the listener in listener_.
ScrollView::ScrollView() {
    clip_ = ClippingRectangleNode::create();
    container_ = Node::create();
    clip_->addChild(container_);
    Node::addChild(clip_, 0);  // the view's own child, not the container's
    listener_ =
        widgetTouchListener([this](Touch* t) { return onTouchBegan(t); }, [this](Touch* t) { moveDrag(t); },
                            [this](Touch* t, bool cancelled) { endDrag(t, cancelled); });
}

ScrollView* ScrollView::create() { return new ScrollView(); }

ScrollView* ScrollView::create(Size viewSize, ScrollDirection direction) {
    auto* view = new ScrollView();
    view->setDirection(direction);
    view->setContentSize(viewSize);
    return view;
}

void ScrollView::onEnter() {
    Node::onEnter();
    // Registered again after a clean-up removal, so a strip taken out and put back still scrolls.
    EventDispatcher::instance().addListener(listener_.get(), this);
}

void ScrollView::cleanup() {
    Node::cleanup();  // stops the motion timer with the rest
    // The timer is gone, so the state must say so too; otherwise isAutoScrolling() would still
    // report a glide that nothing moves.
    motion_ = Motion::Idle;
    velocity_ = 0;
}

// --- geometry

void ScrollView::setDirection(ScrollDirection direction) {
    direction_ = direction;
    stopScrolling();
}

void ScrollView::setContentSize(Size viewSize) {
    // Both old sizes are read before the base class stores the new one, because the inner size is
    // computed from contentSize_.
    Size oldView = contentSize_, oldInner = getInnerContainerSize();
    Node::setContentSize(viewSize);
    relayout(oldView, oldInner);
}

void ScrollView::setInnerContainerSize(Size size) {
    Size oldInner = getInnerContainerSize();
    innerRequested_ = size;
    relayout(contentSize_, oldInner);
}

// Computed on each call from the requested size, so the request survives a temporary enlargement
// of the view. A request of 300 x 1000 in a view of 400 x 600 gives 400 x 1000.
Size ScrollView::getInnerContainerSize() const {
    return {std::max(innerRequested_.width, contentSize_.width),
            std::max(innerRequested_.height, contentSize_.height)};
}

void ScrollView::relayout(Size oldView, Size oldInner) {
    Size inner = getInnerContainerSize();
    clip_->setContentSize(contentSize_);
    clip_->setClippingRegion({0, 0, contentSize_.width, contentSize_.height});
    container_->setContentSize(inner);
    // Keep the container's top edge where it was relative to the view's top.
    Vec2 p = container_->getPosition();
    // Distance of the container's top above the view's top. With a view 600 high and the inner
    // height going from 600 to 1000 at y = 0, the gap is 0 and the new y is 600 - 1000 = -400,
    // which still shows the top.
    float topGap = p.y + oldInner.height - oldView.height;
    p.y = contentSize_.height - inner.height + topGap;
    container_->setPosition(clampToRange(p));
}

Vec2 ScrollView::getInnerContainerPosition() const { return container_->getPosition(); }

void ScrollView::setInnerContainerPosition(Vec2 position) { container_->setPosition(position); }

// Never above 0, since the inner size is at least the view size; std::clamp in clampToRange
// depends on that order. A view of 600 over a container of 1000 gives -400.
Vec2 ScrollView::minPosition() const {
    Size inner = getInnerContainerSize();
    return {contentSize_.width - inner.width, contentSize_.height - inner.height};
}

Vec2 ScrollView::clampToRange(Vec2 p) const {
    Vec2 lo = minPosition();
    return {std::clamp(p.x, lo.x, 0.0f), std::clamp(p.y, lo.y, 0.0f)};
}

bool ScrollView::outOfRange() const {
    Vec2 p = container_->getPosition();
    return !(clampToRange(p) == p);
}

bool ScrollView::isPointInView(Vec2 world) const {
    // Starts with this view itself, then climbs to the root, so a point that an outer scroll view
    // cuts off does not count.
    for (const Node* n = this; n; n = n->getParent()) {
        auto* view = dynamic_cast<const ScrollView*>(n);
        if (view && !contentContains(view, world)) return false;
    }
    return true;
}

ScrollView* ScrollView::enclosing(const Node* node) {
    for (Node* n = node ? node->getParent() : nullptr; n; n = n->getParent())
        if (auto* view = dynamic_cast<ScrollView*>(n)) return view;
    return nullptr;
}

// --- scrolling on its own

void ScrollView::scrollToTop(float seconds, bool easeToStop) {
    // Only y is animated; x is merely brought into range. The top shows at the lowest y, because
    // the container has to move down to reveal it.
    Vec2 p = clampToRange(container_->getPosition());
    startEasing({p.x, minPosition().y}, seconds, easeToStop);
}

void ScrollView::scrollToBottom(float seconds, bool easeToStop) {
    Vec2 p = clampToRange(container_->getPosition());
    startEasing({p.x, 0}, seconds, easeToStop);
}

void ScrollView::scrollToLeft(float seconds, bool easeToStop) {
    Vec2 p = clampToRange(container_->getPosition());
    startEasing({0, p.y}, seconds, easeToStop);
}

void ScrollView::scrollToRight(float seconds, bool easeToStop) {
    Vec2 p = clampToRange(container_->getPosition());
    startEasing({minPosition().x, p.y}, seconds, easeToStop);
}

void ScrollView::jumpToTop() { scrollToTop(0); }
void ScrollView::jumpToBottom() { scrollToBottom(0); }
void ScrollView::jumpToLeft() { scrollToLeft(0); }
void ScrollView::jumpToRight() { scrollToRight(0); }

void ScrollView::stopScrolling() {
    // A finger that is being tracked is left alone, so calling this during a drag does not
    // interrupt it.
    if (isAutoScrolling()) stopMotion();
}

bool ScrollView::isAutoScrolling() const { return motion_ == Motion::Gliding || motion_ == Motion::Easing; }

void ScrollView::startEasing(Vec2 target, float seconds, bool easeToStop) {
    if (seconds <= 0) {
        container_->setPosition(target);
        // A jump during a touch keeps the tracking state, so the finger goes on dragging from the
        // new position.
        if (motion_ != Motion::Tracking) stopMotion();
        return;
    }
    // Easing replaces whatever motion was running, tracking included; endDrag sees that and leaves
    // the scroll running.
    easeFrom_ = container_->getPosition();
    easeTo_ = target;
    easeSeconds_ = seconds;
    easeElapsed_ = 0;
    easeToStop_ = easeToStop;
    startMotion(Motion::Easing);
}

void ScrollView::startMotion(Motion motion) {
    motion_ = motion;
    // All motions share one timer key, so switching from one to another keeps the running timer
    // instead of adding a second.
    if (!isScheduled(kMotionKey)) schedule([this](float dt) { step(dt); }, kMotionKey);
}

void ScrollView::stopMotion() {
    // With a finger still down the view falls back to tracking and keeps the timer, which is
    // needed to measure the speed for a later fling.
    motion_ = trackedId_ >= 0 ? Motion::Tracking : Motion::Idle;
    velocity_ = 0;
    if (motion_ == Motion::Idle) unschedule(kMotionKey);
}

void ScrollView::step(float dt) {
    switch (motion_) {
        case Motion::Tracking:
            // Smoothed finger speed, so that a finger that stops before lifting does not fling.
            if (dt > 0) velocity_ = 0.5f * velocity_ + 0.5f * (pendingDelta_ / dt);
            // Each frame averages the old speed with the new one: 10 units in 0.02 s is 500 per
            // second, so a start from rest gives 250. If the finger then rests, two frames bring
            // it to 62.5, too slow to fling.
            velocity_ = std::clamp(velocity_, -kMaxSpeed, kMaxSpeed);
            // Cleared so that each movement counts towards the speed of one frame only.
            pendingDelta_ = 0;
            break;
        case Motion::Gliding:
            stepGlide(dt);
            break;
        case Motion::Easing:
            stepEasing(dt);
            break;
        case Motion::Idle:
            unschedule(kMotionKey);
            break;
    }
}

// Advances the glide by one frame. Inside the range it slows down until it stops; beyond an end it
// either stops dead at the end or, with bounce on, overshoots briefly and then eases back.
void ScrollView::stepGlide(float dt) {
    Vec2 p = container_->getPosition();
    float move = velocity_ * dt;
    if (direction_ == ScrollDirection::Vertical)
        p.y += move;
    else
        p.x += move;
    Vec2 inside = clampToRange(p);
    if (inside == p) {
        container_->setPosition(p);
        velocity_ *= std::exp(-kGlideDecay * dt);
        if (std::fabs(velocity_) < kStopSpeed) stopMotion();
        return;
    }
    if (!bounce_) {
        container_->setPosition(inside);
        stopMotion();
        return;
    }
    container_->setPosition(p);
    velocity_ *= std::exp(-kOverscrollDecay * dt);
    float over = std::fabs(axisOf(p) - axisOf(inside));
    float limit = axisOf({contentSize_.width, contentSize_.height}) / 2;
    // The overshoot ends when it is nearly at rest or half a view deep, so a view 600 high turns
    // back at 300 at the latest, give or take the last frame's move.
    if (std::fabs(velocity_) < kStopSpeed || over >= limit) startEasing(inside, kBounceBackSeconds, true);
}

void ScrollView::stepEasing(float dt) {
    easeElapsed_ += dt;
    // Tolerance for rounding in the summed frame times, so a sum that lands just short of the
    // duration does not cost another frame. The last step uses t = 1 exactly.
    constexpr double kEps = 1e-5;
    bool done = easeElapsed_ + kEps >= easeSeconds_;
    float t = done ? 1.0f : static_cast<float>(easeElapsed_ / easeSeconds_);
    float f = easeToStop_ ? ease(Easing::CubicOut, t) : t;
    container_->setPosition(easeFrom_ + (easeTo_ - easeFrom_) * f);
    if (done) stopMotion();
}

// --- dragging

bool ScrollView::onTouchBegan(Touch* touch) {
    // Returning false leaves the touch unclaimed, so a hidden view or a point clipped away by an
    // outer view does not swallow it.
    if (!isShownInTree(this) || !isPointInView(touch->getLocation())) return false;
    beginDrag(touch);
    return true;
}

void ScrollView::beginDrag(Touch* touch) {
    // A second finger on the strip is claimed (nothing below sees it) but does not scroll.
    if (touchStillDown(trackedId_)) return;
    // The drag is not yet a scroll: until the finger has gone past the threshold, a child may
    // still treat the touch as a tap.
    trackedId_ = touch->getId();
    dragStart_ = touch->getLocation();
    dragging_ = false;
    pendingDelta_ = 0;
    velocity_ = 0;
    // A finger on the strip stops a glide or a scroll-to where it is.
    startMotion(Motion::Tracking);
}

// Returns true once the touch belongs to the scroll, which tells a child widget to give it up. The
// threshold is measured in a straight line from the start, so sideways movement counts too.
bool ScrollView::moveDrag(Touch* touch) {
    if (touch->getId() != trackedId_) return false;
    if (!dragging_ && touch->getLocation().distance(dragStart_) > kDragThreshold) {
        dragging_ = true;
        // Takes control back from a scroll-to that began while the finger was down but had not yet
        // moved far enough.
        startMotion(Motion::Tracking);
    }
    if (!dragging_) return false;
    // The finger's movement in the view's own units, so a scaled view follows the finger exactly.
    Vec2 delta = convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation());
    // A view squashed to scale 0 mid-drag has no space of its own to follow the finger in.
    if (!std::isfinite(delta.x) || !std::isfinite(delta.y)) return true;
    scrollAlongAxis(axisOf(delta));
    // The full finger movement is recorded, not the halved one applied beyond an end, so the
    // measured speed is the finger's.
    pendingDelta_ += axisOf(delta);
    return true;
}

void ScrollView::scrollAlongAxis(float delta) {
    Vec2 p = container_->getPosition();
    // A reference into the local copy p, so writing coord changes p, which is stored at the end.
    float& coord = direction_ == ScrollDirection::Vertical ? p.y : p.x;
    float lo = axisOf(minPosition());
    float next = coord + delta;
    if (!bounce_) {
        coord = std::clamp(next, lo, 0.0f);
    } else {
        // A step that would end outside the range is halved as a whole. With a view of 600 and a
        // container of 1000, a drag of 20 from position 0 moves to 10, and the container can be
        // pulled no further than -700 to 300.
        if (next < lo || next > 0) delta *= kOverscrollResistance;
        float limit = axisOf({contentSize_.width, contentSize_.height}) / 2;
        coord = std::clamp(coord + delta, lo - limit, limit);
    }
    container_->setPosition(p);
}

void ScrollView::endDrag(Touch* touch, bool cancelled) {
    if (touch->getId() != trackedId_) return;
    // Released before anything else, because stopMotion() would otherwise return to tracking
    // instead of idle.
    trackedId_ = -1;
    bool wasDragging = dragging_;
    dragging_ = false;
    if (motion_ != Motion::Tracking) return;  // a scroll-to started while the finger was down
    // Tested before the fling, so a release beyond an end eases back even when the touch was
    // cancelled or never became a drag.
    if (outOfRange() && bounce_) {
        startEasing(clampToRange(container_->getPosition()), kBounceBackSeconds, true);
    } else if (wasDragging && !cancelled && inertia_ && std::fabs(velocity_) > kMinFlingSpeed) {
        startMotion(Motion::Gliding);
    } else {
        stopMotion();
    }
}

// Goes straight to beginDrag, without the visibility and position tests of onTouchBegan; the child
// has already accepted the touch.
void ScrollView::childTouchBegan(Touch* touch) { beginDrag(touch); }
bool ScrollView::childTouchMoved(Touch* touch) { return moveDrag(touch); }
void ScrollView::childTouchEnded(Touch* touch) { endDrag(touch, false); }
void ScrollView::childTouchCancelled(Touch* touch) { endDrag(touch, true); }

// --- children live in the inner container

void ScrollView::addChild(Node* child, int localZ) { container_->addChild(child, localZ); }
// The container is the real parent of the children, so a removal has to be made there; the view's
// own only child is the clip node.
void ScrollView::removeChild(Node* child, bool cleanup) { container_->removeChild(child, cleanup); }
void ScrollView::removeChildByTag(int tag, bool cleanup) { container_->removeChildByTag(tag, cleanup); }
void ScrollView::removeAllChildren(bool cleanup) { container_->removeAllChildren(cleanup); }
Node* ScrollView::getChildByTag(int tag) const { return container_->getChildByTag(tag); }
Node* ScrollView::getChildByName(const std::string& name) const { return container_->getChildByName(name); }
const std::vector<Node*>& ScrollView::getChildren() const { return container_->getChildren(); }
size_t ScrollView::getChildrenCount() const { return container_->getChildrenCount(); }

}  // namespace eng
