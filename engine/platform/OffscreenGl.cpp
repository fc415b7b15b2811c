#include "engine/platform/OffscreenGl.h"

#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/SdlGlContext.h"
#include "engine/render/GlRenderer.h"

namespace eng {

namespace {

struct Offscreen {
    std::unique_ptr<SdlGlContext> context;
    std::unique_ptr<GlRenderer> renderer;
    bool tried = false;
};

// Never destroyed: the driver stays loaded to the end (see SdlGlContext), and textures that
// outlive main may still ask the renderer to free their handles.
Offscreen& offscreen() {
    static Offscreen* o = new Offscreen();
    return *o;
}

}  // namespace

GlRenderer* OffscreenGl::renderer() {
    if (GlRenderer* r = GlRenderer::current()) return r;
    Offscreen& o = offscreen();
    if (o.renderer) return nullptr;  // another renderer was current and is gone; not ours to replace
    if (o.tried) return nullptr;
    o.tried = true;
    std::string error;
    o.context = SdlGlContext::create(
        {.width = 16, .height = 16, .title = "Pelorin", .offscreen = true, .resizable = false, .vsync = false},
        &error);
    if (o.context) {
        o.renderer = GlRenderer::create(&SdlGlContext::getProcAddress);
        if (!o.renderer) error = "the OpenGL renderer cannot start";
    }
    if (!o.renderer) {
        o.context.reset();
        logf("renderer: no offscreen GL context (%s); render targets draw nothing and read back nothing",
             error.c_str());
        return nullptr;
    }
    return o.renderer.get();
}

void OffscreenGl::makeOnDemand() { GlRenderer::setOnDemand(&OffscreenGl::renderer); }

}  // namespace eng
