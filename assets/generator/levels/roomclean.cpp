// The room cleaning level's pictures: the rubbish the child drops into the dustbin, the dirt
// that fades as it is cleaned (floor dust, wet patches, stains, grime, tangles of weed), and the
// six cleaning tools, each as a thumbnail for the tool panel and as the picture held in the hand.
// Pictures are drawn in their own frame (y down); a held tool keeps its working end where the
// level tests it: the broom's bristle tip 67 in and 19 up from its bottom-left corner, the mop's
// head at its bottom centre.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "generator/Painter.h"
#include "generator/Recipes.h"

namespace assetgen {
namespace {

constexpr double kPi = 3.14159265358979323846;
const Rgba kWhite{1, 1, 1, 1};

// Callers pass either a palette name such as "red" or a hex string such as "#f4f1e6"; both go to
// the same lookup.
Rgba colour(const char* name) { return paletteColour(name); }

// A closed blob through n points round (cx, cy), its radius wobbling by the dice.
void pathBlob(cairo_t* cr, double cx, double cy, double rx, double ry, int n, double wobble, Dice& dice) {
    // Uses one dice draw per point, so changing n also shifts the later draws of a caller sharing
    // the dice. n must be at least 1, because mid() takes an index modulo n, and at least 3 for
    // the blob to enclose an area.
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * kPi * i / n;
        // Scales the radius about 1: with wobble 0.14 a draw of 0 gives 0.86, 0.5 gives 1 and 1
        // gives 1.14. The same k is used for x and y, so a point moves along its own spoke and the
        // points keep their order round the centre.
        const double k = 1 - wobble + 2 * wobble * dice.next();
        pts.emplace_back(cx + rx * k * std::cos(a), cy + ry * k * std::sin(a));
    }
    // Smooth closed curve: each segment runs between the midpoints, the point as control.
    auto mid = [&](int i) {
        // The modulo wraps both ends, so mid(n) is the same point as mid(0) and the last curve
        // below ends exactly where the first began.
        const auto& p = pts[i % n];
        const auto& q = pts[(i + 1) % n];
        return std::make_pair((p.first + q.first) / 2, (p.second + q.second) / 2);
    };
    auto m0 = mid(0);
    cairo_move_to(cr, m0.first, m0.second);
    // Curve i runs from mid(i - 1) to mid(i) and is pulled towards point i; for i = n the control
    // is point 0. Neighbouring curves meet halfway along a straight line between two points and
    // both follow that line there, so the outline has no corners.
    for (int i = 1; i <= n; ++i) {
        const auto& c = pts[i % n];
        auto m = mid(i);
        // Both cubic controls are the same point, which the curve approaches but does not reach:
        // halfway along it is three quarters control point and one quarter the average of the two
        // midpoints. The blob therefore stays inside the polygon of its points.
        cairo_curve_to(cr, c.first, c.second, c.first, c.second, m.first, m.second);
    }
    cairo_close_path(cr);
}

// ---------------------------------------------------------------- rubbish for the dustbin

void paperBall(cairo_t* cr, double w, double h, Dice& dice) {
    // The blob is the only part that uses the dice, so the seed varies the outline of the ball
    // while the creases stay put.
    paintShape(cr, [&] { pathBlob(cr, w / 2, h / 2, w * 0.4, h * 0.38, 11, 0.14, dice); },
               {.fill = colour("#f4f1e6"), .outline = 3});
    setColour(cr, withAlpha(colour("#8f98b0"), 0.8));
    cairo_set_line_width(cr, 2.5);
    for (int k = 0; k < 4; ++k) {
        // The creases step right at 0.30, 0.42, 0.54 and 0.66 of the width, while k % 3 sends the
        // fourth back up to the height of the first, so they don't form one diagonal row. Their
        // bends are fixed offsets that do not scale with the picture.
        const double x = w * (0.3 + 0.12 * k), y = h * (0.3 + 0.1 * (k % 3));
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 10, y + 12);
        cairo_line_to(cr, x + 2, y + 22);
    }
    cairo_stroke(cr);
}

void sodaCan(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    // With the origin at the centre and the axes turned by -0.45 radians, about 26 degrees
    // anticlockwise with y down, the parts below can be laid out as if the can stood upright. The
    // restore at the end undoes both.
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, -0.45);
    const double cw = w * 0.42, ch = h * 0.72;
    paintShape(cr, [&] { pathRoundRect(cr, -cw / 2, -ch / 2, cw, ch, 8); },
               {.fill = colour("red"), .outline = 3});
    // The band runs from -0.12 to 0.12 of the can's height, so it sits across the middle. It has
    // the full width cw and is painted after the body, which would otherwise cover it.
    paintShape(cr, [&] { pathRoundRect(cr, -cw / 2, -ch * 0.12, cw, ch * 0.24, 2); },
               {.fill = kWhite, .outline = 0, .shadow = false});
    // The lid is centred on the top edge, half above it and half over the body, which makes the
    // flat rectangle read as a cylinder.
    paintShape(cr, [&] { pathEllipse(cr, 0, -ch / 2, cw / 2, 5); },
               {.fill = colour("grey"), .outline = 2, .shadow = false});
    cairo_restore(cr);
}

