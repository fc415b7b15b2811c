// A stand-in level: its water bubbles rising and the setting panel's next button pulsing, while
// a finger rubs the middle of the screen. (A stand-in until level 3's own scene takes its row.)
#include "LevelBench.h"

namespace {
constexpr eng::Vec2 kMiddle{384, 650};
}

PELORIN_LEVEL_MOMENT(standin_bubbles_and_rub,
                     {
                         .name = "level3_standin/bubbles_next_pulsing_rub",
                         .level = 3,
                         .setUp =
                             [](LevelBench& b) {
                                 b.advance(3.0);  // the bubbles are up and the next button pulses
                                 b.press(b.inLayer(kMiddle));
                             },
                         .eachFrame = [](LevelBench& b, int i) { b.rubStep(b.inLayer(kMiddle), 40, i + 1); },
                     });
