// The colouring page: strokes reveal the chosen colour through the canvas, the eraser paints
// white, reset wipes the page, and the level is done on the fourth different tool.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Button.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/ScrollView.h"
#include "game/frame/Routing.h"
#include "game/levels/colouring/ColorView.h"
#include "game/screens/SettingPanel.h"
#include "game/shell/Globals.h"
#include "support/GameHarness.h"

using namespace eng;

namespace {

// A point inside every page's silhouette, in the level's layout.
constexpr Vec2 kInsidePage{384, 620};

struct Screen {
    int width, height;
};

class ColorViewTest : public ::testing::Test {
protected:
    explicit ColorViewTest(Screen s = {1080, 1920}) : h({.width = s.width, .height = s.height, .seed = 5}) { open(); }

    void open() {
        WhichLevel = 12;
        RedirectView(12);
        h.frames(1);
        view = h.find<ColorView>();
        ASSERT_NE(view, nullptr);
        h.advance(2.1);  // the touch listener comes 2 s after set-up
    }

    Vec2 layout(Vec2 p) const { return h.inLayer(p); }
    void tapTool(int k) {
        h.tapNode(view->getToolItem(k));
        h.advance(0.3);  // the item's pulse
    }
    void tapColour(int list, int index) {
        h.tapNode(view->getColourButtons(list)[index]);
        h.advance(0.45);
    }
    void stroke(Vec2 from, Vec2 to) { h.drag(layout(from), layout(to), 0.3); }

    // The canvas pixel under a layout point (one design unit is one canvas pixel).
    Color4B canvasAt(Vec2 p) {
        std::optional<Image> image = view->getCanvas()->readPixels();
        if (!image) return {};
        return image->pixel(static_cast<int>(p.x), 1300 - static_cast<int>(p.y));
    }
    bool haveGl() { return view->getCanvas()->readPixels().has_value(); }

    int emitters() const {
        int n = 0;
        GameHarness::walk(h.scene(), [&](Node* node) { n += dynamic_cast<ParticleSystem*>(node) ? 1 : 0; });
        return n;
    }

    GameHarness h;
    ColorView* view = nullptr;
};

::testing::AssertionResult near(Color4B got, Color3B want) {
    if (std::abs(got.r - want.r) <= 3 && std::abs(got.g - want.g) <= 3 && std::abs(got.b - want.b) <= 3 && got.a >= 250)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b)
                                         << ", " << int(got.a) << ") is not (" << int(want.r) << ", "
                                         << int(want.g) << ", " << int(want.b) << ")";
}

}  // namespace

TEST_F(ColorViewTest, ItOpensOnARandomPageWithTheThinBrushAndTheFirstColour) {
    EXPECT_GE(view->getPictureNumber(), 1);
    EXPECT_LE(view->getPictureNumber(), 8);
    EXPECT_EQ(view->getTool(), 1);
    EXPECT_TRUE(view->isDrawingOn());
    EXPECT_EQ(view->getFillLayer()->getOpacity(), 255);
    EXPECT_EQ(view->getFillLayer()->getColor(), ColorView::colourOf(0));
    EXPECT_EQ(view->getThumbList(0)->getName(), "isFirst");
    EXPECT_NE(view->getThumbList(1)->getName(), "isFirst");
    EXPECT_EQ(view->getColourButtons(0).size(), 9u);
    EXPECT_EQ(view->getPictureButtons().size(), 8u);
    EXPECT_EQ(view->getBrushMarker()->getOpacity(), 0);
}

TEST_F(ColorViewTest, AStrokeStampsOncePerUnitOfDistance) {
    const struct {
        float distance;
        int stamps;
    } cases[] = {{1.0f, 0}, {0.5f, 0}, {10.5f, 11}, {40.0f, 40}};
    for (const auto& c : cases) {
        int before = view->getStampCount();
        Vec2 from = layout(kInsidePage);
        h.press(from);
        h.frames(1);
        h.move(from + Vec2{c.distance, 0});
        h.frames(1);
        h.release(from + Vec2{c.distance, 0});
        h.frames(1);
        EXPECT_EQ(view->getStampCount() - before, c.stamps) << "distance " << c.distance;
    }
    EXPECT_EQ(view->getBrushMarker()->getOpacity(), 255);  // shown after the first stroke
}

