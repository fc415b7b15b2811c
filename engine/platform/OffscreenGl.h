// The offscreen GL of headless runs and game tests: an OpenGL 3.3 core context on SDL's offscreen
// video driver (Mesa's llvmpipe here; no display needed) with the renderer on it, so render
// targets, their drawing and read-back, and screenshots behave the same in every run. Nothing
// draws whole frames on it: the work a game asks of a render target is done when it asks.
#pragma once

namespace eng {

class GlRenderer;

class OffscreenGl {
public:
    // The renderer now current, or else a new one on the program's own offscreen context (made
    // at the first call and kept to the end of the program: GL contexts are slow to make). Null
    // when the machine can make no GL context at all; the first failure is said in the log.
    static GlRenderer* renderer();
    // From now on a render target or screenshot that finds no renderer makes the offscreen one
    // first (game tests: only the tests that draw pay for the context).
    static void makeOnDemand();
};

}  // namespace eng
