// Clipping: a stencil picture with an alpha threshold, a clip rectangle, clips inside clips, and
// drawing after a clip closes.
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ClippingRectangleNode.h"

using eng::Color4B;
using rendertest::PixelNear;

namespace {

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};

class RenderClipTest : public rendertest::RenderTest {
protected:
    // A blue 16 x 16 background under root's other children.
    eng::Node* sceneRoot() {
        eng::Node* root = eng::Node::create();
        root->addChild(eng::LayerColor::create({0, 0, 255, 255}, 16, 16));
        return root;
    }
    static eng::LayerColor* redFill() { return eng::LayerColor::create({255, 0, 0, 255}, 16, 16); }
};

TEST_F(RenderClipTest, AClippingNodeShowsItsChildOnlyWhereTheStencilIsAboveTheThreshold) {
    // Stencil, green so that it would show if drawn: opaque columns 0-3, alpha 100 in 4-7,
    // transparent in 8-15.
    writePicture("stencil.png", 16, 16, [](int x, int) {
        return x < 4 ? Color4B{0, 255, 0, 255} : x < 8 ? Color4B{0, 255, 0, 100} : Color4B{0, 0, 0, 0};
    });
    struct Case {
        float threshold;
        bool showsInSoftPart;
    };
    for (Case c : {Case{0, true}, Case{0.5f, false}}) {
        SCOPED_TRACE(c.threshold);
        eng::Node* root = sceneRoot();
        eng::Sprite* stencil = eng::Sprite::create("stencil.png");
        stencil->setPosition(8, 8);
        eng::ClippingNode* clip = eng::ClippingNode::create(stencil);
        clip->setAlphaThreshold(c.threshold);
        clip->addChild(redFill());
        root->addChild(clip);
        eng::Image img = drawToImage(root, 16, 16);
        EXPECT_TRUE(PixelNear(img, 2, 8, kRed));
        EXPECT_TRUE(PixelNear(img, 6, 8, c.showsInSoftPart ? kRed : kBlue));
        EXPECT_TRUE(PixelNear(img, 12, 8, kBlue));
    }
}

TEST_F(RenderClipTest, AClippingNodeWithoutStencilDrawsItsChildrenUnclipped) {
    eng::Node* root = sceneRoot();
    eng::ClippingNode* clip = eng::ClippingNode::create();
    clip->addChild(redFill());
    root->addChild(clip);
    EXPECT_TRUE(PixelNear(drawToImage(root, 16, 16), 12, 12, kRed));
}

TEST_F(RenderClipTest, AClipRectangleInItsOwnSpaceClipsChildrenAndLaterSiblingsDrawEverywhere) {
    eng::Node* root = sceneRoot();
    eng::ClippingRectangleNode* clip = eng::ClippingRectangleNode::create({0, 0, 4, 16});
    clip->setPosition(2, 0);  // the rectangle covers x 2..6
    clip->addChild(redFill());
    root->addChild(clip);
    eng::LayerColor* after = eng::LayerColor::create({0, 255, 0, 255}, 16, 2);  // rows 14, 15
    root->addChild(after);
    eng::Image img = drawToImage(root, 16, 16);
    EXPECT_TRUE(PixelNear(img, 1, 8, kBlue));
    EXPECT_TRUE(PixelNear(img, 4, 8, kRed));
    EXPECT_TRUE(PixelNear(img, 8, 8, kBlue));
    EXPECT_TRUE(PixelNear(img, 12, 15, {0, 255, 0, 255})) << "drawn after the clip closed";

    clip->setClippingEnabled(false);
    EXPECT_TRUE(PixelNear(drawToImage(root, 16, 16), 12, 8, kRed));
}

