// Scenes and layers: plain nodes with anchor (0, 0) whose content size is the visible design size.
#pragma once

#include "engine/scene/Node.h"

namespace eng {

class Scene : public Node {
public:
    static Scene* create();

protected:
    Scene();
};

class Layer : public Node {
public:
    static Layer* create();
    // The engine's layer set-up; screens call it first from their own set-up.
    virtual bool init();

protected:
    Layer();
};

// A layer filled with one colour (opacity from the node's opacity).
class LayerColor : public Layer {
public:
    static LayerColor* create(Color4B color);
    static LayerColor* create(Color4B color, float width, float height);
    void draw(Renderer& r, const Affine& world, uint8_t opacity, Color3B color) override;

protected:
    LayerColor() = default;
};

}  // namespace eng
