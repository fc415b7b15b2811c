// The renderer against SDL2's own SDL_Renderer and against a bare GL loop, offscreen on the same GL
// (Mesa llvmpipe here), into a 1080 x 1920 target:
//   1. 10,000 small sprites (one picture; random position, rotation, tint, opacity) per frame;
//   2. 1,000 brush stamps (64 x 64, blend zero / one minus source colour) into a 768 x 1300 render
//      texture in one frame;
//   3. 12 full-screen sprites of which 10 are transparent or parked off screen, against 2 sprites.
// Goals: workload 1 within 1.15x of the bare loop; workload 2 within 1.2x of the bare loop;
// workload 3 no dearer than its 2 visible sprites. SDL_Renderer is measured for reference only:
// on this machine it is itself within 1.2x of the bare one-call loop, so no renderer could be
// 1.25x faster than it.
//
// Then a drawn run: the game's title screen drawn every frame for 60 s of game time at
// 1080 x 1920 in a child process, whose peak resident memory is printed (goal: at most 200 MB;
// without a bound on the frames in flight llvmpipe queued frames up to 1.3 GB).
//
// Every frame ends with a one-pixel read-back, so the time includes GL finishing the work. The
// bare loop and SDL_Renderer build their vertices every frame from the same sprite parameters the
// scene's sprites have, as any renderer of moving sprites must.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <stb_image_write.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/platform/SdlGlContext.h"
#include "engine/render/DrawTree.h"
#include "engine/render/GlFramebuffer.h"
#include "engine/render/GlFunctions.h"
#include "engine/render/GlRenderer.h"
#include "engine/scene/RenderTexture.h"
#include "BenchChild.h"
#include "GameRun.h"

namespace {

constexpr int kTargetW = 1080, kTargetH = 1920;
constexpr int kSprites = 10000;
constexpr float kSpriteSize = 32;
constexpr int kStamps = 1000;
constexpr int kCanvasW = 768, kCanvasH = 1300;
constexpr float kBrushSize = 64;

std::map<std::string, double> gMs;         // ms per frame of each run, for the summary
std::map<std::string, double> gDrawCalls;  // this renderer's draw calls per frame

struct SpriteParams {
    float x, y, degrees;
    uint8_t r, g, b, opacity;
};

// The four corners (bl, br, tl, tr) of a turned square, as a sprite's transform gives them.
void corners(const SpriteParams& s, float size, float out[8]) {
    float rad = -eng::degToRad(s.degrees), c = std::cos(rad), sn = std::sin(rad), h = size / 2;
    const float local[8] = {-h, -h, h, -h, -h, h, h, h};
    for (int i = 0; i < 4; ++i) {
        out[2 * i] = s.x + c * local[2 * i] - sn * local[2 * i + 1];
        out[2 * i + 1] = s.y + sn * local[2 * i] + c * local[2 * i + 1];
    }
}

// A premultiplied vertex of the bare loop: what the renderer sends, built by hand.
void bareQuad(const SpriteParams& s, float size, eng::QuadVertex* v) {
    float p[8];
    corners(s, size, p);
    const float uv[8] = {0, 1, 1, 1, 0, 0, 1, 0};
    auto pm = [&](uint8_t c) { return static_cast<uint8_t>(c * s.opacity / 255); };
    for (int i = 0; i < 4; ++i)
        v[i] = {p[2 * i], p[2 * i + 1], uv[2 * i], uv[2 * i + 1], pm(s.r), pm(s.g), pm(s.b), s.opacity};
}

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aTexCoord;
layout(location = 2) in vec4 aColor;
uniform vec4 uTransform;
out vec2 vTexCoord;
out vec4 vColor;
void main() {
    vTexCoord = aTexCoord;
    vColor = aColor;
    gl_Position = vec4(aPosition * uTransform.xy + uTransform.zw, 0.0, 1.0);
}
)";
const char* kFragment = R"(#version 330 core
uniform sampler2D uTexture;
in vec2 vTexCoord;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vTexCoord) * vColor; }
)";

