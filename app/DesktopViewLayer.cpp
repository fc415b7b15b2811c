/*
 * Finds which tap area a touch belongs to and turns a press and release on the same area into a
 * tap. init() only creates the listeners; attachTo() registers them and is meant to be called
 * again and again, as DesktopView does each frame. pressed_ and trackedId_ describe the one finger
 * being followed and are set and cleared together.
 */
#include "app/DesktopViewLayer.h"

namespace app {

namespace {

void setDrawOrder(eng::Node* node, float order) {
    node->setGlobalZOrder(order);
    for (eng::Node* child : node->getChildren()) setDrawOrder(child, order);
}

// Children are kept in drawing order, so the last one drawn is the one on top.
DesktopViewTapArea* topmostArea(const eng::Node* node, eng::Vec2 world) {
    // A hidden node rules out its whole subtree.
    if (!node->isVisible()) return nullptr;
    const auto& kids = node->getChildren();
    // The search runs against the drawing order: children at depth 0 and up, then the node itself,
    // then children below 0. Labels and badges are not tap areas, so a touch on a banner's "AD"
    // finds the strip behind it.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        if ((*it)->getLocalZOrder() < 0) continue;
        if (DesktopViewTapArea* area = topmostArea(*it, world)) return area;
    }
    auto* self = dynamic_cast<DesktopViewTapArea*>(const_cast<eng::Node*>(node));
    if (self && self->hit(world)) return self;
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        if ((*it)->getLocalZOrder() >= 0) continue;
        if (DesktopViewTapArea* area = topmostArea(*it, world)) return area;
    }
    return nullptr;
}

}  // namespace

DesktopViewLayer* DesktopViewLayer::create() {
    auto* layer = new DesktopViewLayer();
    layer->init();
    return layer;
}

bool DesktopViewLayer::init() {
    if (!eng::Layer::init()) return false;
    setGlobalZOrder(kDrawOrder);
    touchListener_ = eng::TouchListener::create();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](eng::Touch* t) { return touchBegan(t); };
    touchListener_->onTouchEnded = [this](eng::Touch* t) { touchEnded(t); };
    touchListener_->onTouchCancelled = [this](eng::Touch*) {
        pressed_ = nullptr;
        trackedId_ = -1;
    };
    keyListener_ = eng::KeyboardListener::create();
    keyListener_->onKeyReleased = [this](eng::KeyCode key) {
        if (key == eng::KeyCode::Back && onBackKey) onBackKey();
    };
    return true;
}

void DesktopViewLayer::attachTo(eng::Scene* scene) {
    if (!scene) return;
    if (getParent() != scene) {
        eng::RefPtr<DesktopViewLayer> keep(this);  // the old scene may hold the last reference
        removeFromParent(false);
        scene->addChild(this);
        // A press begun in the old scene must not become a tap in the new one.
        pressed_ = nullptr;
        trackedId_ = -1;
    }
    // Both are no-ops while still registered.
    eng::EventDispatcher::instance().addListener(touchListener_.get(), this);
    eng::EventDispatcher::instance().addListener(keyListener_.get(), this);
}

void DesktopViewLayer::applyDrawOrder() { setDrawOrder(this, kDrawOrder); }

DesktopViewTapArea* DesktopViewLayer::areaAt(eng::Vec2 world) const { return topmostArea(this, world); }

bool DesktopViewLayer::touchBegan(eng::Touch* touch) {
    // One finger at a time works the view; others still land on it when it covers them.
    DesktopViewTapArea* area = areaAt(touch->getLocation());
    if (!area) return false;
    // With finger 0 held on the X, finger 1 on the shade is claimed too but not tracked, so
    // lifting it taps nothing.
    if (trackedId_ < 0) {
        pressed_ = area;
        trackedId_ = touch->getId();
    }
    return true;
}

void DesktopViewLayer::touchEnded(eng::Touch* touch) {
    if (touch->getId() != trackedId_) return;
    // The local reference keeps the area alive if its handler removes it from the tree. The state
    // is cleared before tap(), so the handler finds the layer ready for a new press. An area that
    // was removed or covered since the press is not tapped.
    eng::RefPtr<DesktopViewTapArea> pressed = pressed_;
    pressed_ = nullptr;
    trackedId_ = -1;
    if (pressed && pressed->getParent() && areaAt(touch->getLocation()) == pressed.get()) pressed->tap();
}

}  // namespace app
