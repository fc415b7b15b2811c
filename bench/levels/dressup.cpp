// Dress-up's busiest moment: the item strip scrolling under a dragging finger while the mermaid
// blinks and the bubbles rise.
#include "LevelBench.h"

namespace {
constexpr eng::Vec2 kStrip{102, 620};
}

PELORIN_LEVEL_MOMENT(dressup_scrolling_items,
                     {
                         .name = "level7_dressup/scrolling_the_item_strip",
                         .level = 7,
                         .setUp =
                             [](LevelBench& b) {
                                 b.advance(2.0);
                                 b.press(b.inLayer(kStrip));
                             },
                         .eachFrame =
                             [](LevelBench& b, int i) {
                                 float y = kStrip.y + 150.0f * ((i / 30) % 2 ? -1.0f : 1.0f) * (i % 30) / 30.0f;
                                 b.move(b.inLayer({kStrip.x, y}));
                             },
                     });