void bananaPeel(cairo_t* cr, double w, double h) {
    const Rgba peel = colour("sun");
    // The sign of side mirrors one flap to the left and right. For side 0 the side terms vanish
    // and the middle flap hangs straight down as a sliver at most 6 wide, in a slightly darker
    // yellow.
    for (int side : {-1, 0, 1}) {
        paintShape(cr,
                   [&] {
                       cairo_move_to(cr, w / 2, h * 0.45);
                       cairo_curve_to(cr, w / 2 + side * w * 0.1, h * 0.7, w / 2 + side * w * 0.42, h * 0.78,
                                      w / 2 + side * w * 0.38, h * 0.92);
                       cairo_curve_to(cr, w / 2 + side * w * 0.2, h * 0.86, w / 2 + side * w * 0.05, h * 0.7,
                                      w / 2 - 6, h * 0.45);
                       cairo_close_path(cr);
                   },
                   {.fill = side == 0 ? darker(peel, 0.05) : peel, .outline = 3});
    }
    // Painted after the flaps because it hides their joint: they start at 0.45 of the height
    // between w / 2 - 6 and w / 2, and this piece reaches down to 0.5 and 9 to either side.
    paintShape(cr, [&] { pathRoundRect(cr, w / 2 - 9, h * 0.12, 18, h * 0.38, 8); },
               {.fill = peel, .outline = 3});
    paintShape(cr, [&] { pathRoundRect(cr, w / 2 - 4, h * 0.06, 8, 10, 3); },
               {.fill = colour("#7a5b3a"), .outline = 2, .shadow = false});
}

void bottle(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    // About 34 degrees clockwise around the picture's centre. The lengths below are fractions of
    // the bottle's own width bw and height bh, not of the picture.
    cairo_rotate(cr, 0.6);
    const double bw = w * 0.34, bh = h * 0.56;
    paintShape(cr,
               [&] {
                   // Body and neck form one path, so they are painted together as one translucent
                   // shape. The neck runs from -0.62 to -0.20 of bh and the body starts at -0.25,
                   // an overlap of 0.05 that keeps them joined.
                   pathRoundRect(cr, -bw / 2, -bh * 0.25, bw, bh, 10);
                   pathRoundRect(cr, -bw * 0.22, -bh * 0.62, bw * 0.44, bh * 0.42, 5);
               },
               {.fill = withAlpha(colour("mint"), 0.85), .outline = 3});
    // The cap starts at -0.72 of bh, above the neck's top at -0.62, and is a little wider than the
    // neck: 0.56 of bw against 0.44.
    paintShape(cr, [&] { pathRoundRect(cr, -bw * 0.28, -bh * 0.72, bw * 0.56, 10, 3); },
               {.fill = colour("sky"), .outline = 2, .shadow = false});
    paintShape(cr, [&] { pathRoundRect(cr, -bw / 2, bh * 0.05, bw, bh * 0.22, 2); },
               {.fill = colour("cream"), .outline = 0, .shadow = false});
    cairo_restore(cr);
}

void oldBoot(cairo_t* cr, double w, double h) {
    paintShape(cr,
               [&] {
                   cairo_move_to(cr, w * 0.3, h * 0.1);
                   cairo_line_to(cr, w * 0.58, h * 0.1);
                   cairo_line_to(cr, w * 0.6, h * 0.55);
                   cairo_curve_to(cr, w * 0.8, h * 0.58, w * 0.94, h * 0.66, w * 0.92, h * 0.86);
                   cairo_line_to(cr, w * 0.14, h * 0.86);
                   cairo_close_path(cr);
               },
               {.fill = colour("#a8744f"), .outline = 3});
    // The sole spans 0.82 to 0.92 of the height, so it covers the upper's bottom edge at 0.86 and
    // must be painted after it.
    paintShape(cr, [&] { pathRoundRect(cr, w * 0.12, h * 0.82, w * 0.82, h * 0.1, 4); },
               {.fill = colour("#6f4b33"), .outline = 3, .shadow = false});
    setColour(cr, colour("cream"));
    cairo_set_line_width(cr, 2.5);
    // Three parallel laces, 0.1 of the height apart, each dropping by 0.05 from left to right.
    // Their ends at 0.34 and 0.54 of the width stay within the boot's leg.
    for (int k = 0; k < 3; ++k) {
        cairo_move_to(cr, w * 0.34, h * (0.25 + 0.1 * k));
        cairo_line_to(cr, w * 0.54, h * (0.3 + 0.1 * k));
    }
    cairo_stroke(cr);
}

void fishBone(cairo_t* cr, double w, double h) {
    const Rgba bone = colour("#f3efe2");
    // Spine and ribs are stroked first so that the head and tail can cover the spine's ends: the
    // head reaches to 0.34 of the width, past the spine's start at 0.28.
    strokeSoft(
        cr,
        [&] {
            cairo_move_to(cr, w * 0.28, h / 2);
            cairo_line_to(cr, w * 0.8, h / 2);
        },
        bone, 6, 3);
    strokeSoft(
        cr,
        [&] {
            for (int k = 0; k < 4; ++k) {
                // The ribs stand at 0.38, 0.48, 0.58 and 0.68 of the width. The middle of each is
                // pushed 6 to the right where it crosses the spine, giving chevrons that point to
                // the tail.
                const double x = w * (0.38 + 0.1 * k);
                cairo_move_to(cr, x, h * 0.28);
                cairo_line_to(cr, x + 6, h / 2);
                cairo_line_to(cr, x, h * 0.72);
            }
        },
        bone, 4, 3);
    paintShape(cr, [&] { pathEllipse(cr, w * 0.2, h / 2, w * 0.14, h * 0.18); },
               {.fill = bone, .outline = 3});
    paintShape(cr,
               [&] {
                   cairo_move_to(cr, w * 0.8, h / 2);
                   cairo_line_to(cr, w * 0.95, h * 0.3);
                   cairo_line_to(cr, w * 0.95, h * 0.7);
                   cairo_close_path(cr);
               },
               {.fill = bone, .outline = 3});
    pathCircle(cr, w * 0.17, h * 0.46, 3.5);
    setColour(cr, colour("deep"));
    cairo_fill(cr);
}

