// A coloured box of the desktop view that takes the touches landing on it: a button when it has
// a tap handler, a blocker (a banner, a dimmed backdrop) when it has none.
#pragma once

#include <functional>

#include "engine/scene/Scene.h"

namespace app {

class DesktopViewTapArea : public eng::LayerColor {
public:
    // A box of width x height design units, its bottom left corner at its position.
    static DesktopViewTapArea* create(eng::Color4B color, float width, float height,
                                      std::function<void()> onTap = {});

    // Whether a world point lies on the box (and the box and its parents are shown).
    bool hit(eng::Vec2 world) const;
    // Runs the tap handler (a blocker does nothing).
    void tap() const;
    bool isButton() const { return static_cast<bool>(onTap_); }

private:
    DesktopViewTapArea() = default;
    std::function<void()> onTap_;
};

}  // namespace app
