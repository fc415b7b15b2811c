// The colouring page's busiest moment: a fast stroke of 1,000 units in one move, a stamp per
// unit, every frame, back and forth across the page.
#include "LevelBench.h"

namespace {
constexpr eng::Vec2 kLeft{40, 400}, kRight{728, 1100};  // about 980 units apart
}

PELORIN_LEVEL_MOMENT(colouring_fast_stroke,
                     {
                         .name = "level12_colouring/stroke_1000_units_a_frame",
                         .level = 12,
                         .setUp =
                             [](LevelBench& b) {
                                 b.advance(2.5);  // the touch listener comes 2 s after set-up
                                 b.press(b.inLayer(kLeft));
                             },
                         .eachFrame = [](LevelBench& b, int i) { b.move(b.inLayer(i % 2 ? kLeft : kRight)); },
                     });
