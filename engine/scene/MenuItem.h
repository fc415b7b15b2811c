// Menu items: nodes that a Menu selects while a finger rests on them and activates when the
// finger lifts on them. MenuItemSprite shows one of three child pictures (normal, selected,
// disabled); MenuItemImage builds them from file names. The callback may remove the item or its
// menu: nodes are destroyed only after the event.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace eng {

class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem*)>;

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    // A disabled item ignores taps.
    virtual void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    // The menu selects an item while a finger that began on it rests on it.
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }
    // Runs the callback (the menu calls it when a tap is released on the item).
    virtual void activate();
    // Whether a world point lies on the item.
    bool contains(Vec2 world) const;

protected:
    MenuItem();
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

class MenuItemSprite : public MenuItem {
public:
    // The item takes the normal picture's size; selected and disabled may be null (the normal
    // picture shows instead).
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr,
                                  Callback callback = {});
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selectedImage_; }
    Node* getDisabledImage() const { return disabled_; }

    void setEnabled(bool on) override;
    void selected() override;
    void unselected() override;

protected:
    MenuItemSprite() = default;
    void replaceImage(Node*& slot, Node* image);
    void showImages();
    // Children of the item; these members only point.
    Node* normal_ = nullptr;
    Node* selectedImage_ = nullptr;
    Node* disabled_ = nullptr;
};

class MenuItemImage : public MenuItemSprite {
public:
    // Same picture for the normal and the selected state.
    static MenuItemImage* create(const std::string& picture, Callback callback = {});
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 Callback callback = {});
    // Shows another picture in both the normal and the selected state.
    void setPicture(const std::string& picture);

protected:
    MenuItemImage() = default;
};

}  // namespace eng
