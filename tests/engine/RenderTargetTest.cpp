// Render targets and screenshots: read-back the right way up, showing a target through its
// sprite, PNG files, drawing a scene that holds the target, and pictures of the running scene.
#include <gtest/gtest.h>
#include <stb_image.h>

#include "RenderTestSupport.h"
#include "engine/render/DrawTree.h"
#include "engine/render/GlFrameRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/RenderTexture.h"

using eng::Color4B;
using rendertest::PixelNear;

namespace {

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};

class RenderTargetTest : public rendertest::RenderTest {
protected:
    // A target of 8 x 8 whose top half (design y 4..8) is red over blue.
    eng::RenderTexture* redTopTarget() {
        eng::RenderTexture* rt = eng::RenderTexture::create(8, 8);
        // Blue fills the whole target first; the layer drawn next covers only the upper four
        // units. A picture flipped anywhere on its way then shows up as swapped colours.
        rt->clear({0, 0, 1, 1});
        eng::LayerColor* top = eng::LayerColor::create({255, 0, 0, 255}, 8, 4);
        top->setPosition(0, 4);
        rt->draw(top);
        return rt;
    }
};

TEST_F(RenderTargetTest, ReadBackIsTheRightWayUp) {
    // The helper returns a plain pointer, so the test takes a reference of its own to keep the
    // target alive.
    eng::RefPtr<eng::RenderTexture> rt = redTopTarget();
    eng::Image img = rt->readPixels().value();
    ASSERT_EQ(img.width, 8);
    ASSERT_EQ(img.height, 8);
    // GL hands back rows from the bottom up, so red in row 0 proves that the read-back turned them
    // over.
    EXPECT_TRUE(PixelNear(img, 3, 0, kRed)) << "top row first";
    EXPECT_TRUE(PixelNear(img, 3, 7, kBlue));
}

TEST_F(RenderTargetTest, ItsSpriteShowsThePictureTheRightWayUpCentredOnThePosition) {
    eng::RefPtr<eng::RenderTexture> rt = redTopTarget();
    eng::Node* root = eng::Node::create();
    // Centred on (8, 8), the picture covers image rows 4 to 11: red in rows 4 to 7 and blue in
    // rows 8 to 11. Row 5 and row 10 therefore sit inside the two halves, and (1, 1) lies outside.
    rt->setPosition(8, 8);
    root->addChild(rt.get());
    eng::Image img = drawToImage(root, 16, 16, {0, 1, 0, 1});
    EXPECT_TRUE(PixelNear(img, 8, 5, kRed));
    EXPECT_TRUE(PixelNear(img, 8, 10, kBlue));
    EXPECT_TRUE(PixelNear(img, 1, 1, {0, 255, 0, 255})) << "outside the 8 x 8 picture";
    EXPECT_EQ(rt->getBoundingBox(), eng::Rect(4, 4, 8, 8));
}

TEST_F(RenderTargetTest, DrawingTheSceneThatHoldsTheTargetLeavesTheTargetItselfOut) {
    eng::Node* scene = eng::Node::create();
    scene->addChild(eng::LayerColor::create({0, 0, 255, 255}, 8, 8));
    eng::RenderTexture* rt = eng::RenderTexture::create(8, 8);
    rt->setPosition(4, 4);
    scene->addChild(rt);
    rt->begin();
    // The scene contains the target that is being drawn into. Showing its sprite here would sample
    // a texture while rendering to it, which GL leaves undefined, so the target has to be skipped
    // and only the blue layer drawn.
    rt->draw(scene);
    rt->end();
    EXPECT_TRUE(PixelNear(rt->readPixels().value(), 4, 4, kBlue));
}

TEST_F(RenderTargetTest, PartlyTransparentPicturesReadBackWithStraightAlpha) {
    eng::RefPtr<eng::RenderTexture> rt = eng::RenderTexture::create(4, 4);
    rt->clear({1, 0, 0, 0.5f});
    // Red has to come back as 255 and not as its premultiplied value of 128. This differs from
    // drawToImage, which returns pixels as they are stored.
    EXPECT_TRUE(PixelNear(rt->readPixels().value(), 1, 1, {255, 0, 0, 128}));
}

TEST_F(RenderTargetTest, SavedPngsAreRgbOrRgbaAndTheRightWayUp) {
    eng::RefPtr<eng::RenderTexture> rt = redTopTarget();
    for (bool alpha : {false, true}) {
        std::string path = dir_ + (alpha ? "/rgba.png" : "/rgb.png");
        ASSERT_TRUE(rt->saveToFile(path, alpha));
        int w = 0, h = 0, n = 0;
        // A requested channel count of 0 keeps the file's own, so n tells whether it was saved as
        // RGB or RGBA.
        unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 0);
        ASSERT_TRUE(px);
        EXPECT_EQ(w, 8);
        EXPECT_EQ(h, 8);
        EXPECT_EQ(n, alpha ? 4 : 3);
        EXPECT_EQ(px[0], 255);                // top left is red
        // Row 7 starts at pixel 56, and its blue channel is at 56 * n + 2: byte 170 for RGB, 226
        // for RGBA.
        EXPECT_EQ(px[(7 * 8) * n + 2], 255);  // bottom left is blue
        stbi_image_free(px);
    }
    // A path that cannot be written is reported through the return value.
    EXPECT_FALSE(rt->saveToFile(dir_ + "/no/such/dir/x.png", false));
}