// The floor: one program, one buffer, one upload and one draw call per frame.
class BareLoop {
public:
    BareLoop() {
        using namespace eng;
        auto shader = [](GLenum kind, const char* src) {
            unsigned s = gl::CreateShader(kind);
            gl::ShaderSource(s, 1, &src, nullptr);
            gl::CompileShader(s);
            return s;
        };
        program_ = gl::CreateProgram();
        gl::AttachShader(program_, shader(GL_VERTEX_SHADER, kVertex));
        gl::AttachShader(program_, shader(GL_FRAGMENT_SHADER, kFragment));
        gl::LinkProgram(program_);
        transform_ = gl::GetUniformLocation(program_, "uTransform");
        gl::GenVertexArrays(1, &vao_);
        gl::GenBuffers(1, &vbo_);
        gl::GenBuffers(1, &ibo_);
        gl::BindVertexArray(vao_);
        gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
        gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        std::vector<uint32_t> idx(kSprites * 6);
        for (uint32_t q = 0; q < kSprites; ++q) {
            uint32_t b = q * 4, *i = &idx[q * 6];
            i[0] = b, i[1] = b + 1, i[2] = b + 2, i[3] = b + 2, i[4] = b + 1, i[5] = b + 3;
        }
        gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, idx.size() * 4, idx.data(), GL_STATIC_DRAW);
        gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), reinterpret_cast<void*>(0));
        gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), reinterpret_cast<void*>(8));
        gl::VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(QuadVertex),
                                reinterpret_cast<void*>(16));
        for (unsigned a = 0; a < 3; ++a) gl::EnableVertexAttribArray(a);
    }

    // Draws the quads into the framebuffer (top row first, as the renderer's targets are).
    void draw(unsigned fbo, int w, int h, unsigned texture, const std::vector<eng::QuadVertex>& v,
              eng::BlendFunc blend, bool clear) {
        using namespace eng;
        gl::BindFramebuffer(GL_FRAMEBUFFER, fbo);
        gl::Viewport(0, 0, w, h);
        if (clear) {
            gl::ClearColor(0, 0, 0, 1);
            gl::Clear(GL_COLOR_BUFFER_BIT);
        }
        gl::UseProgram(program_);
        gl::Uniform4f(transform_, 2.0f / w, -2.0f / h, -1, 1);
        gl::BindVertexArray(vao_);
        gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
        gl::BindTexture(GL_TEXTURE_2D, texture);
        gl::Enable(GL_BLEND);
        gl::Disable(GL_STENCIL_TEST);
        gl::BlendFunc(blend.src, blend.dst);
        gl::BufferData(GL_ARRAY_BUFFER, v.size() * sizeof(QuadVertex), v.data(), GL_STREAM_DRAW);
        gl::DrawElements(GL_TRIANGLES, static_cast<int>(v.size() / 4 * 6), GL_UNSIGNED_INT, nullptr);
    }

private:
    unsigned program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0;
    int transform_ = -1;
};

void readOnePixel() {
    uint8_t px[4];
    eng::gl::ReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    benchmark::DoNotOptimize(px[0]);
}

// One offscreen GL context, the renderer, the pictures and the scenes, made once.
struct World {
    std::string error;
    std::string dir;
    std::unique_ptr<eng::SdlGlContext> context;
    std::unique_ptr<eng::GlRenderer> renderer;
    std::unique_ptr<BareLoop> bare;
    std::unique_ptr<eng::GlFramebuffer> screen;
    std::vector<SpriteParams> sprites, stamps;
    eng::RefPtr<eng::Node> spriteScene, hiddenScene, twoScene;
    eng::RefPtr<eng::RenderTexture> canvas;
    eng::GlFramebuffer bareCanvas;
    std::vector<uint8_t> spritePixels;

    static World& get() {
        static World* w = new World();
        return *w;
    }

