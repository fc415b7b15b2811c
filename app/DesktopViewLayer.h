// The desktop view's layer over the game: drawn above everything of the running scene and the
// first to hear its touches. Scenes come and go, so the layer moves into each new one (attachTo).
// A touch that begins on one of its tap areas is claimed and swallowed; lifting the finger on the
// same area taps it. Touches elsewhere go on to the game.
#pragma once

#include <functional>

#include "app/DesktopViewTapArea.h"
#include "engine/base/Ref.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Scene.h"

namespace app {

class DesktopViewLayer : public eng::Layer {
public:
    // Far above any drawing order the game uses.
    static constexpr float kDrawOrder = 1000000;

    static DesktopViewLayer* create();

    // Moves the layer into the scene when it is not there yet and registers its listeners again
    // (the old scene's clean-up removed them). A null scene leaves it where it is.
    void attachTo(eng::Scene* scene);
    // Gives every node under the layer its drawing order: the order is a node's own, not inherited.
    void applyDrawOrder();
    // The topmost shown tap area under a world point, or null.
    DesktopViewTapArea* areaAt(eng::Vec2 world) const;

    // Told when the back key is released while the layer is in the running scene.
    std::function<void()> onBackKey;

private:
    DesktopViewLayer() = default;
    bool init() override;
    bool touchBegan(eng::Touch* touch);
    void touchEnded(eng::Touch* touch);

    eng::RefPtr<eng::TouchListener> touchListener_;
    eng::RefPtr<eng::KeyboardListener> keyListener_;
    eng::RefPtr<DesktopViewTapArea> pressed_;  // the area the tracked finger went down on
    int trackedId_ = -1;
};

}  // namespace app
