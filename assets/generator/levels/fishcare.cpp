// Fish care pictures: the injured fish and its injuries, the tools that treat it, the medicine
// bottle and spoon, and the close-up of the sore eye with its eyedropper.
//
// The fish is drawn in the level's own design coordinates (y up): every part of it gets the
// position the level puts it at (at_x, at_y), so the parts line up when they are stacked, and
// the injuries, which the level places on the fish one by one, fall on the fish's body.
#include <cmath>
#include <functional>
#include <string>

#include "generator/Painter.h"
#include "generator/PictureRecipes.h"

namespace assetgen {
namespace {

// Paints the pictures for treating a fish: its stacked parts and injuries, the tools, the medicine
// and a close-up of one eye. The registrar at the end maps recipe names to draw functions, which
// read their parameters and choose a painter. Fish parts that lie at a level position and the
// close-up go through Place, which flips y; the rest work in picture pixels with y growing down.
// Tool painters draw from an origin of their own, such as a hinge or a corner, and drawTool moves
// and turns that origin into position. Layers meant to be stacked share constants or proportions,
// which have to change together.
constexpr double kPi = 3.14159265358979323846;
// With pixel y growing down, a positive angle given to cairo turns clockwise on screen.
double rad(double degrees) { return degrees * kPi / 180; }

// Maps level coordinates (y up) to the pixels of a picture centred at (atX, atY).
struct Place {
    // The level coordinates of the picture's left and upper edges. One level unit is one pixel and
    // y alone changes direction: a 200 x 100 picture at (440, 640) has left 340 and top 690, so
    // that point becomes pixel (100, 50).
    double left, top;
    Place(double atX, double atY, int w, int h) : left(atX - w / 2.0), top(atY + h / 2.0) {}
    double x(double levelX) const { return levelX - left; }
    double y(double levelY) const { return top - levelY; }
};

const Rgba kOutline{0.18, 0.35, 0.52, 1};

// The literal has to be one that parseColour accepts, because its result is dereferenced straight
// away.
Rgba fishColour() { return *parseColour("#ffb877"); }
Rgba finColour() { return *parseColour("#ff9fb6"); }

// ----------------------------------------------------------------- the fish, in level coordinates
constexpr double kBodyX = 440, kBodyY = 640, kBodyRx = 232, kBodyRy = 226;
// An eye's centre in level coordinates, to be passed through Place before drawing.
struct EyeAt {
    double x, y;
};
// Index 1 is the sore eye that paintEyeInjury rings. The eye picture itself is drawn at its own
// centre without this table, so these numbers have to agree with where the level puts the two
// eyes.
constexpr EyeAt kEyes[] = {{388, 612}, {536, 635}};
// Shared by the eye, the injury's ring and the lids, which add their own margins, so a change here
// resizes them together.
constexpr double kEyeRx = 50, kEyeRy = 56;

// Adds the outline to the current path without painting, so it serves both as a fill and as a
// clip. The body spans x 208 to 672 and y 414 to 866.
void bodyPath(cairo_t* cr, const Place& at) { pathEllipse(cr, at.x(kBodyX), at.y(kBodyY), kBodyRx, kBodyRy); }

// The root at x 250 lies inside the body, whose edge is near x 215 at these heights, so the body
// painted later hides it. The notch between the two lobes is at (150, 656).
void tailPath(cairo_t* cr, const Place& at) {
    cairo_move_to(cr, at.x(250), at.y(706));
    cairo_curve_to(cr, at.x(200), at.y(760), at.x(140), at.y(800), at.x(102), at.y(812));
    cairo_curve_to(cr, at.x(112), at.y(740), at.x(130), at.y(690), at.x(150), at.y(656));
    cairo_curve_to(cr, at.x(126), at.y(610), at.x(108), at.y(560), at.x(102), at.y(492));
    cairo_curve_to(cr, at.x(150), at.y(510), at.x(210), at.y(550), at.x(250), at.y(590));
    cairo_close_path(cr);
}

// The straight closing line between the two feet runs inside the body, which covers it in
// paintFishBack.
void dorsalFinPath(cairo_t* cr, const Place& at) {
    cairo_move_to(cr, at.x(352), at.y(838));
    cairo_curve_to(cr, at.x(380), at.y(900), at.x(430), at.y(930), at.x(478), at.y(924));
    cairo_curve_to(cr, at.x(520), at.y(918), at.x(552), at.y(880), at.x(566), at.y(830));
    cairo_close_path(cr);
}

void bellyFinPath(cairo_t* cr, const Place& at) {
    cairo_move_to(cr, at.x(284), at.y(506));
    cairo_curve_to(cr, at.x(250), at.y(470), at.x(248), at.y(410), at.x(266), at.y(386));
    cairo_curve_to(cr, at.x(300), at.y(372), at.x(340), at.y(370), at.x(360), at.y(380));
    cairo_curve_to(cr, at.x(370), at.y(410), at.x(380), at.y(440), at.x(392), at.y(462));
    cairo_close_path(cr);
}

// Tail and fins come first because their roots are open joints that the body has to cover.
// paintFishBody then draws the details for a layer above the eyes.
void paintFishBack(cairo_t* cr, const Place& at) {
    const Rgba fin = finColour();
    paintShape(cr, [&] { tailPath(cr, at); }, {.fill = fin, .outline = 5, .gloss = false});
    paintShape(cr, [&] { dorsalFinPath(cr, at); }, {.fill = fin, .outline = 5, .gloss = false});
    paintShape(cr, [&] { bellyFinPath(cr, at); }, {.fill = fin, .outline = 5, .gloss = false});
    paintShape(cr, [&] { bodyPath(cr, at); }, {.fill = fishColour(), .outline = 6, .shade = 0.3});
    // A cream belly, clipped to the body.
    cairo_save(cr);
    // Starts from an empty path, since anything left in it would become part of the clip.
    cairo_new_path(cr);
    bodyPath(cr, at);
    cairo_clip(cr);
    cairo_new_path(cr);
    // Reaches down to y 378 while the body ends at 414; the clip cuts the overhang so that the
    // belly follows the body's edge.
    pathEllipse(cr, at.x(470), at.y(470), 190, 92);
    setColour(cr, withAlpha(paletteColour("cream"), 0.75));
    cairo_fill(cr);
    cairo_restore(cr);
}

// Fin rays, a few scales on the flank and a small side fin: drawn over the eyes' layer, so it
// keeps clear of both eyes.
void paintFishBody(cairo_t* cr, const Place& at) {
    const Rgba ray = withAlpha(darker(finColour(), 0.25), 0.7);
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, ray);
    cairo_set_line_width(cr, 4);
    for (double endY : {790.0, 740.0, 690.0, 620.0, 570.0, 515.0}) {
        // Bends the ray ends symmetrically about the tail's notch at y 656. With the + 12 below,
        // 790 ends at x 150, 690 and 620 at 140, and 515 at 150.5.
        double endX = endY > 656 ? 128 + (endY - 690) * 0.1 : 128 - (endY - 620) * 0.1;
        cairo_move_to(cr, at.x(236), at.y(648));
        cairo_line_to(cr, at.x(endX + 12), at.y(endY));
    }
    for (double x : {395.0, 440.0, 485.0, 525.0}) {
        cairo_move_to(cr, at.x(x), at.y(850));
        // The rays fan out from x 460: the one at 395 leans 7.8 to the left and the one at 525 as
        // much to the right.
        cairo_line_to(cr, at.x(x + (x - 460) * 0.12), at.y(900));
    }
    for (double x : {290.0, 315.0, 340.0}) {
        cairo_move_to(cr, at.x(x + 10), at.y(470));
        cairo_line_to(cr, at.x(x - 8), at.y(392));
    }
    // One stroke for all the rays, so the translucent colour does not grow darker where the tail
    // rays meet at (236, 648).
    cairo_stroke(cr);
    // Scales on the rear of the flank.
    cairo_new_path(cr);
    // The upper rows begin outside the body: at y 800 its edge is near x 276 while the first scale
    // is centred on 232. The clip removes what falls outside.
    bodyPath(cr, at);
    cairo_clip(cr);
    setColour(cr, withAlpha(darker(fishColour(), 0.2), 0.55));
    cairo_set_line_width(cr, 3);
    for (int row = 0; row < 9; ++row) {
        double y = 800 - row * 40;
        for (int col = 0; col < 3; ++col) {
            // Odd rows are shifted by half a column, 18. The rightmost scales are centred on 322
            // and reach about x 338, just short of the left eye, so another column would run over
            // it.
            double x = 232 + col * 36 + (row % 2) * 18;
            // Without a new sub-path, cairo_arc would draw a line from the end of the previous
            // scale to this one.
            cairo_new_sub_path(cr);
            // 27 to 153 degrees passes through the bottom of the circle because pixel y grows
            // down, so each scale is a cup open at the top.
            cairo_arc(cr, at.x(x), at.y(y), 18, 0.15 * kPi, 0.85 * kPi);
        }
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    // The side fin below the left eye.
    paintShape(cr,
               [&] {
                   // The fin is turned about its own centre, and the path outlives the restore.
                   // Minus 25 degrees raises its right end on screen.
                   cairo_save(cr);
                   cairo_translate(cr, at.x(322), at.y(522));
                   cairo_rotate(cr, rad(-25));
                   pathEllipse(cr, 0, 0, 44, 22);
                   cairo_restore(cr);
               },
               {.fill = finColour(), .outline = 4, .shadow = false});
}

// Takes pixels, not level coordinates, and holds nothing that tells left from right, so one
// picture can serve for both eyes.
void paintEye(cairo_t* cr, double cx, double cy) {
    paintShape(cr, [&] { pathEllipse(cr, cx, cy, kEyeRx, kEyeRy); },
               {.fill = paletteColour("white"), .outline = 5, .gloss = false, .shade = 0});
    // Iris and pupil share the offset of 6 right and 4 up, so they stay concentric and have to be
    // shifted together.
    paintShape(cr, [&] { pathEllipse(cr, cx + 6, cy - 4, 30, 36); },
               {.fill = paletteColour("deep"), .outline = 0, .shadow = false, .gloss = false, .shade = 0.4});
    cairo_new_path(cr);
    pathEllipse(cr, cx + 6, cy - 4, 17, 21);
    setColour(cr, paletteColour("navy"));
    cairo_fill(cr);
    pathCircle(cr, cx + 16, cy - 18, 10);
    pathCircle(cr, cx - 4, cy + 10, 5);
    setColour(cr, Rgba{1, 1, 1, 0.95});
    cairo_fill(cr);
}

// The red, swollen ring round the right eye (the eyes are drawn over its middle).
void paintEyeInjury(cairo_t* cr, const Place& at) {
    const EyeAt& eye = kEyes[1];
    double cx = at.x(eye.x), cy = at.y(eye.y);
    // Runs from radius 40, under the eye, to 90, where it is fully transparent. Stop 0.6 falls at
    // 70, just outside the eye, which keeps the redness strong there before it fades.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, kEyeRx * 0.8, cx, cy, kEyeRy + 34);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.9, 0.2, 0.25, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 0.6, 0.95, 0.35, 0.4, 0.8);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.55, 0.55, 0);
    cairo_new_path(cr);
    pathEllipse(cr, cx, cy, kEyeRx + 34, kEyeRy + 34);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // cairo_set_source took its own reference, so this gives up the one from the creation; leaving
    // it out would leak the pattern.
    cairo_pattern_destroy(g);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, Rgba{0.78, 0.15, 0.22, 0.8});
    cairo_set_line_width(cr, 3);
    // Angles from 180 to 360 lie in the upper half because pixel y grows down, so the marks sit
    // above the eye. Each ends 8 degrees further round than it starts, which slants it.
    for (double a : {200.0, 240.0, 320.0}) {
        double r0 = kEyeRy + 6, r1 = kEyeRy + 24;
        cairo_move_to(cr, cx + r0 * std::cos(rad(a)), cy + r0 * std::sin(rad(a)));
        cairo_line_to(cr, cx + r1 * std::cos(rad(a + 8)), cy + r1 * std::sin(rad(a + 8)));
    }
    cairo_stroke(cr);
}

// Both lids go into one picture through Place, unlike the open eye. They are 4 larger each way
// than the eyes they have to cover.
void paintEyelids(cairo_t* cr, const Place& at) {
    for (const EyeAt& eye : kEyes) {
        double cx = at.x(eye.x), cy = at.y(eye.y);
        paintShape(cr, [&] { pathEllipse(cr, cx, cy, kEyeRx + 4, kEyeRy + 4); },
                   {.fill = darker(fishColour(), 0.05), .outline = 5, .gloss = false});
        strokeSoft(
            cr,
            [&] {
                cairo_move_to(cr, cx - kEyeRx + 6, cy + 2);
                cairo_curve_to(cr, cx - 20, cy + 26, cx + 20, cy + 26, cx + kEyeRx - 6, cy + 2);
            },
            paletteColour("navy"), 5, 0);
        cairo_save(cr);
        setColour(cr, paletteColour("navy"));
        cairo_set_line_width(cr, 4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (double t : {-0.55, 0.0, 0.55}) {
            // Follows the sag of the closed lid's line: the middle lash starts 22 below the eye's
            // centre and the outer two 19.6. The next lines spread their ends sideways by t * 8.
            double x = cx + t * (kEyeRx - 8), y = cy + 14 + 8 * (1 - t * t);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + t * 8, y + 12);
        }
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

void paintMouth(cairo_t* cr, int w, int h) {
    double cx = w / 2.0, cy = h / 2.0;
    paintShape(cr,
               [&] {
                   // Proportions of the picture, so its size sets the mouth's shape. From corners
                   // at -0.22 h the upper edge sags to about -0.09 h and the lower one to 0.26 h,
                   // which makes an open smile.
                   cairo_move_to(cr, cx - w * 0.42, cy - h * 0.22);
                   cairo_curve_to(cr, cx - w * 0.2, cy - h * 0.05, cx + w * 0.2, cy - h * 0.05, cx + w * 0.42,
                                  cy - h * 0.22);
                   cairo_curve_to(cr, cx + w * 0.3, cy + h * 0.42, cx - w * 0.3, cy + h * 0.42, cx - w * 0.42,
                                  cy - h * 0.22);
                   cairo_close_path(cr);
               },
               {.fill = *parseColour("#d4506e"), .outline = 4, .gloss = false});
    cairo_new_path(cr);
    pathEllipse(cr, cx, cy + h * 0.18, w * 0.18, h * 0.12);
    setColour(cr, paletteColour("coral"));
    cairo_fill(cr);
}

// at_x and at_y matter to the parts drawn through Place; eye and mouth depend on the picture's
// size alone. A part name that matches no test leaves the picture empty.
void drawFish(cairo_t* cr, int w, int h, const Params& p) {
    const Place at(p.number("at_x"), p.number("at_y"), w, h);
    const std::string part = p.text("part");
    if (part == "back") paintFishBack(cr, at);
    if (part == "body") paintFishBody(cr, at);
    if (part == "injury") paintEyeInjury(cr, at);
    if (part == "eyelids") paintEyelids(cr, at);
    if (part == "eye") paintEye(cr, w / 2.0, h / 2.0);
    if (part == "mouth") paintMouth(cr, w, h);
}

// ----------------------------------------------------------------- injuries
// A wooden thorn stuck into the fish, its point at the lower end, turned by tilt degrees.
void drawSplinter(cairo_t* cr, int w, int h, const Params& p) {
    cairo_translate(cr, w / 2.0, h / 2.0);
    // The tilt is not negated here, so a positive one turns the thorn clockwise on screen, the
    // opposite of drawWound.
    cairo_rotate(cr, rad(p.number("tilt")));
    double len = h * 0.42, half = w * 0.13;
    cairo_new_path(cr);
    // The red mark is centred close to the point at y = len and is painted first, so the thorn
    // appears to enter it.
    pathCircle(cr, 0, len * 0.92, half * 1.4);
    setColour(cr, Rgba{0.9, 0.25, 0.3, 0.55});
    cairo_fill(cr);
    paintShape(cr,
               [&] {
                   cairo_move_to(cr, -half, -len);
                   cairo_line_to(cr, half, -len * 1.02);
                   cairo_line_to(cr, half * 0.5, len * 0.5);
                   cairo_line_to(cr, 0, len);
                   cairo_line_to(cr, -half * 0.6, len * 0.5);
                   cairo_close_path(cr);
               },
               {.fill = *parseColour("#b9835a"), .outline = 3, .shadow = true, .gloss = false});
    setColour(cr, withAlpha(darker(*parseColour("#b9835a"), 0.35), 0.7));
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, -half * 0.3, -len * 0.8);
    cairo_line_to(cr, -half * 0.1, len * 0.3);
    cairo_stroke(cr);
}

// A little cartoon germ: a blob with bumps and two eyes.
void paintGerm(cairo_t* cr, double cx, double cy, double r, const Rgba& colour) {
    paintShape(cr,
               [&] {
                   // Every second point is pulled in to 0.82 r, giving 12 bumps. The last point,
                   // 24, is even like point 0 and falls on it, so the outline closes without a
                   // step; the count has to stay even.
                   for (int i = 0; i <= 24; ++i) {
                       double a = i * 2 * kPi / 24, rr = r * (i % 2 ? 0.82 : 1.0);
                       double x = cx + rr * std::cos(a), y = cy + rr * std::sin(a);
                       i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
                   }
                   cairo_close_path(cr);
               },
               {.fill = colour, .outline = 2.5, .shadow = false, .gloss = false});
    cairo_new_path(cr);
    pathCircle(cr, cx - r * 0.3, cy - r * 0.1, r * 0.18);
    pathCircle(cr, cx + r * 0.3, cy - r * 0.1, r * 0.18);
    setColour(cr, paletteColour("navy"));
    cairo_fill(cr);
}

// The spots the spray, the perfume and the cream treat: germs, a smelly smudge, a rash.
void drawSpot(cairo_t* cr, int w, int h, const Params& p) {
    const std::string kind = p.text("kind");
    double cx = w / 2.0, cy = h / 2.0;
    // Just the rash uses the dice. Its numbers are taken one after another, so an extra call in
    // between changes the spots that follow.
    Dice dice(p.seed());
    auto blotch = [&](const Rgba& colour, double scale) {
        cairo_new_path(cr);
        for (int i = 0; i <= 16; ++i) {
            // The radius swings between 0.64 and 1.0 of the scale. With the factors 0.46 w and
            // 0.44 h below, a blotch of scale 1 stays inside the picture.
            double a = i * 2 * kPi / 16, rr = scale * (0.82 + 0.18 * std::sin(i * 2.3));
            double x = cx + rr * w * 0.46 * std::cos(a), y = cy + rr * h * 0.44 * std::sin(a);
            i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
        }
        cairo_close_path(cr);
        setColour(cr, colour);
        cairo_fill(cr);
    };
    if (kind == "germs") {
        blotch(Rgba{0.45, 0.7, 0.3, 0.45}, 1.0);
        paintGerm(cr, cx - w * 0.16, cy + h * 0.08, w * 0.2, *parseColour("#8fcf5a"));
        paintGerm(cr, cx + w * 0.2, cy - h * 0.14, w * 0.16, *parseColour("#b2d65a"));
        paintGerm(cr, cx + w * 0.14, cy + h * 0.26, w * 0.11, *parseColour("#7cc48a"));
    } else if (kind == "smell") {
        // A muddy smudge with wavy fumes rising from it.
        cairo_translate(cr, 0, h * 0.16);
        blotch(Rgba{0.5, 0.38, 0.22, 0.7}, 0.62);
        blotch(Rgba{0.38, 0.28, 0.14, 0.55}, 0.36);
        // Undoes the shift so that the fumes can be placed by the picture's full height. It drops
        // every other transform as well, so the context is expected to arrive without one.
        cairo_identity_matrix(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int k = -1; k <= 1; ++k) {
            // Three fumes a quarter of the width apart, rising from mid-height to 0.05 h. The
            // sideways bends are in pixels and do not scale with the picture.
            double x = cx + k * w * 0.24;
            cairo_new_path(cr);
            cairo_move_to(cr, x, h * 0.5);
            cairo_curve_to(cr, x - 10, h * 0.4, x + 10, h * 0.3, x, h * 0.2);
            cairo_curve_to(cr, x - 8, h * 0.13, x + 2, h * 0.07, x + 4, h * 0.05);
            setColour(cr, Rgba{0.66, 0.6, 0.78, 0.8});
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
        }
    } else {
        blotch(Rgba{0.95, 0.4, 0.45, 0.5}, 1.0);
        for (int i = 0; i < 9; ++i) {
            // A random direction and a distance of up to a third of the picture's size keep the
            // spots' centres near the middle, where the blotch lies.
            double a = dice.range(0, 2 * kPi), r = dice.range(0, 0.33);
            double x = cx + r * w * std::cos(a), y = cy + r * h * std::sin(a);
            paintShape(cr, [&] { pathCircle(cr, x, y, dice.range(4, 7)); },
                       {.fill = *parseColour("#ee5b6f"), .outline = 1.5, .shadow = false, .gloss = true});
        }
    }
}

// A red cut with swollen edges, along tilt degrees (anticlockwise from the right).
void drawWound(cairo_t* cr, int w, int h, const Params& p) {
    cairo_translate(cr, w / 2.0, h / 2.0);
    // Negated because cairo turns clockwise on screen for positive angles, while tilt counts
    // anticlockwise: 30 raises the right end.
    cairo_rotate(cr, -rad(p.number("tilt")));
    // Half the length of the swelling, taken from the diagonal so that it suits a slanted cut. A
    // 160 x 120 picture has a diagonal of 200 and len = 72. The thickness is fixed in pixels.
    double len = std::hypot(w, h) * 0.36;
    cairo_new_path(cr);
    pathEllipse(cr, 0, 0, len, 15);
    setColour(cr, Rgba{0.98, 0.55, 0.58, 0.7});
    cairo_fill(cr);
    paintShape(cr,
               [&] {
                   cairo_move_to(cr, -len * 0.85, 0);
                   cairo_curve_to(cr, -len * 0.3, -9, len * 0.3, -9, len * 0.85, 0);
                   cairo_curve_to(cr, len * 0.3, 9, -len * 0.3, 9, -len * 0.85, 0);
                   cairo_close_path(cr);
               },
               {.fill = *parseColour("#c9324a"), .outline = 2, .shadow = false, .gloss = false});
}

// The runny drop under the fish's nose: a thin trickle with a round drop at its end.
void drawNoseDrop(cairo_t* cr, int w, int h, const Params&) {
    double cx = w / 2.0, r = w * 0.36;
    paintShape(cr,
               [&] {
                   cairo_move_to(cr, cx - w * 0.12, 3);
                   cairo_curve_to(cr, cx - w * 0.14, h * 0.4, cx - r, h - 2 * r, cx - r, h - r - 3);
                   // Goes from the left side round the bottom to the right. cairo_arc with the
                   // same angles would add a full turn to the end and go over the top.
                   cairo_arc_negative(cr, cx, h - r - 3, r, kPi, 0);
                   cairo_curve_to(cr, cx + r, h - 2 * r, cx + w * 0.14, h * 0.4, cx + w * 0.12, 3);
                   cairo_close_path(cr);
               },
               {.fill = withAlpha(*parseColour("#a8e06a"), 0.85), .outline = 3, .shadow = false});
    cairo_new_path(cr);
    pathEllipse(cr, cx - r * 0.35, h - r * 1.35, r * 0.22, r * 0.32);
    setColour(cr, Rgba{1, 1, 1, 0.7});
    cairo_fill(cr);
}

// ----------------------------------------------------------------- tools
void paintTissue(cairo_t* cr, double cx, double cy, double w, double h) {
    // The shape stays within the w x h box centred on (cx, cy), apart from its outline, which lets
    // it fill a whole picture or peep out of the box.
    paintShape(
        cr,
        [&] {
            cairo_move_to(cr, cx - w * 0.45, cy + h * 0.3);
            cairo_curve_to(cr, cx - w * 0.5, cy, cx - w * 0.3, cy - h * 0.5, cx - w * 0.05, cy - h * 0.42);
            cairo_curve_to(cr, cx + w * 0.1, cy - h * 0.52, cx + w * 0.5, cy - h * 0.4, cx + w * 0.44,
                           cy - h * 0.05);
            cairo_curve_to(cr, cx + w * 0.5, cy + h * 0.3, cx + w * 0.2, cy + h * 0.46, cx, cy + h * 0.4);
            cairo_curve_to(cr, cx - w * 0.2, cy + h * 0.48, cx - w * 0.4, cy + h * 0.44, cx - w * 0.45,
                           cy + h * 0.3);
            cairo_close_path(cr);
        },
        {.fill = *parseColour("#f4fbff"), .outline = 3.5, .shade = 0.1});
    setColour(cr, Rgba{0.6, 0.75, 0.9, 0.6});
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, cx - w * 0.25, cy - h * 0.2);
    cairo_curve_to(cr, cx - w * 0.1, cy, cx - w * 0.15, cy + h * 0.15, cx - w * 0.05, cy + h * 0.3);
    cairo_move_to(cr, cx + w * 0.15, cy - h * 0.3);
    cairo_curve_to(cr, cx + w * 0.05, cy - h * 0.1, cx + w * 0.25, cy + h * 0.05, cx + w * 0.2,
                   cy + h * 0.25);
    cairo_stroke(cr);
}

void drawTissue(cairo_t* cr, int w, int h, const Params&) {
    // 0.94 leaves 3 percent free on each side for the outline.
    paintTissue(cr, w / 2.0, h / 2.0, w * 0.94, h * 0.94);
}

void drawTissueBox(cairo_t* cr, int w, int h, const Params&) {
    const Rgba box = paletteColour("aqua");
    double top = h * 0.4;
    paintShape(cr, [&] { pathRoundRect(cr, w * 0.06, top, w * 0.88, h * 0.56, 14); },
               {.fill = box, .outline = 4});
    // Waves along the box and the slot the tissue comes out of.
    setColour(cr, withAlpha(paletteColour("white"), 0.7));
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int k = 0; k < 2; ++k) {
        // The waves lie at 0.66 h and 0.80 h. Each is four pieces of 0.18 w that start where the
        // last one ended, from 0.14 w to 0.86 w.
        double y = top + h * (0.26 + k * 0.14);
        cairo_move_to(cr, w * 0.14, y);
        for (int i = 0; i < 4; ++i)
            cairo_curve_to(cr, w * (0.14 + i * 0.18 + 0.06), y - 7, w * (0.14 + i * 0.18 + 0.12), y + 7,
                           w * (0.14 + (i + 1) * 0.18), y);
    }
    cairo_stroke(cr);
    cairo_new_path(cr);
    pathEllipse(cr, w * 0.5, top + 8, w * 0.24, 7);
    setColour(cr, darker(box, 0.45));
    cairo_fill(cr);
    // Painted last, with its lower edge below the box's top, so that it covers part of the dark
    // slot and seems to come out of it.
    paintTissue(cr, w * 0.5, top - h * 0.12, w * 0.5, h * 0.42);
}

