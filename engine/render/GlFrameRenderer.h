// Draws the director's frame into the window: the scene to show, then the fade overlay, inside
// the letterboxed frame area.
#pragma once

#include "engine/render/GlRenderer.h"
#include "engine/scene/Director.h"

namespace eng {

class GlFrameRenderer : public FrameRenderer {
public:
    explicit GlFrameRenderer(GlRenderer& renderer) : renderer_(renderer) {}

    // The window's drawable size in pixels (the platform updates it on resize).
    void setWindowSize(int width, int height) {
        windowWidth_ = width;
        windowHeight_ = height;
    }
    void renderFrame(Director& director) override;

    // Draw calls of the last frame.
    unsigned lastDrawCalls() const { return lastDrawCalls_; }

    // The scene the director shows now and its fade overlay, into the renderer's current target.
    static void drawDirectorScene(Renderer& renderer, const Director& director);

private:
    GlRenderer& renderer_;
    int windowWidth_ = 0, windowHeight_ = 0;
    unsigned lastDrawCalls_ = 0;
};

}  // namespace eng
