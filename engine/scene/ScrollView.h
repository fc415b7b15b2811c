// A scrolling strip: a view rectangle (the node's content size) that clips an inner container.
//
// Horizontal or vertical; the container bounces back at its ends and glides on after a fling; no
// scroll bar is ever drawn. Every touch that begins inside the visible rectangle is claimed and
// swallowed, so the layer below never sees it. Buttons inside hand their touches to the nearest
// scroll view holding them: a drag past a small threshold scrolls and the button hears Cancelled
// instead of Ended. Children added through the scroll view go into its inner container, whose
// position is the scroll offset (0, 0 = bottom left of the container on the bottom left of the
// view). All motion runs on the node's own per-frame timer, so it pauses with the scene.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace eng {

class ClippingRectangleNode;
class Touch;
class TouchListener;

enum class ScrollDirection { Vertical, Horizontal };

class ScrollView : public Node {
public:
    // A vertical view of size 0 x 0; set its size and inner size next.
    static ScrollView* create();
    static ScrollView* create(Size viewSize, ScrollDirection direction);

    // Distance a finger travels (design units) before a touch counts as a drag.
    static constexpr float kDragThreshold = 12;
    // Duration of the glide back when released beyond an end.
    static constexpr float kBounceBackSeconds = 0.3f;

    void setDirection(ScrollDirection direction);
    ScrollDirection getDirection() const { return direction_; }
    // The view rectangle's size; the inner container grows with it if it would be smaller.
    void setContentSize(Size viewSize) override;
    // Raised to the view size in each dimension where it is smaller. A vertical view keeps the
    // container's top where it was (so a new view shows its top); a horizontal one its left end.
    void setInnerContainerSize(Size size);
    Size getInnerContainerSize() const;
    Node* getInnerContainer() const { return container_; }
    Vec2 getInnerContainerPosition() const;
    // Places the container (no clamping: a caller may park it beyond an end on purpose).
    void setInnerContainerPosition(Vec2 position);

    void setBounceEnabled(bool on) { bounce_ = on; }
    bool isBounceEnabled() const { return bounce_; }
    void setInertiaScrollEnabled(bool on) { inertia_ = on; }
    bool isInertiaScrollEnabled() const { return inertia_; }
    // There is no scroll bar; kept so that set-up code can say so.
    void setScrollBarEnabled(bool) {}

    // Scroll to an end over `seconds`, eased to a stop (or at an even speed when not eased).
    // A duration of 0 or less jumps at once.
    void scrollToTop(float seconds, bool easeToStop = true);
    void scrollToBottom(float seconds, bool easeToStop = true);
    void scrollToLeft(float seconds, bool easeToStop = true);
    void scrollToRight(float seconds, bool easeToStop = true);
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    // Stops a scroll-to, a glide or a bounce-back where it is.
    void stopScrolling();
    // Moving on its own: a scroll-to, a glide after a fling or a bounce-back.
    bool isAutoScrolling() const;
    // A finger has dragged it past the threshold and is still down.
    bool isDragging() const { return dragging_; }

    // Whether a world point lies in the visible part of the view (inside every scroll view that
    // holds this one too).
    bool isPointInView(Vec2 world) const;
    // The nearest scroll view among a node's ancestors, or null.
    static ScrollView* enclosing(const Node* node);

    // Children go into the inner container, whichever form of addChild is used; the reading and
    // removing forms below look there too (when called on a ScrollView).
    using Node::addChild;
    void addChild(Node* child, int localZ) override;
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const;

    void onEnter() override;
    void cleanup() override;

    // --- widgets inside hand their touches over (Button does)
    void childTouchBegan(Touch* touch);
    // True once the touch is a drag that scrolls: the child should give it up.
    bool childTouchMoved(Touch* touch);
    void childTouchEnded(Touch* touch);
    void childTouchCancelled(Touch* touch);

protected:
    ScrollView();

private:
    enum class Motion { Idle, Tracking, Gliding, Easing };

    bool onTouchBegan(Touch* touch);
    void beginDrag(Touch* touch);
    bool moveDrag(Touch* touch);
    void endDrag(Touch* touch, bool cancelled);
    void step(float dt);
    void stepGlide(float dt);
    void stepEasing(float dt);
    void startEasing(Vec2 target, float seconds, bool easeToStop);
    void startMotion(Motion motion);
    void stopMotion();
    void scrollAlongAxis(float delta);
    // Container position limits: [min, max] per axis (max is 0).
    Vec2 minPosition() const;
    Vec2 clampToRange(Vec2 p) const;
    bool outOfRange() const;
    float axisOf(Vec2 v) const { return direction_ == ScrollDirection::Vertical ? v.y : v.x; }
    void relayout(Size oldView, Size oldInner);

    ScrollDirection direction_ = ScrollDirection::Vertical;
    bool bounce_ = false;
    bool inertia_ = true;
    Size innerRequested_;
    ClippingRectangleNode* clip_ = nullptr;  // owned as a child
    Node* container_ = nullptr;              // owned by clip_
    RefPtr<TouchListener> listener_;

    Motion motion_ = Motion::Idle;
    int trackedId_ = -1;
    Vec2 dragStart_;
    bool dragging_ = false;
    float pendingDelta_ = 0;  // axis movement since the last frame
    float velocity_ = 0;      // along the axis, units per second
    Vec2 easeFrom_, easeTo_;
    float easeSeconds_ = 0;
    double easeElapsed_ = 0;
    bool easeToStop_ = true;
};

}  // namespace eng
