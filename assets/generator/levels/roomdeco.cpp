// The underwater room's furnishings, shared by the room decoration and room cleaning levels: a
// wall and a floor the size of a background, and six pieces of furniture, each in six variants.
// Each piece is drawn in its own frame, centred, with its foot at the bottom of the picture; the
// thumbnails show the same drawing on a badge.
#include <cmath>
#include <string>
#include <vector>

#include "generator/Painter.h"
#include "generator/Recipes.h"

namespace assetgen {
namespace {

constexpr double kPi = 3.14159265358979323846;
const Rgba kWhite{1, 1, 1, 1};

// Steps through the eight names by item number and wraps round. Items count from 1, so j = 1 with
// no shift gives (1 + 0 + 7) % 8 = 0, coral, and j = 6 gives 5, pink. Parts of one piece that use
// different shifts get different names for the same j, which keeps the fish in a wall picture
// (shift 3) from matching its frame (shift 1).
Rgba variant(int j, int shift = 0) {
    static const char* names[] = {"coral", "aqua", "lilac", "sun", "mint", "pink", "sky", "peach"};
    return paletteColour(names[(j + shift + 7) % 8]);
}

// Category numbers (file numbers): 1 potted sea plant, 2 sofa, 3 side table, 4 wall picture,
// 5 fish tank, 6 floor, 7 wall, 8 window. Frames are the use items' picture sizes. The room
// cleaning level cleans the sofa (2) and the window (8) where it puts them.
struct Frame {
    double w, h;
};
// Indexed by category less one, so the order has to stay that of kPaint: entry 0 is the plant's
// 170 by 330, entry 7 the window's 160 by 200. The thumbnails read this table, while drawRoomUse
// passes on the size of its own canvas.
const Frame kFrames[] = {{170, 330}, {220, 190}, {170, 190}, {240, 200}, {300, 380}, {1184, 1700}, {1184, 1700}, {160, 200}};

void sofa(cairo_t* cr, double w, double h, int j) {
    // The parts go from back to front, each overlapping the one before. At a height of 190 the
    // back spans y 20 to 124.5, the seat covers it from 85.5 down, and the arms run from 66.5 to
    // 161.5 over the seat's ends.
    const Rgba c = variant(j);
    paintShape(cr, [&] { pathRoundRect(cr, 20, 20, w - 40, h * 0.55, 40); }, {.fill = lighter(c, 0.15), .outline = 4});
    paintShape(cr, [&] { pathRoundRect(cr, 10, h * 0.45, w - 20, h * 0.35, 24); }, {.fill = c, .outline = 4});
    for (double x : {8.0, w - 58}) paintShape(cr, [&] { pathRoundRect(cr, x, h * 0.35, 50, h * 0.5, 22); }, {.fill = darker(c, 0.05), .outline = 4});
    for (double x : {40.0, w - 60}) paintShape(cr, [&] { pathRoundRect(cr, x, h - 30, 20, 26, 6); }, {.fill = paletteColour("#a8744f"), .outline = 3});
    if (j % 2 == 0) paintShape(cr, [&] { pathStar(cr, w / 2, h * 0.32, 24, 11, 5, -kPi / 2); }, {.fill = kWhite, .outline = 3});
    else paintShape(cr, [&] { pathHeart(cr, w / 2, h * 0.3, 44); }, {.fill = kWhite, .outline = 3});
}

void seaPlant(cairo_t* cr, double w, double h, int j) {
    const Rgba pot = variant(j, 2), leaf = j % 2 ? paletteColour("green") : paletteColour("teal");
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int k = 0; k < 5; ++k) {
        // The stems stand at 0.25 to 0.75 of the width and sway runs from -20 to 20, so the outer
        // ones lean outwards and the middle one stays straight. The two control points swing to
        // opposite sides, which bends a stem into an S.
        double x = w * (0.25 + 0.125 * k), sway = (k - 2) * 10;
        strokeSoft(cr, [&] {
            cairo_move_to(cr, x, h * 0.72);
            cairo_curve_to(cr, x + sway, h * 0.5, x - sway, h * 0.3, x + sway * 1.2, h * (0.08 + 0.04 * (k % 2)));
        }, lighter(leaf, 0.1 * k), 16, 3);
    }
    if (j % 3 == 0)
        for (int k = 0; k < 4; ++k) paintShape(cr, [&] { pathCircle(cr, w * (0.3 + 0.13 * k), h * (0.2 + 0.1 * (k % 2)), 9); }, {.fill = paletteColour("pink"), .outline = 2});
    // The pot comes last because the stems start at 0.72 of the height, below its rim at 0.68, and
    // it has to hide their lower ends.
    paintShape(cr, [&] {
        cairo_move_to(cr, w * 0.18, h * 0.68);
        cairo_line_to(cr, w * 0.82, h * 0.68);
        cairo_line_to(cr, w * 0.72, h - 4);
        cairo_line_to(cr, w * 0.28, h - 4);
        cairo_close_path(cr);
    }, {.fill = pot, .outline = 4});
}

void sideTable(cairo_t* cr, double w, double h, int j) {
    const Rgba c = variant(j, 4);
    // The leg starts at the height of the table top's middle and ends inside the foot, so the two
    // ellipses painted after it cover both of its ends.
    paintShape(cr, [&] { pathRoundRect(cr, w * 0.42, h * 0.3, w * 0.16, h * 0.62, 6); }, {.fill = darker(c, 0.1), .outline = 3});
    paintShape(cr, [&] { pathEllipse(cr, w / 2, h - 10, w * 0.3, 10); }, {.fill = darker(c, 0.1), .outline = 3});
    paintShape(cr, [&] { pathEllipse(cr, w / 2, h * 0.3, w * 0.46, 20); }, {.fill = c, .outline = 4});
    // Something on top: a shell, a starfish or a pearl.
    if (j % 3 == 0) paintShape(cr, [&] { pathStar(cr, w / 2, h * 0.17, 24, 11, 5, -kPi / 2); }, {.fill = paletteColour("sun"), .outline = 3});
    else if (j % 3 == 1) paintShape(cr, [&] { pathCircle(cr, w / 2, h * 0.18, 18); }, {.fill = kWhite, .outline = 3});
    else paintShape(cr, [&] { pathHeart(cr, w / 2, h * 0.18, 34); }, {.fill = paletteColour("pink"), .outline = 3});
}

void wallPicture(cairo_t* cr, double w, double h, int j) {
    const Rgba frame = variant(j, 1);
    paintShape(cr, [&] { pathRoundRect(cr, 6, 6, w - 12, h - 12, 16); }, {.fill = frame, .outline = 4});
    paintShape(cr, [&] { pathRoundRect(cr, 26, 26, w - 52, h - 52, 8); }, {.fill = paletteColour("#cfefff"), .outline = 3, .gloss = false});
    // The picture: a fish, a shell or a mermaid's tail.
    const double cx = w / 2, cy = h / 2;
    if (j % 3 == 1) {
        paintShape(cr, [&] { pathEllipse(cr, cx - 10, cy, 40, 26); }, {.fill = variant(j, 3), .outline = 3});
        // The tail starts at cx + 24 while the body reaches cx + 30, so the two overlap by 6 and
        // no gap opens between them.
        paintShape(cr, [&] {
            cairo_move_to(cr, cx + 24, cy);
            cairo_line_to(cr, cx + 54, cy - 22);
            cairo_line_to(cr, cx + 54, cy + 22);
            cairo_close_path(cr);
        }, {.fill = variant(j, 3), .outline = 3});
        pathCircle(cr, cx - 30, cy - 5, 5);
        setColour(cr, paletteColour("deep"));
        cairo_fill(cr);
    } else if (j % 3 == 2) {
        paintShape(cr, [&] { pathStar(cr, cx, cy, 50, 22, 5, -kPi / 2); }, {.fill = variant(j, 5), .outline = 3});
    } else {
        paintShape(cr, [&] { pathHeart(cr, cx, cy, 90); }, {.fill = variant(j, 6), .outline = 3});
    }
}

void fishTank(cairo_t* cr, double w, double h, int j) {
    const Rgba stand = variant(j, 3);
    paintShape(cr, [&] { pathRoundRect(cr, w * 0.2, h * 0.62, w * 0.6, h * 0.36, 12); }, {.fill = stand, .outline = 4});
    // The bowl reaches down to 0.66 of the height and the stand begins at 0.62, so the bowl
    // overlaps the stand. Its fill is partly transparent, and the stand's top edge shows through
    // it.
    paintShape(cr, [&] { pathEllipse(cr, w / 2, h * 0.36, w * 0.44, h * 0.3); }, {.fill = withAlpha(paletteColour("sky"), 0.75), .outline = 4});
    paintShape(cr, [&] { pathEllipse(cr, w / 2 + (j % 2 ? 20 : -20), h * 0.38, 30, 18); }, {.fill = variant(j), .outline = 3});
    for (int k = 0; k < 3; ++k) drawBubble(cr, w * (0.35 + 0.12 * k), h * (0.22 - 0.03 * k), 8, 0.8);
    paintShape(cr, [&] { pathEllipse(cr, w / 2, h * 0.6, w * 0.32, 12); }, {.fill = paletteColour("sand"), .outline = 3, .shadow = false});
}

// A round window with the sea outside, in a frame of the variant's colour.
void window(cairo_t* cr, double w, double h, int j) {
    // The smaller side sets the radius, less a margin of 8 for the outline: in a 160 by 200 frame
    // r is 72 and the glass, at 0.78 of that, about 56.
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 8;
    paintShape(cr, [&] { pathCircle(cr, cx, cy, r); }, {.fill = variant(j, 2), .outline = 4});
    paintShape(cr, [&] { pathCircle(cr, cx, cy, r * 0.78); }, {.fill = paletteColour("#7fc6f0"), .outline = 3, .gloss = false});
    // The clip keeps the bubbles and the fish inside the glass. A cairo clip can only shrink, so
    // it takes the restore below to let the studs be painted on the frame.
    cairo_save(cr);
    pathCircle(cr, cx, cy, r * 0.78);
    cairo_clip(cr);
    for (int k = 0; k < 4; ++k) drawBubble(cr, cx - r * 0.4 + k * r * 0.25, cy - r * 0.3 + (k % 2) * r * 0.3, 6 + k, 0.7);
    paintShape(cr, [&] { pathEllipse(cr, cx + (j % 2 ? 12 : -12), cy + r * 0.25, 18, 10); }, {.fill = variant(j, 5), .outline = 2, .shadow = false});
    cairo_restore(cr);
    // The glass shines.
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    pathEllipse(cr, cx - r * 0.3, cy - r * 0.35, r * 0.22, r * 0.12);
    cairo_fill(cr);
    for (int k = 0; k < 8; ++k) {
        double a = k * kPi / 4;
        // The studs sit at 0.9 r, between the glass edge at 0.78 r and the rim at r. With r = 72
        // they are centred 64.8 from the middle and cover 60.8 to 68.8.
        paintShape(cr, [&] { pathCircle(cr, cx + r * 0.9 * std::cos(a), cy + r * 0.9 * std::sin(a), 4); }, {.fill = paletteColour("gold"), .outline = 1.5, .shadow = false, .gloss = false});
    }
}

// The floor: transparent above its line (design y 560 in a picture centred at 650).
void floorPiece(cairo_t* cr, double w, double h, int j) {
    // For a height of 1700 this is 850 + 90 = 940. drawRoomThumb repeats the same sum to find the
    // line, so the two have to change together.
    const double line = h / 2 + (650 - 560);  // picture y of the floor line
    // Item 1 gives index 0 and item 6 index 5. The colour is copied out, so the temporary list may
    // go at the end of the statement.
    const Rgba c = std::vector<Rgba>{paletteColour("sand"), paletteColour("#c89b73"), paletteColour("#9fd8cf"),
                                     paletteColour("#f2c4d8"), paletteColour("#cdbdf0"), paletteColour("#f6e2a7")}[(j + 5) % 6];
    cairo_rectangle(cr, 0, line, w, h - line);
    setColour(cr, c);
    cairo_fill(cr);
    setColour(cr, outlineOf(c));
    cairo_set_line_width(cr, 4);
    cairo_move_to(cr, 0, line);
    cairo_line_to(cr, w, line);
    cairo_stroke(cr);
    setColour(cr, withAlpha(darker(c, 0.12), 0.8));
    cairo_set_line_width(cr, 3);
    // Six items over three styles use each style twice, items 1 and 4 being boards for example,
    // and the six colours tell the two apart.
    const int style = (j - 1) % 3;
    for (int k = 1; k < 14; ++k) {
        // The squared step spreads the rows out towards the viewer: they lie 9, 36 and 81 below
        // the line, and so on. At a height of 1700 the ninth row is at 1669 and the tenth would be
        // at 1840, where the loop stops.
        double y = line + k * k * 9.0;
        if (y > h) break;
        if (style == 0) {  // boards
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, w, y);
        } else if (style == 1) {  // tiles
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, w, y);
            for (double x = (k % 2) * 40; x < w; x += 80) {
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x, y - k * 9.0);
            }
        } else {  // pebbles
            for (double x = (k % 2) * 50; x < w; x += 100) {
                // Without a new sub-path cairo would join each pebble to the one before with a
                // straight line. All three styles only gather a path here; the stroke after the
                // loop draws it.
                cairo_new_sub_path(cr);
                cairo_arc(cr, x, y, 10 + k, 0, 2 * kPi);
            }
        }
    }
    cairo_stroke(cr);
}