void paintTweezers(cairo_t* cr, double len, double open) {
    // Drawn along +y from the hinge at (0, 0) to the tips at (±open, len).
    const Rgba steel = *parseColour("#d7e3f0");
    // Each arm runs from the hinge to an elbow at 0.55 len and in again to the tip. With open = 10
    // the outer edge is 19 out at the elbow and 12 at the tip. At open = 2 or less the two tips
    // touch.
    for (int side : {-1, 1}) {
        paintShape(cr,
                   [&] {
                       cairo_move_to(cr, side * 4, 0);
                       cairo_line_to(cr, side * (open + 9), len * 0.55);
                       cairo_line_to(cr, side * (open + 2), len);
                       cairo_line_to(cr, side * (open - 2), len);
                       cairo_line_to(cr, side * (open - 5), len * 0.55);
                       cairo_line_to(cr, side * -4, 0);
                       cairo_close_path(cr);
                   },
                   {.fill = steel, .outline = 3, .gloss = false, .shade = 0.5});
    }
    // Covers the place where the arms cross at the origin, so it has to follow them.
    paintShape(cr, [&] { pathRoundRect(cr, -9, -8, 18, 16, 6); },
               {.fill = paletteColour("coral"), .outline = 3});
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        pathRoundRect(cr, side * (open * 0.55) - 5, len * 0.3, 10, len * 0.22, 4);
        setColour(cr, withAlpha(paletteColour("coral"), 0.9));
        cairo_fill(cr);
    }
}

