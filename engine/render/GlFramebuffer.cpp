/*
 * Creates and frees an offscreen target in the current renderer's context. The context's id is
 * kept with the buffers, because GL names mean nothing in another context: they count as ready,
 * and are deleted, only while that context is current. Pending draws are flushed before GL state
 * or buffers change.
 */
#include "engine/render/GlFramebuffer.h"

#include "engine/base/Log.h"
#include "engine/render/GlFunctions.h"
#include "engine/render/GlRenderer.h"

namespace eng {

GlFramebuffer::~GlFramebuffer() { destroy(); }

bool GlFramebuffer::ready() const {
    GlRenderer* r = GlRenderer::current();
    return fbo_ && r && r->context() == context_;
}

bool GlFramebuffer::create(int width, int height) {
    destroy();
    GlRenderer* r = GlRenderer::current();
    if (!r || width <= 0 || height <= 0) return false;
    r->flush();
    color_ = createRgbaTexture(width, height, nullptr);
    // The texture was bound behind the renderer's back, so its record of the bound texture no
    // longer holds.
    r->forgetBoundTexture();
    gl::GenRenderbuffers(1, &depthStencil_);
    gl::BindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    gl::GenFramebuffers(1, &fbo_);
    gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
    GLenum status = gl::CheckFramebufferStatus(GL_FRAMEBUFFER);
    // Goes back to the target in use, so creating a buffer in mid-frame does not redirect later
    // draws.
    gl::BindFramebuffer(GL_FRAMEBUFFER, r->target().framebuffer);
    // Set before the status check, since destroy() frees the buffers only when context_ matches.
    context_ = r->context();
    width_ = width;
    height_ = height;
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        logf("render target: %dx%d framebuffer incomplete (0x%x)", width, height, status);
        destroy();
        return false;
    }
    return true;
}

void GlFramebuffer::destroy() {
    GlRenderer* r = GlRenderer::current();
    if (r && context_ == r->context()) {
        r->flush();
        if (fbo_) gl::DeleteFramebuffers(1, &fbo_);
        if (depthStencil_) gl::DeleteRenderbuffers(1, &depthStencil_);
        if (color_) gl::DeleteTextures(1, &color_);
        r->forgetBoundTexture();
    }
    fbo_ = color_ = depthStencil_ = 0;
    context_ = 0;
    width_ = height_ = 0;
}

}  // namespace eng