void wallPiece(cairo_t* cr, double w, double h, int j) {
    const Rgba c = std::vector<Rgba>{paletteColour("#d8f1fb"), paletteColour("#fde3ee"), paletteColour("#e6ddfb"),
                                     paletteColour("#e1f7e6"), paletteColour("#fff1d6"), paletteColour("#d6e6ff")}[(j + 5) % 6];
    cairo_rectangle(cr, 0, 0, w, h);
    setColour(cr, c);
    cairo_fill(cr);
    // The seed depends on the item alone, so the bubbles do not change with the picture's other
    // parameters.
    Dice dice(static_cast<unsigned>(j * 97 + 5));
    setColour(cr, withAlpha(darker(c, 0.08), 0.9));
    const int style = (j - 1) % 3;
    if (style == 0) {  // stripes
        for (double x = 0; x < w; x += 70) {
            cairo_rectangle(cr, x, 0, 30, h);
        }
        cairo_fill(cr);
    } else if (style == 1) {  // dots
        // Every second row moves by 40, half the spacing: the row at y = 30 starts at x = 30, the
        // row at 110 starts at 70.
        for (double y = 30; y < h; y += 80)
            for (double x = 30 + (static_cast<int>(y / 80) % 2) * 40; x < w; x += 80) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, x, y, 12, 0, 2 * kPi);
            }
        cairo_fill(cr);
    } else {  // waves
        cairo_set_line_width(cr, 10);
        for (double y = 40; y < h; y += 90) {
            cairo_move_to(cr, 0, y);
            // A piece leaves and arrives with the same slope, (15, -20), so the wave has no corner
            // where pieces meet. The last one runs past the right edge: at a width of 1184 it ends
            // at 1200.
            for (double x = 0; x < w; x += 60) cairo_curve_to(cr, x + 15, y - 20, x + 45, y + 20, x + 60, y);
        }
        cairo_stroke(cr);
    }
    // A round porthole window with the sea outside.
    for (int k = 0; k < 12; ++k) drawBubble(cr, dice.range(0, w), dice.range(0, h * 0.5), dice.range(5, 14), 0.35);
}

