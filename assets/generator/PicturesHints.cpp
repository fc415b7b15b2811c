// The waiting clock, the hint pictures and the particle textures.
#include <cmath>
#include <string>

#include "generator/Painter.h"
#include "generator/PictureRecipes.h"

namespace assetgen {
namespace {

// Draws a clock and its hand, a pointing hand, a ring, an arrow and small white particle shapes,
// each sized from the w and h it is given. Layers go down back to front, so later shapes cover the
// seams of earlier ones. Geometry is built as a Cairo path and then either handed to paintShape or
// filled and stroked here, with the path emptied where leftovers could leak into the next fill.
// The pointing hand and the arrow change the context's transform and do not put it back, so a
// caller that draws on must save and restore around them.
constexpr double kPi = 3.14159265358979323846;

// The pointing hand in its own frame: fingertip at the origin, finger pointing up (-y).
void pathPointingHand(cairo_t* cr) {
    cairo_move_to(cr, -11, 6);
    // The control points at y -3 pull the curve up to about y -0.75 at x 0, so the tip practically
    // touches the origin.
    cairo_curve_to(cr, -11, -3, 11, -3, 11, 6);     // fingertip
    cairo_line_to(cr, 11, 58);                      // index finger, right side
    cairo_curve_to(cr, 13, 50, 31, 50, 33, 60);     // middle knuckle
    cairo_curve_to(cr, 35, 54, 51, 56, 52, 66);     // ring knuckle
    cairo_curve_to(cr, 54, 62, 68, 66, 67, 78);     // little knuckle
    cairo_curve_to(cr, 70, 100, 62, 122, 46, 130);  // back of the hand
    cairo_line_to(cr, 2, 130);
    cairo_curve_to(cr, -14, 120, -22, 104, -30, 90);  // heel of the palm
    cairo_curve_to(cr, -40, 78, -40, 64, -26, 64);    // thumb tip
    cairo_curve_to(cr, -18, 66, -14, 72, -11, 76);    // thumb joint
    // Closing draws the straight left side of the index finger, from (-11, 76) back up to (-11,
    // 6).
    cairo_close_path(cr);
}

}  // namespace

void drawClockFace(cairo_t* cr, int w, int h, const Params& p) {
    // The 8 pixel margin leaves room for the outline; a 256 pixel square gives r = 120.
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 8;
    const Rgba rim = p.colour("colour"), face = p.colour("face");
    paintShape(cr, [&] { pathCircle(cr, cx, cy, r); }, {.fill = rim, .outline = 5});
    paintShape(cr, [&] { pathCircle(cr, cx, cy, r * 0.84); },
               {.fill = face, .outline = 3, .shadow = false, .gloss = false, .shade = 0.15});
    // Two little bells on top make it read as a clock at a glance.
    for (int side : {-1, 1}) {
        // The centre lies about 0.996 r from the middle, so the bells straddle the rim. Their tops
        // reach 0.94 r, which stays inside the picture.
        paintShape(cr, [&] { pathCircle(cr, cx + side * r * 0.62, cy - r * 0.78, r * 0.16); },
                   {.fill = rim, .outline = 3, .shadow = false});
    }
    cairo_save(cr);
    setColour(cr, outlineOf(rim));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 12; ++i) {
        // Angles run clockwise from twelve: x takes the sine and y the negated cosine because y
        // points down. For i = 3 the angle is a quarter turn and the mark lands at three o'clock.
        double a = i * kPi / 6;
        bool major = i % 3 == 0;
        double r0 = r * (major ? 0.62 : 0.68), r1 = r * 0.76;
        cairo_set_line_width(cr, major ? 7 : 4);
        cairo_move_to(cr, cx + r0 * std::sin(a), cy - r0 * std::cos(a));
        cairo_line_to(cr, cx + r1 * std::sin(a), cy - r1 * std::cos(a));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    const char* numbers[] = {"12", "3", "6", "9"};
    for (int i = 0; i < 4; ++i) {
        double a = i * kPi / 2, d = r * 0.46;
        drawText(cr, numbers[i], cx + d * std::sin(a), cy - d * std::cos(a), r * 0.2, p.colour("numbers"),
                 Rgba{1, 1, 1, 0.9}, 2);
    }
}

void drawClockHand(cairo_t* cr, int w, int h, const Params& p) {
    // The hand turns about the hub at "pivot" (a fraction of the height from the top): 0.9 puts the
    // hub at anchor (0.5, 0.1) in the engine's bottom-up anchor space.
    const double cx = w / 2.0, pivotY = h * p.number("pivot");
    const Rgba c = p.colour("colour");
    // Taken from the width, so the hub spans 0.84 w and fits: w = 40 gives a radius of 16.8 and
    // leaves 3.2 pixels on either side.
    const double hub = w * 0.42;
    paintShape(cr,
               [&] {
                   cairo_move_to(cr, cx, 3);
                   cairo_curve_to(cr, cx + w * 0.45, h * 0.3, cx + w * 0.3, pivotY - hub * 2, cx + w * 0.2,
                                  pivotY);
                   // The blade ends in a flat edge across the pivot, 0.4 w wide; the wider hub
                   // painted next hides it.
                   cairo_line_to(cr, cx - w * 0.2, pivotY);
                   cairo_curve_to(cr, cx - w * 0.3, pivotY - hub * 2, cx - w * 0.45, h * 0.3, cx, 3);
                   cairo_close_path(cr);
               },
               {.fill = c, .outline = 2.5, .shadow = false, .gloss = false});
    paintShape(cr, [&] { pathCircle(cr, cx, pivotY, hub); }, {.fill = c, .outline = 2.5, .shadow = false});
    cairo_new_path(cr);
    pathCircle(cr, cx, pivotY, hub * 0.4);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_fill(cr);
}

void drawHintHand(cairo_t* cr, int w, int h, const Params& p) {
    // The fingertip sits at the picture's top-left corner: the hint places that corner on the spot.
    const Rgba skin = p.colour("skin"), cuff = p.colour("cuff");
    // The hand is laid out in a 156 by 140 box, and the smaller ratio keeps it whole: 312 by 210
    // gives min(2, 1.5) = 1.5.
    const double scale = std::min(w / 156.0, h / 140.0);
    cairo_scale(cr, scale, scale);
    // Points are rotated first, then shifted, then scaled, so the fingertip stays at (10, 9) units
    // whatever the tilt. The negative angle leans the finger to the upper left, by about 35
    // degrees.
    cairo_translate(cr, 10, 9);
    cairo_rotate(cr, -0.62);
    // Painted before the hand, whose lower edge at y 130 overlaps the cuff's top at y 124 and
    // leaves no gap.
    paintShape(cr, [&] { pathRoundRect(cr, -6, 124, 60, 26, 10); }, {.fill = cuff, .outline = 3});
    paintShape(cr, [&] { pathPointingHand(cr); },
               {.fill = skin, .outline = 3.5, .gloss = false, .shade = 0.2});
    cairo_save(cr);
    setColour(cr, withAlpha(outlineOf(skin), 0.6));
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (double x : {33.0, 52.0}) {
        cairo_move_to(cr, x, 62);
        cairo_line_to(cr, x, 80);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    pathEllipse(cr, 0, 10, 6, 7);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_fill(cr);
}

void drawRing(cairo_t* cr, int w, int h, const Params& p) {
    const double cx = w / 2.0, cy = h / 2.0, width = p.number("width");
    // Radius of the line's middle. With the outline the stroke reaches r + width / 2 + 2.5, which
    // stays inside the picture for widths of 5 or more.
    const double r = std::min(w, h) / 2.0 - width;
    const Rgba c = p.colour("colour");
    // The middle stop falls exactly on r, so the glow peaks under the line and fades both ways;
    // the ring's inside stays clear.
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, r - width * 1.5, cx, cy, r + width * 1.5);
    cairo_pattern_add_color_stop_rgba(glow, 0, c.r, c.g, c.b, 0);
    cairo_pattern_add_color_stop_rgba(glow, 0.5, c.r, c.g, c.b, 0.45);
    cairo_pattern_add_color_stop_rgba(glow, 1, c.r, c.g, c.b, 0);
    cairo_arc(cr, cx, cy, r + width * 1.5, 0, 2 * kPi);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    setColour(cr, outlineOf(c));
    // Five pixels wider than the coloured pass above it, so 2.5 pixels of outline show on each
    // side.
    cairo_set_line_width(cr, width + 5);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    setColour(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    // Cairo's angles grow clockwise on screen, so this shine covers the upper left, from just
    // above nine o'clock to twelve.
    cairo_arc(cr, cx, cy, r - width * 0.15, 1.1 * kPi, 1.5 * kPi);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_set_line_width(cr, width * 0.3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void drawArrow(cairo_t* cr, int w, int h, const Params& p) {
    const std::string dir = p.text("direction");
    const Rgba c = p.colour("colour");
    cairo_translate(cr, w / 2.0, h / 2.0);
    double len = h, wid = w;
    // The path below points down, which is also what any direction not named here gets.
    if (dir == "up")
        cairo_rotate(cr, kPi);
    else if (dir == "left") {
        // A quarter turn lays the arrow along the picture's width, so length and breadth swap.
        cairo_rotate(cr, kPi / 2);
        len = w;
        wid = h;
    } else if (dir == "right") {
        cairo_rotate(cr, -kPi / 2);
        len = w;
        wid = h;
    }
    // For 80 by 100 pointing down: half 34, tip 44, neck 8.3, shaft 15.3. The neck stays below the
    // rounded tail while 2 * tip exceeds 1.5 * half.
    const double m = 6, half = wid / 2 - m, tip = len / 2 - m, neck = tip - half * 1.05, shaft = half * 0.45;
    paintShape(cr,
               [&] {
                   cairo_move_to(cr, -shaft, -tip + shaft);
                   cairo_arc(cr, 0, -tip + shaft, shaft, kPi, 2 * kPi);
                   cairo_line_to(cr, shaft, neck);
                   cairo_line_to(cr, half, neck);
                   cairo_line_to(cr, 0, tip);
                   cairo_line_to(cr, -half, neck);
                   cairo_line_to(cr, -shaft, neck);
                   cairo_close_path(cr);
               },
               {.fill = c, .outline = 4});
}

void drawParticle(cairo_t* cr, int w, int h, const Params& p) {
    // White shapes: the emitter tints them with its particle colours.
    const std::string shape = p.text("shape");
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0;
    cairo_pattern_t* halo = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    // A bubble gets a fully transparent halo, which keeps its middle see-through.
    cairo_pattern_add_color_stop_rgba(halo, 0, 1, 1, 1, shape == "bubble" ? 0 : 0.6);
    cairo_pattern_add_color_stop_rgba(halo, 1, 1, 1, 1, 0);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_set_source(cr, halo);
    cairo_fill(cr);
    cairo_pattern_destroy(halo);
    cairo_new_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    if (shape == "star") {
        pathStar(cr, cx, cy + r * 0.05, r * 0.8, r * 0.36, 5);
        cairo_fill(cr);
    } else if (shape == "sparkle") {
        pathStar(cr, cx, cy, r * 0.95, r * 0.14, 4);
        cairo_fill(cr);
        // Turned by 45 degrees, the smaller star puts its points between the long ones.
        pathStar(cr, cx, cy, r * 0.5, r * 0.1, 4, kPi / 4);
        cairo_fill(cr);
    } else if (shape == "heart") {
        pathHeart(cr, cx, cy, r * 1.5);
        cairo_fill(cr);
    } else if (shape == "bubble") {
        // The inner circle sits up and to the left, and opacity climbs from 0.15 there to 0.95 at
        // the edge, giving a bright rim.
        cairo_pattern_t* body =
            cairo_pattern_create_radial(cx - r * 0.25, cy - r * 0.25, r * 0.1, cx, cy, r * 0.9);
        cairo_pattern_add_color_stop_rgba(body, 0, 1, 1, 1, 0.15);
        cairo_pattern_add_color_stop_rgba(body, 0.75, 1, 1, 1, 0.35);
        cairo_pattern_add_color_stop_rgba(body, 1, 1, 1, 1, 0.95);
        pathCircle(cr, cx, cy, r * 0.9);
        cairo_set_source(cr, body);
        cairo_fill(cr);
        cairo_pattern_destroy(body);
        pathEllipse(cr, cx - r * 0.35, cy - r * 0.38, r * 0.22, r * 0.14);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_fill(cr);
    } else {
        // Any other shape name ends up as a plain disc inside the halo.
        pathCircle(cr, cx, cy, r * 0.5);
        cairo_fill(cr);
    }
}

}  // namespace assetgen
