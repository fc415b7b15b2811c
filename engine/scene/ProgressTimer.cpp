/*
 * Draws a cut-out of a sprite that is not a child of the bar: the sprite supplies texture, tint
 * and blend function, while the bar's own transform places it. visibleRect turns the percentage
 * into a rectangle, and draw has the sprite fill a quad for that part.
 */
#include "engine/scene/ProgressTimer.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace eng {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* p = new ProgressTimer();
    p->sprite_ = sprite;
    p->anchor_ = {0.5f, 0.5f};
    if (sprite) p->contentSize_ = sprite->getContentSize();
    return p;
}

void ProgressTimer::setPercentage(float p) { percentage_ = std::clamp(p, 0.0f, 100.0f); }

Rect ProgressTimer::visibleRect() const {
    float f = percentage_ / 100.0f;
    float w = contentSize_.width, h = contentSize_.height;
    // Along an axis whose change rate is 0 the whole extent shows.
    float fx = changeRate_.x != 0 ? f : 1, fy = changeRate_.y != 0 ? f : 1;
    float sw = w * fx, sh = h * fy;
    // The hidden rest is split by the mid-point: at width 200 and 25 percent, 50 shows, starting
    // at 0, 75 or 150 for midpoint.x 0, 0.5 or 1.
    float x = (w - sw) * midpoint_.x, y = (h - sh) * midpoint_.y;
    return {x, y, sw, sh};
}

void ProgressTimer::draw(Renderer& r, const Affine& world, uint8_t opacity, Color3B color) {
    if (!sprite_ || !sprite_->getTexture() || !sprite_->getTexture()->valid()) return;
    Rect vis = visibleRect();
    if (vis.size.width <= 0 || vis.size.height <= 0) return;
    uint8_t o = static_cast<uint8_t>(opacity * sprite_->getOpacity() / 255);
    Color3B sc = sprite_->getColor();
    Color3B c{static_cast<uint8_t>(color.r * sc.r / 255), static_cast<uint8_t>(color.g * sc.g / 255),
              static_cast<uint8_t>(color.b * sc.b / 255)};
    QuadVertex v[4];
    sprite_->fillQuad(v, world, o, c, vis);
    r.drawQuad(sprite_->getTexture(), v, sprite_->getBlendFunc());
}

}  // namespace eng
