// The frame every screen is built on: a layer with a scene factory, one touch listener, one
// back-key listener, ways to ignore input for a while, and the touch-point logging.
//
// Family A screens register their touch listener during set-up and hold input off with
// `Touch_Method` (a plain delay on the tap guard). Family B screens register through
// `setTouchRegister` and hold input off by switching the whole dispatcher off (`HoldTouchOFF`).
// The dispatcher switch outlives the scene that turned it off: whoever shows a scene that must
// take input after a level (the level ring, the loading screen) switches it back on.
#pragma once

#include "engine/Engine.h"

class SettingPanel;

class SceneFrame : public eng::Layer {
public:
    // Builds a scene holding one new layer of type T; a layer whose set-up fails is dropped.
    template <class T>
    static eng::Scene* makeScene() {
        eng::Scene* scene = eng::Scene::create();
        if (T* layer = makeLayer<T>()) scene->addChild(layer);
        return scene;
    }
    // Creates a layer of type T the same way (popups and overlays, added by their opener). The
    // release pool owns it until the opener adds it; a failed one is released with the pool.
    template <class T>
    static T* makeLayer() {
        T* layer = new T();
        return layer->init() ? layer : nullptr;
    }

    // Leaving the running scene (the scene is replaced, or an overlay is removed) stops every
    // loop this layer started with PlayLoop.
    void onExit() override;

    // --- touch handlers: every one stores touchPoint first (see storeTouch)
    virtual bool onTouchBegan(eng::Touch*) { return false; }
    // Default: the layout probe follows the finger.
    virtual void onTouchMoved(eng::Touch* touch);
    // Default (family A): the end-of-touch log line.
    virtual void onTouchEnded(eng::Touch* touch);
    // Default (family A): logs "touch cancelled". Family B listeners route a cancel to
    // onTouchEnded instead, so a lost finger drops a held tool like a lifted one.
    virtual void onTouchCancelled(eng::Touch* touch);
    // The back key never navigates; screens override only to start a guard.
    virtual void onBackKey() {}

    // Family A: registers the single-touch listener (swallowing or not), replacing an earlier one.
    void registerTouchListener(bool swallow);
    // Family A: creates and registers the keyboard listener bound to onBackKey (replacing an
    // earlier one, so calling it again never doubles the handler).
    void Enable_Keyback();
    // Family A: restarts the tap guard: stops its actions and runs a plain delay of t seconds.
    void Touch_Method(float t);
    // Whether the tap guard runs an action (taps are then ignored or refused).
    bool guardRunning() const;

    // Family B: registers the touch listener (a cancel counts as an end) and then the keyboard
    // listener. Swallowing follows swallowTouches.
    virtual void setTouchRegister();
    // Family B: calls setTouchRegister once after delay seconds (levels wait 2 s, so a level
    // takes no touch while it comes in; popups pass 0 for the next frame).
    void scheduleTouchRegister(float delay);
    // Family B: input off now, back on after t seconds (a pending switch-on is cancelled first).
    // The switch-on is a timer of this layer: it dies with the scene if the scene is left first.
    virtual void HoldTouchOFF(float t);
    virtual void EnableTouch();
    virtual void DisableTouch();

    eng::TouchListener* getTouchListener() const { return touchListener; }
    eng::KeyboardListener* getKeyListener() const { return keyListener; }
    eng::Vec2 getTouchPoint() const { return touchPoint; }

protected:
    // Timer key of the pending switch-on of HoldTouchOFF.
    static constexpr const char* kEnableTouchKey = "EnableTouch";
    static constexpr const char* kTouchRegisterKey = "setTouchRegister";

    // Converts the touch into this layer's coordinates and stores it in touchPoint.
    eng::Vec2 storeTouch(eng::Touch* touch);
    // Moves layoutProbe (when set) to the touch point in the probe's parent's coordinates.
    void moveLayoutProbe();
    // Family A end-of-touch log line: the probe's position (padded) or touchPoint.
    void logTouchEnded() const;
    // Family B end-of-touch log line: touchPoint, padded.
    void logTouchPointPadded() const;
    // Whether a point of this layer lies in a node's box (the node's parent's space), for the
    // plain button-style sprites; a node elsewhere in the tree is converted first.
    bool hits(const eng::Node* node, eng::Vec2 layerPoint) const;

    bool swallowTouches = false;
    eng::Vec2 touchPoint;
    eng::Node* layoutProbe = nullptr;  // null unless a scene sets it
    eng::Node* tapGuard = nullptr;     // family A: a child whose actions guard taps
    eng::TouchListener* touchListener = nullptr;
    eng::KeyboardListener* keyListener = nullptr;
    SettingPanel* settingPanel = nullptr;  // levels only; a child of this layer

private:
    void bindTouchListener(bool swallow, bool cancelEndsTouch);
};
