// A headless run behaves the same with and without screenshots: the screenshot is drawn when it
// is due, and nothing else of the run changes (render targets work in both).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/Launch.h"
#include "engine/base/Log.h"

namespace {

std::vector<std::string> runLog(const app::Options& o) {
    eng::LogCapture log;
    EXPECT_EQ(app::runGame(o, {}), 0);
    return log.lines();
}

TEST(HeadlessRunTest, TheSameRunWithAndWithoutAScreenshotGivesTheSameLog) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("pelorin-headless-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "plain");
    std::filesystem::create_directories(dir / "shot");
    app::Options o;
    o.headless = true;
    o.seconds = 3;
    o.seed = 1;
    o.level = 1;
    o.dataDir = (dir / "plain").string();
    std::vector<std::string> plain = runLog(o);
    o.dataDir = (dir / "shot").string();
    o.screenshots = {{1.5, (dir / "shot.png").string()}};
    std::vector<std::string> shot = runLog(o);
    EXPECT_TRUE(std::filesystem::exists(dir / "shot.png"));
    EXPECT_EQ(plain, shot);
    EXPECT_FALSE(plain.empty());
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
