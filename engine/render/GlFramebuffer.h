// An offscreen framebuffer: an RGBA colour texture with a depth-stencil buffer.
#pragma once

namespace eng {

class GlFramebuffer {
public:
    GlFramebuffer() = default;
    ~GlFramebuffer();
    GlFramebuffer(const GlFramebuffer&) = delete;
    GlFramebuffer& operator=(const GlFramebuffer&) = delete;

    // (Re)creates the buffers in the current renderer's context; false when there is none or
    // the driver refuses the size.
    bool create(int width, int height);
    // Frees the buffers if their context is still the current one.
    void destroy();
    // Whether the buffers exist in the current renderer's context.
    bool ready() const;

    unsigned framebuffer() const { return fbo_; }
    unsigned colorTexture() const { return color_; }
    unsigned context() const { return context_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    unsigned fbo_ = 0, color_ = 0, depthStencil_ = 0;
    unsigned context_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace eng
