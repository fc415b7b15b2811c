/*
 * Routes touches and the back key to a layer's virtual handlers and lets input be held off for a
 * while. bindTouchListener serves both families, which differ there in where a cancelled touch
 * goes. The default handlers first store touchPoint in layer coordinates, and the probe's moves
 * and the log lines work from it.
 */
#include "game/frame/SceneFrame.h"

#include "game/toolkit/LoopingSounds.h"

using namespace eng;

void SceneFrame::onExit() {
    StopLoopsOf(this);
    Layer::onExit();
}

void SceneFrame::onTouchMoved(Touch* touch) {
    storeTouch(touch);
    moveLayoutProbe();
}

void SceneFrame::onTouchEnded(Touch* touch) {
    storeTouch(touch);
    logTouchEnded();
}

void SceneFrame::onTouchCancelled(Touch* touch) {
    storeTouch(touch);
    logf("touch cancelled");
}

void SceneFrame::bindTouchListener(bool swallow, bool cancelEndsTouch) {
    // Without this, a second registration would leave the old listener in place and one touch
    // could be handled twice.
    if (touchListener) EventDispatcher::instance().removeListener(touchListener);
    swallowTouches = swallow;
    touchListener = TouchListener::create();
    touchListener->setSwallowTouches(swallow);
    touchListener->onTouchBegan = [this](Touch* t) { return onTouchBegan(t); };
    touchListener->onTouchMoved = [this](Touch* t) { onTouchMoved(t); };
    touchListener->onTouchEnded = [this](Touch* t) { onTouchEnded(t); };
    if (cancelEndsTouch) {
        touchListener->onTouchCancelled = [this](Touch* t) { onTouchEnded(t); };
    } else {
        touchListener->onTouchCancelled = [this](Touch* t) { onTouchCancelled(t); };
    }
    EventDispatcher::instance().addListener(touchListener, this);
}

void SceneFrame::registerTouchListener(bool swallow) { bindTouchListener(swallow, false); }

void SceneFrame::Enable_Keyback() {
    if (keyListener) EventDispatcher::instance().removeListener(keyListener);
    keyListener = KeyboardListener::create();
    keyListener->onKeyReleased = [this](KeyCode k) {
        if (k == KeyCode::Back) onBackKey();
    };
    EventDispatcher::instance().addListener(keyListener, this);
}

void SceneFrame::Touch_Method(float t) {
    if (!tapGuard) return;
    // The newest call wins, even a shorter one: a 3 s hold followed at once by a 2 s hold ends
    // after 2 s. Nothing is blocked here, so handlers must ask guardRunning themselves.
    tapGuard->stopAllActions();
    tapGuard->runAction(DelayTime::create(t));
}

// Any action on the guard counts, not just the delay, so a fade running on it holds taps too.
bool SceneFrame::guardRunning() const { return tapGuard && tapGuard->getNumberOfRunningActions() > 0; }

void SceneFrame::setTouchRegister() {
    bindTouchListener(swallowTouches, true);
    Enable_Keyback();
}

void SceneFrame::scheduleTouchRegister(float delay) {
    scheduleOnce([this](float) { setTouchRegister(); }, delay, kTouchRegisterKey);
}

void SceneFrame::HoldTouchOFF(float t) {
    EventDispatcher::instance().setEnabled(false);
    // With 3 s holds started at 0 s and 1 s, a first timer left pending would switch input on at 3
    // s instead of 4 s.
    unschedule(kEnableTouchKey);
    scheduleOnce([this](float) { EnableTouch(); }, t, kEnableTouchKey);
}

void SceneFrame::EnableTouch() { EventDispatcher::instance().setEnabled(true); }

void SceneFrame::DisableTouch() { EventDispatcher::instance().setEnabled(false); }

Vec2 SceneFrame::storeTouch(Touch* touch) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    return touchPoint;
}

void SceneFrame::moveLayoutProbe() {
    if (!layoutProbe || !layoutProbe->getParent()) return;
    layoutProbe->setPosition(layoutProbe->getParent()->convertToNodeSpace(convertToWorldSpace(touchPoint)));
}

void SceneFrame::logTouchEnded() const {
    if (layoutProbe) {
        Vec2 p = layoutProbe->getPosition();
        logf("%3.0f, %3.0f", p.x, p.y);
    } else {
        logf("%.0f, %.0f", touchPoint.x, touchPoint.y);
    }
}

void SceneFrame::logTouchPointPadded() const { logf("%3.0f, %3.0f", touchPoint.x, touchPoint.y); }

bool SceneFrame::hits(const Node* node, Vec2 layerPoint) const {
    if (!node) return false;
    // The bounding box is in the parent's space, so a direct child of this layer needs no
    // conversion. Visibility and opacity are not looked at; a caller that cares tests them itself,
    // as combTap does.
    const Node* parent = node->getParent();
    Vec2 p =
        (parent && parent != this) ? parent->convertToNodeSpace(convertToWorldSpace(layerPoint)) : layerPoint;
    return node->getBoundingBox().containsPoint(p);
}
