// The picture recipes. Each draws one picture into a transparent w x h Cairo surface.
#pragma once

#include <cairo.h>

#include "generator/Recipes.h"

namespace assetgen {

// Scenery (PicturesScene.cpp).
void drawSeascape(cairo_t* cr, int w, int h, const Params& p);
void drawVeil(cairo_t* cr, int w, int h, const Params& p);
void drawRays(cairo_t* cr, int w, int h, const Params& p);
void drawGlow(cairo_t* cr, int w, int h, const Params& p);

// The mermaid and her blink (PicturesMermaid.cpp).
void drawMermaid(cairo_t* cr, int w, int h, const Params& p);
void drawEyesClosed(cairo_t* cr, int w, int h, const Params& p);

// Buttons, panels and text (PicturesUi.cpp).
void drawButton(cairo_t* cr, int w, int h, const Params& p);
void drawLevelButton(cairo_t* cr, int w, int h, const Params& p);
// The level's little picture, centred at (cx, cy) in a square of side size (PicturesLevelMotifs.cpp).
void drawLevelMotif(cairo_t* cr, const std::string& name, double cx, double cy, double size);
void drawPanel(cairo_t* cr, int w, int h, const Params& p);
void drawLabel(cairo_t* cr, int w, int h, const Params& p);
void drawTitle(cairo_t* cr, int w, int h, const Params& p);
void drawProgressBack(cairo_t* cr, int w, int h, const Params& p);
void drawProgressFill(cairo_t* cr, int w, int h, const Params& p);
void drawLock(cairo_t* cr, int w, int h, const Params& p);

// Clock, hints and particle textures (PicturesHints.cpp).
void drawClockFace(cairo_t* cr, int w, int h, const Params& p);
void drawClockHand(cairo_t* cr, int w, int h, const Params& p);
void drawHintHand(cairo_t* cr, int w, int h, const Params& p);
void drawRing(cairo_t* cr, int w, int h, const Params& p);
void drawArrow(cairo_t* cr, int w, int h, const Params& p);
void drawParticle(cairo_t* cr, int w, int h, const Params& p);

}  // namespace assetgen
