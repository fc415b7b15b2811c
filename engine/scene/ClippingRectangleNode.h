// Shows its children only inside a rectangle of its own space (a scroll view's view rectangle).
#pragma once

#include "engine/scene/Node.h"

namespace eng {

class ClippingRectangleNode : public Node {
public:
    static ClippingRectangleNode* create();
    static ClippingRectangleNode* create(Rect clipRect);

    void setClippingRegion(Rect clipRect) { region_ = clipRect; }
    Rect getClippingRegion() const { return region_; }
    // Switched off, the children draw unclipped (= on).
    void setClippingEnabled(bool on) { enabled_ = on; }
    bool isClippingEnabled() const { return enabled_; }

    void visit(DrawList& list, const Affine& parentWorld, uint8_t parentOpacity,
               Color3B parentColor) override;
    // Marks the clip rectangle (the renderer calls it at the start of the clipped children).
    void draw(Renderer& r, const Affine& world, uint8_t opacity, Color3B color) override;

private:
    ClippingRectangleNode() = default;
    Rect region_;
    bool enabled_ = true;
};

}  // namespace eng
