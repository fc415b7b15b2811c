// Hit tests shared by the touch widgets (menus, buttons, scroll views).
#pragma once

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

}  // namespace eng
