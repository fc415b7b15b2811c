// A child tapping, dragging and pressing back at random all over the screen for minutes: the game
// must never crash, never lose its input and never ask for a picture or sound it does not have.
#include <gtest/gtest.h>

#include <random>

#include "game/frame/Routing.h"
#include "game/screens/LevelScreen.h"
#include "support/GameHarness.h"

namespace {

struct ChildRun {
    int width, height;
    uint32_t seed;
};

class RandomTappingTest : public ::testing::TestWithParam<ChildRun> {};

TEST_P(RandomTappingTest, NothingBreaksUnderRandomFingers) {
    const ChildRun run = GetParam();
    GameHarness game{{.width = run.width, .height = run.height, .seed = run.seed}};
    std::mt19937 child(run.seed);
    eng::Size visible = eng::Director::instance().getVisibleSize();
    auto anywhere = [&] {
        return eng::Vec2{std::uniform_real_distribution<float>(0, visible.width)(child),
                         std::uniform_real_distribution<float>(0, visible.height)(child)};
    };

    const double kMinutes = 3;
    while (game.time() < kMinutes * 60) {
        switch (std::uniform_int_distribution<int>(0, 9)(child)) {
            case 0:
                game.drag(anywhere(), anywhere(), 0.3);
                break;
            case 1:  // two fingers at once
                game.press(anywhere(), 0);
                game.press(anywhere(), 1);
                game.frames(2);
                game.move(anywhere(), 1);
                game.release(anywhere(), 0);
                game.frames(1);
                game.cancel(anywhere(), 1);
                break;
            case 2:
                game.back();
                break;
            default:
                game.tap(anywhere());
                break;
        }
        game.advance(std::uniform_real_distribution<double>(0.05, 0.6)(child));
        ASSERT_NE(game.scene(), nullptr);
    }
    EXPECT_FALSE(game.log().contains("cannot read")) << "a picture is missing";
    EXPECT_FALSE(game.log().contains("cannot load")) << "a sound or particle file is missing";

    // Whatever state it ended in, going back to the ring gives a ring that takes taps.
    RedirectView(0);
    game.advance(11);
    LevelScreen* ring = game.find<LevelScreen>();
    ASSERT_NE(ring, nullptr);
    game.tapNode(ring->getLevelButton(0));
    game.advance(1);
    EXPECT_EQ(game.find<LevelScreen>(), nullptr) << "the ring no longer takes taps";
}

INSTANTIATE_TEST_SUITE_P(Children, RandomTappingTest,
                         ::testing::Values(ChildRun{768, 1300, 1}, ChildRun{1080, 1920, 2},
                                           ChildRun{1536, 2048, 3}, ChildRun{1080, 2340, 4}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
