// Shows its children only where its stencil's pictures have alpha above a threshold. The stencil
// is a node tree of its own (usually one sprite), placed in this node's space and never drawn.
#pragma once

#include "engine/scene/Node.h"

namespace eng {

class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);

    // Without a stencil the children draw unclipped.
    void setStencil(Node* stencil);
    Node* getStencil() const { return stencil_.get(); }
    // Between 0 and 1 (= 0): children show where the stencil's alpha is greater than this.
    void setAlphaThreshold(float threshold);
    float getAlphaThreshold() const { return threshold_; }

    void visit(DrawList& list, const Affine& parentWorld, uint8_t parentOpacity,
               Color3B parentColor) override;
    // Marks the clip shape (the renderer calls it at the start of the clipped children).
    void draw(Renderer& r, const Affine& world, uint8_t opacity, Color3B color) override;

    // The stencil runs its actions while this node is in the running scene.
    void onEnter() override;
    void onExit() override;
    void cleanup() override;

private:
    ClippingNode() = default;
    RefPtr<Node> stencil_;
    float threshold_ = 0;
};

// The visit of a clipping node: a clip start, its children in drawing order, a clip end.
void visitClipped(Node& node, DrawList& list, const Affine& parentWorld, uint8_t parentOpacity,
                  Color3B parentColor);

}  // namespace eng
