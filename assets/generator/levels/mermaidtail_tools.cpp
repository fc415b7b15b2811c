// The mermaid tail level's tools (held pictures and panel thumbnails), the tool panel, the dustbin
// and the tail jigsaw.
//
// Held tools are drawn so that the part that works lands where the level puts it: the tweezers'
// tips at the picture's centre (they move onto a shard's centre), the spray nozzles at the top
// centre (the spray mist starts there), the cream tube's tip 68 left of and 80 above the centre
// (the tube moves to its spot + (68, -80)).
#include <cmath>
#include <string>

#include "generator/Painter.h"
#include "generator/Recipes.h"

namespace assetgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

const Rgba kInk{0.17, 0.22, 0.40, 1};
const Rgba kMetal{0.80, 0.86, 0.92, 1};

// ---------------------------------------------------------------- tools, in a 200 x 200 frame

// Scissors pointing up-left, the blades open or closed.
void paintScissors(cairo_t* cr, bool open) {
    cairo_save(cr);
    cairo_translate(cr, 100, 100);
    cairo_rotate(cr, -kPi * 0.75);
    const double spread = open ? 0.28 : 0.04;
    for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_rotate(cr, side * spread);
        paintShape(cr,
                   [&] {
                       cairo_move_to(cr, -6, side * 2);
                       cairo_curve_to(cr, 30, side * 12, 70, side * 8, 92, 0);
                       cairo_curve_to(cr, 70, -side * 2, 30, -side * 4, -6, -side * 4);
                       cairo_close_path(cr);
                   },
                   {.fill = kMetal, .outline = 3.5, .shadow = false, .shade = 0.4});
        // Finger loop on the other side of the pivot.
        paintShape(cr,
                   [&] {
                       cairo_new_sub_path(cr);
                       pathEllipse(cr, -46, -side * 18, 26, 18);
                       cairo_new_sub_path(cr);
                       cairo_arc_negative(cr, -46, -side * 18, 12, 0, -2 * kPi);
                   },
                   {.fill = side < 0 ? paletteColour("coral") : paletteColour("pink"), .outline = 3.5});
        strokeSoft(
            cr,
            [&] {
                cairo_move_to(cr, -22, -side * 10);
                cairo_line_to(cr, -4, -side * 2);
            },
            side < 0 ? paletteColour("coral") : paletteColour("pink"), 10, 3);
        cairo_restore(cr);
    }
    paintShape(cr, [&] { pathCircle(cr, 0, 0, 6); },
               {.fill = paletteColour("gold"), .outline = 2.5, .shadow = false});
    cairo_restore(cr);
}

// Tweezers with their open tips at the centre and the handle up to the right.
void paintTweezers(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 100, 100);
    cairo_rotate(cr, -kPi / 4);
    for (int side : {-1, 1}) {
        paintShape(cr,
                   [&] {
                       cairo_move_to(cr, 0, side * 9);
                       cairo_line_to(cr, 128, side * 5);
                       cairo_line_to(cr, 128, -side * 9);
                       cairo_line_to(cr, 4, side * 1);
                       cairo_close_path(cr);
                   },
                   {.fill = kMetal, .outline = 3, .shadow = false, .shade = 0.4});
    }
    for (int side : {-1, 1}) {
        paintShape(cr, [&] { pathRoundRect(cr, 56, side > 0 ? 2 : -14, 52, 12, 6); },
                   {.fill = paletteColour("aqua"), .outline = 3, .shadow = false});
    }
    paintShape(cr, [&] { pathRoundRect(cr, 112, -12, 26, 24, 9); },
               {.fill = paletteColour("sea"), .outline = 3});
    cairo_restore(cr);
}

