// Fish feeding (level 10) and its juice popup: the fish and its blink, the foods, the basket, the
// sweets, the plate, the thinking bubble, the tissues, the juice glass, the blender, the milk
// carton and the pour streams; the chewing and blender sounds.
//
// The fish is drawn in a 600 x 540 frame, the frame of the fish-care fish: the feeding level shows
// it scaled (0.8, 0.9), so its closed-eye picture (drawn in the same frame) fits on it unchanged and
// its mouth lands on the level's mouth point. The blender's pictures share one frame centred on the
// jar's position: anything drawn in design units relative to the picture's centre lines up, whatever
// the size of the picture.
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "generator/Painter.h"
#include "generator/Recipes.h"

namespace assetgen {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Both sounds use this rate for the buffer length and for the time of each sample, so changing it
// leaves pitch and duration in seconds as they are.
constexpr int kRate = 44100;

Rgba c(const char* name) { return paletteColour(name); }
// Splits 0xRRGGBB into channels from 0 to 1 with full alpha. For example 0xff9a3c gives red
// 255/255 = 1, green 154/255 = 0.60 and blue 60/255 = 0.24.
Rgba rgb(int hex) { return Rgba{((hex >> 16) & 255) / 255.0, ((hex >> 8) & 255) / 255.0, (hex & 255) / 255.0, 1}; }
const Rgba kWhite{1, 1, 1, 1};

// The callback only adds points; colour and painting happen here. Cairo's save and restore do not
// cover the current path, so cairo_new_path is needed to drop whatever an earlier caller left
// behind. The save keeps the colour from leaking out.
void fillPath(cairo_t* cr, const std::function<void()>& path, const Rgba& colour) {
    cairo_save(cr);
    cairo_new_path(cr);
    path();
    setColour(cr, colour);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The stroke counterpart of fillPath. The width is in the units of the scale in force, so a line
// thins out with its drawing when a food is shrunk into the basket. Round caps and joins give
// every detail line soft ends.
void strokePath(cairo_t* cr, const std::function<void()>& path, const Rgba& colour, double width) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    path();
    setColour(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A small white shine, the glossy spot every round thing gets.
void shine(cairo_t* cr, double x, double y, double rx, double ry, double alpha = 0.6) {
    fillPath(cr, [&] { pathEllipse(cr, x, y, rx, ry); }, withAlpha(kWhite, alpha));
}

// ---------------------------------------------------------------- the fish

constexpr double kFishW = 600, kFishH = 540;
// Eyes and mouth in the fish frame (pixels, y down).
constexpr double kEye1X = 337, kEye1Y = 271, kEye2X = 485, kEye2Y = 248;
// Half-sizes shared by the open eye and the lid. The lid adds 4 to each, so it covers the whole
// white of the eye; change them here and both pictures still match.
constexpr double kEyeRx = 38, kEyeRy = 42;
constexpr double kMouthX = 452, kMouthY = 337;

// Used twice by paintFishBody, once to paint the body and once as the clip for its markings.
// Keeping a single path is what makes the markings stop exactly at the body's edge.
void fishBodyPath(cairo_t* cr) {
    cairo_move_to(cr, 120, 270);
    cairo_curve_to(cr, 120, 130, 260, 70, 380, 80);
    cairo_curve_to(cr, 500, 90, 575, 180, 572, 285);
    cairo_curve_to(cr, 568, 390, 480, 470, 350, 470);
    cairo_curve_to(cr, 220, 470, 120, 400, 120, 270);
    cairo_close_path(cr);
}

// Must be painted before the body. The fins and their rays reach into the body's area (the tail's
// tip is at x = 150, the body starts at x = 120), and the body then hides the roots.
void paintFishFins(cairo_t* cr, const Rgba& fin) {
    // Tail: a fan of two lobes behind the body.
    paintShape(cr,
               [&] {
                   cairo_move_to(cr, 150, 270);
                   cairo_curve_to(cr, 90, 200, 40, 120, 14, 140);
                   cairo_curve_to(cr, 40, 220, 40, 320, 14, 400);
                   cairo_curve_to(cr, 40, 420, 90, 340, 150, 270);
                   cairo_close_path(cr);
               },
               {.fill = fin, .outline = 5, .gloss = false});
    // Dorsal and belly fins.
    paintShape(cr,
               [&] {
                   cairo_move_to(cr, 230, 110);
                   cairo_curve_to(cr, 250, 30, 360, 14, 420, 86);
                   cairo_close_path(cr);
               },
               {.fill = fin, .outline = 5, .gloss = false});
    paintShape(cr,
               [&] {
                   cairo_move_to(cr, 250, 440);
                   cairo_curve_to(cr, 250, 510, 330, 530, 370, 462);
                   cairo_close_path(cr);
               },
               {.fill = fin, .outline = 5, .gloss = false});
    Rgba line = withAlpha(outlineOf(fin), 0.45);
    strokePath(
        cr,
        [&] {
            for (int k = 0; k < 4; ++k) {
                cairo_move_to(cr, 140, 270);
                cairo_line_to(cr, 30, 160 + k * 75);
                cairo_move_to(cr, 260 + k * 40, 100);
                // The rays follow the fin's arch: the middle two end higher than the outer two.
                // For k = 0 to 3 the end heights are 68, 56, 56 and 68.
                cairo_line_to(cr, 270 + k * 38, 50 + std::abs(k - 1.5) * 12);
            }
        },
        line, 3);
}

// Paints the body, then its markings inside a clip of the same outline, then the side fin on top.
// The fin comes last so that neither the stripes nor the scales run across it.
void paintFishBody(cairo_t* cr, const Rgba& body, const Rgba& stripe) {
    paintShape(cr, [&] { fishBodyPath(cr); }, {.fill = body, .outline = 6, .gloss = false, .shade = 0.3});
    cairo_save(cr);
    cairo_new_path(cr);
    fishBodyPath(cr);
    // From here to the matching restore, paint lands only inside the body. The belly ellipse goes
    // down to y = 580 and the stripes run from 40 to 500, all past the body's edge, so without the
    // clip they would stick out.
    cairo_clip(cr);
    // A pale belly, two soft stripes and rows of scales.
    fillPath(cr, [&] { pathEllipse(cr, 360, 470, 220, 110); }, withAlpha(lighter(body, 0.6), 0.8));
    for (double x : {250.0, 395.0}) {
        fillPath(cr,
                 [&] {
                     cairo_move_to(cr, x - 22, 40);
                     cairo_curve_to(cr, x + 30, 200, x + 30, 340, x - 10, 500);
                     cairo_line_to(cr, x + 24, 500);
                     cairo_curve_to(cr, x + 64, 340, x + 64, 200, x + 12, 40);
                     cairo_close_path(cr);
                 },
                 withAlpha(stripe, 0.85));
    }
    strokePath(
        cr,
        [&] {
            for (int row = 0; row < 7; ++row) {
                for (int col = 0; col < 5; ++col) {
                    // Odd rows move right by 17, half the column step of 34, so the scales
                    // interlock like roof tiles: row 0 starts at x = 170 and row 1 at 187.
                    double x = 170 + col * 34 + (row % 2) * 17, y = 150 + row * 40;
                    // Starts each arc afresh. Without it cairo would draw a straight line from the
                    // end of one scale to the start of the next.
                    cairo_new_sub_path(cr);
                    // With y pointing down, angles between 0 and pi lie below the centre, so this
                    // draws the lower curve of each scale.
                    cairo_arc(cr, x, y, 16, 0.15 * kPi, 0.85 * kPi);
                }
            }
        },
        withAlpha(lighter(body, 0.5), 0.6), 3);
    cairo_restore(cr);
    // Side fin over the body.
    paintShape(cr,
               [&] {
                   cairo_move_to(cr, 300, 340);
                   cairo_curve_to(cr, 250, 330, 200, 380, 215, 410);
                   cairo_curve_to(cr, 260, 420, 300, 390, 300, 340);
                   cairo_close_path(cr);
               },
               {.fill = lighter(body, 0.25), .outline = 4, .shadow = false, .gloss = false});
}

void paintOpenEye(cairo_t* cr, double x, double y) {
    paintShape(cr, [&] { pathEllipse(cr, x, y, kEyeRx, kEyeRy); },
               {.fill = kWhite, .outline = 5, .shadow = false, .gloss = false, .shade = 0});
    // The pupil sits 6 right and 4 down of the eye's centre, which gives the fish its gaze. Its
    // far edges reach 28 and 30 from the centre, inside the white's 38 and 42.
    fillPath(cr, [&] { pathEllipse(cr, x + 6, y + 4, 22, 26); }, rgb(0x2b3a67));
    shine(cr, x + 14, y - 6, 8, 9, 0.95);
    shine(cr, x - 2, y + 14, 4, 4, 0.8);
}

void paintMouth(cairo_t* cr) {
    paintShape(cr, [&] { pathEllipse(cr, kMouthX, kMouthY, 30, 22); },
               {.fill = rgb(0xd9536f), .outline = 5, .shadow = false, .gloss = false, .shade = 0.2});
    // The tongue is centred 9 lower than the mouth and is 8 half-high, so it ends 17 below the
    // centre, inside the mouth's half-height of 22.
    fillPath(cr, [&] { pathEllipse(cr, kMouthX, kMouthY + 9, 16, 8); }, rgb(0xff9bb0));
}

void paintCheeks(cairo_t* cr) {
    // The x = x, y = y captures below make plain copies, because C++17 does not let a lambda
    // capture the names of a structured binding directly.
    for (auto [x, y] : {std::pair{300.0, 335.0}, std::pair{530.0, 310.0}})
        fillPath(cr, [&, x = x, y = y] { pathEllipse(cr, x, y, 26, 14); }, withAlpha(c("rose"), 0.35));
}

// Fits the 600 x 540 frame to any picture size, each axis on its own, then paints from back to
// front: fins, body, cheeks, eyes, mouth. Each later part overlaps an earlier one, so the order
// matters.
void drawFish(cairo_t* cr, int w, int h, const Params& p) {
    cairo_scale(cr, w / kFishW, h / kFishH);
    paintFishFins(cr, p.colour("fin"));
    paintFishBody(cr, p.colour("body"), p.colour("stripe"));
    paintCheeks(cr);
    paintOpenEye(cr, kEye1X, kEye1Y);
    paintOpenEye(cr, kEye2X, kEye2Y);
    paintMouth(cr);
}

// The blink: both eyes shut, lids in the body colour, drawn in the fish frame.
void drawFishEyesClosed(cairo_t* cr, int w, int h, const Params& p) {
    // Has to be the same scaling as in drawFish. The lids use the same eye centres, so they cover
    // the open eyes only while both pictures map the frame the same way.
    cairo_scale(cr, w / kFishW, h / kFishH);
    const Rgba lid = p.colour("lid");
    for (auto [x, y] : {std::pair{kEye1X, kEye1Y}, std::pair{kEye2X, kEye2Y}}) {
        paintShape(cr, [&, x = x, y = y] { pathEllipse(cr, x, y, kEyeRx + 4, kEyeRy + 4); },
                   {.fill = lid, .outline = 5, .shadow = false, .gloss = false, .shade = 0.2});
        Rgba ink = outlineOf(lid);
        strokePath(
            cr,
            [&, x = x, y = y] {
                cairo_move_to(cr, x - 28, y + 2);
                cairo_curve_to(cr, x - 12, y + 22, x + 12, y + 22, x + 28, y + 2);
                // Three lashes hang from the closed lid's curve. The curve's lowest point is y +
                // 17, where the middle lash starts; the outer two start 3 higher, as the curve has
                // risen by about that much at 14 units to either side.
                for (int k = -1; k <= 1; ++k) {
                    cairo_move_to(cr, x + k * 14, y + 17 - std::abs(k) * 3);
                    cairo_line_to(cr, x + k * 20, y + 30 - std::abs(k) * 3);
                }
            },
            ink, 5);
    }
}

// Juice round the mouth after the drink: a blotch with drips, wiped off with a tissue.
void drawStain(cairo_t* cr, int w, int h, const Params& p) {
    const Rgba juice = p.colour("colour");
    cairo_scale(cr, w / 130.0, h / 90.0);
    // The blotch and its drips go into a single path, so one fill paints them all. Filled one by
    // one at 0.78 alpha, the places where they overlap would come out darker.
    fillPath(cr,
             [&] {
                 pathEllipse(cr, 65, 38, 56, 28);
                 pathCircle(cr, 22, 50, 14);
                 pathCircle(cr, 108, 46, 13);
                 pathEllipse(cr, 40, 66, 7, 14);
                 pathEllipse(cr, 86, 70, 6, 12);
                 pathCircle(cr, 60, 80, 6);
             },
             withAlpha(juice, 0.78));
    shine(cr, 48, 28, 14, 6, 0.45);
    shine(cr, 92, 34, 7, 4, 0.4);
}

// ---------------------------------------------------------------- foods

void paintLeaf(cairo_t* cr, double x, double y, double size, double turn) {
    // Draws a leaf whose stalk end is at (x, y) and whose tip lies 1.1 times size away in the
    // direction of turn, in radians. With y pointing down, a negative turn lifts the tip.
    paintShape(cr,
               [&] {
                   // Cairo transforms points as they are added, so the shift and turn can be
                   // undone before the path is painted. The leaf keeps its place, while the
                   // painting that follows runs in the caller's coordinates.
                   cairo_save(cr);
                   cairo_translate(cr, x, y);
                   cairo_rotate(cr, turn);
                   cairo_move_to(cr, 0, 0);
                   cairo_curve_to(cr, size * 0.4, -size * 0.5, size, -size * 0.3, size * 1.1, 0);
                   cairo_curve_to(cr, size, size * 0.3, size * 0.4, size * 0.4, 0, 0);
                   cairo_restore(cr);
               },
               {.fill = c("green"), .outline = 3, .shadow = false, .gloss = false});
}

// The stalk goes first so that the fruit covers its foot; both start at the dip at (50, 30). The
// leaf and the shine go on top.
void paintApple(cairo_t* cr) {
    strokeSoft(cr, [&] { cairo_move_to(cr, 50, 30); cairo_curve_to(cr, 50, 20, 54, 12, 58, 8); }, rgb(0x9a6b4f), 5, 2);
    paintShape(cr,
               [&] {
                   cairo_move_to(cr, 50, 30);
                   cairo_curve_to(cr, 30, 18, 8, 30, 10, 56);
                   cairo_curve_to(cr, 12, 80, 32, 94, 50, 88);
                   cairo_curve_to(cr, 68, 94, 88, 80, 90, 56);
                   cairo_curve_to(cr, 92, 30, 70, 18, 50, 30);
                   cairo_close_path(cr);
               },
               {.fill = rgb(0xff4d63), .outline = 4});
    paintLeaf(cr, 56, 18, 22, -0.5);
    shine(cr, 30, 44, 7, 11);
}

void paintBanana(cairo_t* cr) {
    paintShape(cr,
               [&] {
                   cairo_move_to(cr, 18, 22);
                   cairo_curve_to(cr, 14, 62, 40, 88, 84, 80);
                   cairo_curve_to(cr, 92, 78, 92, 70, 84, 68);
                   cairo_curve_to(cr, 50, 70, 32, 50, 30, 22);
                   cairo_close_path(cr);
               },
               {.fill = rgb(0xffd64a), .outline = 4});
    strokeSoft(cr, [&] { cairo_move_to(cr, 24, 24); cairo_line_to(cr, 22, 12); }, rgb(0x8a6b3a), 6, 2);
    // A darker ridge running between the banana's two long edges, which makes the flat shape look
    // rounded.
    strokePath(cr, [&] { cairo_move_to(cr, 26, 30); cairo_curve_to(cr, 28, 56, 48, 72, 78, 74); },
               withAlpha(rgb(0xd9a521), 0.8), 3);
}

void paintGrapes(cairo_t* cr) {
    strokeSoft(cr, [&] { cairo_move_to(cr, 50, 22); cairo_line_to(cr, 54, 8); }, rgb(0x7a5a3a), 5, 2);
    paintLeaf(cr, 54, 14, 22, -0.3);
    // Centres in rows of 3, 4, 3 and 2, which makes the bunch taper. Neighbours are about 18 apart
    // but 22 across, so each grape overlaps the ones painted before it.
    const double pts[][2] = {{32, 32}, {50, 30}, {68, 32}, {24, 50}, {42, 50}, {60, 50}, {76, 50},
                             {33, 67}, {51, 68}, {68, 67}, {42, 84}, {60, 84}};
    for (const auto& q : pts) {
        // Grapes are painted one at a time rather than as one path, so that each keeps its own
        // outline where it lies over its neighbours.
        paintShape(cr, [&] { pathCircle(cr, q[0], q[1], 11); },
                   {.fill = rgb(0xb15fd6), .outline = 3, .shadow = false, .gloss = false});
        shine(cr, q[0] - 4, q[1] - 4, 3, 3, 0.7);
    }
}

void paintOrange(cairo_t* cr) {
    paintShape(cr, [&] { pathCircle(cr, 50, 56, 38); }, {.fill = rgb(0xff9a3c), .outline = 4});
    fillPath(cr, [&] {
        // The remainders scatter the pores without a random source, so the picture is the same on
        // every run. For i = 1 the pore lands at x = 34 + 37 % 34 = 37 and y = 48 + 23 % 30 = 71;
        // all stay within x 34 to 67 and y 48 to 77.
        for (int i = 0; i < 10; ++i) pathCircle(cr, 34 + (i * 37) % 34, 48 + (i * 23) % 30, 1.8);
    }, withAlpha(rgb(0xd9701c), 0.6));
    paintLeaf(cr, 52, 20, 24, -0.6);
    shine(cr, 34, 40, 8, 11);
}

void paintStrawberry(cairo_t* cr) {
    paintShape(cr,
               [&] {
                   cairo_move_to(cr, 50, 92);
                   cairo_curve_to(cr, 20, 76, 8, 46, 18, 30);
                   cairo_curve_to(cr, 30, 18, 70, 18, 82, 30);
                   cairo_curve_to(cr, 92, 46, 80, 76, 50, 92);
                   cairo_close_path(cr);
               },
               {.fill = rgb(0xff4f5e), .outline = 4});
    fillPath(cr, [&] {
        // Three rows of four seeds, with the middle row moved right by 7, half the step of 14.
        // Seed 5, for example, is in row 1, column 1: x = 28 + 14 + 7 = 49, y = 55.
        for (int i = 0; i < 12; ++i) pathEllipse(cr, 28 + (i % 4) * 14 + (i / 4 % 2) * 7, 40 + (i / 4) * 15, 2, 3);
    }, rgb(0xfff1a8));
    // A crown of five leaves from one point. Angle -pi/2 is straight up, and each step of k turns
    // the next leaf by 0.7 radians, about 40 degrees.
    for (int k = -2; k <= 2; ++k) paintLeaf(cr, 50, 24, 18, -kPi / 2 + k * 0.7);
}

void paintCupcake(cairo_t* cr) {
    paintShape(cr,
               [&] {
                   cairo_move_to(cr, 20, 54);
                   cairo_line_to(cr, 80, 54);
                   cairo_line_to(cr, 72, 92);
                   cairo_line_to(cr, 28, 92);
                   cairo_close_path(cr);
               },
               {.fill = c("sky"), .outline = 4, .gloss = false});
    strokePath(cr, [&] {
        // The pleats lean inwards as the wrapper narrows: their tops are 11 apart and their feet
        // 9, so the first runs from x = 28 to 32 and the last from 72 to 68.
        for (int k = 0; k < 5; ++k) { cairo_move_to(cr, 28 + k * 11, 58); cairo_line_to(cr, 32 + k * 9, 88); }
    }, withAlpha(kWhite, 0.6), 3);
    // The icing goes down to y = 56 and is painted after the wrapper, so it hides the wrapper's
    // top edge at y = 54. The cherry and the sprinkles need the icing beneath them and follow.
    paintShape(cr,
               [&] {
                   cairo_move_to(cr, 14, 56);
                   cairo_curve_to(cr, 6, 36, 26, 30, 30, 32);
                   cairo_curve_to(cr, 34, 12, 66, 12, 70, 32);
                   cairo_curve_to(cr, 74, 30, 94, 36, 86, 56);
                   cairo_close_path(cr);
               },
               {.fill = c("pink"), .outline = 4});
    paintShape(cr, [&] { pathCircle(cr, 50, 14, 8); }, {.fill = rgb(0xff4d63), .outline = 3, .shadow = false});
    fillPath(cr, [&] { for (int i = 0; i < 7; ++i) pathEllipse(cr, 26 + i * 8, 40 + (i % 3) * 5, 3, 1.5); }, c("sun"));
}

void paintDonut(cairo_t* cr) {
    // Builds a circle with a hole. The inner circle runs the opposite way round, so under cairo's
    // default winding rule it cancels the outer one and the middle stays unpainted.
    auto ring = [&](double r0, double r1) {
        pathCircle(cr, 50, 54, r1);
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, 50, 54, r0, 0, -2 * kPi);
        cairo_close_path(cr);
    };
    paintShape(cr, [&] { ring(13, 40); }, {.fill = rgb(0xe6b27a), .outline = 4, .gloss = false});
    paintShape(cr,
               [&] {
                   cairo_save(cr);
                   // Lifts the icing by 3 over the dough. With outer radii of 34 and 40, this
                   // leaves 3 units of dough showing at the top and 9 at the bottom, as if seen
                   // slightly from above.
                   cairo_translate(cr, 0, -3);
                   ring(15, 34);
                   cairo_restore(cr);
               },
               {.fill = c("rose"), .outline = 3, .shadow = false});
    // Each row is centre x, centre y and angle in radians. The loop draws a line of 4 units to
    // either side of the centre along that angle.
    const double sprinkles[][3] = {{32, 34, 0.4}, {62, 30, -0.6}, {74, 50, 1.2}, {28, 62, -1.1},
                                   {46, 76, 0.3}, {68, 70, -0.4}, {50, 28, 1.4}};
    // Pairs with the sprinkles by index. Adding a sprinkle means adding a colour here and raising
    // the loop's bound of 7 as well.
    const char* colours[] = {"sun", "aqua", "white", "mint", "lilac", "sun", "aqua"};
    for (int i = 0; i < 7; ++i) {
        strokePath(cr, [&] {
            double a = sprinkles[i][2];
            cairo_move_to(cr, sprinkles[i][0] - 4 * std::cos(a), sprinkles[i][1] - 4 * std::sin(a));
            cairo_line_to(cr, sprinkles[i][0] + 4 * std::cos(a), sprinkles[i][1] + 4 * std::sin(a));
        }, c(colours[i]), 3.5);
    }
}

void paintIceCream(cairo_t* cr) {
    paintShape(cr,
               [&] {
                   cairo_move_to(cr, 28, 50);
                   cairo_line_to(cr, 72, 50);
                   cairo_line_to(cr, 50, 96);
                   cairo_close_path(cr);
               },
               {.fill = rgb(0xe9b56f), .outline = 4, .gloss = false});
    strokePath(cr, [&] {
        for (int k = 0; k < 3; ++k) {
            // This line and the next are mirror images about x = 50 (34 and 66, 52 and 48), so
            // together they cross into a waffle pattern on the cone.
            cairo_move_to(cr, 34 + k * 12, 52); cairo_line_to(cr, 52 + k * 8, 86 - k * 10);
            cairo_move_to(cr, 66 - k * 12, 52); cairo_line_to(cr, 48 - k * 8, 86 - k * 10);
        }
    }, withAlpha(rgb(0xb07a3a), 0.6), 2.5);
    // Stacked from the bottom up: this scoop reaches down to y = 62 and hides the cone's top edge
    // at 50, the smaller scoop then overlaps this one, and the cherry goes on last.
    paintShape(cr, [&] { pathCircle(cr, 50, 40, 22); }, {.fill = c("mint"), .outline = 4});
    paintShape(cr, [&] { pathCircle(cr, 50, 22, 17); }, {.fill = c("pink"), .outline = 4});
    paintShape(cr, [&] { pathCircle(cr, 52, 6, 6); }, {.fill = rgb(0xff4d63), .outline = 3, .shadow = false});
}

void paintLollipop(cairo_t* cr) {
    strokeSoft(cr, [&] { cairo_move_to(cr, 50, 56); cairo_line_to(cr, 50, 96); }, kWhite, 7, 2);
    paintShape(cr, [&] { pathCircle(cr, 50, 38, 32); }, {.fill = c("lilac"), .outline = 4, .gloss = false});
    strokePath(cr, [&] {
        // Three full turns of a spiral whose radius grows from 2 to about 30, just inside the
        // candy's 32. Each turn lies 1.5 x 2 pi = 9.4 further out, so a stripe 6 wide leaves about
        // 3.4 of the base colour between turns.
        for (double t = 0; t < 6 * kPi; t += 0.1) {
            double r = 2 + t * 1.5;
            double x = 50 + r * std::cos(t), y = 38 + r * std::sin(t);
            // The loop starts at exactly 0, so the comparison holds for the first point alone and
            // every later point continues the same line.
            if (t == 0) cairo_move_to(cr, x, y); else cairo_line_to(cr, x, y);
        }
    }, c("pink"), 6);
    shine(cr, 36, 24, 8, 5);
}

// The foods in basket and sweet-jar order: the thumbnails are numbered 1 to 9 the same way.
using FoodPainter = void (*)(cairo_t*);
// Ties a food's name to the function that paints it on the 100 x 100 grid.
struct Food {
    const char* name;
    FoodPainter paint;
};
// The names are matched as text, both by paintFood and through the choice list of fisheating_food
// in the registrar below. A new food has to be added in both places before it can be asked for.
constexpr Food kFoods[] = {
    {"apple", paintApple},     {"banana", paintBanana},   {"grapes", paintGrapes},
    {"orange", paintOrange},   {"strawberry", paintStrawberry}, {"cupcake", paintCupcake},
    {"donut", paintDonut},     {"icecream", paintIceCream}, {"lollipop", paintLollipop},
};

// Looks the name up in kFoods and paints in the current coordinates, so the caller sets position
// and size beforehand. A name that is not in the table paints nothing.
void paintFood(cairo_t* cr, const std::string& name) {
    for (const auto& f : kFoods)
        if (name == f.name) f.paint(cr);
}

// One food on a 100 x 100 grid, scaled to the picture.
void drawFood(cairo_t* cr, int w, int h, const Params& p) {
    cairo_scale(cr, w / 100.0, h / 100.0);
    paintFood(cr, p.text("food"));
}

// ---------------------------------------------------------------- things on the sea floor

void drawBasket(cairo_t* cr, int w, int h, const Params&) {
    cairo_scale(cr, w / 200.0, h / 170.0);
    const Rgba wicker = rgb(0xd9a86c);
    // Handle behind, then the fruits piled high, then the front of the basket.
    strokeSoft(cr, [&] { cairo_move_to(cr, 30, 92); cairo_curve_to(cr, 30, 0, 170, 0, 170, 92); }, wicker, 10, 3);
    // Each entry is left, top and size in basket units. The strawberry, for instance, covers 122
    // to 170 across and 58 to 106 down, so its lower part drops behind the basket's front, which
    // starts at 92.
    const std::pair<const char*, std::array<double, 3>> pile[] = {
        {"orange", {18, 40, 56}}, {"apple", {66, 28, 60}}, {"grapes", {112, 36, 56}}, {"banana", {56, 54, 60}},
        {"strawberry", {122, 58, 48}}};
    for (const auto& [food, at] : pile) {
        cairo_save(cr);
        // Shift first, then scale, so that the offsets are in basket units and only the food's own
        // 100-unit grid shrinks.
        cairo_translate(cr, at[0], at[1]);
        cairo_scale(cr, at[2] / 100.0, at[2] / 100.0);
        paintFood(cr, food);
        cairo_restore(cr);
    }
    // Kept as one lambda because it serves twice: as the painted front and as the clip that trims
    // the weave at the slanted sides.
    auto body = [&] {
        cairo_move_to(cr, 8, 92);
        cairo_line_to(cr, 192, 92);
        cairo_curve_to(cr, 186, 130, 172, 162, 150, 164);
        cairo_line_to(cr, 50, 164);
        cairo_curve_to(cr, 28, 162, 14, 130, 8, 92);
        cairo_close_path(cr);
    };
    paintShape(cr, body, {.fill = wicker, .outline = 5, .gloss = false});
    cairo_save(cr);
    cairo_new_path(cr);
    body();
    cairo_clip(cr);
    strokePath(cr, [&] {
        for (int row = 0; row < 4; ++row) {
            double y = 104 + row * 18;
            for (int col = 0; col < 10; ++col) {
                cairo_new_sub_path(cr);
                // Each arc is a drooping stitch. Odd rows move by 10, half the step of 20, so that
                // the stitches overlap like wickerwork; the ones that run past the sides are cut
                // by the clip.
                cairo_arc(cr, 10 + col * 20 + (row % 2) * 10, y, 9, 0.1 * kPi, 0.9 * kPi);
            }
        }
    }, withAlpha(darker(wicker, 0.35), 0.6), 3);
    cairo_restore(cr);
    strokeSoft(cr, [&] { cairo_move_to(cr, 8, 94); cairo_line_to(cr, 192, 94); }, lighter(wicker, 0.2), 8, 3);
}

// A round jar of sweets with a pink lid.
void drawSweets(cairo_t* cr, int w, int h, const Params&) {
    cairo_scale(cr, w / 160.0, h / 140.0);
    // Shared by the glass and by the clip for the sweets. The glass is painted first, so the
    // sweets lie over its tint, and the shine comes afterwards to put them back behind glass.
    auto jar = [&] { pathRoundRect(cr, 18, 34, 124, 100, 34); };
    paintShape(cr, jar, {.fill = withAlpha(c("sky"), 0.45), .outline = 4, .shadow = true, .gloss = false});
    // Left, top and size, as in the basket's pile. The ice cream starts at y = 30, above the jar's
    // top at 34, which is one reason the sweets are clipped to the jar.
    const std::pair<const char*, std::array<double, 3>> inside[] = {
        {"lollipop", {22, 40, 58}}, {"donut", {78, 60, 58}}, {"cupcake", {36, 72, 56}}, {"icecream", {90, 30, 50}}};
    cairo_save(cr);
    cairo_new_path(cr);
    jar();
    cairo_clip(cr);
    for (const auto& [food, at] : inside) {
        cairo_save(cr);
        cairo_translate(cr, at[0], at[1]);
        cairo_scale(cr, at[2] / 100.0, at[2] / 100.0);
        paintFood(cr, food);
        cairo_restore(cr);
    }
    cairo_restore(cr);
    shine(cr, 40, 60, 8, 22, 0.45);
    // The lid covers y = 14 to 42 and is painted after the sweets, so it hides the jar's top edge
    // at 34 and the clipped tops behind it.
    paintShape(cr, [&] { pathRoundRect(cr, 30, 14, 100, 28, 12); }, {.fill = c("pink"), .outline = 4});
    paintShape(cr, [&] { pathCircle(cr, 80, 12, 9); }, {.fill = c("rose"), .outline = 3, .shadow = false});
}

// A woven seaweed nest that serves as the fish's plate.
void drawPlate(cairo_t* cr, int w, int h, const Params&) {
    cairo_scale(cr, w / 240.0, h / 100.0);
    const Rgba nest = rgb(0x9fcf8a);
    paintShape(cr, [&] { pathEllipse(cr, 120, 56, 112, 36); }, {.fill = nest, .outline = 5, .gloss = false});
    // A darker, smaller ellipse set 8 higher than the nest's centre. It reads as the hollow, with
    // the front rim looking thicker than the back one.
    fillPath(cr, [&] { pathEllipse(cr, 120, 48, 86, 20); }, darker(nest, 0.2));
    strokePath(cr, [&] {
        for (int k = 0; k < 14; ++k) {
            double x = 20 + k * 15;
            // The remainders by 2 and by 3 vary where each strand starts and ends, so the weave
            // looks uneven yet comes out the same on every run.
            cairo_move_to(cr, x, 62 + (k % 2) * 6);
            cairo_curve_to(cr, x + 8, 76, x + 18, 78, x + 26, 66 + (k % 3) * 4);
        }
    }, withAlpha(darker(nest, 0.35), 0.7), 3);
    strokePath(cr, [&] { cairo_move_to(cr, 40, 40); cairo_curve_to(cr, 80, 30, 160, 30, 200, 40); },
               withAlpha(kWhite, 0.5), 4);
}

// The cloud the fish thinks in; the trail of small bubbles ends at the anchor (0.3, 0.1).
void drawThinkingBubble(cairo_t* cr, int w, int h, const Params&) {
    cairo_scale(cr, w / 290.0, h / 340.0);
    const Rgba cloud{1, 1, 1, 0.96};
    // Centre x, centre y and radius of each puff. The first eight overlap into the cloud; the last
    // two, of radius 18 and 11, stand apart as the shrinking trail.
    const double puffs[][3] = {{147, 141, 104}, {80, 120, 56}, {214, 120, 56}, {110, 60, 56}, {186, 62, 56},
                               {90, 196, 52},   {200, 196, 52}, {147, 222, 50}, {70, 284, 18}, {52, 320, 11}};
    auto all = [&] { for (const auto& q : puffs) pathCircle(cr, q[0], q[1], q[2]); };
    // Outline every puff, then fill them all: the fill hides the outlines inside the cloud.
    cairo_save(cr);
    // The shadow is the whole cloud moved down by 5. Its single fill keeps the faint colour even
    // where puffs overlap, and the restore puts the outline back in the unshifted place.
    cairo_translate(cr, 0, 5);
    fillPath(cr, all, Rgba{0.12, 0.25, 0.42, 0.15});
    cairo_restore(cr);
    // The stroke straddles the edge, so about 4.5 of its 9 units remain visible once the fill
    // covers the inner half. It must come before the fill, or the circles' edges would show across
    // the cloud.
    strokePath(cr, all, outlineOf(c("sky")), 9);
    fillPath(cr, all, cloud);
}

// A tissue box with a tissue peeking out of its slot.
void drawTissueBox(cairo_t* cr, int w, int h, const Params&) {
    cairo_scale(cr, w / 150.0, h / 120.0);
    paintShape(cr, [&] { pathRoundRect(cr, 12, 44, 126, 70, 14); }, {.fill = c("aqua"), .outline = 4});
    fillPath(cr, [&] { for (int i = 0; i < 4; ++i) pathCircle(cr, 34 + i * 28, 86, 7); }, withAlpha(kWhite, 0.6));
    fillPath(cr, [&] { pathRoundRect(cr, 40, 44, 70, 12, 6); }, darker(c("aqua"), 0.35));
    // Painted last, with its foot at y = 50 inside the slot's 44 to 56, so the tissue seems to
    // rise out of the slot.
    paintShape(cr,
               [&] {
                   cairo_move_to(cr, 50, 50);
                   cairo_curve_to(cr, 40, 20, 66, 4, 74, 12);
                   cairo_curve_to(cr, 84, 0, 112, 18, 100, 50);
                   cairo_close_path(cr);
               },
               {.fill = kWhite, .outline = 3, .shadow = false, .gloss = false, .shade = 0});
}

// The tissue in the hand, a soft folded sheet.
void drawTissue(cairo_t* cr, int w, int h, const Params&) {
    cairo_scale(cr, w / 130.0, h / 110.0);
    paintShape(cr,
               [&] {
                   cairo_move_to(cr, 16, 30);
                   cairo_curve_to(cr, 40, 10, 90, 18, 114, 12);
                   cairo_curve_to(cr, 124, 40, 112, 70, 118, 96);
                   cairo_curve_to(cr, 86, 104, 44, 92, 12, 100);
                   cairo_curve_to(cr, 20, 76, 6, 52, 16, 30);
                   cairo_close_path(cr);
               },
               {.fill = kWhite, .outline = 4, .gloss = false, .shade = 0});
    strokePath(cr, [&] { cairo_move_to(cr, 34, 40); cairo_curve_to(cr, 60, 56, 70, 60, 98, 50);
                         cairo_move_to(cr, 30, 76); cairo_curve_to(cr, 60, 70, 80, 80, 100, 78); },
               withAlpha(c("sky"), 0.8), 3);
}

// ---------------------------------------------------------------- the juice glass

// The glass in three layers on one 200 x 260 grid: the back (the empty glass and its straw), the
// juice inside (white where a tint should colour it, or the fruit's own colour) and the front rim.
void glassBodyPath(cairo_t* cr) {
    // The glass narrows from 128 units wide at the top to 100 near the bottom. The back layer
    // fills this path and the front layer strokes it, so the two line up when stacked.
    cairo_move_to(cr, 36, 40);
    cairo_line_to(cr, 164, 40);
    cairo_line_to(cr, 150, 240);
    cairo_curve_to(cr, 148, 250, 52, 250, 50, 240);
    cairo_close_path(cr);
}

// One call paints one layer, chosen by part; anything other than back or juice falls through to
// the front. All three use the same scale, so pictures of equal size can be laid on top of each
// other.
void drawGlass(cairo_t* cr, int w, int h, const Params& p) {
    cairo_scale(cr, w / 200.0, h / 260.0);
    const std::string part = p.text("part");
    if (part == "back") {
        // The straw comes before the tinted glass, so the part below the rim shows through the
        // tint while the tip stands clear above it.
        strokeSoft(cr, [&] { cairo_move_to(cr, 120, 200); cairo_line_to(cr, 140, 30); cairo_line_to(cr, 176, 6); },
                   c("coral"), 10, 3);
        // No outline here: the front layer draws it, so that the glass's edge lies over the juice
        // and not under it.
        paintShape(cr, [&] { glassBodyPath(cr); }, {.fill = withAlpha(c("sky"), 0.35), .outline = 0, .gloss = false});
    } else if (part == "juice") {
        const Rgba juice = p.colour("colour");
        fillPath(cr,
                 [&] {
                     // The juice's sides run about 4 units inside the glass. At y = 96 the glass
                     // wall is at x = 36 + 14 x 56 / 200 = 39.9 and the juice starts at 44, which
                     // leaves a thin gap for the glass's thickness.
                     cairo_move_to(cr, 44, 96);
                     cairo_line_to(cr, 156, 96);
                     cairo_line_to(cr, 146, 234);
                     cairo_curve_to(cr, 144, 242, 56, 242, 54, 234);
                     cairo_close_path(cr);
                 },
                 withAlpha(juice, 0.92));
        // The surface, seen slightly from above. Its half-width of 56 is half of 156 - 44, so it
        // meets the juice's top corners exactly; raise or lower both together.
        fillPath(cr, [&] { pathEllipse(cr, 100, 96, 56, 8); }, lighter(juice, 0.35));
    } else {
        cairo_save(cr);
        cairo_new_path(cr);
        glassBodyPath(cr);
        setColour(cr, outlineOf(c("sky")));
        cairo_set_line_width(cr, 5);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        cairo_restore(cr);
        strokePath(cr, [&] { cairo_move_to(cr, 56, 60); cairo_line_to(cr, 64, 220); }, withAlpha(kWhite, 0.6), 8);
        strokePath(cr, [&] { cairo_move_to(cr, 76, 62); cairo_line_to(cr, 80, 120); }, withAlpha(kWhite, 0.45), 4);
        strokeSoft(cr, [&] { cairo_move_to(cr, 36, 40); cairo_line_to(cr, 164, 40); }, withAlpha(kWhite, 0.9), 6, 2);
    }
}

// ---------------------------------------------------------------- the blender

// Drawing origin at the picture's centre (the jar's position); units are design units, y down.
void blenderFrame(cairo_t* cr, int w, int h) { cairo_translate(cr, w / 2.0, h / 2.0); }

constexpr double kJarTop = -171, kJarBottom = 74;  // the mouth lies 171 above the jar's position
constexpr double kJarTopHalf = 115, kJarBottomHalf = 85;
constexpr double kSwitchX = -9, kSwitchY = 117;  // the switch stands at (400, 595)

// Half the jar's width at height y, by straight interpolation from 115 at the top to 85 at the
// bottom. At y = -50 it gives 85 + 124 x 30 / 245 = 100.2. The handle and the liquid's surface use
// it to meet the slanted wall.
double jarHalfWidth(double y) {
    return kJarBottomHalf + (kJarBottom - y) * (kJarTopHalf - kJarBottomHalf) / (kJarBottom - kJarTop);
}

// The jar's outline moved inwards by inset on all sides; 0 gives the glass itself and 7 the space
// for the liquid. The half-widths are taken at the moved heights first, so the slope is kept: with
// inset 7 the top is 114.1 - 7 = 107.1 half-wide.
void jarPath(cairo_t* cr, double inset) {
    double top = kJarTop + inset, bottom = kJarBottom - inset;
    double ht = jarHalfWidth(top) - inset, hb = jarHalfWidth(bottom) - inset;
    cairo_move_to(cr, -ht, top);
    cairo_line_to(cr, ht, top);
    cairo_line_to(cr, hb, bottom - 14);
    cairo_curve_to(cr, hb, bottom, hb - 14, bottom, hb - 16, bottom);
    cairo_line_to(cr, -hb + 16, bottom);
    cairo_curve_to(cr, -hb + 14, bottom, -hb, bottom, -hb, bottom - 14);
    cairo_close_path(cr);
}

void paintBlenderBase(cairo_t* cr) {
    const Rgba body = c("lilac");
    paintShape(cr,
               [&] {
                   cairo_move_to(cr, -100, 80);
                   cairo_line_to(cr, 100, 80);
                   cairo_line_to(cr, 128, 236);
                   cairo_curve_to(cr, 130, 250, 120, 252, 110, 252);
                   cairo_line_to(cr, -110, 252);
                   cairo_curve_to(cr, -120, 252, -130, 250, -128, 236);
                   cairo_close_path(cr);
               },
               {.fill = body, .outline = 5});
    // The collar spans y = 66 to 92. It covers the housing's top edge at 80 and begins 8 above the
    // jar's bottom at 74, so the jar appears to be seated in it.
    paintShape(cr, [&] { pathRoundRect(cr, -96, 66, 192, 26, 10); }, {.fill = lighter(body, 0.3), .outline = 4});
    // A dark plate of radius 40 for the switch, which is a separate picture on an 80 x 80 grid. At
    // one pixel per unit that picture's button of radius 30 leaves a dark ring of 10 around it.
    paintShape(cr, [&] { pathCircle(cr, kSwitchX, kSwitchY, 40); },
               {.fill = darker(body, 0.3), .outline = 4, .shadow = false, .gloss = false});
    fillPath(cr, [&] { for (int i = 0; i < 3; ++i) pathCircle(cr, 60, 180 + i * 22, 6); }, withAlpha(kWhite, 0.6));
    paintShape(cr, [&] { pathRoundRect(cr, -120, 240, 240, 18, 8); }, {.fill = darker(body, 0.15), .outline = 4});
}

// The layer behind the contents: tinted glass, the shaded mouth and the blades. It has no outline,
// as paintJarFront strokes the same path over whatever lies in between.
void paintJarBack(cairo_t* cr) {
    paintShape(cr, [&] { jarPath(cr, 0); },
               {.fill = withAlpha(c("sky"), 0.35), .outline = 0, .shadow = false, .gloss = false, .shade = 0.2});
    fillPath(cr, [&] { pathEllipse(cr, 0, kJarTop, kJarTopHalf - 4, 14); }, withAlpha(darker(c("sky"), 0.3), 0.5));
    // The blades at the bottom.
    strokeSoft(cr, [&] { cairo_move_to(cr, -40, 50); cairo_line_to(cr, 40, 62); cairo_move_to(cr, -30, 64);
                         cairo_line_to(cr, 30, 48); }, c("grey"), 7, 2);
    // The two blades cross at (0, 56), the midpoint of both lines, and the hub is painted over
    // that crossing.
    paintShape(cr, [&] { pathCircle(cr, 0, 56, 9); }, {.fill = c("grey"), .outline = 3, .shadow = false});
}

void paintJarFront(cairo_t* cr) {
    const Rgba glass = c("sky");
    // Handle on the right.
    strokeSoft(cr, [&] {
        // The handle's ends sit 4 units inside the wall at their own heights, about x = 106 at the
        // top and 87.6 at the bottom. The jar's outline is stroked afterwards and covers the
        // joints.
        double x0 = jarHalfWidth(-130) - 4, x1 = jarHalfWidth(20) - 4;
        cairo_move_to(cr, x0, -130);
        cairo_curve_to(cr, x0 + 70, -130, x1 + 70, 20, x1, 20);
    }, withAlpha(lighter(glass, 0.2), 0.9), 18, 4);
    cairo_save(cr);
    cairo_new_path(cr);
    jarPath(cr, 0);
    setColour(cr, outlineOf(glass));
    cairo_set_line_width(cr, 6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
    strokePath(cr, [&] { pathEllipse(cr, 0, kJarTop, kJarTopHalf, 14); }, outlineOf(glass), 5);
    strokePath(cr, [&] { cairo_move_to(cr, -80, -140); cairo_line_to(cr, -62, 40); }, withAlpha(kWhite, 0.55), 12);
    strokePath(cr, [&] { cairo_move_to(cr, -52, -140); cairo_line_to(cr, -46, -80); }, withAlpha(kWhite, 0.45), 5);
    strokePath(cr, [&] { for (int k = 0; k < 4; ++k) { double y = -110 + k * 40; cairo_move_to(cr, 50, y);
                         cairo_line_to(cr, 72, y); } }, withAlpha(outlineOf(glass), 0.5), 3);
}

// What fills the jar (the milk, then the juice the tint colours): white, so a tint shows true.
void paintJarLiquid(cairo_t* cr) {
    cairo_save(cr);
    cairo_new_path(cr);
    jarPath(cr, 7);
    cairo_clip(cr);
    // The rectangle is wider and deeper than the jar on purpose; the clip gives it the slanted
    // sides and the rounded bottom. Only its top edge at y = -50, the fill level, remains visible
    // as drawn.
    fillPath(cr, [&] { cairo_rectangle(cr, -200, -50, 400, 200); }, withAlpha(kWhite, 0.93));
    cairo_restore(cr);
    // The surface ellipse rises 10 above the fill level and is painted after the clip is lifted.
    // Its half-width is 100.2 - 8 = 92.2, close to the clipped liquid's edge at that height. The
    // level -50 appears in both fills and must be changed together.
    fillPath(cr, [&] { pathEllipse(cr, 0, -50, jarHalfWidth(-50) - 8, 10); }, kWhite);
}

// Three bars painted upwards, each overlapping the one below by a few units so that no gap shows.
// The lowest is 122 half-wide against the mouth's 115 and spans y = -200 to -160, so it covers the
// mouth at -171.
void paintJarLid(cairo_t* cr) {
    const Rgba lid = c("coral");
    paintShape(cr, [&] { pathRoundRect(cr, -122, -200, 244, 40, 16); }, {.fill = lid, .outline = 5});
    paintShape(cr, [&] { pathRoundRect(cr, -90, -226, 180, 32, 14); }, {.fill = lighter(lid, 0.2), .outline = 4});
    paintShape(cr, [&] { pathRoundRect(cr, -26, -240, 52, 22, 10); }, {.fill = darker(lid, 0.1), .outline = 4});
}

void drawBlender(cairo_t* cr, int w, int h, const Params& p) {
    // This only moves the origin and does not scale, unlike the other pictures here. A bigger
    // picture adds margin and a smaller one cuts parts off: the base's foot reaches 258 below the
    // centre, so that layer needs a height of at least 516.
    blenderFrame(cr, w, h);
    const std::string part = p.text("part");
    // Each call paints one layer, so the level can put food and liquid between the back and the
    // front. Any part not named in this chain ends up as the lid.
    if (part == "base") paintBlenderBase(cr);
    else if (part == "back") paintJarBack(cr);
    else if (part == "front") paintJarFront(cr);
    else if (part == "liquid") paintJarLiquid(cr);
    else paintJarLid(cr);
}

// The round switch on the blender's base, off (grey) or on (green, glowing).
void drawBlenderSwitch(cairo_t* cr, int w, int h, const Params& p) {
    cairo_scale(cr, w / 80.0, h / 80.0);
    const bool on = p.text("state") == "on";
    const Rgba fill = on ? c("green") : c("grey");
    // The glow goes beneath the button. Its radius is 38 against the button's 30, so what shows is
    // a halo 8 units wide.
    if (on) fillPath(cr, [&] { pathCircle(cr, 40, 40, 38); }, withAlpha(c("sun"), 0.55));
    paintShape(cr, [&] { pathCircle(cr, 40, 40, 30); }, {.fill = fill, .outline = 4});
    // The power sign: the arc leaves a gap of 0.4 pi, or 72 degrees, centred on the top, and the
    // upright stroke stands in it. The move_to starts a new line, so the arc and the stroke are
    // not joined.
    strokeSoft(cr, [&] { cairo_arc(cr, 40, 42, 14, -kPi * 0.3, kPi * 1.3); cairo_move_to(cr, 40, 22);
                         cairo_line_to(cr, 40, 40); }, kWhite, 5, 2);
}

// ---------------------------------------------------------------- milk carton and pour streams

// A gable-top carton, opened at its left corner: tipped to 302 degrees at (512, 897), the open
// corner pours where the stream starts.
void drawMilkCarton(cairo_t* cr, int w, int h, const Params&) {
    cairo_scale(cr, w / 120.0, h / 200.0);
    const Rgba side = c("sky");
    paintShape(cr, [&] { pathRoundRect(cr, 12, 78, 96, 118, 8); }, {.fill = kWhite, .outline = 4, .gloss = false, .shade = 0});
    fillPath(cr, [&] { pathRoundRect(cr, 14, 120, 92, 60, 4); }, side);
    paintShape(cr, [&] { pathHeart(cr, 60, 150, 26); }, {.fill = kWhite, .outline = 3, .shadow = false, .gloss = false});
    // The slanted top is painted after the box and starts at y = 80, just below the box's top edge
    // at 78, so it hides that edge.
    paintShape(cr,
               [&] {
                   cairo_move_to(cr, 12, 80);
                   cairo_line_to(cr, 36, 40);
                   cairo_line_to(cr, 84, 40);
                   cairo_line_to(cr, 108, 80);
                   cairo_close_path(cr);
               },
               {.fill = side, .outline = 4, .gloss = false});
    paintShape(cr, [&] { pathRoundRect(cr, 40, 28, 44, 14, 4); }, {.fill = lighter(side, 0.4), .outline = 3, .shadow = false});
    // The opened spout: a little beak at the left corner.
    paintShape(cr,
               [&] {
                   // The beak shares the corner (36, 40) with the slanted top, so it looks folded
                   // out of it, and it is painted last to lie over the carton.
                   cairo_move_to(cr, 36, 40);
                   cairo_line_to(cr, 16, 20);
                   cairo_line_to(cr, 14, 56);
                   cairo_close_path(cr);
               },
               {.fill = lighter(side, 0.5), .outline = 3, .shadow = false, .gloss = false});
}

// One frame of the pour (frame 0 to 2), white so the juice tint colours it; the stream starts 53
// below the top, a little left of the middle, and falls to the bottom of the picture.
void drawPourStream(cairo_t* cr, int w, int h, const Params& p) {
    cairo_scale(cr, w / 80.0, h / 260.0);
    const int frame = p.integer("frame");
    // Moves the waves on from frame to frame. Three steps of 2.1 make 6.3, nearly a full turn of 2
    // pi, so the sideways sway carries on smoothly when frame 2 is followed by frame 0.
    const double phase = frame * 2.1;
    fillPath(cr,
             [&] {
                 const int n = 24;
                 for (int side : {-1, 1}) {
                     for (int i = 0; i <= n; ++i) {
                         // The left edge is walked downwards and the right edge back up, so both
                         // passes form one closed outline. On the second pass i = 0 gives k = 24,
                         // the bottom, where the line crosses over from the left edge.
                         int k = side < 0 ? i : n - i;
                         double t = k / static_cast<double>(n);
                         double y = 53 + t * 200;
                         // The stream's middle drifts from x = 30 at the top to 40 at the bottom
                         // and sways by 3 around that line.
                         double x = 30 + 10 * t + 3 * std::sin(phase + t * 9);
                         // Half the stream's width: it thins from 11 to 7 on the way down, with a
                         // ripple of 1.5. The ripple uses a different speed from the sway, so the
                         // two edges do not move in step.
                         double half = 11 - 4 * t + 1.5 * std::sin(phase * 1.3 + t * 14);
                         double px = x + side * half;
                         if (i == 0 && side < 0) cairo_move_to(cr, px, y); else cairo_line_to(cr, px, y);
                     }
                 }
                 cairo_close_path(cr);
                 const double side[] = {-1, 1, -0.6, 0.8};
                 for (int d = 0; d < 4; ++d) {
                     // Four drops, 52 apart, fall 17 further with each frame, and the remainder
                     // brings them back to the top. Drop 3 is at y = 236 in frame 0; in frame 1 it
                     // is at 80 + 173 - 170 = 83. All stay between 80 and 250.
                     double y = 80 + std::fmod(d * 52 + frame * 17, 170);
                     double t = (y - 53) / 200;
                     pathCircle(cr, 30 + 10 * t + side[d] * 16, y, 3.5);
                 }
             },
             withAlpha(kWhite, 0.95));
    // The splash where the stream lands: it covers y = 246 to 258, over the stream's lower end at
    // 253 and within the 260-unit picture.
    fillPath(cr, [&] { pathEllipse(cr, 40, 252, 16, 6); }, withAlpha(kWhite, 0.8));
}

// ---------------------------------------------------------------- sounds

void finish(std::vector<float>& s, double volume) {
    // Finds the loudest sample of either sign and scales the whole sound so that this peak equals
    // volume. A peak of 2.5 with volume 0.8 gives a factor of 0.32. An empty or silent buffer
    // keeps top at 0 and is left alone, which avoids a division by zero.
    float top = 0;
    for (float v : s) top = std::max(top, std::fabs(v));
    if (top > 0)
        for (float& v : s) v *= static_cast<float>(volume / top);
}

// Chewing: a few soft crunchy bites, each a thump with a crackle of noise on top.
bool makeChew(const Params& p, SoundBuffer& out, std::string&) {
    const double dur = p.number("dur");
    const int bites = p.integer("count");
    out.samples.assign(static_cast<size_t>(dur * kRate), 0.f);
    // All randomness comes from this seeded source, so a given seed repeats the same sound.
    // Adding, removing or reordering draws below changes the noise that follows.
    Dice dice(p.seed());
    for (int b = 0; b < bites; ++b) {
        // Bites are spread evenly over the duration. With 0.9 s and 3 bites they start at 0, 0.3
        // and 0.6 s; each lasts 0.16 s, so a pause of 0.14 s follows.
        size_t start = static_cast<size_t>(b * dur / bites * kRate);
        double smooth = 0;
        // The second test ends a bite at the end of the buffer when the sound is short or the
        // bites are many.
        for (size_t i = 0; i < static_cast<size_t>(0.16 * kRate) && start + i < out.samples.size(); ++i) {
            double t = i / static_cast<double>(kRate);
            // The 4 ms ramp starts each bite from zero, so it does not click. The decay then
            // brings it down to about 1% by 0.16 s, so cutting it off there is barely heard.
            double env = std::exp(-t * 28) * std::min(1.0, t / 0.004);
            // A simple low-pass filter: each step moves 35% of the way towards a fresh random
            // value, which takes the hiss off the noise.
            smooth += 0.35 * (dice.range(-1, 1) - smooth);
            // A falling tone. Its momentary pitch is the derivative of (140 - 300t)t, that is 140
            // - 600t, so it slides from 140 Hz to 44 Hz over the 0.16 s of the bite.
            double thump = std::sin(2 * kPi * (140 - 300 * t) * t) * std::exp(-t * 22);
            // Most samples get nothing and a few get a lone spike, which is what makes the crunch.
            // The second draw is made only when the first is under 0.08, so the number of draws
            // varies with the seed.
            double crackle = dice.next() < 0.08 ? dice.range(-1, 1) * 0.6 : 0;
            // Adds to the buffer rather than setting it, so that bites closer than 0.16 s mix. The
            // sum may go past 1 here; finish brings it back to the wanted peak.
            out.samples[start + i] += static_cast<float>(env * (0.7 * smooth + 0.5 * thump) + crackle * env);
        }
    }
    finish(out.samples, p.number("volume"));
    return true;
}

// The blender's motor: a buzzing hum whose blades whirr eight times a second. Every partial
// completes whole cycles in the sound's length, so it loops without a click.
bool makeMotor(const Params& p, SoundBuffer& out, std::string&) {
    // Rounds to quarter seconds, with 0.25 as the least. The 8 Hz whirr makes two whole cycles in
    // 0.25 s, so any such length ends on a full cycle, and 0.25 s is a whole 11025 samples. For
    // example 1.1 becomes round(4.4) / 4 = 1.0.
    const double dur = std::max(0.25, std::round(p.number("dur") * 4) / 4);
    // Moves the pitch to the nearest one with a whole number of cycles in dur; its multiples then
    // fit as well. At 0.25 s, 110 Hz would make 27.5 cycles, so it becomes 28 / 0.25 = 112 Hz. It
    // needs the rounded dur, so it must come after that line.
    const double freq = std::round(p.number("freq") * dur) / dur;
    const size_t n = static_cast<size_t>(dur * kRate);
    out.samples.assign(n, 0.f);
    Dice dice(p.seed());
    double smooth = 0;
    // The noise is made in full before mixing, because the first samples of the sound also read
    // the last values of the noise.
    std::vector<float> noise(n);
    for (size_t i = 0; i < n; ++i) {
        smooth += 0.2 * (dice.range(-1, 1) - smooth);
        noise[i] = static_cast<float>(smooth);
    }
    for (size_t i = 0; i < n; ++i) {
        double t = i / static_cast<double>(kRate);
        double hum = 0;
        // Six harmonics, each weaker in proportion to its number, which gives a buzzing tone
        // rather than a pure one.
        for (int k = 1; k <= 6; ++k) hum += std::sin(2 * kPi * freq * k * t) / k;
        // Swings the loudness between 0.5 and 1, so the motor pulses without falling silent.
        double whirr = 0.75 + 0.25 * std::sin(2 * kPi * 8 * t);
        // The noise fades across the loop's ends into its own start, so the seam is smooth.
        double u = static_cast<double>(i) / n;
        // Over the first 5% the end of the noise is read backwards and faded out. At i = 0 the
        // result is exactly noise[n - 1], the value the loop has just played last, so there is no
        // jump; at 5% only the sample's own noise is left.
        double seam = u < 0.05 ? noise[i] * (u / 0.05) + noise[n - 1 - i] * (1 - u / 0.05) : noise[i];
        out.samples[i] = static_cast<float>(whirr * (0.6 * hum + 0.8 * seam));
    }
    // One factor scales the whole buffer, so the match between the loop's end and its start is
    // kept.
    finish(out.samples, p.number("volume"));
    return true;
}

// Built at program start, this is what makes the functions above available by recipe name. The
// parameter names must match the text the functions ask for. The body and lid defaults are the
// same colour; a recipe that changes one has to change the other, or the blink will not blend into
// the fish.
const RecipeRegistrar registrar{{
    {AssetKind::Picture, "fisheating_fish",
     {{"body", ParamType::Colour, "#ffb26b"}, {"fin", ParamType::Colour, "coral"},
      {"stripe", ParamType::Colour, "cream"}},
     drawFish},
    {AssetKind::Picture, "fisheating_eyes_closed", {{"lid", ParamType::Colour, "#ffb26b"}}, drawFishEyesClosed},
    {AssetKind::Picture, "fisheating_stain", {{"colour", ParamType::Colour, "#ff7a5c"}}, drawStain},
    {AssetKind::Picture, "fisheating_food",
     {{"food", ParamType::Choice, "apple", "apple|banana|grapes|orange|strawberry|cupcake|donut|icecream|lollipop"}},
     drawFood},
    {AssetKind::Picture, "fisheating_basket", {}, drawBasket},
    {AssetKind::Picture, "fisheating_sweets", {}, drawSweets},
    {AssetKind::Picture, "fisheating_plate", {}, drawPlate},
    {AssetKind::Picture, "fisheating_thinking", {}, drawThinkingBubble},
    {AssetKind::Picture, "fisheating_tissue_box", {}, drawTissueBox},
    {AssetKind::Picture, "fisheating_tissue", {}, drawTissue},
    {AssetKind::Picture, "fisheating_glass",
     {{"part", ParamType::Choice, "back", "back|juice|front"}, {"colour", ParamType::Colour, "white"}},
     drawGlass},
    {AssetKind::Picture, "fisheating_blender",
     {{"part", ParamType::Choice, "base", "base|back|front|liquid|lid"}}, drawBlender},
    {AssetKind::Picture, "fisheating_switch", {{"state", ParamType::Choice, "off", "off|on"}}, drawBlenderSwitch},
    {AssetKind::Picture, "fisheating_milk_carton", {}, drawMilkCarton},
    {AssetKind::Picture, "fisheating_stream", {{"frame", ParamType::Choice, "0", "0|1|2"}}, drawPourStream},
    {AssetKind::Sound, "fisheating_chew",
     {{"dur", ParamType::Number, "0.9"}, {"count", ParamType::Number, "3"}, {"volume", ParamType::Number, "0.8"}},
     nullptr, makeChew},
    {AssetKind::Sound, "fisheating_motor",
     {{"dur", ParamType::Number, "1.0"}, {"freq", ParamType::Number, "110"}, {"volume", ParamType::Number, "0.6"}},
     nullptr, makeMotor},
}};

}  // namespace
}  // namespace assetgen