// Every measure is a fraction of len, so the dropper scales as a whole and is at most 0.28 len
// wide before outlines.
void paintDropper(cairo_t* cr, double len) {
    // Along +y from the bulb's top (0, 0) to the tip at (0, len).
    paintShape(cr,
               [&] {
                   cairo_move_to(cr, -len * 0.09, len * 0.35);
                   cairo_line_to(cr, -len * 0.09, len * 0.82);
                   cairo_line_to(cr, -len * 0.025, len);
                   cairo_line_to(cr, len * 0.025, len);
                   cairo_line_to(cr, len * 0.09, len * 0.82);
                   cairo_line_to(cr, len * 0.09, len * 0.35);
                   cairo_close_path(cr);
               },
               {.fill = withAlpha(paletteColour("sky"), 0.85), .outline = 3, .shade = 0.5});
    cairo_new_path(cr);
    // The liquid ends at 0.81 len, just before the glass starts to narrow at 0.82, and is narrower
    // than the tube, so it stays inside.
    cairo_rectangle(cr, -len * 0.06, len * 0.55, len * 0.12, len * 0.26);
    setColour(cr, withAlpha(paletteColour("aqua"), 0.9));
    cairo_fill(cr);
    // The collar hides the tube's upper edge at 0.35 len, and the bulb, which ends at 0.34, then
    // overlaps the collar.
    paintShape(cr, [&] { pathRoundRect(cr, -len * 0.14, len * 0.3, len * 0.28, len * 0.08, 4); },
               {.fill = paletteColour("white"), .outline = 3, .shadow = false});
    paintShape(cr, [&] { pathEllipse(cr, 0, len * 0.17, len * 0.13, len * 0.17); },
               {.fill = paletteColour("coral"), .outline = 3});
}

