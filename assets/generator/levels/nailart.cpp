// The nail art level's pictures: the salon table, the hand with its dirt, foam and water drops,
// the four washing tools, the big finger of the decoration popup with its nail stencil, and the
// icons, thumbnails and pictures of nail colours, patterns, gems and charms.
//
// Pictures are drawn at one pixel per design unit. The hand pictures share one canvas (the
// overlays sit on the hand's own centre); the popup's grey nail, its gloss and its stencil share
// another, centred on the nail, and the finger picture leaves the nail clear.
#include <cmath>
#include <functional>
#include <vector>

#include "generator/Painter.h"
#include "generator/Recipes.h"

namespace assetgen {
namespace {

constexpr double kPi = 3.14159265358979323846;
using T = ParamType;

const Rgba kWhite{1, 1, 1, 1};
const Rgba kSkin = paletteColour("skin");
const Rgba kNailPink{1.0, 0.86, 0.88, 1};

// The nail colours of the colour strip, in strip order (the game tints the grey nail with them).
const Rgba kPolish[] = {
    {200 / 255.0, 1 / 255.0, 109 / 255.0, 1}, {1, 0, 0, 1},           {161 / 255.0, 4 / 255.0, 206 / 255.0, 1},
    {110 / 255.0, 0, 246 / 255.0, 1},         {0, 72 / 255.0, 199 / 255.0, 1}, {0, 111 / 255.0, 115 / 255.0, 1},
    {0, 129 / 255.0, 11 / 255.0, 1},          {0, 193 / 255.0, 163 / 255.0, 1}, {244 / 255.0, 154 / 255.0, 0, 1},
    {247 / 255.0, 165 / 255.0, 0, 1},
};
const Rgba& polish(int n) { return kPolish[((n - 1) % 10 + 10) % 10]; }

// A few pastel accents picked by number.
Rgba accent(int n) {
    static const char* names[] = {"pink", "aqua", "lilac", "sun", "mint", "coral", "sky", "peach"};
    return paletteColour(names[((n - 1) % 8 + 8) % 8]);
}

// Fills the current path with a top-to-bottom gradient from light to base between y0 and y1.
void fillGradient(cairo_t* cr, const Rgba& base, double y0, double y1, double shade = 0.35) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    Rgba top = lighter(base, shade);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(g, 1, base.r, base.g, base.b, base.a);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
}

// A shape made of several overlapping parts painted as one: one outline round the whole, then the
// fill, so no seam shows where the parts meet.
void paintUnion(cairo_t* cr, const std::function<void()>& path, const Rgba& fill, double y0, double y1,
                double outline = 4) {
    cairo_save(cr);
    cairo_new_path(cr);
    path();
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColour(cr, outlineOf(fill));
    cairo_set_line_width(cr, outline * 2);
    cairo_stroke(cr);
    cairo_new_path(cr);
    path();
    fillGradient(cr, fill, y0, y1);
    cairo_new_path(cr);
    cairo_restore(cr);
}

// A capsule from (x, y) of the given length, turned by angle (radians, 0 = straight up).
void pathCapsule(cairo_t* cr, double x, double y, double length, double radius, double angle) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    pathRoundRect(cr, -radius, -length, 2 * radius, length + radius, radius);
    cairo_restore(cr);
}

// ---------------------------------------------------------------- the salon

void drawRoom(cairo_t* cr, int w, int h, const Params& p) {
    const Rgba wall = p.colour("wall"), table = p.colour("table");
    const double tableTop = h * p.number("floor");
    cairo_rectangle(cr, 0, 0, w, tableTop);
    fillGradient(cr, wall, 0, tableTop, 0.25);
    cairo_new_path(cr);
    // Scalloped shell frieze and soft arches on the wall.
    for (double x = 40; x < w; x += 160) {
        cairo_new_path(cr);
        cairo_arc(cr, x + 40, tableTop - 220, 70, kPi, 2 * kPi);
        cairo_line_to(cr, x + 110, tableTop - 20);
        cairo_line_to(cr, x - 30, tableTop - 20);
        cairo_close_path(cr);
        setColour(cr, withAlpha(lighter(wall, 0.4), 0.6));
        cairo_fill(cr);
    }
    for (double x = 0; x < w; x += 48) {
        cairo_new_path(cr);
        cairo_arc(cr, x + 24, 120, 24, 0, kPi);
        setColour(cr, withAlpha(kWhite, 0.45));
        cairo_fill(cr);
    }
    Dice dice(p.seed());
    for (int i = 0; i < 26; ++i) drawBubble(cr, dice.range(0, w), dice.range(140, tableTop - 40), dice.range(6, 20), 0.7);
    // The table: a thick top edge and a front that fades to the bottom.
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, tableTop, w, h - tableTop);
    fillGradient(cr, table, tableTop, h, 0.3);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, tableTop - 6, w, 26);
    setColour(cr, lighter(table, 0.5));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, tableTop + 20, w, 6);
    setColour(cr, withAlpha(outlineOf(table), 0.35));
    cairo_fill(cr);
    // A towel mat on the table where the hand lies.
    cairo_new_path(cr);
    pathRoundRect(cr, w * 0.27, tableTop + 90, w * 0.5, h - tableTop - 150, 60);
    setColour(cr, withAlpha(kWhite, 0.35));
    cairo_fill(cr);
}