// A spray bottle: the nozzle's mouth sits at the top centre and points left.
void paintSprayBottle(cairo_t* cr, double w, double h, const Rgba& liquid, const Rgba& cap) {
    const double body = w * 0.62, left = w * 0.5 - body * 0.32;
    paintShape(cr, [&] { pathRoundRect(cr, left, h * 0.36, body, h * 0.6, body * 0.22); },
               {.fill = withAlpha(liquid, 0.95), .outline = 4});
    paintShape(cr, [&] { pathRoundRect(cr, left + body * 0.12, h * 0.52, body * 0.76, h * 0.22, 8); },
               {.fill = paletteColour("cream"), .outline = 2.5, .shadow = false, .gloss = false});
    paintShape(cr, [&] { pathRoundRect(cr, left + body * 0.18, h * 0.2, body * 0.64, h * 0.18, 6); },
               {.fill = cap, .outline = 3.5});
    // The spout from the cap to the mouth at the top centre, and a trigger below it.
    paintShape(cr, [&] { pathRoundRect(cr, w * 0.46, h * 0.03, left + body * 0.7 - w * 0.46, h * 0.17, 7); },
               {.fill = cap, .outline = 3.5, .shadow = false});
    paintShape(cr,
               [&] {
                   cairo_move_to(cr, left + body * 0.2, h * 0.22);
                   cairo_curve_to(cr, left - 4, h * 0.24, left - 6, h * 0.34, left + 4, h * 0.4);
                   cairo_line_to(cr, left + body * 0.18, h * 0.3);
                   cairo_close_path(cr);
               },
               {.fill = cap, .outline = 3, .shadow = false});
    cairo_new_path(cr);
    pathCircle(cr, w * 0.5, h * 0.065 + 6, 5);
    setColour(cr, kInk);
    cairo_fill(cr);
}

// The X-ray scanner: a frame with a screen in the middle (the scan picture lies over it).
void paintXray(cairo_t* cr, double w, double h) {
    paintShape(cr, [&] { pathRoundRect(cr, 6, 6, w - 12, h - 12, 24); },
               {.fill = paletteColour("lilac"), .outline = 4});
    paintShape(cr, [&] { pathRoundRect(cr, w / 2 - w * 0.36, h / 2 - h * 0.32, w * 0.72, h * 0.64, 12); },
               {.fill = Rgba{0.16, 0.27, 0.42, 1}, .outline = 3, .shadow = false, .gloss = false});
    for (int side : {-1, 1}) {
        paintShape(cr, [&] { pathCircle(cr, w / 2 + side * w * 0.43, h / 2, w * 0.035); },
                   {.fill = side < 0 ? paletteColour("mint") : paletteColour("coral"),
                    .outline = 2,
                    .shadow = false});
    }
}

// What the scanner shows: a glowing tail with its bones, and a crack in one of them.
void paintXrayScreen(cairo_t* cr, double w, double h) {
    cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 4, w / 2, h / 2, w * 0.6);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.45, 0.85, 1.0, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.12, 0.35, 0.62, 1);
    pathRoundRect(cr, 0, 0, w, h, 12);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    const Rgba bone{0.95, 0.98, 1, 0.95};
    strokeSoft(
        cr,
        [&] {
            cairo_move_to(cr, w * 0.12, h * 0.5);
            cairo_curve_to(cr, w * 0.35, h * 0.35, w * 0.6, h * 0.65, w * 0.8, h * 0.5);
        },
        bone, 7, 0);
    for (int i = 0; i < 7; ++i) {
        double x = w * (0.2 + i * 0.085), y = h * 0.5 + std::sin(i * 0.9) * h * 0.05;
        strokeSoft(
            cr,
            [&] {
                cairo_move_to(cr, x - 4, y - h * 0.2);
                cairo_line_to(cr, x + 4, y + h * 0.2);
            },
            bone, 4, 0);
    }
    for (int side : {-1, 1}) {
        strokeSoft(
            cr,
            [&] {
                cairo_move_to(cr, w * 0.8, h * 0.5);
                cairo_line_to(cr, w * 0.92, h * 0.5 + side * h * 0.25);
            },
            bone, 5, 0);
    }
    // The crack: a red zig-zag across the middle of the bones.
    strokeSoft(
        cr,
        [&] {
            cairo_move_to(cr, w * 0.5, h * 0.22);
            cairo_line_to(cr, w * 0.46, h * 0.42);
            cairo_line_to(cr, w * 0.54, h * 0.55);
            cairo_line_to(cr, w * 0.49, h * 0.78);
        },
        paletteColour("red"), 4, 1);
}

