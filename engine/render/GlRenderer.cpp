/*
 * Turns quads into batched GL draw calls, with nested clip shapes kept as counts in the stencil
 * buffer. drawQuad and drawQuads drop what cannot show, resolve the texture and append to batch_.
 * flush sends batch_ under whatever program, stencil and framebuffer state GL has at that moment,
 * so code that changes the target or clip state flushes first. Textures are uploaded when first
 * drawn and carry the id of the context that holds them. create registers the one live renderer in
 * gCurrent, through which deleted textures also reach it.
 */
#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/storage/FileUtils.h"

namespace eng {

namespace {

GlRenderer* gCurrent = nullptr;
GlRenderer* (*gOnDemand)() = nullptr;
// Starts at 1 because 0 is what the destructor stores in Texture::currentGlContext for no live
// context.
unsigned gNextContext = 1;

// One source for GLSL 330 core and GLSL ES 300: only the version line differs.
const char* kVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aTexCoord;
layout(location = 2) in vec4 aColor;
uniform vec4 uTransform;  // design units to clip space: xy scale, zw offset
out vec2 vTexCoord;
out vec4 vColor;
void main() {
    vTexCoord = aTexCoord;
    vColor = aColor;
    gl_Position = vec4(aPosition * uTransform.xy + uTransform.zw, 0.0, 1.0);
}
)";

// GLSL ES gives fragment shaders no default float precision, hence the precision line. Texture and
// vertex colours are both premultiplied, so their plain product is premultiplied too.
const char* kColorFragmentShader = R"(
precision mediump float;
uniform sampler2D uTexture;
in vec2 vTexCoord;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vTexCoord) * vColor;
}
)";

// Clip shapes: only fragments whose alpha exceeds the threshold mark the stencil.
const char* kShapeFragmentShader = R"(
precision mediump float;
uniform sampler2D uTexture;
uniform float uThreshold;
in vec2 vTexCoord;
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTexture, vTexCoord) * vColor;
    if (c.a <= uThreshold) discard;
    fragColor = c;
}
)";

// The #version line has to come first in a shader, so it goes in as a separate string ahead of the
// shared body. Returns 0 after logging when compilation fails.
unsigned compileShader(GLenum kind, const std::string& version, const char* body) {
    unsigned s = gl::CreateShader(kind);
    const char* parts[2] = {version.c_str(), body};
    gl::ShaderSource(s, 2, parts, nullptr);
    gl::CompileShader(s);
    GLint ok = 0;
    gl::GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        gl::GetShaderInfoLog(s, sizeof info, nullptr, info);
        logf("renderer: shader does not compile: %s", info);
        gl::DeleteShader(s);
        return 0;
    }
    return s;
}

unsigned linkProgram(const std::string& version, const char* fragment) {
    unsigned vs = compileShader(GL_VERTEX_SHADER, version, kVertexShader);
    unsigned fs = compileShader(GL_FRAGMENT_SHADER, version, fragment);
    if (!vs || !fs) {
        gl::DeleteShader(vs);  // the one that compiled; GL ignores 0
        gl::DeleteShader(fs);
        return 0;
    }
    unsigned p = gl::CreateProgram();
    gl::AttachShader(p, vs);
    gl::AttachShader(p, fs);
    gl::LinkProgram(p);
    // While attached, the shaders are merely flagged for deletion; GL frees them together with the
    // program.
    gl::DeleteShader(vs);
    gl::DeleteShader(fs);
    GLint ok = 0;
    gl::GetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        gl::GetProgramInfoLog(p, sizeof info, nullptr, info);
        logf("renderer: shader program does not link: %s", info);
        gl::DeleteProgram(p);
        return 0;
    }
    // Uniform1i writes to the program in use. Unit 0 matches the GL_TEXTURE0 that restoreGlState
    // selects.
    gl::UseProgram(p);
    gl::Uniform1i(gl::GetUniformLocation(p, "uTexture"), 0);
    return p;
}

// Installed as Texture::deleteGl. Waiting quads may still name this texture, so they are drawn
// first. GL can hand the freed id out again, and a remembered binding would then make bindTexture
// skip a bind it needs.
void deleteTexture(unsigned id) {
    if (gCurrent) {
        gCurrent->flush();
        gCurrent->forgetBoundTexture();
    }
    gl::DeleteTextures(1, &id);
}

}  // namespace

