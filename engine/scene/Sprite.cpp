/*
 * Shows a texture, or a part of it, as one quad. Choosing a texture resets the shown part and the
 * content size, and drawing maps the content rectangle onto that part, applies flips, and hands
 * premultiplied vertices to the renderer. Without a usable texture nothing is drawn.
 */
#include "engine/scene/Sprite.h"

#include "engine/render/Renderer.h"

namespace eng {

Sprite::Sprite() { anchor_ = {0.5f, 0.5f}; }

Sprite* Sprite::create() { return new Sprite(); }

Sprite* Sprite::create(const std::string& file) {
    auto* s = new Sprite();
    s->setTexture(file);
    return s;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    auto* s = new Sprite();
    s->setTexture(texture);
    return s;
}

void Sprite::setTexture(const std::string& file) { setTexture(TextureCache::instance().get(file)); }

// Discards an earlier texture rect, so a caller that wants part of the new picture must set the
// rect afterwards. Null gives a size of 0 x 0.
void Sprite::setTexture(Texture* texture) {
    texture_ = texture;
    float w = texture ? texture->width() : 0, h = texture ? texture->height() : 0;
    textureRect_ = {0, 0, w, h};
    contentSize_ = {w, h};
}

const std::string& Sprite::getFileName() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string kNone;
    return texture_ ? texture_->name() : kNone;
}

void Sprite::setTextureRect(const Rect& rect) {
    textureRect_ = rect;
    contentSize_ = rect.size;
}

void Sprite::fillQuad(QuadVertex v[4], const Affine& world, uint8_t opacity, Color3B color,
                      const Rect& local) const {
    // Sizes of 0 are replaced by 1 to keep the divisions below finite.
    float tw = texture_ && texture_->width() ? texture_->width() : 1;
    float th = texture_ && texture_->height() ? texture_->height() : 1;
    float cw = contentSize_.width ? contentSize_.width : 1,
          ch = contentSize_.height ? contentSize_.height : 1;
    // Texture coordinates of the local rectangle inside the texture rect (v grows downwards).
    float fx0 = local.minX() / cw, fx1 = local.maxX() / cw;
    float fy0 = local.minY() / ch, fy1 = local.maxY() / ch;
    // Mirroring the fractions also works for a sub-rectangle: 0 to 0.25 becomes 1 to 0.75, the
    // opposite side in reverse.
    if (flipX_) {
        fx0 = 1 - fx0;
        fx1 = 1 - fx1;
    }
    if (flipY_) {
        fy0 = 1 - fy0;
        fy1 = 1 - fy1;
    }
    float u0 = (textureRect_.minX() + fx0 * textureRect_.size.width) / tw;
    float u1 = (textureRect_.minX() + fx1 * textureRect_.size.width) / tw;
    // Node space grows upwards and the texture rect downwards, hence 1 - fy. For a rect at y 10,
    // 20 high, in a texture 64 high, the bottom edge is 30 / 64 and the top 10 / 64.
    float vb = (textureRect_.minY() + (1 - fy0) * textureRect_.size.height) / th;
    float vt = (textureRect_.minY() + (1 - fy1) * textureRect_.size.height) / th;
    uint8_t r = static_cast<uint8_t>(color.r * opacity / 255);
    uint8_t g = static_cast<uint8_t>(color.g * opacity / 255);
    uint8_t b = static_cast<uint8_t>(color.b * opacity / 255);
    Vec2 p0 = world.apply({local.minX(), local.minY()});
    Vec2 p1 = world.apply({local.maxX(), local.minY()});
    Vec2 p2 = world.apply({local.minX(), local.maxY()});
    Vec2 p3 = world.apply({local.maxX(), local.maxY()});
    v[0] = {p0.x, p0.y, u0, vb, r, g, b, opacity};
    v[1] = {p1.x, p1.y, u1, vb, r, g, b, opacity};
    v[2] = {p2.x, p2.y, u0, vt, r, g, b, opacity};
    v[3] = {p3.x, p3.y, u1, vt, r, g, b, opacity};
}

void Sprite::draw(Renderer& r, const Affine& world, uint8_t opacity, Color3B color) {
    if (!texture_ || !texture_->valid()) return;
    // Invisible under the usual blends; under one that overwrites, transparency still draws.
    if (opacity == 0 && blend_.clearSourceKeepsDestination()) return;
    QuadVertex v[4];
    fillQuad(v, world, opacity, color, {0, 0, contentSize_.width, contentSize_.height});
    r.drawQuad(texture_.get(), v, blend_);
}

}  // namespace eng
