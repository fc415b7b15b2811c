// The little pictures on the level ring's bubbles, one per level, so that a child who cannot read
// yet finds the salon or the fish by sight. Each is drawn in a square of side `size` on a grid of
// ten units (-5 to 5 across and down, y down), in the flat pastel look of the other pictures.
#include <array>
#include <cmath>
#include <functional>
#include <map>

#include "generator/Painter.h"
#include "generator/PictureRecipes.h"

namespace assetgen {
namespace {

// Draws one of a dozen small pictures, chosen by name, into a square at a given centre.
// drawLevelMotif looks the name up in a fixed table, maps the ten-unit grid onto the square and
// calls the function it finds. The picture functions keep no state and paint from back to front,
// so the order of their calls decides what covers what. They build outlines through callbacks
// handed to fill and line, and use placed to turn or move a part drawn about its own origin, which
// lets two pictures share the fish and the plaster.
constexpr double kPi = 3.14159265358979323846;
// Outlines in grid units (a unit is about 7 pixels on a 120-pixel bubble).
constexpr double kLine = 0.32;

Rgba colour(const char* name) { return paletteColour(name); }
const Rgba kBrown{0.72, 0.5, 0.33, 1};
const Rgba kOrange{1.0, 0.66, 0.32, 1};
const Rgba kInk{0.14, 0.27, 0.42, 1};

// Shapes on the grid carry no drop shadow: at this size it would read as a second outline.
void fill(cairo_t* cr, const std::function<void()>& path, const Rgba& c, bool gloss = false) {
    // The outline is in grid units, so it grows with the picture: at 7 pixels to a unit, 0.32
    // comes to about 2.2 pixels. Inside placed at scale 0.85 the unit itself is smaller.
    paintShape(cr, path, {.fill = c, .outline = kLine, .shadow = false, .gloss = gloss});
}

void line(cairo_t* cr, const std::function<void()>& path, const Rgba& c, double width) {
    // Strokes take 0.7 of the shared outline, 0.32 * 0.7 = 0.224 units, so thin lines are not
    // swallowed by their own edge.
    strokeSoft(cr, path, c, width, kLine * 0.7);
}

void polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> points) {
    // Only appends to the current path, so the caller decides when to paint. The corners are
    // joined in the order given and the last goes back to the first, so they must be listed going
    // round the shape.
    cairo_new_sub_path(cr);
    bool first = true;
    for (auto [x, y] : points) {
        if (first)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
        first = false;
    }
    cairo_close_path(cr);
}

// Draws `body` turned by `angle` radians about (x, y) and scaled, on the same grid.
void placed(cairo_t* cr, double x, double y, double angle, double scale, const std::function<void()>& body) {
    // Cairo applies the three transforms to the body's points in reverse: scaled, then turned,
    // then moved. The body's own origin therefore lands exactly on (x, y) whatever the angle, and
    // with y pointing down a positive angle turns clockwise.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, scale, scale);
    body();
    // Puts back the colour and line settings along with the transform. The current path is not
    // part of what cairo saves, so a path the body leaves unfinished would still be there
    // afterwards.
    cairo_restore(cr);
}

// A sticking plaster centred on the origin, lying along x.
void plaster(cairo_t* cr, double length, double width) {
    // Sizes other than the length follow from the width. For length 5.2 and width 1.8 the strip
    // runs from -2.6 to 2.6 and the pad painted over it is 1.98 by 1.3.
    fill(
        cr, [&] { pathRoundRect(cr, -length / 2, -width / 2, length, width, width * 0.45); }, colour("sand"));
    fill(
        cr, [&] { pathRoundRect(cr, -width * 0.55, -width * 0.36, width * 1.1, width * 0.72, width * 0.2); },
        colour("peach"));
    cairo_new_path(cr);
    // Two columns of holes on each side of the pad. The inner ones start at 0.26 of the length and
    // the pad ends at 0.55 of the width, so the length must be at least about 2.35 times the width
    // or the holes run onto the pad; 5.2 by 1.8 gives 2.9.
    for (double x : {-length * 0.34, -length * 0.26, length * 0.26, length * 0.34})
        for (double y : {-width * 0.15, width * 0.15}) pathCircle(cr, x, y, width * 0.06);
    setColour(cr, withAlpha(darker(colour("sand"), 0.4), 0.8));
    cairo_fill(cr);
}

// A fish looking left, its body centred on the origin.
void fish(cairo_t* cr, const Rgba& body, double rx, double ry) {
    // The tail's point sits at 0.7 rx, inside the body ellipse, and is hidden when the body is
    // painted later. With rx 2.9 the tail reaches 1.45 * 2.9 = 4.2 units right of the centre.
    fill(
        cr,
        [&] {
            polygon(cr, {{rx * 0.7, 0}, {rx * 1.45, -ry * 0.95}, {rx * 1.45, ry * 0.95}});
        },
        darker(body, 0.15));
    // Both lower corners of the fin lie inside the body ellipse (0.2² + 0.8² = 0.68, below 1), so
    // the body covers them and just the tip at 1.45 ry stands out.
    fill(
        cr,
        [&] {
            polygon(cr, {{-rx * 0.2, -ry * 0.8}, {rx * 0.35, -ry * 1.45}, {rx * 0.5, -ry * 0.7}});
        },
        darker(body, 0.15));
    fill(
        cr, [&] { pathEllipse(cr, 0, 0, rx, ry); }, body, true);
    cairo_new_path(cr);
    // The eye's radius depends on ry alone, which keeps it round on a long fish. The pupil sits
    // 0.04 rx further left than the white, so the fish looks where it swims.
    pathCircle(cr, -rx * 0.52, -ry * 0.2, ry * 0.3);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_fill(cr);
    // No new path is needed here because cairo_fill empties the path after painting the white.
    pathCircle(cr, -rx * 0.56, -ry * 0.2, ry * 0.17);
    setColour(cr, kInk);
    cairo_fill(cr);
    // With y down, the angle pi/2 points to the bottom, so an arc from 0.2 pi to 0.8 pi hangs like
    // a smile. The closed eyes, the mouth of the face and the tail's scales use the same trick.
    line(
        cr, [&] { cairo_arc(cr, -rx * 0.72, ry * 0.28, ry * 0.22, kPi * 0.2, kPi * 0.8); }, darker(body, 0.5),
        0.22);
}

// --- the twelve

void faceWithTowel(cairo_t* cr) {
    fill(
        cr, [&] { pathCircle(cr, 0, 1.0, 3.3); }, colour("skin"));
    // The towel wrapped round the top of the head, its roll on top.
    Rgba towel = colour("sky");
    fill(
        cr,
        [&] {
            cairo_new_sub_path(cr);
            // From pi to 2 pi the arc passes over the top, from (-3.9, 0.2) to (3.9, 0.2).
            cairo_arc(cr, 0, 0.2, 3.9, kPi, 2 * kPi);
            // Runs back from right to left as the towel's lower edge. Halfway it has risen to (0.2
            // - 1.8 - 1.8 + 0.2) / 8 = -0.4, which leaves the forehead and the eyes at 0.9 free.
            cairo_curve_to(cr, 2.6, -0.6, -2.6, -0.6, -3.9, 0.2);
            cairo_close_path(cr);
        },
        towel);
    // Centred on the crown of the towel, 0.2 - 3.9 = -3.7, and painted after it so that the roll
    // sits on top.
    fill(
        cr, [&] { pathEllipse(cr, 0, -3.7, 1.9, 1.1); }, towel);
    line(
        cr, [&] { cairo_arc(cr, 0, 0.9, 3.1, kPi * 1.2, kPi * 1.45); }, lighter(towel, 0.6), 0.25);
    // Eyes closed in bliss, a smile and pink cheeks.
    for (double x : {-1.25, 1.25})
        line(
            cr, [&] { cairo_arc(cr, x, 0.9, 0.6, kPi * 0.1, kPi * 0.9); }, kInk, 0.25);
    line(
        cr, [&] { cairo_arc(cr, 0, 2.0, 0.9, kPi * 0.2, kPi * 0.8); }, colour("rose"), 0.3);
    cairo_new_path(cr);
    pathEllipse(cr, -2.1, 2.0, 0.6, 0.35);
    pathEllipse(cr, 2.1, 2.0, 0.6, 0.35);
    setColour(cr, withAlpha(colour("blush"), 0.8));
    cairo_fill(cr);
}

void combAndScissors(cairo_t* cr) {
    placed(cr, -1.6, 0.2, -0.55, 0.85, [&] {
        fill(
            cr,
            [&] {
                pathRoundRect(cr, -4.2, -1.6, 8.4, 1.7, 0.6);
                // The teeth start at -0.2 while the comb's back ends at 0.1, so they overlap and
                // no gap can show. The last tooth runs from -3.75 + 7 * 1.02 = 3.39 to 3.94, still
                // under the back, which ends at 4.2; a ninth would stick out.
                for (int i = 0; i < 8; ++i) pathRoundRect(cr, -3.75 + i * 1.02, -0.2, 0.55, 2.6, 0.25);
            },
            colour("pink"));
    });
    placed(cr, 1.7, 0.4, 0.4, 0.85, [&] {
        Rgba steel = colour("grey"), grip = colour("red");
        fill(
            cr,
            [&] {
                polygon(cr, {{-0.55, 0.6}, {-1.2, -4.6}, {0.35, 0.3}});
            },
            steel, true);
        // The first blade mirrored in x. It is painted second, so it lies on top where the two
        // cross near the pivot.
        fill(
            cr,
            [&] {
                polygon(cr, {{0.55, 0.6}, {1.2, -4.6}, {-0.35, 0.3}});
            },
            steel, true);
        for (double side : {-1.0, 1.0}) {
            line(
                cr,
                [&] {
                    // The shank ends at (1.2, 2.2), about 0.95 from the ring's centre. The ring's
                    // stroke covers 0.775 to 1.325 from that centre, so the two join without a
                    // gap; moving one means moving the other.
                    cairo_move_to(cr, 0, 0.5);
                    cairo_line_to(cr, side * 1.2, 2.2);
                },
                grip, 0.55);
            line(
                cr, [&] { pathCircle(cr, side * 1.5, 3.1, 1.05); }, grip, 0.55);
        }
        // The pivot goes on last, over the place where the blades and shanks meet.
        cairo_new_path(cr);
        pathCircle(cr, 0, 0.45, 0.35);
        setColour(cr, kInk);
        cairo_fill(cr);
    });
}

void hairBow(cairo_t* cr) {
    Rgba bow = colour("rose");
    // The ribbons are finished before either loop is begun, and the knot comes last, so each layer
    // hides the inner ends of the one below. The factor side mirrors the x values.
    for (double side : {-1.0, 1.0}) {
        fill(
            cr,
            [&] {
                polygon(cr, {{side * 0.3, 0.4},
                             {side * 2.7, 4.4},
                             {side * 1.7, 3.9},
                             {side * 1.2, 4.7},
                             {side * -0.3, 0.7}});
            },
            darker(bow, 0.12));
    }
    for (double side : {-1.0, 1.0}) {
        fill(
            cr,
            [&] {
                cairo_new_sub_path(cr);
                cairo_move_to(cr, 0, 0);
                // The control point at 5.6 is outside the grid, but a curve does not touch its
                // control points: the loop's widest place is about 4.7.
                cairo_curve_to(cr, side * 3.2, -4.4, side * 5.6, -1.4, side * 4.4, 1.0);
                cairo_curve_to(cr, side * 3.6, 2.8, side * 1.6, 1.6, 0, 0);
                cairo_close_path(cr);
            },
            bow, true);
        line(
            cr,
            [&] {
                cairo_move_to(cr, side * 1.1, -0.2);
                cairo_curve_to(cr, side * 2.2, -1.2, side * 3.0, -0.8, side * 3.4, 0.2);
            },
            lighter(bow, 0.5), 0.25);
    }
    // Covers the origin, where the pointed ends of both loops meet.
    fill(
        cr, [&] { pathRoundRect(cr, -1.0, -1.2, 2.0, 2.3, 0.75); }, colour("pink"), true);
}

void lipstick(cairo_t* cr) {
    placed(cr, 0, 0.3, 0.32, 1.0, [&] {
        Rgba gold = colour("gold");
        // The three parts overlap a little from the bottom up: the base begins at 0.5, the sleeve
        // ends at 0.7, and the red stick ends at -0.9 where the sleeve begins at -1.0. Painted in
        // this order, no background shows between them even when the whole is tilted.
        fill(
            cr, [&] { pathRoundRect(cr, -1.9, 0.5, 3.8, 4.2, 0.6); }, gold, true);
        fill(
            cr, [&] { pathRoundRect(cr, -1.45, -1.0, 2.9, 1.7, 0.3); }, lighter(gold, 0.35));
        fill(
            cr,
            [&] {
                // The slanted tip comes from the two upper corners, -3.3 on the left and -4.6 on
                // the right.
                polygon(cr, {{-1.15, -0.9}, {-1.15, -3.3}, {1.15, -4.6}, {1.15, -0.9}});
            },
            colour("red"), true);
        line(
            cr,
            [&] {
                cairo_move_to(cr, -1.9, 1.6);
                cairo_line_to(cr, 1.9, 1.6);
            },
            darker(gold, 0.2), 0.2);
    });
}

void paintedNail(cairo_t* cr) {
    // A fingertip reaching in from below the window, its nail painted with a star.
    cairo_save(cr);
    // The clip takes whatever is in the current path, so anything left over has to go first or it
    // would widen the window.
    cairo_new_path(cr);
    pathCircle(cr, 0, 0.35, 5.9);
    cairo_clip(cr);
    placed(cr, 0.3, 0.2, 0.22, 1.0, [&] {
        Rgba skin = colour("skin");
        // The finger is 12 units long and would run to y 7.6, beyond the grid; the round clip cuts
        // it off, which is why its lower end is never seen.
        fill(
            cr, [&] { pathRoundRect(cr, -2.3, -4.4, 4.6, 12.0, 2.3); }, skin);
        line(
            cr,
            [&] {
                cairo_move_to(cr, -1.2, 2.6);
                cairo_curve_to(cr, -0.4, 3.0, 0.4, 3.0, 1.2, 2.6);
            },
            darker(skin, 0.25), 0.2);
        fill(
            cr, [&] { pathRoundRect(cr, -1.6, -3.8, 3.2, 4.2, 1.5); }, colour("purple"), true);
        // Calls paintShape directly because fill has a fixed outline of 0.32, too heavy for a star
        // whose inner radius is 0.42.
        paintShape(cr, [&] { pathStar(cr, 0.1, -1.9, 1.0, 0.42, 5); },
                   {.fill = colour("sun"), .outline = 0.15, .shadow = false, .gloss = false});
    });
    // A clip can be narrowed but not widened until the state is restored, so this has to come
    // before anything meant to be free of the window.
    cairo_restore(cr);
    paintShape(cr, [&] { pathStar(cr, -3.4, -2.6, 0.9, 0.3, 4); },
               {.fill = colour("white"), .outline = 0.15, .shadow = false, .gloss = false});
}

void tailWithPlaster(cairo_t* cr) {
    Rgba tail = colour("teal");
    fill(
        cr,
        [&] {
            cairo_new_sub_path(cr);
            cairo_move_to(cr, -0.6, 2.2);
            // Goes out to the left tip, back along the lower edge to the notch at (0, 3.4), then
            // mirrors the way to the right. The top edge at y 2.2 is hidden by the tail, which is
            // painted next and ends at 2.6.
            cairo_curve_to(cr, -2.4, 3.0, -3.6, 4.2, -4.0, 4.8);
            cairo_curve_to(cr, -2.2, 4.8, -0.8, 4.2, 0, 3.4);
            cairo_curve_to(cr, 0.8, 4.2, 2.2, 4.8, 4.0, 4.8);
            cairo_curve_to(cr, 3.6, 4.2, 2.4, 3.0, 0.6, 2.2);
            cairo_close_path(cr);
        },
        colour("mint"));
    fill(
        cr,
        [&] {
            cairo_new_sub_path(cr);
            cairo_move_to(cr, -2.4, -4.7);
            cairo_curve_to(cr, -2.6, -1.6, -0.9, 0.6, -0.7, 2.6);
            cairo_line_to(cr, 0.7, 2.6);
            cairo_curve_to(cr, 1.3, 0.6, 2.6, -1.6, 2.4, -4.7);
            cairo_close_path(cr);
        },
        tail, true);
    const std::pair<double, double> scales[] = {{-1.0, -3.2}, {0.6, -3.2}, {-0.2, -2.2}, {-0.4, 0.6}};
    // Plain variables, not structured bindings: clang before 16 cannot capture those in a lambda.
    for (const auto& scale : scales) {
        const double x = scale.first, y = scale.second;
        line(
            cr, [&] { cairo_arc(cr, x, y, 0.55, kPi * 0.15, kPi * 0.85); }, lighter(tail, 0.45), 0.2);
    }
    // Painted last so that it lies over any scales it meets.
    placed(cr, 0.1, -1.0, -0.55, 1.0, [&] { plaster(cr, 5.2, 1.8); });
}

void dress(cairo_t* cr) {
    Rgba cloth = colour("pink");
    for (double side : {-1.0, 1.0})
        line(
            cr,
            [&] {
                cairo_move_to(cr, side * 1.3, -4.6);
                cairo_line_to(cr, side * 1.1, -3.2);
            },
            cloth, 0.45);
    fill(
        cr,
        [&] {
            cairo_new_sub_path(cr);
            cairo_move_to(cr, -1.1, -0.6);
            cairo_curve_to(cr, -2.4, 1.2, -3.8, 2.8, -4.2, 4.2);
            for (int i = 0; i < 4; ++i) {
                // Each scallop is 2.1 wide, ending at -2.1, 0, 2.1 and 4.2 in turn. Four of them
                // must add up to the hem's 8.4, because the right side of the skirt carries on
                // from wherever the last one stops.
                double x0 = -4.2 + i * 2.1;
                cairo_curve_to(cr, x0 + 0.5, 4.9, x0 + 1.6, 4.9, x0 + 2.1, 4.2);
            }
            cairo_curve_to(cr, 3.8, 2.8, 2.4, 1.2, 1.1, -0.6);
            cairo_close_path(cr);
        },
        cloth, true);
    fill(
        cr,
        [&] {
            cairo_new_sub_path(cr);
            cairo_move_to(cr, -1.7, -3.5);
            // The neckline dips to -3.5 + 0.75 * 0.9, about -2.8, in the middle.
            cairo_curve_to(cr, -0.8, -2.6, 0.8, -2.6, 1.7, -3.5);
            cairo_line_to(cr, 1.3, -0.6);
            cairo_line_to(cr, -1.3, -0.6);
            cairo_close_path(cr);
        },
        cloth, true);
    // The sash spans -1.1 to -0.2 and hides the seam at -0.6, where bodice and skirt meet.
    fill(
        cr, [&] { pathRoundRect(cr, -1.6, -1.1, 3.2, 0.9, 0.4); }, colour("rose"));
    paintShape(cr, [&] { pathHeart(cr, 0, -0.65, 0.9); },
               {.fill = colour("white"), .outline = 0.12, .shadow = false, .gloss = false});
}

void broom(cairo_t* cr) {
    cairo_new_path(cr);
    // Each entry is x, y and radius. Structured bindings are fine in the loop below because no
    // lambda captures them.
    const std::array<double, 3> dust[] = {{-3.6, 4.2, 0.7}, {-2.5, 4.6, 0.5}, {-4.3, 3.2, 0.45}};
    for (auto [x, y, r] : dust) pathCircle(cr, x, y, r);
    // One fill for the three puffs: the first two overlap slightly (1.17 apart, radii adding up to
    // 1.2), and separate translucent fills would darken that spot.
    setColour(cr, withAlpha(colour("grey"), 0.7));
    cairo_fill(cr);
    // Turning by 0.55 sends the handle's top from (0, -5) to about (3.2, -4.3) and the foot of the
    // straw to about (-2, 4.2), next to the dust.
    placed(cr, 0.6, 0, 0.55, 1.0, [&] {
        line(
            cr,
            [&] {
                cairo_move_to(cr, 0, -5.0);
                cairo_line_to(cr, 0, 0.6);
            },
            kBrown, 0.75);
        Rgba straw = colour("gold");
        fill(
            cr,
            [&] {
                polygon(cr, {{-1.0, 0.9}, {1.0, 0.9}, {2.4, 4.9}, {-2.4, 4.9}});
            },
            straw);
        for (double x : {-1.2, -0.4, 0.4, 1.2})
            line(
                cr,
                [&] {
                    // The factors 0.45 and 1.5 spread the lines with the straw: the outer one goes
                    // from 0.54 at the top to 1.8 at the bottom, inside the straw's half width of
                    // about 2.3 there.
                    cairo_move_to(cr, x * 0.45, 1.5);
                    cairo_line_to(cr, x * 1.5, 4.6);
                },
                darker(straw, 0.25), 0.12);
        // Reaches from 0.2 to 1.2, over both the handle's end at 0.6 and the straw's top at 0.9.
        fill(
            cr, [&] { pathRoundRect(cr, -1.15, 0.2, 2.3, 1.0, 0.35); }, colour("red"));
    });
}

void lampAndSofa(cairo_t* cr) {
    // The lamp stands on the right, behind the sofa's arm.
    Rgba shade = colour("sun");
    cairo_new_path(cr);
    // The glow spans -1.8 to 0. The shade is painted over it down to -1.5, so it shows as light
    // falling out below.
    pathEllipse(cr, 3.5, -0.9, 1.7, 0.9);
    setColour(cr, withAlpha(lighter(shade, 0.4), 0.8));
    cairo_fill(cr);
    line(
        cr,
        [&] {
            // Starts a little above the shade's lower edge, so the shade covers the pole's end.
            cairo_move_to(cr, 3.5, -1.6);
            cairo_line_to(cr, 3.5, 4.4);
        },
        colour("grey"), 0.35);
    fill(
        cr, [&] { pathEllipse(cr, 3.5, 4.5, 1.1, 0.4); }, colour("grey"));
    fill(
        cr,
        [&] {
            polygon(cr, {{2.2, -1.5}, {4.8, -1.5}, {4.2, -4.3}, {2.8, -4.3}});
        },
        shade, true);
    // The sofa: its back, the seat, two arms and little feet.
    Rgba cover = colour("coral");
    // The x values are left edges. The feet begin at 3.6 but the arms, painted later, come down to
    // 3.9, so 0.8 of each foot is seen.
    for (double x : {-4.3, 1.4})
        fill(
            cr, [&] { pathRoundRect(cr, x, 3.6, 0.6, 1.1, 0.2); }, kBrown);
    fill(
        cr, [&] { pathRoundRect(cr, -4.4, -0.6, 6.4, 3.2, 1.1); }, cover, true);
    fill(
        cr, [&] { pathRoundRect(cr, -4.0, 1.6, 5.6, 2.2, 0.7); }, lighter(cover, 0.25));
    // Last of the sofa's parts, because the arms cover the ends of the back and the seat.
    for (double x : {-5.0, 1.4})
        fill(
            cr, [&] { pathRoundRect(cr, x, 0.9, 1.6, 3.0, 0.7); }, cover, true);
}

void fishWithFood(cairo_t* cr) {
    placed(cr, -0.7, 1.6, 0, 1.0, [&] { fish(cr, kOrange, 2.9, 2.0); });
    const std::pair<double, double> flakes[] = {
        {-2.8, -3.6}, {-1.2, -4.3}, {0.3, -3.1}, {-2.0, -2.2}, {1.6, -4.0}};
    // Matched to the flakes by index. The two lists and the loop's count of five have to change
    // together.
    const char* tints[] = {"peach", "red", "sand", "peach", "red"};
    for (int i = 0; i < 5; ++i) {
        const double x = flakes[i].first, y = flakes[i].second;  // a lambda below captures them
        fill(
            cr, [&] { pathRoundRect(cr, x - 0.45, y - 0.35, 0.9, 0.7, 0.25); }, colour(tints[i]));
    }
    // The food tin tipped over the water.
    placed(cr, 3.3, -3.1, 2.3, 1.0, [&] {
        fill(
            cr, [&] { pathRoundRect(cr, -1.0, -1.4, 2.0, 2.8, 0.4); }, colour("aqua"), true);
        fill(
            cr, [&] { pathRoundRect(cr, -1.15, -1.8, 2.3, 0.7, 0.3); }, colour("red"));
    });
}

void fishWithPlaster(cairo_t* cr) {
    placed(cr, -0.5, 0.3, 0, 1.0, [&] { fish(cr, colour("sea"), 3.3, 2.4); });
    // Two plasters turned by equal and opposite angles about one point make a cross; the second
    // lies on top.
    placed(cr, 0.2, -0.1, 0.6, 1.0, [&] { plaster(cr, 3.8, 1.35); });
    placed(cr, 0.2, -0.1, -0.6, 1.0, [&] { plaster(cr, 3.8, 1.35); });
}

void brushAndPaint(cairo_t* cr) {
    // A palette with blobs of paint, the brush resting on it with paint on its tip.
    cairo_save(cr);
    // The thumb hole lies wholly within the palette. Under the even-odd rule a point inside both
    // outlines counts as outside, so the hole stays open; the default rule could fill it in.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fill(
        cr,
        [&] {
            pathEllipse(cr, -0.8, 1.6, 4.0, 2.9);
            pathCircle(cr, 1.6, 2.8, 0.7);
        },
        colour("cream"));
    // The fill rule belongs to the saved state, so this returns it to what it was before the blobs
    // are painted.
    cairo_restore(cr);
    const std::pair<double, double> blobs[] = {{-3.2, 1.3}, {-1.9, -0.1}, {0.1, 0.0}, {-2.0, 2.9}};
    // Matched to the blobs by index, four of each.
    const char* paints[] = {"red", "sun", "sea", "green"};
    for (int i = 0; i < 4; ++i) {
        const double x = blobs[i].first, y = blobs[i].second;  // a lambda below captures them
        fill(
            cr, [&] { pathCircle(cr, x, y, 0.75); }, colour(paints[i]), true);
    }
    line(
        cr,
        [&] {
            // Handle, ferrule and bristles follow the diagonal where x = -y. The ferrule starts at
            // 1.5, 0.1 inside the handle's end at 1.4, and the bristles are painted over its lower
            // end.
            cairo_move_to(cr, 4.6, -4.6);
            cairo_line_to(cr, 1.4, -1.4);
        },
        colour("purple"), 0.8);
    line(
        cr,
        [&] {
            cairo_move_to(cr, 1.5, -1.5);
            cairo_line_to(cr, 0.7, -0.7);
        },
        colour("grey"), 1.1);
    fill(
        cr,
        [&] {
            cairo_new_sub_path(cr);
            cairo_move_to(cr, 1.1, -0.5);
            cairo_curve_to(cr, 0.6, 0.4, -0.4, 1.4, -1.2, 1.6);
            cairo_curve_to(cr, -1.0, 0.8, -0.2, -0.2, 0.5, -1.1);
            cairo_close_path(cr);
        },
        colour("rose"));
}

