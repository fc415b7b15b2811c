// Make-up's busiest moment: the category strip dragged back and forth over the face, every
// make-up piece on.
#include "LevelBench.h"

PELORIN_LEVEL_MOMENT(makeup_scrolling_categories,
                     {
                         .name = "level4_makeup/scrolling_the_category_strip",
                         .level = 4,
                         .setUp =
                             [](LevelBench& b) {
                                 b.advance(2.0);
                                 b.press(LevelBench::inPanel({600, 123}, 1.3f));
                             },
                         .eachFrame =
                             [](LevelBench& b, int i) {
                                 float x = 600.0f - 400.0f * (i % 60) / 60.0f;
                                 b.move(LevelBench::inPanel({x, 123}, 1.3f));
                             },
                     });