// The cream tube: its tip 68 left of and 80 above the centre of a 180 x 200 picture.
void paintTube(cairo_t* cr, double w, double h, bool squeezed) {
    const double tipX = w / 2 - 68, tipY = h / 2 - 80;
    cairo_save(cr);
    cairo_translate(cr, tipX, tipY);
    cairo_rotate(cr, kPi / 4);
    const double squash = squeezed ? 0.72 : 1.0;
    // Nozzle, shoulder, body and the crimped end, along +x from the tip.
    paintShape(cr, [&] { pathRoundRect(cr, 0, -8, 34, 16, 5); },
               {.fill = paletteColour("white"), .outline = 3});
    paintShape(cr,
               [&] {
                   cairo_move_to(cr, 30, -12);
                   cairo_line_to(cr, 52, -34 * squash);
                   cairo_line_to(cr, 160, -30 * squash);
                   cairo_line_to(cr, 168, -36);
                   cairo_line_to(cr, 168, 36);
                   cairo_line_to(cr, 160, 30 * squash);
                   cairo_line_to(cr, 52, 34 * squash);
                   cairo_line_to(cr, 30, 12);
                   cairo_close_path(cr);
               },
               {.fill = paletteColour("pink"), .outline = 4});
    paintShape(cr, [&] { pathRoundRect(cr, 74, -18 * squash, 66, 36 * squash, 8); },
               {.fill = paletteColour("cream"), .outline = 2, .shadow = false, .gloss = false});
    paintShape(cr, [&] { pathHeart(cr, 107, 0, 22 * squash); },
               {.fill = paletteColour("coral"), .outline = 2, .shadow = false});
    if (squeezed) {
        // A dollop of cream coming out of the tip.
        paintShape(cr,
                   [&] {
                       pathCircle(cr, -8, 0, 13);
                       pathCircle(cr, -20, -6, 10);
                       pathCircle(cr, -18, 9, 9);
                   },
                   {.fill = paletteColour("cream"), .outline = 2.5, .shadow = false});
    }
    cairo_restore(cr);
}

// A fluffy cotton ball.
void paintCotton(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.22;
    paintShape(cr,
               [&] {
                   for (int i = 0; i < 8; ++i) {
                       double a = i / 8.0 * 2 * kPi;
                       cairo_new_sub_path(cr);
                       cairo_arc(cr, cx + std::cos(a) * r * 0.9, cy + std::sin(a) * r * 0.7, r * 0.75, 0,
                                 2 * kPi);
                   }
                   cairo_new_sub_path(cr);
                   cairo_arc(cr, cx, cy, r * 1.1, 0, 2 * kPi);
               },
               {.fill = paletteColour("white"), .outline = 3.5, .shade = 0.05});
    cairo_new_path(cr);
    pathCircle(cr, cx + r * 0.5, cy + r * 0.4, r * 0.5);
    setColour(cr, withAlpha(paletteColour("aqua"), 0.35));
    cairo_fill(cr);
}

// A small medicine bottle beside a cotton ball (the cotton ball's thumbnail).
void paintMedicine(cairo_t* cr, double w, double h) {
    paintShape(cr, [&] { pathRoundRect(cr, w * 0.16, h * 0.3, w * 0.42, h * 0.58, 12); },
               {.fill = Rgba{0.62, 0.42, 0.30, 0.95}, .outline = 4});
    paintShape(cr, [&] { pathRoundRect(cr, w * 0.22, h * 0.14, w * 0.3, h * 0.18, 6); },
               {.fill = paletteColour("white"), .outline = 3});
    paintShape(cr, [&] { pathRoundRect(cr, w * 0.2, h * 0.48, w * 0.34, h * 0.2, 5); },
               {.fill = paletteColour("cream"), .outline = 2, .shadow = false, .gloss = false});
    cairo_new_path(cr);
    cairo_rectangle(cr, w * 0.35, h * 0.51, w * 0.04, h * 0.14);
    cairo_rectangle(cr, w * 0.3, h * 0.56, w * 0.14, h * 0.04);
    setColour(cr, paletteColour("red"));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, w * 0.3, h * 0.3);
    paintCotton(cr, w * 0.76, h * 0.76);
    cairo_restore(cr);
}