unsigned createRgbaTexture(int w, int h, const uint8_t* pixels) {
    unsigned id = 0;
    gl::GenTextures(1, &id);
    gl::BindTexture(GL_TEXTURE_2D, id);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // The default minification filter reads mipmaps; with level 0 alone the texture would be
    // incomplete and could not be sampled.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

// --- life

std::unique_ptr<GlRenderer> GlRenderer::create(gl::ProcLoader getProc) {
    if (gCurrent) {
        logf("renderer: a renderer already exists");
        return nullptr;
    }
    if (!gl::load(getProc)) return nullptr;
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    if (!r->init()) return nullptr;
    return r;
}

bool GlRenderer::init() {
    const char* version = reinterpret_cast<const char*>(gl::GetString(GL_VERSION));
    bool es = version && std::strncmp(version, "OpenGL ES", 9) == 0;
    std::string versionLine = es ? "#version 300 es\n" : "#version 330 core\n";
    colorProgram_ = linkProgram(versionLine, kColorFragmentShader);
    shapeProgram_ = linkProgram(versionLine, kShapeFragmentShader);
    if (!colorProgram_ || !shapeProgram_) return false;
    colorTransform_ = gl::GetUniformLocation(colorProgram_, "uTransform");
    shapeTransform_ = gl::GetUniformLocation(shapeProgram_, "uTransform");
    shapeThreshold_ = gl::GetUniformLocation(shapeProgram_, "uThreshold");

    gl::GenVertexArrays(1, &vao_);
    gl::GenBuffers(1, &vbo_);
    gl::GenBuffers(1, &ibo_);
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    // Corners bl, br, tl, tr make the triangles (bl, br, tl) and (tl, br, tr).
    std::vector<uint16_t> indices(kMaxBatchQuads * 6);
    // Quad 1 gets 4, 5, 6, 6, 5, 7. The last quad, 16383, starts at 65532 and ends at 65535, the
    // largest 16-bit index, so kMaxBatchQuads cannot grow without wider indices.
    for (int q = 0; q < kMaxBatchQuads; ++q) {
        uint16_t b = static_cast<uint16_t>(q * 4);
        uint16_t* i = &indices[q * 6];
        i[0] = b, i[1] = b + 1, i[2] = b + 2, i[3] = b + 2, i[4] = b + 1, i[5] = b + 3;
    }
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * 2, indices.data(), GL_STATIC_DRAW);
    gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                            reinterpret_cast<void*>(offsetof(QuadVertex, x)));
    gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                            reinterpret_cast<void*>(offsetof(QuadVertex, u)));
    gl::VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(QuadVertex),
                            reinterpret_cast<void*>(offsetof(QuadVertex, r)));
    for (unsigned a = 0; a < 3; ++a) gl::EnableVertexAttribArray(a);

    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    const uint8_t white[4] = {255, 255, 255, 255};
    // Used for a null texture: it samples as 1 in all channels, which leaves the vertex colour as
    // a solid fill.
    white_ = createRgbaTexture(1, 1, white);

    batch_.reserve(kMaxBatchQuads * 4);
    // A fresh id makes textures uploaded under an earlier renderer fail the comparison in
    // textureId, so they are uploaded again.
    context_ = gNextContext++;
    gCurrent = this;
    Texture::currentGlContext = context_;
    Texture::deleteGl = &deleteTexture;
    // state() and target() read stack_.back(), so one entry must exist from here on; popTarget
    // never removes it.
    stack_.push_back({});
    restoreGlState();
    return true;
}

GlRenderer::~GlRenderer() {
    if (gCurrent == this) {
        batch_.clear();
        gl::DeleteProgram(colorProgram_);
        gl::DeleteProgram(shapeProgram_);
        gl::DeleteBuffers(1, &vbo_);
        gl::DeleteBuffers(1, &ibo_);
        gl::DeleteVertexArrays(1, &vao_);
        gl::DeleteTextures(1, &white_);
        if (fence_) gl::DeleteSync(fence_);
        gCurrent = nullptr;
        Texture::currentGlContext = 0;
        Texture::deleteGl = nullptr;
    }
}

GlRenderer* GlRenderer::current() { return gCurrent; }

GlRenderer* GlRenderer::acquire() { return gCurrent ? gCurrent : gOnDemand ? gOnDemand() : nullptr; }