    World() {
        context = eng::SdlGlContext::create({.width = 64,
                                             .height = 64,
                                             .title = "bench",
                                             .offscreen = true,
                                             .resizable = false,
                                             .vsync = false},
                                            &error);
        if (!context) return;
        renderer = eng::GlRenderer::create(&eng::SdlGlContext::getProcAddress);
        if (!renderer) {
            error = "the renderer did not start";
            return;
        }
        makePictures();
        screen = std::make_unique<eng::GlFramebuffer>();
        screen->create(kTargetW, kTargetH);
        bare = std::make_unique<BareLoop>();
        bareCanvas.create(kCanvasW, kCanvasH);
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> x(0, kTargetW), y(0, kTargetH), deg(0, 360);
        std::uniform_int_distribution<int> c(0, 255), o(32, 255);
        for (int i = 0; i < kSprites; ++i)
            sprites.push_back({x(rng), y(rng), deg(rng), uint8_t(c(rng)), uint8_t(c(rng)), uint8_t(c(rng)),
                               uint8_t(o(rng))});
        std::uniform_real_distribution<float> cx(0, kCanvasW), cy(0, kCanvasH);
        for (int i = 0; i < kStamps; ++i) stamps.push_back({cx(rng), cy(rng), 0, 255, 255, 255, 255});
        buildScenes();
        canvas = eng::RenderTexture::create(kCanvasW, kCanvasH);
    }

    void makePictures() {
        std::string templ = (std::filesystem::temp_directory_path() / "bench-render-XXXXXX").string();
        std::vector<char> buf(templ.begin(), templ.end());
        buf.push_back('\0');
        dir = mkdtemp(buf.data());
        eng::FileUtils::instance().setAssetDir(dir);
        // A soft round dot for sprites and brush, a plain picture for the full-screen layers.
        auto dot = [](int size) {
            std::vector<uint8_t> px(size * size * 4);
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) {
                    float d = std::hypot(x + 0.5f - size / 2.0f, y + 0.5f - size / 2.0f) / (size / 2.0f);
                    uint8_t a = static_cast<uint8_t>(255 * std::clamp(1.5f - 1.5f * d, 0.0f, 1.0f));
                    uint8_t* p = &px[(y * size + x) * 4];
                    p[0] = p[1] = p[2] = 255;
                    p[3] = a;
                }
            return px;
        };
        spritePixels = dot(32);
        stbi_write_png((dir + "/dot.png").c_str(), 32, 32, 4, spritePixels.data(), 32 * 4);
        auto brush = dot(64);
        stbi_write_png((dir + "/brush.png").c_str(), 64, 64, 4, brush.data(), 64 * 4);
        std::vector<uint8_t> plain(64 * 64 * 4, 180);
        stbi_write_png((dir + "/layer.png").c_str(), 64, 64, 4, plain.data(), 64 * 4);
    }

    static eng::Sprite* fullScreen(eng::Node* parent) {
        eng::Sprite* s = eng::Sprite::create("layer.png");
        s->setPosition(kTargetW / 2.0f, kTargetH / 2.0f);
        s->setScale(kTargetW / 64.0f, kTargetH / 64.0f);
        parent->addChild(s);
        return s;
    }

    void buildScenes() {
        spriteScene = eng::Node::create();
        for (const SpriteParams& p : sprites) {
            eng::Sprite* s = eng::Sprite::create("dot.png");
            s->setPosition(p.x, p.y);
            s->setRotation(p.degrees);
            s->setColor({p.r, p.g, p.b});
            s->setOpacity(p.opacity);
            spriteScene->addChild(s);
        }
        // Like the hair salon's layers: most of them waiting, invisible or parked.
        hiddenScene = eng::Node::create();
        for (int i = 0; i < 12; ++i) {
            eng::Sprite* s = fullScreen(hiddenScene.get());
            if (i >= 2 && i < 7) s->setOpacity(0);
            if (i >= 7) s->setPosition(-100000, -100000);
        }
        twoScene = eng::Node::create();
        fullScreen(twoScene.get());
        fullScreen(twoScene.get());
        eng::ReleasePool::instance().drain();
    }

    void drawScene(eng::Node* scene) {
        context->makeCurrent();
        renderer->pushTarget(
            {screen->framebuffer(), 0, 0, kTargetW, kTargetH, {0, 0, kTargetW, kTargetH}, true});
        renderer->clear({0, 0, 0, 1});
        eng::drawNodeTree(*renderer, scene);
        renderer->flush();
        readOnePixel();
        renderer->popTarget();
    }
};