// The flask of the perfume is a separate drawing that returns early; the rest of the function is
// the spray bottle.
void paintSprayBottle(cairo_t* cr, double w, double h, const Rgba& colour, bool perfume) {
    // Fills a w x h box from its top-left corner; the nozzle opens at the top centre.
    double cx = w / 2;
    if (perfume) {
        // A round flask with a gold atomiser.
        const double r = std::min(w * 0.48, h * 0.33), by = h - r - 4;
        // Painted before the flask and 0.04 h longer than the gap above it, so the flask covers
        // its lower end.
        paintShape(cr, [&] { pathRoundRect(cr, cx - w * 0.16, by - r - h * 0.1, w * 0.32, h * 0.14, 5); },
                   {.fill = paletteColour("gold"), .outline = 3, .shadow = false});
        paintShape(cr, [&] { pathCircle(cr, cx, by, r); }, {.fill = withAlpha(colour, 0.92), .outline = 4});
        paintShape(cr, [&] { pathHeart(cr, cx, by + r * 0.05, r * 0.9); },
                   {.fill = paletteColour("white"), .outline = 0, .shadow = false, .gloss = false});
        const double capTop = h * 0.05, capBottom = by - r - h * 0.1;
        // Fills the space from the top down to the collar and 4 pixels into it. In a 100 x 200 box
        // r is 48 and the collar starts at 80, so the cap runs from 10 to 84.
        paintShape(cr, [&] { pathRoundRect(cr, cx - w * 0.1, capTop, w * 0.2, capBottom - capTop + 4, 6); },
                   {.fill = paletteColour("gold"), .outline = 3, .shadow = false});
        cairo_new_path(cr);
        // The lower limit of 2.5 keeps the opening visible in small pictures.
        pathCircle(cr, cx, capTop + h * 0.03, std::max(2.5, w * 0.04));
        setColour(cr, paletteColour("navy"));
        cairo_fill(cr);
        return;
    }
    paintShape(cr, [&] { pathRoundRect(cr, cx - w * 0.38, h * 0.38, w * 0.76, h * 0.6, w * 0.2); },
               {.fill = colour, .outline = 4});
    cairo_new_path(cr);
    pathRoundRect(cr, cx - w * 0.26, h * 0.56, w * 0.52, h * 0.22, 8);
    setColour(cr, withAlpha(paletteColour("white"), 0.85));
    cairo_fill(cr);
    cairo_new_path(cr);
    // Two crossing bars filled as one path. Under cairo's default winding rule the shared middle
    // stays solid, as both rectangles run the same way round.
    cairo_rectangle(cr, cx - w * 0.04, h * 0.59, w * 0.08, h * 0.16);
    cairo_rectangle(cr, cx - w * 0.12, h * 0.64, w * 0.24, h * 0.06);
    setColour(cr, paletteColour("green"));
    cairo_fill(cr);
    paintShape(cr, [&] { pathRoundRect(cr, cx - w * 0.17, h * 0.2, w * 0.34, h * 0.2, 6); },
               {.fill = paletteColour("white"), .outline = 3, .shadow = false});
    paintShape(cr, [&] { pathRoundRect(cr, cx - w * 0.3, h * 0.02, w * 0.58, h * 0.12, 8); },
               {.fill = paletteColour("coral"), .outline = 3, .shadow = false});
    // The stem comes last and overlaps both the head above it and the neck below, joining the two.
    paintShape(cr, [&] { pathRoundRect(cr, cx - w * 0.1, h * 0.1, w * 0.2, h * 0.12, 4); },
               {.fill = paletteColour("coral"), .outline = 3, .shadow = false});
}