void paintTool(cairo_t* cr, const std::string& tool, double w, double h) {
    auto inFrame = [&](auto&& paint) {
        cairo_save(cr);
        double s = std::min(w, h) / 200.0;
        cairo_translate(cr, (w - 200 * s) / 2, (h - 200 * s) / 2);
        cairo_scale(cr, s, s);
        paint();
        cairo_restore(cr);
    };
    if (tool == "scissors_open") inFrame([&] { paintScissors(cr, true); });
    if (tool == "scissors_close") inFrame([&] { paintScissors(cr, false); });
    if (tool == "tweezers") inFrame([&] { paintTweezers(cr); });
    if (tool == "spray") paintSprayBottle(cr, w, h, paletteColour("mint"), paletteColour("sea"));
    if (tool == "mask") paintSprayBottle(cr, w, h, paletteColour("pink"), paletteColour("purple"));
    if (tool == "xray") paintXray(cr, w, h);
    if (tool == "xray_screen") paintXrayScreen(cr, w, h);
    if (tool == "cream") paintTube(cr, w, h, false);
    if (tool == "cream_squeezed") paintTube(cr, w, h, true);
    if (tool == "cotton") paintCotton(cr, w, h);
    if (tool == "medicine") paintMedicine(cr, w, h);
}

void drawTool(cairo_t* cr, int w, int h, const Params& p) { paintTool(cr, p.text("tool"), w, h); }

// A panel thumbnail: the tool drawn smaller inside the square, so the backing bubble shows around it.
void drawThumb(cairo_t* cr, int w, int h, const Params& p) {
    const std::string tool = p.text("tool");
    const double inset = std::min(w, h) * 0.1;
    cairo_save(cr);
    cairo_translate(cr, inset, inset);
    // The held pictures of the spray, the tube and the scanner are not square: fit them first.
    if (tool == "spray" || tool == "mask") {
        cairo_translate(cr, (w - 2 * inset) * 0.15, 0);
        paintTool(cr, tool, (w - 2 * inset) * 0.7, h - 2 * inset);
    } else if (tool == "tweezers") {
        // The held tweezers reach from the centre to the top-right corner: centre them here.
        double s = (w - 2 * inset) / 200.0;
        cairo_scale(cr, s, s);
        cairo_translate(cr, 100, 100);
        cairo_scale(cr, 1.3, 1.3);
        cairo_translate(cr, -148, -52);
        paintTool(cr, tool, 200, 200);
    } else if (tool == "cream") {
        cairo_scale(cr, (w - 2 * inset) / 180.0, (h - 2 * inset) / 200.0);
        paintTool(cr, tool, 180, 200);
    } else if (tool == "xray") {
        cairo_translate(cr, 0, (h - 2 * inset) * 0.1);
        paintTool(cr, tool, w - 2 * inset, (h - 2 * inset) * 0.8);
        cairo_translate(cr, (w - 2 * inset) * 0.14, (h - 2 * inset) * 0.8 * 0.18);
        paintTool(cr, "xray_screen", (w - 2 * inset) * 0.72, (h - 2 * inset) * 0.8 * 0.64);
    } else {
        paintTool(cr, tool, w - 2 * inset, h - 2 * inset);
    }
    cairo_restore(cr);
}

// The round bubble behind every thumbnail.
void drawThumbIcon(cairo_t* cr, int w, int h, const Params& p) {
    const double r = std::min(w, h) / 2.0 - 5;
    paintShape(cr, [&] { pathCircle(cr, w / 2.0, h / 2.0, r); },
               {.fill = p.colour("colour"), .outline = 4, .shade = 0.3});
    cairo_new_path(cr);
    pathCircle(cr, w / 2.0, h / 2.0, r * 0.82);
    setColour(cr, withAlpha(Rgba{1, 1, 1, 1}, 0.35));
    cairo_fill(cr);
}

