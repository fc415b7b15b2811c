// The make-up level's pictures: eight kinds of make-up for the face spa's face (the same face
// picture, drawn by the face spa's recipes). Every piece is drawn in design coordinates on that
// face, centred where the level places it: eyes at (289, 584) and (499, 584), the mouth at
// (394, 410), the cheeks at (256, 498) and (532, 498), the neck below y 340.
#include <cmath>
#include <vector>

#include "generator/Painter.h"
#include "generator/Recipes.h"

namespace assetgen {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Design coordinates have y pointing up: the eyes at 584 sit above the mouth near 410. A positive
// sine therefore lands on the upper lid, which the arcs in lashes and shadow depend on.
constexpr double kEyeX[2] = {289, 499};
constexpr double kEyeY = 584, kEyeRx = 46, kEyeRy = 34;
const Rgba kInk{0.17, 0.22, 0.40, 1};

// Items count from 1, so item 1 takes the first name and the list repeats after its end: with six
// names, j = 7 gives (7 + 5) % 6 = 0. Adding the size before subtracting 1 keeps j = 0 valid,
// giving the last name. The list must not be empty, since its size is the divisor.
Rgba pick(const std::vector<const char*>& names, int j) {
    return paletteColour(names[static_cast<size_t>((j + static_cast<int>(names.size()) - 1)) % names.size()]);
}

void eyes(cairo_t* cr, int j) {
    const Rgba iris = pick({"sea", "green", "purple", "#8a5a3c", "pink", "gold"}, j);
    for (double x : kEyeX) {
        pathCircle(cr, x, kEyeY, 30);
        setColour(cr, iris);
        cairo_fill(cr);
        setColour(cr, Rgba{0.08, 0.1, 0.22, 1});
        // The pupil shape cycles every three items while the iris cycles every six, so items 1, 2
        // and 3 get a circle, a heart and a star, and item 4 is a circle again in a new colour.
        if (j % 3 == 0) pathStar(cr, x, kEyeY - 2, 14, 6, 5, kPi / 2);
        else if (j % 3 == 2) pathHeart(cr, x, kEyeY + 2, 24);
        else pathCircle(cr, x, kEyeY - 2, 12);
        cairo_fill(cr);
        // The highlight goes on last, up and to the left, so that it overlaps both the pupil and
        // the iris.
        pathCircle(cr, x - 10, kEyeY + 10, 8);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
        cairo_fill(cr);
    }
}

void lipsPath(cairo_t* cr, int j) {
    // Odd items are wider. Both corners move with w about x = 394, while the inner control points
    // stay fixed, so only the sides stretch.
    const double w = j % 2 ? 48 : 40;
    cairo_move_to(cr, 394 - w, 412);
    cairo_curve_to(cr, 380, 432, 372, 426, 394, 420);
    cairo_curve_to(cr, 416, 426, 408, 432, 394 + w, 412);
    cairo_curve_to(cr, 420, 384, 368, 384, 394 - w, 412);
    cairo_close_path(cr);
}

void lips(cairo_t* cr, int j) {
    const Rgba c = pick({"rose", "coral", "#c2185b", "peach", "purple", "#ff6f91"}, j);
    paintShape(cr, [&] { lipsPath(cr, j); }, {.fill = c, .outline = 3, .shadow = false});
    setColour(cr, darker(c, 0.25));
    cairo_set_line_width(cr, 2.5);
    // The parting line reaches 34 units each way, short of the corners even on the narrow 40-unit
    // mouth.
    cairo_move_to(cr, 394 - 34, 412);
    cairo_curve_to(cr, 380, 408, 408, 408, 394 + 34, 412);
    cairo_stroke(cr);
}

void lashes(cairo_t* cr, int j) {
    // Count runs from 3 to 6 and length from 14 to 20 on different cycles, so the pair repeats
    // only after twelve items. Item 1 has 4 lashes of 17 units.
    const int count = 3 + j % 4;
    const double length = 14 + 3 * (j % 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 2; ++i) {
        const double x0 = kEyeX[i];
        const int side = i == 0 ? -1 : 1;
        setColour(cr, kInk);
        cairo_set_line_width(cr, 6);
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, x0, kEyeY);
        cairo_scale(cr, kEyeRx + 2, kEyeRy + 2);
        cairo_arc(cr, 0, 0, 1, 0.06 * kPi, 0.94 * kPi);
        cairo_restore(cr);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 4);
        for (int k = 0; k < count; ++k) {
            // Fanning along the upper lid from the outer corner.
            double step = 0.35 * kPi * k / count;
            // The left eye counts down from 0.92 pi and the right eye up from 0.08 pi, making the
            // fans mirror images. As k stops at count - 1, four lashes sit at steps of 0, 0.0875,
            // 0.175 and 0.2625 pi.
            double a = side < 0 ? 0.92 * kPi - step : 0.08 * kPi + step;
            double x = x0 + std::cos(a) * (kEyeRx + 2), y = kEyeY + std::sin(a) * (kEyeRy + 2);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + std::cos(a) * length, y + std::sin(a) * length);
        }
        cairo_stroke(cr);
    }
}

