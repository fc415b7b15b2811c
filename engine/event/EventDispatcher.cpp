/*
 * Routes touches and keys to the listeners registered on nodes of the running scene. A new touch
 * is offered down a list sorted by drawing order, and those who claim it are stored in touches_
 * under the finger's id, where later moves and the end find them. Handlers may change the listener
 * or touch lists, so dispatch runs over copies and asks again before each call whether the
 * listener is still active. Touches that end while input is off wait in endedWhileOff_ until
 * setEnabled turns it back on.
 */
#include "engine/event/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {

struct OrderEntry {
    float globalZ;
    unsigned sequence;
};

// Drawing order of every node of a tree, hidden ones included (their listeners still hear).
void collectOrder(Node* node, std::unordered_map<const Node*, OrderEntry>& out, unsigned& seq) {
    // The loops below rely on sorted children: the first one stops at the first child whose local
    // order is not negative.
    node->sortChildrenIfNeeded();
    const auto& kids = node->getChildren();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) collectOrder(kids[i], out, seq);
    // The parent is numbered between its negative and its other children. Leaf children with local
    // orders -1, 0 and 2 give sequence 0 to the first, 1 to the parent, then 2 and 3.
    out[node] = {node->getGlobalZOrder(), seq++};
    for (; i < kids.size(); ++i) collectOrder(kids[i], out, seq);
}

}  // namespace

TouchListener* TouchListener::create() { return new TouchListener(); }
KeyboardListener* KeyboardListener::create() { return new KeyboardListener(); }

EventDispatcher& EventDispatcher::instance() {
    // Held by a pointer that is never deleted, so the dispatcher stays usable while other statics
    // are destroyed at exit.
    static EventDispatcher* d = new EventDispatcher();
    return *d;
}

void EventDispatcher::reset() {
    touchListeners_.clear();
    keyListeners_.clear();
    touches_.clear();
    endedWhileOff_.clear();
    enabled_ = true;
}

void EventDispatcher::setEnabled(bool on) {
    bool wasOff = !enabled_;
    enabled_ = on;
    // Only a change from off to on reports the waiting touches; repeating the current state does
    // nothing more.
    if (!on || !wasOff) return;
    // Handlers may switch input off again or end other touches: report a list taken out first.
    std::vector<ActiveTouch> ended;
    ended.swap(endedWhileOff_);
    for (ActiveTouch& at : ended) {
        for (auto& l : at.claimants)
            if (active(l.get()) && l->onTouchCancelled) l->onTouchCancelled(&at.touch);
    }
}

void EventDispatcher::addListener(TouchListener* l, Node* node) {
    // A listener belongs to one node at a time: a second add is ignored until it has been removed.
    // The node pointer is not retained.
    if (!l || !node || l->registered_) return;
    l->node_ = node;
    l->registered_ = true;
    touchListeners_.emplace_back(l);
}

void EventDispatcher::addListener(KeyboardListener* l, Node* node) {
    if (!l || !node || l->registered_) return;
    l->node_ = node;
    l->registered_ = true;
    keyListeners_.emplace_back(l);
}

void EventDispatcher::removeListener(TouchListener* l) {
    if (!l) return;
    // Clearing the flag first matters to a dispatch in progress: its copied list still holds the
    // listener, and this flag is what keeps it from being called.
    l->registered_ = false;
    std::erase_if(touchListeners_, [l](const RefPtr<TouchListener>& x) { return x.get() == l; });
}

void EventDispatcher::removeListener(KeyboardListener* l) {
    if (!l) return;
    l->registered_ = false;
    std::erase_if(keyListeners_, [l](const RefPtr<KeyboardListener>& x) { return x.get() == l; });
}

void EventDispatcher::removeListenersForNode(Node* node) {
    // Marks first and erases by the mark afterwards, so copies held by a running dispatch see
    // these listeners as gone too.
    for (auto& l : touchListeners_)
        if (l->node_ == node) l->registered_ = false;
    for (auto& l : keyListeners_)
        if (l->node_ == node) l->registered_ = false;
    std::erase_if(touchListeners_, [](const RefPtr<TouchListener>& x) { return !x->registered_; });
    std::erase_if(keyListeners_, [](const RefPtr<KeyboardListener>& x) { return !x->registered_; });
}

bool EventDispatcher::nodeActive(const Node* n) const {
    if (!n || !n->isRunning()) return false;
    // A running node is not enough: it must also belong to the director's current scene. Without a
    // running scene no listener is active.
    Scene* running = Director::instance().getRunningScene();
    return running && const_cast<Node*>(n)->getScene() == running;
}

bool EventDispatcher::active(const TouchListener* l) const {
    return l->registered_ && l->enabled_ && nodeActive(l->node_);
}