// Fills a box from its upper left corner with a margin of 2, so a caller that turns it about its
// middle has to shift it by half its size first.
void paintBandage(cairo_t* cr, double w, double h) {
    paintShape(cr, [&] { pathRoundRect(cr, 2, 2, w - 4, h - 4, h * 0.45); },
               {.fill = *parseColour("#ffd9b8"), .outline = 3, .gloss = false});
    paintShape(cr, [&] { pathRoundRect(cr, w * 0.34, h * 0.16, w * 0.32, h * 0.68, 6); },
               {.fill = paletteColour("cream"), .outline = 2, .shadow = false, .gloss = false});
    cairo_new_path(cr);
    for (double x : {0.14, 0.22, 0.78, 0.86})
        for (double y : {0.36, 0.64}) pathCircle(cr, w * x, h * y, std::max(1.5, h * 0.05));
    setColour(cr, withAlpha(darker(*parseColour("#ffd9b8"), 0.3), 0.7));
    cairo_fill(cr);
}

// A cream tube lying from the lower right to its nozzle at the upper left (at the picture's
// corner), with a blob of cream at the nozzle when squeezed.
void paintCreamTube(cairo_t* cr, double w, double h, bool squeezed) {
    // Length along the diagonal; the tube's end is at 0.97 len, which leaves room in the lower
    // right corner after the nozzle's offset.
    double len = std::hypot(w, h) * 0.78;
    cairo_save(cr);
    cairo_translate(cr, w * 0.06, h * 0.05);
    cairo_rotate(cr, std::atan2(h, w));
    // Along +x from the nozzle at (0, 0).
    paintShape(cr, [&] { pathRoundRect(cr, 0, -len * 0.05, len * 0.1, len * 0.1, 4); },
               {.fill = paletteColour("white"), .outline = 3, .shadow = false});
    paintShape(cr, [&] { pathRoundRect(cr, len * 0.09, -len * 0.1, len * 0.14, len * 0.2, 6); },
               {.fill = paletteColour("coral"), .outline = 3, .shadow = false});
    // Narrows the far end alone. Its half width goes from 0.17 len to 0.119, less than the 0.13 at
    // the shoulder, so a squeezed tube tapers the other way.
    double squeeze = squeezed ? 0.7 : 1.0;
    paintShape(cr,
               [&] {
                   cairo_move_to(cr, len * 0.22, -len * 0.13);
                   cairo_line_to(cr, len * 0.92, -len * 0.17 * squeeze);
                   cairo_line_to(cr, len * 0.92, len * 0.17 * squeeze);
                   cairo_line_to(cr, len * 0.22, len * 0.13);
                   cairo_close_path(cr);
               },
               {.fill = paletteColour("sky"), .outline = 4});
    cairo_new_path(cr);
    cairo_rectangle(cr, len * 0.9, -len * 0.19 * squeeze, len * 0.07, len * 0.38 * squeeze);
    setColour(cr, paletteColour("aqua"));
    cairo_fill(cr);
    cairo_new_path(cr);
    pathEllipse(cr, len * 0.55, 0, len * 0.14, len * 0.07);
    setColour(cr, withAlpha(paletteColour("white"), 0.9));
    cairo_fill(cr);
    paintShape(cr, [&] { pathHeart(cr, len * 0.55, 0, len * 0.08); },
               {.fill = paletteColour("pink"), .outline = 0, .shadow = false, .gloss = false});
    // Ends the turned coordinates; the blob below is placed in fractions of the picture, round the
    // nozzle at (0.06 w, 0.05 h).
    cairo_restore(cr);
    if (squeezed) {
        paintShape(cr,
                   [&] {
                       pathCircle(cr, w * 0.09, h * 0.08, w * 0.09);
                       pathCircle(cr, w * 0.17, h * 0.05, w * 0.07);
                       pathCircle(cr, w * 0.05, h * 0.15, w * 0.06);
                   },
                   {.fill = paletteColour("white"), .outline = 2.5, .shadow = false});
    }
}

// Declared ahead because drawTool uses it, while its definition stands further down with the
// bottle's outline and colour.
void paintMedicine(cairo_t* cr, double cx, double top, double w, double h, bool liquidOnly);