void shadow(cairo_t* cr, int j) {
    const Rgba c = pick({"lilac", "sky", "mint", "gold", "pink", "peach"}, j);
    for (double x : kEyeX) {
        // A crescent over the upper lid, clear of the eye itself.
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, x, kEyeY + 4);
        cairo_scale(cr, kEyeRx + 16, kEyeRy + 26);
        cairo_arc(cr, 0, 0, 1, 0.02 * kPi, 0.98 * kPi);
        cairo_restore(cr);
        cairo_save(cr);
        cairo_translate(cr, x, kEyeY);
        cairo_scale(cr, kEyeRx + 2, kEyeRy + 2);
        // The inner edge runs backwards from where the outer one ended, so one closed outline
        // encloses just the band between them. At the middle it spans y 620 to 648. Running this
        // arc forwards would make the outline cross itself.
        cairo_arc_negative(cr, 0, 0, 1, 0.98 * kPi, 0.02 * kPi);
        cairo_restore(cr);
        cairo_close_path(cr);
        setColour(cr, withAlpha(c, 0.8));
        cairo_fill(cr);
        if (j % 2 == 0)
            for (int k = 0; k < 3; ++k) {
                // At y 632 the three sparkles lie within the band, above the inner edge.
                pathStar(cr, x - 24 + 24 * k, kEyeY + 48, 5, 2.5, 4);
                cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
                cairo_fill(cr);
            }
    }
}

void blush(cairo_t* cr, int j) {
    const Rgba c = pick({"blush", "coral", "pink", "peach", "rose", "lilac"}, j);
    for (double x : {256.0, 532.0}) {
        cairo_pattern_t* g = cairo_pattern_create_radial(x, 498, 0, x, 498, 50);
        cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0.75);
        // The colour fades to nothing at radius 50, and cairo extends that last transparent stop
        // beyond it, so the ellipse's far ends show no hard rim.
        cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
        cairo_set_source(cr, g);
        pathEllipse(cr, x, 498, 56, 34);
        cairo_fill(cr);
        // The context holds its own reference to the pattern, so this releases only the one from
        // creation. It must happen once per cheek.
        cairo_pattern_destroy(g);
        if (j % 3 == 0) {
            pathHeart(cr, x, 498, 22);
            setColour(cr, withAlpha(darker(c, 0.1), 0.8));
            cairo_fill(cr);
        }
    }
}

void gloss(cairo_t* cr, int j) {
    // Opacity and star size step together over three items: item 1 gets 0.60 and a size of 8.
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55 + 0.05 * (j % 3));
    pathEllipse(cr, 380, 416, 14, 4);
    cairo_fill(cr);
    pathStar(cr, 414, 426, 7 + j % 3, 3, 4);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_fill(cr);
}

void stickers(cairo_t* cr, int j) {
    const Rgba c = pick({"sun", "aqua", "pink", "lilac", "mint", "coral"}, j);
    const double spots[][2] = {{232, 470}, {556, 470}, {250, 540}, {538, 540}};
    for (int k = 0; k < 4; ++k) {
        const double x = spots[k][0], y = spots[k][1];
        // Integer division makes k / 2 equal 0 for the first two spots and 1 for the last two, so
        // the upper pair is smaller: stars of 14 and then 11.
        if (j % 3 == 1) paintShape(cr, [&] { pathStar(cr, x, y, 14 - 3 * (k / 2), 6, 5, kPi / 2); }, {.fill = c, .outline = 2, .shadow = false});
        else if (j % 3 == 2) paintShape(cr, [&] { pathHeart(cr, x, y, 24 - 6 * (k / 2)); }, {.fill = c, .outline = 2, .shadow = false});
        else paintShape(cr, [&] { pathCircle(cr, x, y, 7 - 2 * (k / 2)); }, {.fill = Rgba{1, 1, 1, 1}, .outline = 1.5, .shadow = false});
    }
}

