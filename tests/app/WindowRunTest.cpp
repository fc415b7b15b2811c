// A window run asked for a device screen larger than the display: the window opens smaller, and
// the game is still laid out for the screen asked for, its screenshots at that screen's pixels.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/Launch.h"
#include "engine/base/Log.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Texture.h"

namespace {

TEST(WindowRunTest, AScreenTallerThanTheDisplayOpensASmallerWindowAndKeepsItsLayoutAndPixels) {
    // SDL's offscreen driver stands in for a display of 1024 x 768.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Rect usable{};
    bool known = SDL_GetDisplayUsableBounds(0, &usable) == 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (!known || usable.h >= 1920) GTEST_SKIP() << "this display is tall enough for 1080 x 1920";
    // A process has one GL renderer; ctest runs every test in a process of its own.
    if (eng::GlRenderer::current()) GTEST_SKIP() << "an earlier test of this process holds the GL renderer";

    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("pelorin-window-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    app::Options o;
    o.windowWidth = 1080;
    o.windowHeight = 1920;
    o.seconds = 0.5;
    o.seed = 1;
    o.dataDir = dir.string();
    o.screenshots = {{0.4, (dir / "shot.png").string()}};
    eng::LogCapture log;
    int status = app::runGame(o, {});
    std::string said;
    for (const std::string& line : log.lines()) said += line + "\n";
    ASSERT_EQ(status, 0) << said;

    EXPECT_EQ(log.count("window: 1080x1920 is larger than the display"), 1);
    EXPECT_EQ(log.count("final design res width: 768.0000; height: 1365.3333"), 1)
        << "laid out for another screen";
    int w = 0, h = 0;
    std::vector<uint8_t> pixels;
    std::string error;
    ASSERT_TRUE(eng::decodePicture((dir / "shot.png").string(), w, h, pixels, error)) << error;
    EXPECT_EQ(w, 1080);
    EXPECT_EQ(h, 1920);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
