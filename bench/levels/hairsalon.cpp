// The hair salon's busiest moment: the dryer half-way, blowing bubbles as it is rubbed over the
// hair while the dyed set fades out and the finished hairdo fades in, over all thirteen stacked
// hair pictures (most of them at opacity 0, which must cost nothing to draw).
#include "LevelBench.h"

namespace {

constexpr float kPanelShift = 1.1f;
constexpr eng::Vec2 kOverHair{380, 900};

// Takes the tool at its place on the tray and gives it n strokes over the hair, then lifts.
void strokes(LevelBench& b, eng::Vec2 slot, int n, bool lift = true) {
    b.press(LevelBench::inPanel(slot, kPanelShift));
    b.frames(1);
    for (int k = 1; k <= n; ++k) {
        b.rubStep(b.inLayer(kOverHair), 40, k);
        b.frames(1);
    }
    if (lift) b.release(b.inLayer(kOverHair));
    b.frames(1);
}

void playToTheDryer(LevelBench& b) {
    const eng::Vec2 care[] = {{131, 122}, {398, 128}, {645, 135}, {118, 108}};
    for (eng::Vec2 tool : care) {
        strokes(b, tool, 251);
        b.advance(3.1);
    }
    b.tap(LevelBench::inPanel({329, 161}, kPanelShift));  // the colour tool
    b.advance(1.1);
    strokes(b, {130, 150}, 246);  // the red dye
    b.advance(3.1);
    strokes(b, {514, 143}, 60, false);  // the dryer, still in hand
}

}  // namespace

PELORIN_LEVEL_MOMENT(hairsalon_dryer_half_way,
                     {
                         .name = "level2/dryer_half_way",
                         .level = 2,
                         .setUp = playToTheDryer,
                         .eachFrame = [](LevelBench& b,
                                         int i) { b.rubStep(b.inLayer(kOverHair), 40, 61 + i); },
                     });