void appleCore(cairo_t* cr, double w, double h) {
    paintShape(cr,
               [&] {
                   cairo_move_to(cr, w * 0.3, h * 0.2);
                   cairo_curve_to(cr, w * 0.55, h * 0.3, w * 0.55, h * 0.3, w * 0.7, h * 0.2);
                   // This edge and its mirror below make the bitten waist. Halfway down, the right
                   // edge is at (0.7 + 3 * 0.5 + 3 * 0.5 + 0.7) / 8 = 0.55 of the width and the
                   // left at 0.45, so 0.1 of the width is left between them.
                   cairo_curve_to(cr, w * 0.5, h * 0.45, w * 0.5, h * 0.55, w * 0.7, h * 0.82);
                   cairo_curve_to(cr, w * 0.55, h * 0.74, w * 0.45, h * 0.74, w * 0.3, h * 0.82);
                   cairo_curve_to(cr, w * 0.5, h * 0.55, w * 0.5, h * 0.45, w * 0.3, h * 0.2);
                   cairo_close_path(cr);
               },
               {.fill = colour("cream"), .outline = 3});
    // The two heights match the core's top and bottom corners, so these ellipses cover its ends
    // and must follow it.
    for (double y : {0.2, 0.82})
        paintShape(cr, [&] { pathEllipse(cr, w / 2, h * y, w * 0.22, h * 0.07); },
                   {.fill = colour("coral"), .outline = 3, .shadow = false});
    paintShape(cr, [&] { pathRoundRect(cr, w / 2 - 3, h * 0.04, 6, h * 0.12, 3); },
               {.fill = colour("#7a5b3a"), .outline = 2, .shadow = false});
}

void candyWrapper(cairo_t* cr, double w, double h) {
    const Rgba c = colour("pink");
    // The twisted ends go first: their inner points lie 0.18 of the width from the centre, beneath
    // the sweet's ellipse, whose half-width is 0.22. The outer edge is notched inwards from 0.45
    // to 0.4.
    for (int side : {-1, 1})
        paintShape(cr,
                   [&] {
                       cairo_move_to(cr, w / 2 + side * w * 0.18, h / 2);
                       cairo_line_to(cr, w / 2 + side * w * 0.45, h * 0.28);
                       cairo_line_to(cr, w / 2 + side * w * 0.4, h / 2);
                       cairo_line_to(cr, w / 2 + side * w * 0.45, h * 0.72);
                       cairo_close_path(cr);
                   },
                   {.fill = lighter(c, 0.2), .outline = 3});
    paintShape(cr, [&] { pathEllipse(cr, w / 2, h / 2, w * 0.22, h * 0.2); }, {.fill = c, .outline = 3});
    strokeSoft(
        cr,
        [&] {
            cairo_move_to(cr, w * 0.38, h * 0.42);
            cairo_line_to(cr, w * 0.62, h * 0.58);
        },
        kWhite, 5, 0);
}

void brokenCup(cairo_t* cr, double w, double h) {
    paintShape(cr,
               [&] {
                   // The top edge zigzags between 0.2 and 0.34 of the height to give the broken
                   // rim; the remaining points form plain sides tapering to the base.
                   cairo_move_to(cr, w * 0.2, h * 0.3);
                   cairo_line_to(cr, w * 0.34, h * 0.22);
                   cairo_line_to(cr, w * 0.44, h * 0.34);
                   cairo_line_to(cr, w * 0.56, h * 0.2);
                   cairo_line_to(cr, w * 0.7, h * 0.3);
                   cairo_line_to(cr, w * 0.64, h * 0.82);
                   cairo_line_to(cr, w * 0.26, h * 0.82);
                   cairo_close_path(cr);
               },
               {.fill = colour("sky"), .outline = 3});
    strokeSoft(
        cr, [&] { cairo_arc(cr, w * 0.72, h * 0.52, h * 0.14, -kPi / 2, kPi / 2); }, colour("sky"), 7, 3);
    paintShape(cr, [&] { pathHeart(cr, w * 0.45, h * 0.56, 20); },
               {.fill = colour("pink"), .outline = 2, .shadow = false});
}

void bottleCap(cairo_t* cr, double w, double h) {
    // A 14-pointed star whose inner radius, 0.33 of the width, is close to its outer 0.4 gives a
    // crimped edge instead of spikes. Both radii and the disc's come from the width alone, so the
    // cap stays round in a picture that is not square.
    paintShape(cr, [&] { pathStar(cr, w / 2, h / 2, w * 0.4, w * 0.33, 14); },
               {.fill = colour("gold"), .outline = 3});
    paintShape(cr, [&] { pathCircle(cr, w / 2, h / 2, w * 0.24); },
               {.fill = colour("coral"), .outline = 2, .shadow = false});
}

void plasticBag(cairo_t* cr, double w, double h, Dice& dice) {
    paintShape(cr, [&] { pathBlob(cr, w / 2, h * 0.58, w * 0.36, h * 0.32, 9, 0.12, dice); },
               {.fill = withAlpha(colour("#e8f4ff"), 0.9), .outline = 3});
    for (int side : {-1, 1})
        strokeSoft(
            cr, [&] { cairo_arc(cr, w / 2 + side * w * 0.17, h * 0.3, w * 0.1, kPi, 2 * kPi); },
            colour("#e8f4ff"), 6, 3);
    setColour(cr, withAlpha(colour("sky"), 0.8));
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, w * 0.36, h * 0.5);
    cairo_line_to(cr, w * 0.46, h * 0.75);
    cairo_move_to(cr, w * 0.58, h * 0.46);
    cairo_line_to(cr, w * 0.62, h * 0.7);
    cairo_stroke(cr);
}

