// The frame every screen is built on: a layer with a scene factory, one touch listener, one
// back-key listener, ways to ignore input for a while, and the touch-point logging.
//
// Family A screens register their touch listener during set-up and hold input off with
// `Touch_Method` (a plain delay on the tap guard). Family B screens register through
// `setTouchRegister` and hold input off by switching the whole dispatcher off (`HoldTouchOFF`).
#pragma once

#include "engine/Engine.h"

class SettingPanel;

class SceneFrame : public eng::Layer {
public:
    // Builds a scene holding one new layer of type T; a layer whose set-up fails is dropped.
    template <class T>
    static eng::Scene* makeScene() {
        eng::Scene* scene = eng::Scene::create();
        T* layer = new T();
        if (layer->init()) scene->addChild(layer);
        return scene;  // a failed layer is released with the pool
    }
    // Creates a layer of type T the same way (popups and overlays, added by their opener).
    template <class T>
    static T* makeLayer() {
        T* layer = new T();
        return layer->init() ? layer : nullptr;
    }

    // --- touch handlers: every one stores touchPoint first (see storeTouch)
    virtual bool onTouchBegan(eng::Touch*) { return false; }
    virtual void onTouchMoved(eng::Touch*) {}
    virtual void onTouchEnded(eng::Touch*) {}
    virtual void onTouchCancelled(eng::Touch*) {}
    // The back key never navigates; screens override only to start a guard.
    virtual void onBackKey() {}

    // Family A: registers the single-touch listener (swallowing or not).
    void registerTouchListener(bool swallow);
    // Family A: creates and registers the keyboard listener bound to onBackKey.
    void Enable_Keyback();
    // Family A: restarts the tap guard: stops its actions and runs a plain delay of t seconds.
    void Touch_Method(float t);
    // Whether the tap guard runs an action (taps are then ignored or refused).
    bool guardRunning() const;

    // Family B: registers the touch listener and then the keyboard listener.
    virtual void setTouchRegister();
    // Family B: input off now, back on after t seconds (a pending switch-on is cancelled first).
    virtual void HoldTouchOFF(float t);
    virtual void EnableTouch();
    virtual void DisableTouch();

protected:
    // Converts the touch into this layer's coordinates and stores it in touchPoint.
    eng::Vec2 storeTouch(eng::Touch* touch);
    // Moves layoutProbe (when set) to the touch point in the probe's parent's coordinates.
    void moveLayoutProbe();
    // Family A end-of-touch log line: the probe's position (padded) or touchPoint.
    void logTouchEnded() const;
    // Family B end-of-touch log line: touchPoint, padded.
    void logTouchPointPadded() const;

    bool swallowTouches = false;
    eng::Vec2 touchPoint;
    eng::Node* layoutProbe = nullptr;        // null unless a scene sets it
    eng::Node* tapGuard = nullptr;           // family A: a child whose actions guard taps
    eng::TouchListener* touchListener = nullptr;
    eng::KeyboardListener* keyListener = nullptr;
    SettingPanel* settingPanel = nullptr;    // levels only; a child of this layer
};
