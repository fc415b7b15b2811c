/*
 * Turns touches into button events and draws one of three pictures to match the state. A touch
 * accepted by onTouchBegan is followed by its id until onTouchEnded; other touches are ignored
 * meanwhile. Each step is passed on to the enclosing scroll view, which may claim the drag and so
 * cancel the press. In every touch method notify comes after the state changes, so the handler
 * sees the button up to date.
 */
#include "engine/scene/Button.h"

#include "engine/event/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/WidgetHit.h"

namespace eng {

Button::Button() {
    anchor_ = {0.5f, 0.5f};
    listener_ = widgetTouchListener([this](Touch* t) { return onTouchBegan(t); },
                                    [this](Touch* t) { onTouchMoved(t); },
                                    [this](Touch* t, bool cancelled) { onTouchEnded(t, cancelled); });
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    auto* button = new Button();
    button->loadTextures(normal, pressed, disabled);
    return button;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
    normal_ = Sprite::create(normal);
    // An empty or repeated name shares the normal sprite rather than making a second one.
    pressedPicture_ =
        pressed.empty() || pressed == normal ? normal_ : RefPtr<Sprite>(Sprite::create(pressed));
    disabled_ = disabled.empty() || disabled == normal ? normal_ : RefPtr<Sprite>(Sprite::create(disabled));
    setContentSize(normal_->getContentSize());
}

void Button::onEnter() {
    Node::onEnter();
    // Registered again after a clean-up removal, so a button taken out and put back still works.
    EventDispatcher::instance().addListener(listener_.get(), this);
}

void Button::setEnabled(bool on) {
    enabled_ = on;
    // A touch under way is still tracked, but hitTest now fails, so lifting the finger gives
    // Cancelled.
    if (!on) pressed_ = false;
}

Sprite* Button::getShownPicture() const {
    if (!enabled_) return disabled_.get();
    return pressed_ ? pressedPicture_.get() : normal_.get();
}

bool Button::hitTest(Vec2 world) const {
    if (!enabled_ || !isShownInTree(this) || !contentContains(this, world)) return false;
    ScrollView* view = ScrollView::enclosing(this);
    return !view || view->isPointInView(world);
}

void Button::draw(Renderer& r, const Affine& world, uint8_t opacity, Color3B color) {
    Sprite* face = getShownPicture();
    Texture* texture = face ? face->getTexture() : nullptr;
    if (!texture || !texture->valid() || (opacity == 0 && blend_.clearSourceKeepsDestination())) return;
    // A picture of another size than the normal one stays centred on the button.
    Size s = face->getContentSize();
    // With a normal picture of 100 x 40 and a pressed one of 90 x 36, the pressed one is shifted
    // by 5 and 2.
    Affine centred =
        world * Affine::translation((contentSize_.width - s.width) / 2, (contentSize_.height - s.height) / 2);
    QuadVertex v[4];
    face->fillQuad(v, centred, opacity, color, {0, 0, s.width, s.height});
    r.drawQuad(texture, v, blend_);
}

bool Button::onTouchBegan(Touch* touch) {
    // One finger at a time: a second is refused while the tracked one is down.
    if (touchStillDown(trackedId_) || !hitTest(touch->getLocation())) return false;
    trackedId_ = touch->getId();
    pressed_ = true;
    takenOver_ = false;
    scroll_ = ScrollView::enclosing(this);
    if (scroll_) scroll_->childTouchBegan(touch);
    notify(TouchEventKind::Began);
    return true;
}

void Button::onTouchMoved(Touch* touch) {
    if (touch->getId() != trackedId_) return;
    // The scroll view is told even after it has taken over, or the scrolling would stop following
    // the finger.
    bool scrolling = scroll_ && scroll_->childTouchMoved(touch);
    if (takenOver_) return;
    if (scrolling) {
        takenOver_ = true;
        pressed_ = false;
        notify(TouchEventKind::Cancelled);
        return;
    }
    // Sliding off the button releases it and sliding back presses it again, without ending the
    // touch.
    pressed_ = hitTest(touch->getLocation());
    notify(TouchEventKind::Moved);
}

void Button::onTouchEnded(Touch* touch, bool cancelled) {
    if (touch->getId() != trackedId_) return;
    trackedId_ = -1;
    // The local reference keeps the scroll view alive through the calls below, while the member is
    // already clear for the next touch.
    RefPtr<ScrollView> view = std::move(scroll_);
    scroll_.reset();
    if (view) {
        if (cancelled)
            view->childTouchCancelled(touch);
        else
            view->childTouchEnded(touch);
    }
    pressed_ = false;
    // Cancelled was sent when the scroll view took over; a second closing event must not follow.
    if (takenOver_) return;
    bool inside = !cancelled && hitTest(touch->getLocation());
    notify(inside ? TouchEventKind::Ended : TouchEventKind::Cancelled);
}

void Button::notify(TouchEventKind kind) {
    if (!handler_) return;
    Handler handler = handler_;  // the handler may replace itself
    handler(this, kind);
}

}  // namespace eng