// A tool picture. pose=held fills the picture with the tool as the finger carries it;
// pose=thumb draws it as a panel icon, turned to fit the square.
void drawTool(cairo_t* cr, int w, int h, const Params& p) {
    const std::string tool = p.text("tool");
    const bool thumb = p.text("pose") == "thumb";
    const double s = std::min(w, h);
    cairo_save(cr);
    if (tool == "tweezers") {
        if (thumb) {
            // A turn of 45 degrees sends the painter's +y to the lower left. In a 100 x 100 icon
            // the hinge is at (78, 20) and the tips end near (16, 82).
            cairo_translate(cr, w * 0.78, h * 0.2);
            cairo_rotate(cr, rad(45));
            paintTweezers(cr, s * 0.88, s * 0.1);
        } else {
            // The tips meet the picture's centre; the handle reaches to the upper right.
            cairo_translate(cr, w * 0.94, h * 0.06);
            cairo_rotate(cr, rad(45));
            // For a square picture the length 0.44 times the diagonal moves the tips 0.44 w left
            // and 0.44 h down from the hinge, from 0.94 and 0.06 to exactly 0.5 and 0.5. Change
            // the hinge and the length together.
            paintTweezers(cr, std::hypot(w, h) * 0.44, s * 0.09);
        }
    } else if (tool == "dropper") {
        // The dropper looks the same in both poses. In a square picture its tip ends near 0.22 w
        // and 0.78 h.
        cairo_translate(cr, w * 0.8, h * 0.2);
        cairo_rotate(cr, rad(45));
        paintDropper(cr, s * 0.82);
    } else if (tool == "spray" || tool == "perfume") {
        const Rgba colour = tool == "spray" ? paletteColour("mint") : paletteColour("pink");
        if (thumb) {
            // The icon keeps each bottle's proportions in a centred box, whereas the held pose
            // stretches it over the whole picture.
            double bw = s * (tool == "spray" ? 0.5 : 0.66), bh = s * 0.9;
            cairo_translate(cr, (w - bw) / 2, (h - bh) / 2);
            paintSprayBottle(cr, bw, bh, colour, tool == "perfume");
        } else {
            paintSprayBottle(cr, w, h, colour, tool == "perfume");
        }
    } else if (tool == "bandage") {
        if (thumb) {
            cairo_translate(cr, w / 2.0, h / 2.0);
            cairo_rotate(cr, rad(-35));
            // paintBandage draws from a corner, so half its size is taken off after the turn to
            // make it rotate about its middle.
            cairo_translate(cr, -s * 0.48, -s * 0.18);
            paintBandage(cr, s * 0.96, s * 0.36);
        } else {
            paintBandage(cr, w, h);
        }
    } else if (tool == "tube") {
        double inset = thumb ? s * 0.03 : 0;
        cairo_translate(cr, inset, inset);
        paintCreamTube(cr, w - 2 * inset, h - 2 * inset, p.text("squeezed") == "yes");
    } else if (tool == "medicine") {
        // Liquid first and glass over it, with identical boxes, because the glass is translucent
        // and the purple has to show through.
        paintMedicine(cr, w / 2.0, h * 0.06, s * 0.58, h * 0.88, true);
        paintMedicine(cr, w / 2.0, h * 0.06, s * 0.58, h * 0.88, false);
    }
    cairo_restore(cr);
}

// ----------------------------------------------------------------- medicine bottle and spoon
const Rgba kMedicine{164 / 255.0, 45 / 255.0, 189 / 255.0, 1};

// Starts at 0.12 h, under the cap that covers 0 to 0.14 h. The neck is 0.44 w wide and the body
// reaches the full width at 0.38 h. Glass and liquid both use this outline, so they cannot drift
// apart.
void bottlePath(cairo_t* cr, double cx, double top, double w, double h) {
    double neck = w * 0.22, shoulder = top + h * 0.32;
    cairo_move_to(cr, cx - neck, top + h * 0.12);
    cairo_line_to(cr, cx - neck, top + h * 0.22);
    cairo_curve_to(cr, cx - w * 0.5, shoulder - h * 0.04, cx - w * 0.5, shoulder, cx - w * 0.5,
                   shoulder + h * 0.06);
    cairo_line_to(cr, cx - w * 0.5, top + h * 0.9);
    cairo_curve_to(cr, cx - w * 0.5, top + h, cx - w * 0.4, top + h, cx - w * 0.34, top + h);
    cairo_line_to(cr, cx + w * 0.34, top + h);
    cairo_curve_to(cr, cx + w * 0.4, top + h, cx + w * 0.5, top + h, cx + w * 0.5, top + h * 0.9);
    cairo_line_to(cr, cx + w * 0.5, shoulder + h * 0.06);
    cairo_curve_to(cr, cx + w * 0.5, shoulder, cx + w * 0.5, shoulder - h * 0.04, cx + neck, top + h * 0.22);
    cairo_line_to(cr, cx + neck, top + h * 0.12);
    cairo_close_path(cr);
}

// The medicine bottle: the glass with its cap and label (front), or the medicine inside it
// (liquid), which the level puts behind the glass.
void paintMedicine(cairo_t* cr, double cx, double top, double w, double h, bool liquidOnly) {
    if (liquidOnly) {
        cairo_save(cr);
        cairo_new_path(cr);
        bottlePath(cr, cx, top, w, h);
        cairo_clip(cr);
        cairo_new_path(cr);
        // Wider than the bottle and reaching below it; the clip gives the medicine its shape, and
        // this rectangle just sets the surface at 0.36 h.
        cairo_rectangle(cr, cx - w, top + h * 0.36, 2 * w, h);
        setColour(cr, kMedicine);
        cairo_fill(cr);
        cairo_restore(cr);
        return;
    }
    paintShape(cr, [&] { bottlePath(cr, cx, top, w, h); },
               {.fill = withAlpha(paletteColour("sky"), 0.35), .outline = 4, .shadow = false, .shade = 0.6});
    paintShape(cr, [&] { pathRoundRect(cr, cx - w * 0.3, top, w * 0.6, h * 0.14, 5); },
               {.fill = paletteColour("white"), .outline = 3, .shadow = false});
    paintShape(cr, [&] { pathRoundRect(cr, cx - w * 0.4, top + h * 0.5, w * 0.8, h * 0.3, 6); },
               {.fill = paletteColour("cream"), .outline = 2.5, .shadow = false, .gloss = false});
    cairo_new_path(cr);
    double u = h * 0.07;
    // Centred on 0.65 h, the middle of the label that runs from 0.5 h to 0.8 h. The two bars
    // overlap and are filled as one path.
    cairo_rectangle(cr, cx - u * 0.35, top + h * 0.65 - u, u * 0.7, 2 * u);
    cairo_rectangle(cr, cx - u, top + h * 0.65 - u * 0.35, 2 * u, u * 0.7);
    setColour(cr, paletteColour("red"));
    cairo_fill(cr);
    cairo_new_path(cr);
    pathRoundRect(cr, cx - w * 0.38, top + h * 0.38, w * 0.1, h * 0.5, 4);
    setColour(cr, Rgba{1, 1, 1, 0.45});
    cairo_fill(cr);
}

void drawBottle(cairo_t* cr, int w, int h, const Params& p) {
    // Both parts get the same box, so the liquid fits the glass when two pictures of equal size
    // are laid on each other.
    paintMedicine(cr, w / 2.0, 3, w - 8, h - 6, p.text("part") == "liquid");
}