// The tool shelf: a soft cushion with a scalloped top and rounded ends.
void drawToolPanel(cairo_t* cr, int w, int h, const Params& p) {
    const Rgba c = p.colour("colour");
    const double inset = 5, top = h * 0.14, r = h * 0.28;
    auto shelf = [&] {
        const int waves = 12;
        const double x0 = inset + r, x1 = w - inset - r;
        cairo_move_to(cr, x0, top + 6);
        for (int i = 0; i < waves; ++i) {
            double a = x0 + (x1 - x0) * i / waves, b = x0 + (x1 - x0) * (i + 1) / waves;
            cairo_curve_to(cr, a + (b - a) * 0.25, top - 8, a + (b - a) * 0.75, top - 8, b, top + 6);
        }
        cairo_arc(cr, x1, top + 6 + r, r, -kPi / 2, 0);
        cairo_arc(cr, x1, h - inset - r, r, 0, kPi / 2);
        cairo_arc(cr, x0, h - inset - r, r, kPi / 2, kPi);
        cairo_arc(cr, x0, top + 6 + r, r, kPi, kPi * 1.5);
        cairo_close_path(cr);
    };
    paintShape(cr, shelf, {.fill = c, .outline = 5, .shade = 0.35});
    Dice dice(p.seed());
    for (int i = 0; i < 20; ++i) {
        cairo_new_path(cr);
        pathCircle(cr, dice.range(w * 0.05, w * 0.95), dice.range(h * 0.45, h * 0.85), dice.range(3, 6));
        setColour(cr, withAlpha(Rgba{1, 1, 1, 1}, 0.3));
        cairo_fill(cr);
    }
}

// ---------------------------------------------------------------- the dustbin

void binBodyPath(cairo_t* cr, double w, double h) {
    cairo_move_to(cr, w * 0.08, h * 0.16);
    cairo_line_to(cr, w * 0.92, h * 0.16);
    cairo_line_to(cr, w * 0.82, h * 0.96);
    cairo_curve_to(cr, w * 0.7, h * 0.99, w * 0.3, h * 0.99, w * 0.18, h * 0.96);
    cairo_close_path(cr);
}

// The bin, open at the top (its dark opening faces up), with ridges down its front.
void drawBin(cairo_t* cr, int w, int h, const Params& p) {
    const Rgba c = p.colour("colour");
    paintShape(cr, [&] { binBodyPath(cr, w, h); }, {.fill = c, .outline = 5, .gloss = false, .shade = 0.25});
    cairo_save(cr);
    setColour(cr, withAlpha(outlineOf(c), 0.35));
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int k = -2; k <= 2; ++k) {
        cairo_move_to(cr, w * (0.5 + k * 0.14), h * 0.3);
        cairo_line_to(cr, w * (0.5 + k * 0.12), h * 0.88);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    paintShape(cr, [&] { pathEllipse(cr, w * 0.5, h * 0.16, w * 0.46, h * 0.1); },
               {.fill = lighter(c, 0.2), .outline = 5, .shadow = false, .gloss = false});
    cairo_new_path(cr);
    pathEllipse(cr, w * 0.5, h * 0.165, w * 0.38, h * 0.065);
    setColour(cr, Rgba{0.14, 0.22, 0.30, 1});
    cairo_fill(cr);
}

// The bin's front: a shiny rim over the opening and a smiling badge, laid over the bin.
void drawBinFront(cairo_t* cr, int w, int h, const Params& p) {
    const Rgba c = p.colour("colour");
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, w * 0.5, h * 0.16, w * 0.46, 0, kPi);
    cairo_set_line_width(cr, 7);
    setColour(cr, lighter(c, 0.45));
    cairo_stroke(cr);
    cairo_restore(cr);
    const double bx = w * 0.5, by = h * 0.56, r = w * 0.2;
    paintShape(cr, [&] { pathCircle(cr, bx, by, r); },
               {.fill = paletteColour("cream"), .outline = 3.5, .shadow = false});
    cairo_save(cr);
    setColour(cr, kInk);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        pathCircle(cr, bx + side * r * 0.38, by - r * 0.2, r * 0.11);
        cairo_fill(cr);
    }
    cairo_arc(cr, bx, by + r * 0.05, r * 0.45, 0.15 * kPi, 0.85 * kPi);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// ---------------------------------------------------------------- the jigsaw
