// A push button made of pictures: normal, pressed and disabled.
//
// A touch that begins on the button (and inside the visible part of every scroll view holding it)
// is claimed and swallowed. The handler hears Began, Moved while the finger is down, then Ended
// when the finger lifts on the button or Cancelled when it lifts elsewhere, when the touch is
// cancelled, or when a scroll view holding the button takes the drag over. A hidden or disabled
// button (or one under a hidden parent) cannot be hit. The handler may remove the button: it is
// destroyed only after the event.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace eng {

class ScrollView;
class Sprite;
class Touch;
class TouchListener;

enum class TouchEventKind { Began, Moved, Ended, Cancelled };

class Button : public Node {
public:
    using Handler = std::function<void(Button*, TouchEventKind)>;

    // Pictures by file name; an empty pressed or disabled name shows the normal picture.
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "");
    // Changes the pictures; the button's size becomes the normal picture's.
    void loadTextures(const std::string& normal, const std::string& pressed = "",
                      const std::string& disabled = "");

    void setTouchHandler(Handler handler) { handler_ = std::move(handler); }
    // A disabled button shows its disabled picture and ignores touches.
    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    // Held down with the finger on it.
    bool isPressed() const { return pressed_; }
    // The picture shown now ("normal", "pressed" or "disabled" state).
    Sprite* getShownPicture() const;

    // Anything the owner wants to keep with the button; not owned.
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

    // Whether a world point hits the button where it can be seen and pressed.
    bool hitTest(Vec2 world) const;

    void onEnter() override;
    void draw(Renderer& r, const Affine& world, uint8_t opacity, Color3B color) override;

protected:
    Button();

private:
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch, bool cancelled);
    void notify(TouchEventKind kind);

    RefPtr<Sprite> normal_, pressedPicture_, disabled_;  // drawn by the button, not children
    RefPtr<TouchListener> listener_;
    RefPtr<ScrollView> scroll_;  // the scroll view hearing the current touch
    Handler handler_;
    void* userData_ = nullptr;
    bool enabled_ = true;
    bool pressed_ = false;
    bool takenOver_ = false;  // the current touch became a scroll
    int trackedId_ = -1;
};

}  // namespace eng