bool ready(benchmark::State& state) {
    World& w = World::get();
    if (!w.renderer) state.SkipWithError(("no offscreen GL: " + w.error).c_str());
    return w.renderer != nullptr;
}

// Runs the loop body per iteration and keeps ms per frame for the summary: the best of the
// repetitions, as llvmpipe shares the machine's cores with whatever else runs.
template <class F>
void timed(benchmark::State& state, const std::string& name, F frame) {
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) frame();
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (state.iterations() < 5) return;  // the runs that only size the loop
    double perFrame = ms / state.iterations();
    if (!gMs.count(name) || perFrame < gMs[name]) gMs[name] = perFrame;
}

// --- workload 1: 10,000 sprites

void BM_Sprites_Renderer(benchmark::State& state) {
    if (!ready(state)) return;
    World& w = World::get();
    unsigned calls = 0;
    timed(state, "sprites/renderer", [&] {
        w.renderer->resetStats();
        w.drawScene(w.spriteScene.get());
        calls = w.renderer->stats().drawCalls;
    });
    state.counters["draw_calls"] = calls;
    gDrawCalls["sprites/renderer"] = calls;
}

void BM_Sprites_BareGl(benchmark::State& state) {
    if (!ready(state)) return;
    World& w = World::get();
    unsigned tex = w.renderer->textureId(eng::TextureCache::instance().get("dot.png"));
    std::vector<eng::QuadVertex> v(kSprites * 4);
    timed(state, "sprites/bare", [&] {
        w.context->makeCurrent();
        for (int i = 0; i < kSprites; ++i) bareQuad(w.sprites[i], kSpriteSize, &v[i * 4]);
        w.bare->draw(w.screen->framebuffer(), kTargetW, kTargetH, tex, v, eng::BlendFunc::premultiplied(),
                     true);
        readOnePixel();
    });
    w.renderer->forgetBoundTexture();
}

// SDL_Renderer on its own (offscreen) window, on the same GL driver, batching on. Each sprite is
// its own SDL_RenderGeometry call (SDL merges them into batches), as a game draws sprites one by
// one through it; a second run hands SDL all sprites in a single call.
void runSdlRenderer(benchmark::State& state, const std::string& name, bool oneCall) {
    if (!ready(state)) return;
    World& w = World::get();
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_GL_ResetAttributes();
    SDL_Window* win = SDL_CreateWindow("sdl", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_Renderer* r =
        win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE) : nullptr;
    if (!r) {
        state.SkipWithError((std::string("no SDL_Renderer: ") + SDL_GetError()).c_str());
        if (win) SDL_DestroyWindow(win);
        w.context->makeCurrent();
        return;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(r, &info);
    state.SetLabel(info.name);
    SDL_Texture* target =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, kTargetW, kTargetH);
    SDL_Texture* sprite = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, 32, 32);
    SDL_UpdateTexture(sprite, nullptr, w.spritePixels.data(), 32 * 4);
    SDL_SetTextureBlendMode(sprite, SDL_BLENDMODE_BLEND);
    std::vector<SDL_Vertex> v(kSprites * 4);
    std::vector<int> idx(kSprites * 6);
    for (int q = 0; q < kSprites; ++q) {
        int b = oneCall ? q * 4 : 0, *i = &idx[q * 6];
        i[0] = b, i[1] = b + 1, i[2] = b + 2, i[3] = b + 2, i[4] = b + 1, i[5] = b + 3;
    }
    const float uv[8] = {0, 1, 1, 1, 0, 0, 1, 0};
    timed(state, name, [&] {
        for (int i = 0; i < kSprites; ++i) {
            const SpriteParams& s = w.sprites[i];
            float p[8];
            corners(s, kSpriteSize, p);
            for (int k = 0; k < 4; ++k)
                v[i * 4 + k] = {{p[2 * k], kTargetH - p[2 * k + 1]},
                                {s.r, s.g, s.b, s.opacity},
                                {uv[2 * k], uv[2 * k + 1]}};
        }
        SDL_SetRenderTarget(r, target);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        if (oneCall) {
            SDL_RenderGeometry(r, sprite, v.data(), static_cast<int>(v.size()), idx.data(),
                               static_cast<int>(idx.size()));
        } else {
            for (int i = 0; i < kSprites; ++i) SDL_RenderGeometry(r, sprite, &v[i * 4], 4, &idx[i * 6], 6);
        }
        uint8_t px[4];
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ABGR8888, px, 4);
        benchmark::DoNotOptimize(px[0]);
    });
    SDL_DestroyTexture(sprite);
    SDL_DestroyTexture(target);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(win);
    w.context->makeCurrent();
}

