// Drawing a node tree: flatten it into a draw list, sort by global drawing order, draw each entry.
#pragma once

#include "engine/base/Geometry.h"

namespace eng {

class Node;
class Renderer;
struct DrawList;

// Draws root and its visible subtree; root's own transform applies under parentWorld.
void drawNodeTree(Renderer& renderer, Node* root, const Affine& parentWorld = Affine::identity());
// Draws an already sorted list: Draw and BeginClip entries through their node's draw (a clipping
// node draws its clip shape there), EndClip by closing the innermost clip.
void drawList(Renderer& renderer, const DrawList& list);

}  // namespace eng
