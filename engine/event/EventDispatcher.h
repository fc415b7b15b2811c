// Touch and key dispatch.
//
// Listeners attach to a node and are active only while that node is in the running scene, the
// listener is enabled and the dispatcher is enabled. A new touch goes to the active touch
// listeners from the top of the drawing order down; a listener whose began returns true has
// claimed the touch and alone (with other claimants) gets its moves, end or cancel. A claiming
// listener that swallows hides the began from every listener below it. Every finger is its own
// touch; the mouse is touch 0. Adding or removing listeners during dispatch is safe: a listener
// added hears from the next event on, one removed (or whose node left the scene) hears nothing
// more, not even the rest of the current event. Switching the dispatcher off silences everything,
// keys included, across scene changes; so does a running fade between scenes. A claimed touch
// that ends while the dispatcher is off reaches its claimants as cancelled when it comes back on.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

class Node;

class Touch {
public:
    int getId() const { return id_; }
    // Design units, y up.
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    // View pixels, y down, as the screen reported them.
    Vec2 getLocationInView() const { return view_; }
    Vec2 getDelta() const { return location_ - previous_; }

private:
    friend class EventDispatcher;
    int id_ = 0;
    Vec2 location_, previous_, start_, view_;
};

class TouchListener : public Ref {
public:
    static TouchListener* create();
    std::function<bool(Touch*)> onTouchBegan;
    std::function<void(Touch*)> onTouchMoved;
    std::function<void(Touch*)> onTouchEnded;
    std::function<void(Touch*)> onTouchCancelled;
    void setSwallowTouches(bool on) { swallow_ = on; }
    bool isSwallowTouches() const { return swallow_; }
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    Node* getNode() const { return node_; }

private:
    friend class EventDispatcher;
    TouchListener() = default;
    bool swallow_ = false;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;
};

enum class KeyCode { Back, Other };

class KeyboardListener : public Ref {
public:
    static KeyboardListener* create();
    std::function<void(KeyCode)> onKeyPressed;
    std::function<void(KeyCode)> onKeyReleased;
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    Node* getNode() const { return node_; }

private:
    friend class EventDispatcher;
    KeyboardListener() = default;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;
};

class EventDispatcher {
public:
    static EventDispatcher& instance();
    // Forgets every listener and touch; enables the dispatcher (tests and director reset).
    void reset();

    // Registers a listener on a node (the dispatcher retains it until the node is cleaned up or
    // the listener removed).
    void addListener(TouchListener* listener, Node* node);
    void addListener(KeyboardListener* listener, Node* node);
    void removeListener(TouchListener* listener);
    void removeListener(KeyboardListener* listener);
    void removeListenersForNode(Node* node);

    // Off silences every listener. Back on, a claimed touch that ended or was lost while it was
    // off is reported to its claimants as cancelled (at once, in the order the touches ended), so
    // no drag stays held by a finger that is gone; nothing else of that time is reported.
    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }

    // Input from the platform (view pixels, y down; converted by the director's fit).
    void touchBegan(int id, Vec2 viewPoint);
    void touchMoved(int id, Vec2 viewPoint);
    void touchEnded(int id, Vec2 viewPoint);
    void touchCancelled(int id, Vec2 viewPoint);
    // Cancels every touch in progress (the window lost focus).
    void cancelAllTouches();
    void keyPressed(KeyCode key);
    void keyReleased(KeyCode key);

    size_t touchListenerCount() const { return touchListeners_.size(); }
    bool hasTouch(int id) const { return touches_.count(id) != 0; }

private:
    EventDispatcher() = default;
    struct ActiveTouch {
        Touch touch;
        std::vector<RefPtr<TouchListener>> claimants;
    };
    bool active(const TouchListener* l) const;
    bool nodeActive(const Node* n) const;
    // Active touch listeners, topmost first.
    std::vector<RefPtr<TouchListener>> touchListenersByPriority() const;
    void finishTouch(int id, Vec2 viewPoint, bool cancelled);
    bool keysHeard() const;

    bool enabled_ = true;
    std::vector<RefPtr<TouchListener>> touchListeners_;
    std::vector<RefPtr<KeyboardListener>> keyListeners_;
    std::map<int, ActiveTouch> touches_;
    // Claimed touches that ended while the dispatcher was off, waiting to be reported cancelled.
    std::vector<ActiveTouch> endedWhileOff_;
};

}  // namespace eng
