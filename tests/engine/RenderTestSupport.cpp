/*
 * Gives each renderer test a clean engine around one shared GL renderer. The context and renderer
 * are made on first use and then kept, while SetUp and TearDown reset the director, the texture
 * cache and the asset directory around each test. Pictures go into a fresh temporary directory
 * that serves as the asset directory, so sprites find them by bare name. Drawing goes through an
 * offscreen framebuffer pushed as the renderer's target, which is read back before it is popped.
 */
#include "RenderTestSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/platform/SdlGlContext.h"
#include "engine/render/DrawTree.h"
#include "engine/render/GlFramebuffer.h"

namespace rendertest {

namespace {

// One context for the whole program: GL contexts are slow to make. It is never torn down, so the
// GL driver stays loaded until the program ends and the leak checker can name its allocations.
struct Gl {
    std::unique_ptr<eng::SdlGlContext> context;
    std::unique_ptr<eng::GlRenderer> renderer;
    std::string error;
};

Gl& gl() {
    static Gl* g = [] {
        auto* g = new Gl();
        g->context = eng::SdlGlContext::create(
            {.width = 64, .height = 64, .title = "render tests", .offscreen = true}, &g->error);
        // The renderer needs a working context to load its GL functions from, so it is tried only
        // when there is one.
        if (g->context) g->renderer = eng::GlRenderer::create(&eng::SdlGlContext::getProcAddress);
        if (g->context && !g->renderer) g->error = "the renderer did not start";
        return g;
    }();
    return *g;
}

}  // namespace

// Valid only once the check at the start of SetUp has passed, since the pointer is null when GL
// did not start.
eng::GlRenderer& RenderTest::renderer() { return *gl().renderer; }

void RenderTest::SetUp() {
    ASSERT_TRUE(gl().renderer) << "no offscreen GL: " << gl().error;
    eng::Director::instance().reset();
    eng::Director::instance().setFrameSize(768, 1300);
    eng::Director::instance().setDesignResolutionSize(768, 1300, eng::ResolutionPolicy::FixedHeight);
    std::string templ = (std::filesystem::temp_directory_path() / "render-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable buffer with a terminating
    // zero.
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back('\0');
    dir_ = mkdtemp(buf.data());
    // Remembered before it is replaced, so that TearDown can put it back.
    oldAssetDir_ = eng::FileUtils::instance().assetDir();
    eng::FileUtils::instance().setAssetDir(dir_);
    // Tests reuse file names, so no texture from an earlier test may be found under one.
    eng::TextureCache::instance().clear();
}

void RenderTest::TearDown() {
    eng::Director::instance().reset();
    eng::TextureCache::instance().clear();
    // Drained after the scene and the textures have been let go, so objects waiting in the pool do
    // not live on into the next test.
    eng::ReleasePool::instance().drain();
    eng::FileUtils::instance().setAssetDir(oldAssetDir_);
    std::error_code ec;
    // The overload with an error code does not throw, so a failed clean-up cannot break the test.
    std::filesystem::remove_all(dir_, ec);
}

void RenderTest::writePicture(const std::string& name, int w, int h, eng::Color4B color) {
    writePicture(name, w, h, [color](int, int) { return color; });
}

eng::Image RenderTest::drawToImage(eng::Node* root, int w, int h, eng::Color4F clear) {
    eng::GlRenderer& r = renderer();
    eng::GlFramebuffer buffer;
    // Without a framebuffer the result is an empty image.
    if (!buffer.create(w, h)) return {};
    r.pushTarget({buffer.framebuffer(), 0, 0, w, h, {0, 0, float(w), float(h)}, true});
    r.clear(clear);
    eng::drawNodeTree(r, root);
    // Has to come before popTarget, because it reads whichever target is current.
    eng::Image img = r.readViewport();
    r.popTarget();
    return img;
}

::testing::AssertionResult PixelNear(const eng::Image& img, int x, int y, eng::Color4B want, int tolerance) {
    eng::Color4B got = img.pixel(x, y);
    // Bounds are inclusive: with a tolerance of 2, a wanted 128 accepts 126 to 130.
    auto near = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (near(got.r, want.r) && near(got.g, want.g) && near(got.b, want.b) && near(got.a, want.a))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << x << ", " << y << ") is (" << int(got.r) << ", " << int(got.g) << ", "
           << int(got.b) << ", " << int(got.a) << "), want (" << int(want.r) << ", " << int(want.g) << ", "
           << int(want.b) << ", " << int(want.a) << ")";
}

}  // namespace rendertest
