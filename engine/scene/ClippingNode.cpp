/*
 * Clips children by bracketing them in the draw list: visitClipped adds a begin entry, the
 * children, then an end entry, all begun and ended with the same node. draw supplies the shape by
 * drawing the stencil tree between beginClipShape and endClipShape. The stencil is no child, so
 * entering, leaving and clean-up are passed to it by hand.
 */
#include "engine/scene/ClippingNode.h"

#include <algorithm>

#include "engine/render/DrawTree.h"
#include "engine/render/Renderer.h"
#include "engine/scene/DrawList.h"

namespace eng {

ClippingNode* ClippingNode::create() { return new ClippingNode(); }

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* n = new ClippingNode();
    n->setStencil(stencil);
    return n;
}

void ClippingNode::setStencil(Node* stencil) {
    // The old stencil must leave before the assignment, which may drop the last reference to it.
    // On a node that is not running both calls are left out, and onEnter starts the stencil later.
    if (stencil_ && isRunning()) stencil_->onExit();
    stencil_ = stencil;
    if (stencil_ && isRunning()) stencil_->onEnter();
}

void ClippingNode::setAlphaThreshold(float threshold) { threshold_ = std::clamp(threshold, 0.0f, 1.0f); }

void ClippingNode::visit(DrawList& list, const Affine& parentWorld, uint8_t parentOpacity,
                         Color3B parentColor) {
    if (!stencil_) {
        Node::visit(list, parentWorld, parentOpacity, parentColor);
        return;
    }
    visitClipped(*this, list, parentWorld, parentOpacity, parentColor);
}

void ClippingNode::draw(Renderer& r, const Affine& world, uint8_t, Color3B) {
    // Without a stencil this is a plain node (visit adds no clip entries).
    if (!stencil_) return;
    r.beginClipShape(threshold_);
    // The node's own opacity and colour are not passed on, so fading the node leaves the clip
    // shape as it was.
    drawNodeTree(r, stencil_.get(), world);
    r.endClipShape();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_) stencil_->onEnter();
}

void ClippingNode::onExit() {
    // The reverse of onEnter: the stencil leaves while this node is still running.
    if (stencil_) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (stencil_) stencil_->cleanup();
    Node::cleanup();
}

void visitClipped(Node& node, DrawList& list, const Affine& parentWorld, uint8_t parentOpacity,
                  Color3B parentColor) {
    // Returns before the begin entry, so a hidden node leaves no unmatched clip in the list.
    if (!node.isVisible()) return;
    node.sortChildrenIfNeeded();
    Affine world = parentWorld * node.nodeToParentTransform();
    // Opacity and colour pass down as a plain node passes them.
    auto opacity = static_cast<uint8_t>(node.getOpacity() * parentOpacity / 255);
    Color3B c = node.getColor();
    Color3B color = {static_cast<uint8_t>(c.r * parentColor.r / 255),
                     static_cast<uint8_t>(c.g * parentColor.g / 255),
                     static_cast<uint8_t>(c.b * parentColor.b / 255)};
    // Without cascading, children start again from full opacity, not from the parent's.
    uint8_t childOpacity = node.isCascadeOpacityEnabled() ? opacity : 255;
    Color3B childColor = node.isCascadeColorEnabled() ? color : Color3B::white();
    list.add(&node, world, opacity, color, DrawEntry::Kind::BeginClip);
    for (Node* child : node.getChildren()) child->visit(list, world, childOpacity, childColor);
    list.add(&node, world, opacity, color, DrawEntry::Kind::EndClip);
}

}  // namespace eng
