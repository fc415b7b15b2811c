// The back hair spa's pictures. The mermaid is seen from behind: her head at (395, 868), her long
// hair falling to about y 300 over her back, her tail below. Everything laid on her (the hair
// stages, the tangles, the lather, the foam, the water drops, the guide arrows, the ornaments) is
// drawn in the level's design coordinates and cut out of a picture centred where the level places
// it, so the pieces line up whatever their picture sizes. The tools are drawn in their own frames.
//
// The hair is combed in five strokes: down the middle, across the back of the head, across the
// crown, down the right and down the left. Each stage (1 to 6) leaves the tangles of the parts not
// yet combed, so a child sees each stroke tidy its own part.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "generator/Painter.h"
#include "generator/Recipes.h"

namespace assetgen {
namespace {

constexpr double kPi = 3.14159265358979323846;
const Rgba kWhite{1, 1, 1, 1};
const Rgba kInk{0.17, 0.22, 0.40, 1};
const Rgba kSkin = paletteColour("skin");
const Rgba kHair = paletteColour("#f4a6c9");

constexpr double kHeadX = 395, kHeadY = 868, kHeadR = 138;

// Picture frame with y up (0 at the bottom), for tools drawn in their own frames.
void upFrame(cairo_t* cr, int h) {
    cairo_translate(cr, 0, h);
    cairo_scale(cr, 1, -1);
}

// --- the mermaid from behind

void tailPath(cairo_t* cr) {
    cairo_move_to(cr, 300, 440);
    cairo_curve_to(cr, 290, 330, 340, 220, 368, 120);
    cairo_line_to(cr, 412, 120);
    cairo_curve_to(cr, 440, 220, 500, 330, 490, 440);
    cairo_close_path(cr);
}

void torsoPath(cairo_t* cr) {
    cairo_move_to(cr, 205, 690);
    cairo_curve_to(cr, 250, 748, 540, 748, 585, 690);
    cairo_curve_to(cr, 565, 600, 500, 520, 492, 440);
    cairo_line_to(cr, 298, 440);
    cairo_curve_to(cr, 290, 520, 225, 600, 205, 690);
    cairo_close_path(cr);
}

void paintCharacter(cairo_t* cr) {
    const Rgba tail = paletteColour("teal");
    // The fin, then the tail with its scales.
    for (int side : {-1, 1}) {
        paintShape(cr, [&] {
            cairo_save(cr);
            cairo_translate(cr, 390 + side * 52, 92);
            cairo_rotate(cr, side * 0.55);
            pathEllipse(cr, 0, 0, 78, 34);
            cairo_restore(cr);
        }, {.fill = lighter(tail, 0.25), .outline = 4});
    }
    paintShape(cr, [&] { tailPath(cr); }, {.fill = tail, .outline = 4, .gloss = false});
    paintScales(cr, [&] { tailPath(cr); }, withAlpha(lighter(tail, 0.55), 0.6),
                {.x0 = 290, .y0 = 440, .dx = 24, .dy = -22, .cols = 10, .rows = 15, .radius = 12});
    // Arms hang at her sides.
    for (int side : {-1, 1}) {
        double sx = kHeadX + side * 188;
        strokeSoft(cr, [&] {
            cairo_move_to(cr, sx, 690);
            cairo_curve_to(cr, sx + side * 20, 600, sx + side * 18, 520, sx + side * 2, 450);
        }, kSkin, 30);
        paintShape(cr, [&] { pathEllipse(cr, sx + side * 2, 440, 17, 21); }, {.fill = kSkin, .outline = 3, .gloss = false});
    }
    paintShape(cr, [&] { torsoPath(cr); }, {.fill = kSkin, .outline = 4, .gloss = false, .shade = 0.12});
    // The back of her shell top: a band with a bow.
    paintShape(cr, [&] { pathRoundRect(cr, 236, 580, 318, 26, 12); }, {.fill = paletteColour("lilac"), .outline = 3});
    for (int side : {-1, 1})
        paintShape(cr, [&] {
            cairo_move_to(cr, 395, 593);
            cairo_curve_to(cr, 395 + side * 40, 630, 395 + side * 50, 560, 395, 593);
            cairo_close_path(cr);
        }, {.fill = paletteColour("pink"), .outline = 3});
    // Hip fins where the tail begins.
    paintShape(cr, [&] { pathRoundRect(cr, 296, 420, 198, 30, 14); }, {.fill = lighter(tail, 0.35), .outline = 3, .gloss = false});
    // Neck and the back of her head (the hair covers most of it).
    paintShape(cr, [&] { pathRoundRect(cr, 362, 700, 66, 70, 20); }, {.fill = kSkin, .outline = 3, .gloss = false});
    paintShape(cr, [&] { pathCircle(cr, kHeadX, kHeadY, kHeadR - 6); }, {.fill = kSkin, .outline = 4, .gloss = false});
}

// --- the hair

// Her hair as it falls from the crown down her back, about as wide as her head.
void hairPath(cairo_t* cr) {
    const double r = kHeadR + 10;
    cairo_move_to(cr, kHeadX - r, kHeadY);
    cairo_arc_negative(cr, kHeadX, kHeadY, r, kPi, 0);
    cairo_curve_to(cr, 545, 780, 522, 700, 530, 600);
    cairo_curve_to(cr, 538, 480, 545, 380, 532, 318);
    // Wavy tips along the bottom.
    const double tips[][2] = {{508, 296}, {482, 322}, {456, 290}, {430, 318}, {404, 286}, {378, 316}, {352, 288}, {326, 318}, {300, 292}, {276, 320}};
    for (const auto& t : tips) cairo_line_to(cr, t[0], t[1]);
    cairo_curve_to(cr, 250, 380, 252, 480, 260, 600);
    cairo_curve_to(cr, 268, 700, 245, 780, kHeadX - r, kHeadY);
    cairo_close_path(cr);
}

// Whether a point lies on the hair.
bool inHair(cairo_t* cr, double x, double y) {
    cairo_new_path(cr);
    hairPath(cr);
    bool inside = cairo_in_fill(cr, x, y);
    cairo_new_path(cr);
    return inside;
}

// The five parts the comb tidies, in stroke order.
bool combedAt(double x, double y, int stage) {
    if (stage >= 2 && x > 345 && x < 470) return true;          // down the middle
    if (stage >= 3 && y > 840 && y < 950) return true;          // across the back of the head
    if (stage >= 4 && y >= 950) return true;                    // across the crown
    if (stage >= 5 && x >= 430) return true;                    // down the right
    if (stage >= 6) return true;                                // down the left
    return false;
}

void paintHairBase(cairo_t* cr, const Rgba& colour) {
    paintShape(cr, [&] { hairPath(cr); }, {.fill = colour, .outline = 4, .gloss = false, .shade = 0.2});
}

// A lock of hair from the crown over the head and down the back: k from 0 (left) to kLocks - 1,
// t from 0 (crown) to 1 (tip). A messy lock wanders.
constexpr int kLocks = 11;
void lockPoint(int k, double t, bool messy, double& x, double& y) {
    const double u = k / double(kLocks - 1) - 0.5;  // -0.5 .. 0.5 across the hair
    if (t < 0.25) {  // over the dome, fanning out from the crown
        double a = kPi / 2 - u * 2.4 * (t / 0.25);
        double r = 20 + (kHeadR - 6) * (t / 0.25);
        x = kHeadX + r * std::cos(a) * (0.3 + 0.7 * t / 0.25);
        y = kHeadY + 90 + (r * std::sin(a) - 90) * (t / 0.25) + 30 * (1 - t / 0.25);
    } else {  // straight down the back
        double f = (t - 0.25) / 0.75;
        double x0 = kHeadX + (kHeadR - 6) * std::cos(kPi / 2 - u * 2.4) * 1.0;
        double xEnd = kHeadX + u * 250;
        x = x0 + (xEnd - x0) * std::min(1.0, f * 2.5) + std::sin(f * 9 + k) * 5;
        double y0 = kHeadY + (kHeadR - 6) * std::sin(kPi / 2 - u * 2.4);
        y = y0 + (310 - y0) * f;
    }
    if (messy) {
        x += std::sin(t * 37 + k * 1.7) * 9 + std::sin(t * 71 + k) * 4;
        y += std::cos(t * 29 + k * 2.3) * 5;
    }
}

// Locks over the whole hair: smooth where combed, wandering where not; a shine once all is done.
void paintLocks(cairo_t* cr, int stage, const Rgba& colour) {
    cairo_save(cr);
    hairPath(cr);
    cairo_clip(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int pass = 0; pass < 2; ++pass) {
        const bool messy = pass == 0;
        cairo_new_path(cr);
        for (int k = 0; k < kLocks; ++k) {
            bool drawing = false;
            for (int s = 0; s <= 80; ++s) {
                double x, y, sx, sy;
                lockPoint(k, s / 80.0, false, sx, sy);
                lockPoint(k, s / 80.0, messy, x, y);
                bool on = combedAt(sx, sy, stage) != messy;
                if (on && drawing) cairo_line_to(cr, x, y);
                else if (on) cairo_move_to(cr, x, y);
                drawing = on;
            }
        }
        setColour(cr, withAlpha(darker(colour, messy ? 0.35 : 0.22), messy ? 0.8 : 0.6));
        cairo_set_line_width(cr, messy ? 3.5 : 3);
        cairo_stroke(cr);
    }
    if (stage >= 6) {
        // A glossy band across the finished hair and shine down the sides.
        cairo_new_path(cr);
        cairo_move_to(cr, 268, 905);
        cairo_curve_to(cr, 330, 965, 460, 965, 522, 905);
        cairo_curve_to(cr, 460, 935, 330, 935, 268, 905);
        cairo_close_path(cr);
        setColour(cr, withAlpha(kWhite, 0.55));
        cairo_fill(cr);
        for (int side : {-1, 1}) {
            cairo_move_to(cr, kHeadX + side * 100, 690);
            cairo_curve_to(cr, kHeadX + side * 108, 600, kHeadX + side * 110, 480, kHeadX + side * 104, 380);
        }
        setColour(cr, withAlpha(kWhite, 0.45));
        cairo_set_line_width(cr, 9);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// Frizz: short zigzags over the hair and wisps that stick out, left out where combed.
void paintFrizz(cairo_t* cr, int stage, const Rgba& colour, unsigned seed, bool outside) {
    Dice dice(seed);
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int n = 0; n < (outside ? 90 : 40); ++n) {
        double x = outside ? dice.range(225, 570) : dice.range(255, 535);
        double y = outside ? dice.range(270, 1045) : dice.range(330, 1010);
        double a = dice.range(0, 2 * kPi), len = dice.range(18, 34);
        // Zigzags keep to the hair; wisps start just outside its edge.
        double dx = 395 - x, dy = 650 - y, d = std::hypot(dx, dy);
        bool inside = inHair(cr, x, y);
        if (outside && (inside || !inHair(cr, x + dx / d * 30, y + dy / d * 30))) continue;
        if (!outside && !inside) continue;
        if (combedAt(x, y, stage)) continue;
        cairo_move_to(cr, x, y);
        for (int s = 1; s <= 4; ++s) {
            double t = s / 4.0;
            double zig = (s % 2 ? 1 : -1) * 6;
            cairo_line_to(cr, x + std::cos(a) * len * t - std::sin(a) * zig, y + std::sin(a) * len * t + std::cos(a) * zig);
        }
        setColour(cr, outside ? colour : withAlpha(darker(colour, 0.3), 0.75));
        cairo_set_line_width(cr, outside ? 5 : 3);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void paintHair(cairo_t* cr, int stage) {
    const Rgba colour = stage >= 6 ? lighter(kHair, 0.08) : kHair;
    paintFrizz(cr, stage, colour, 77, true);
    paintHairBase(cr, colour);
    paintLocks(cr, stage, colour);
    paintFrizz(cr, stage, colour, 91, false);
}

// Tangles, bits of seaweed and sand caught in the unwashed hair.
void paintHairExtra(cairo_t* cr) {
    Dice dice(5);
    const Rgba dull = mix(kHair, paletteColour("sand"), 0.45);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double knots[][2] = {{300, 820}, {480, 760}, {360, 560}, {470, 480}, {280, 420}, {420, 960}};
    for (const auto& k : knots) {
        cairo_new_path(cr);
        for (int s = 0; s <= 60; ++s) {
            double t = s / 60.0 * 6 * kPi, r = 10 + 14 * std::sin(t * 0.37) + dice.range(0, 4);
            double x = k[0] + r * std::cos(t), y = k[1] + r * std::sin(t) * 0.8;
            if (s == 0) cairo_move_to(cr, x, y);
            else cairo_line_to(cr, x, y);
        }
        setColour(cr, withAlpha(darker(dull, 0.3), 0.9));
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
    }
    // Wisps all round the edge.
    for (int n = 0; n < 26; ++n) {
        double a = dice.range(0.1, kPi - 0.1);
        double x = kHeadX + (kHeadR + 8) * std::cos(a), y = kHeadY + (kHeadR + 8) * std::sin(a);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + std::cos(a) * 18 + 8, y + std::sin(a) * 18, x + std::cos(a) * 26 - 8, y + std::sin(a) * 30,
                       x + std::cos(a) * 38, y + std::sin(a) * 36);
    }
    setColour(cr, dull);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // Seaweed bits and sand.
    const double weeds[][3] = {{330, 700, 0.4}, {455, 900, -0.6}, {420, 380, 0.2}};
    for (const auto& w : weeds) {
        strokeSoft(cr, [&] {
            cairo_move_to(cr, w[0] - 20, w[1] - 10);
            cairo_curve_to(cr, w[0] - 5, w[1] + 20 * w[2], w[0] + 5, w[1] - 20 * w[2], w[0] + 22, w[1] + 8);
        }, paletteColour("green"), 7, 2);
    }
    for (int n = 0; n < 40; ++n) {
        double x = dice.range(230, 560), y = dice.range(340, 990);
        if (!inHair(cr, x, y)) continue;
        pathCircle(cr, x, y, dice.range(2, 4.5));
        setColour(cr, darker(paletteColour("sand"), 0.25));
        cairo_fill(cr);
    }
}

// The shampoo or conditioner poured on the middle of her back hair.
void paintLather(cairo_t* cr, int kind) {
    const Rgba c = kind == 1 ? paletteColour("#ff7fb5") : paletteColour("#b9a4f2");
    auto blob = [&] {
        cairo_move_to(cr, 330, 600);
        cairo_curve_to(cr, 340, 660, 480, 670, 490, 610);
        cairo_curve_to(cr, 500, 570, 470, 560, 468, 520);
        cairo_curve_to(cr, 466, 500, 450, 500, 448, 520);
        cairo_curve_to(cr, 440, 545, 410, 540, 400, 510);
        cairo_curve_to(cr, 396, 492, 378, 494, 378, 512);
        cairo_curve_to(cr, 376, 540, 326, 550, 330, 600);
        cairo_close_path(cr);
    };
    paintShape(cr, blob, {.fill = withAlpha(c, 0.92), .outline = 3, .shadow = false, .gloss = false, .shade = 0.3});
    for (double x : {370.0, 430.0, 455.0}) {
        pathEllipse(cr, x, 615, 14, 7);
        setColour(cr, withAlpha(kWhite, 0.6));
        cairo_fill(cr);
    }
}

// Foam over the whole hair: bubbles in the hair's shape.
void paintFoam(cairo_t* cr) {
    Dice dice(17);
    cairo_save(cr);
    hairPath(cr);
    cairo_clip(cr);
    hairPath(cr);
    setColour(cr, withAlpha(kWhite, 0.78));
    cairo_fill(cr);
    cairo_restore(cr);
    for (int n = 0; n < 260; ++n) {
        double x = dice.range(200, 590), y = dice.range(290, 1030);
        if (!inHair(cr, x, y)) continue;
        double r = dice.range(8, 26);
        paintShape(cr, [&] { pathCircle(cr, x, y, r); }, {.fill = withAlpha(paletteColour("#eef8ff"), 0.95), .outline = 1.6, .shadow = false, .gloss = false});
        pathEllipse(cr, x - r * 0.35, y + r * 0.35, r * 0.25, r * 0.16);
        setColour(cr, withAlpha(kWhite, 0.95));
        cairo_fill(cr);
    }
}

// Wet hair: a blue sheen and water drops.
void paintDrops(cairo_t* cr) {
    Dice dice(29);
    cairo_save(cr);
    hairPath(cr);
    setColour(cr, withAlpha(paletteColour("sky"), 0.3));
    cairo_fill(cr);
    cairo_restore(cr);
    for (int n = 0; n < 120; ++n) {
        double x = dice.range(210, 585), y = dice.range(300, 1015);
        if (!inHair(cr, x, y)) continue;
        double s = dice.range(8, 15);
        paintShape(cr, [&] {
            cairo_move_to(cr, x, y + s * 1.6);
            cairo_curve_to(cr, x + s * 0.9, y + s * 0.2, x + s, y - s, x, y - s);
            cairo_curve_to(cr, x - s, y - s, x - s * 0.9, y + s * 0.2, x, y + s * 1.6);
            cairo_close_path(cr);
        }, {.fill = withAlpha(paletteColour("#bfe9ff"), 0.9), .outline = 1.5, .shadow = false, .gloss = false});
        pathCircle(cr, x - s * 0.3, y - s * 0.1, s * 0.22);
        setColour(cr, kWhite);
        cairo_fill(cr);
    }
}

// --- the comb's guide arrows (dashed, so the hair shows through)

void dashedArrow(cairo_t* cr, const std::function<void()>& path, double tipX, double tipY, double angle) {
    const Rgba c = paletteColour("sun");
    cairo_save(cr);
    double dash[] = {18, 12};
    cairo_set_dash(cr, dash, 2, 0);
    strokeSoft(cr, path, withAlpha(c, 0.95), 10, 3);
    cairo_restore(cr);
    paintShape(cr, [&] {
        cairo_save(cr);
        cairo_translate(cr, tipX, tipY);
        cairo_rotate(cr, angle);
        cairo_move_to(cr, 22, 0);
        cairo_line_to(cr, -14, 20);
        cairo_line_to(cr, -14, -20);
        cairo_close_path(cr);
        cairo_restore(cr);
    }, {.fill = c, .outline = 3, .shadow = false});
}

void paintArrow(cairo_t* cr, int w, int h, int kind) {
    if (kind == 3) {  // straight down
        dashedArrow(cr, [&] {
            cairo_move_to(cr, w / 2.0, h - 12);
            cairo_line_to(cr, w / 2.0, 36);
        }, w / 2.0, 30, -kPi / 2);
        return;
    }
    // Left to right over the back of the head, bowed upwards.
    dashedArrow(cr, [&] {
        cairo_move_to(cr, 14, 20);
        cairo_curve_to(cr, w * 0.3, h - 14, w * 0.7, h - 14, w - 40, 26);
    }, w - 32, 22, -0.5);
}

// --- the comb

void combShape(cairo_t* cr, double w, double h, const Rgba& c) {
    paintShape(cr, [&] {
        const double spine = h * 0.42, teeth = 13;
        const double left = 10, right = w - 10, tw = (right - left) / teeth;
        cairo_move_to(cr, left, h * 0.6);
        cairo_curve_to(cr, left, h - 6, right, h - 6, right, h * 0.6);
        cairo_line_to(cr, right, spine);
        for (int t = teeth - 1; t >= 0; --t) {
            double x = left + t * tw;
            cairo_line_to(cr, x + tw * 0.8, spine);
            cairo_line_to(cr, x + tw * 0.7, 6);
            cairo_line_to(cr, x + tw * 0.25, 6);
            cairo_line_to(cr, x + tw * 0.2, spine);
        }
        cairo_line_to(cr, left, spine);
        cairo_close_path(cr);
    }, {.fill = c, .outline = 3});
    paintShape(cr, [&] { pathStar(cr, w / 2, h * 0.68, h * 0.16, h * 0.07, 5); }, {.fill = paletteColour("sun"), .outline = 2, .shadow = false});
}

// --- bottles: shampoo, conditioner and the mask spray

void bottle(cairo_t* cr, double w, double h, const Rgba& c, bool spray, int gem) {
    const double bw = w * 0.62, bx = (w - bw) / 2, bodyTop = h * 0.68;
    // The cap: a pump with a nozzle to the left, or a trigger sprayer.
    if (spray) {
        paintShape(cr, [&] { pathRoundRect(cr, w * 0.34, bodyTop, w * 0.32, h * 0.14, 6); }, {.fill = paletteColour("white"), .outline = 3});
        paintShape(cr, [&] {
            cairo_move_to(cr, w * 0.3, h * 0.8);
            cairo_line_to(cr, w * 0.72, h * 0.8);
            cairo_line_to(cr, w * 0.72, h * 0.95);
            cairo_line_to(cr, w * 0.12, h * 0.93);
            cairo_line_to(cr, w * 0.12, h * 0.86);
            cairo_close_path(cr);
        }, {.fill = paletteColour("white"), .outline = 3});
        paintShape(cr, [&] { pathRoundRect(cr, w * 0.6, h * 0.66, w * 0.1, h * 0.16, 4); }, {.fill = darker(c, 0.1), .outline = 2});
    } else {
        paintShape(cr, [&] { pathRoundRect(cr, w * 0.38, bodyTop, w * 0.24, h * 0.12, 5); }, {.fill = paletteColour("white"), .outline = 3});
        paintShape(cr, [&] { pathRoundRect(cr, w * 0.46, h * 0.8, w * 0.08, h * 0.14, 3); }, {.fill = paletteColour("white"), .outline = 3});
        paintShape(cr, [&] { pathRoundRect(cr, w * 0.3, h * 0.9, w * 0.4, h * 0.07, 4); }, {.fill = paletteColour("white"), .outline = 3});
    }
    paintShape(cr, [&] { pathRoundRect(cr, bx, 6, bw, bodyTop - 4, bw * 0.3); }, {.fill = c, .outline = 4});
    // The label: bubbles for the shampoo, a heart for the conditioner, a gem for the mask.
    paintShape(cr, [&] { pathRoundRect(cr, bx + bw * 0.15, h * 0.2, bw * 0.7, h * 0.3, 10); }, {.fill = paletteColour("cream"), .outline = 2, .shadow = false, .gloss = false});
    const double lx = w / 2, ly = h * 0.35, ls = std::min(bw * 0.5, h * 0.22);
    if (gem == 0) {
        for (int k = 0; k < 3; ++k) {
            pathCircle(cr, lx - ls * 0.3 + k * ls * 0.3, ly + (k % 2 ? ls * 0.2 : -ls * 0.1), ls * (0.16 + 0.04 * k));
            setColour(cr, withAlpha(paletteColour("sky"), 0.9));
            cairo_fill(cr);
        }
    } else if (gem == 1) {
        paintShape(cr, [&] { pathHeart(cr, lx, ly, ls); }, {.fill = paletteColour("coral"), .outline = 2, .shadow = false});
    } else {
        paintShape(cr, [&] {
            cairo_move_to(cr, lx - ls * 0.45, ly + ls * 0.15);
            cairo_line_to(cr, lx - ls * 0.25, ly + ls * 0.4);
            cairo_line_to(cr, lx + ls * 0.25, ly + ls * 0.4);
            cairo_line_to(cr, lx + ls * 0.45, ly + ls * 0.15);
            cairo_line_to(cr, lx, ly - ls * 0.45);
            cairo_close_path(cr);
        }, {.fill = paletteColour("aqua"), .outline = 2, .shadow = false});
    }
}

// --- the shower, the brush and the dryer

void showerHead(cairo_t* cr, double w, double h) {
    const Rgba metal = paletteColour("#cfe3f0");
    // Handle down to the lower right, head at the top, its face turned down and to the left.
    strokeSoft(cr, [&] {
        cairo_move_to(cr, w * 0.58, h * 0.66);
        cairo_curve_to(cr, w * 0.66, h * 0.45, w * 0.7, h * 0.25, w * 0.78, h * 0.06);
    }, metal, w * 0.13, 3);
    paintShape(cr, [&] {
        cairo_save(cr);
        cairo_translate(cr, w * 0.5, h * 0.8);
        cairo_rotate(cr, 0.55);
        pathEllipse(cr, 0, 0, w * 0.42, h * 0.15);
        cairo_restore(cr);
    }, {.fill = metal, .outline = 4});
    cairo_save(cr);
    cairo_translate(cr, w * 0.5, h * 0.8);
    cairo_rotate(cr, 0.55);
    for (int k = -2; k <= 2; ++k)
        for (int j = -1; j <= 1; ++j) {
            pathCircle(cr, k * w * 0.07, j * h * 0.05, 3);
            setColour(cr, paletteColour("sea"));
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

void bubbleBrush(cairo_t* cr, double w, double h) {
    // Handle below, a round bristle head with bubbles on top (its working end).
    paintShape(cr, [&] { pathRoundRect(cr, w * 0.42, 6, w * 0.16, h * 0.5, w * 0.08); }, {.fill = paletteColour("sun"), .outline = 3});
    paintShape(cr, [&] { pathEllipse(cr, w * 0.5, h * 0.62, w * 0.4, h * 0.16); }, {.fill = paletteColour("aqua"), .outline = 4});
    for (int k = 0; k < 9; ++k) {
        double x = w * (0.16 + 0.085 * k);
        cairo_move_to(cr, x, h * 0.7);
        cairo_line_to(cr, x, h * 0.8);
    }
    setColour(cr, paletteColour("white"));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    const double b[][3] = {{0.3, 0.88, 0.09}, {0.52, 0.9, 0.07}, {0.7, 0.86, 0.08}, {0.42, 0.95, 0.05}};
    for (const auto& c : b) drawBubble(cr, w * c[0], h * c[1], w * c[2], 1.0);
}

void hairDryer(cairo_t* cr, double w, double h) {
    const Rgba c = paletteColour("coral");
    // Pointing left: the nozzle at the left, the handle below the body.
    paintShape(cr, [&] {
        cairo_move_to(cr, w * 0.6, h * 0.5);
        cairo_line_to(cr, w * 0.74, h * 0.5);
        cairo_line_to(cr, w * 0.8, h * 0.06);
        cairo_line_to(cr, w * 0.62, h * 0.06);
        cairo_close_path(cr);
    }, {.fill = darker(c, 0.08), .outline = 4});
    paintShape(cr, [&] { pathRoundRect(cr, w * 0.1, h * 0.5, w * 0.28, h * 0.26, h * 0.06); }, {.fill = lighter(c, 0.1), .outline = 4});
    paintShape(cr, [&] { pathCircle(cr, w * 0.62, h * 0.63, h * 0.3); }, {.fill = c, .outline = 4});
    paintShape(cr, [&] { pathCircle(cr, w * 0.62, h * 0.63, h * 0.15); }, {.fill = paletteColour("cream"), .outline = 3, .shadow = false});
    paintShape(cr, [&] { pathRoundRect(cr, w * 0.04, h * 0.47, w * 0.08, h * 0.32, 4); }, {.fill = paletteColour("grey"), .outline = 3});
}

// --- the ornaments: bows, clips, flowers and shells for the back of the head

Rgba ornamentColour(int j) {
    static const char* names[] = {"pink", "aqua", "lilac", "sun", "coral", "mint", "sky", "peach"};
    return paletteColour(names[(j + 7) % 8]);
}

void paintOrnament(cairo_t* cr, double cx, double cy, double s, int j) {
    const Rgba c = ornamentColour(j);
    switch ((j - 1) % 8) {
        case 0:  // a bow
            for (int side : {-1, 1})
                paintShape(cr, [&] {
                    cairo_move_to(cr, cx, cy);
                    cairo_curve_to(cr, cx + side * 60 * s, cy + 50 * s, cx + side * 90 * s, cy - 40 * s, cx, cy);
                    cairo_close_path(cr);
                }, {.fill = c, .outline = 3});
            paintShape(cr, [&] { pathCircle(cr, cx, cy, 14 * s); }, {.fill = lighter(c, 0.2), .outline = 3});
            break;
        case 1:  // a starfish clip
            paintShape(cr, [&] { pathStar(cr, cx, cy, 48 * s, 20 * s, 5, kPi / 2); }, {.fill = c, .outline = 3});
            break;
        case 2:  // a scallop shell
            paintShape(cr, [&] {
                cairo_move_to(cr, cx, cy - 40 * s);
                cairo_curve_to(cr, cx - 70 * s, cy - 10 * s, cx - 50 * s, cy + 50 * s, cx, cy + 44 * s);
                cairo_curve_to(cr, cx + 50 * s, cy + 50 * s, cx + 70 * s, cy - 10 * s, cx, cy - 40 * s);
                cairo_close_path(cr);
            }, {.fill = c, .outline = 3});
            for (int k = -2; k <= 2; ++k) {
                cairo_move_to(cr, cx, cy - 36 * s);
                cairo_line_to(cr, cx + k * 18 * s, cy + 36 * s);
            }
            setColour(cr, withAlpha(darker(c, 0.3), 0.7));
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
            break;
        case 3:  // a band of pearls
            for (int k = -4; k <= 4; ++k)
                paintShape(cr, [&] { pathCircle(cr, cx + k * 20 * s, cy + 12 * s - std::abs(k) * 4 * s, 11 * s); }, {.fill = lighter(c, 0.5), .outline = 2, .shadow = false});
            break;
        case 4:  // a flower
            for (int k = 0; k < 5; ++k) {
                double a = k * 2 * kPi / 5 + kPi / 2;
                paintShape(cr, [&] { pathCircle(cr, cx + 26 * s * std::cos(a), cy + 26 * s * std::sin(a), 20 * s); }, {.fill = c, .outline = 2.5, .shadow = false});
            }
            paintShape(cr, [&] { pathCircle(cr, cx, cy, 16 * s); }, {.fill = paletteColour("sun"), .outline = 2.5});
            break;
        case 5:  // a heart clip
            paintShape(cr, [&] { pathRoundRect(cr, cx - 60 * s, cy - 8 * s, 120 * s, 16 * s, 8 * s); }, {.fill = paletteColour("gold"), .outline = 2.5});
            paintShape(cr, [&] { pathHeart(cr, cx, cy, 80 * s); }, {.fill = c, .outline = 3});
            break;
        case 6:  // a shell comb with gems
            paintShape(cr, [&] { pathRoundRect(cr, cx - 70 * s, cy - 20 * s, 140 * s, 36 * s, 14 * s); }, {.fill = c, .outline = 3});
            for (int k = -2; k <= 2; ++k)
                paintShape(cr, [&] { pathStar(cr, cx + k * 26 * s, cy + 24 * s, 12 * s, 6 * s, 4, kPi / 4); }, {.fill = paletteColour("white"), .outline = 2, .shadow = false});
            break;
        default:  // a butterfly of two shells
            for (int side : {-1, 1}) {
                paintShape(cr, [&] { pathEllipse(cr, cx + side * 34 * s, cy + 14 * s, 32 * s, 26 * s); }, {.fill = c, .outline = 3});
                paintShape(cr, [&] { pathEllipse(cr, cx + side * 26 * s, cy - 20 * s, 20 * s, 16 * s); }, {.fill = lighter(c, 0.3), .outline = 3});
            }
            paintShape(cr, [&] { pathRoundRect(cr, cx - 6 * s, cy - 36 * s, 12 * s, 70 * s, 6 * s); }, {.fill = paletteColour("deep"), .outline = 2});
            break;
    }
}

// --- what each part is

struct Placed {
    const char* part;
    double cx, cy;  // where the level places the picture
};
constexpr Placed kPlaced[] = {
    {"character", 382, 588}, {"hair", 388, 598},  {"hair_extra", 394, 595}, {"lather", 411, 577},
    {"foam", 402, 652},      {"drops", 395, 618}, {"pin_use", 401, 725},
};

const Placed* placed(const std::string& part) {
    for (const Placed& p : kPlaced)
        if (part == p.part) return &p;
    return nullptr;
}

void drawPicture(cairo_t* cr, int w, int h, const Params& p) {
    const std::string part = p.text("part");
    const int item = p.integer("item");
    if (const Placed* at = placed(part)) {
        designFrame(cr, w, h, at->cx, at->cy);
        if (part == "character") paintCharacter(cr);
        else if (part == "hair") paintHair(cr, item);
        else if (part == "hair_extra") paintHairExtra(cr);
        else if (part == "lather") paintLather(cr, item);
        else if (part == "foam") paintFoam(cr);
        else if (part == "drops") paintDrops(cr);
        else paintOrnament(cr, at->cx, at->cy, std::min(w / 200.0, h / 130.0), item);
        return;
    }
    upFrame(cr, h);
    if (part == "arrow") paintArrow(cr, w, h, item);
    else if (part == "comb") combShape(cr, w, h, paletteColour("lilac"));
    else if (part == "shampoo") bottle(cr, w, h, paletteColour("#ff8fbf"), false, 0);
    else if (part == "conditioner") bottle(cr, w, h, paletteColour("#a9dcf5"), false, 1);
    else if (part == "mask") bottle(cr, w, h, paletteColour("lavender"), true, 2);
    else if (part == "shower") showerHead(cr, w, h);
    else if (part == "brush") bubbleBrush(cr, w, h);
    else if (part == "dryer") hairDryer(cr, w, h);
    else if (part == "necklace") {
        paintShape(cr, [&] { pathCircle(cr, w / 2.0, h / 2.0, std::min(w, h) / 2.0 - 4); }, {.fill = paletteColour("cream"), .outline = 3, .gloss = false});
        paintOrnament(cr, w * 0.5, h * 0.52, std::min(w, h) / 170.0, 1);
        paintOrnament(cr, w * 0.34, h * 0.3, std::min(w, h) / 360.0, 5);
        paintOrnament(cr, w * 0.68, h * 0.3, std::min(w, h) / 360.0, 2);
    } else if (part == "pin_thumb") {
        paintShape(cr, [&] { pathCircle(cr, w / 2.0, h / 2.0, std::min(w, h) / 2.0 - 4); }, {.fill = paletteColour("cream"), .outline = 3, .gloss = false});
        paintOrnament(cr, w / 2.0, h / 2.0, std::min(w, h) / 190.0, item);
    } else {  // the drop of a pour
        const Rgba c = paletteColour("#ff7fb5");
        paintShape(cr, [&] {
            cairo_move_to(cr, w / 2.0, h - 4);
            cairo_curve_to(cr, w * 0.9, h * 0.45, w * 0.95, 6, w / 2.0, 6);
            cairo_curve_to(cr, w * 0.05, 6, w * 0.1, h * 0.45, w / 2.0, h - 4);
            cairo_close_path(cr);
        }, {.fill = c, .outline = 3, .shadow = false});
    }
}

const RecipeRegistrar registrar{{
    {AssetKind::Picture,
     "backhairspa_picture",
     {{"part", ParamType::Choice, "hair",
       "character|hair|hair_extra|lather|foam|drops|pin_use|pin_thumb|arrow|comb|shampoo|conditioner|mask|shower|"
       "brush|dryer|necklace|drop"},
      {"item", ParamType::Number, "1"}},
     drawPicture},
}};

}  // namespace
}  // namespace assetgen
