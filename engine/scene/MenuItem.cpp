/*
 * Keeps an item's enabled and selected flags and turns them into one visible picture out of up to
 * three child nodes. The state setters of MenuItemSprite first let MenuItem change the flag, then
 * call showImages, which works out the choice afresh from the flags and the picture pointers. The
 * image setters go through replaceImage, which keeps those pointers and the child list in step.
 */
#include "engine/scene/MenuItem.h"

#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/WidgetHit.h"

namespace eng {

// --- MenuItem

MenuItem::MenuItem() { anchor_ = {0.5f, 0.5f}; }

void MenuItem::setEnabled(bool on) {
    enabled_ = on;
    // Without this, an item disabled under a finger would show its selected picture as soon as it
    // was enabled again.
    if (!on) selected_ = false;
}

void MenuItem::selected() { selected_ = true; }

void MenuItem::unselected() { selected_ = false; }

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    Callback callback = callback_;  // the callback may replace itself
    callback(this);
}

bool MenuItem::contains(Vec2 world) const { return contentContains(this, world); }

// --- MenuItemSprite

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
    auto* item = new MenuItemSprite();
    item->setNormalImage(normal);
    item->setSelectedImage(selected);
    item->setDisabledImage(disabled);
    item->setCallback(std::move(callback));
    return item;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    // Setting the same picture again would otherwise run removeChild's clean-up on it and stop its
    // actions.
    if (slot == image) return;
    if (slot) Node::removeChild(slot);
    slot = image;
    if (image) {
        // The pictures fill the item from its bottom-left corner.
        image->setAnchorPoint({0, 0});
        image->setPosition(0, 0);
        addChild(image);
    }
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normal_, image);
    setContentSize(image ? image->getContentSize() : Size());
    showImages();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(selectedImage_, image);
    showImages();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(disabled_, image);
    showImages();
}

void MenuItemSprite::setEnabled(bool on) {
    MenuItem::setEnabled(on);
    showImages();
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    showImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    showImages();
}

// A missing picture falls back to the normal one: a disabled item without a disabled picture shows
// normal_, never the selected picture.
void MenuItemSprite::showImages() {
    Node* shown = normal_;
    if (!enabled_ && disabled_)
        shown = disabled_;
    else if (enabled_ && selected_ && selectedImage_)
        shown = selectedImage_;
    for (Node* image : {normal_, selectedImage_, disabled_})
        if (image) image->setVisible(image == shown);
}

// --- MenuItemImage

MenuItemImage* MenuItemImage::create(const std::string& picture, Callback callback) {
    // One file name still makes two sprites, since a node can have only one parent.
    return create(picture, picture, std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     Callback callback) {
    auto* item = new MenuItemImage();
    item->setNormalImage(Sprite::create(normal));
    item->setSelectedImage(Sprite::create(selected));
    item->setCallback(std::move(callback));
    return item;
}

void MenuItemImage::setPicture(const std::string& picture) {
    // This also takes over the new picture's size; flags and callback stay as they were.
    setNormalImage(Sprite::create(picture));
    setSelectedImage(Sprite::create(picture));
}

}  // namespace eng
