#include "engine/platform/SdlGlContext.h"

#include <SDL2/SDL.h>

#include "engine/platform/WindowFit.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace eng {

namespace {

// Pictures come and go with the scenes, and the GL driver keeps their pixels in big blocks of
// ordinary memory. glibc raises its threshold for giving such blocks their own mapping each time
// one is freed, after which freed pictures stay in the heap: a run through the levels then grew
// to 380 MB instead of 150. A fixed threshold gives freed pictures back at once.
void keepFreedPicturesReturnable() {
#ifdef __GLIBC__
    static bool done = false;
    if (!done) mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    done = true;
#endif
}

}  // namespace

std::unique_ptr<SdlGlContext> SdlGlContext::create(const GlContextOptions& o, std::string* error) {
    keepFreedPicturesReturnable();
    auto fail = [&](const std::string& what) {
        if (error) *error = what + ": " + SDL_GetError();
        return nullptr;
    };
    if (o.offscreen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    else
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("cannot start SDL video");
    std::unique_ptr<SdlGlContext> c(new SdlGlContext());
    // One reference to the GL library held for the life of the program (see the destructor).
    static bool libraryHeld = false;
    if (!libraryHeld) libraryHeld = SDL_GL_LoadLibrary(nullptr) == 0;
    auto failAfterInit = [&](const std::string& what) {
        std::string msg = what + ": " + SDL_GetError();
        c.reset();
        if (error) *error = msg;
        return nullptr;
    };
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    const ContextAttributes& a = o.attributes;
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencil);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, a.multisampling ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, a.multisampling ? 4 : 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    WindowSize size{o.width, o.height};
    SDL_Rect usable{};
    if (o.fitDisplay && !o.offscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0)
        size = fitWindowToDisplay(size, {usable.w, usable.h});
    c->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                  size.height, flags);
    if (!c->window_) return failAfterInit("cannot open a window");
    c->openedWidth_ = size.width;
    c->openedHeight_ = size.height;
    c->context_ = SDL_GL_CreateContext(c->window_);
    if (!c->context_) return failAfterInit("cannot create an OpenGL 3.3 core context");
    SDL_GL_MakeCurrent(c->window_, c->context_);
    // Without vsync the frame loop paces itself.
    SDL_GL_SetSwapInterval(o.vsync && !o.offscreen ? 1 : 0);
    return c;
}

SdlGlContext::~SdlGlContext() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    // SDL's video (and with it the GL driver) stays loaded until the program ends: Mesa does not
    // free everything when it is unloaded, and a driver that stays costs nothing at exit.
}

std::string SdlGlContext::videoDriver() const {
    const char* d = SDL_GetCurrentVideoDriver();
    return d ? d : "";
}

void SdlGlContext::drawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

void SdlGlContext::swap() { SDL_GL_SwapWindow(window_); }

void SdlGlContext::makeCurrent() { SDL_GL_MakeCurrent(window_, context_); }

void* SdlGlContext::getProcAddress(const char* name) { return SDL_GL_GetProcAddress(name); }

}  // namespace eng