void BM_Sprites_SdlRenderer(benchmark::State& state) { runSdlRenderer(state, "sprites/sdl", false); }
void BM_Sprites_SdlRendererOneCall(benchmark::State& state) {
    runSdlRenderer(state, "sprites/sdl one call", true);
}

// --- workload 2: 1,000 brush stamps into the colouring canvas

void BM_Stamps_Renderer(benchmark::State& state) {
    if (!ready(state)) return;
    World& w = World::get();
    eng::Texture* brush = eng::TextureCache::instance().get("brush.png");
    unsigned calls = 0;
    timed(state, "stamps/renderer", [&] {
        w.context->makeCurrent();
        w.renderer->resetStats();
        // As the colouring level paints: a new sprite from the brush's picture per stamp.
        w.canvas->begin();
        for (const SpriteParams& p : w.stamps) {
            eng::Sprite* s = eng::Sprite::createWithTexture(brush);
            s->setBlendFunc({0, 0x0301});
            s->setPosition(p.x, p.y);
            w.canvas->draw(s);
        }
        w.renderer->flush();
        readOnePixel();
        w.canvas->end();
        eng::ReleasePool::instance().drain();
        calls = w.renderer->stats().drawCalls;
    });
    state.counters["draw_calls"] = calls;
    gDrawCalls["stamps/renderer"] = calls;
}

void BM_Stamps_BareGl(benchmark::State& state) {
    if (!ready(state)) return;
    World& w = World::get();
    unsigned tex = w.renderer->textureId(eng::TextureCache::instance().get("brush.png"));
    std::vector<eng::QuadVertex> v(kStamps * 4);
    timed(state, "stamps/bare", [&] {
        w.context->makeCurrent();
        for (int i = 0; i < kStamps; ++i) bareQuad(w.stamps[i], kBrushSize, &v[i * 4]);
        w.bare->draw(w.bareCanvas.framebuffer(), kCanvasW, kCanvasH, tex, v, {0, 0x0301}, false);
        readOnePixel();
    });
    w.renderer->forgetBoundTexture();
}

// --- workload 3: parked and transparent full-screen layers

void BM_Layers_TwelveWithTenHidden(benchmark::State& state) {
    if (!ready(state)) return;
    World& w = World::get();
    timed(state, "layers/12 with 10 hidden", [&] { w.drawScene(w.hiddenScene.get()); });
}

void BM_Layers_TwoVisible(benchmark::State& state) {
    if (!ready(state)) return;
    World& w = World::get();
    timed(state, "layers/2 visible", [&] { w.drawScene(w.twoScene.get()); });
}

BENCHMARK(BM_Sprites_Renderer)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);
BENCHMARK(BM_Sprites_BareGl)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);
BENCHMARK(BM_Sprites_SdlRenderer)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);
BENCHMARK(BM_Sprites_SdlRendererOneCall)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);
BENCHMARK(BM_Stamps_Renderer)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);
BENCHMARK(BM_Stamps_BareGl)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);
BENCHMARK(BM_Layers_TwelveWithTenHidden)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);
BENCHMARK(BM_Layers_TwoVisible)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);

void printRatio(const char* what, const std::string& a, const std::string& b, double goal, bool atMost) {
    if (!gMs.count(a) || !gMs.count(b) || gMs[b] <= 0) return;
    double ratio = gMs[a] / gMs[b];
    bool met = atMost ? ratio <= goal : ratio >= goal;
    std::printf("  %-44s %6.2fx  (goal %s %.2fx: %s)\n", what, ratio, atMost ? "<=" : ">=", goal,
                met ? "met" : "NOT met");
}

