#include "engine/scene/DrawList.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace eng {

namespace {

// One thing that sorts as a whole: a plain entry, or a clip from its BeginClip to its EndClip.
struct Unit {
    size_t first, last;  // [first, last)
    float globalZ;
};

// Sorts entries [begin, end) by global order, a clip counting as one unit at its clip node's own
// order; inside each clip its entries sort the same way, so nothing escapes the clip's brackets.
void sortRange(std::vector<DrawEntry>& entries, size_t begin, size_t end) {
    std::vector<Unit> units;
    bool mixed = false;
    for (size_t i = begin; i < end;) {
        size_t j = i + 1;
        if (entries[i].kind == DrawEntry::Kind::BeginClip) {
            int depth = 1;
            for (; j < end && depth > 0; ++j) {
                if (entries[j].kind == DrawEntry::Kind::BeginClip) ++depth;
                if (entries[j].kind == DrawEntry::Kind::EndClip) --depth;
            }
            sortRange(entries, i + 1, depth == 0 ? j - 1 : j);
        }
        units.push_back({i, j, entries[i].globalZ});
        mixed = mixed || units.back().globalZ != units.front().globalZ;
        i = j;
    }
    if (!mixed) return;
    std::stable_sort(units.begin(), units.end(), [](const Unit& a, const Unit& b) { return a.globalZ < b.globalZ; });
    std::vector<DrawEntry> sorted;
    sorted.reserve(end - begin);
    for (const Unit& u : units) sorted.insert(sorted.end(), entries.begin() + u.first, entries.begin() + u.last);
    std::move(sorted.begin(), sorted.end(), entries.begin() + begin);
}

}  // namespace

void DrawList::add(Node* node, const Affine& world, uint8_t opacity, Color3B color, DrawEntry::Kind kind) {
    entries.push_back({kind, node, world, opacity, color, node->getGlobalZOrder(), nextSequence++});
}

void DrawList::sort() {
    bool mixed = false;
    for (const auto& e : entries)
        if (e.globalZ != 0) mixed = true;
    if (!mixed) return;
    sortRange(entries, 0, entries.size());
}

}  // namespace eng