void oldSock(cairo_t* cr, double w, double h) {
    const Rgba c = colour("lilac");
    paintShape(cr,
               [&] {
                   cairo_move_to(cr, w * 0.3, h * 0.12);
                   cairo_line_to(cr, w * 0.56, h * 0.12);
                   cairo_line_to(cr, w * 0.56, h * 0.55);
                   cairo_curve_to(cr, w * 0.9, h * 0.58, w * 0.92, h * 0.88, w * 0.62, h * 0.88);
                   cairo_curve_to(cr, w * 0.46, h * 0.88, w * 0.3, h * 0.8, w * 0.3, h * 0.6);
                   cairo_close_path(cr);
               },
               {.fill = c, .outline = 3});
    // The stripes start at 0.3 of the width and are 0.26 wide, which matches the sock's leg from
    // 0.3 to 0.56; moving the leg means moving them too.
    for (double y : {0.2, 0.3})
        paintShape(cr, [&] { pathRoundRect(cr, w * 0.3, h * y, w * 0.26, h * 0.05, 2); },
                   {.fill = kWhite, .outline = 0, .shadow = false});
    pathCircle(cr, w * 0.62, h * 0.78, 6);
    setColour(cr, colour("#cdbdf0"));
    cairo_fill(cr);
}

void drawRubbish(cairo_t* cr, int w, int h, const Params& p) {
    // Only the paper ball and the plastic bag take the dice, so for the other items the seed
    // changes nothing.
    Dice dice(p.seed());
    const std::string what = p.text("item");
    // These names must match the item choices registered at the end of the file. The final branch
    // takes "sock" and also any name not listed here, so a misspelt item is drawn as a sock
    // instead of failing.
    if (what == "paper")
        paperBall(cr, w, h, dice);
    else if (what == "can")
        sodaCan(cr, w, h);
    else if (what == "peel")
        bananaPeel(cr, w, h);
    else if (what == "bottle")
        bottle(cr, w, h);
    else if (what == "boot")
        oldBoot(cr, w, h);
    else if (what == "bone")
        fishBone(cr, w, h);
    else if (what == "apple")
        appleCore(cr, w, h);
    else if (what == "wrapper")
        candyWrapper(cr, w, h);
    else if (what == "cup")
        brokenCup(cr, w, h);
    else if (what == "cap")
        bottleCap(cr, w, h);
    else if (what == "bag")
        plasticBag(cr, w, h, dice);
    else
        oldSock(cr, w, h);
}

// ---------------------------------------------------------------- dirt

// Dust on the floor: a thick brown-grey drift with fluff balls and crumbs. Only the upper part
// shows above the tool panel while the broom is out, so the dust is heaviest there.
void floorDust(cairo_t* cr, double w, double h, Dice& dice) {
    const Rgba dust = colour("#a08a72");
    // Ten centres from 0.06 to 0.942 of the width, 0.098 apart, with a nominal half-width of
    // 0.085: neighbours overlap into one drift, and the end blobs run over the picture's edges so
    // that the dust seems to go on.
    for (int k = 0; k < 10; ++k) {
        const double x = w * (0.06 + 0.098 * k), y = h * (0.3 + 0.12 * dice.next());
        paintShape(cr, [&] { pathBlob(cr, x, y, w * 0.085, h * 0.2, 9, 0.25, dice); },
                   {.fill = withAlpha(dust, 0.8), .outline = 0, .shadow = false, .gloss = false});
    }
    // The lower, fainter layer: alpha 0.45 instead of 0.8, with centres between 0.62 and 0.77 of
    // the height.
    for (int k = 0; k < 8; ++k) {
        const double x = w * (0.08 + 0.12 * k), y = h * (0.62 + 0.15 * dice.next());
        paintShape(cr, [&] { pathBlob(cr, x, y, w * 0.08, h * 0.14, 9, 0.25, dice); },
                   {.fill = withAlpha(dust, 0.45), .outline = 0, .shadow = false, .gloss = false});
    }
    // The fluff balls have a fixed size, and two dark dots 7 to either side of the centre give
    // them eyes. They come after both dust layers so as not to be veiled by them.
    for (int k = 0; k < 6; ++k) {
        const double x = w * (0.1 + 0.16 * k + 0.03 * dice.next()), y = h * (0.2 + 0.16 * dice.next());
        paintShape(cr, [&] { pathBlob(cr, x, y, 24, 20, 12, 0.3, dice); },
                   {.fill = colour("#c9bdb0"), .outline = 3, .gloss = false});
        for (int e : {-1, 1}) {
            pathCircle(cr, x + e * 7, y - 3, 3);
            setColour(cr, colour("deep"));
            cairo_fill(cr);
        }
    }
    for (int k = 0; k < 60; ++k) {
        // The centres keep 16 from the left and right edges, more than the largest radius of 5, so
        // no crumb is cut off at the sides.
        pathCircle(cr, dice.range(16, w - 16), dice.range(h * 0.08, h * 0.8), dice.range(2, 5));
        setColour(cr, withAlpha(colour("#6e5a45"), 0.85));
        cairo_fill(cr);
    }
}

