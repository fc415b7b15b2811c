// The scene-graph node: transform, tree, actions and timers.
//
// Ownership: a parent retains its children; removing a child releases it through the release
// pool, so it is destroyed only after the current event or frame step. Raw pointers to nodes in
// the tree (scene members) do not own them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

class Action;
class Renderer;
class Scene;
struct DrawList;

// Blend factors as GL enums (GL_ONE = 1, GL_ONE_MINUS_SRC_ALPHA = 0x0303, ...).
struct BlendFunc {
    unsigned src = 1;       // GL_ONE
    unsigned dst = 0x0303;  // GL_ONE_MINUS_SRC_ALPHA
    constexpr bool operator==(const BlendFunc&) const = default;
    static constexpr BlendFunc premultiplied() { return {1, 0x0303}; }
    static constexpr BlendFunc additive() { return {1, 1}; }
    // Whether a fully transparent source (premultiplied zero) leaves the destination as it was, so
    // that drawing it can be skipped: the destination factor is one, one minus source alpha or one
    // minus source colour. Under (one, zero), say, a transparent quad still clears what it covers.
    constexpr bool clearSourceKeepsDestination() const { return dst == 1 || dst == 0x0303 || dst == 0x0301; }
};

class Node : public Ref {
public:
    static Node* create();
    ~Node() override;

    // --- tree
    void addChild(Node* child);
    // Every addChild form ends here; a node that keeps its children elsewhere (a scroll view's
    // inner container) overrides it.
    virtual void addChild(Node* child, int localZ);
    void addChild(Node* child, int localZ, int tag);
    void addChild(Node* child, int localZ, const std::string& name);
    // Removes the child; with cleanup its actions, timers and listeners (and its children's) stop.
    // The child is destroyed only after the current event or frame step, so a node may remove
    // itself from its own callback, timer or touch handler.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // The children in drawing order (local z, ties in order of adding).
    const std::vector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    void reorderChild(Node* child, int localZ);
    // The scene this node is in (walks up), or null.
    Scene* getScene();

    // --- properties
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { position_.x = x; }
    void setPositionY(float y) { position_.y = y; }
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Vec2 getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(Size s) { contentSize_ = s; }
    Size getContentSize() const { return contentSize_; }
    // Degrees; positive turns clockwise on screen.
    void setRotation(float deg) { rotation_ = deg; }
    float getRotation() const { return rotation_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) {
        scaleX_ = sx;
        scaleY_ = sy;
    }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    int getLocalZOrder() const { return localZ_; }
    void setLocalZOrder(int z);
    void setGlobalZOrder(float z) { globalZ_ = z; }
    float getGlobalZOrder() const { return globalZ_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    // Opacity writes truncate to a whole byte value (clamped to 0..255).
    virtual void setOpacity(float opacity);
    uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(Color3B c) { color_ = c; }
    Color3B getColor() const { return color_; }
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    // Flips mirror the picture only; the box does not change.
    void setFlippedX(bool f) { flipX_ = f; }
    void setFlippedY(bool f) { flipY_ = f; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }
    void setBlendFunc(BlendFunc b) { blend_ = b; }
    BlendFunc getBlendFunc() const { return blend_; }

    // --- transforms
    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    Affine worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }
    Vec2 convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }
    // The content rectangle's axis-aligned box in the parent's space.
    Rect getBoundingBox() const;

    // --- actions
    // Appends the action and captures its start values now; it first steps in the next action pass
    // (run from inside an action pass, the next frame's). Actions of one node step in the order
    // they were run, so of two setting one property the later wins. Not in the running scene, a
    // node's actions wait; they start counting when it enters.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    // Actions run on this node that have neither finished nor been stopped.
    int getNumberOfRunningActions() const;

    // --- timers (keyed; scheduling a key again replaces it)
    using TimerCallback = std::function<void(float dt)>;
    // repeat: number of extra runs after the first (kRepeatForever for no end). interval 0 = every frame.
    static constexpr unsigned kRepeatForever = 0xffffffffu;
    void schedule(TimerCallback cb, const std::string& key, float interval = 0,
                  unsigned repeat = kRepeatForever, float delay = 0);
    // Runs once after delay seconds (0: the next timer pass; from a timer or action callback, the
    // next frame's). A timer counts only while its node is in the running scene and the director runs.
    void scheduleOnce(TimerCallback cb, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // --- lifecycle
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();
    // Stops actions, timers and listeners of this node and its children.
    virtual void cleanup();

    // --- drawing (the renderer walks the tree through these)
    // Adds this node and its visible subtree to the draw list in drawing order.
    virtual void visit(DrawList& list, const Affine& parentWorld, uint8_t parentOpacity, Color3B parentColor);
    // Draws this node alone; the default draws nothing.
    virtual void draw(Renderer&, const Affine& /*world*/, uint8_t /*opacity*/, Color3B /*color*/) {}

    // --- engine internals
    // Steps this node's actions by dt (called by the action pass).
    void stepActions(float dt);
    // Steps this node's timers by dt (called by the timer pass).
    void stepTimers(float dt);
    bool hasActions() const { return !actions_.empty(); }
    bool hasTimers() const { return !timers_.empty(); }
    // Order of adding among siblings, for stable z sorting.
    unsigned arrivalOrder() const { return arrival_; }
    // Children are kept in drawing order as they are added or reordered; nothing left to sort.
    void sortChildrenIfNeeded() {}
    // Whether the director's action / timer passes list this node.
    bool inActionList = false;
    bool inTimerList = false;

protected:
    Node();
    void insertChild(Node* child, int localZ);

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float rotation_ = 0;
    float scaleX_ = 1, scaleY_ = 1;
    bool visible_ = true;
    int localZ_ = 0;
    float globalZ_ = 0;
    int tag_ = -1;
    std::string name_;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    bool flipX_ = false, flipY_ = false;
    BlendFunc blend_;

private:
    struct Timer {
        std::string key;
        TimerCallback callback;
        float interval = 0;
        unsigned repeat = 0;  // runs left after the next, or kRepeatForever
        float delay = 0;
        double elapsed = 0;
        bool delayDone = false;
        bool cancelled = false;
        unsigned long firstPass = 0;  // the first timer pass that may step it
    };

    Node* parent_ = nullptr;
    std::vector<Node*> children_;  // retained; kept sorted by (local z, arrival)
    bool running_ = false;
    unsigned arrival_ = 0;
    std::vector<RefPtr<Action>> actions_;
    std::vector<Timer> timers_;
    // While the lists are being walked, stopped entries are only marked and swept afterwards.
    int steppingActions_ = 0;
    int steppingTimers_ = 0;
};

}  // namespace eng
