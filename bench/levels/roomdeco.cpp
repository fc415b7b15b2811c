// The room decoration's busiest moment: the whole room furnished (a wall and a floor the size of
// the screen under six pieces), the item strip scrolling under a finger.
#include "LevelBench.h"

PELORIN_LEVEL_MOMENT(roomdeco_scrolling_items,
                     {
                         .name = "level9_roomdeco/full_room_scrolling_items",
                         .level = 9,
                         .setUp =
                             [](LevelBench& b) {
                                 b.advance(2.0);
                                 b.press(LevelBench::inPanel({500, 250}, 1.3f));
                             },
                         .eachFrame =
                             [](LevelBench& b, int i) {
                                 float x = 500.0f - 200.0f * (i % 40) / 40.0f;
                                 b.move(LevelBench::inPanel({x, 250}, 1.3f));
                             },
                     });