// A puddle of water on the floor: a flat, wobbly spill with a shine and a few drops round it.
void wetPatch(cairo_t* cr, double w, double h, Dice& dice) {
    const Rgba water = colour("#7cc4ec");
    paintShape(cr, [&] { pathBlob(cr, w / 2, h / 2, w * 0.4, h * 0.4, 14, 0.2, dice); },
               {.fill = withAlpha(water, 0.78), .outline = 3, .shadow = false, .gloss = false});
    for (int k = 0; k < 5; ++k) {
        // The drops are 72 degrees (1.26 radians) apart before the shift of up to 0.8, so two
        // neighbours keep at least about 0.46 radians between them and cannot land on the same
        // spot.
        const double a = 2 * kPi * k / 5 + dice.range(0, 0.8);
        paintShape(cr,
                   [&] {
                       pathCircle(cr, w / 2 + std::cos(a) * w * 0.45, h / 2 + std::sin(a) * h * 0.45,
                                  dice.range(6, 12));
                   },
                   {.fill = withAlpha(water, 0.78), .outline = 2, .shadow = false, .gloss = false});
    }
    // The paler area is centred above and left of the puddle's middle, on the side where the white
    // glints below are placed.
    paintShape(cr, [&] { pathBlob(cr, w * 0.44, h * 0.42, w * 0.22, h * 0.18, 9, 0.15, dice); },
               {.fill = withAlpha(colour("#c4ebff"), 0.55), .outline = 0, .shadow = false, .gloss = false});
    for (int k = 0; k < 3; ++k) {
        // The glints shrink from 12 to 10 to 8 in half-width as they step right and slightly down.
        pathEllipse(cr, w * (0.34 + 0.1 * k), h * (0.3 + 0.04 * k), 12 - 2 * k, 5);
        setColour(cr, withAlpha(kWhite, 0.85));
        cairo_fill(cr);
    }
}

// Grime on a wall or a lamp: translucent smears with a few darker spots.
void grime(cairo_t* cr, double w, double h, Dice& dice) {
    const Rgba c = colour("#8a9071");
    // The smears overlap on purpose: at alpha 0.45 one hides 45 percent of what is behind it, two
    // hide 1 - 0.55 * 0.55, about 70 percent, so the grime is densest where they pile up near the
    // middle.
    for (int k = 0; k < 6; ++k) {
        const double x = dice.range(w * 0.3, w * 0.7), y = dice.range(h * 0.25, h * 0.75);
        paintShape(cr, [&] { pathBlob(cr, x, y, w * 0.3, h * 0.22, 9, 0.3, dice); },
                   {.fill = withAlpha(c, 0.45), .outline = 0, .shadow = false, .gloss = false});
    }
    setColour(cr, withAlpha(darker(c, 0.2), 0.65));
    cairo_set_line_width(cr, 7);
    // Width and cap stay set on the context, but the spots drawn after these streaks are only
    // filled, and a fill ignores both.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int k = 0; k < 4; ++k) {
        // A streak is 0.3 of the width long, so starting no further right than 0.6 ends it by 0.9,
        // inside the picture.
        const double x = dice.range(w * 0.2, w * 0.6), y = dice.range(h * 0.2, h * 0.8);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + w * 0.1, y - 10, x + w * 0.2, y + 12, x + w * 0.3, y);
    }
    // The four streaks are stroked as one path, so where they cross, the translucent colour is
    // laid down once and does not darken.
    cairo_stroke(cr);
    for (int k = 0; k < 14; ++k) {
        pathCircle(cr, dice.range(w * 0.15, w * 0.85), dice.range(h * 0.15, h * 0.85), dice.range(3, 8));
        setColour(cr, withAlpha(colour("#6c6a4f"), 0.75));
        cairo_fill(cr);
    }
}

// Mud splashed on the furniture: a brown splat with drops round it.
void mud(cairo_t* cr, double w, double h, Dice& dice) {
    const Rgba c = colour("#8d6a4a");
    paintShape(cr, [&] { pathBlob(cr, w / 2, h / 2, w * 0.34, h * 0.32, 14, 0.22, dice); },
               {.fill = withAlpha(c, 0.9), .outline = 3, .gloss = false});
    for (int k = 0; k < 7; ++k) {
        // Works like the puddle's drops: seven steps of about 0.90 radians with a shift of at most
        // 0.5 leave at least about 0.4 between neighbours.
        const double a = 2 * kPi * k / 7 + dice.range(0, 0.5);
        paintShape(cr,
                   [&] {
                       pathCircle(cr, w / 2 + std::cos(a) * w * 0.42, h / 2 + std::sin(a) * h * 0.4,
                                  dice.range(5, 10));
                   },
                   {.fill = c, .outline = 2, .shadow = false, .gloss = false});
    }
    for (int k = 0; k < 3; ++k) {
        // k % 2 drops the middle highlight to 0.50 of the height while its neighbours stay at
        // 0.42.
        pathCircle(cr, w * (0.38 + 0.1 * k), h * (0.42 + 0.08 * (k % 2)), 5);
        setColour(cr, withAlpha(lighter(c, 0.3), 0.8));
        cairo_fill(cr);
    }
}

// A green algae stain for the sponge: a round patch of spots.
void algae(cairo_t* cr, double w, double h, Dice& dice) {
    const Rgba c = colour("#7fa65a");
    paintShape(cr, [&] { pathBlob(cr, w / 2, h / 2, w * 0.42, h * 0.4, 11, 0.18, dice); },
               {.fill = withAlpha(c, 0.75), .outline = 3, .gloss = false});
    for (int k = 0; k < 9; ++k) {
        // The spots are kept to the middle half of the picture in both directions so that they
        // fall on the patch, not on the bare surface round it.
        pathCircle(cr, dice.range(w * 0.25, w * 0.75), dice.range(h * 0.25, h * 0.75), dice.range(4, 9));
        setColour(cr, withAlpha(darker(c, 0.25), 0.85));
        cairo_fill(cr);
    }
}

