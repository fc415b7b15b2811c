// The room cleaning's busiest moment: the whole room still dirty, the broom sweeping the floor
// with its dust puffs, the floor finished half way through (the level's burst and praise) and the
// broom flying off while the mop lights up.
#include "LevelBench.h"

namespace {
constexpr eng::Vec2 kRubbish[] = {{716, 216}, {283, 315}, {271, 419}, {714, 415}, {513, 398}, {362, 433},
                                  {289, 82},  {76, 300},  {708, 82},  {504, 116}, {697, 339}, {302, 177}};
constexpr eng::Vec2 kOverTheBin{110, 186};      // the copy, 50 above the finger, meets the opening
constexpr eng::Vec2 kBroomOnTheDust{457, 446};  // the bristle tip 73 left of and 206 below the finger
constexpr int kStrokesBefore = 180;             // the floor is clean at stroke 236

void sweep(LevelBench& b, int n) {
    b.move(b.inLayer(kBroomOnTheDust + eng::Vec2{n % 2 ? 20.0f : -20.0f, 0}));
}
}  // namespace

PELORIN_LEVEL_MOMENT(roomclean_sweeping_the_floor,
                     {
                         .name = "level8_roomclean/sweeping_until_the_floor_is_clean",
                         .level = 8,
                         .setUp =
                             [](LevelBench& b) {
                                 b.advance(2.1);
                                 for (eng::Vec2 item : kRubbish) {
                                     b.press(b.inLayer(item));
                                     b.frames(1);
                                     b.move(b.inLayer(kOverTheBin));
                                     b.frames(1);
                                     b.release(b.inLayer(kOverTheBin));
                                     b.frames(1);
                                 }
                                 b.advance(2.3);
                                 b.press(LevelBench::inPanel({160, 101}, 1.1f));
                                 b.frames(1);
                                 for (int n = 0; n < kStrokesBefore; ++n) {
                                     sweep(b, n);
                                     b.frames(1);
                                 }
                             },
                         .eachFrame = [](LevelBench& b, int i) { sweep(b, kStrokesBefore + i); },
                     });
