#include "engine/scene/DrawList.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace eng {

void DrawList::add(Node* node, const Affine& world, uint8_t opacity, Color3B color, DrawEntry::Kind kind) {
    entries.push_back({kind, node, world, opacity, color, node->getGlobalZOrder(), nextSequence++});
}

void DrawList::sort() {
    bool mixed = false;
    for (const auto& e : entries)
        if (e.globalZ != 0) mixed = true;
    if (!mixed) return;
    std::stable_sort(entries.begin(), entries.end(),
                     [](const DrawEntry& a, const DrawEntry& b) { return a.globalZ < b.globalZ; });
}

}  // namespace eng
