// A node of menu items with one swallowing touch listener.
//
// A touch that begins on a visible, enabled item selects it (and is claimed; nothing below sees
// it); the item stays selected while the finger rests on it, and lifting the finger on it
// activates it. A touch that begins on a disabled or hidden item, or anywhere on a hidden or
// disabled menu, is not claimed. Item positions are in the menu's space; the menu sits at (0, 0)
// with anchor (0, 0) until placed. One finger at a time works the menu.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Node.h"

namespace eng {

class Touch;
class TouchListener;

class Menu : public Node {
public:
    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* create(const std::vector<MenuItem*>& items);

    // A disabled menu ignores every touch.
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    // The item a finger is working now, or null.
    MenuItem* getSelectedItem() const { return selected_.get(); }
    // The topmost visible, enabled item under a world point, or null.
    MenuItem* itemAt(Vec2 world);

    void onEnter() override;

protected:
    Menu();

private:
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch, bool cancelled);

    RefPtr<TouchListener> listener_;
    RefPtr<MenuItem> selected_;
    int trackedId_ = -1;
    bool enabled_ = true;
};

}  // namespace eng