using PaintFn = void (*)(cairo_t*, double, double, int);
// The order is the category order, and kFrames has to follow it. A new category needs an entry in
// both tables and a higher limit in categoryOf.
const PaintFn kPaint[] = {seaPlant, sofa, sideTable, wallPicture, fishTank, floorPiece, wallPiece, window};

// Clamping keeps the table lookups in range: 0 becomes 1 and 12 becomes 8.
int categoryOf(const Params& p) { return std::max(1, std::min(8, p.integer("category"))); }

void drawRoomUse(cairo_t* cr, int w, int h, const Params& p) {
    kPaint[categoryOf(p) - 1](cr, w, h, p.integer("item"));
}

void drawRoomThumb(cairo_t* cr, int w, int h, const Params& p) {
    const int c = categoryOf(p);
    const double r = std::min(w, h) / 2.0 - 3;
    if (p.text("badge") == "yes")
        paintShape(cr, [&] { pathRoundRect(cr, 3, 3, w - 6, h - 6, 16); }, {.fill = paletteColour("cream"), .outline = 3, .gloss = false});
    Frame f = kFrames[c - 1];
    // The wall and the floor show a corner of themselves; furniture shows whole.
    if (c == 6 || c == 7) f = {300, 300};
    // The tighter of the two ratios wins, so the whole frame fits into 0.82 of the badge. On a 120
    // by 120 thumbnail r is 57, and the 220 by 190 sofa gets 93.48 / 220, about 0.42.
    const double s = std::min(2 * r * 0.82 / f.w, 2 * r * 0.82 / f.h);
    cairo_save(cr);
    // The clip is set before the move and the scale, so it is in thumbnail pixels. It cuts off
    // what the full-size wall and floor paint beyond the badge.
    pathRoundRect(cr, 6, 6, w - 12, h - 12, 12);
    cairo_clip(cr);
    cairo_translate(cr, w / 2.0 - f.w * s / 2, h / 2.0 - f.h * s / 2);
    cairo_scale(cr, s, s);
    // The floor line lies at 940 in the full picture; moving up by 820 brings it to 120 in the 300
    // high window.
    if (c == 6) cairo_translate(cr, 0, -(1700 / 2.0 + 90) + 120);  // around the floor line
    // The wall and the floor still get their full size, because floorPiece works out its line from
    // the height.
    kPaint[c - 1](cr, c >= 6 && c <= 7 ? 1184 : f.w, c >= 6 && c <= 7 ? 1700 : f.h, p.integer("item"));
    cairo_restore(cr);
}

const RecipeRegistrar registrar{{
    {AssetKind::Picture, "room_use", {{"category", ParamType::Number, "1"}, {"item", ParamType::Number, "1"}}, drawRoomUse},
    {AssetKind::Picture,
     "room_thumb",
     {{"category", ParamType::Number, "1"}, {"item", ParamType::Number, "1"}, {"badge", ParamType::Choice, "yes", "yes|no"}},
     drawRoomThumb},
}};

}  // namespace
}  // namespace assetgen
