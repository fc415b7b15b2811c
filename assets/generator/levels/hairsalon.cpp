// The hair salon's pictures and sounds: the character in her shell chair, the hair in its stages
// (messy, creamed, combed, silky, cut, styled), the salon tools, the dye swatch, and the snip,
// blower and spray sounds.
//
// The character and the hair are drawn in the level's own design coordinates (y up), so the
// face, the body and every hair picture line up where the level places them: the face at
// (384, 832), the eyes 80 either side of it (the blink picture closes them), the body at
// (395, 518) and every hair picture centred at (380, 768). The hair is drawn in light greys: the
// level tints it yellow and later with the chosen dye.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "generator/Painter.h"
#include "generator/PictureRecipes.h"
#include "generator/Recipes.h"
#include "generator/SoundRecipes.h"

namespace assetgen {
namespace {

// Turns named recipes into cairo drawings and synthesised samples: the table at the end ties each
// name and its parameters to a function here, which paints on the given context or fills a sample
// buffer. Character and hair functions first call enterDesign and then build paths through the
// y-flipping helpers, while the tools work in plain pixels with y down. Hair runs from an outline
// through frizz, fill and strands to the decorations. The body paths are shared by the character
// pictures and by the cut-out in the hair, so changing one moves both. The cairo context is the
// shared state, and many functions leave their transform on it. Randomness comes from dice with
// fixed or parameter seeds.
constexpr double kPi = 3.14159265358979323846;
// Samples per second for the sounds; each duration and filter constant below is converted with it.
constexpr int kRate = 44100;

// A point in design coordinates, y up; M and L flip it when it reaches cairo.
struct Pt {
    double x, y;
};

// ------------------------------------------------------------------ design coordinates
// Puts the picture's centre at (cx, cy) of the level; points are then given as (x, -y).
void enterDesign(cairo_t* cr, int w, int h, double cx, double cy) {
    // Shifts without scaling, so one design unit stays one unit of the incoming context. A point
    // (x, y) lands at (x - cx + w/2, cy - y + h/2), which is the middle of the picture for (cx,
    // cy). The shift is not undone here, so a caller that goes on drawing in pixels has to save
    // and restore around it.
    cairo_translate(cr, w / 2.0 - cx, h / 2.0 + cy);
}
// M, L, C and E negate y at the last moment because cairo's y runs down. Direct cairo calls in
// design space must negate y themselves, and angles given to cairo_arc are not flipped: 0 to pi is
// still the lower half on screen.
void M(cairo_t* cr, double x, double y) { cairo_move_to(cr, x, -y); }
void L(cairo_t* cr, double x, double y) { cairo_line_to(cr, x, -y); }
void C(cairo_t* cr, double x1, double y1, double x2, double y2, double x3, double y3) {
    cairo_curve_to(cr, x1, -y1, x2, -y2, x3, -y3);
}
void E(cairo_t* cr, double cx, double cy, double rx, double ry) { pathEllipse(cr, cx, -cy, rx, ry); }

// A closed Catmull-Rom loop through the control points, sampled evenly by parameter.
std::vector<Pt> loop(const std::vector<Pt>& ctrl, int perSpan) {
    // Each control point opens a span of perSpan samples running from u = 0 up to, but not
    // including, u = 1; the next span supplies that point, so there are no duplicates at the
    // joins. The 24 control points of the long back at 12 per span give 288 points.
    std::vector<Pt> out;
    const int n = static_cast<int>(ctrl.size());
    for (int i = 0; i < n; ++i) {
        // The neighbours wrap round by modulo, which closes the loop without repeating the first
        // control point at the end of the list.
        Pt p0 = ctrl[(i + n - 1) % n], p1 = ctrl[i], p2 = ctrl[(i + 1) % n], p3 = ctrl[(i + 2) % n];
        for (int k = 0; k < perSpan; ++k) {
            double u = k / static_cast<double>(perSpan);
            auto f = [u](double a, double b, double c, double d) {
                // At u = 0 this reduces to b, so the curve passes through each control point
                // instead of just being pulled towards it.
                return 0.5 * (2 * b + (-a + c) * u + (2 * a - 5 * b + 4 * c - d) * u * u +
                              (-a + 3 * b - 3 * c + d) * u * u * u);
            };
            out.push_back({f(p0.x, p1.x, p2.x, p3.x), f(p0.y, p1.y, p2.y, p3.y)});
        }
    }
    return out;
}

// Reflects across the face's axis at x = 384, so x = 200 becomes 568. A reflection turns a
// counter-clockwise loop clockwise; walking the points backwards turns it round again, and the
// result keeps the winding of its source.
std::vector<Pt> mirrored(const std::vector<Pt>& pts) {
    std::vector<Pt> out;
    for (auto it = pts.rbegin(); it != pts.rend(); ++it) out.push_back({768 - it->x, it->y});
    return out;
}

// Pushes every point outwards by a spiky wave of the given amplitude (frizz); 0 keeps it smooth.
std::vector<Pt> frizzed(const std::vector<Pt>& pts, double amplitude, int period, unsigned seed) {
    // Returning before any dice are made keeps smooth looks exactly on their outline.
    if (amplitude <= 0) return pts;
    double area = 0;
    const size_t n = pts.size();
    for (size_t i = 0; i < n; ++i) {
        const Pt &a = pts[i], &b = pts[(i + 1) % n];
        // The shoelace sum, twice the signed area. With y up it is positive for a
        // counter-clockwise loop, and only the sign is used.
        area += a.x * b.y - b.x * a.y;
    }
    const double outward = area > 0 ? 1 : -1;  // counter-clockwise loops have their outside on the right
    Dice dice(seed);
    std::vector<Pt> out;
    for (size_t i = 0; i < n; ++i) {
        const Pt &prev = pts[(i + n - 1) % n], &next = pts[(i + 1) % n];
        // The direction comes from the two neighbours in the untouched input, so spikes already
        // pushed out do not tilt later ones. The floor on the length avoids a division by zero
        // when both neighbours coincide.
        double dx = next.x - prev.x, dy = next.y - prev.y, len = std::max(1e-6, std::hypot(dx, dy));
        double nx = dy / len * outward, ny = -dx / len * outward;
        // The wave is a triangle over `period` points, squared below to sharpen the spikes. With
        // period 5 the squares are 0, 0.16, 0.64, 0.64 and 0.16, so one point in five stays put,
        // and an amplitude of 14 with the top factor 1.2 pushes out by about 10.8 units.
        double phase = static_cast<double>(i % period) / period;
        double spike = 1 - std::fabs(2 * phase - 1);
        double off = amplitude * (spike * spike) * dice.range(0.5, 1.2);
        out.push_back({pts[i].x + nx * off, pts[i].y + ny * off});
    }
    return out;
}

// Joins the points with straight lines, so the outline looks round only because loop samples it
// densely. It reads pts[0] first and therefore needs at least one point. Like the other path
// functions it adds to the current path and leaves clearing and painting to the caller.
void pathPoints(cairo_t* cr, const std::vector<Pt>& pts) {
    M(cr, pts[0].x, pts[0].y);
    for (const Pt& p : pts) L(cr, p.x, p.y);
    cairo_close_path(cr);
}

// ------------------------------------------------------------------ the character's silhouette
void pathFace(cairo_t* cr) {
    // Runs clockwise as seen on screen, from the top of the head round by the right cheek to the
    // chin and back. It spans x 216 to 552 and y 662 to 1002, whose middle is the (384, 832) that
    // drawFace centres on.
    M(cr, 384, 1002);
    C(cr, 482, 1002, 552, 948, 552, 848);
    C(cr, 552, 752, 488, 666, 384, 662);
    C(cr, 280, 666, 216, 752, 216, 848);
    C(cr, 216, 948, 286, 1002, 384, 1002);
    cairo_close_path(cr);
}

void pathNeck(cairo_t* cr) {
    // Reaches down to y 612, below the shoulder line of the torso at 636, so the two overlap and
    // leave no gap.
    M(cr, 352, 672);
    C(cr, 370, 664, 398, 664, 416, 672);
    L(cr, 420, 612);
    L(cr, 348, 612);
    cairo_close_path(cr);
}

void pathTorso(cairo_t* cr) {
    // The lower edge at y 404 lies under the top of the tail at 412, which gives an overlap of 8
    // units at the hips.
    M(cr, 352, 636);
    L(cr, 416, 636);
    C(cr, 452, 632, 492, 624, 508, 596);
    C(cr, 522, 556, 484, 500, 472, 452);
    C(cr, 468, 432, 470, 418, 474, 404);
    L(cr, 294, 404);
    C(cr, 298, 418, 300, 432, 296, 452);
    C(cr, 284, 500, 246, 556, 260, 596);
    C(cr, 276, 624, 316, 632, 352, 636);
    cairo_close_path(cr);
}

// The arm of one side (-1 left, 1 right) as a centre line; it is stroked 34 wide.
void pathArm(cairo_t* cr, int side) {
    // The shoulder is 116 from the axis and the wrist ends 60 further in, at 384 + side * 56,
    // which is where drawBody and clearBodySilhouette put the hand. Moving the end of the arm
    // means moving both hand ellipses too.
    const double sx = 384 + side * 116;
    M(cr, sx, 596);
    C(cr, sx + side * 34, 540, sx + side * 30, 490, sx + side * 14, 462);
    C(cr, sx + side * 2, 440, sx - side * 34, 430, sx - side * 60, 428);
}
// Shared by the drawn arm and the cleared one, so that the hole in the hair keeps following the
// arm.
constexpr double kArmWidth = 34;

// Clears what the face and the body hide, for the hair pictures that are drawn over them.
void clearBodySilhouette(cairo_t* cr) {
    cairo_save(cr);
    // CLEAR makes the covered pixels transparent whatever was there before, so this has to run
    // after the back hair and before the front locks. The restore at the end brings back normal
    // painting.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_new_path(cr);
    // Three overlapping outlines go into one fill. All of them run the same way round, so under
    // cairo's default winding rule the overlaps at chin and shoulders are cleared as well;
    // reversing one would leave uncleared patches there.
    pathFace(cr);
    pathNeck(cr);
    pathTorso(cr);
    cairo_fill(cr);
    // Cleared 4 wider than the arm's stroke, and the hand below with radii 2 larger than in
    // drawBody, which leaves room for the outlines.
    cairo_set_line_width(cr, kArmWidth + 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int side : {-1, 1}) {
        pathArm(cr, side);
        cairo_stroke(cr);
        E(cr, 384 + side * 56, 430, 22, 18);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

const Rgba kSkin{1.0, 0.862, 0.784, 1};  // the blink picture's lids have the same skin
// The dark of the lash lines in drawEyes.
const Rgba kInk{0.17, 0.22, 0.40, 1};

// ------------------------------------------------------------------ the hair
enum class Length { Long, Bob };
enum class Look { Messy, Cream, Combed, Silky, Cut, Styled };
// Back, Left and Right are single layers that can be placed behind or in front of the character.
// Main is all three composed in one picture, with the body cut out of the back.
enum class Part { Back, Left, Right, Main };

const Rgba kHair{0.86, 0.86, 0.86, 1};
// Half transparent, so the strands darken the fill beneath them and keep its shading visible.
const Rgba kStrand{0.55, 0.55, 0.55, 0.55};

// Lists the control points clockwise from the crown, down the right side, along the wavy ends and
// up the left. Both lengths share the crown points and part ways below about y 920.
std::vector<Pt> backOutline(Length length) {
    if (length == Length::Long)
        return loop({{384, 1018}, {470, 1008}, {545, 975}, {592, 920}, {606, 830}, {606, 740},
                     {612, 640},  {616, 560},  {606, 508}, {560, 500}, {500, 508}, {440, 500},
                     {384, 508},  {328, 500},  {268, 508}, {208, 500}, {162, 508}, {152, 560},
                     {156, 640},  {162, 740},  {162, 830}, {176, 920}, {223, 975}, {298, 1008}},
                    12);
    return loop({{384, 1018}, {470, 1008}, {545, 975}, {588, 920}, {596, 830}, {594, 750}, {590, 690},
                 {582, 656},  {540, 648},  {460, 652}, {384, 650}, {308, 652}, {228, 648}, {186, 656},
                 {178, 690},  {174, 750},  {172, 830}, {180, 920}, {223, 975}, {298, 1008}},
                12);
}

// The left front: the left half of the fringe and the lock that falls in front of the shoulder.
std::vector<Pt> leftOutline(Length length) {
    // Outer edge from the parting down to the temple. It starts at x 386, 2 past the face's axis,
    // and its mirror image starts at 382, so the two fronts overlap by 4 units and no slit opens
    // at the parting.
    std::vector<Pt> ctrl{{386, 1016}, {320, 1012}, {262, 992}, {226, 950}, {208, 900}, {200, 820}};
    if (length == Length::Long) {
        // The hanging lock: down the outer edge, round the tip and up the inner edge. The long one
        // turns at y 510 and the bob at y 654.
        for (Pt p : {Pt{196, 720}, Pt{194, 620}, Pt{198, 544}, Pt{212, 514}, Pt{234, 510}, Pt{250, 532},
                     Pt{254, 620}, Pt{254, 720}})
            ctrl.push_back(p);
    } else {
        for (Pt p : {Pt{196, 740}, Pt{198, 684}, Pt{210, 658}, Pt{232, 654}, Pt{248, 674}, Pt{252, 740}})
            ctrl.push_back(p);
    }
    // Up along the cheek and then the scalloped fringe, back to the parting where the loop closes.
    for (Pt p : {Pt{256, 800}, Pt{262, 862}, Pt{282, 898}, Pt{302, 904}, Pt{318, 890}, Pt{336, 910},
                 Pt{354, 908}, Pt{366, 894}, Pt{378, 906}, Pt{386, 904}})
        ctrl.push_back(p);
    return loop(ctrl, 10);
}

std::vector<Pt> partOutline(Part part, Length length) {
    switch (part) {
        case Part::Left:
            return leftOutline(length);
        case Part::Right:
            // The right front is derived from the left one, so an edit to leftOutline changes both
            // sides alike.
            return mirrored(leftOutline(length));
        // Main would also land here, but drawHair splits it into the three single parts before
        // asking for outlines.
        default:
            return backOutline(length);
    }
}

// Switches that the painting steps read, so those steps need not know the look itself. All start
// off, and styleOf names just the ones a look turns on.
struct LookStyle {
    double frizz = 0;  // spike height of the outline
    // `combed` picks straight, even strands; `silky` adds the shine band and the sparkles; `curls`
    // draws the rolled ends; `cream` and `tangles` are put on later by paintDecorations.
    bool cream = false, combed = false, silky = false, tangles = false, curls = false;
};

LookStyle styleOf(Look look) {
    switch (look) {
        case Look::Messy:
            return {.frizz = 14, .tangles = true};
        case Look::Cream:
            return {.frizz = 4, .cream = true};
        case Look::Combed:
        // Cut shares the style of Combed: the shorter shape comes from the separate length
        // parameter, so a cut look with the long length looks just like the combed one.
        case Look::Cut:
            return {.combed = true};
        case Look::Silky:
            return {.combed = true, .silky = true, .curls = true};
        case Look::Styled:
            // Styled leaves `combed` off, so its strands wander as they do in messy hair, under
            // the shine and the curls.
            return {.silky = true, .curls = true};
    }
    return {};
}

// Strand lines that follow the hair's fall, clipped to the part's shape.
void strandLines(cairo_t* cr, const std::vector<Pt>& shape, bool neat, unsigned seed) {
    Dice dice(seed);
    // The bounds start reversed so the first point replaces all four. With y up, `top` is the
    // largest y and `bottom` the smallest.
    double top = -1e9, bottom = 1e9, left = 1e9, right = -1e9;
    for (const Pt& p : shape) {
        top = std::max(top, p.y);
        bottom = std::min(bottom, p.y);
        left = std::min(left, p.x);
        right = std::max(right, p.x);
    }
    cairo_save(cr);
    cairo_new_path(cr);
    pathPoints(cr, shape);
    cairo_clip(cr);
    setColour(cr, kStrand);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const int lines = neat ? 26 : 18;
    for (int i = 0; i < lines; ++i) {
        double u = (i + 0.5) / lines;
        double x0 = 384 + (u - 0.5) * 120, x1 = left + u * (right - left);
        // Neat hair draws nothing from the dice, so its lines do not depend on the seed.
        double wob = neat ? 0 : dice.range(-30, 30);
        cairo_set_line_width(cr, neat ? 2.5 : dice.range(2, 4));
        // Both ends lie 10 units beyond the shape's bounds; the clip trims them, so the strands
        // run right up to the outline.
        M(cr, x0, top + 10);
        C(cr, x0 + (x1 - x0) * 0.8 + wob, top - 90, x1 - wob, bottom + 160, x1 + wob * 0.5, bottom - 10);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// A broad glossy band across the crown.
void shineBand(cairo_t* cr, const std::vector<Pt>& shape, double y) {
    cairo_save(cr);
    cairo_new_path(cr);
    pathPoints(cr, shape);
    cairo_clip(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_set_line_width(cr, 16);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Both halves are drawn for each part and the clip keeps what lies inside: the left front
    // shows just the left arc. With y = 968 an arc runs from (384 +- 40, 1008) to (384 +- 200,
    // 898), leaving the parting free of shine.
    for (int side : {-1, 1}) {
        M(cr, 384 + side * 40, y + 40);
        C(cr, 384 + side * 120, y + 30, 384 + side * 180, y - 10, 384 + side * 200, y - 70);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void sparkle(cairo_t* cr, double x, double y, double r) {
    cairo_new_path(cr);
    // The second radius is just 0.22 of the first, which makes the four rays thin.
    pathStar(cr, x, -y, r, r * 0.22, 4);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_fill(cr);
}

// Knots and flyaway hairs of the messy hair.
void tangles(cairo_t* cr, Part part, Length length) {
    // A fixed seed chosen by part, so the wisps differ between the layers yet come out the same on
    // each run.
    Dice dice(part == Part::Back ? 11 : part == Part::Left ? 12 : 13);
    const Rgba line{0.5, 0.5, 0.5, 0.8};
    std::vector<Pt> knots;
    if (part == Part::Back || part == Part::Main) knots = {{180, 640}, {590, 600}, {560, 860}, {200, 800}};
    if (part == Part::Left || part == Part::Main) knots.push_back({224, 640});
    if (part == Part::Right || part == Part::Main) knots.push_back({544, 700});
    setColour(cr, line);
    cairo_set_line_width(cr, 3);
    for (const Pt& k : knots) {
        // The bob ends near y 650, so lower knots would float below the hair; this drops the ones
        // at y 600 and 640.
        if (length == Length::Bob && k.y < 660) continue;
        cairo_new_path(cr);
        // Sixty steps of 0.42 radians make about four turns while the radius grows from 3 to 19.8.
        // The 0.8 flattens the spiral a little.
        for (int i = 0; i <= 60; ++i) {
            double a = i * 0.42, r = 3 + i * 0.28;
            double x = k.x + r * std::cos(a), y = k.y + r * std::sin(a) * 0.8;
            if (i == 0)
                M(cr, x, y);
            else
                L(cr, x, y);
        }
        cairo_stroke(cr);
    }
    // Flyaways: curly wisps that stick out of the outline.
    const std::vector<Pt> roots =
        part == Part::Left    ? std::vector<Pt>{{214, 960}, {198, 760}}
        : part == Part::Right ? std::vector<Pt>{{554, 960}, {570, 760}}
                              : std::vector<Pt>{{300, 1000}, {470, 998}, {160, 700}, {610, 680}, {590, 930}};
    for (const Pt& r : roots) {
        // Wisps bend away from the face on whichever side their root lies. No clip is set here,
        // which lets them leave the outline.
        double dir = r.x < 384 ? -1 : 1;
        strokeSoft(
            cr,
            [&] {
                M(cr, r.x, r.y);
                C(cr, r.x + dir * 20, r.y + 30, r.x + dir * 40, r.y - 10, r.x + dir * 30 + dice.range(-5, 5),
                  r.y + 34);
            },
            kHair, 4, 2);
    }
}

// Blobs of hair butter sitting on the strands.
void creamBlobs(cairo_t* cr, Part part) {
    // Blobs are collected per layer, and Main gets all nine. The path below is lopsided around the
    // given point, so the blobs look dolloped instead of round.
    std::vector<Pt> blobs;
    if (part == Part::Back || part == Part::Main)
        blobs = {{180, 700}, {588, 640}, {576, 880}, {190, 900}, {470, 1000}};
    if (part == Part::Left || part == Part::Main) blobs.insert(blobs.end(), {{300, 970}, {226, 600}});
    if (part == Part::Right || part == Part::Main) blobs.insert(blobs.end(), {{468, 960}, {540, 560}});
    for (const Pt& b : blobs) {
        auto path = [&] {
            M(cr, b.x - 20, b.y - 6);
            C(cr, b.x - 26, b.y + 14, b.x - 6, b.y + 22, b.x, b.y + 14);
            C(cr, b.x + 8, b.y + 26, b.x + 28, b.y + 14, b.x + 20, b.y - 4);
            C(cr, b.x + 18, b.y - 18, b.x - 14, b.y - 20, b.x - 20, b.y - 6);
            cairo_close_path(cr);
        };
        paintShape(cr, path, {.fill = {1, 1, 1, 1}, .outline = 3, .shadow = true, .gloss = true, .shade = 0});
    }
}

// Soft curls rolled under at the ends.
void curledEnds(cairo_t* cr, const std::vector<Pt>& shape, Part part, Length length) {
    // The height the curls are set from, a little above the tips of the chosen length. Their
    // centres sit 14 units higher still, at y 534 or 678.
    double endY = length == Length::Long ? 520 : 664;
    std::vector<double> xs;
    if (part == Part::Back || part == Part::Main) xs = {180, 220, 548, 588};
    if (part == Part::Left || part == Part::Main) xs.push_back(226);
    if (part == Part::Right || part == Part::Main) xs.push_back(542);
    cairo_save(cr);
    cairo_new_path(cr);
    pathPoints(cr, shape);
    cairo_clip(cr);
    cairo_set_line_width(cr, 3.5);
    for (double x : xs) {
        setColour(cr, Rgba{0.5, 0.5, 0.5, 0.7});
        cairo_new_path(cr);
        // cairo's angles grow clockwise on screen, so this is the underside of a circle, a hair
        // tip rolling under. The lighter arc after it covers the upper left of a smaller circle;
        // the stroke in between has emptied the path, so no line joins the two.
        cairo_arc(cr, x, -(endY + 14), 16, 0.1 * kPi, 1.0 * kPi);
        cairo_stroke(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
        cairo_arc(cr, x, -(endY + 14), 10, 1.15 * kPi, 1.6 * kPi);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// Paints one layer from bottom to top: filled shape, strands, shine, curls. The strands and the
// other details are clipped to the frizzed outline, not the smooth one, so they reach into the
// spikes. The part must be Back, Left or Right.
void paintHairPart(cairo_t* cr, Part part, Length length, const LookStyle& s, unsigned seed) {
    const std::vector<Pt> shape = frizzed(partOutline(part, length), s.frizz, 5, seed);
    paintShape(cr, [&] { pathPoints(cr, shape); },
               {.fill = kHair, .outline = 4, .shadow = part == Part::Back, .gloss = false, .shade = 0.12});
    // The offset seed gives the strands a different random sequence from the frizz.
    strandLines(cr, shape, s.combed, seed + 7);
    if (s.silky) shineBand(cr, shape, 968);
    if (s.curls) curledEnds(cr, shape, part, length);
}

// Kept apart from paintHairPart so that the combined picture can add knots, cream and sparkles
// after all three layers; painted with each layer, those on the back would be covered by the
// fronts.
void paintDecorations(cairo_t* cr, Part part, Length length, const LookStyle& s) {
    if (s.tangles) tangles(cr, part, length);
    if (s.cream) creamBlobs(cr, part);
    if (s.silky) {
        if (part == Part::Back || part == Part::Main) {
            sparkle(cr, 560, 960, 14);
            sparkle(cr, 190, 760, 10);
        }
        if (part == Part::Left || part == Part::Main) sparkle(cr, 300, 990, 12);
        if (part == Part::Right || part == Part::Main) sparkle(cr, 470, 990, 9);
    }
}

void drawHair(cairo_t* cr, int w, int h, const Params& p) {
    const std::string ln = p.text("length"), lk = p.text("look"), pt = p.text("part");
    // Text that matches no choice falls through to long, messy and main, the same values as the
    // defaults in the recipe table.
    const Length length = ln == "bob" ? Length::Bob : Length::Long;
    const Look look = lk == "cream"    ? Look::Cream
                      : lk == "combed" ? Look::Combed
                      : lk == "silky"  ? Look::Silky
                      : lk == "cut"    ? Look::Cut
                      : lk == "styled" ? Look::Styled
                                       : Look::Messy;
    const Part part = pt == "back"    ? Part::Back
                      : pt == "left"  ? Part::Left
                      : pt == "right" ? Part::Right
                                      : Part::Main;
    const LookStyle s = styleOf(look);
    enterDesign(cr, w, h, 380, 768);
    if (part != Part::Main) {
        // Seed 3 is used here and for the combined picture alike, so a layer has the same frizz
        // and strands in both.
        paintHairPart(cr, part, length, s, 3);
        paintDecorations(cr, part, length, s);
        return;
    }
    // All of it at once, drawn over the face and the body: what they hide of the back is cleared.
    paintHairPart(cr, Part::Back, length, s, 3);
    // The order matters: clearing before the back is painted would do nothing, and clearing after
    // the fronts would cut away the fringe and the locks over the shoulders.
    clearBodySilhouette(cr);
    paintHairPart(cr, Part::Left, length, s, 3);
    paintHairPart(cr, Part::Right, length, s, 3);
    paintDecorations(cr, Part::Main, length, s);
}

// ------------------------------------------------------------------ the character
void drawFace(cairo_t* cr, int w, int h, const Params&) {
    // Paints the head without eyes, brows or lips, which are pictures of their own with their own
    // centres. Each must be placed at the centre its function passes to enterDesign to line up
    // with this one.
    enterDesign(cr, w, h, 384, 832);
    paintShape(cr, [&] { pathFace(cr); },
               {.fill = kSkin, .outline = 4, .shadow = false, .gloss = false, .shade = 0.06});
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        E(cr, 384 + side * 106, 768, 30, 16);
        setColour(cr, withAlpha(paletteColour("blush"), 0.45));
        cairo_fill(cr);
    }
    setColour(cr, withAlpha(Rgba{0.85, 0.55, 0.5, 1}, 0.9));
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_new_path(cr);
    // The lower part of a small circle, since cairo's angles run clockwise from the right.
    cairo_arc(cr, 384, -768, 8, 0.2 * kPi, 0.8 * kPi);
    cairo_stroke(cr);
}

void drawEyes(cairo_t* cr, int w, int h, const Params&) {
    // Each eye stays inside the closed lid of the blink picture (36 x 44 around (384 +- 80, 833)).
    enterDesign(cr, w, h, 384, 831);
    // For each eye the order is iris, highlights, then lashes, so the dark line lies on top.
    for (int side : {-1, 1}) {
        const double x = 384 + side * 80, y = 830;
        cairo_new_path(cr);
        E(cr, x, y, 25, 32);
        // The gradient runs in the same shifted coordinates as the path, from the dark top edge of
        // the ellipse to its light lower edge. The context holds its own reference after
        // cairo_set_source, so the pattern can be released once the fill is done.
        cairo_pattern_t* iris = cairo_pattern_create_linear(0, -(y + 32), 0, -(y - 32));
        cairo_pattern_add_color_stop_rgba(iris, 0, 0.13, 0.17, 0.33, 1);
        cairo_pattern_add_color_stop_rgba(iris, 1, 0.25, 0.58, 0.72, 1);
        cairo_set_source(cr, iris);
        cairo_fill(cr);
        cairo_pattern_destroy(iris);
        cairo_new_path(cr);
        pathCircle(cr, x - 8, -(y + 12), 9);
        pathCircle(cr, x + 9, -(y - 12), 4);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
        cairo_fill(cr);
        setColour(cr, kInk);
        cairo_set_line_width(cr, 5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_new_path(cr);
        // Negative angles give the upper arc, leaving both ends a little short of the horizontal.
        // Its radius 29 exceeds the iris's half width of 25, which sets the lash line just
        // outside.
        cairo_arc(cr, x, -y, 29, -0.92 * kPi, -0.08 * kPi);
        cairo_stroke(cr);
        // Two short lashes at the outer corner; multiplying by side points them away from the nose
        // on both eyes.
        M(cr, x + side * 26, y + 14);
        L(cr, x + side * 33, y + 22);
        M(cr, x + side * 19, y + 21);
        L(cr, x + side * 24, y + 31);
        cairo_stroke(cr);
    }
}

void drawBrows(cairo_t* cr, int w, int h, const Params&) {
    // Brows and lips are built around x 381, not the face's 384, so mirroring and picture centre
    // both use 381 here.
    enterDesign(cr, w, h, 381, 882);
    for (int side : {-1, 1}) {
        strokeSoft(
            cr,
            [&] {
                M(cr, 381 + side * 52, 872);
                C(cr, 381 + side * 64, 890, 381 + side * 92, 894, 381 + side * 110, 880);
            },
            Rgba{0.62, 0.42, 0.32, 1}, 8, 2);
    }
}

void drawLips(cairo_t* cr, int w, int h, const Params&) {
    enterDesign(cr, w, h, 381, 700);
    cairo_new_path(cr);
    M(cr, 353, 708);
    // The lower edge sags to y 690 in the middle and the upper one to 702, giving a crescent 12
    // units thick. The highlight at y 694 with a half height of 3 fits inside it.
    C(cr, 362, 684, 400, 684, 409, 708);
    C(cr, 396, 700, 366, 700, 353, 708);
    cairo_close_path(cr);
    setColour(cr, Rgba{0.88, 0.38, 0.50, 1});
    // Keeps the path so that the stroke can outline the same shape.
    cairo_fill_preserve(cr);
    setColour(cr, Rgba{0.62, 0.25, 0.35, 0.9});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_new_path(cr);
    E(cr, 381, 694, 9, 3);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    cairo_fill(cr);
}

// Layers from back to front: tail, scales, torso, neck, shell top, hip band, arms. Each later
// piece hides the raw edge of an earlier one, so the order of the blocks is part of the drawing.
void drawBody(cairo_t* cr, int w, int h, const Params& p) {
    enterDesign(cr, w, h, 395, 518);
    const Rgba tail = p.colour("tail"), top = p.colour("top");
    // Tail first: the hip band and the torso cover its top.
    auto tailPath = [&] {
        M(cr, 296, 412);
        L(cr, 472, 412);
        C(cr, 480, 330, 462, 240, 448, 120);
        L(cr, 444, 10);
        L(cr, 328, 10);
        L(cr, 324, 120);
        C(cr, 310, 240, 288, 330, 296, 412);
        cairo_close_path(cr);
    };
    paintShape(cr, tailPath, {.fill = tail, .outline = 5, .gloss = false, .shade = 0.3});
    cairo_save(cr);
    cairo_new_path(cr);
    tailPath();
    cairo_clip(cr);
    setColour(cr, withAlpha(lighter(tail, 0.55), 0.55));
    cairo_set_line_width(cr, 3);
    // Seventeen rows from y 392 down to 8. Odd rows shift by 15, half the spacing of 30, so each
    // scale sits between two of the row above; the clip trims those beyond the tail.
    for (int row = 0; row < 17; ++row) {
        double y = 392 - row * 24;
        for (int col = -5; col < 6; ++col) {
            double x = 384 + col * 30 + (row % 2) * 15;
            // Without a new sub-path cairo would draw a straight line from the end of one arc to
            // the start of the next.
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, -y, 15, 0.15 * kPi, 0.85 * kPi);
        }
    }
    // One stroke for all the scales: the colour is translucent, and separate strokes would darken
    // wherever arcs touch.
    cairo_stroke(cr);
    cairo_restore(cr);

    paintShape(cr, [&] { pathTorso(cr); }, {.fill = kSkin, .outline = 4, .gloss = false, .shade = 0.08});
    // The neck: its top follows the chin, so the face stays whole above it; a soft shadow sits there.
    paintShape(cr, [&] { pathNeck(cr); },
               {.fill = kSkin, .outline = 0, .shadow = false, .gloss = false, .shade = 0});
    cairo_save(cr);
    setColour(cr, outlineOf(kSkin));
    cairo_set_line_width(cr, 4);
    M(cr, 352, 670);
    L(cr, 348, 626);
    M(cr, 416, 670);
    L(cr, 420, 626);
    cairo_stroke(cr);
    cairo_new_path(cr);
    M(cr, 352, 672);
    C(cr, 370, 662, 398, 662, 416, 672);
    L(cr, 417, 656);
    C(cr, 398, 646, 370, 646, 351, 656);
    cairo_close_path(cr);
    setColour(cr, withAlpha(Rgba{0.85, 0.6, 0.55, 1}, 0.5));
    cairo_fill(cr);
    cairo_restore(cr);

    // Shell top.
    for (int side : {-1, 1}) {
        // The cups centre on x 340 and 428 and reach 46 to each side at their corners, so they
        // overlap by 4 units in the middle.
        double cx = 384 + side * 44, cy = 548;
        paintShape(cr,
                   [&] {
                       M(cr, cx - 46, cy - 12);
                       C(cr, cx - 48, cy + 50, cx + 48, cy + 50, cx + 46, cy - 12);
                       C(cr, cx + 24, cy - 40, cx - 24, cy - 40, cx - 46, cy - 12);
                       cairo_close_path(cr);
                   },
                   {.fill = top, .outline = 4});
        cairo_save(cr);
        setColour(cr, withAlpha(outlineOf(top), 0.55));
        cairo_set_line_width(cr, 3);
        for (int k = -2; k <= 2; ++k) {
            M(cr, cx, cy - 30);
            // Ribs fan from the bottom of the cup and get shorter outwards: k = 0 ends at cy + 28
            // and k = 2 at cy + 14, following the curved rim.
            L(cr, cx + k * 17, cy + 28 - std::abs(k) * 7);
        }
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    strokeSoft(
        cr,
        [&] {
            M(cr, 330, 590);
            C(cr, 360, 600, 408, 600, 438, 590);
        },
        lighter(top, 0.3), 6, 2);
    // Hip band of little shells.
    const Rgba band = paletteColour("sun");
    for (int i = 0; i < 10; ++i) {
        // The ten shells run from x 300 to about 468, across the width of the tail. At 18.7 apart
        // with a radius of 13 they overlap, and they cover the torso's lower edge.
        double x = 300 + i * 18.7;
        paintShape(cr,
                   [&] {
                       cairo_new_sub_path(cr);
                       // From 0 to pi cairo draws the lower half, so each shell hangs from its
                       // flat side at y 408.
                       cairo_arc(cr, x, -408, 13, 0, kPi);
                       cairo_close_path(cr);
                   },
                   {.fill = band, .outline = 3, .shadow = false, .gloss = false});
    }
    // Arms resting on the lap.
    for (int side : {-1, 1}) {
        strokeSoft(
            cr, [&] { pathArm(cr, side); }, kSkin, kArmWidth, 4);
        paintShape(cr, [&] { E(cr, 384 + side * 56, 430, 20, 16); },
                   {.fill = kSkin, .outline = 4, .shadow = false, .gloss = false, .shade = 0.1});
    }
}

// ------------------------------------------------------------------ the salon
void drawBackdrop(cairo_t* cr, int w, int h, const Params& p) {
    // Gets the whole parameter set and works in pixels, before the design shift. This function
    // itself reads just `frame` and `chair`.
    drawSeascape(cr, w, h, p);
    cairo_save(cr);
    enterDesign(cr, w, h, 384, 650);
    // A shell mirror behind the head, framed with pearls.
    const Rgba frame = p.colour("frame");
    // The frame is a full ellipse and the glass is painted over it, leaving a ring 38 wide.
    paintShape(cr, [&] { E(cr, 384, 860, 300, 330); }, {.fill = frame, .outline = 6, .shade = 0.3});
    cairo_new_path(cr);
    E(cr, 384, 860, 262, 292);
    cairo_pattern_t* glass = cairo_pattern_create_linear(0, -1150, 0, -570);
    cairo_pattern_add_color_stop_rgba(glass, 0, 0.93, 0.98, 1.0, 1);
    cairo_pattern_add_color_stop_rgba(glass, 1, 0.72, 0.86, 0.95, 1);
    cairo_set_source(cr, glass);
    cairo_fill(cr);
    cairo_pattern_destroy(glass);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_set_line_width(cr, 22);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    M(cr, 220, 980);
    C(cr, 250, 1060, 300, 1100, 350, 1118);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 12);
    M(cr, 560, 700);
    C(cr, 580, 740, 592, 790, 596, 840);
    cairo_stroke(cr);
    for (int i = 0; i < 28; ++i) {
        double a = i * 2 * kPi / 28;
        // The pearls follow the middle of that ring: 281 is halfway between 262 and 300, and 311
        // halfway between 292 and 330.
        double x = 384 + 281 * std::cos(a), y = 860 + 311 * std::sin(a);
        paintShape(cr, [&] { E(cr, x, y, 11, 11); },
                   {.fill = {1, 0.97, 0.95, 1}, .outline = 2, .shadow = false, .gloss = true, .shade = 0.2});
    }
    // A clam-shell chair behind her.
    const Rgba chair = p.colour("chair");
    // Used twice, to paint the shell and then as the clip for its ribs. It is drawn after the
    // mirror and covers its lower end.
    auto shell = [&] {
        M(cr, 200, 330);
        C(cr, 150, 480, 230, 640, 384, 650);
        C(cr, 538, 640, 618, 480, 568, 330);
        C(cr, 500, 300, 268, 300, 200, 330);
        cairo_close_path(cr);
    };
    paintShape(cr, shell, {.fill = chair, .outline = 5, .shade = 0.3});
    cairo_save(cr);
    cairo_new_path(cr);
    shell();
    cairo_clip(cr);
    setColour(cr, withAlpha(outlineOf(chair), 0.4));
    cairo_set_line_width(cr, 4);
    for (int k = -4; k <= 4; ++k) {
        M(cr, 384, 320);
        // Outer ribs end lower, 572 for k = 4 against 660 for k = 0, and the clip cuts off what
        // passes the rim. A single stroke keeps the translucent colour even where the ribs meet.
        L(cr, 384 + k * 52, 660 - std::abs(k) * 22);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_restore(cr);
}

// The tray along the bottom that holds the tools.
void drawToolPanel(cairo_t* cr, int w, int h, const Params& p) {
    const Rgba fill = p.colour("colour");
    const double top = 34;
    auto board = [&] {
        // The board extends 10 pixels past the left, right and bottom edges, so its outline shows
        // just along the wavy top.
        cairo_move_to(cr, -10, h + 10);
        cairo_line_to(cr, -10, top + 10);
        const int waves = 24;
        for (int i = 0; i < waves; ++i) {
            // The waves divide w + 20 evenly, whatever the width: at w = 1180 each is 50 wide and
            // the first runs from -10 to 40. Both ends sit at y 44 and the control points at 12,
            // so a crest rises to y 20.
            double x0 = -10 + (w + 20.0) * i / waves, x1 = -10 + (w + 20.0) * (i + 1) / waves;
            cairo_curve_to(cr, x0 + (x1 - x0) * 0.2, top - 22, x0 + (x1 - x0) * 0.8, top - 22, x1, top + 10);
        }
        cairo_line_to(cr, w + 10, h + 10);
        cairo_close_path(cr);
    };
    paintShape(cr, board, {.fill = fill, .outline = 5, .gloss = false, .shade = 0.35});
    cairo_save(cr);
    setColour(cr, withAlpha(lighter(fill, 0.6), 0.8));
    cairo_set_line_width(cr, 5);
    cairo_move_to(cr, 0, top + 34);
    cairo_line_to(cr, w, top + 34);
    cairo_stroke(cr);
    for (int i = 0; i < 40; ++i) {
        cairo_new_path(cr);
        pathCircle(cr, 15 + i * (w / 40.0), h - 18, 5);
        setColour(cr, withAlpha(Rgba{1, 1, 1, 1}, 0.55));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// ------------------------------------------------------------------ the tools (pixel coordinates)
// Hair butter: an open pot with a swirl of cream on top.
void drawButterPot(cairo_t* cr, int w, int h, const Params& p) {
    // Heights scale with the picture but widths are fixed pixels, so the 112 wide rim needs a
    // canvas wider than that.
    const double cx = w / 2.0;
    const Rgba pot = p.colour("colour");
    paintShape(cr, [&] { pathRoundRect(cr, cx - 50, h * 0.42, 100, h * 0.5, 18); },
               {.fill = pot, .outline = 4});
    paintShape(cr, [&] { pathRoundRect(cr, cx - 56, h * 0.36, 112, 22, 10); },
               {.fill = lighter(pot, 0.3), .outline = 4, .shadow = false});
    // The cream comes after the rim because its base, at 0.37 of the height, lies over the rim's
    // top edge.
    paintShape(cr,
               [&] {
                   cairo_move_to(cr, cx - 44, h * 0.37);
                   cairo_curve_to(cr, cx - 50, h * 0.18, cx - 10, h * 0.14, cx - 4, h * 0.2);
                   cairo_curve_to(cr, cx - 4, h * 0.06, cx + 30, h * 0.05, cx + 24, h * 0.2);
                   cairo_curve_to(cr, cx + 50, h * 0.2, cx + 50, h * 0.32, cx + 44, h * 0.37);
                   cairo_close_path(cr);
               },
               {.fill = p.colour("cream"), .outline = 3, .shadow = false});
    paintShape(cr, [&] { pathHeart(cr, cx, h * 0.66, 34); },
               {.fill = {1, 1, 1, 1}, .outline = 2, .shadow = false});
}

// A wide-tooth comb, tilted.
void drawComb(cairo_t* cr, int w, int h, const Params& p) {
    const Rgba fill = p.colour("colour");
    cairo_translate(cr, w / 2.0, h / 2.0);
    // A negative angle turns counter-clockwise on screen, about 12.6 degrees, raising the right
    // end. The rotation is about the centre, since the origin has just moved there.
    cairo_rotate(cr, -0.22);
    const double len = w * 0.8, spine = h * 0.3;
    paintShape(cr,
               [&] {
                   pathRoundRect(cr, -len / 2, -h * 0.34, len, spine, spine * 0.45);
                   for (int i = 0; i < 11; ++i) {
                       // Eleven teeth with ten equal gaps, kept inside the rounded ends. At w =
                       // 200 the spine is 160 long and the teeth start from x = -70 to 64, 13.4
                       // apart. Each begins 6 above the spine's lower edge so that it joins it.
                       double x = -len / 2 + 10 + i * (len - 26) / 10.0;
                       pathRoundRect(cr, x, -h * 0.34 + spine - 6, 9, h * 0.42, 4.5);
                   }
               },
               {.fill = fill, .outline = 3.5});
}

// A paddle brush with bristle dots, handle down.
void drawBrush(cairo_t* cr, int w, int h, const Params& p) {
    const Rgba fill = p.colour("colour");
    const double cx = w / 2.0;
    // The handle goes first; the head reaches down to 0.57 of the height and covers its top end.
    paintShape(cr, [&] { pathRoundRect(cr, cx - 14, h * 0.5, 28, h * 0.46, 12); },
               {.fill = fill, .outline = 4});
    paintShape(cr, [&] { pathEllipse(cr, cx, h * 0.3, w * 0.42, h * 0.27); }, {.fill = fill, .outline = 4});
    cairo_new_path(cr);
    pathEllipse(cr, cx, h * 0.3, w * 0.33, h * 0.2);
    setColour(cr, lighter(fill, 0.6));
    cairo_fill(cr);
    for (int r = -2; r <= 2; ++r) {
        for (int c = -2; c <= 2; ++c) {
            // Drops just the four corners of the five by five grid, where the sum is 4, leaving 21
            // bristles that suit the oval pad.
            if (std::abs(r) + std::abs(c) > 3) continue;
            cairo_new_path(cr);
            pathCircle(cr, cx + c * w * 0.11, h * 0.3 + r * h * 0.07, 4);
            setColour(cr, outlineOf(fill));
            cairo_fill(cr);
        }
    }
}

// Scissors with the blades up and to the left, open by the given angle (degrees).
void paintScissors(cairo_t* cr, int w, int h, double openDeg, const Rgba& handles) {
    // The shape below is laid out for a 160 pixel square and shrunk by 5 percent. Using the
    // smaller side keeps its proportions on an oblong canvas.
    const double s = std::min(w, h) / 160.0 * 0.95;
    const Rgba steel{0.86, 0.9, 0.95, 1};
    cairo_translate(cr, w * 0.47, h * 0.47);
    cairo_scale(cr, s, s);
    cairo_rotate(cr, -kPi / 4);
    // Local frame: the pivot at the origin, the blades up, the finger rings below.
    for (int side : {-1, 1}) {
        cairo_save(cr);
        // Each half turns by half the opening, in opposite directions, hence 360 instead of 180:
        // 30 degrees gives 15 to each side.
        cairo_rotate(cr, side * openDeg * kPi / 360);
        strokeSoft(
            cr,
            [&] {
                cairo_move_to(cr, 0, 0);
                cairo_line_to(cr, side * 20, 38);
            },
            handles, 12, 3);
        paintShape(cr,
                   [&] {
                       pathEllipse(cr, side * 24, 50, 21, 25);
                       cairo_new_sub_path(cr);
                       // Under cairo's winding rule a hole needs the inner loop to run against the
                       // outer one, so the circle is traced backwards. The new sub-path avoids a
                       // line from the outer ring to it.
                       cairo_arc_negative(cr, side * 24, 50, 11, 0, -2 * kPi);
                   },
                   {.fill = handles, .outline = 3.5});
        paintShape(cr,
                   [&] {
                       cairo_move_to(cr, -side * 2, 10);
                       cairo_curve_to(cr, side * 30, -10, side * 18, -60, side * 2, -94);
                       cairo_curve_to(cr, -side * 6, -60, -side * 10, -20, -side * 2, 10);
                       cairo_close_path(cr);
                   },
                   {.fill = steel, .outline = 3.5});
        cairo_restore(cr);
    }
    // Outside the loop and last, so the screw covers both halves at the pivot.
    paintShape(cr, [&] { pathCircle(cr, 0, 0, 7); },
               {.fill = paletteColour("sun"), .outline = 2.5, .shadow = false});
}

void drawScissors(cairo_t* cr, int w, int h, const Params& p) {
    paintScissors(cr, w, h, p.number("open"), p.colour("colour"));
}

// A painter's palette with the dye colours and a brush: the colours are chosen from here.
void drawPalette(cairo_t* cr, int w, int h, const Params& p) {
    const Rgba wood = p.colour("colour");
    auto board = [&] {
        cairo_move_to(cr, w * 0.5, h * 0.12);
        cairo_curve_to(cr, w * 0.95, h * 0.1, w * 0.98, h * 0.6, w * 0.8, h * 0.82);
        cairo_curve_to(cr, w * 0.62, h * 1.0, w * 0.2, h * 0.95, w * 0.08, h * 0.66);
        cairo_curve_to(cr, w * 0.0, h * 0.42, w * 0.18, h * 0.14, w * 0.5, h * 0.12);
        cairo_close_path(cr);
        cairo_new_sub_path(cr);
        // The thumb hole, traced backwards for the same reason as the finger rings of the
        // scissors.
        cairo_arc_negative(cr, w * 0.36, h * 0.66, 12, 0, -2 * kPi);
    };
    paintShape(cr, board, {.fill = wood, .outline = 4});
    const char* dyes[] = {"#56e961", "#da3939", "#da39a3", "#ef67ff", "#6fdc90", "#f1bf84"};
    // Positions are fractions of the picture and pair with dyes by index, so a new colour needs an
    // entry in both lists and a higher loop count.
    const double pos[][2] = {{0.32, 0.34}, {0.52, 0.26}, {0.7, 0.34}, {0.8, 0.52}, {0.66, 0.72}, {0.18, 0.5}};
    for (int i = 0; i < 6; ++i) {
        paintShape(cr, [&] { pathEllipse(cr, w * pos[i][0], h * pos[i][1], 13, 11); },
                   {.fill = *parseColour(dyes[i]), .outline = 2.5, .shadow = false});
    }
}

// A hair dryer with its nozzle to the left; `tip` puts the nozzle's mouth at (tip_x, tip_y).
void drawDryer(cairo_t* cr, int w, int h, const Params& p) {
    const Rgba fill = p.colour("colour");
    const double s = p.number("scale");
    const double tx = p.number("tip_x"), ty = p.number("tip_y");
    // Moving to the tip before scaling makes the mouth the fixed point: changing the scale resizes
    // the dryer without shifting the tip. With the defaults the body's right edge falls at 10 +
    // 172 = 182 pixels.
    cairo_translate(cr, tx, ty);
    cairo_scale(cr, s, s);
    // Local frame: the nozzle's mouth at (0, 0), the body to the right, the handle below.
    paintShape(cr,
               [&] {
                   cairo_move_to(cr, 96, 30);
                   cairo_line_to(cr, 118, 112);
                   cairo_curve_to(cr, 122, 126, 146, 126, 146, 110);
                   cairo_line_to(cr, 140, 30);
                   cairo_close_path(cr);
               },
               {.fill = darker(fill, 0.1), .outline = 4});
    paintShape(cr,
               [&] {
                   cairo_move_to(cr, 0, -22);
                   cairo_line_to(cr, 90, -34);
                   cairo_line_to(cr, 90, 34);
                   cairo_line_to(cr, 0, 22);
                   cairo_close_path(cr);
               },
               {.fill = fill, .outline = 4, .shadow = false});
    paintShape(cr, [&] { pathCircle(cr, 122, 0, 50); }, {.fill = fill, .outline = 4});
    cairo_new_path(cr);
    pathCircle(cr, 122, 0, 30);
    setColour(cr, lighter(fill, 0.55));
    cairo_fill(cr);
    setColour(cr, outlineOf(fill));
    cairo_set_line_width(cr, 3);
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        // Rings of radius 10, 17 and 24, all within the light disc of 30.
        cairo_arc(cr, 122, 0, 10 + i * 7, 0, 2 * kPi);
        cairo_stroke(cr);
    }
    paintShape(cr, [&] { pathRoundRect(cr, -6, -26, 14, 52, 5); },
               {.fill = darker(fill, 0.2), .outline = 3, .shadow = false});
    (void)w;
    (void)h;
}

// A spray bottle with its trigger head at the top and the nozzle to the left.
void drawSprayBottle(cairo_t* cr, int w, int h, const Params& p) {
    const Rgba fill = p.colour("colour"), head = p.colour("head");
    const double cx = w / 2.0;
    // Built upwards with small overlaps: the collar reaches 0.02 of the height into the bottle,
    // and the head 0.01 into the collar. Widths are fixed pixels around the centre.
    paintShape(cr, [&] { pathRoundRect(cr, cx - 34, h * 0.38, 68, h * 0.58, 20); },
               {.fill = fill, .outline = 4});
    cairo_new_path(cr);
    pathRoundRect(cr, cx - 20, h * 0.5, 40, h * 0.3, 10);
    setColour(cr, withAlpha(Rgba{1, 1, 1, 1}, 0.55));
    cairo_fill(cr);
    paintShape(cr, [&] { pathStar(cr, cx, h * 0.65, 14, 6, 5); },
               {.fill = paletteColour("sun"), .outline = 2, .shadow = false});
    paintShape(cr, [&] { pathRoundRect(cr, cx - 16, h * 0.28, 32, h * 0.12, 5); },
               {.fill = head, .outline = 3});
    paintShape(cr,
               [&] {
                   cairo_move_to(cr, cx + 24, h * 0.29);
                   cairo_line_to(cr, cx + 24, h * 0.1);
                   cairo_curve_to(cr, cx + 24, h * 0.04, cx + 16, h * 0.03, cx + 8, h * 0.03);
                   cairo_line_to(cr, cx - 40, h * 0.12);
                   cairo_line_to(cr, cx - 40, h * 0.22);
                   cairo_line_to(cr, cx - 8, h * 0.22);
                   cairo_line_to(cr, cx - 8, h * 0.29);
                   cairo_close_path(cr);
               },
               {.fill = head, .outline = 3.5});
    // The trigger starts on the lower edge of the head, at 0.22 of the height, and is painted over
    // it.
    paintShape(cr,
               [&] {
                   cairo_move_to(cr, cx - 4, h * 0.22);
                   cairo_curve_to(cr, cx - 10, h * 0.3, cx - 18, h * 0.32, cx - 20, h * 0.3);
                   cairo_line_to(cr, cx - 16, h * 0.22);
                   cairo_close_path(cr);
               },
               {.fill = darker(head, 0.15), .outline = 2.5, .shadow = false});
}

// A drop of dye in white and greys: the level tints it with the swatch's colour.
void drawDyeDrop(cairo_t* cr, int w, int h, const Params&) {
    const double cx = w / 2.0;
    auto drop = [&] {
        cairo_move_to(cr, cx, h * 0.06);
        cairo_curve_to(cr, cx + w * 0.12, h * 0.3, cx + w * 0.44, h * 0.46, cx + w * 0.44, h * 0.66);
        cairo_curve_to(cr, cx + w * 0.44, h * 0.86, cx + w * 0.24, h * 0.95, cx, h * 0.95);
        cairo_curve_to(cr, cx - w * 0.24, h * 0.95, cx - w * 0.44, h * 0.86, cx - w * 0.44, h * 0.66);
        cairo_curve_to(cr, cx - w * 0.44, h * 0.46, cx - w * 0.12, h * 0.3, cx, h * 0.06);
        cairo_close_path(cr);
    };
    // The general gloss is off because a highlight of its own is painted afterwards.
    paintShape(cr, drop, {.fill = {0.92, 0.92, 0.92, 1}, .outline = 3.5, .gloss = false, .shade = 0.1});
    cairo_new_path(cr);
    pathEllipse(cr, cx - w * 0.18, h * 0.6, w * 0.08, h * 0.12);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_fill(cr);
}

// ------------------------------------------------------------------ sounds

// Two blades meeting: a bright metallic click with a short hiss, twice.
bool makeSnip(const Params& p, SoundBuffer& out, std::string&) {
    Dice dice(p.seed());
    // The buffer starts silent and the clicks are added into it. The second one ends at 0.16 s, so
    // about 60 ms of silence remain at the end.
    out.samples.assign(static_cast<size_t>(0.22 * kRate), 0);
    for (double t0 : {0.0, 0.09}) {
        size_t start = static_cast<size_t>(t0 * kRate);
        // The filter state starts afresh for each click, while the dice run on, so the two clicks
        // get different noise.
        double hp = 0, last = 0;
        for (size_t i = 0; i < static_cast<size_t>(0.07 * kRate) && start + i < out.samples.size(); ++i) {
            double t = i / static_cast<double>(kRate);
            double n = noiseSample(dice);
            // A one-pole high-pass: it passes on changes between samples and lets steady levels
            // die away, which leaves the hiss.
            hp = 0.85 * (hp + n - last);
            last = n;
            double ring = std::sin(2 * kPi * 3400 * t) * 0.5 + std::sin(2 * kPi * 5100 * t) * 0.3;
            // The decay constant is 12 ms, so at the 70 ms cut-off the level is down to about
            // 0.003 and the click ends without a step.
            out.samples[start + i] += static_cast<float>(std::exp(-t / 0.012) * (hp * 0.8 + ring));
        }
    }
    normalise(out.samples, p.number("volume"));
    // The first click begins at sample 0, so this short fade softens its onset.
    fadeEdges(out.samples, 0.002);
    return true;
}

// The dryer's steady rush of air over a motor hum; both ends meet so it loops.
bool makeBlower(const Params& p, SoundBuffer& out, std::string&) {
    const double dur = p.number("dur");
    Dice dice(p.seed());
    const size_t n = static_cast<size_t>(dur * kRate);
    out.samples.assign(n, 0);
    double low = 0, band = 0;
    // Smoothing factor for a cutoff of 1400 Hz, about 0.18 at this rate.
    const double k = 1 - std::exp(-2 * kPi * 1400.0 / kRate);
    // Whole cycles of the hum in the loop, so its end joins its start.
    const double hum = std::round(110 * dur) / dur;
    for (size_t i = 0; i < n; ++i) {
        double t = i / static_cast<double>(kRate);
        low += k * (noiseSample(dice) - low);
        // The same low-pass again on the output of the first, for a steeper fall towards the
        // highs. Despite its name, `band` has no low cut.
        band += k * (low - band);
        // The 2.6 lifts the noise, which two filters have weakened, above the hum; the last term
        // is a quieter tone an octave higher.
        double v = band * 2.6 + 0.18 * std::sin(2 * kPi * hum * t) + 0.08 * std::sin(4 * kPi * hum * t);
        out.samples[i] = static_cast<float>(v);
    }
    // Cross-fade the last 50 ms into the first so the noise has no seam either.
    const size_t x = static_cast<size_t>(0.05 * kRate);
    // The result opens with sample n - x, the direct successor of the last one kept, and then
    // glides over to the original start. Reads stay ahead of writes, so working in place is fine.
    // The duration has to exceed 0.05 s, or n - x would not leave any samples.
    for (size_t i = 0; i < x; ++i) {
        float g = static_cast<float>(i) / static_cast<float>(x);
        out.samples[i] = out.samples[i] * g + out.samples[n - x + i] * (1 - g);
    }
    // Drops the tail that now lives in the start, so the default 2 s come out as 1.95 s. No edge
    // fade follows here: it would put a dip at the loop point.
    out.samples.resize(n - x);
    normalise(out.samples, p.number("volume"));
    return true;
}

// A short bright hiss: a pump of the spray bottle.
bool makeHiss(const Params& p, SoundBuffer& out, std::string&) {
    const double dur = p.number("dur");
    Dice dice(p.seed());
    out.samples.assign(static_cast<size_t>(dur * kRate), 0);
    double hp = 0, last = 0;
    for (size_t i = 0; i < out.samples.size(); ++i) {
        double u = i / static_cast<double>(out.samples.size());
        double n = noiseSample(dice);
        // The same high-pass as in makeSnip, but 0.9 lets a little more of the low end through.
        hp = 0.9 * (hp + n - last);
        last = n;
        // Rises linearly over the first 8 percent, then falls away along a curve: 0.47 at u =
        // 0.04, 0.88 at 0.08 and 0.35 at 0.5. It reaches towards zero at the end, so the hiss dies
        // out by itself.
        double env = std::min(1.0, u / 0.08) * std::pow(1 - u, 1.5);
        out.samples[i] = static_cast<float>(env * hp);
    }
    normalise(out.samples, p.number("volume"));
    fadeEdges(out.samples, 0.003);
    return true;
}

using T = ParamType;
// A static object, so the table is handed over while the program starts, without a call from
// elsewhere in this code. Parameter names must match the strings the functions ask for, and
// defaults are written as text. Pictures give a drawing function; sounds pass nullptr in that
// place and their maker after it. An empty list marks a picture that takes no parameters.
const RecipeRegistrar registrar{{
    {AssetKind::Picture,
     "hairsalon_hair",
     {{"length", T::Choice, "long", "long|bob"},
      {"look", T::Choice, "messy", "messy|cream|combed|silky|cut|styled"},
      {"part", T::Choice, "main", "main|back|left|right"}},
     drawHair},
    {AssetKind::Picture, "hairsalon_face", {}, drawFace},
    {AssetKind::Picture, "hairsalon_eyes", {}, drawEyes},
    {AssetKind::Picture, "hairsalon_brows", {}, drawBrows},
    {AssetKind::Picture, "hairsalon_lips", {}, drawLips},
    {AssetKind::Picture,
     "hairsalon_body",
     {{"tail", T::Colour, "teal"}, {"top", T::Colour, "lilac"}},
     drawBody},
    {AssetKind::Picture,
     "hairsalon_backdrop",
     {{"top", T::Colour, "#fbe3f0"},
      {"bottom", T::Colour, "#8fc8e8"},
      {"sand", T::Colour, "sand"},
      {"coral", T::Colour, "coral"},
      {"weed", T::Colour, "teal"},
      {"floor", T::Number, "0.82"},
      {"frame", T::Colour, "pink"},
      {"chair", T::Colour, "lavender"}},
     drawBackdrop},
    {AssetKind::Picture, "hairsalon_panel", {{"colour", T::Colour, "lavender"}}, drawToolPanel},
    {AssetKind::Picture,
     "hairsalon_butter",
     {{"colour", T::Colour, "aqua"}, {"cream", T::Colour, "cream"}},
     drawButterPot},
    {AssetKind::Picture, "hairsalon_comb", {{"colour", T::Colour, "coral"}}, drawComb},
    {AssetKind::Picture, "hairsalon_brush", {{"colour", T::Colour, "lilac"}}, drawBrush},
    {AssetKind::Picture,
     "hairsalon_scissors",
     {{"colour", T::Colour, "coral"}, {"open", T::Number, "30"}},
     drawScissors},
    {AssetKind::Picture, "hairsalon_palette", {{"colour", T::Colour, "peach"}}, drawPalette},
    {AssetKind::Picture,
     "hairsalon_dryer",
     {{"colour", T::Colour, "lilac"},
      {"scale", T::Number, "1"},
      {"tip_x", T::Number, "10"},
      {"tip_y", T::Number, "50"}},
     drawDryer},
    {AssetKind::Picture,
     "hairsalon_spray",
     {{"colour", T::Colour, "mint"}, {"head", T::Colour, "pink"}},
     drawSprayBottle},
    {AssetKind::Picture, "hairsalon_dye", {}, drawDyeDrop},
    {AssetKind::Sound, "hairsalon_snip", {{"volume", T::Number, "0.8"}}, nullptr, makeSnip},
    {AssetKind::Sound,
     "hairsalon_blower",
     {{"dur", T::Number, "2"}, {"volume", T::Number, "0.5"}},
     nullptr,
     makeBlower},
    {AssetKind::Sound,
     "hairsalon_hiss",
     {{"dur", T::Number, "0.45"}, {"volume", T::Number, "0.6"}},
     nullptr,
     makeHiss},
}};

}  // namespace
}  // namespace assetgen
