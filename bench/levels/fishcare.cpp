// Fish care at its end: the second cream spot's burst still falling while the finale's fountain
// rises, the water bubbles and the blinking fish, the next button pulsing and a finger rubbing
// the fish. The earlier steps are skipped by lighting the cream tube directly.
#include "LevelBench.h"
#include "game/levels/fishcare/FishCareView.h"

namespace {
constexpr eng::Vec2 kAboveFinger{0, 50};
constexpr eng::Vec2 kRubAt{440, 640};
}  // namespace

PELORIN_LEVEL_MOMENT(fishcare_finale,
                     {
                         .name = "level11/cream_done_finale_rub",
                         .level = 11,
                         .setUp =
                             [](LevelBench& b) {
                                 auto* view = dynamic_cast<FishCareView*>(b.layer());
                                 if (!view) return;
                                 b.advance(2.1);  // the touch listener is there
                                 for (int k = FishCareView::kTissue; k < FishCareView::kCream; ++k) {
                                     view->ToolsEntry(k);
                                     b.advance(0.6);
                                 }
                                 for (eng::Sprite* spot : view->getCreamSpots()) {
                                     eng::Vec2 slot =
                                         view->getTool(FishCareView::kCream)
                                             ->getParent()
                                             ->convertToWorldSpace(
                                                 view->getTool(FishCareView::kCream)->getPosition());
                                     b.press(slot);
                                     b.frames(1);
                                     b.move(b.inLayer(spot->getPosition() - kAboveFinger));
                                     b.frames(1);
                                     b.release(b.inLayer(spot->getPosition() - kAboveFinger));
                                     b.advance(1.6);
                                 }
                                 b.advance(1.45);  // the finale fountain has just risen
                                 b.press(b.inLayer(kRubAt));
                             },
                         .eachFrame = [](LevelBench& b, int i) { b.rubStep(b.inLayer(kRubAt), 40, i + 1); },
                     });