// ---------------------------------------------------------------- the hand (420 x 560 canvas)

// Fingers: base x, base y, length; the thumb: base x, base y, length, turn.
constexpr double kFingers[][3] = {{124, 290, 150}, {186, 282, 188}, {248, 284, 178}, {308, 292, 132}};
constexpr double kThumb[] = {120, 410, 112, -0.8};
constexpr double kCuffTop = 504;

// The back of a right hand, fingers up, the wrist running out at the bottom.
void pathHand(cairo_t* cr, double w, double h) {
    const double sx = w / 420, sy = h / 560;
    cairo_save(cr);
    cairo_scale(cr, sx, sy);
    pathRoundRect(cr, 92, 262, 246, 236, 90);
    pathRoundRect(cr, 128, 440, 176, 140, 40);
    for (const auto& f : kFingers) pathCapsule(cr, f[0], f[1], f[2], 26, 0);
    pathCapsule(cr, kThumb[0], kThumb[1], kThumb[2], 28, kThumb[3]);
    cairo_restore(cr);
}

void drawNailTips(cairo_t* cr, double sx, double sy) {
    for (const auto& f : kFingers) {
        double cx = f[0] * sx, top = (f[1] - f[2] + 2) * sy;
        paintShape(cr, [&] { pathRoundRect(cr, cx - 17 * sx, top - 22 * sy, 34 * sx, 48 * sy, 15 * sx); },
                   {.fill = kNailPink, .outline = 2.5, .shadow = false});
    }
    // The thumb's nail, turned with the thumb.
    cairo_save(cr);
    cairo_scale(cr, sx, sy);
    cairo_translate(cr, kThumb[0] + kThumb[2] * std::sin(kThumb[3]), kThumb[1] - kThumb[2] * std::cos(kThumb[3]));
    cairo_rotate(cr, kThumb[3]);
    paintShape(cr, [&] { pathRoundRect(cr, -17, -20, 34, 46, 15); }, {.fill = kNailPink, .outline = 2.5, .shadow = false});
    cairo_restore(cr);
}

void drawHandSkin(cairo_t* cr, int w, int h) {
    // A soft shadow on the table first.
    cairo_save(cr);
    cairo_translate(cr, 6, 10);
    pathHand(cr, w, h);
    setColour(cr, Rgba{0, 0, 0.2, 0.12});
    cairo_fill(cr);
    cairo_restore(cr);
    paintUnion(cr, [&] { pathHand(cr, w, h); }, kSkin, 0, h, 4);
    const double sx = w / 420.0, sy = h / 560.0;
    // Knuckle creases.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, withAlpha(darker(kSkin, 0.25), 0.6));
    cairo_set_line_width(cr, 3);
    const double knuckles[][2] = {{124, 236}, {186, 214}, {248, 220}, {308, 246}};
    for (const auto& k : knuckles) {
        cairo_new_path(cr);
        cairo_move_to(cr, (k[0] - 12) * sx, k[1] * sy);
        cairo_curve_to(cr, (k[0] - 4) * sx, (k[1] + 5) * sy, (k[0] + 4) * sx, (k[1] + 5) * sy, (k[0] + 12) * sx, k[1] * sy);
        cairo_stroke(cr);
    }
    drawNailTips(cr, sx, sy);
    // A frilled sleeve hides where the arm leaves the picture.
    const Rgba sleeve = paletteColour("aqua");
    paintShape(cr, [&] { pathRoundRect(cr, 104 * sx, kCuffTop * sy, 224 * sx, 50 * sy, 20 * sx); }, {.fill = sleeve, .outline = 4, .shadow = false});
    for (int i = 0; i < 6; ++i) {
        cairo_new_path(cr);
        pathCircle(cr, (128 + i * 36) * sx, 512 * sy, 14 * sx);
        setColour(cr, lighter(sleeve, 0.5));
        cairo_fill(cr);
    }
}

