#include "engine/scene/Menu.h"

#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/WidgetHit.h"

namespace eng {

Menu::Menu() {
    contentSize_ = Director::instance().getVisibleSize();
    listener_ = widgetTouchListener([this](Touch* t) { return onTouchBegan(t); },
                                    [this](Touch* t) { onTouchMoved(t); },
                                    [this](Touch* t, bool cancelled) { onTouchEnded(t, cancelled); });
}

Menu* Menu::create() { return new Menu(); }

Menu* Menu::create(std::initializer_list<MenuItem*> items) { return create(std::vector<MenuItem*>(items)); }

Menu* Menu::create(const std::vector<MenuItem*>& items) {
    auto* menu = new Menu();
    for (MenuItem* item : items)
        if (item) menu->addChild(item);
    return menu;
}

void Menu::onEnter() {
    Node::onEnter();
    // Registered again after a clean-up removal, so a menu taken out and put back still works.
    EventDispatcher::instance().addListener(listener_.get(), this);
}

MenuItem* Menu::itemAt(Vec2 world) {
    if (!enabled_ || !isShownInTree(this)) return nullptr;
    sortChildrenIfNeeded();
    const auto& kids = Node::getChildren();
    // Topmost first: later in drawing order wins where items overlap.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->contains(world)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    if (touchStillDown(trackedId_)) return false;
    if (selected_) selected_->unselected();  // left lit by a touch that vanished
    selected_.reset();
    trackedId_ = -1;
    MenuItem* item = itemAt(touch->getLocation());
    if (!item) return false;
    trackedId_ = touch->getId();
    selected_ = item;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (touch->getId() != trackedId_ || !selected_) return;
    // Only the item the touch began on can be chosen; it lights up while the finger is on it.
    bool over = itemAt(touch->getLocation()) == selected_.get();
    if (over && !selected_->isSelected())
        selected_->selected();
    else if (!over && selected_->isSelected())
        selected_->unselected();
}

void Menu::onTouchEnded(Touch* touch, bool cancelled) {
    if (touch->getId() != trackedId_) return;
    trackedId_ = -1;
    RefPtr<MenuItem> item = std::move(selected_);
    selected_.reset();
    if (!item) return;
    item->unselected();
    // An item removed, hidden or switched off meanwhile is no longer found here.
    if (!cancelled && itemAt(touch->getLocation()) == item.get()) item->activate();
}

}  // namespace eng
