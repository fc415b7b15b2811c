// The flattened drawing order of a scene: the tree walk appends entries, the renderer sorts them
// by global drawing order (ties keep tree order) and draws them.
#pragma once

#include <vector>

#include "engine/base/Geometry.h"

namespace eng {

class Node;

struct DrawEntry {
    enum class Kind { Draw, BeginClip, EndClip };
    Kind kind = Kind::Draw;
    Node* node = nullptr;
    Affine world;
    uint8_t opacity = 255;
    Color3B color;
    float globalZ = 0;
    unsigned sequence = 0;
};

struct DrawList {
    std::vector<DrawEntry> entries;
    unsigned nextSequence = 0;

    void add(Node* node, const Affine& world, uint8_t opacity, Color3B color,
             DrawEntry::Kind kind = DrawEntry::Kind::Draw);
    // Stable sort by global drawing order; a clip sorts as one unit at its own order and its
    // entries sort among themselves inside it.
    void sort();
    void clear() {
        entries.clear();
        nextSequence = 0;
    }
};

}  // namespace eng
