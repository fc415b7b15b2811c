// TrueType labels: the text's size as content size, white text tinted by the node's colour,
// a changed string, boxes with alignment, and fonts that are missing.
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/scene/Label.h"

namespace {

class RenderLabelTest : public rendertest::RenderTest {};

TEST_F(RenderLabelTest, ALabelIsAsBigAsItsTextAndGrowsWithIt) {
    eng::Label* a = eng::Label::create("Hi", "DejaVuSans.ttf", 20);
    ASSERT_TRUE(a->hasFont());
    eng::Size small = a->getContentSize();
    // Loose bounds, because the exact size depends on how the font is rasterised.
    EXPECT_GT(small.width, 10);
    EXPECT_GT(small.height, 15);
    EXPECT_LT(small.height, 40);
    EXPECT_EQ(a->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
    a->setString("Hi there, mermaid");
    EXPECT_GT(a->getContentSize().width, small.width * 3);
    // The height belongs to the line and not to its letters, so a longer text on one line must not
    // change it.
    EXPECT_EQ(a->getContentSize().height, small.height);
    a->setString("two\nlines");
    EXPECT_GT(a->getContentSize().height, small.height * 1.5f);
    a->setString("");
    EXPECT_EQ(a->getContentSize(), eng::Size());
}

TEST_F(RenderLabelTest, TheTextIsDrawnInTheNodesColour) {
    eng::Node* root = eng::Node::create();
    eng::Label* l = eng::Label::create("MMMM", "DejaVuSans.ttf", 24);
    l->setTextColor({255, 0, 0});
    eng::Size s = l->getContentSize();
    // The anchor is the centre, so half the content size puts the text exactly over a target made
    // as large as the text.
    l->setPosition(s.width / 2, s.height / 2);
    root->addChild(l);
    eng::Image img = drawToImage(root, static_cast<int>(s.width), static_cast<int>(s.height));
    int red = 0, other = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            eng::Color4B c = img.pixel(x, y);
            // Smoothed glyph edges blend into the black background as darker reds and fall in
            // neither count. Green or blue above 30 would mean that the white of the text got
            // through untinted.
            if (c.r > 200 && c.g < 30) ++red;
            if (c.g > 30 || c.b > 30) ++other;
        }
    EXPECT_GT(red, 50);
    EXPECT_EQ(other, 0);
}

TEST_F(RenderLabelTest, ABoxFixesTheSizeAndAlignsTheText) {
    eng::Label* l = eng::Label::create("ab", "DejaVuSans.ttf", 16);
    float textWidth = l->getContentSize().width;
    l->setDimensions(200, 50);
    // From here on the box gives the content size, not the text, so the width measured before is
    // kept for the check below.
    EXPECT_EQ(l->getContentSize(), eng::Size(200, 50));
    l->setAlignment(eng::TextHAlignment::Right, eng::TextVAlignment::Bottom);
    eng::Node* root = eng::Node::create();
    l->setPosition(100, 25);
    root->addChild(l);
    eng::Image img = drawToImage(root, 200, 50);
    // Counts bright pixels in a half-open rectangle, with y running down from the top of the
    // image.
    auto inkIn = [&](int x0, int x1, int y0, int y1) {
        int ink = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) ink += img.pixel(x, y).r > 100;
        return ink;
    };
    // The strip is as wide as the text plus 2 pixels of slack for rounding. The two checks after
    // it show that the left half and the top 20 rows hold no ink, so the text was moved on both
    // axes.
    EXPECT_GT(inkIn(200 - static_cast<int>(textWidth) - 2, 200, 25, 50), 10) << "bottom right";
    EXPECT_EQ(inkIn(0, 100, 0, 50), 0);
    EXPECT_EQ(inkIn(0, 200, 0, 20), 0);
}

TEST_F(RenderLabelTest, AMissingFontFallsBackToDejaVuSansAndIsLoggedOnce) {
    eng::LogCapture log;
    eng::Label* a = eng::Label::create("x", "NoSuchFont.ttf", 20);
    eng::Label* b = eng::Label::create("y", "NoSuchFont.ttf", 20);
    EXPECT_TRUE(a->hasFont());
    EXPECT_TRUE(b->hasFont());
    // Both labels ask for the same missing font, yet only the first request may log it.
    EXPECT_EQ(log.count("NoSuchFont.ttf"), 1);
    eng::Label* c = eng::Label::create("z", "../../etc/passwd", 20);
    EXPECT_TRUE(c->hasFont());  // a name outside the assets is refused, the fallback used
    EXPECT_GT(c->getContentSize().width, 0);
}

}  // namespace
