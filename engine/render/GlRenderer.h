// The OpenGL renderer: premultiplied textured quads in batches, stencil clipping and a stack of
// targets (the window, offscreen pictures).
//
// Quads arrive in world (design) units. Consecutive quads with the same texture, blend function
// and clip state go into one draw call from one streamed vertex buffer; the projection is a
// uniform set only when the target changes. Quads that cannot change a pixel (fully transparent
// and blended so that transparent draws nothing, or entirely outside the view) are dropped.
//
// Needs a current GL 3.3 core (or ES 3.0) context for its whole life; one renderer at a time.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/GlFunctions.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace eng {

// Where drawing goes: a framebuffer, the viewport in it and the design rectangle it shows.
struct RenderTarget {
    unsigned framebuffer = 0;                 // 0 = the window
    int x = 0, y = 0, width = 0, height = 0;  // viewport, framebuffer pixels
    Rect view;                                // design units shown in the viewport
    // Offscreen pictures keep their top row first, as loaded pictures do, so a sprite shows them
    // the right way up and read-back needs no flip.
    bool topRowFirst = false;
};

// A new GL texture of w x h RGBA pixels (left undefined when pixels is null), filtered linearly
// and clamped at its edges. It is left bound, so code that calls it tells the renderer
// (forgetBoundTexture).
unsigned createRgbaTexture(int w, int h, const uint8_t* pixels);

class GlRenderer : public Renderer {
public:
    struct Stats {
        unsigned drawCalls = 0;
        unsigned quads = 0;    // quads drawn
        unsigned dropped = 0;  // quads skipped as invisible
    };

    // Null (with the reason logged) when the GL functions or shaders are not available.
    static std::unique_ptr<GlRenderer> create(gl::ProcLoader getProc);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // The live renderer, or null (headless logic). Render textures and screenshots use it.
    static GlRenderer* current();
    // The live renderer, or the one a maker set with setOnDemand makes now; null when neither.
    static GlRenderer* acquire();
    static void setOnDemand(GlRenderer* (*maker)());
    // An id for this renderer's GL context; GPU handles of another id are stale.
    unsigned context() const { return context_; }

    // --- targets
    void pushTarget(const RenderTarget& target);
    void popTarget();
    const RenderTarget& target() const { return stack_.back().target; }
    // Clears the current target's whole framebuffer (not just the viewport: a full clear is the
    // driver's fast path) to a colour (straight alpha; stored premultiplied).
    void clear(Color4F color);
    // The current target's viewport as stored: premultiplied, top row first.
    Image readViewport();

    // --- drawing
    void drawQuad(const Texture* texture, const QuadVertex v[4], BlendFunc blend) override;
    void drawQuads(const Texture* texture, const QuadVertex* v, int quadCount, BlendFunc blend) override;
    void beginClipShape(float alphaThreshold) override;
    void endClipShape() override;
    void popClip() override;
    // Sends the pending batch to GL.
    void flush();
    // Waits until GL has finished every command (benchmarks, read-back).
    void finish();
    // Marks the end of a frame. Every kFramesPerFence frames a fence goes in and the previous one
    // is waited for, so the driver never holds more than two such groups of frames in flight: an
    // offscreen driver whose swap ends nothing (llvmpipe) would otherwise queue frames without
    // bound. Headless runs that draw no frames still end theirs, for their render targets' work.
    void endFrame();
    static constexpr unsigned kFramesPerFence = 16;

    // The GL texture of a picture, uploading it on first use; 0 when it cannot be drawn.
    unsigned textureId(const Texture* texture);
    // Uploads a picture file's decoded pixels (Texture::decodedPixels, a preload's work) and
    // frees them; the GL texture, or 0 when the pixels do not fit the picture's size.
    unsigned uploadDecoded(Texture* texture);
    // Code that binds textures itself tells the renderer so.
    void forgetBoundTexture() { boundTexture_ = ~0u; }

    const Stats& stats() const { return stats_; }
    void resetStats() { stats_ = {}; }

private:
    struct ClipLevel {
        float threshold = 0;
        // The shape's quads, kept to undo the shape's stencil marks when the clip closes.
        std::vector<QuadVertex> vertices;
        std::vector<unsigned> textures;
    };
    struct TargetState {
        RenderTarget target;
        std::vector<ClipLevel> clips;
        int depth = 0;              // closed clip shapes in force
        bool shapeOpen = false;     // between beginClipShape and endClipShape
        bool stencilClean = false;  // the stencil was cleared since the target was pushed
    };

    GlRenderer() = default;
    bool init();
    void applyTarget();
    void restoreGlState();
    void applyContentState();
    void applyShapeState(int ref, GLenum op, float threshold);
    void setBlend(BlendFunc blend);
    void bindTexture(unsigned id);
    void addQuad(unsigned tex, const QuadVertex* v, BlendFunc blend);
    bool invisible(const QuadVertex* v, BlendFunc blend) const;
    TargetState& state() { return stack_.back(); }

    static constexpr int kMaxBatchQuads = 16384;  // 4 vertices each fits 16-bit indices

    unsigned context_ = 0;
    unsigned colorProgram_ = 0, shapeProgram_ = 0;
    int colorTransform_ = -1, shapeTransform_ = -1, shapeThreshold_ = -1;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    unsigned white_ = 0;

    // The bottom entry stands for "no target yet" (the window, nothing shown).
    std::vector<TargetState> stack_;

    std::vector<QuadVertex> batch_;
    unsigned batchTexture_ = 0;
    BlendFunc batchBlend_;
    unsigned boundTexture_ = ~0u;
    BlendFunc currentBlend_{0, 0};

    Stats stats_;
    unsigned framesSinceFence_ = 0;
    bool drewSinceFence_ = false;
    GLsync fence_ = nullptr;  // the last fence put in, waited for at the next one
};

}  // namespace eng