TEST_F(RenderTargetTest, TheScreenshotCoversTheDesignRectangleAsRgbWhateverTheFittedSize) {
    eng::Director& d = eng::Director::instance();
    d.setFrameSize(1080, 1920);  // fits 768 x 1365.33
    d.setDesignResolutionSize(768, 1365.33f, eng::ResolutionPolicy::FixedHeight);
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create({0, 0, 255, 255}));
    eng::LayerColor* top = eng::LayerColor::create({255, 0, 0, 255}, 768, 20);
    // The layer spans y 1290 to 1310 and the design rectangle ends at 1300, so only image rows 0
    // to 9 are red. Row 5 is red and row 15 blue; a shot of the full fitted height would put other
    // rows there.
    top->setPosition(0, 1290);  // the top 10 units of the design rectangle, and beyond it
    scene->addChild(top);
    d.runWithScene(scene);

    std::string path = dir_ + "/shot.png";
    ASSERT_TRUE(eng::Screenshot::saveDesignRect(path));
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 0);
    ASSERT_TRUE(px);
    EXPECT_EQ(w, 768);
    EXPECT_EQ(h, 1300);
    EXPECT_EQ(n, 3);
    // The file has 3 bytes per pixel; alpha is filled in as 255 so that the result can be compared
    // with the colour constants.
    auto at = [&](int x, int y) {
        return Color4B{px[(y * w + x) * 3], px[(y * w + x) * 3 + 1], px[(y * w + x) * 3 + 2], 255};
    };
    EXPECT_EQ(at(100, 5), kRed);
    EXPECT_EQ(at(100, 15), kBlue);
    stbi_image_free(px);

    // Unlike the design rectangle above, this capture has the size of the frame in pixels.
    eng::Image screen = eng::Screenshot::captureScreen();
    EXPECT_EQ(screen.width, 1080);
    EXPECT_EQ(screen.height, 1920);
}

TEST_F(RenderTargetTest, TheScreenshotShowsTheFadeOverlay) {
    eng::Director& d = eng::Director::instance();
    eng::Scene* first = eng::Scene::create();
    first->addChild(eng::LayerColor::create({255, 255, 255, 255}));
    d.runWithScene(first);
    eng::Scene* second = eng::Scene::create();
    second->addChild(eng::LayerColor::create({255, 255, 255, 255}));
    d.replaceSceneWithFade(1.0f, second);
    d.mainLoop(1.0f / 60);
    d.mainLoop(0.25f);  // half way to black
    eng::Image img = eng::Screenshot::capture({0, 0, 16, 16}, 16, 16);
    // Taken from the director's own overlay value, so the test does not depend on the exact timing
    // of the fade: an overlay of 128 over white gives 127.
    int expected = 255 - static_cast<int>(d.fadeOverlay());
    EXPECT_TRUE(PixelNear(img, 8, 8, {uint8_t(expected), uint8_t(expected), uint8_t(expected), 255}, 3));
    // Without this, a fade that never started would pass, since an overlay of 0 expects plain
    // white.
    EXPECT_LT(expected, 200);
}

TEST_F(RenderTargetTest, TheFrameIsLetterboxedInAWindowOfAnotherShape) {
    eng::Director& d = eng::Director::instance();
    d.setFrameSize(32, 32);
    d.setDesignResolutionSize(32, 32, eng::ResolutionPolicy::FixedHeight);
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create({255, 0, 0, 255}));
    d.runWithScene(scene);
    eng::GlFrameRenderer frame(renderer());
    frame.setWindowSize(64, 32);  // twice as wide: bars of 16 pixels left and right
    frame.renderFrame(d);
    // Framebuffer 0 is the window's own, where the frame was just drawn. It is made the current
    // target only to read its pixels back, and popped again to leave the renderer as it was.
    renderer().pushTarget({0, 0, 0, 64, 32, {0, 0, 64, 32}, false});
    eng::Image img = renderer().readViewport();
    renderer().popTarget();
    // The frame fills columns 16 to 47 of 64, so 8 and 56 fall in the two bars and 32 in the
    // middle of the scene.
    EXPECT_TRUE(PixelNear(img, 8, 16, {0, 0, 0, 255}));
    EXPECT_TRUE(PixelNear(img, 32, 16, kRed));
    EXPECT_TRUE(PixelNear(img, 56, 16, {0, 0, 0, 255}));
}

}  // namespace