// A tangle of seaweed and fishing line for the scissors.
void tangle(cairo_t* cr, double w, double h, Dice& dice) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int k = 0; k < 5; ++k) {
        // Strands 0, 2 and 4 are teal, 1 and 3 green.
        const Rgba weed = k % 2 ? colour("green") : colour("teal");
        strokeSoft(
            cr,
            [&] {
                cairo_move_to(cr, dice.range(w * 0.1, w * 0.9), h * 0.08);
                // The ends stay near the top and bottom, but the two control points may fall
                // anywhere across the width, so the strands swing sideways and cross one another.
                cairo_curve_to(cr, dice.range(0, w), h * 0.4, dice.range(0, w), h * 0.6,
                               dice.range(w * 0.2, w * 0.8), h * 0.92);
            },
            weed, 9, 3);
    }
    setColour(cr, withAlpha(kWhite, 0.9));
    cairo_set_line_width(cr, 2.5);
    for (int k = 0; k < 6; ++k) {
        // Without a new sub-path cairo_arc would draw a straight line from the end of the previous
        // loop to the start of this one.
        cairo_new_sub_path(cr);
        cairo_arc(cr, dice.range(w * 0.3, w * 0.7), dice.range(h * 0.3, h * 0.7), dice.range(10, 20), 0,
                  2 * kPi);
    }
    cairo_stroke(cr);
    // The knot comes last so that it sits on top of the strands and loops at the centre.
    paintShape(cr, [&] { pathCircle(cr, w * 0.5, h * 0.5, 9); },
               {.fill = colour("#5d8f4f"), .outline = 3, .shadow = false});
}

void drawDirt(cairo_t* cr, int w, int h, const Params& p) {
    // Every kind of dirt draws from these dice in sequence, so adding, removing or reordering a
    // draw changes the shapes that follow it, even for an unchanged seed.
    Dice dice(p.seed());
    const std::string kind = p.text("kind");
    // The names must match the registered kind choices; "tangle" and any name not listed share the
    // last branch.
    if (kind == "dust")
        floorDust(cr, w, h, dice);
    else if (kind == "puddle")
        wetPatch(cr, w, h, dice);
    else if (kind == "grime")
        grime(cr, w, h, dice);
    else if (kind == "mud")
        mud(cr, w, h, dice);
    else if (kind == "algae")
        algae(cr, w, h, dice);
    else
        tangle(cr, w, h, dice);
}

// ---------------------------------------------------------------- tools

// Each tool is drawn into a frame of its own size; the panel thumbnails fit the same drawing,
// upright and smaller, into their square.

void broom(cairo_t* cr, double w, double h) {
    // The handle rises to the top right; the bristles fan out at the bottom left, their tip at
    // (67, h - 19) as the level tests it.
    const double tipX = 67, tipY = h - 19;
    strokeSoft(
        cr,
        [&] {
            // The lower end, (77, 191) in the design frame, lies inside the bristles' outline,
            // which is painted next and hides it.
            cairo_move_to(cr, tipX + 10, tipY - 90);
            cairo_line_to(cr, w - 22, 14);
        },
        colour("#c08a5b"), 12, 4);
    paintShape(cr,
               [&] {
                   cairo_move_to(cr, tipX - 8, tipY - 112);
                   cairo_line_to(cr, tipX + 34, tipY - 96);
                   cairo_line_to(cr, tipX + 58, tipY - 4);
                   // The curve sags below the tip: in the design frame its halfway point is (63,
                   // 290.25), about 9 under the tested point, so that point lies within the
                   // bristles.
                   cairo_curve_to(cr, tipX + 20, tipY + 14, tipX - 30, tipY + 14, tipX - 60, tipY - 6);
                   cairo_close_path(cr);
               },
               {.fill = colour("sun"), .outline = 4});
    setColour(cr, withAlpha(darker(colour("sun"), 0.3), 0.9));
    cairo_set_line_width(cr, 2.5);
    for (int k = 0; k < 6; ++k) {
        // Dividing by 5.0 keeps the fraction; k / 5 in integers would be 0 until the last line.
        // The tops spread over 34 and the bottoms over 106, so the lines fan out with the
        // bristles.
        const double f = k / 5.0;
        cairo_move_to(cr, tipX - 2 + f * 34, tipY - 90);
        cairo_line_to(cr, tipX - 52 + f * 106, tipY - 6);
    }
    cairo_stroke(cr);
    paintShape(cr,
               [&] {
                   cairo_save(cr);
                   cairo_translate(cr, tipX + 14, tipY - 100);
                   // 0.36 radians follows the slope of the bristles' top edge, which falls 16 over
                   // 42. Cairo stores path points already transformed, so the rectangle stays
                   // tilted after the restore and is then painted with the normal axes.
                   cairo_rotate(cr, 0.36);
                   pathRoundRect(cr, -26, -10, 52, 20, 6);
                   cairo_restore(cr);
               },
               {.fill = colour("coral"), .outline = 3});
}

void mop(cairo_t* cr, double w, double h) {
    strokeSoft(
        cr,
        [&] {
            cairo_move_to(cr, w / 2, 12);
            cairo_line_to(cr, w / 2, h * 0.66);
        },
        colour("sky"), 12, 4);
    // The bar spans 0.62 to 0.70 of the height: it covers the handle's end at 0.66, and the
    // strands start from its lower edge.
    paintShape(cr, [&] { pathRoundRect(cr, w * 0.2, h * 0.62, w * 0.6, h * 0.08, 8); },
               {.fill = colour("coral"), .outline = 3});
    for (int k = 0; k < 7; ++k) {
        const double x = w * (0.16 + 0.113 * k);
        strokeSoft(
            cr,
            [&] {
                // The top of a strand lies at 60 percent of its offset from the centre. With w =
                // 150 the first has x = 24 and starts at 75 - 51 * 0.6 = 44.4, on the bar, then
                // ends at 24 - 6 = 18. The middle strand, k = 3, hangs almost exactly at w / 2.
                cairo_move_to(cr, w * 0.5 + (x - w * 0.5) * 0.6, h * 0.7);
                cairo_curve_to(cr, x - 6, h * 0.8, x + 6, h * 0.88, x + (k - 3) * 2, h - 10);
            },
            colour("cream"), 11, 3);
    }
}

