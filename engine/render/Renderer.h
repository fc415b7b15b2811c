// What nodes draw through. The GL renderer implements it; headless logic runs with none.
#pragma once

#include <cstdint>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace eng {

class Texture;

// One corner of a quad: world position (design units), texture coordinate, premultiplied colour.
struct QuadVertex {
    float x, y;
    float u, v;
    uint8_t r, g, b, a;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    // A textured quad, corners in the order bottom-left, bottom-right, top-left, top-right.
    // A null texture draws a solid colour. Consecutive quads with the same texture, blend and
    // clip state are batched.
    virtual void drawQuad(const Texture* texture, const QuadVertex v[4], BlendFunc blend) = 0;
    // Many quads at once (particles): 4 vertices per quad, same layout as drawQuad.
    virtual void drawQuads(const Texture* texture, const QuadVertex* v, int quadCount, BlendFunc blend) {
        for (int i = 0; i < quadCount; ++i) drawQuad(texture, v + 4 * i, blend);
    }

    // --- clipping (a renderer without clipping ignores these and draws everything)
    // Quads from here to endClipShape draw no colour: they mark a clip shape wherever their
    // alpha exceeds the threshold (0..1).
    virtual void beginClipShape(float /*alphaThreshold*/) {}
    // Until the matching popClip, quads draw only inside every open clip shape.
    virtual void endClipShape() {}
    // Closes the innermost clip shape.
    virtual void popClip() {}
};

}  // namespace eng