//
// The board is 560 x 600 centred on (386, 695); the three places are at (386, 784), (272, 801) and
// (486, 872), that is board pixels (280, 211), (166, 194) and (380, 123). A piece is drawn from the
// same tail picture as the board, around its place, so a placed piece completes the picture.

constexpr double kBoardW = 560, kBoardH = 600;
struct Place {
    double x, y;
};
constexpr Place kPlaces[3] = {{280, 211}, {166, 194}, {380, 123}};
constexpr double kPieceHalf =
    57;  // a piece is a 114 square (pieces 1 and 2 sit side by side); knobs stick out 24 more

// The picture on the board, in board pixels: the healed tail glowing with scales.
void paintJigsawArt(cairo_t* cr) {
    cairo_pattern_t* sea = cairo_pattern_create_linear(0, 0, 0, kBoardH);
    cairo_pattern_add_color_stop_rgba(sea, 0, 0.80, 0.95, 0.98, 1);
    cairo_pattern_add_color_stop_rgba(sea, 1, 0.50, 0.78, 0.90, 1);
    cairo_rectangle(cr, 0, 0, kBoardW, kBoardH);
    cairo_set_source(cr, sea);
    cairo_fill(cr);
    cairo_pattern_destroy(sea);
    const Rgba tail = paletteColour("teal"), fin = lighter(tail, 0.3);
    auto body = [&] {
        cairo_move_to(cr, 170, 40);
        cairo_curve_to(cr, 150, 200, 250, 300, 230, 430);
        cairo_line_to(cr, 330, 430);
        cairo_curve_to(cr, 350, 300, 420, 200, 420, 40);
        cairo_close_path(cr);
    };
    paintShape(cr,
               [&] {
                   cairo_move_to(cr, 280, 410);
                   cairo_curve_to(cr, 200, 450, 110, 520, 70, 560);
                   cairo_curve_to(cr, 160, 540, 230, 530, 280, 500);
                   cairo_curve_to(cr, 330, 530, 400, 540, 490, 560);
                   cairo_curve_to(cr, 450, 520, 360, 450, 280, 410);
                   cairo_close_path(cr);
               },
               {.fill = fin, .outline = 4});
    paintShape(cr, body, {.fill = tail, .outline = 4, .gloss = false});
    cairo_save(cr);
    cairo_new_path(cr);
    body();
    cairo_clip(cr);
    setColour(cr, withAlpha(lighter(tail, 0.55), 0.65));
    cairo_set_line_width(cr, 3);
    for (int row = 0; row < 20; ++row) {
        for (int col = 0; col < 12; ++col) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, 140 + col * 28 + (row % 2) * 14, 40 + row * 22, 14, 0.15 * kPi, 0.85 * kPi);
        }
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    // Sparkles: the tail is well again.
    const Place sparkles[] = {{100, 120}, {470, 90}, {480, 330}, {90, 360}, {300, 60}};
    for (auto s : sparkles) {
        paintShape(cr, [&] { pathStar(cr, s.x, s.y, 16, 6, 4); },
                   {.fill = paletteColour("sun"), .outline = 2, .shadow = false});
    }
}

// A jigsaw piece around (0, 0): a square with a knob on the top and the right, a hollow on the left.
void piecePath(cairo_t* cr) {
    const double s = kPieceHalf, k = 16;
    cairo_move_to(cr, -s, -s);
    cairo_line_to(cr, -k, -s);
    cairo_arc(cr, 0, -s - 8, k, kPi * 0.8, kPi * 2.2);
    cairo_line_to(cr, s, -s);
    cairo_line_to(cr, s, -k);
    cairo_arc(cr, s + 8, 0, k, -kPi * 0.7, kPi * 0.7);
    cairo_line_to(cr, s, s);
    cairo_line_to(cr, -s, s);
    cairo_line_to(cr, -s, k);
    cairo_arc_negative(cr, -s + 8, 0, k, kPi * 0.7, -kPi * 0.7);
    cairo_close_path(cr);
}

