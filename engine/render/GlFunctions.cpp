/*
 * Defines the GL function pointers and fills them through the loader it is given.
 */
#include "engine/render/GlFunctions.h"

#include <string>

#include "engine/base/Log.h"

namespace eng::gl {

#define ENG_GL_DEFINE(name, type) type name = nullptr;
ENG_GL_FUNCTIONS(ENG_GL_DEFINE)
#undef ENG_GL_DEFINE

namespace {
bool gLoaded = false;
}

bool load(ProcLoader getProc) {
    // A missing entry point does not stop the lookup, so one run logs every absent name and still
    // sets the others.
    bool ok = true;
#define ENG_GL_LOAD(name, type)                         \
    name = reinterpret_cast<type>(getProc("gl" #name)); \
    if (!name) {                                        \
        logf("gl: missing entry point gl%s", #name);    \
        ok = false;                                     \
    }
    ENG_GL_FUNCTIONS(ENG_GL_LOAD)
#undef ENG_GL_LOAD
    gLoaded = ok;
    return ok;
}

bool loaded() { return gLoaded; }

}  // namespace eng::gl
