/*
 * Draws the director's scene into an offscreen framebuffer and hands the pixels back as an image.
 * The other three functions lead to capture, which gives an empty image when there is no renderer,
 * a side is not positive or the framebuffer cannot be made; the save functions turn that into
 * false.
 */
#include "engine/render/Screenshot.h"

#include <cmath>

#include "engine/render/GlFrameRenderer.h"
#include "engine/render/GlFramebuffer.h"
#include "engine/render/GlRenderer.h"
#include "engine/scene/Director.h"

namespace eng {

Image Screenshot::capture(Rect designRect, int width, int height) {
    GlRenderer* r = GlRenderer::acquire();
    if (!r || width <= 0 || height <= 0) return {};
    GlFramebuffer buffer;
    if (!buffer.create(width, height)) return {};
    r->pushTarget({buffer.framebuffer(), 0, 0, width, height, designRect, true});
    r->clear({0, 0, 0, 1});
    GlFrameRenderer::drawDirectorScene(*r, Director::instance());
    // Read before popTarget, while the offscreen target is still the one in use.
    Image img = r->readViewport();
    r->popTarget();
    // PNG stores straight alpha, so the premultiplied colours are divided back before the image
    // leaves here.
    unpremultiply(img.rgba);
    return img;
}

Image Screenshot::captureScreen() {
    Director& d = Director::instance();
    Size frame = d.getFrameSize(), visible = d.getVisibleSize();
    return capture({0, 0, visible.width, visible.height}, static_cast<int>(std::lround(frame.width)),
                   static_cast<int>(std::lround(frame.height)));
}

bool Screenshot::saveScreen(const std::string& path, bool withAlpha) {
    Image img = captureScreen();
    return !img.empty() && img.savePng(path, withAlpha);
}

bool Screenshot::saveDesignRect(const std::string& path) {
    Image img = capture(kDesignRect, static_cast<int>(kDesignRect.size.width),
                        static_cast<int>(kDesignRect.size.height));
    return !img.empty() && img.savePng(path, false);
}

}  // namespace eng
