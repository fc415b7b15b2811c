/*
 * Builds the screen-sized nodes, which read the Director's visible size as they are constructed,
 * so the Director must already know that size. A colour layer stores its fill as the node's own
 * colour and opacity, and turns them into one untextured quad when drawn.
 */
#include "engine/scene/Scene.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace eng {

Scene::Scene() { contentSize_ = Director::instance().getVisibleSize(); }

Scene* Scene::create() { return new Scene(); }

Layer::Layer() { contentSize_ = Director::instance().getVisibleSize(); }

Layer* Layer::create() {
    auto* l = new Layer();
    l->init();
    return l;
}

bool Layer::init() {
    contentSize_ = Director::instance().getVisibleSize();
    return true;
}

LayerColor* LayerColor::create(Color4B color) {
    Size s = Director::instance().getVisibleSize();
    return create(color, s.width, s.height);
}

LayerColor* LayerColor::create(Color4B color, float width, float height) {
    auto* l = new LayerColor();
    l->init();
    // Must come after init(), which sets the content size to the visible size and would overwrite
    // the one given here.
    l->contentSize_ = {width, height};
    l->color_ = {color.r, color.g, color.b};
    l->opacity_ = color.a;
    return l;
}

void LayerColor::draw(Renderer& r, const Affine& world, uint8_t opacity, Color3B color) {
    if (opacity == 0 && blend_.clearSourceKeepsDestination()) return;
    // The quad carries colours premultiplied by opacity: red 200 at opacity 128 becomes 200 * 128
    // / 255 = 100.
    uint8_t cr = static_cast<uint8_t>(color.r * opacity / 255);
    uint8_t cg = static_cast<uint8_t>(color.g * opacity / 255);
    uint8_t cb = static_cast<uint8_t>(color.b * opacity / 255);
    float w = contentSize_.width, h = contentSize_.height;
    Vec2 p0 = world.apply({0, 0}), p1 = world.apply({w, 0}), p2 = world.apply({0, h}),
         p3 = world.apply({w, h});
    QuadVertex v[4] = {{p0.x, p0.y, 0, 0, cr, cg, cb, opacity},
                       {p1.x, p1.y, 0, 0, cr, cg, cb, opacity},
                       {p2.x, p2.y, 0, 0, cr, cg, cb, opacity},
                       {p3.x, p3.y, 0, 0, cr, cg, cb, opacity}};
    r.drawQuad(nullptr, v, blend_);
}

}  // namespace eng