void necklace(cairo_t* cr, int j) {
    const Rgba c = pick({"coral", "aqua", "gold", "lilac", "pink", "mint"}, j);
    for (int k = 0; k <= 12; ++k) {
        // Thirteen beads hang along half a sine wave, from (290, 236) down to (383, 176) and up to
        // (476, 236).
        const double t = k / 12.0, x = 290 + 186 * t, y = 236 - 60 * std::sin(t * kPi);
        paintShape(cr, [&] { pathCircle(cr, x, y, 8); }, {.fill = j % 2 ? Rgba{1, 1, 1, 1} : lighter(c, 0.3), .outline = 2, .shadow = false});
    }
    // Painted after the beads so that the pendant covers the lowest one, at the same x of 383.
    paintShape(cr, [&] {
        if (j % 3 == 0) pathHeart(cr, 383, 160, 40);
        else if (j % 3 == 1) pathStar(cr, 383, 160, 24, 11, 5, kPi / 2);
        else pathCircle(cr, 383, 162, 16);
    }, {.fill = c, .outline = 3});
}

struct Box {
    double cx, cy, w, h;
};
struct Category {
    Box use;    // where the use item stands, and its picture size
    Box thumb;  // what of it a thumbnail shows: one eye, one cheek, the lips
    void (*paint)(cairo_t*, int);
};
// Row order is the meaning of the "category" parameter, counted from 1, so reordering rows changes
// which make-up existing requests draw.
const Category kCategories[] = {
    {{393, 582, 330, 100}, {289, 584, 110, 90}, eyes},
    {{388, 405, 160, 90}, {394, 412, 120, 80}, lips},
    {{393, 592, 400, 140}, {289, 600, 140, 110}, lashes},
    {{398, 584, 420, 160}, {289, 610, 150, 120}, shadow},
    {{392, 471, 420, 120}, {256, 498, 130, 100}, blush},
    {{382, 421, 140, 60}, {396, 418, 80, 50}, gloss},
    {{395, 423, 460, 260}, {240, 500, 130, 130}, stickers},
    {{383, 133, 360, 220}, {383, 200, 220, 160}, necklace},
};

// Out-of-range numbers are clamped, so 0 gives the eyes and 12 the necklace. The 8 must equal the
// number of rows in kCategories.
const Category& category(const Params& p) { return kCategories[std::max(1, std::min(8, p.integer("category"))) - 1]; }

void drawUse(cairo_t* cr, int w, int h, const Params& p) {
    const Category& c = category(p);
    designFrame(cr, w, h, c.use.cx, c.use.cy);
    c.paint(cr, p.integer("item"));
}

// A thumbnail: a patch of skin with the make-up on it, on a round badge.
void drawThumb(cairo_t* cr, int w, int h, const Params& p) {
    const Category& c = category(p);
    const double r = std::min(w, h) / 2.0 - 4;
    if (p.text("badge") == "yes")
        paintShape(cr, [&] { pathCircle(cr, w / 2.0, h / 2.0, r); }, {.fill = paletteColour("cream"), .outline = 3, .gloss = false});
    cairo_save(cr);
    pathCircle(cr, w / 2.0, h / 2.0, r * 0.86);
    setColour(cr, withAlpha(paletteColour("skin"), 0.9));
    // The circle is kept after filling because the clip on the next line uses the same path.
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    const Box& b = c.thumb;
    // The smaller ratio lets the whole box fit. For a 128 by 128 picture r is 60, so the eyes' 110
    // by 90 box gets min(96 / 110, 96 / 90), about 0.87.
    const double s = std::min(2 * r * 0.8 / b.w, 2 * r * 0.8 / b.h);
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_scale(cr, s, s);
    // Moves the origin to the box's corner, so designFrame can treat the box as a whole picture of
    // its own size, centred on the badge.
    cairo_translate(cr, -b.w / 2, -b.h / 2);
    designFrame(cr, static_cast<int>(b.w), static_cast<int>(b.h), b.cx, b.cy);
    c.paint(cr, p.integer("item"));
    // Also lifts the clip, which would otherwise limit later drawing.
    cairo_restore(cr);
}

const RecipeRegistrar registrar{{
    {AssetKind::Picture, "makeup_use", {{"category", ParamType::Number, "1"}, {"item", ParamType::Number, "1"}}, drawUse},
    {AssetKind::Picture,
     "makeup_thumb",
     {{"category", ParamType::Number, "1"}, {"item", ParamType::Number, "1"}, {"badge", ParamType::Choice, "yes", "yes|no"}},
     drawThumb},
}};

}  // namespace
}  // namespace assetgen