void GlRenderer::setOnDemand(GlRenderer* (*maker)()) { gOnDemand = maker; }

// Someone else (another renderer on the same context, a benchmark) may have touched GL state.
void GlRenderer::restoreGlState() {
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_CULL_FACE);
    gl::Disable(GL_SCISSOR_TEST);
    gl::Enable(GL_BLEND);
    // Stencil clears and the INCR and DECR marks all obey this mask, so clipping needs all eight
    // bits writable.
    gl::StencilMask(0xff);
    boundTexture_ = ~0u;
    currentBlend_ = {0, 0};
}

// --- targets

void GlRenderer::pushTarget(const RenderTarget& t) {
    // Waiting quads belong to the old framebuffer and projection. The new entry starts with depth
    // 0 and no clips, so clips of the enclosing target do not reach into this one.
    flush();
    if (stack_.size() == 1) restoreGlState();
    TargetState s;
    s.target = t;
    stack_.push_back(std::move(s));
    applyTarget();
}

void GlRenderer::popTarget() {
    if (stack_.size() <= 1) return;
    flush();
    stack_.pop_back();
    applyTarget();
}

void GlRenderer::applyTarget() {
    const RenderTarget& t = target();
    gl::BindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    gl::Viewport(t.x, t.y, t.width, t.height);
    // An empty view, as in the bottom entry, counts as 1 unit wide or high to avoid dividing by
    // zero.
    float vw = t.view.size.width > 0 ? t.view.size.width : 1;
    float vh = t.view.size.height > 0 ? t.view.size.height : 1;
    // Example: a view from x = 100, 800 wide, gives sx = 0.0025 and ox = -1.25, so x = 100 lands
    // on -1 and x = 900 on 1.
    float sx = 2 / vw, ox = -1 - 2 * t.view.origin.x / vw;
    float sy = 2 / vh, oy = -1 - 2 * t.view.origin.y / vh;
    if (t.topRowFirst) {
        sy = -sy;
        oy = -oy;
    }
    // Uniforms belong to a program, so both get the new transform; a later switch between them
    // then needs no update.
    gl::UseProgram(shapeProgram_);
    gl::Uniform4f(shapeTransform_, sx, sy, ox, oy);
    gl::UseProgram(colorProgram_);
    gl::Uniform4f(colorTransform_, sx, sy, ox, oy);
    // After popTarget the enclosing target may still have a shape open, so its marking state is
    // resumed with the same reference and threshold as in beginClipShape.
    if (state().shapeOpen)
        applyShapeState(state().depth, GL_INCR, state().clips.back().threshold);
    else
        applyContentState();
}

