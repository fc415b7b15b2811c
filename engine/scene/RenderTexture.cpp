/*
 * Draws nodes into an offscreen framebuffer and shows the result through a child sprite. begin has
 * prepare create the buffer when needed, then pushes it as the renderer's target, and end pops it.
 * clear, draw and readPixels join an open begin/end pair or open and close their own. drawing_
 * tells that a pair is open, pushed_ that a target was really pushed.
 */
#include "engine/scene/RenderTexture.h"

#include <algorithm>

#include "engine/render/DrawTree.h"
#include "engine/render/GlRenderer.h"

namespace eng {

RenderTexture* RenderTexture::create(int width, int height) {
    auto* rt = new RenderTexture();
    rt->width_ = std::max(1, width);
    rt->height_ = std::max(1, height);
    rt->anchor_ = {0.5f, 0.5f};
    rt->contentSize_ = {static_cast<float>(rt->width_), static_cast<float>(rt->height_)};
    rt->texture_ = Texture::createEmpty("<render texture>", rt->width_, rt->height_);
    // The texture has no GL id yet; prepare fills it in once the framebuffer exists.
    rt->texture_->ownsGl = false;  // the framebuffer owns the picture's GL texture
    rt->texture_->uploadTried = true;
    rt->sprite_ = Sprite::createWithTexture(rt->texture_.get());
    rt->sprite_->setPosition(rt->contentSize_.width / 2, rt->contentSize_.height / 2);
    rt->addChild(rt->sprite_.get());
    return rt;
}

bool RenderTexture::prepare() {
    GlRenderer* r = GlRenderer::acquire();
    if (!r) return false;
    // A buffer that is ready keeps its picture, so drawing adds up over several begin/end pairs
    // until clear is called.
    if (buffer_.ready()) return true;
    if (!buffer_.create(width_, height_)) return false;
    texture_->glId = buffer_.colorTexture();
    texture_->glContext = buffer_.context();
    // A new picture starts transparent.
    r->pushTarget({buffer_.framebuffer(),
                   0,
                   0,
                   width_,
                   height_,
                   {0, 0, static_cast<float>(width_), static_cast<float>(height_)},
                   true});
    r->clear({0, 0, 0, 0});
    r->popTarget();
    return true;
}

void RenderTexture::begin() {
    // Pairs do not nest: a second begin does nothing, and the first end closes the pair.
    if (drawing_) return;
    drawing_ = true;
    // On failure drawing_ stays true and pushed_ false, so the drawing calls skip their work and
    // end pops nothing.
    if (!prepare()) return;
    GlRenderer::current()->pushTarget({buffer_.framebuffer(),
                                       0,
                                       0,
                                       width_,
                                       height_,
                                       {0, 0, static_cast<float>(width_), static_cast<float>(height_)},
                                       true});
    pushed_ = true;
}

void RenderTexture::end() {
    if (!drawing_) return;
    drawing_ = false;
    if (pushed_ && GlRenderer::current()) GlRenderer::current()->popTarget();
    pushed_ = false;
}

void RenderTexture::clear(Color4F color) {
    bool wasDrawing = drawing_;
    if (!wasDrawing) begin();
    if (pushed_) GlRenderer::current()->clear(color);
    if (!wasDrawing) end();
}

void RenderTexture::draw(Node* node) {
    if (!node) return;
    bool wasDrawing = drawing_;
    if (!wasDrawing) begin();
    if (pushed_) drawNodeTree(*GlRenderer::current(), node);
    if (!wasDrawing) end();
}

std::optional<Image> RenderTexture::readPixels() {
    bool wasDrawing = drawing_;
    if (!wasDrawing) begin();
    std::optional<Image> img;
    if (pushed_) img = GlRenderer::current()->readViewport();
    if (!wasDrawing) end();
    if (!img || img->empty()) return std::nullopt;
    // The buffer holds premultiplied colours: half-transparent red stored as (128, 0, 0, 128)
    // becomes (255, 0, 0, 128).
    unpremultiply(img->rgba);
    return img;
}

bool RenderTexture::saveToFile(const std::string& path, bool withAlpha) {
    std::optional<Image> img = readPixels();
    return img && img->savePng(path, withAlpha);
}

void RenderTexture::visit(DrawList& list, const Affine& parentWorld, uint8_t parentOpacity,
                          Color3B parentColor) {
    // Drawn into itself, the sprite would sample the texture being written, which GL leaves
    // undefined.
    if (drawing_) return;
    Node::visit(list, parentWorld, parentOpacity, parentColor);
}

}  // namespace eng
