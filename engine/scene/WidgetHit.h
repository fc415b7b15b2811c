// Hit tests and the touch listener shared by the touch widgets (menus, buttons, scroll views).
#pragma once

#include <functional>
#include <utility>

#include "engine/event/EventDispatcher.h"
#include "engine/scene/Node.h"

namespace eng {

// Whether the node and every ancestor are visible: a widget under a hidden parent cannot be hit.
inline bool isShownInTree(const Node* node) {
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

// Whether a point in world space lies on the node's content rectangle (rotation and scale included).
// A node squashed to nothing (a popup growing from scale 0) covers no point.
inline bool contentContains(const Node* node, Vec2 world) {
    Affine toWorld = node->nodeToWorldTransform();
    if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0) return false;
    Size s = node->getContentSize();
    return Rect(0, 0, s.width, s.height).containsPoint(toWorld.inverse().apply(world));
}

// Whether a touch a widget follows is still down. The dispatcher drops touches silently while it is
// switched off, and a widget that left the scene hears no end either: a widget that finds its
// touch gone forgets it instead of refusing every new finger.
inline bool touchStillDown(int id) { return id >= 0 && EventDispatcher::instance().hasTouch(id); }

// A widget's listener: a touch it claims goes to no one below, and a lifted and a cancelled touch
// reach the same handler, told apart by `cancelled`.
inline TouchListener* widgetTouchListener(std::function<bool(Touch*)> began,
                                          std::function<void(Touch*)> moved,
                                          std::function<void(Touch*, bool cancelled)> ended) {
    TouchListener* listener = TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = std::move(began);
    listener->onTouchMoved = std::move(moved);
    listener->onTouchEnded = [ended](Touch* t) { ended(t, false); };
    listener->onTouchCancelled = [ended = std::move(ended)](Touch* t) { ended(t, true); };
    return listener;
}

}  // namespace eng