// A spoon with its bowl on the right; filled, the bowl holds the purple medicine.
void drawSpoon(cairo_t* cr, int w, int h, const Params& p) {
    const Rgba steel = *parseColour("#dfe9f4");
    double bowlX = w * 0.74, bowlRx = w * 0.23, bowlRy = h * 0.4, cy = h / 2.0;
    paintShape(cr,
               [&] {
                   cairo_move_to(cr, w * 0.03, cy - h * 0.1);
                   cairo_curve_to(cr, w * 0.03, cy - h * 0.2, w * 0.1, cy - h * 0.18, w * 0.14,
                                  cy - h * 0.16);
                   // The handle runs 4 pixels past the bowl's left edge, and the bowl, painted
                   // next, hides its end.
                   cairo_line_to(cr, bowlX - bowlRx + 4, cy - h * 0.07);
                   cairo_line_to(cr, bowlX - bowlRx + 4, cy + h * 0.07);
                   cairo_line_to(cr, w * 0.14, cy + h * 0.16);
                   cairo_curve_to(cr, w * 0.1, cy + h * 0.18, w * 0.03, cy + h * 0.2, w * 0.03, cy + h * 0.1);
                   cairo_close_path(cr);
               },
               {.fill = steel, .outline = 3, .shade = 0.5});
    paintShape(cr, [&] { pathEllipse(cr, bowlX, cy, bowlRx, bowlRy); },
               {.fill = steel, .outline = 4, .shade = 0.5});
    cairo_new_path(cr);
    // Smaller than the bowl and 2 pixels low, which leaves a steel rim that looks thicker at the
    // back. Filled or empty, the hollow is the same shape in another colour.
    pathEllipse(cr, bowlX, cy + 2, bowlRx * 0.78, bowlRy * 0.62);
    setColour(cr, p.text("filled") == "yes" ? kMedicine : darker(steel, 0.08));
    cairo_fill(cr);
    cairo_new_path(cr);
    pathEllipse(cr, bowlX - bowlRx * 0.3, cy - bowlRy * 0.25, bowlRx * 0.22, bowlRy * 0.16);
    setColour(cr, Rgba{1, 1, 1, 0.6});
    cairo_fill(cr);
}

// A falling stream of milk (white, so a tint colours it), wavering from frame to frame.
void drawStream(cairo_t* cr, int w, int h, const Params& p) {
    // 2.1 radians is close to a third of a turn, so frame 3 arrives at 6.3, nearly the same wave
    // as frame 0.
    double phase = p.number("frame") * 2.1;
    double cx = w / 2.0, half = w * 0.2;
    cairo_new_path(cr);
    const int steps = 24;
    for (int i = 0; i <= steps; ++i) {
        double y = h * 0.92 * i / steps;
        // The left edge, from the top down. The half width shrinks by a quarter, from 0.2 w to
        // 0.15 w, and the sine moves the edge by up to 3 pixels.
        double x = cx - half * (1 - 0.25 * i / steps) + 3 * std::sin(phase + i * 0.7);
        i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    // Comes back up along the right edge, so that the two sides form one closed outline. The extra
    // 1.3 in the phase makes this side waver out of step with the left one.
    for (int i = steps; i >= 0; --i) {
        double y = h * 0.92 * i / steps;
        double x = cx + half * (1 - 0.25 * i / steps) + 3 * std::sin(phase + i * 0.7 + 1.3);
        cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    setColour(cr, Rgba{1, 1, 1, 0.95});
    cairo_fill(cr);
    for (int k = 0; k < 3; ++k) {
        // Lifts each drop by 0 to 12 pixels, starting over at 12. For k = 0, frame 1 gives 10.5
        // and frame 2 gives 21 - 12 = 9, so the drops jump about from frame to frame.
        double y = h * (0.9 + 0.03 * k) - std::fmod(phase * 5 + k * 9, 12);
        pathCircle(cr, cx + (k - 1) * w * 0.3, y, w * 0.08);
    }
    cairo_fill(cr);
}

// ----------------------------------------------------------------- the eye close-up
// In the popup's own coordinates: the eye sits at (431, 653) and the drop lands at (457, 817),
// at the top of the eye.
constexpr double kCloseEyeX = 431, kCloseEyeY = 653, kCloseEyeR = 176;
// The window's centre is 7 above the eye's, so between the eye's edge and the rim there are at
// least 232 - 176 - 7 = 49 left for skin.
constexpr double kWindowX = 431, kWindowY = 660, kWindowR = 232;

// Draws one layer of the close-up. The eye's centre goes through Place, so the layers agree when
// each gets the position it is shown at. A part that is not skin, red or frame is drawn as the
// eye.
void drawEyeCloseup(cairo_t* cr, int w, int h, const Params& p) {
    const Place at(p.number("at_x"), p.number("at_y"), w, h);
    const std::string part = p.text("part");
    const double ex = at.x(kCloseEyeX), ey = at.y(kCloseEyeY);
    if (part == "skin") {
        // The fish's skin with scales, and the white of the eye the redness lies on.
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, 0, w, h);
        setColour(cr, fishColour());
        cairo_fill(cr);
        setColour(cr, withAlpha(darker(fishColour(), 0.18), 0.6));
        cairo_set_line_width(cr, 4);
        // The scales are laid in picture pixels from the corner and do not follow at_x and at_y.
        // They reach about 572 across and 604 down; a larger picture would need more rows or
        // columns.
        for (int row = 0; row < 12; ++row)
            for (int col = 0; col < 9; ++col) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, col * 64 + (row % 2) * 32, row * 52, 32, 0.15 * kPi, 0.85 * kPi);
            }
        cairo_stroke(cr);
        paintShape(
            cr, [&] { pathCircle(cr, ex, ey, kCloseEyeR); },
            {.fill = paletteColour("white"), .outline = 6, .shadow = false, .gloss = false, .shade = 0});
    } else if (part == "red") {
        // Strongest at stop 0.75, radius 168, just inside the rim at 176, and transparent at 206,
        // where the circle ends, so no edge shows.
        cairo_pattern_t* g = cairo_pattern_create_radial(ex, ey, kCloseEyeR * 0.3, ex, ey, kCloseEyeR + 30);
        cairo_pattern_add_color_stop_rgba(g, 0, 0.95, 0.45, 0.5, 0.55);
        cairo_pattern_add_color_stop_rgba(g, 0.75, 0.92, 0.22, 0.3, 0.85);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.92, 0.3, 0.35, 0);
        cairo_new_path(cr);
        pathCircle(cr, ex, ey, kCloseEyeR + 30);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        // Little veins running in from the rim.
        Dice dice(p.seed());
        setColour(cr, Rgba{0.8, 0.1, 0.2, 0.85});
        cairo_set_line_width(cr, 3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int i = 0; i < 14; ++i) {
            // 14 veins stand 0.45 radians apart and are shifted by at most 0.1 either way, so
            // neighbours keep their order. They start at 0.96 of the radius and end between 0.62
            // and 0.75.
            double a = i * 2 * kPi / 14 + dice.range(-0.1, 0.1);
            double r0 = kCloseEyeR * 0.96, r1 = kCloseEyeR * dice.range(0.62, 0.75);
            cairo_move_to(cr, ex + r0 * std::cos(a), ey + r0 * std::sin(a));
            cairo_curve_to(cr, ex + (r0 - 15) * std::cos(a + 0.08), ey + (r0 - 15) * std::sin(a + 0.08),
                           ex + (r1 + 12) * std::cos(a - 0.06), ey + (r1 + 12) * std::sin(a - 0.06),
                           ex + r1 * std::cos(a + 0.04), ey + r1 * std::sin(a + 0.04));
        }
        cairo_stroke(cr);
    } else if (part == "frame") {
        // A round window in a board, with a brass rim; the eye shows through it.
        const double wx = at.x(kWindowX), wy = at.y(kWindowY);
        paintShape(cr,
                   [&] {
                       pathRoundRect(cr, 8, 8, w - 16, h - 24, 60);
                       // Keeps the window's circle from being joined to the board's outline by a
                       // line.
                       cairo_new_sub_path(cr);
                       // Runs against the board's outline, because under cairo's winding rule an
                       // inner contour stays open just when it goes the other way round. With
                       // cairo_arc the window would be filled in.
                       cairo_arc_negative(cr, wx, wy, kWindowR, 2 * kPi, 0);
                       cairo_close_path(cr);
                   },
                   {.fill = paletteColour("lavender"), .outline = 6, .gloss = false, .shade = 0.4});
        // At radius 242 and 22 wide, the rim covers 231 to 253 and so hides the window's cut edge
        // at 232.
        strokeSoft(
            cr, [&] { pathCircle(cr, wx, wy, kWindowR + 10); }, paletteColour("gold"), 22, 5);
        for (auto [dx, dy] : {std::pair{-0.36, -0.4}, std::pair{0.36, 0.42}, std::pair{-0.38, 0.42}})
            drawBubble(cr, w * (0.5 + dx), h * (0.5 + dy), 18, 0.9);
        paintShape(cr, [&] { pathStar(cr, w * 0.86, h * 0.86, 30, 14, 5, 0.3); },
                   {.fill = paletteColour("coral"), .outline = 3, .gloss = false});
    } else {
        // The eye itself: iris, pupil and shine over the white (drawn with the skin).
        paintShape(
            cr, [&] { pathCircle(cr, ex + 10, ey + 6, kCloseEyeR * 0.52); },
            {.fill = paletteColour("sea"), .outline = 5, .shadow = false, .gloss = false, .shade = 0.5});
        cairo_new_path(cr);
        // Shares the iris's offset of 10 right and 6 down; the two shines below are placed from
        // the eye's centre instead.
        pathCircle(cr, ex + 10, ey + 6, kCloseEyeR * 0.3);
        setColour(cr, paletteColour("navy"));
        cairo_fill(cr);
        pathCircle(cr, ex + 36, ey - 22, kCloseEyeR * 0.12);
        pathCircle(cr, ex - 12, ey + 34, kCloseEyeR * 0.06);
        setColour(cr, Rgba{1, 1, 1, 0.95});
        cairo_fill(cr);
        cairo_new_path(cr);
        // Repeats the rim that the skin part gave the white, with the same centre, radius and
        // width, so it stays crisp even with the red layer in between.
        pathCircle(cr, ex, ey, kCloseEyeR);
        setColour(cr, kOutline);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
}