void scissors(cairo_t* cr, double w, double h, bool open) {
    const double pivotX = w / 2, pivotY = h * 0.52;
    // Each half turns by this angle in opposite directions, so the blades stand about 44 degrees
    // apart when open and 9 when closed.
    const double spread = open ? 0.38 : 0.08;
    for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, pivotX, pivotY);
        // One pass draws a blade and the handle on the opposite side as a single rigid half.
        // Blades have negative y and handles positive y around the pivot, so the one rotation
        // swings a blade to its side and its handle to the other, as real scissors do.
        cairo_rotate(cr, side * spread);
        paintShape(cr,
                   [&] {
                       cairo_move_to(cr, -side * 4, 8);
                       cairo_curve_to(cr, side * 14, -h * 0.2, side * 8, -h * 0.36, side * 2, -h * 0.46);
                       cairo_curve_to(cr, -side * 8, -h * 0.3, -side * 10, -h * 0.1, -side * 4, 8);
                       cairo_close_path(cr);
                   },
                   {.fill = colour("#dfe7f2"), .outline = 3});
        strokeSoft(
            cr,
            [&] {
                cairo_move_to(cr, 0, 6);
                cairo_line_to(cr, -side * w * 0.14, h * 0.2);
            },
            colour("coral"), 10, 3);
        paintShape(cr, [&] { pathEllipse(cr, -side * w * 0.2, h * 0.3, w * 0.14, h * 0.11); },
                   {.fill = colour("coral"), .outline = 3});
        pathEllipse(cr, -side * w * 0.2, h * 0.3, w * 0.07, h * 0.055);
        // CLEAR erases the finger hole to full transparency, through whatever lies there, so the
        // background shows through the ring. OVER has to be back before anything else is painted,
        // or that would erase too.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_restore(cr);
    }
    // Outside the loop, so the screw covers the place where the two halves cross.
    paintShape(cr, [&] { pathCircle(cr, pivotX, pivotY, 6); },
               {.fill = colour("gold"), .outline = 2, .shadow = false});
}

void sponge(cairo_t* cr, double w, double h, Dice& dice) {
    paintShape(cr, [&] { pathRoundRect(cr, w * 0.08, h * 0.22, w * 0.84, h * 0.62, 14); },
               {.fill = colour("sun"), .outline = 4});
    paintShape(cr, [&] { pathRoundRect(cr, w * 0.08, h * 0.22, w * 0.84, h * 0.2, 10); },
               {.fill = colour("mint"), .outline = 3, .shadow = false});
    for (int k = 0; k < 8; ++k) {
        // In the 130 x 100 design frame the holes' centres lie between 50 and 76 down. With a
        // radius of up to 6 they stay below the green layer, which ends at 42, and above the
        // sponge's bottom edge at 84.
        pathCircle(cr, dice.range(w * 0.18, w * 0.82), dice.range(h * 0.5, h * 0.76), dice.range(3, 6));
        setColour(cr, withAlpha(darker(colour("sun"), 0.2), 0.9));
        cairo_fill(cr);
    }
    for (int k = 0; k < 3; ++k) drawBubble(cr, w * (0.25 + 0.25 * k), h * 0.14, 7, 0.8);
}

// The dirt cleaner: a spray bottle with a trigger, a drop at its nozzle.
void cleaner(cairo_t* cr, double w, double h) {
    // Bottle, label, star and neck share the axis at 0.47 of the width, left of the picture's
    // middle; the nozzle then reaches out to the left and the trigger to the right.
    paintShape(cr, [&] { pathRoundRect(cr, w * 0.22, h * 0.38, w * 0.5, h * 0.58, 16); },
               {.fill = colour("aqua"), .outline = 4});
    paintShape(cr, [&] { pathRoundRect(cr, w * 0.3, h * 0.55, w * 0.34, h * 0.22, 6); },
               {.fill = kWhite, .outline = 2, .shadow = false});
    paintShape(cr, [&] { pathStar(cr, w * 0.47, h * 0.66, 12, 5, 5, -kPi / 2); },
               {.fill = colour("sun"), .outline = 2, .shadow = false});
    // The neck runs from 0.26 to 0.40 of the height, overlapping the bottle's top at 0.38 and the
    // spray head's bottom at 0.28, so no gap shows between them.
    paintShape(cr, [&] { pathRoundRect(cr, w * 0.34, h * 0.26, w * 0.26, h * 0.14, 5); },
               {.fill = colour("pink"), .outline = 3});
    paintShape(cr,
               [&] {
                   cairo_move_to(cr, w * 0.3, h * 0.12);
                   cairo_line_to(cr, w * 0.66, h * 0.12);
                   cairo_line_to(cr, w * 0.66, h * 0.28);
                   cairo_line_to(cr, w * 0.3, h * 0.28);
                   cairo_close_path(cr);
               },
               {.fill = colour("pink"), .outline = 3});
    paintShape(cr, [&] { pathRoundRect(cr, w * 0.1, h * 0.13, w * 0.22, h * 0.08, 4); },
               {.fill = colour("pink"), .outline = 3});
    strokeSoft(
        cr,
        [&] {
            cairo_move_to(cr, w * 0.62, h * 0.28);
            cairo_curve_to(cr, w * 0.82, h * 0.32, w * 0.8, h * 0.42, w * 0.7, h * 0.48);
        },
        colour("pink"), 8, 3);
    paintShape(cr,
               [&] {
                   // A single point at the top and two mirrored curves meeting at the bottom make
                   // the teardrop, which ends at 0.12 of the height, just above the nozzle's top
                   // at 0.13.
                   cairo_move_to(cr, w * 0.1, h * 0.04);
                   cairo_curve_to(cr, w * 0.16, h * 0.1, w * 0.14, h * 0.12, w * 0.1, h * 0.12);
                   cairo_curve_to(cr, w * 0.06, h * 0.12, w * 0.04, h * 0.1, w * 0.1, h * 0.04);
                   cairo_close_path(cr);
               },
               {.fill = colour("sky"), .outline = 2, .shadow = false});
}

