// Hit tests in world space (design units of the running scene). Tool slots sit in panels that
// are shifted by HeightAdjust / 1.1, 1.2 or 1.3, dragged tools in the level layer and targets in
// layers of their own, so every test converts both sides to world space first.
//
// A box is a node's bounding box carried up to the world: the axis-aligned box of its content
// rectangle under the node-to-world transform. A node scaled to 0 has a box of no size that
// still contains its own position; ToolSlot::isPickable is what keeps such a tool from a pick.
#pragma once

#include "engine/Engine.h"

// A point on a node's world box: a fraction of its width and height from the bottom-left
// corner, plus an offset in design units. {0.5f, 1, {0, -25}} is the middle of the top edge
// less 25 (the soap's working end); {0, 1, {13, -14}} the tweezers' tip.
struct BoxPoint {
    float fx = 0.5f;
    float fy = 0.5f;
    eng::Vec2 offset{0, 0};
};

namespace box {
constexpr BoxPoint kCentre{0.5f, 0.5f, {0, 0}};
constexpr BoxPoint kTopCentre{0.5f, 1, {0, 0}};
}  // namespace box

// The node's box in world space.
eng::Rect worldBox(const eng::Node* node);
// The node's anchor point (its position) in world space.
eng::Vec2 worldPosition(const eng::Node* node);
// A point of the world in the node's own space (for placing a node under a parent).
eng::Vec2 toParentSpace(const eng::Node* node, eng::Vec2 world);

// The point of a node's world box that `where` names.
eng::Vec2 boxPoint(const eng::Node* node, const BoxPoint& where);
// Whether the node's world box contains a world point (edges included).
bool boxContains(const eng::Node* node, eng::Vec2 world);
// Whether two nodes' world boxes meet (overlap or touch).
bool boxesMeet(const eng::Node* a, const eng::Node* b);
// Whether the node's world box meets a circle given in world space.
bool boxMeetsCircle(const eng::Node* node, eng::Vec2 centre, float radius);