// The piece n picture in a w x h canvas, scaled by w / 170.
void paintPiece(cairo_t* cr, int n, double w, double h) {
    const Place place = kPlaces[n];
    const double s = w / 170.0;
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, s, s);
    cairo_save(cr);
    cairo_new_path(cr);
    piecePath(cr);
    cairo_clip(cr);
    cairo_translate(cr, -place.x, -place.y);
    paintJigsawArt(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    piecePath(cr);
    setColour(cr, outlineOf(paletteColour("sun")));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawJigsawPiece(cairo_t* cr, int w, int h, const Params& p) {
    paintPiece(cr, std::stoi(p.text("piece")) - 1, w, h);
}

void drawJigsawBoard(cairo_t* cr, int w, int h, const Params& p) {
    cairo_save(cr);
    cairo_scale(cr, w / kBoardW, h / kBoardH);
    const Rgba frame = p.colour("colour");
    paintShape(cr, [&] { pathRoundRect(cr, 4, 4, kBoardW - 8, kBoardH - 8, 36); },
               {.fill = frame, .outline = 5});
    cairo_save(cr);
    cairo_new_path(cr);
    pathRoundRect(cr, 30, 30, kBoardW - 60, kBoardH - 60, 22);
    cairo_clip(cr);
    cairo_translate(cr, 0, 0);
    paintJigsawArt(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    pathRoundRect(cr, 30, 30, kBoardW - 60, kBoardH - 60, 22);
    setColour(cr, outlineOf(frame));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The three empty places, shaded and dashed, so the child sees where the pieces go.
    for (const Place& place : kPlaces) {
        cairo_save(cr);
        cairo_translate(cr, place.x, place.y);
        cairo_new_path(cr);
        piecePath(cr);
        setColour(cr, Rgba{0.16, 0.27, 0.42, 0.55});
        cairo_fill_preserve(cr);
        const double dash[] = {10, 7};
        cairo_set_dash(cr, dash, 2, 0);
        setColour(cr, Rgba{1, 1, 1, 0.85});
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

void drawJigsawTray(cairo_t* cr, int w, int h, const Params& p) {
    paintShape(cr, [&] { pathRoundRect(cr, 6, 6, w - 12, h - 12, h * 0.3); },
               {.fill = p.colour("colour"), .outline = 5});
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        pathCircle(cr, w * (0.23 + i * 0.27), h * 0.48, h * 0.36);
        setColour(cr, withAlpha(Rgba{1, 1, 1, 1}, 0.3));
        cairo_fill(cr);
    }
}

using T = ParamType;
const RecipeRegistrar registrar{{
    {AssetKind::Picture,
     "mermaidtail_tool",
     {{"tool", T::Choice, "cotton",
       "scissors_open|scissors_close|tweezers|spray|mask|xray|xray_screen|cream|cream_squeezed|cotton|"
       "medicine"}},
     drawTool},
    {AssetKind::Picture,
     "mermaidtail_thumb",
     {{"tool", T::Choice, "cotton", "scissors_open|tweezers|spray|mask|xray|cream|medicine"}},
     drawThumb},
    {AssetKind::Picture, "mermaidtail_thumb_icon", {{"colour", T::Colour, "sky"}}, drawThumbIcon},
    {AssetKind::Picture, "mermaidtail_panel", {{"colour", T::Colour, "lavender"}}, drawToolPanel},
    {AssetKind::Picture, "mermaidtail_bin", {{"colour", T::Colour, "green"}}, drawBin},
    {AssetKind::Picture, "mermaidtail_bin_front", {{"colour", T::Colour, "green"}}, drawBinFront},
    {AssetKind::Picture, "mermaidtail_jigsaw_board", {{"colour", T::Colour, "sand"}}, drawJigsawBoard},
    {AssetKind::Picture, "mermaidtail_jigsaw_piece", {{"piece", T::Choice, "1", "1|2|3"}}, drawJigsawPiece},
    {AssetKind::Picture, "mermaidtail_jigsaw_tray", {{"colour", T::Colour, "lavender"}}, drawJigsawTray},
}};

}  // namespace
}  // namespace assetgen
