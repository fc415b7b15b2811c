// The face spa's busiest moment: the shower rinsing the foam off, its spray of drops riding on
// it, the water and the foam changing on every move, until the step ends with its burst, praise
// and the shower flying off (the 126th move falls in the timed frames).
#include "LevelBench.h"

namespace {
constexpr eng::Vec2 kSoapSlot{153, 88};  // on the shelf, lowered by HeightAdjust / 1.2
constexpr eng::Vec2 kShowerSlot{391, 151};
constexpr eng::Vec2 kFace{380, 430};  // a finger here holds either tool over the face
constexpr float kRubRadius = 40;

// Down on a slot, then a move a frame over the face (the finger stays down).
void rubFromSlot(LevelBench& b, eng::Vec2 slot, int moves) {
    b.press(LevelBench::inPanel(slot, 1.2f));
    for (int n = 1; n <= moves; ++n) {
        b.rubStep(b.inLayer(kFace), kRubRadius, n);
        b.frames(1);
    }
}
}  // namespace

PELORIN_LEVEL_MOMENT(spa_shower_rinse,
                     {
                         .name = "level1/shower_rinsing_the_foam",
                         .level = 1,
                         .setUp =
                             [](LevelBench& b) {
                                 b.advance(0.5);
                                 rubFromSlot(b, kSoapSlot, 241);  // the soap foams the face
                                 b.release(b.inLayer(kFace));
                                 b.advance(2.2);  // the shower lights up
                                 rubFromSlot(b, kShowerSlot, 10);
                             },
                         .eachFrame = [](LevelBench& b,
                                         int i) { b.rubStep(b.inLayer(kFace), kRubRadius, 11 + i); },
                     });
