/*
 * Draws one frame into the window: the letterboxed area becomes the render target, the scene goes
 * in first and a black quad over it gives the fade. The draw call count is taken after the frame
 * has ended, from statistics reset at its start.
 */
#include "engine/render/GlFrameRenderer.h"

#include "engine/render/DrawTree.h"
#include "engine/render/Letterbox.h"
#include "engine/scene/Scene.h"

namespace eng {

void GlFrameRenderer::drawDirectorScene(Renderer& renderer, const Director& director) {
    if (Scene* scene = director.sceneToDraw()) drawNodeTree(renderer, scene);
    float fade = director.fadeOverlay();
    if (fade <= 0) return;
    // Limited before the cast, because a float beyond the range of uint8_t has no defined
    // conversion.
    auto a = static_cast<uint8_t>(fade > 255 ? 255 : fade);
    Size s = director.getVisibleSize();
    // Far larger than the view: the overlay covers every target the scene is drawn into.
    float x0 = -s.width, y0 = -s.height, x1 = 2 * s.width, y1 = 2 * s.height;
    // Black with alpha a: under premultiplied blending it adds no colour and only dims, so a fade
    // of 128 leaves about half the scene's brightness.
    QuadVertex v[4] = {{x0, y0, 0, 0, 0, 0, 0, a},
                       {x1, y0, 0, 0, 0, 0, 0, a},
                       {x0, y1, 0, 0, 0, 0, 0, a},
                       {x1, y1, 0, 0, 0, 0, 0, a}};
    renderer.drawQuad(nullptr, v, BlendFunc::premultiplied());
}

void GlFrameRenderer::renderFrame(Director& director) {
    renderer_.resetStats();
    Size visible = director.getVisibleSize();
    Letterbox box = Letterbox::fit(director.getFrameSize(), windowWidth_, windowHeight_);
    RenderTarget frame{0, box.x, box.y, box.width, box.height, {0, 0, visible.width, visible.height}, false};
    renderer_.pushTarget(frame);
    renderer_.clear({0, 0, 0, 1});  // the whole window: the scene's background and the bars
    drawDirectorScene(renderer_, director);
    renderer_.popTarget();
    renderer_.endFrame();
    lastDrawCalls_ = renderer_.stats().drawCalls;
}

}  // namespace eng
