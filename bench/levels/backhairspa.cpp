// The back hair spa's busiest moment: the shower in hand over the foamed hair, its water emitter
// streaming and its loop playing, the foam thinning and the drops rising with every move, while
// the water bubbles rise behind her.
#include "LevelBench.h"

#include "game/levels/backhairspa/BackHairSpa.h"
#include "game/toolkit/HitTest.h"
#include "game/toolkit/ToolSlot.h"

namespace {

BackHairSpa* spa(LevelBench& b) { return dynamic_cast<BackHairSpa*>(b.layer()); }

// Takes tool k from its slot (once lit) and rubs it over the hair for the given moves.
void rubTool(LevelBench& b, int k, eng::Vec2 finger, int moves) {
    b.until([&] { return ToolSlot::isPickable(spa(b)->getTool(k)); }, 6.0);
    b.press(worldPosition(spa(b)->getTool(k)));
    b.frames(1);
    for (int i = 1; i <= moves; ++i) {
        b.rubStep(b.inLayer(finger), 40, i);
        b.frames(1);
    }
}

constexpr eng::Vec2 kOverFoam{402, 602};
constexpr eng::Vec2 kBrushOver{402, 550};
constexpr eng::Vec2 kShowerOver{470, 550};

}  // namespace

PELORIN_LEVEL_MOMENT(backhairspa_shower_over_foam,
                     {
                         .name = "level3/shower_over_the_foamed_hair",
                         .level = 3,
                         .setUp =
                             [](LevelBench& b) {
                                 rubTool(b, BackHairSpa::kShampoo, kOverFoam, 1);
                                 b.release(b.inLayer(kOverFoam));
                                 rubTool(b, BackHairSpa::kBrush, kBrushOver, 241);
                                 b.release(b.inLayer(kBrushOver));
                                 rubTool(b, BackHairSpa::kShower, kShowerOver, 30);  // the water flows
                             },
                         .eachFrame = [](LevelBench& b, int i) { b.rubStep(b.inLayer(kShowerOver), 40, 31 + i); },
                     });
