/*
 * Drives the engine without a window: frames run in a plain loop at a fixed step, and input goes
 * straight to the event dispatcher, followed by a drain of the release pool.
 */
#include "engine/platform/Headless.h"

#include <cmath>

#include "engine/event/EventDispatcher.h"
#include "engine/render/GlRenderer.h"
#include "engine/scene/Director.h"

namespace eng {

void Headless::stepFrames(int n) {
    for (int i = 0; i < n; ++i) {
        Director::instance().mainLoop(kFrameDt);
        // No frame is drawn, but render targets may have been: their work stays bounded too.
        if (GlRenderer* r = GlRenderer::current()) r->endFrame();
    }
}

void Headless::stepSeconds(double seconds) {
    // Rounds to the nearest frame: 0.5 s gives 30, and 0.03 s (1.8 frames) gives 2.
    int frames = static_cast<int>(std::lround(seconds / kFrameDt));
    // A short positive time such as 0.005 s (0.3 frames) rounds to 0 and is raised to 1.
    if (frames == 0 && seconds > 0) frames = 1;
    stepFrames(frames);
}

void Headless::touchDown(int id, Vec2 p) {
    EventDispatcher::instance().touchBegan(id, p);
    ReleasePool::instance().drain();
}
void Headless::touchMove(int id, Vec2 p) {
    EventDispatcher::instance().touchMoved(id, p);
    ReleasePool::instance().drain();
}
void Headless::touchUp(int id, Vec2 p) {
    EventDispatcher::instance().touchEnded(id, p);
    ReleasePool::instance().drain();
}
void Headless::touchCancel(int id, Vec2 p) {
    EventDispatcher::instance().touchCancelled(id, p);
    ReleasePool::instance().drain();
}
void Headless::backKey() {
    EventDispatcher::instance().keyPressed(KeyCode::Back);
    EventDispatcher::instance().keyReleased(KeyCode::Back);
    ReleasePool::instance().drain();
}

}  // namespace eng
