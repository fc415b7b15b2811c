// The GL renderer's drawing: premultiplied blending, the colouring stamp, drawing order, batching,
// invisible quads, missing pictures and the progress bar, checked pixel by pixel.
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/DrawTree.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/RenderTexture.h"

using eng::Color4B;
using rendertest::PixelNear;

namespace {

class RenderDrawTest : public rendertest::RenderTest {
protected:
    // A sprite covering the whole w x h target.
    static eng::Sprite* fullSprite(eng::Node* parent, const std::string& file, int w, int h) {
        // The picture file has to be written before this is called, because its size is read back
        // from the new sprite to work out the scale.
        eng::Sprite* s = eng::Sprite::create(file);
        s->setPosition(w / 2.0f, h / 2.0f);
        // Stretches the picture to the target on each axis on its own: a 4 x 4 picture on an 8 x 8
        // target gets scale 2, and position (4, 4) centres it. The middle pixel that the tests
        // look at is then well inside the picture, away from its edges.
        s->setScale(w / s->getContentSize().width, h / s->getContentSize().height);
        parent->addChild(s);
        return s;
    }
};

struct BlendCase {
    const char* what;
    Color4B picture;  // straight alpha
    uint8_t opacity;
    eng::Color3B tint;
    // Compared with the pixel as stored in the target, so it is the blended result and not a
    // straight-alpha colour.
    Color4B expected;  // over opaque blue
};

// The red case works out as 255 * 128 / 255 = 128 of red plus 255 * (1 - 128 / 255) = 127 of blue.
// In the last case the two alphas multiply to 128 * 128 / 255, about 64, which leaves 191 of the
// blue. Blending with straight alpha twice, or ignoring one of the alphas, would miss these
// numbers by far more than the tolerance.
const BlendCase kBlendCases[] = {
    {"half-transparent picture", {255, 0, 0, 128}, 255, {255, 255, 255}, {128, 0, 127, 255}},
    {"half opacity", {255, 255, 255, 255}, 128, {255, 255, 255}, {128, 128, 255, 255}},
    {"tint times picture", {255, 255, 255, 255}, 255, {0, 255, 0}, {0, 255, 0, 255}},
    {"opacity and picture alpha multiply", {0, 255, 0, 128}, 128, {255, 255, 255}, {0, 64, 191, 255}},
};

TEST_F(RenderDrawTest, HalfTransparentSpritesBlendPremultipliedOverAColour) {
    for (const BlendCase& c : kBlendCases) {
        SCOPED_TRACE(c.what);
        writePicture("p.png", 4, 4, c.picture);
        // The cases reuse one file name with different contents, so a texture kept from the case
        // before must not be found under it.
        eng::TextureCache::instance().clear();
        eng::Node* root = eng::Node::create();
        eng::Sprite* s = fullSprite(root, "p.png", 8, 8);
        s->setOpacity(c.opacity);
        s->setColor(c.tint);
        eng::Image img = drawToImage(root, 8, 8, {0, 0, 1, 1});
        EXPECT_TRUE(PixelNear(img, 4, 4, c.expected));
    }
}

TEST_F(RenderDrawTest, TheColouringStampClearsWhereTheBrushIsWhiteAndKeepsWhereItIsTransparent) {
    // Brush: white on the left half, transparent on the right.
    writePicture("brush.png", 8, 8, [](int x, int) {
        return x < 4 ? Color4B{255, 255, 255, 255} : Color4B{0, 0, 0, 0};
    });
    eng::RenderTexture* canvas = eng::RenderTexture::create(8, 8);
    // The test keeps its own reference while it draws and reads back, and gives it up with the
    // release at the end.
    canvas->retain();
    canvas->clear({1, 1, 1, 1});
    eng::Sprite* brush = eng::Sprite::create("brush.png");
    // The brush adds nothing of its own and only scales what is on the canvas by one minus its
    // colour. White gives 1 - 1 = 0, which clears colour and alpha alike; a transparent pixel has
    // colour 0, so the canvas is multiplied by 1 and stays.
    brush->setBlendFunc({0, 0x0301});  // (zero, one minus source colour)
    brush->setPosition(4, 4);
    canvas->begin();
    canvas->draw(brush);
    canvas->end();
    eng::Image img = canvas->readPixels().value();
    // Column 1 lies under the white half of the brush (x below 4), column 6 under the transparent
    // half.
    EXPECT_TRUE(PixelNear(img, 1, 4, {0, 0, 0, 0}));
    EXPECT_TRUE(PixelNear(img, 6, 4, {255, 255, 255, 255}));
    canvas->release();
}

TEST_F(RenderDrawTest, AHigherGlobalOrderDrawsAboveALaterSibling) {
    eng::Node* root = eng::Node::create();
    eng::LayerColor* red = eng::LayerColor::create({255, 0, 0, 255}, 8, 8);
    eng::LayerColor* green = eng::LayerColor::create({0, 255, 0, 255}, 8, 8);
    root->addChild(red);
    root->addChild(green);
    EXPECT_TRUE(PixelNear(drawToImage(root, 8, 8), 4, 4, {0, 255, 0, 255})) << "tree order";
    // Both layers cover the whole target, so the pixel shows whichever is drawn last. Raising the
    // first child's global order has to outweigh its earlier place in the tree.
    red->setGlobalZOrder(1);
    EXPECT_TRUE(PixelNear(drawToImage(root, 8, 8), 4, 4, {255, 0, 0, 255})) << "global order";
}

TEST_F(RenderDrawTest, AMissingPictureIsLoggedOnceAndTheFrameGoesOn) {
    // Capturing starts before the sprites are made, so a message is counted whether it is logged
    // at creation or at drawing.
    eng::LogCapture log;
    eng::Node* root = eng::Node::create();
    root->addChild(eng::LayerColor::create({0, 0, 255, 255}, 8, 8));
    eng::Sprite* missing = eng::Sprite::create("nowhere.png");
    missing->setPosition(4, 4);
    root->addChild(missing);
    // Added after the missing sprite and only 4 wide: red at column 1 proves that drawing went on
    // past the failure, and blue at column 6 that the layer before it was kept.
    root->addChild(eng::LayerColor::create({255, 0, 0, 255}, 4, 8));
    root->addChild(eng::Sprite::create("nowhere.png"));
    // Two sprites over two frames give four chances to log the same name; one message is expected
    // from all of them.
    for (int frame = 0; frame < 2; ++frame) {
        eng::Image img = drawToImage(root, 8, 8);
        EXPECT_TRUE(PixelNear(img, 1, 4, {255, 0, 0, 255}));
        EXPECT_TRUE(PixelNear(img, 6, 4, {0, 0, 255, 255}));
    }
    EXPECT_EQ(log.count("nowhere.png"), 1);
}

TEST_F(RenderDrawTest, APictureThatIsNotAPngDrawsNothingAndIsLoggedOnce) {
    // A PNG signature and header with garbage after it: the size is known, decoding fails.
    writePicture("ok.png", 2, 2, Color4B{255, 255, 255, 255});
    std::string path = dir_ + "/ok.png";
    // Opened for update, not for writing afresh, so the bytes before the seek position stay as
    // they were.
    FILE* f = std::fopen(path.c_str(), "r+b");
    ASSERT_TRUE(f);
    // A PNG starts with an 8-byte signature and a 25-byte IHDR chunk (4 length, 4 type, 13 data, 4
    // checksum), so byte 33 is the first one after the size.
    std::fseek(f, 33, SEEK_SET);
    std::fputs("not really a png any more", f);
    std::fclose(f);
    eng::LogCapture log;
    eng::Node* root = eng::Node::create();
    fullSprite(root, "ok.png", 8, 8);
    for (int frame = 0; frame < 2; ++frame)
        EXPECT_TRUE(PixelNear(drawToImage(root, 8, 8), 4, 4, {0, 0, 0, 255}));
    EXPECT_EQ(log.count("ok.png"), 1);
}

TEST_F(RenderDrawTest, SpritesOfOnePictureGoInOneDrawCallAndInvisibleOnesCostNothing) {
    writePicture("dot.png", 2, 2, Color4B{255, 255, 255, 255});
    writePicture("other.png", 2, 2, Color4B{255, 0, 0, 255});
    eng::Node* root = eng::Node::create();
    for (int i = 0; i < 200; ++i) {
        eng::Sprite* s = eng::Sprite::create("dot.png");
        // Lays the 200 dots out in rows of 16, from row 0 to row 12 (199 / 16), so their centres
        // are inside the 16 x 16 target.
        s->setPosition(i % 16, i / 16);
        s->setRotation(i * 7.0f);
        root->addChild(s);
    }
    eng::Sprite* hidden = eng::Sprite::create("other.png");  // would break the batch if drawn
    hidden->setOpacity(0);
    root->addChild(hidden);
    eng::Sprite* parked = eng::Sprite::create("other.png");
    // Far outside the target but opaque, so unlike the hidden sprite it does reach the renderer,
    // which is expected to drop it; this is the one counted in dropped.
    parked->setPosition(-5000, 0);
    root->addChild(parked);
    // These ten come after both sprites of the other picture. They can join the first 200 in one
    // draw call only if neither of those two interrupted the batch.
    for (int i = 0; i < 10; ++i) {
        eng::Sprite* s = eng::Sprite::create("dot.png");
        s->setPosition(i, 8);
        root->addChild(s);
    }
    // Reset right before the frame, so the counts belong to this one drawing: 200 + 10 = 210
    // quads.
    renderer().resetStats();
    drawToImage(root, 16, 16);
    EXPECT_EQ(renderer().stats().drawCalls, 1u);
    EXPECT_EQ(renderer().stats().quads, 210u);
    EXPECT_EQ(renderer().stats().dropped, 1u);  // the transparent one never reaches the renderer
}

// A node that draws one solid quad of a given premultiplied colour over its content size.
class QuadNode : public eng::Node {
public:
    static QuadNode* create(Color4B c, eng::BlendFunc blend) {
        auto* n = new QuadNode();
        n->c_ = c;
        // The blend member is inherited from Node; this class adds only the colour.
        n->blend_ = blend;
        return n;
    }
    // The opacity and tint handed down the tree are ignored, so the quad's colour reaches the
    // renderer exactly as given.
    void draw(eng::Renderer& r, const eng::Affine& world, uint8_t, eng::Color3B) override {
        float w = contentSize_.width, h = contentSize_.height;
        // Corner order is bottom left, bottom right, top left, top right, each moved into world
        // space.
        eng::Vec2 p[4] = {world.apply({0, 0}), world.apply({w, 0}), world.apply({0, h}), world.apply({w, h})};
        eng::QuadVertex v[4];
        // With no texture to sample, the texture coordinates can stay 0.
        for (int i = 0; i < 4; ++i) v[i] = {p[i].x, p[i].y, 0, 0, c_.r, c_.g, c_.b, c_.a};
        r.drawQuad(nullptr, v, blend_);
    }

private:
    Color4B c_;
};

// For a fully transparent source, the result is the canvas times the destination factor.
// Premultiplied blending gives 1 - 0 = 1 and so does the stamp, hence white stays; (one, zero)
// gives 0, hence the pixel becomes transparent black. A renderer that dropped quads on alpha 0
// alone would fail the second case.
TEST_F(RenderDrawTest, ATransparentQuadIsDroppedOnlyWhereItsBlendWouldLeaveThePixelAlone) {
    struct Case {
        eng::BlendFunc blend;
        Color4B expected;  // over opaque white
    };
    const Case cases[] = {
        {eng::BlendFunc::premultiplied(), {255, 255, 255, 255}},
        {{1, 0}, {0, 0, 0, 0}},               // (one, zero) replaces the pixel even with transparency
        {{0, 0x0301}, {255, 255, 255, 255}},  // the stamp with a transparent brush keeps the canvas
    };
    writePicture("white.png", 8, 8, Color4B{255, 255, 255, 255});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blend.dst);
        eng::Node* root = eng::Node::create();
        QuadNode* q = QuadNode::create({0, 0, 0, 0}, c.blend);
        // The quad's corners are computed from the content size, so this is what makes it cover
        // the target.
        q->setContentSize({8, 8});
        root->addChild(q);
        EXPECT_TRUE(PixelNear(drawToImage(root, 8, 8, {1, 1, 1, 1}), 4, 4, c.expected));

