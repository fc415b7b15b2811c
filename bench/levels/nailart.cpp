// Level 5's busiest moment: the shower rinsing the foamed hand, its spray falling and its loop
// playing, while the foam fades and the water drops come up over the hand.
#include <vector>

#include "LevelBench.h"

namespace {
constexpr eng::Vec2 kScrubSlot{102, 796}, kBrushSlot{102, 641}, kShowerSlot{102, 486};
constexpr eng::Vec2 kScrubOn{461, 379}, kBrushOn{461, 350}, kShowerOn{500, 350};

// From a slot onto the hand, then back and forth over it.
std::vector<eng::Vec2> over(LevelBench& b, eng::Vec2 slot, eng::Vec2 on, int strokes) {
    std::vector<eng::Vec2> points{b.inLayer(slot), b.inLayer(on)};
    for (int i = 0; i < strokes; ++i) points.push_back(b.inLayer(on + eng::Vec2{i % 2 ? -20.f : 20.f, 0}));
    return points;
}
}  // namespace

PELORIN_LEVEL_MOMENT(nailart_shower_rinse,
                     {
                         .name = "level5/shower_rinsing_the_foam",
                         .level = 5,
                         .setUp =
                             [](LevelBench& b) {
                                 b.advance(1.0);
                                 b.dragPath({b.inLayer(kScrubSlot), b.inLayer(kScrubOn)}, 0.3);
                                 b.advance(4.2);  // the bottle pours and the brush lights up
                                 b.dragPath(over(b, kBrushSlot, kBrushOn, 60), 6.0);
                                 b.advance(2.5);  // the shower lights up
                                 b.press(b.inLayer(kShowerSlot));
                                 b.frames(1);
                                 b.move(b.inLayer(kShowerOn));
                                 b.frames(30);  // the spray is up
                             },
                         .eachFrame = [](LevelBench& b, int i) { b.rubStep(b.inLayer(kShowerOn), 20, i + 1); },
                     });