// The eyedropper of the close-up, upright: its tip is 4 left of and 96 above the picture's
// centre, where the drops form once the level turns it.
void drawBigDropper(cairo_t* cr, int w, int h, const Params&) {
    // Chosen so that the bulb ends 6 above the picture's lower edge. With h = 300, len is 240, the
    // origin lands at y 294 and the tip at 54, which is 96 above the centre. The height has to be
    // at least 192 for the tip to be inside.
    const double len = h / 2.0 + 96 - 6;
    cairo_translate(cr, w / 2.0 - 4, h / 2.0 - 96 + len);
    // Half a turn, as paintDropper draws from the bulb down to the tip and here the tip has to
    // point up.
    cairo_rotate(cr, kPi);
    paintDropper(cr, len);
}

// A point at the top widening into a circle whose bottom is 2 above the picture's lower edge. The
// outline goes down the right side first, so cairo_arc from 0 to pi carries it round the bottom.
void drawEyeDrop(cairo_t* cr, int w, int h, const Params&) {
    double cx = w / 2.0, r = w * 0.42;
    paintShape(cr,
               [&] {
                   cairo_move_to(cr, cx, 2);
                   cairo_curve_to(cr, cx + r * 0.3, h * 0.3, cx + r, h - 2 * r, cx + r, h - r - 2);
                   cairo_arc(cr, cx, h - r - 2, r, 0, kPi);
                   cairo_curve_to(cr, cx - r, h - 2 * r, cx - r * 0.3, h * 0.3, cx, 2);
                   cairo_close_path(cr);
               },
               {.fill = withAlpha(paletteColour("aqua"), 0.9), .outline = 3, .shadow = false});
    cairo_new_path(cr);
    pathEllipse(cr, cx - r * 0.35, h - r * 1.2, r * 0.2, r * 0.3);
    setColour(cr, Rgba{1, 1, 1, 0.8});
    cairo_fill(cr);
}

// ----------------------------------------------------------------- the tool panel
// The round backing behind a panel tool.
void drawToolBacking(cairo_t* cr, int w, int h, const Params& p) {
    // 4 less than half the shorter side, which leaves room for the outline and keeps the disc
    // round in a picture that is not square.
    const double r = std::min(w, h) / 2.0 - 4;
    paintShape(cr, [&] { pathCircle(cr, w / 2.0, h / 2.0, r); },
               {.fill = p.colour("colour"), .outline = 4, .gloss = true, .shade = 0.5});
    cairo_new_path(cr);
    pathCircle(cr, w / 2.0, h / 2.0, r * 0.82);
    setColour(cr, withAlpha(paletteColour("white"), 0.55));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// The choices have to match the strings the draw functions compare. A new fish part or tool
// without its own branch would come out empty, while a new kind of spot would be drawn as the
// rash.
const RecipeRegistrar registrar{{
    {AssetKind::Picture,
     "fishcare_fish",
     {{"part", ParamType::Choice, "back", "back|body|injury|eyelids|eye|mouth"},
      {"at_x", ParamType::Number, "0"},
      {"at_y", ParamType::Number, "0"}},
     drawFish},
    {AssetKind::Picture, "fishcare_splinter", {{"tilt", ParamType::Number, "0"}}, drawSplinter},
    {AssetKind::Picture,
     "fishcare_spot",
     {{"kind", ParamType::Choice, "germs", "germs|smell|rash"}},
     drawSpot},
    {AssetKind::Picture, "fishcare_wound", {{"tilt", ParamType::Number, "0"}}, drawWound},
    {AssetKind::Picture, "fishcare_nose_drop", {}, drawNoseDrop},
    {AssetKind::Picture, "fishcare_tissue", {}, drawTissue},
    {AssetKind::Picture, "fishcare_tissue_box", {}, drawTissueBox},
    {AssetKind::Picture,
     "fishcare_tool",
     {{"tool", ParamType::Choice, "tweezers", "tweezers|medicine|dropper|spray|perfume|bandage|tube"},
      {"pose", ParamType::Choice, "thumb", "thumb|held"},
      {"squeezed", ParamType::Choice, "no", "no|yes"}},
     drawTool},
    {AssetKind::Picture,
     "fishcare_bottle",
     {{"part", ParamType::Choice, "front", "front|liquid"}},
     drawBottle},
    {AssetKind::Picture, "fishcare_spoon", {{"filled", ParamType::Choice, "yes", "yes|no"}}, drawSpoon},
    {AssetKind::Picture, "fishcare_stream", {{"frame", ParamType::Number, "0"}}, drawStream},
    {AssetKind::Picture,
     "fishcare_eye_closeup",
     {{"part", ParamType::Choice, "skin", "skin|red|frame|eye"},
      {"at_x", ParamType::Number, "0"},
      {"at_y", ParamType::Number, "0"}},
     drawEyeCloseup},
    {AssetKind::Picture, "fishcare_dropper", {}, drawBigDropper},
    {AssetKind::Picture, "fishcare_drop", {}, drawEyeDrop},
    {AssetKind::Picture, "fishcare_backing", {{"colour", ParamType::Colour, "cream"}}, drawToolBacking},
}};

}  // namespace
}  // namespace assetgen