        // A sprite at opacity 0 is skipped by the same rule, not always.
        eng::Node* spriteRoot = eng::Node::create();
        eng::Sprite* s = fullSprite(spriteRoot, "white.png", 8, 8);
        s->setOpacity(0);
        s->setBlendFunc(c.blend);
        EXPECT_TRUE(PixelNear(drawToImage(spriteRoot, 8, 8, {1, 1, 1, 1}), 4, 4, c.expected));
    }
}

TEST_F(RenderDrawTest, AProgressBarShowsThePartOfItsPictureGivenByThePercentage) {
    writePicture("bar.png", 8, 8, Color4B{255, 255, 255, 255});
    eng::Node* root = eng::Node::create();
    eng::ProgressTimer* bar = eng::ProgressTimer::create(eng::Sprite::create("bar.png"));
    // Midpoint at the left edge and change along x only: the bar grows from left to right at full
    // height. At 50 percent it covers columns 0 to 3 of 8, so column 1 is white and column 6 still
    // shows the black clear colour.
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(50);
    bar->setPosition(4, 4);
    bar->setAnchorPoint({0.5f, 0.5f});
    root->addChild(bar);
    eng::Image img = drawToImage(root, 8, 8);
    EXPECT_TRUE(PixelNear(img, 1, 4, {255, 255, 255, 255}));
    EXPECT_TRUE(PixelNear(img, 6, 4, {0, 0, 0, 255}));
}

}  // namespace
