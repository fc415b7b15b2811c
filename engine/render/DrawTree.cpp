#include "engine/render/DrawTree.h"

#include <memory>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/DrawList.h"
#include "engine/scene/Node.h"

namespace eng {

namespace {

// Lists are reused between frames; a tree drawn while another is being drawn (a clip shape, a
// render target filled from an event during a frame) takes the next list down.
std::vector<std::unique_ptr<DrawList>> gLists;
size_t gDepth = 0;

}  // namespace

void drawNodeTree(Renderer& renderer, Node* root, const Affine& parentWorld) {
    if (!root) return;
    if (gDepth == gLists.size()) gLists.push_back(std::make_unique<DrawList>());
    DrawList& list = *gLists[gDepth++];
    list.clear();
    root->visit(list, parentWorld, 255, Color3B::white());
    list.sort();
    drawList(renderer, list);
    list.clear();
    --gDepth;
}

void drawList(Renderer& renderer, const DrawList& list) {
    for (const DrawEntry& e : list.entries) {
        switch (e.kind) {
            case DrawEntry::Kind::Draw:
            case DrawEntry::Kind::BeginClip:
                e.node->draw(renderer, e.world, e.opacity, e.color);
                break;
            case DrawEntry::Kind::EndClip:
                renderer.popClip();
                break;
        }
    }
}

}  // namespace eng
