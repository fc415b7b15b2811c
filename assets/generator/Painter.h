// Drawing helpers shared by the picture recipes: the flat pastel style with soft outlines,
// gentle gradients, a faint drop shadow and a glossy highlight; common shapes; button icons; text.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "generator/Colour.h"

namespace assetgen {

void setColour(cairo_t* cr, const Rgba& c);

// Path builders (they only add to the current path).
void pathCircle(cairo_t* cr, double cx, double cy, double r);
void pathEllipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void pathRoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void pathStar(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn = 0);
void pathHeart(cairo_t* cr, double cx, double cy, double size);

struct Style {
    Rgba fill;
    double outline = 4;   // soft outline width in pixels, 0 for none
    bool shadow = true;   // a faint shadow below the shape
    bool gloss = true;    // a light highlight across the top
    double shade = 0.35;  // how much lighter the top of the gradient is
};

// Paints the shape the callback builds: shadow, top-to-bottom gradient, gloss, outline.
void paintShape(cairo_t* cr, const std::function<void()>& path, const Style& style);

// A stroke drawn twice, a wide darker pass below a narrower fill pass: soft-outlined limbs and lines.
void strokeSoft(cairo_t* cr, const std::function<void()>& path, const Rgba& colour, double width,
                double outline = 4);

// Centred text in the bold face of the game font, filled with a soft outline.
void drawText(cairo_t* cr, const std::string& text, double cx, double cy, double size, const Rgba& fill,
              const Rgba& outline, double outlineWidth, bool bold = true);
// The width the text would take at that size.
double textWidth(cairo_t* cr, const std::string& text, double size, bool bold = true);
// The largest size up to maxSize at which the text fits into maxWidth.
double fitTextSize(cairo_t* cr, const std::string& text, double maxSize, double maxWidth, bool bold = true);

// Known icon names: play, sound_on, sound_off, share, star, home, gear, grid, next, close, check,
// video, lock, heart, none.
bool isIconName(const std::string& name);
// Draws the icon centred at (cx, cy) inside a square of side size, in colour with a soft outline.
void drawIcon(cairo_t* cr, const std::string& name, double cx, double cy, double size, const Rgba& colour,
              const Rgba& outline);

// A small deterministic random source for decorations (bubbles, sparkles).
class Dice {
public:
    explicit Dice(unsigned seed) : state_(seed * 2654435761u + 12345u) {}
    double next();  // 0 <= x < 1
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }

private:
    unsigned state_;
};

// A point of the Catmull-Rom spline through the points, t from 0 to 1.
struct SplinePoint {
    double x, y;
};
SplinePoint catmullRom(const std::vector<SplinePoint>& points, double t);
// A value of a list spread evenly over t from 0 to 1, straight between its entries.
double lerpAlong(const std::vector<double>& values, double t);
// Adds the closed outline of a tube along the spline whose half width follows halfWidths (a
// mermaid's tail); `map` turns each outline point into picture pixels (none: as it is).
void pathTube(cairo_t* cr, const std::vector<SplinePoint>& spine, const std::vector<double>& halfWidths, int steps,
              const std::function<SplinePoint(SplinePoint)>& map = {});

// Rows of scallops (a tail's scales) clipped to the shape the callback builds, drawn in a y-up
// frame: row k stands dy lower than the one before, every other row shifted by half a scallop.
struct Scales {
    double x0, y0;       // the first scallop's centre
    double dx, dy;       // from one scallop to the next, and from one row to the next
    int cols, rows;
    double radius;
    double width = 2.5;  // line width
};
void paintScales(cairo_t* cr, const std::function<void()>& clipPath, const Rgba& colour, const Scales& s);

// Maps a scene's design coordinates (y up) onto a picture centred at design point (cx, cy): the
// pieces of one scene, drawn this way, line up on screen however their pictures are sized.
void designFrame(cairo_t* cr, int w, int h, double cx, double cy);

// A shiny bubble: faint body, rim and highlight.
void drawBubble(cairo_t* cr, double cx, double cy, double r, double alpha);

}  // namespace assetgen