TEST_F(RenderClipTest, ClipsInsideClipsShowOnlyTheOverlapAndCloseBackToTheOuterClip) {
    eng::Node* root = sceneRoot();
    eng::ClippingRectangleNode* outer = eng::ClippingRectangleNode::create({0, 0, 8, 16});  // x 0..8
    root->addChild(outer);
    eng::ClippingRectangleNode* inner = eng::ClippingRectangleNode::create({4, 0, 8, 8});  // x 4..12, y 0..8
    inner->addChild(redFill());
    outer->addChild(inner);
    // Back in the outer clip only: green over the whole target shows in x 0..8.
    outer->addChild(eng::LayerColor::create({0, 255, 0, 255}, 16, 2));
    eng::Image img = drawToImage(root, 16, 16);
    // Rows from the top: y 0..8 in design units are image rows 8..15.
    EXPECT_TRUE(PixelNear(img, 6, 12, kRed)) << "inside both";
    EXPECT_TRUE(PixelNear(img, 10, 12, kBlue)) << "inside the inner clip only";
    EXPECT_TRUE(PixelNear(img, 2, 12, kBlue)) << "inside the outer clip only";
    EXPECT_TRUE(PixelNear(img, 6, 4, kBlue)) << "above the inner clip";
    EXPECT_TRUE(PixelNear(img, 2, 15, {0, 255, 0, 255})) << "outer clip again after the inner closed";
    EXPECT_TRUE(PixelNear(img, 12, 15, kBlue)) << "outside the outer clip";
}

TEST_F(RenderClipTest, ATurnedClipRectangleClipsAlongItsOwnAxes) {
    eng::Node* root = sceneRoot();
    // A 4-wide vertical band through the centre, turned a quarter: a horizontal band.
    eng::ClippingRectangleNode* clip = eng::ClippingRectangleNode::create({-2, -16, 4, 32});
    clip->setPosition(8, 8);
    clip->setRotation(90);
    eng::LayerColor* fill = redFill();
    fill->setPosition(-8, -8);
    clip->addChild(fill);
    root->addChild(clip);
    eng::Image img = drawToImage(root, 16, 16);
    EXPECT_TRUE(PixelNear(img, 2, 8, kRed));
    EXPECT_TRUE(PixelNear(img, 8, 2, kBlue));
}

// A clip draws as one unit at its own global order, and its children sort among themselves inside
// it: a child's global order lifts it over its siblings in the clip, never out of the clip.
TEST_F(RenderClipTest, GlobalOrdersInsideAndOfAClipKeepItsChildrenClipped) {
    constexpr Color4B kGreen{0, 255, 0, 255};
    {
        SCOPED_TRACE("a child with a global order inside the clip");
        eng::Node* root = sceneRoot();
        eng::ClippingRectangleNode* clip = eng::ClippingRectangleNode::create({0, 0, 8, 16});
        eng::LayerColor* red = redFill();
        red->setGlobalZOrder(5);
        clip->addChild(red);
        clip->addChild(eng::LayerColor::create({255, 255, 0, 255}, 16, 16));  // later, but lower
        root->addChild(clip);
        eng::LayerColor* green = eng::LayerColor::create({0, 255, 0, 255}, 16, 4);  // bottom rows
        green->setGlobalZOrder(1);
        root->addChild(green);
        eng::Image img = drawToImage(root, 16, 16);
        EXPECT_TRUE(PixelNear(img, 4, 4, kRed)) << "over the yellow sibling in the clip";
        EXPECT_TRUE(PixelNear(img, 12, 4, kBlue)) << "outside the clip";
        EXPECT_TRUE(PixelNear(img, 4, 14, kGreen)) << "the clip draws at its own order 0, under order 1";
    }
    {
        SCOPED_TRACE("a clip with a global order of its own");
        eng::Node* root = sceneRoot();
        eng::ClippingRectangleNode* clip = eng::ClippingRectangleNode::create({0, 0, 8, 16});
        clip->setGlobalZOrder(2);
        clip->addChild(redFill());
        root->addChild(clip);
        eng::LayerColor* green = eng::LayerColor::create({0, 255, 0, 255}, 16, 16);
        green->setGlobalZOrder(1);
        root->addChild(green);
        eng::Image img = drawToImage(root, 16, 16);
        EXPECT_TRUE(PixelNear(img, 4, 8, kRed)) << "the clip draws over the green at order 1";
        EXPECT_TRUE(PixelNear(img, 12, 8, kGreen)) << "and stays clipped";
    }
}

}  // namespace