// Dirt, foam or water drops, kept inside the hand's outline.
void drawHandOverlay(cairo_t* cr, int w, int h, const std::string& part, unsigned seed) {
    cairo_save(cr);
    pathHand(cr, w, h);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, w, kCuffTop * h / 560);  // the sleeve stays clean
    cairo_clip(cr);
    Dice dice(seed);
    if (part == "dirt") {
        const Rgba mud{0.48, 0.33, 0.2, 0.55};
        for (int i = 0; i < 22; ++i) {
            cairo_new_path(cr);
            pathEllipse(cr, dice.range(80, 340) * w / 420, dice.range(90, 540) * h / 560, dice.range(14, 40),
                        dice.range(10, 28));
            setColour(cr, withAlpha(mud, dice.range(0.35, 0.7)));
            cairo_fill(cr);
        }
        for (int i = 0; i < 60; ++i) {
            cairo_new_path(cr);
            pathCircle(cr, dice.range(60, 360) * w / 420, dice.range(80, 550) * h / 560, dice.range(2, 6));
            setColour(cr, withAlpha(darker(mud, 0.2), 0.8));
            cairo_fill(cr);
        }
    } else if (part == "bubbles") {
        cairo_new_path(cr);
        pathHand(cr, w, h);
        setColour(cr, withAlpha(kWhite, 0.55));
        cairo_fill(cr);
        for (int i = 0; i < 140; ++i) {
            double x = dice.range(40, 380) * w / 420, y = dice.range(60, 560) * h / 560, r = dice.range(10, 30);
            cairo_new_path(cr);
            pathCircle(cr, x, y, r);
            setColour(cr, withAlpha(lighter(paletteColour("sky"), 0.75), 0.85));
            cairo_fill(cr);
            drawBubble(cr, x, y, r, 1);
        }
    } else {  // drops
        const Rgba water = paletteColour("sky");
        for (int i = 0; i < 46; ++i) {
            double x = dice.range(60, 360) * w / 420, y = dice.range(80, 550) * h / 560, r = dice.range(8, 16);
            cairo_new_path(cr);
            cairo_move_to(cr, x, y - r * 2.1);
            cairo_curve_to(cr, x + r * 0.3, y - r, x + r, y - r * 0.4, x + r, y + r * 0.1);
            cairo_arc(cr, x, y + r * 0.1, r, 0, kPi);
            cairo_curve_to(cr, x - r, y - r * 0.4, x - r * 0.3, y - r, x, y - r * 2.1);
            setColour(cr, withAlpha(water, 0.75));
            cairo_fill_preserve(cr);
            setColour(cr, withAlpha(outlineOf(water), 0.7));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            cairo_new_path(cr);
            pathCircle(cr, x - r * 0.35, y - r * 0.1, r * 0.28);
            setColour(cr, withAlpha(kWhite, 0.9));
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

void drawHand(cairo_t* cr, int w, int h, const Params& p) {
    const std::string part = p.text("part");
    if (part == "hand") drawHandSkin(cr, w, h);
    else drawHandOverlay(cr, w, h, part, p.seed());
}

// A lather of soap: a cloud of pink-white foam puffs.
void drawLather(cairo_t* cr, int w, int h, const Params& p) {
    Dice dice(p.seed());
    const Rgba foam = lighter(paletteColour("pink"), 0.7);
    for (int i = 0; i < 34; ++i) {
        double a = dice.range(0, 2 * kPi), d = dice.range(0, 1);
        double x = w / 2.0 + std::cos(a) * d * w * 0.36, y = h / 2.0 + std::sin(a) * d * h * 0.34;
        double r = dice.range(16, 30) * std::min(w, h) / 200.0;
        paintShape(cr, [&] { pathCircle(cr, x, y, r); }, {.fill = foam, .outline = 2, .shadow = false, .shade = 0.5});
    }
    for (int i = 0; i < 10; ++i) drawBubble(cr, dice.range(20, w - 20), dice.range(20, h - 20), dice.range(5, 12), 1);
}

// ---------------------------------------------------------------- the washing tools

// The scrub bottle: a pump bottle whose spout points left from the top.
void drawScrub(cairo_t* cr, double x, double y, double w, double h) {
    const Rgba body = paletteColour("pink"), cap = paletteColour("lilac");
    auto X = [&](double u) { return x + u * w; };
    auto Y = [&](double v) { return y + v * h; };
    paintShape(cr, [&] { pathRoundRect(cr, X(0.44), Y(0.16), w * 0.1, h * 0.16, 4); }, {.fill = cap, .outline = 3});
    paintShape(cr, [&] { pathRoundRect(cr, X(0.14), Y(0.05), w * 0.4, h * 0.07, h * 0.035); }, {.fill = cap, .outline = 3});
    paintShape(cr, [&] { pathRoundRect(cr, X(0.34), Y(0.27), w * 0.32, h * 0.1, 6); }, {.fill = cap, .outline = 3});
    paintShape(cr, [&] { pathRoundRect(cr, X(0.16), Y(0.35), w * 0.68, h * 0.6, w * 0.18); }, {.fill = body, .outline = 4});
    paintShape(cr, [&] { pathRoundRect(cr, X(0.26), Y(0.52), w * 0.48, h * 0.26, 10); },
               {.fill = paletteColour("cream"), .outline = 2.5, .shadow = false, .gloss = false});
    drawBubble(cr, X(0.42), Y(0.62), w * 0.07, 1);
    drawBubble(cr, X(0.58), Y(0.68), w * 0.05, 1);
}

// The bubble brush: a round brush, bristles up, handle down.
void drawBrush(cairo_t* cr, double x, double y, double w, double h) {
    const Rgba wood = paletteColour("peach"), bristle = paletteColour("aqua");
    paintShape(cr, [&] { pathRoundRect(cr, x + w * 0.38, y + h * 0.42, w * 0.24, h * 0.55, w * 0.12); }, {.fill = wood, .outline = 3});
    paintShape(cr, [&] { pathRoundRect(cr, x + w * 0.1, y + h * 0.2, w * 0.8, h * 0.28, h * 0.1); }, {.fill = wood, .outline = 4});
    for (int i = 0; i < 7; ++i) {
        double bx = x + w * (0.18 + i * 0.107);
        paintShape(cr, [&] { pathRoundRect(cr, bx - w * 0.04, y + h * 0.04, w * 0.08, h * 0.2, w * 0.04); },
                   {.fill = bristle, .outline = 2, .shadow = false});
    }
    drawBubble(cr, x + w * 0.2, y + h * 0.06, w * 0.08, 1);
    drawBubble(cr, x + w * 0.78, y + h * 0.08, w * 0.06, 1);
}

// The hand shower: a round head at the top facing down, the handle below.
void drawShower(cairo_t* cr, double x, double y, double w, double h) {
    const Rgba metal = paletteColour("sky"), grip = paletteColour("aqua");
    paintShape(cr, [&] { pathRoundRect(cr, x + w * 0.36, y + h * 0.3, w * 0.28, h * 0.66, w * 0.14); }, {.fill = grip, .outline = 3});
    paintShape(cr, [&] { pathEllipse(cr, x + w * 0.5, y + h * 0.16, w * 0.44, h * 0.13); }, {.fill = metal, .outline = 4});
    cairo_new_path(cr);
    for (int i = -2; i <= 2; ++i)
        for (int k = 0; k < 2; ++k) pathCircle(cr, x + w * (0.5 + i * 0.14), y + h * (0.12 + k * 0.08), w * 0.03);
    setColour(cr, withAlpha(outlineOf(metal), 0.6));
    cairo_fill(cr);
}

// The towel: folded, with a striped hem.
void drawTowel(cairo_t* cr, double x, double y, double w, double h) {
    const Rgba cloth = paletteColour("mint");
    paintShape(cr, [&] { pathRoundRect(cr, x + w * 0.05, y + h * 0.32, w * 0.9, h * 0.6, h * 0.12); }, {.fill = darker(cloth, 0.08), .outline = 4});
    paintShape(cr, [&] { pathRoundRect(cr, x + w * 0.05, y + h * 0.08, w * 0.9, h * 0.5, h * 0.12); }, {.fill = cloth, .outline = 4});
    for (int i = 0; i < 2; ++i) {
        cairo_new_path(cr);
        cairo_rectangle(cr, x + w * 0.1, y + h * (0.42 + i * 0.08), w * 0.8, h * 0.035);
        setColour(cr, withAlpha(kWhite, 0.8));
        cairo_fill(cr);
    }
}

// A drop of liquid soap (anchor (0.5, 0.7) sits in its round belly).
void drawDrop(cairo_t* cr, double x, double y, double w, double h) {
    const Rgba soap = paletteColour("pink");
    paintShape(cr, [&] {
        double cx = x + w / 2, r = w * 0.42, cy = y + h * 0.66;
        cairo_move_to(cr, cx, y + h * 0.04);
        cairo_curve_to(cr, cx + r * 0.4, cy - r * 1.2, cx + r, cy - r * 0.5, cx + r, cy);
        cairo_arc(cr, cx, cy, r, 0, kPi);
        cairo_curve_to(cr, cx - r, cy - r * 0.5, cx - r * 0.4, cy - r * 1.2, cx, y + h * 0.04);
        cairo_close_path(cr);
    }, {.fill = soap, .outline = 3, .shade = 0.5});
}

void drawTool(cairo_t* cr, int w, int h, const Params& p) {
    const std::string tool = p.text("tool");
    double x = 0, y = 0, tw = w, th = h;
    if (p.integer("tile")) {
        // A panel slot: a round cream tile with the tool standing on it.
        paintShape(cr, [&] { pathRoundRect(cr, 5, 5, w - 10, h - 12, w * 0.22); },
                   {.fill = paletteColour("cream"), .outline = 3, .gloss = false});
        x = w * 0.14, y = h * 0.1, tw = w * 0.72, th = h * 0.76;
        if (tool == "towel") y = h * 0.2, th = h * 0.6;
    }
    if (tool == "scrub") drawScrub(cr, x, y, tw, th);
    else if (tool == "brush") drawBrush(cr, x, y, tw, th);
    else if (tool == "shower") drawShower(cr, x, y, tw, th);
    else if (tool == "towel") drawTowel(cr, x, y, tw, th);
    else drawDrop(cr, x, y, tw, th);
}

// ---------------------------------------------------------------- the popup's finger

// The nail in its 240 x 300 canvas (the grey nail, its gloss and the stencil share it).
constexpr double kNailW = 240, kNailH = 300;
void pathNail(cairo_t* cr, double ox, double oy) {
    // A rounded nail, a little narrower at its base.
    double cx = ox + kNailW / 2, top = oy + 46, bottom = oy + 256, half = 76;
    cairo_move_to(cr, cx - half, top + 80);
    cairo_curve_to(cr, cx - half, top - 6, cx + half, top - 6, cx + half, top + 80);
    cairo_line_to(cr, cx + half - 8, bottom - 26);
    cairo_curve_to(cr, cx + half - 12, bottom + 6, cx - half + 12, bottom + 6, cx - half + 8, bottom - 26);
    cairo_close_path(cr);
}

// The finger's 320 x 560 canvas stands 7 left of and 129 below the nail's centre.
constexpr double kFingerNailX = 160 + 7 - kNailW / 2, kFingerNailY = 280 - 129 - kNailH / 2;

void drawFinger(cairo_t* cr, int w, int h, const Params& p) {
    const std::string part = p.text("part");
    if (part == "stencil") {
        pathNail(cr, 0, 0);
        setColour(cr, kWhite);
        cairo_fill(cr);
    } else if (part == "grey") {
        // Light so that the tint shows the polish's own colour.
        pathNail(cr, 0, 0);
        fillGradient(cr, Rgba{0.9, 0.9, 0.92, 1}, 40, 260, 0.12);
    } else if (part == "up") {
        // Gloss and rim over the polish.
        cairo_save(cr);
        pathNail(cr, 0, 0);
        cairo_clip(cr);
        cairo_new_path(cr);
        pathEllipse(cr, kNailW / 2 - 34, 120, 20, 58);
        setColour(cr, withAlpha(kWhite, 0.55));
        cairo_fill(cr);
        cairo_new_path(cr);
        pathEllipse(cr, kNailW / 2 + 40, 200, 8, 22);
        setColour(cr, withAlpha(kWhite, 0.35));
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_new_path(cr);
        pathNail(cr, 0, 0);
        setColour(cr, withAlpha(outlineOf(kSkin), 0.8));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    } else {  // the finger, with the nail left clear
        cairo_save(cr);
        cairo_rectangle(cr, 0, 0, w, h);
        pathNail(cr, kFingerNailX, kFingerNailY);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_clip(cr);
        cairo_new_path(cr);
        paintUnion(cr, [&] { pathRoundRect(cr, 58, 14, 214, h + 60, 104); }, kSkin, 0, h, 4);
        // Creases of the finger's joints.
        setColour(cr, withAlpha(darker(kSkin, 0.25), 0.6));
        cairo_set_line_width(cr, 4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (double yy : {330.0, 350.0, 470.0}) {
            cairo_new_path(cr);
            cairo_move_to(cr, 120, yy);
            cairo_curve_to(cr, 150, yy + 8, 190, yy + 8, 220, yy);
            cairo_stroke(cr);
        }
        cairo_restore(cr);
        // The skin's soft edge round the nail.
        cairo_new_path(cr);
        pathNail(cr, kFingerNailX, kFingerNailY);
        setColour(cr, withAlpha(darker(kSkin, 0.15), 0.9));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
}

// ---------------------------------------------------------------- gems, charms and patterns

void pathGem(cairo_t* cr, double cx, double cy, double r) {
    for (int i = 0; i < 6; ++i) {
        double a = kPi / 6 + i * kPi / 3;
        if (i == 0) cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void paintGem(cairo_t* cr, double cx, double cy, double r, const Rgba& colour) {
    paintShape(cr, [&] { pathGem(cr, cx, cy, r); }, {.fill = colour, .outline = std::max(1.5, r * 0.12), .shade = 0.6});
    cairo_new_path(cr);
    pathCircle(cr, cx - r * 0.3, cy - r * 0.3, r * 0.22);
    setColour(cr, withAlpha(kWhite, 0.9));
    cairo_fill(cr);
}

// A charm by number: star, heart, shell, pearl, flower, bow, moon, fish.
void paintCharm(cairo_t* cr, int n, double cx, double cy, double r) {
    const Rgba colour = accent(n + 3);
    const Style style{.fill = colour, .outline = std::max(2.0, r * 0.1)};
    switch ((n - 1) % 8) {
    case 0: paintShape(cr, [&] { pathStar(cr, cx, cy, r, r * 0.45, 5); }, style); break;
    case 1: paintShape(cr, [&] { pathHeart(cr, cx, cy, r * 1.8); }, style); break;
    case 2:
        paintShape(cr, [&] {
            cairo_move_to(cr, cx, cy + r * 0.8);
            for (int i = 0; i <= 6; ++i) {
                double a = kPi + i * kPi / 6;
                cairo_line_to(cr, cx + r * std::cos(a), cy + r * 0.2 + r * std::sin(a));
            }
            cairo_close_path(cr);
        }, style);
        break;
    case 3: paintShape(cr, [&] { pathCircle(cr, cx, cy, r * 0.7); }, {.fill = lighter(paletteColour("rose"), 0.3), .outline = 2.5, .shade = 0.7}); break;
    case 4:
        for (int i = 0; i < 5; ++i) {
            double a = i * 2 * kPi / 5;
            paintShape(cr, [&] { pathCircle(cr, cx + r * 0.5 * std::cos(a), cy + r * 0.5 * std::sin(a), r * 0.42); }, style);
        }
        paintShape(cr, [&] { pathCircle(cr, cx, cy, r * 0.32); }, {.fill = paletteColour("sun"), .outline = 2});
        break;
    case 5:
        paintShape(cr, [&] {
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, cx - r, cy - r * 0.6);
            cairo_line_to(cr, cx - r, cy + r * 0.6);
            cairo_close_path(cr);
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, cx + r, cy - r * 0.6);
            cairo_line_to(cr, cx + r, cy + r * 0.6);
            cairo_close_path(cr);
        }, style);
        paintShape(cr, [&] { pathCircle(cr, cx, cy, r * 0.25); }, style);
        break;
    case 6:
        paintShape(cr, [&] {
            cairo_arc(cr, cx, cy, r * 0.8, 0.5 * kPi, 1.5 * kPi);
            cairo_arc_negative(cr, cx + r * 0.35, cy, r * 0.65, 1.5 * kPi, 0.5 * kPi);
            cairo_close_path(cr);
        }, {.fill = paletteColour("sun"), .outline = 2});
        break;
    default:
        paintShape(cr, [&] {
            pathEllipse(cr, cx - r * 0.15, cy, r * 0.65, r * 0.45);
            cairo_move_to(cr, cx + r * 0.4, cy);
            cairo_line_to(cr, cx + r, cy - r * 0.45);
            cairo_line_to(cr, cx + r, cy + r * 0.45);
            cairo_close_path(cr);
        }, style);
    }
}

// A nail pattern by number, drawn over a w x h area (the nail canvas, or a thumbnail's nail).
void paintPattern(cairo_t* cr, int n, double w, double h, double scale) {
    const Rgba a = accent(n), b = lighter(accent(n + 2), 0.2);
    Dice dice(static_cast<unsigned>(n * 97));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    switch ((n - 1) % 8) {
    case 0:  // stripes
        for (double x = -h; x < w; x += 44 * scale) {
            cairo_new_path(cr);
            cairo_move_to(cr, x, h);
            cairo_line_to(cr, x + h, 0);
            setColour(cr, withAlpha(kWhite, 0.85));
            cairo_set_line_width(cr, 14 * scale);
            cairo_stroke(cr);
        }
        break;
    case 1:  // polka dots
        for (double y = 20 * scale; y < h; y += 40 * scale)
            for (double x = (static_cast<int>(y / (40 * scale)) % 2) * 20 * scale; x < w; x += 40 * scale) {
                cairo_new_path(cr);
                pathCircle(cr, x, y, 9 * scale);
                setColour(cr, kWhite);
                cairo_fill(cr);
            }
        break;
    case 2:  // stars
        for (int i = 0; i < 9; ++i)
            paintShape(cr, [&] { pathStar(cr, dice.range(0, w), dice.range(0, h), 20 * scale, 9 * scale, 5); },
                       {.fill = paletteColour("sun"), .outline = 2 * scale, .shadow = false});
        break;
    case 3:  // hearts
        for (int i = 0; i < 8; ++i)
            paintShape(cr, [&] { pathHeart(cr, dice.range(10, w - 10), dice.range(10, h - 10), 34 * scale); },
                       {.fill = a, .outline = 2 * scale, .shadow = false});
        break;
    case 4:  // waves
        for (double y = 30 * scale; y < h; y += 46 * scale) {
            cairo_new_path(cr);
            cairo_move_to(cr, 0, y);
            for (double x = 0; x < w; x += 40 * scale)
                cairo_curve_to(cr, x + 10 * scale, y - 16 * scale, x + 30 * scale, y + 16 * scale, x + 40 * scale, y);
            setColour(cr, withAlpha(kWhite, 0.9));
            cairo_set_line_width(cr, 9 * scale);
            cairo_stroke(cr);
        }
        break;
    case 5:  // french tip
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, 0, w, h * 0.36);
        setColour(cr, kWhite);
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, h * 0.36);
        cairo_curve_to(cr, w * 0.3, h * 0.46, w * 0.7, h * 0.46, w, h * 0.36);
        cairo_line_to(cr, w, 0);
        cairo_line_to(cr, 0, 0);
        cairo_close_path(cr);
        cairo_fill(cr);
        break;
    case 6:  // glitter
        for (int i = 0; i < 90; ++i) {
            cairo_new_path(cr);
            pathStar(cr, dice.range(0, w), dice.range(0, h), dice.range(3, 8) * scale, 2 * scale, 4);
            setColour(cr, withAlpha(i % 2 ? kWhite : paletteColour("gold"), 0.95));
            cairo_fill(cr);
        }
        break;
    default:  // flowers
        for (int i = 0; i < 5; ++i) {
            double cx = dice.range(20, w - 20), cy = dice.range(20, h - 20);
            for (int k = 0; k < 5; ++k) {
                double ang = k * 2 * kPi / 5;
                cairo_new_path(cr);
                pathCircle(cr, cx + 14 * scale * std::cos(ang), cy + 14 * scale * std::sin(ang), 10 * scale);
                setColour(cr, b);
                cairo_fill(cr);
            }
            cairo_new_path(cr);
            pathCircle(cr, cx, cy, 8 * scale);
            setColour(cr, paletteColour("sun"));
            cairo_fill(cr);
        }
    }
}

// A row of gems along the nail's base by number.
void paintGemRow(cairo_t* cr, int n, double cx, double cy, double width, double r) {
    const int count = 3 + (n % 3);
    for (int i = 0; i < count; ++i) {
        double t = count == 1 ? 0.5 : i / static_cast<double>(count - 1);
        double x = cx - width / 2 + t * width;
        double y = cy - std::sin(t * kPi) * r * 0.9;  // following the curve of the cuticle
        paintGem(cr, x, y, r * (i % 2 ? 0.8 : 1.0), accent(n + i));
    }
}

// A small card the thumbnails stand on.
void paintCard(cairo_t* cr, int w, int h, const Rgba& colour) {
    paintShape(cr, [&] { pathRoundRect(cr, 5, 5, w - 10, h - 12, w * 0.2); }, {.fill = colour, .outline = 3, .gloss = false, .shade = 0.5});
}

// A polish bottle in one colour.
void paintBottle(cairo_t* cr, double cx, double cy, double s, const Rgba& colour) {
    paintShape(cr, [&] { pathRoundRect(cr, cx - s * 0.12, cy - s * 0.46, s * 0.24, s * 0.3, 5); }, {.fill = paletteColour("deep"), .outline = 2.5});
    paintShape(cr, [&] { pathRoundRect(cr, cx - s * 0.3, cy - s * 0.18, s * 0.6, s * 0.62, s * 0.16); }, {.fill = colour, .outline = 3, .shade = 0.45});
}

void drawNailIcon(cairo_t* cr, int w, int h, const Params& p) {
    const std::string kind = p.text("kind");
    if (kind == "frame") {
        paintShape(cr, [&] { pathCircle(cr, w / 2.0, h / 2.0, w / 2.0 - 6); }, {.fill = paletteColour("lavender"), .outline = 4, .shade = 0.5});
        cairo_new_path(cr);
        pathCircle(cr, w / 2.0, h / 2.0, w / 2.0 - 16);
        setColour(cr, withAlpha(kWhite, 0.6));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        return;
    }
    paintShape(cr, [&] { pathCircle(cr, w / 2.0, h / 2.0, w / 2.0 - 5); }, {.fill = paletteColour("cream"), .outline = 3, .gloss = false});
    const double s = w * 0.8, cx = w / 2.0, cy = h / 2.0;
    if (kind == "polish") {
        paintBottle(cr, cx, cy + 4, s, polish(1));
    } else if (kind == "pattern") {
        cairo_save(cr);
        cairo_translate(cr, cx - s * 0.42, cy - s * 0.5);
        cairo_scale(cr, s * 0.84 / kNailW, s * 0.98 / kNailH);
        pathNail(cr, 0, 0);
        cairo_restore(cr);
        cairo_save(cr);
        cairo_clip_preserve(cr);
        setColour(cr, polish(3));
        cairo_fill(cr);
        paintPattern(cr, 2, w, h, 0.55);
        cairo_restore(cr);
    } else if (kind == "gem") {
        paintGem(cr, cx, cy, s * 0.34, paletteColour("aqua"));
    } else {
        paintCharm(cr, 1, cx, cy, s * 0.36);
    }
}

// A sub-thumbnail: a card showing one colour, pattern, gem row or charm.
void drawThumb(cairo_t* cr, int w, int h, const Params& p) {
    const std::string kind = p.text("kind");
    const int n = p.integer("n");
    paintCard(cr, w, h, kind == "colour" ? lighter(polish(n), 0.8) : paletteColour("cream"));
    const double cx = w / 2.0, cy = h / 2.0;
    if (kind == "colour") {
        paintBottle(cr, cx, cy + 4, w * 0.8, polish(n));
    } else if (kind == "pattern") {
        cairo_save(cr);
        cairo_translate(cr, cx - w * 0.22, cy - h * 0.36);
        cairo_scale(cr, w * 0.44 / kNailW, h * 0.72 / kNailH);
        pathNail(cr, 0, 0);
        cairo_restore(cr);
        cairo_save(cr);
        cairo_clip_preserve(cr);
        setColour(cr, paletteColour("lilac"));
        cairo_fill(cr);
        paintPattern(cr, n, w, h, 0.45);
        cairo_restore(cr);
    } else if (kind == "gem") {
        paintGemRow(cr, n, cx, cy + h * 0.12, w * 0.6, w * 0.11);
    } else {
        paintCharm(cr, n, cx, cy, w * 0.3);
    }
}

// What goes on the finger: a pattern over the whole nail canvas (the nail's stencil cuts it), a
// gem row for the nail's base, a charm for its tip, or a tiny swatch (the colour category's
// pictures are never shown: a colour tints the nail instead).
void drawUse(cairo_t* cr, int w, int h, const Params& p) {
    const std::string kind = p.text("kind");
    const int n = p.integer("n");
    if (kind == "pattern") paintPattern(cr, n, w, h, 1.0);
    else if (kind == "gem") paintGemRow(cr, n, w / 2.0, h * 0.62, w * 0.72, h * 0.3);
    else if (kind == "charm") paintCharm(cr, n, w / 2.0, h / 2.0, w * 0.4);
    else paintGem(cr, w / 2.0, h / 2.0, w * 0.4, polish(n));
}

const RecipeRegistrar registrar{{
    {AssetKind::Picture, "nailart_room",
     {{"wall", T::Colour, "lavender"}, {"table", T::Colour, "peach"}, {"floor", T::Number, "0.56"}}, drawRoom},
    {AssetKind::Picture, "nailart_hand", {{"part", T::Choice, "hand", "hand|dirt|bubbles|drops"}}, drawHand},
    {AssetKind::Picture, "nailart_lather", {}, drawLather},
    {AssetKind::Picture, "nailart_tool",
     {{"tool", T::Choice, "scrub", "scrub|brush|shower|towel|drop"}, {"tile", T::Number, "0"}}, drawTool},
    {AssetKind::Picture, "nailart_finger", {{"part", T::Choice, "finger", "finger|grey|up|stencil"}}, drawFinger},
    {AssetKind::Picture, "nailart_icon", {{"kind", T::Choice, "polish", "polish|pattern|gem|charm|frame"}}, drawNailIcon},
    {AssetKind::Picture, "nailart_thumb",
     {{"kind", T::Choice, "colour", "colour|pattern|gem|charm"}, {"n", T::Number, "1"}}, drawThumb},
    {AssetKind::Picture, "nailart_use",
     {{"kind", T::Choice, "pattern", "pattern|gem|charm|swatch"}, {"n", T::Number, "1"}}, drawUse},
}};

}  // namespace
}  // namespace assetgen
