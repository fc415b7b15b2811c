// Shared set-up for the renderer tests: one offscreen GL context and renderer for the whole test
// program, small pictures written to a temporary asset directory, and drawing a node tree into a
// small offscreen target to look at its pixels.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Image.h"
#include "support/TinyPng.h"

namespace rendertest {

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A picture of w x h pixels of one straight-alpha colour.
    void writePicture(const std::string& name, int w, int h, eng::Color4B color);
    // A picture whose pixel (x, y from the top) is pick(x, y).
    template <class F>
    void writePicture(const std::string& name, int w, int h, F pick) {
        std::string file = dir_ + "/" + name;
        ASSERT_TRUE(tinypng::writeEach(file, w, h, pick)) << file;
    }
    // Draws root into a w x h target showing design units (0, 0, w, h) over the clear colour;
    // returns it as stored (premultiplied), top row first.
    eng::Image drawToImage(eng::Node* root, int w, int h, eng::Color4F clear = {0, 0, 0, 1});

    static eng::GlRenderer& renderer();
    std::string dir_;

private:
    std::string oldAssetDir_;
};

// Pixel (x, y from the top) equals the colour within tolerance on each channel.
::testing::AssertionResult PixelNear(const eng::Image& img, int x, int y, eng::Color4B want,
                                     int tolerance = 2);

}  // namespace rendertest
