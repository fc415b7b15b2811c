// Scenery: the underwater backgrounds, the dimming veil, the turning light rays and the title glow.
#include <cmath>

#include "generator/Painter.h"
#include "generator/PictureRecipes.h"

namespace assetgen {
namespace {

// Paints the scenery: a layered seascape, a flat veil, a wheel of rays and a glow with twinkles.
// drawSeascape works from the water forward, and the sand comes after the plants because it buries
// their roots. One dice, made from the picture's seed, is passed by reference through the
// painters, so an extra roll anywhere shifts the numbers for what follows and changes the rest of
// the scene. The rays and the glow are sized by the shorter side, so they stay within a circle
// inside the picture.
constexpr double kPi = 3.14159265358979323846;

void paintWater(cairo_t* cr, int w, int h, const Rgba& top, const Rgba& bottom) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, 1);
    Rgba mid = mix(top, bottom, 0.45);
    cairo_pattern_add_color_stop_rgba(g, 0.45, mid.r, mid.g, mid.b, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, 1);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Soft slanted light shafts from the surface.
void paintLightShafts(cairo_t* cr, int w, int h, Dice& dice) {
    for (int i = 0; i < 7; ++i) {
        double x = w * (0.05 + 0.14 * i) + dice.range(-20, 20);
        double spread = dice.range(40, 110);
        // The gradient reaches zero at the same depth where the shaft ends, 0.75 of the height, so
        // no lower edge is visible.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h * 0.75);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, dice.range(0.16, 0.26));
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + spread, 0);
        // At the bottom the shaft has moved right by 0.18 of the height and is 2.2 times as wide
        // as at the surface.
        cairo_line_to(cr, x + spread * 2.2 + h * 0.18, h * 0.75);
        cairo_line_to(cr, x + h * 0.18, h * 0.75);
        cairo_close_path(cr);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
}

// Far-away reef hills, paler than the front so the scene has depth.
void paintDistantReef(cairo_t* cr, int w, int h, const Rgba& tint, double base) {
    cairo_move_to(cr, 0, h);
    cairo_line_to(cr, 0, base);
    const int bumps = 7;
    for (int i = 0; i < bumps; ++i) {
        double x0 = w * i / static_cast<double>(bumps), x1 = w * (i + 1) / static_cast<double>(bumps);
        double peak = base - 60 - 50 * std::sin(i * 1.7);
        // Each hill starts where the last one ended, and the dips alternate between base and base
        // - 10. The curve stays below its control height: the first hill has peak = base - 60 but
        // rises just 45.
        cairo_curve_to(cr, x0 + (x1 - x0) * 0.3, peak, x0 + (x1 - x0) * 0.7, peak, x1, base - 10 * (i % 2));
    }
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    setColour(cr, withAlpha(tint, 0.35));
    cairo_fill(cr);
}

void paintSeaweed(cairo_t* cr, double x, double baseY, double height, const Rgba& colour, Dice& dice) {
    // The second roll picks the side, so the bend is 25 to 45 either way. The curve's control
    // points lie on opposite sides of the stem, which gives it an S shape.
    double sway = dice.range(25, 45) * (dice.next() < 0.5 ? -1 : 1);
    // Stem width is 6 percent of the height: 10.8 at 180 and 19.8 at 330. The minimum of 10
    // matters for plants shorter than about 167.
    strokeSoft(
        cr,
        [&] {
            cairo_move_to(cr, x, baseY);
            cairo_curve_to(cr, x + sway, baseY - height * 0.33, x - sway, baseY - height * 0.66,
                           x + sway * 0.5, baseY - height);
        },
        colour, std::max(10.0, height * 0.06), 3);
    for (int i = 1; i < 4; ++i) {
        double t = i / 4.0;
        double y = baseY - height * t;
        // Leaves sit at a quarter, half and three quarters of the height, on the left, right and
        // left.
        double side = (i % 2 == 0) ? 1 : -1;
        paintShape(cr, [&] { pathEllipse(cr, x + side * 18 + sway * 0.2 * side, y, 16, 8); },
                   {.fill = colour, .outline = 2, .shadow = false, .gloss = false});
    }
}

void paintCoral(cairo_t* cr, double x, double baseY, double size, const Rgba& colour) {
    strokeSoft(
        cr,
        [&] {
            cairo_move_to(cr, x, baseY);
            cairo_line_to(cr, x, baseY - size * 0.55);
            cairo_curve_to(cr, x, baseY - size * 0.8, x - size * 0.35, baseY - size * 0.75, x - size * 0.38,
                           baseY - size);
            // Each move_to starts another branch from a point on the trunk, at half and then at
            // 0.3 of the size, and the three are stroked together as one path.
            cairo_move_to(cr, x, baseY - size * 0.5);
            cairo_curve_to(cr, x + size * 0.1, baseY - size * 0.7, x + size * 0.4, baseY - size * 0.6,
                           x + size * 0.42, baseY - size * 0.92);
            cairo_move_to(cr, x - size * 0.02, baseY - size * 0.3);
            cairo_curve_to(cr, x - size * 0.2, baseY - size * 0.35, x - size * 0.3, baseY - size * 0.45,
                           x - size * 0.5, baseY - size * 0.55);
        },
        colour, size * 0.11, 3);
}

void paintStarfish(cairo_t* cr, double x, double y, double r, const Rgba& colour) {
    paintShape(cr, [&] { pathStar(cr, x, y, r, r * 0.45, 5, 0.3); },
               {.fill = colour, .outline = 3, .gloss = false});
    for (int i = 0; i < 5; ++i) {
        // The 0.3 has to match the last argument given to pathStar above, so that each dot lies
        // along an arm; the step is a fifth of a turn.
        double a = -kPi / 2 + 0.3 + i * 2 * kPi / 5;
        cairo_new_path(cr);
        pathCircle(cr, x + r * 0.5 * std::cos(a), y + r * 0.5 * std::sin(a), r * 0.07);
        setColour(cr, lighter(colour, 0.6));
        cairo_fill(cr);
    }
}

void paintShell(cairo_t* cr, double x, double y, double r, const Rgba& colour) {
    auto path = [&] {
        cairo_move_to(cr, x - r * 0.25, y + r * 0.45);
        cairo_curve_to(cr, x - r * 1.2, y + r * 0.1, x - r * 0.8, y - r * 0.9, x, y - r * 0.9);
        cairo_curve_to(cr, x + r * 0.8, y - r * 0.9, x + r * 1.2, y + r * 0.1, x + r * 0.25, y + r * 0.45);
        cairo_close_path(cr);
    };
    paintShape(cr, path, {.fill = colour, .outline = 3});
    cairo_save(cr);
    setColour(cr, outlineOf(colour));
    cairo_set_line_width(cr, 2);
    for (int i = -2; i <= 2; ++i) {
        cairo_move_to(cr, x, y + r * 0.35);
        // The outer ribs end lower to stay under the rounded rim: for i = 2 the end is 0.64 r to
        // the side and 0.4 r up, against 0.7 r for the middle one.
        cairo_line_to(cr, x + i * r * 0.32, y - r * 0.7 + std::abs(i) * r * 0.15);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

void paintSandFloor(cairo_t* cr, int w, int h, double top, const Rgba& sand) {
    auto path = [&] {
        // The outline runs 10 units beyond the left, right and bottom edges, so its stroke shows
        // just along the top of the sand.
        cairo_move_to(cr, -10, h + 10);
        cairo_line_to(cr, -10, top + 20);
        cairo_curve_to(cr, w * 0.2, top - 40, w * 0.35, top + 40, w * 0.55, top + 5);
        cairo_curve_to(cr, w * 0.75, top - 30, w * 0.9, top + 30, w + 10, top - 10);
        cairo_line_to(cr, w + 10, h + 10);
        cairo_close_path(cr);
    };
    paintShape(cr, path, {.fill = sand, .outline = 4, .shadow = false, .gloss = false, .shade = 0.25});
}

}  // namespace

void drawSeascape(cairo_t* cr, int w, int h, const Params& p) {
    Dice dice(p.seed());
    const Rgba top = p.colour("top"), bottom = p.colour("bottom");
    const Rgba coral = p.colour("coral"), weed = p.colour("weed");
    const double floorTop = h * p.number("floor");
    paintWater(cr, w, h, top, bottom);
    paintLightShafts(cr, w, h, dice);
    paintDistantReef(cr, w, h, lighter(bottom, 0.25), floorTop - 70);

    // Seaweed and coral stand at both sides, leaving the middle free for the game's content.
    for (int i = 0; i < 5; ++i) {
        // Rooted 40 below the nominal floor line so that the sand, painted later, covers the lower
        // ends. The corals go 25 to 30 below it for the same reason.
        paintSeaweed(cr, w * 0.04 + i * 34 + dice.range(-8, 8), floorTop + 40, dice.range(180, 330), weed,
                     dice);
        paintSeaweed(cr, w * 0.8 + i * 36 + dice.range(-8, 8), floorTop + 40, dice.range(180, 330),
                     mix(weed, Rgba{0.55, 0.8, 0.9, 1}, 0.35), dice);
    }
    paintCoral(cr, w * 0.2, floorTop + 30, 190, coral);
    paintCoral(cr, w * 0.74, floorTop + 25, 220, mix(coral, paletteColour("lilac"), 0.55));
    paintCoral(cr, w * 0.6, floorTop + 30, 120, mix(coral, paletteColour("peach"), 0.5));
    // Has to come after the plants and before the starfish and shells, which lie on top of it.
    paintSandFloor(cr, w, h, floorTop, p.colour("sand"));
    paintStarfish(cr, w * 0.33, floorTop + 80, 34, paletteColour("coral"));
    paintShell(cr, w * 0.52, floorTop + 95, 30, paletteColour("lavender"));
    paintStarfish(cr, w * 0.86, floorTop + 110, 28, paletteColour("sun"));
    paintShell(cr, w * 0.12, floorTop + 120, 24, paletteColour("pink"));

    for (int i = 0; i < 40; ++i) {
        // The bubbles are painted last, in front of the rest, and their centres stay above the
        // floor line.
        drawBubble(cr, dice.range(0, w), dice.range(0, floorTop), dice.range(4, 18), dice.range(0.4, 0.9));
    }
}

void drawVeil(cairo_t* cr, int w, int h, const Params& p) {
    Rgba c = withAlpha(p.colour("colour"), p.number("alpha"));
    cairo_rectangle(cr, 0, 0, w, h);
    setColour(cr, c);
    cairo_fill(cr);
}

void drawRays(cairo_t* cr, int w, int h, const Params& p) {
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0;
    const int count = p.integer("count");
    const Rgba c = p.colour("colour");
    const double alpha = p.number("alpha");
    // Cairo extends a gradient's first colour inward by default, so the small circle at the centre
    // is painted at full alpha.
    cairo_pattern_t* fade = cairo_pattern_create_radial(cx, cy, r * 0.05, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(fade, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(fade, 0.6, c.r, c.g, c.b, alpha * 0.5);
    cairo_pattern_add_color_stop_rgba(fade, 1, c.r, c.g, c.b, 0);
    for (int i = 0; i < count; ++i) {
        // A ray fills 0.8 of half its share of the circle: with count 12 the rays are 30 degrees
        // apart and 12 wide. A count of 0 skips the loop and nothing is painted.
        double a0 = i * 2 * kPi / count, a1 = a0 + kPi / count * 0.8;
        cairo_move_to(cr, cx, cy);
        // The arc joins itself to the centre point with a straight line, and closing the path
        // draws the other side of the wedge.
        cairo_arc(cr, cx, cy, r, a0, a1);
        cairo_close_path(cr);
    }
    cairo_set_source(cr, fade);
    cairo_fill(cr);
    cairo_pattern_destroy(fade);
}

void drawGlow(cairo_t* cr, int w, int h, const Params& p) {
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0;
    const Rgba c = p.colour("colour");
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(glow, 0.45, c.r, c.g, c.b, 0.35);
    cairo_pattern_add_color_stop_rgba(glow, 1, c.r, c.g, c.b, 0);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    // A ring of twinkles; the picture turns, so they circle round the title.
    Dice dice(p.seed());
    for (int i = 0; i < 14; ++i) {
        // The twinkles are 2 pi / 14 = 0.449 radians apart and each moves by up to 0.1, so
        // neighbours keep at least 0.249 between them and cannot change places.
        double a = i * 2 * kPi / 14 + dice.range(-0.1, 0.1);
        // The farthest tip is at 0.85 r + 18, which stays inside the circle when r is at least
        // 120; in a smaller picture tips could pass it.
        double d = r * dice.range(0.62, 0.85);
        double s = dice.range(8, 18);
        double x = cx + d * std::cos(a), y = cy + d * std::sin(a);
        cairo_new_path(cr);
        pathStar(cr, x, y, s, s * 0.28, 4);
        setColour(cr, withAlpha(i % 2 ? Rgba{1, 1, 1, 1} : lighter(c, 0.4), 0.9));
        cairo_fill(cr);
    }
}

}  // namespace assetgen
