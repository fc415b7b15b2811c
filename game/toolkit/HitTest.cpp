/*
 * Carries boxes and points between node and world space and tests them there. The tests and
 * boxPoint recompute worldBox on each call, so they follow moving nodes. The tests answer false
 * for null; the other functions need a real node.
 */
#include "game/toolkit/HitTest.h"

#include <algorithm>
#include <cmath>

using namespace eng;

Rect worldBox(const Node* node) {
    Size s = node->getContentSize();
    Affine m = node->nodeToWorldTransform();
    // Rotation can make any corner the outermost: a 100 by 100 node turned 45 degrees gets a box
    // about 141 wide.
    Vec2 c[4] = {m.apply({0, 0}), m.apply({s.width, 0}), m.apply({0, s.height}), m.apply({s.width, s.height})};
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const Vec2& p : c) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return Rect{minX, minY, maxX - minX, maxY - minY};
}

Vec2 worldPosition(const Node* node) {
    const Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

Vec2 toParentSpace(const Node* node, Vec2 world) {
    const Node* parent = node->getParent();
    return parent ? parent->convertToNodeSpace(world) : world;
}

Vec2 boxPoint(const Node* node, const BoxPoint& where) {
    Rect r = worldBox(node);
    return {r.minX() + where.fx * r.size.width + where.offset.x,
            r.minY() + where.fy * r.size.height + where.offset.y};
}

bool boxContains(const Node* node, Vec2 world) { return node && worldBox(node).containsPoint(world); }

bool boxesMeet(const Node* a, const Node* b) {
    if (!a || !b) return false;
    return worldBox(a).intersectsRect(worldBox(b));
}

bool boxMeetsCircle(const Node* node, Vec2 centre, float radius) {
    if (!node) return false;
    Rect r = worldBox(node);
    // Clamping finds the box point nearest the centre. For a box from 0 to 10 and centre {13, 14}
    // that is {10, 10}: 9 + 16 = 25, so radius 5 just touches.
    float nx = std::clamp(centre.x, r.minX(), r.maxX());
    float ny = std::clamp(centre.y, r.minY(), r.maxY());
    float dx = centre.x - nx, dy = centre.y - ny;
    return dx * dx + dy * dy <= radius * radius;
}
