// The tail care level's two busiest moments: the jigsaw open over the whole level (its veil, board
// and tray, 31 hint overlays on top of the level's 21) with a piece dragged about while the burst
// of the piece just placed still sparkles; and the cotton ball wiping two stains at once until
// both burst.
#include "LevelBench.h"
#include "game/levels/mermaidtail/MermaidTailClean.h"
#include "game/levels/mermaidtail/MermaidTailClean_Jigsaw.h"
#include "game/toolkit/LevelPopup.h"

namespace {

MermaidTailClean* tailLevel(LevelBench& b) { return dynamic_cast<MermaidTailClean*>(b.layer()); }

eng::Vec2 centreOf(eng::Node* node) {
    eng::Size s = node->getContentSize();
    eng::Vec2 a = node->getAnchorPoint();
    return node->convertToWorldSpace({a.x * s.width, a.y * s.height});
}

constexpr eng::Vec2 kHeld{0, 50};               // what is in the hand sits 50 above the finger
constexpr eng::Vec2 kAwayFromPlaces{560, 520};  // the dragged piece wanders here, off its place
constexpr eng::Vec2 kBetweenStains{370, 947};   // the cotton ball meets stains 2 and 3 here

}  // namespace

PELORIN_LEVEL_MOMENT(
    mermaidtail_jigsaw_drag,
    {
        .name = "level6/jigsaw_piece_dragged_after_a_burst",
        .level = 6,
        .setUp =
            [](LevelBench& b) {
                b.advance(2.1);
                MermaidTailClean* level = tailLevel(b);
                if (!level) return;
                auto* jigsaw = SceneFrame::makeLayer<MermaidTailClean_Jigsaw>();
                if (!jigsaw) return;
                LevelPopup::open(jigsaw, level);
                b.advance(0.6);
                b.press(centreOf(jigsaw->getThumbnails()[0]));
                b.move(level->convertToWorldSpace(jigsaw->getPlacedPieces()[0]->getPosition() - kHeld));
                b.frames(1);
                b.release(level->convertToWorldSpace(jigsaw->getPlacedPieces()[0]->getPosition() - kHeld));
                b.advance(0.65);
                b.press(centreOf(jigsaw->getThumbnails()[1]));
                b.frames(1);
            },
        .eachFrame = [](LevelBench& b, int i) { b.rubStep(b.inLayer(kAwayFromPlaces), 60, i + 1); },
    });

PELORIN_LEVEL_MOMENT(mermaidtail_cotton_two_stains,
                     {
                         .name = "level6/cotton_ball_wiping_two_stains_to_their_burst",
                         .level = 6,
                         .setUp =
                             [](LevelBench& b) {
                                 b.advance(2.1);
                                 MermaidTailClean* level = tailLevel(b);
                                 if (!level) return;
                                 level->ToolsEntry(3);  // the second row of tools
                                 level->ToolsEntry(4);  // the cotton ball lit
                                 b.advance(0.6);
                                 b.press(centreOf(level->getThumbnails()[5]));
                                 b.frames(1);
                             },
                         .eachFrame = [](LevelBench& b,
                                         int i) { b.rubStep(b.inLayer(kBetweenStains - kHeld), 4, i + 1); },
                     });