TEST_F(ColorViewTest, PaintKeepsItsColourTheEraserPaintsWhiteAndResetWipesThePage) {
    if (!haveGl()) GTEST_SKIP() << "no GL context on this machine";
    const Vec2 a = kInsidePage, b = kInsidePage + Vec2{0, 30};
    EXPECT_EQ(canvasAt(a).a, 255);  // the white page covers the colour
    stroke(a - Vec2{20, 0}, a + Vec2{20, 0});
    EXPECT_LT(canvasAt(a).a, 10);  // a hole: the tinted silhouette shows through

    h.advance(1.0);
    tapColour(0, 3);  // a colour change flattens the first stroke into the canvas
    EXPECT_TRUE(near(canvasAt(a), ColorView::colourOf(0)));
    stroke(b - Vec2{20, 0}, b + Vec2{20, 0});
    tapColour(0, 2);
    EXPECT_TRUE(near(canvasAt(a), ColorView::colourOf(0)));
    EXPECT_TRUE(near(canvasAt(b), ColorView::colourOf(3)));

    tapTool(3);
    stroke(a - Vec2{20, 0}, a + Vec2{20, 0});
    tapTool(1);  // flattens nothing more: the white fill stays until a colour is tapped
    tapColour(0, 4);
    EXPECT_TRUE(near(canvasAt(a), {255, 255, 255}));
    EXPECT_TRUE(near(canvasAt(b), ColorView::colourOf(3)));

    tapTool(4);
    EXPECT_FALSE(view->isDrawingOn());
    EXPECT_TRUE(near(canvasAt(b), {255, 255, 255}));
    int stamps = view->getStampCount();
    stroke(b - Vec2{20, 0}, b + Vec2{20, 0});
    EXPECT_EQ(view->getStampCount(), stamps);  // nothing paints until a colour is chosen
}

TEST_F(ColorViewTest, ANewPageStartsCleanWithTheSameToolAndColour) {
    tapTool(2);
    tapColour(1, 3);
    stroke(kInsidePage - Vec2{20, 0}, kInsidePage + Vec2{20, 0});
    ScrollView* pictures = view->getThumbList(2);
    Button* next = view->getPictureButtons()[view->getPictureNumber() % 8];
    ASSERT_TRUE(pictures->isPointInView(GameHarness::centreOf(next)));
    h.tapNode(next);
    h.advance(0.5);
    EXPECT_EQ(view->getTool(), 2);
    EXPECT_EQ(view->getColourIndex(), 3);
    EXPECT_TRUE(view->isDrawingOn());
    EXPECT_EQ(view->getFillLayer()->getColor(), ColorView::colourOf(3));
    if (haveGl()) {
        EXPECT_EQ(canvasAt(kInsidePage).a, 255);  // the old painting is gone
    }
}

TEST_F(ColorViewTest, QuickTapsOnAColourNeverMakeItGrow) {
    Button* button = view->getColourButtons(0)[1];
    for (int i = 0; i < 6; ++i) {
        h.tapNode(button);
        h.advance(0.1);
    }
    h.advance(0.5);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
}

TEST_F(ColorViewTest, BurstsOnLiftedFingersRemoveThemselves) {
    int start = emitters();
    for (int i = 0; i < 8; ++i) {
        h.tap(layout(kInsidePage + Vec2{float(i * 5), 0}));
        h.advance(0.3);
    }
    EXPECT_GT(emitters(), start);
    h.advance(6.0);
    EXPECT_EQ(emitters(), start);
}

TEST_F(ColorViewTest, OverlappingToolItemsActOnTheFirstOnly) {
    view->getToolItem(4)->setPosition(view->getToolItem(3)->getPosition());
    h.tapNode(view->getToolItem(3));
    h.advance(0.3);
    EXPECT_EQ(view->getTool(), 3);
    EXPECT_TRUE(view->isDrawingOn());  // reset did not run
    EXPECT_NE(view->getToolItem(4)->getTag(), ColorView::kDoneTag);
}

TEST_F(ColorViewTest, TheBrushMarkerHoldsOnlyThisScenesListener) {
    stroke(kInsidePage, kInsidePage + Vec2{30, 0});
    h.advance(1.0);
    h.tapNode(view->getBrushMarker());
    EXPECT_FALSE(view->getTouchListener()->isEnabled());
    EXPECT_TRUE(EventDispatcher::instance().isEnabled());
    tapColour(0, 5);  // the colour list still answers
    EXPECT_EQ(view->getColourIndex(), 5);
    h.advance(1.0);
    EXPECT_TRUE(view->getTouchListener()->isEnabled());
}

// The picture list must not cover the tool items at any screen shape: every item can be tapped,
// the same one twice counts once, and the fourth different one finishes the level.
class ColorViewShapesTest : public ColorViewTest, public ::testing::WithParamInterface<Screen> {
protected:
    ColorViewShapesTest() : ColorViewTest(GetParam()) {}
};

TEST_P(ColorViewShapesTest, TheFourthDifferentToolFinishesTheLevel) {
    SettingPanel* panel = view->getSettingPanel();
    for (int k : {2, 1, 2, 3}) {
        tapTool(k);
        EXPECT_EQ(view->getTool(), k);
    }
    EXPECT_FALSE(panel->getNextButton()->isVisible());
    tapTool(4);
    EXPECT_EQ(view->getTool(), 4);
    EXPECT_TRUE(panel->getNextButton()->isVisible());
    EXPECT_EQ(h.log().count("Done"), 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, ColorViewShapesTest,
                         ::testing::Values(Screen{768, 1300}, Screen{1080, 1920}, Screen{1536, 2048}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });
