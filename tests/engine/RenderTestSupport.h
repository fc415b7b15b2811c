// Shared set-up for the renderer tests: one offscreen GL context and renderer for the whole test
// program, small pictures written to a temporary asset directory, and drawing a node tree into a
// small offscreen target to look at its pixels.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Image.h"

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
        std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                eng::Color4B c = pick(x, y);
                uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
        savePicture(name, w, h, rgba);
    }
    // Draws root into a w x h target showing design units (0, 0, w, h) over the clear colour;
    // returns it as stored (premultiplied), top row first.
    eng::Image drawToImage(eng::Node* root, int w, int h, eng::Color4F clear = {0, 0, 0, 1});

    static eng::GlRenderer& renderer();
    std::string dir_;

private:
    void savePicture(const std::string& name, int w, int h, const std::vector<uint8_t>& rgba);
    std::string oldAssetDir_;
};

// Pixel (x, y from the top) equals the colour within tolerance on each channel.
::testing::AssertionResult PixelNear(const eng::Image& img, int x, int y, eng::Color4B want,
                                     int tolerance = 2);

}  // namespace rendertest
