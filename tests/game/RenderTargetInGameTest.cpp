// Render targets in a game test behave as in any run: a finger's stroke stamped into a canvas (as
// the colouring level paints) reads back as painted pixels through the harness.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/platform/OffscreenGl.h"
#include "support/GameHarness.h"

using namespace eng;

namespace {

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kWhite{255, 255, 255, 255};

bool near(Color4B a, Color4B b) {
    auto close = [](int x, int y) { return std::abs(x - y) <= 2; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

TEST(RenderTargetInGameTest, AStrokePaintedThroughTheHarnessReadsBackAsPaintedPixels) {
    GameHarness h;
    if (!OffscreenGl::renderer()) GTEST_SKIP() << "no GL context can be made on this machine";
    // A 200 x 100 white canvas in the middle of the title screen; every move of a finger on it
    // stamps an 8 x 8 red dab where the finger is.
    RenderTexture* canvas = RenderTexture::create(200, 100);
    canvas->setPosition(384, 650);
    h.layer()->addChild(canvas, 1000);
    canvas->clear({1, 1, 1, 1});
    auto stamp = [canvas](Touch* t) {
        Vec2 p = canvas->convertToNodeSpace(t->getLocation());
        LayerColor* dab = LayerColor::create({255, 0, 0, 255}, 8, 8);
        dab->setPosition(p.x - 4, p.y - 4);
        canvas->draw(dab);
    };
    auto* listener = TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [canvas](Touch* t) {
        Vec2 p = canvas->convertToNodeSpace(t->getLocation());
        return Rect(0, 0, 200, 100).containsPoint(p);
    };
    listener->onTouchMoved = stamp;
    EventDispatcher::instance().addListener(listener, canvas);

    // Left to right along the canvas's middle row, 20 to 180 units in.
    Vec2 origin = canvas->convertToWorldSpace({0, 0});
    h.drag(origin + Vec2{20, 50}, origin + Vec2{180, 50}, 0.5);

    std::optional<Image> img = canvas->readPixels();
    ASSERT_TRUE(img) << "the canvas read back nothing";
    ASSERT_EQ(img->width, 200);
    ASSERT_EQ(img->height, 100);
    // Rows count from the top: the middle row (y 50) is row 49.
    int painted = 0;
    for (int x = 0; x < 200; ++x) painted += near(img->pixel(x, 49), kRed) ? 1 : 0;
    EXPECT_GE(painted, 155) << "the stroke covers x 20 to 180";
    EXPECT_TRUE(near(img->pixel(100, 49), kRed));
    EXPECT_TRUE(near(img->pixel(100, 10), kWhite)) << "above the stroke";
    EXPECT_TRUE(near(img->pixel(5, 49), kWhite)) << "left of where the finger went down";
}

}  // namespace
