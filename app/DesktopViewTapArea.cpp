/*
 * Makes flat boxes and tests touches in a box's own space, so its parents' transforms count.
 */
#include "app/DesktopViewTapArea.h"

namespace app {

DesktopViewTapArea* DesktopViewTapArea::create(eng::Color4B color, float width, float height,
                                               std::function<void()> onTap) {
    auto* area = new DesktopViewTapArea();
    area->init();
    area->setContentSize({width, height});
    area->setColor({color.r, color.g, color.b});
    area->setOpacity(color.a);
    area->onTap_ = std::move(onTap);
    return area;
}

bool DesktopViewTapArea::hit(eng::Vec2 world) const {
    // The walk starts at the box itself, so hiding it or one ancestor is enough to miss.
    for (const eng::Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    eng::Vec2 local = convertToNodeSpace(world);
    eng::Size s = getContentSize();
    // Edges count as inside.
    return local.x >= 0 && local.y >= 0 && local.x <= s.width && local.y <= s.height;
}

void DesktopViewTapArea::tap() const {
    if (onTap_) onTap_();
}

}  // namespace app
