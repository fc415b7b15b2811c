// The share screenshot in a run that has GL: the title screen's share writes "Image_Save.png" in
// the data directory, an RGB picture of the 768 x 1300 design area, without the host's adverts.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <memory>

#include "app/DesktopView.h"
#include "engine/Engine.h"
#include "engine/host/HostClasses.h"
#include "engine/platform/SdlGlContext.h"
#include "engine/render/GlRenderer.h"
#include "game/shell/ShareScreenshot.h"
#include "game/shell/demoClass.h"
#include "support/GameHarness.h"

namespace {

// One offscreen context for the program, never torn down (GL drivers dislike being unloaded).
eng::GlRenderer* offscreenGl(std::string& error) {
    static std::unique_ptr<eng::SdlGlContext> context;
    static std::unique_ptr<eng::GlRenderer> renderer;
    static std::string reason;
    if (!context) {
        context = eng::SdlGlContext::create(
            {.width = 64, .height = 64, .title = "share test", .offscreen = true}, &reason);
        if (context) renderer = eng::GlRenderer::create(&eng::SdlGlContext::getProcAddress);
        if (context && !renderer) reason = "the renderer did not start";
    }
    error = reason;
    return renderer.get();
}

TEST(ShareCaptureTest, ShareScreenWritesAnRgbPictureOfTheDesignAreaWithoutTheAdverts) {
    std::string error;
    if (!offscreenGl(error)) GTEST_SKIP() << "no offscreen GL here: " << error;
    GameHarness h;  // a 768 x 1300 screen: the design area is the whole screen
    eng::DesktopHost& host = eng::DesktopHost::install({.ads = eng::AdMode::Demo});
    app::DesktopView view(host);
    view.install();
    ShareScreenshot::setCapture(view.shareCapture());
    host.callStatic(eng::kAdBridgeClass, "bannerAdTop", "()V", {});
    h.frames(2);
    ASSERT_TRUE(view.layer()->getChildrenCount() > 0);

    demoClass::ShareScreen();
    ShareScreenshot::setCapture(nullptr);

    std::string file = h.dataDir() + "/" + ShareScreenshot::kFileName;
    int w = 0, hgt = 0, channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels(stbi_load(file.c_str(), &w, &hgt, &channels, 0),
                                                           stbi_image_free);
    ASSERT_TRUE(pixels) << "no picture at " << file;
    EXPECT_EQ(w, ShareScreenshot::kWidth);
    EXPECT_EQ(hgt, ShareScreenshot::kHeight);
    EXPECT_EQ(channels, 3) << "the shared picture must be RGB";
    // The top banner strip would cover this pixel (right of its text, below the middle).
    const unsigned char* p = pixels.get() + (90 * w + 700) * channels;
    EXPECT_FALSE(p[0] == 214 && p[1] == 240 && p[2] == 238) << "the advert is in the shared picture";
    EXPECT_TRUE(view.layer()->isVisible()) << "the adverts stayed hidden after the capture";
    EXPECT_TRUE(h.log().contains("ShareDialog"));
}

}  // namespace
