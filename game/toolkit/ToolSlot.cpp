/*
 * Moves a slot between its panel states by changing tag, visibility, opacity and scale, which
 * isPickable reads back together.
 */
#include "game/toolkit/ToolSlot.h"

#include "game/toolkit/HitTest.h"

using namespace eng;

namespace ToolSlot {

void take(Node* slot) {
    slot->setVisible(false);
    slot->setTag(kTakenTag);
}

void giveBack(Node* slot) {
    slot->setTag(0);
    slot->setVisible(true);
}

void bringIn(Node* slot, float t) {
    // Dimmed and scaled to 0 before the action, so the slot grows from nothing and stays
    // unpickable until lit.
    dim(slot);
    park(slot);
    slot->runAction(ScaleTo::create(t, 1.0f));
}

bool isPickable(const Node* slot) {
    return slot->isVisible() && slot->getTag() != kTakenTag && slot->getOpacity() == kLit &&
           slot->getScaleX() > 0 && slot->getScaleY() > 0;
}

bool slotHit(const Node* slot, Vec2 world) { return boxContains(slot, world); }

}  // namespace ToolSlot