void printSummary() {
    std::printf("\nms per frame (best of the repetitions):\n");
    for (auto& [name, ms] : gMs) std::printf("  %-28s %8.3f ms\n", name.c_str(), ms);
    std::printf("draw calls per frame (this renderer):\n");
    for (auto& [name, n] : gDrawCalls) std::printf("  %-28s %8.0f\n", name.c_str(), n);
    std::printf("ratios:\n");
    printRatio("sprites: renderer / bare GL", "sprites/renderer", "sprites/bare", 1.15, true);
    if (gMs.count("sprites/sdl") && gMs.count("sprites/renderer"))
        std::printf("  %-44s %6.2fx  (for reference)\n", "sprites: SDL_Renderer / renderer",
                    gMs["sprites/sdl"] / gMs["sprites/renderer"]);
    if (gMs.count("sprites/sdl one call") && gMs.count("sprites/renderer"))
        std::printf("  %-44s %6.2fx  (for reference: all sprites in one SDL call)\n",
                    "sprites: SDL one call / renderer",
                    gMs["sprites/sdl one call"] / gMs["sprites/renderer"]);
    printRatio("stamps: renderer / bare GL", "stamps/renderer", "stamps/bare", 1.2, true);
    printRatio("layers: 12 with 10 hidden / 2 visible", "layers/12 with 10 hidden", "layers/2 visible", 1.05,
               true);
}

}  // namespace

// The child of the drawn run: the title screen at 1080 x 1920, every frame drawn and swapped.
int drawnRun(double seconds) {
    benchrun::GameRun run(kTargetW, kTargetH);
    if (!run.ok() || !run.launch()) {
        std::printf("error no offscreen GL or the game did not launch\n");
        return 1;
    }
    auto t0 = std::chrono::steady_clock::now();
    int frames = static_cast<int>(seconds * 60 + 0.5);
    double worst = 0;
    for (int i = 0; i < frames; ++i) worst = std::max(worst, run.frame());
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::printf("frames %d\nms_per_frame %.3f\nworst_frame_ms %.3f\npeak_rss_mb %.1f\n", frames, ms / frames,
                worst, benchchild::peakRssMb());
    std::fflush(stdout);
    return 0;
}

void printDrawnRun() {
    benchchild::Output out = benchchild::run({"--drawn-run", "60"});
    std::printf("\ndrawn run (title screen, 60 s of game time at %d x %d, every frame drawn):\n", kTargetW,
                kTargetH);
    for (const std::string& line : out.lines) {
        std::printf("  %s\n", line.c_str());
        if (line.rfind("peak_rss_mb ", 0) == 0) {
            double mb = std::atof(line.c_str() + 12);
            std::printf("  peak memory %.1f MB (goal <= 200 MB: %s)\n", mb, mb <= 200 ? "met" : "NOT met");
        }
    }
}

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--drawn-run") return drawnRun(std::atof(argv[2]));
    bool drawnOnly = argc == 2 && std::string(argv[1]) == "--drawn-run-only";
    if (drawnOnly) {
        printDrawnRun();
        return 0;
    }
    // Unless told otherwise: five rounds in shuffled order, so a busy moment hits every contender.
    std::vector<char*> args(argv, argv + argc);
    bool repetitionsGiven = false;
    for (char* a : args)
        repetitionsGiven = repetitionsGiven || std::string(a).rfind("--benchmark_repetitions", 0) == 0;
    static char kRepetitions[] = "--benchmark_repetitions=5";
    static char kInterleave[] = "--benchmark_enable_random_interleaving=true";
    static char kAggregates[] = "--benchmark_report_aggregates_only=true";
    if (!repetitionsGiven) args.insert(args.end(), {kRepetitions, kInterleave, kAggregates});
    argc = static_cast<int>(args.size());
    args.push_back(nullptr);
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    printSummary();
    printDrawnRun();
    benchmark::Shutdown();
    // The GL objects go with the process; the world is never torn down (SDL would need the context).
    std::error_code ec;
    std::filesystem::remove_all(World::get().dir, ec);
    return 0;
}