using Motif = void (*)(cairo_t*);
const std::map<std::string, Motif>& motifs() {
    // Built on the first call and kept until the program ends, so the reference returned stays
    // valid. A new picture needs a function above and an entry here; the key is the name callers
    // must pass.
    static const std::map<std::string, Motif> table = {
        {"face_towel", faceWithTowel},
        {"comb_scissors", combAndScissors},
        {"hair_bow", hairBow},
        {"lipstick", lipstick},
        {"painted_nail", paintedNail},
        {"tail_plaster", tailWithPlaster},
        {"dress", dress},
        {"broom", broom},
        {"lamp_sofa", lampAndSofa},
        {"fish_food", fishWithFood},
        {"fish_plaster", fishWithPlaster},
        {"brush_paint", brushAndPaint},
    };
    return table;
}

}  // namespace

void drawLevelMotif(cairo_t* cr, const std::string& name, double cx, double cy, double size) {
    auto it = motifs().find(name);
    // Any name missing from the table ends here too, without an error, so a misspelt one shows as
    // an empty bubble.
    if (it == motifs().end()) return;  // "none"
    cairo_save(cr);
    // Moving before scaling keeps cx and cy in the caller's units. With size 70 a unit is 7, so
    // the grid's right edge at 5 lands at cx + 35.
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size / 10, size / 10);
    it->second(cr);
    cairo_restore(cr);
}

}  // namespace assetgen
