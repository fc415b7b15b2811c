// The states of a tool slot in a level's tool panel, kept in the slot sprite's own properties
// as every level reads them: hidden (not visible), dimmed (opacity 100, waiting its turn), lit
// (opacity 255, the one to take now), taken (tag 10, its copy is in the child's hand) and
// parked (scale 0, not brought in yet).
#pragma once

#include <vector>

#include "engine/Engine.h"

namespace ToolSlot {

constexpr int kTakenTag = 10;
constexpr int kDimmed = 100;
constexpr int kLit = 255;

inline void dim(eng::Node* slot) { slot->setOpacity(kDimmed); }
inline void light(eng::Node* slot) { slot->setOpacity(kLit); }
inline void park(eng::Node* slot) { slot->setScale(0); }
// Hidden and tagged as in use while its copy is dragged.
void take(eng::Node* slot);
// Back in the panel after its copy was dropped: shown again, no longer tagged.
void giveBack(eng::Node* slot);
// Dimmed at scale 0, then growing to full size over t seconds (a group of tools coming in).
void bringIn(eng::Node* slot, float t);

// A tool can be picked when it is visible, not taken, lit and not parked. The scale test
// matters: a parked tool's empty box still contains its own position.
bool isPickable(const eng::Node* slot);

// The first pickable slot (in list order) whose world box contains the world point, or -1.
template <class SlotList>
int pick(const SlotList& slots, eng::Vec2 world);

// Whether a slot's world box contains the world point (helper of pick).
bool slotHit(const eng::Node* slot, eng::Vec2 world);

template <class SlotList>
int pick(const SlotList& slots, eng::Vec2 world) {
    int index = 0;
    for (const eng::Node* slot : slots) {
        if (slot && isPickable(slot) && slotHit(slot, world)) return index;
        ++index;
    }
    return -1;
}

}  // namespace ToolSlot