std::vector<RefPtr<TouchListener>> EventDispatcher::touchListenersByPriority() const {
    std::vector<RefPtr<TouchListener>> result;
    Scene* scene = Director::instance().getRunningScene();
    if (!scene) return result;
    std::unordered_map<const Node*, OrderEntry> order;
    unsigned seq = 0;
    collectOrder(scene, order, seq);
    // The comparator looks nodes up with order[], which would insert a zero entry for an unknown
    // node, so only nodes met in the walk are let through.
    for (auto& l : touchListeners_)
        if (active(l.get()) && order.count(l->node_)) result.push_back(l);
    // Topmost first: higher global order, then later in drawing order; listeners of one node keep
    // the order they were added in.
    std::stable_sort(result.begin(), result.end(),
                     [&](const RefPtr<TouchListener>& a, const RefPtr<TouchListener>& b) {
                         const OrderEntry& oa = order[a->node_];
                         const OrderEntry& ob = order[b->node_];
                         if (oa.globalZ != ob.globalZ) return oa.globalZ > ob.globalZ;
                         return oa.sequence > ob.sequence;
                     });
    return result;
}

void EventDispatcher::touchBegan(int id, Vec2 viewPoint) {
    if (!enabled_ || Director::instance().isInTransition()) return;
    // A finger that goes down again without an up replaces its old touch.
    if (touches_.count(id)) finishTouch(id, touches_[id].touch.view_, true);
    ActiveTouch at;
    at.touch.id_ = id;
    at.touch.view_ = viewPoint;
    at.touch.location_ = at.touch.previous_ = at.touch.start_ = Director::instance().convertToGL(viewPoint);
    // The sorted list retains its listeners, so a handler may remove itself or others without
    // leaving a dangling pointer in this loop.
    auto listeners = touchListenersByPriority();
    for (auto& l : listeners) {
        if (!active(l.get()) || !l->onTouchBegan) continue;
        if (l->onTouchBegan(&at.touch)) {
            at.claimants.push_back(l);
            if (l->swallow_) break;
        }
    }
    // Stored only after the handlers have run, and only if claimed. Moves and the end of an
    // unclaimed touch find no entry and return at once.
    if (!at.claimants.empty()) touches_[id] = std::move(at);
}

void EventDispatcher::touchMoved(int id, Vec2 viewPoint) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    Touch& t = it->second.touch;
    // Positions are kept up even while input is off, so the first move heard again has no jump.
    // After unheard moves to x 10 and 20, a heard move to 25 gives a delta of 5.
    t.previous_ = t.location_;
    t.view_ = viewPoint;
    t.location_ = Director::instance().convertToGL(viewPoint);
    if (!enabled_ || Director::instance().isInTransition()) return;
    auto claimants = it->second.claimants;  // handlers may end the touch
    // Handlers get a copy because ending the touch inside one erases the map entry that t refers
    // to.
    Touch copy = t;
    for (auto& l : claimants)
        if (active(l.get()) && l->onTouchMoved) l->onTouchMoved(&copy);
}

void EventDispatcher::touchEnded(int id, Vec2 viewPoint) { finishTouch(id, viewPoint, false); }

void EventDispatcher::touchCancelled(int id, Vec2 viewPoint) { finishTouch(id, viewPoint, true); }

void EventDispatcher::finishTouch(int id, Vec2 viewPoint, bool cancelled) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    // Taken out of the map before any handler runs, so a handler that ends the same id again finds
    // nothing and no claimant is told twice.
    ActiveTouch at = std::move(it->second);
    touches_.erase(it);
    at.touch.previous_ = at.touch.location_;
    at.touch.view_ = viewPoint;
    at.touch.location_ = Director::instance().convertToGL(viewPoint);
    if (!enabled_) {
        endedWhileOff_.push_back(std::move(at));
        return;
    }
    for (auto& l : at.claimants) {
        if (!active(l.get())) continue;
        auto& fn = cancelled ? l->onTouchCancelled : l->onTouchEnded;
        if (fn) fn(&at.touch);
    }
}

void EventDispatcher::cancelAllTouches() {
    std::vector<std::pair<int, Vec2>> ids;
    // Ids are copied out first because finishTouch erases from touches_. One that a handler has
    // already ended is skipped there.
    for (auto& [id, at] : touches_) ids.emplace_back(id, at.touch.view_);
    for (auto& [id, p] : ids) finishTouch(id, p, true);
}

bool EventDispatcher::keysHeard() const {
    // Input is off while a scene fades in, keys as well as touches.
    return enabled_ && !Director::instance().isInTransition();
}

void EventDispatcher::keyPressed(KeyCode key) {
    if (!keysHeard()) return;
    // The copy lets handlers add or remove listeners. An added one misses this key, and a removed
    // one is stopped by its registered_ flag.
    auto listeners = keyListeners_;
    for (auto& l : listeners)
        if (l->registered_ && l->enabled_ && nodeActive(l->node_) && l->onKeyPressed) l->onKeyPressed(key);
}

void EventDispatcher::keyReleased(KeyCode key) {
    if (!keysHeard()) return;
    auto listeners = keyListeners_;
    for (auto& l : listeners)
        if (l->registered_ && l->enabled_ && nodeActive(l->node_) && l->onKeyReleased) l->onKeyReleased(key);
}

}  // namespace eng