void GlRenderer::clear(Color4F c) {
    flush();
    // glClear obeys the colour mask, which an open clip shape has switched off; it is switched off
    // again below.
    gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl::ClearColor(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
    gl::Clear(GL_COLOR_BUFFER_BIT);
    drewSinceFence_ = true;
    if (state().shapeOpen) gl::ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
}

Image GlRenderer::readViewport() {
    flush();
    const RenderTarget& t = target();
    Image img;
    if (t.width <= 0 || t.height <= 0) return img;
    img.width = t.width;
    img.height = t.height;
    img.rgba.resize(static_cast<size_t>(t.width) * t.height * 4);
    gl::ReadPixels(t.x, t.y, t.width, t.height, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    // GL returns the lowest row first. A topRowFirst target was drawn upside down in GL terms, so
    // its rows already come out in picture order.
    if (!t.topRowFirst) flipRows(img.rgba, img.width, img.height);
    return img;
}

// --- state

void GlRenderer::applyContentState() {
    gl::UseProgram(colorProgram_);
    gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    int depth = state().depth;
    if (depth == 0) {
        gl::Disable(GL_STENCIL_TEST);
        return;
    }
    gl::Enable(GL_STENCIL_TEST);
    // A pixel's stencil value counts the nested shapes that cover it, so equality with depth means
    // it lies inside all the closed ones.
    gl::StencilFunc(GL_EQUAL, depth, 0xff);
    gl::StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

// Marks where the stencil equals ref, without touching colour. Discarded fragments leave no mark,
// and overlapping quads of one shape count once: with ref 0 the first raises a pixel to 1, and the
// second then fails the test.
void GlRenderer::applyShapeState(int ref, GLenum op, float threshold) {
    gl::UseProgram(shapeProgram_);
    gl::Uniform1f(shapeThreshold_, threshold);
    gl::ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    gl::Enable(GL_STENCIL_TEST);
    gl::StencilFunc(GL_EQUAL, ref, 0xff);
    gl::StencilOp(GL_KEEP, GL_KEEP, op);
}

void GlRenderer::setBlend(BlendFunc b) {
    if (b == currentBlend_) return;
    gl::BlendFunc(b.src, b.dst);
    currentBlend_ = b;
}

void GlRenderer::bindTexture(unsigned id) {
    if (id == boundTexture_) return;
    gl::BindTexture(GL_TEXTURE_2D, id);
    boundTexture_ = id;
}

// --- textures

unsigned GlRenderer::textureId(const Texture* texture) {
    if (!texture) return white_;
    // Upload state lives on the texture; it changes on first draw only.
    auto* t = const_cast<Texture*>(texture);
    if (t->glContext == context_) return t->glId;
    if (!t->ownsGl) return 0;  // a render target's picture from an older context
    // Recorded before the upload is tried, so a picture that fails is not decoded again on each
    // draw: later calls return the stored 0 above.
    t->glContext = context_;
    t->glId = 0;
    t->uploadTried = true;
    if (!t->valid()) return 0;
    if (!t->pendingPixels.empty()) {
        if (t->pendingPixels.size() >= static_cast<size_t>(t->width()) * t->height() * 4)
            t->glId = createRgbaTexture(t->width(), t->height(), t->pendingPixels.data());
        forgetBoundTexture();
        return t->glId;
    }
    if (!t->decodedPixels.empty()) return uploadDecoded(t);
    int w = 0, h = 0;
    std::string error;
    if (!decodePicture(t->path(), w, h, t->decodedPixels, error)) {
        if (FileUtils::instance().reportOnce(t->name()))
            logf("texture: cannot decode '%s': %s", t->name().c_str(), error.c_str());
        return 0;
    }
    return uploadDecoded(t);
}

unsigned GlRenderer::uploadDecoded(Texture* t) {
    // The picture was already uploaded in this context, so the late pixels are just dropped.
    if (t->glContext == context_ && t->glId) {
        t->decodedPixels = {};
        return t->glId;
    }
    t->glContext = context_;
    t->uploadTried = true;
    t->glId = 0;
    if (t->decodedPixels.size() >= static_cast<size_t>(t->width()) * t->height() * 4)
        t->glId = createRgbaTexture(t->width(), t->height(), t->decodedPixels.data());
    else
        logf("texture: '%s' changed size since it was first read", t->name().c_str());
    t->decodedPixels = {};  // the GL holds the pixels now
    forgetBoundTexture();
    return t->glId;
}

// --- drawing

bool GlRenderer::invisible(const QuadVertex* v, BlendFunc blend) const {
    bool clear = true;
    float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
    for (int i = 0; i < 4; ++i) {
        if (v[i].r | v[i].g | v[i].b | v[i].a) clear = false;
        x0 = std::min(x0, v[i].x);
        x1 = std::max(x1, v[i].x);
        y0 = std::min(y0, v[i].y);
        y1 = std::max(y1, v[i].y);
    }
    if (clear && blend.clearSourceKeepsDestination()) return true;
    const Rect& view = stack_.back().target.view;
    return x1 < view.minX() || x0 > view.maxX() || y1 < view.minY() || y0 > view.maxY();
}

void GlRenderer::addQuad(unsigned tex, const QuadVertex* v, BlendFunc blend) {
    // flush reads batchTexture_ and batchBlend_, so it must run before they are overwritten. Clip
    // state is not compared here because the clip methods flush on their own.
    if (!batch_.empty() &&
        (tex != batchTexture_ || !(blend == batchBlend_) || batch_.size() >= kMaxBatchQuads * 4))
        flush();
    batchTexture_ = tex;
    batchBlend_ = blend;
    batch_.insert(batch_.end(), v, v + 4);
    TargetState& s = state();
    if (s.shapeOpen) {
        ClipLevel& level = s.clips.back();
        level.vertices.insert(level.vertices.end(), v, v + 4);
        level.textures.push_back(tex);
    }
}

void GlRenderer::drawQuad(const Texture* texture, const QuadVertex v[4], BlendFunc blend) {
    // Tested before textureId, so a picture that stays out of view is not decoded or uploaded.
    // drawQuads resolves its texture once, ahead of its tests.
    if (invisible(v, blend)) {
        ++stats_.dropped;
        return;
    }
    unsigned tex = textureId(texture);
    if (!tex) return;
    addQuad(tex, v, blend);
}

void GlRenderer::drawQuads(const Texture* texture, const QuadVertex* v, int quadCount, BlendFunc blend) {
    if (quadCount <= 0) return;
    unsigned tex = textureId(texture);
    if (!tex) return;
    for (int q = 0; q < quadCount; ++q) {
        if (invisible(v + 4 * q, blend))
            ++stats_.dropped;
        else
            addQuad(tex, v + 4 * q, blend);
    }
}

void GlRenderer::flush() {
    if (batch_.empty()) return;
    bindTexture(batchTexture_);
    setBlend(batchBlend_);
    // Orphaning the buffer each batch lets the driver hand out fresh memory instead of waiting.
    gl::BufferData(GL_ARRAY_BUFFER, batch_.size() * sizeof(QuadVertex), batch_.data(), GL_STREAM_DRAW);
    int quads = static_cast<int>(batch_.size() / 4);
    // Indices always start at 0 because each batch fills the buffer anew: 3 quads are 12 vertices
    // and 18 indices.
    gl::DrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT, nullptr);
    drewSinceFence_ = true;
    ++stats_.drawCalls;
    stats_.quads += quads;
    batch_.clear();
}

void GlRenderer::finish() {
    flush();
    gl::Finish();
}

void GlRenderer::endFrame() {
    flush();
#ifdef __EMSCRIPTEN__
    // The browser bounds the frames queued on the GPU itself, and WebGL allows no waiting on a fence.
    return;
#endif
    // With 16 frames per fence, frame 16 puts in the first fence; frame 32 waits for it and puts
    // in the second.
    if (++framesSinceFence_ < kFramesPerFence) return;
    framesSinceFence_ = 0;
    // Nothing sent since the last fence: nothing to bound (an idle headless run pays nothing).
    if (!drewSinceFence_ && !fence_) return;
    if (fence_) {
        // Waits for the work of the group before last; the last group keeps the driver busy.
        gl::ClientWaitSync(fence_, GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
        gl::DeleteSync(fence_);
        fence_ = nullptr;
    }
    if (drewSinceFence_) fence_ = gl::FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    drewSinceFence_ = false;
    gl::Flush();
}

// --- clipping

void GlRenderer::beginClipShape(float alphaThreshold) {
    flush();
    TargetState& s = state();
    // Beginning a shape inside an open one closes the open one first, so the new shape nests
    // within it.
    if (s.shapeOpen) endClipShape();
    // The stencil is cleared once per target, when the first clip needs it: frames without clips
    // do not pay for it. Closed clips leave it clean again.
    if (!s.stencilClean) {
        gl::ClearStencil(0);
        gl::Clear(GL_STENCIL_BUFFER_BIT);
        s.stencilClean = true;
    }
    ClipLevel level;
    // At 0 any visible fragment marks the shape; at 1 none does, as alpha cannot exceed 1, and the
    // clip hides everything.
    level.threshold = std::clamp(alphaThreshold, 0.0f, 1.0f);
    s.clips.push_back(std::move(level));
    s.shapeOpen = true;
    applyShapeState(s.depth, GL_INCR, s.clips.back().threshold);
}

void GlRenderer::endClipShape() {
    TargetState& s = state();
    if (!s.shapeOpen) return;
    // The shape's last quads must go out while the marking state is still set; after
    // applyContentState they would be drawn as visible content.
    flush();
    s.shapeOpen = false;
    ++s.depth;
    applyContentState();
}

void GlRenderer::popClip() {
    TargetState& s = state();
    if (s.shapeOpen) endClipShape();
    if (s.clips.empty()) return;
    flush();
    // Draw the shape again, stepping its marks back down to the enclosing level.
    ClipLevel level = std::move(s.clips.back());
    s.clips.pop_back();
    applyShapeState(s.depth, GL_DECR, level.threshold);
    for (size_t q = 0; q < level.textures.size(); ++q)
        addQuad(level.textures[q], &level.vertices[q * 4], BlendFunc::premultiplied());
    flush();
    --s.depth;
    applyContentState();
}

}  // namespace eng