void towel(cairo_t* cr, double w, double h) {
    const Rgba c = colour("pink");
    paintShape(cr, [&] { pathRoundRect(cr, w * 0.08, h * 0.16, w * 0.84, h * 0.68, 18); },
               {.fill = c, .outline = 4});
    // The front fold ends at 0.84 of the height like the towel beneath it and has the same width,
    // so only its upper edge adds a line. The stripes stay above it, and the heart is at its
    // middle, 0.56 + 0.14 = 0.70.
    paintShape(cr, [&] { pathRoundRect(cr, w * 0.08, h * 0.56, w * 0.84, h * 0.28, 14); },
               {.fill = lighter(c, 0.2), .outline = 3, .shadow = false});
    for (double y : {0.3, 0.42})
        paintShape(cr, [&] { pathRoundRect(cr, w * 0.08, h * y, w * 0.84, h * 0.05, 2); },
                   {.fill = kWhite, .outline = 0, .shadow = false, .gloss = false});
    paintShape(cr, [&] { pathHeart(cr, w * 0.5, h * 0.7, 22); },
               {.fill = kWhite, .outline = 2, .shadow = false});
}

// Draws a tool into a w x h picture from the frame it is designed in (its held size), stretched
// to the held picture or fitted, upright and smaller, into a panel thumbnail.
void paintTool(cairo_t* cr, int w, int h, const std::string& tool, bool thumb, Dice& dice) {
    struct Design {
        const char* name;
        double w, h;
    };
    // A new tool needs a row here, a branch in the chain below and its name in kTools. The sizes
    // are the frames in which the fixed offsets of the drawing functions are meant, such as the
    // broom's 67 and 19.
    static const Design kDesigns[] = {{"broom", 180, 300},         {"mop", 150, 280},
                                      {"scissors_open", 130, 150}, {"scissors_close", 130, 150},
                                      {"sponge", 130, 100},        {"cleaner", 130, 170},
                                      {"towel", 160, 120}};
    // Stands in when no row matches: the frame is then the picture itself, and the tool falls
    // through to the towel branch.
    Design d{"", static_cast<double>(w), static_cast<double>(h)};
    for (const auto& k : kDesigns)
        if (tool == k.name) d = k;
    cairo_save(cr);
    if (thumb) {
        // One scale for both directions keeps the proportions, and 0.86 leaves a margin. A broom
        // in a 100 x 100 thumbnail gets min(86 / 180, 86 / 300), about 0.287, so it becomes 51.6 x
        // 86.
        const double s = std::min(w * 0.86 / d.w, h * 0.86 / d.h);
        // The shift comes before the scaling so that it counts in picture units: for that broom
        // 24.2 across and 7 down, which centres it.
        cairo_translate(cr, (w - d.w * s) / 2, (h - d.h * s) / 2);
        cairo_scale(cr, s, s);
    } else {
        // Width and height scale separately. At the design size both factors are 1; at 360 x 600
        // the broom's tip would lie 134 in and 38 up, so the held size has to agree with the
        // offsets the level tests. A zero size would be an invalid scale for cairo.
        cairo_scale(cr, w / d.w, h / d.h);
    }
    if (tool == "broom")
        broom(cr, d.w, d.h);
    else if (tool == "mop")
        mop(cr, d.w, d.h);
    else if (tool == "scissors_open")
        scissors(cr, d.w, d.h, true);
    else if (tool == "scissors_close")
        scissors(cr, d.w, d.h, false);
    else if (tool == "sponge")
        sponge(cr, d.w, d.h, dice);
    else if (tool == "cleaner")
        cleaner(cr, d.w, d.h);
    else
        towel(cr, d.w, d.h);
    cairo_restore(cr);
}

void drawTool(cairo_t* cr, int w, int h, const Params& p) {
    // A fixed seed, not the recipe's: only the sponge uses it, and its holes then sit in the same
    // places in the held picture and the panel thumbnail.
    Dice dice(7);
    paintTool(cr, w, h, p.text("tool"), p.text("view") == "panel", dice);
}

// The names have to be spelt as in kDesigns and in paintTool's branches; one that matches neither
// would be drawn as a towel.
const char* kTools = "broom|mop|scissors_open|scissors_close|sponge|cleaner|towel";

// Nothing refers to this object by name: constructing it at program start is what hands over the
// three recipes. A parameter row holds the name, the type, the default and the permitted choices
// split by "|", and the names must be those the draw functions ask for, such as "item" in
// drawRubbish.
const RecipeRegistrar registrar{{
    {AssetKind::Picture,
     "roomclean_rubbish",
     {{"item", ParamType::Choice, "paper", "paper|can|peel|bottle|boot|bone|apple|wrapper|cup|cap|bag|sock"}},
     drawRubbish},
    {AssetKind::Picture,
     "roomclean_dirt",
     {{"kind", ParamType::Choice, "dust", "dust|puddle|grime|mud|algae|tangle"}},
     drawDirt},
    {AssetKind::Picture,
     "roomclean_tool",
     {{"tool", ParamType::Choice, "broom", kTools}, {"view", ParamType::Choice, "held", "held|panel"}},
     drawTool},
}};

}  // namespace
}  // namespace assetgen
