/*
 * Clips children to a rectangle by the same begin and end entries as ClippingNode, with a quad in
 * place of a stencil tree. visit and draw both test enabled_, so a switched-off node neither adds
 * clip entries nor draws a shape.
 */
#include "engine/scene/ClippingRectangleNode.h"

#include "engine/render/Renderer.h"
#include "engine/scene/ClippingNode.h"

namespace eng {

ClippingRectangleNode* ClippingRectangleNode::create() { return new ClippingRectangleNode(); }

ClippingRectangleNode* ClippingRectangleNode::create(Rect clipRect) {
    auto* n = new ClippingRectangleNode();
    n->region_ = clipRect;
    return n;
}

void ClippingRectangleNode::visit(DrawList& list, const Affine& parentWorld, uint8_t parentOpacity,
                                  Color3B parentColor) {
    if (!enabled_) {
        Node::visit(list, parentWorld, parentOpacity, parentColor);
        return;
    }
    visitClipped(*this, list, parentWorld, parentOpacity, parentColor);
}

void ClippingRectangleNode::draw(Renderer& r, const Affine& world, uint8_t, Color3B) {
    if (!enabled_) return;  // a plain node then (visit adds no clip entries)
    // The rectangle goes through the stencil like any clip shape, so it may turn and nest.
    Vec2 p0 = world.apply({region_.minX(), region_.minY()});
    Vec2 p1 = world.apply({region_.maxX(), region_.minY()});
    Vec2 p2 = world.apply({region_.minX(), region_.maxY()});
    Vec2 p3 = world.apply({region_.maxX(), region_.maxY()});
    QuadVertex v[4] = {{p0.x, p0.y, 0, 0, 255, 255, 255, 255},
                       {p1.x, p1.y, 0, 0, 255, 255, 255, 255},
                       {p2.x, p2.y, 0, 0, 255, 255, 255, 255},
                       {p3.x, p3.y, 0, 0, 255, 255, 255, 255}};
    // Threshold 0 suits the quad's alpha of 255: everything inside it passes.
    r.beginClipShape(0);
    // An empty rectangle draws no quad, but the shape is still begun and ended to keep the calls
    // paired.
    if (region_.size.width > 0 && region_.size.height > 0) r.drawQuad(nullptr, v, BlendFunc::premultiplied());
    r.endClipShape();
}

}  // namespace eng
