// The face spa's pictures and its two looping sounds.
//
// The face is a close-up laid out in the level's own units: the face pictures (the face itself,
// its eyes, brows, hair, the dirt, the foam, the face pack and the water) are drawn in one shared
// "face space" and each picture is told where its sprite stands (`x`, `y`), so every piece lands
// on the same face. Face space has its origin at the middle of the face, (394, 560) in the level,
// x to the right and y down, one unit per pixel.
//
// The tools are drawn so that the point the level tests sits on the tool's working end: the
// soap's and the brush's top edge less 25, the shower head at the left edge 70 below the top, the
// tweezers' tips at (13, 14) from the top-left corner, the sponge's top edge, the steamer's nozzle
// at 19 right of the middle and 14 below the top.
#include <cmath>
#include <functional>
#include <vector>

#include "generator/Painter.h"
#include "generator/Recipes.h"

namespace assetgen {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Samples per second; makeLoop turns seconds into sample counts with it, so 0.25 s is 11025
// samples.
constexpr int kRate = 44100;

struct Pt {
    double x, y;
};

// ------------------------------------------------------------------ face space

constexpr Pt kFaceCentre{394, 560};
// Index 0 is the eye on the left of the picture, and the loops below turn that index into side -1.
// drawEyeballs has the distance 105 written out and has to be kept in step by hand.
constexpr Pt kEyes[2] = {{-105, -24}, {105, -24}};
// Half the width and half the height of an eye hole. The lash line, the closed lids, the cleared
// area and the skin clip are each this size plus or minus a few pixels, so a change here moves
// them together.
constexpr double kEyeHoleRx = 46, kEyeHoleRy = 34;

const Rgba kInk{0.17, 0.22, 0.40, 1};

// Moves the origin to the middle of the face, given where the picture's sprite stands.
void toFaceSpace(cairo_t* cr, int w, int h, const Params& p) {
    // Level y runs up and picture y runs down, hence the opposite signs. A sprite at (394, 560)
    // has the origin at its middle; one standing at y = 650 has it 90 below its middle. The shift
    // stays on the context, so this is called once, before any drawing in face space.
    cairo_translate(cr, kFaceCentre.x - p.number("x") + w / 2.0, p.number("y") - kFaceCentre.y + h / 2.0);
}

// The head's outline: a soft egg, wide at the cheeks, with a round chin. `grow` widens it.
void headPath(cairo_t* cr, double grow = 0) {
    // The outline scales about (0, 10), so it grows evenly round the middle of the head: grow = -6
    // gives a factor of about 0.97 and pulls the cheek at 207 in to about 201. Cairo stores points
    // already transformed, and restore does not drop the path, so the outline outlives the
    // restore. It adds to the current path, which lets callers append holes.
    cairo_save(cr);
    cairo_translate(cr, 0, 10);
    double k = 1 + grow / 210.0;
    cairo_scale(cr, k, k);
    cairo_translate(cr, 0, -10);
    cairo_move_to(cr, 0, -258);
    cairo_curve_to(cr, 120, -258, 205, -190, 207, -60);
    cairo_curve_to(cr, 210, 60, 185, 150, 130, 215);
    cairo_curve_to(cr, 90, 258, 40, 274, 0, 274);
    cairo_curve_to(cr, -40, 274, -90, 258, -130, 215);
    cairo_curve_to(cr, -185, 150, -210, 60, -207, -60);
    cairo_curve_to(cr, -205, -190, -120, -258, 0, -258);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// An ellipse drawn the other way round: inside a shape drawn with pathEllipse it cuts a hole.
void pathEllipseHole(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    // Under cairo's default winding rule the reversed circle cancels the outer shape's count to
    // zero, so the inside stays empty. headPath runs clockwise on the screen, as cairo_arc does,
    // and turning either direction round would fill the hole. The new sub-path prevents a line
    // from the shape's last point to the circle.
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 0, 0, 1, 2 * kPi, 0);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void fill(cairo_t* cr, const Rgba& c) {
    setColour(cr, c);
    // Filling uses up the current path, so a shape that also needs an outline has to use
    // cairo_fill_preserve, as drawCovering does.
    cairo_fill(cr);
}

void strokeLine(cairo_t* cr, const Rgba& c, double width) {
    setColour(cr, c);
    cairo_set_line_width(cr, width);
    // The cap, the join and the width stay set on the context afterwards. Round caps give short
    // strokes such as lashes and stray hairs soft ends.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Clips to the face without the eyes and the mouth: where foam, face pack and water may go.
void clipToSkin(cairo_t* cr, double grow) {
    // Starts from an empty path so that leftovers do not become part of the clip. The eye gaps are
    // 10 wider on each side than the holes and sit 2 lower, which leaves a bare rim of 56 by 44
    // half sizes. The clip stays until the caller restores the context; drawCovering does so,
    // while the smudges and patches are the last things on their canvas.
    cairo_new_path(cr);
    headPath(cr, grow);
    for (const Pt& e : kEyes) pathEllipseHole(cr, e.x, e.y + 2, kEyeHoleRx + 10, kEyeHoleRy + 10);
    pathEllipseHole(cr, 0, 142, 36, 18);
    cairo_clip(cr);
}

// ------------------------------------------------------------------ the face

void paintBackHair(cairo_t* cr, const Rgba& hair) {
    // Painted before everything else, since it spreads behind the whole head. Like the shoulders
    // it ends at y = 560, which is level y 0 because the face's middle stands at 560.
    paintShape(cr,
               [&] {
                   cairo_move_to(cr, 0, -318);
                   cairo_curve_to(cr, 190, -318, 290, -200, 262, -20);
                   cairo_curve_to(cr, 250, 90, 300, 180, 276, 300);
                   cairo_curve_to(cr, 262, 380, 300, 440, 292, 560);
                   cairo_line_to(cr, -292, 560);
                   cairo_curve_to(cr, -300, 440, -262, 380, -276, 300);
                   cairo_curve_to(cr, -300, 180, -250, 90, -262, -20);
                   cairo_curve_to(cr, -290, -200, -190, -318, 0, -318);
                   cairo_close_path(cr);
               },
               {.fill = hair, .outline = 5, .gloss = false, .shade = 0.25});
}

void paintNeckAndShoulders(cairo_t* cr, const Rgba& skin) {
    // The neck starts at y = 220, above the chin at 274, so the head painted later hides its flat
    // top edge.
    paintShape(cr,
               [&] {
                   cairo_move_to(cr, -64, 220);
                   cairo_line_to(cr, 64, 220);
                   cairo_curve_to(cr, 62, 330, 80, 380, 200, 410);
                   cairo_curve_to(cr, 280, 430, 310, 480, 316, 560);
                   cairo_line_to(cr, -316, 560);
                   cairo_curve_to(cr, -310, 480, -280, 430, -200, 410);
                   cairo_curve_to(cr, -80, 380, -62, 330, -64, 220);
                   cairo_close_path(cr);
               },
               {.fill = skin, .outline = 4, .shadow = false, .gloss = false, .shade = 0.05});
    // A shell top's straps, so she reads as the mermaid of the title.
    for (int side : {-1, 1}) {
        strokeSoft(
            cr,
            [&] {
                // Multiplying x by side mirrors one set of numbers, so the straps stay
                // symmetrical: one runs from 150 to 140, the other from -150 to -140.
                cairo_move_to(cr, side * 150, 418);
                cairo_curve_to(cr, side * 170, 470, side * 160, 520, side * 140, 560);
            },
            paletteColour("lilac"), 14, 3);
    }
}

void paintEarFins(cairo_t* cr, const Rgba& fin) {
    for (int side : {-1, 1}) {
        paintShape(cr,
                   [&] {
                       // The fin's root lies at 196 to 198, inside the head's half width of about
                       // 207. The head is painted afterwards and covers the root, so the fin seems
                       // to grow from behind it.
                       cairo_move_to(cr, side * 196, -50);
                       cairo_curve_to(cr, side * 250, -110, side * 290, -90, side * 282, -60);
                       cairo_curve_to(cr, side * 300, -40, side * 280, -10, side * 296, 10);
                       cairo_curve_to(cr, side * 270, 40, side * 230, 30, side * 198, 20);
                       cairo_close_path(cr);
                   },
                   {.fill = fin, .outline = 4, .gloss = false});
        cairo_new_path(cr);
        // The three rays fan out from one point: their ends are (262, -70), (270, -35) and (278,
        // 0), mirrored for the other side.
        for (int k = 0; k < 3; ++k) {
            cairo_move_to(cr, side * 205, -15);
            cairo_line_to(cr, side * (262 + 8 * k), -70 + 35 * k);
        }
        strokeLine(cr, withAlpha(outlineOf(fin), 0.5), 3);
    }
}

void paintHeadWithEyeHoles(cairo_t* cr, const Rgba& skin) {
    paintShape(cr,
               [&] {
                   // The holes belong to the same path as the head, so the skin is filled round
                   // them. Painting eyes on top would not do, as the irises and whites are
                   // separate pictures.
                   headPath(cr);
                   for (const Pt& e : kEyes) pathEllipseHole(cr, e.x, e.y, kEyeHoleRx, kEyeHoleRy);
               },
               {.fill = skin, .outline = 5, .shadow = false, .gloss = false, .shade = 0.08});
}

void paintLashLines(cairo_t* cr) {
    for (int i = 0; i < 2; ++i) {
        const Pt e = kEyes[i];
        const int side = i == 0 ? -1 : 1;
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, e.x, e.y);
        // A unit circle is stretched to the eye's shape and the scale is undone before the stroke;
        // otherwise the line would be stretched too and come out thicker at the sides than at the
        // top. With y pointing down, the angles from 1.06 to 1.94 pi are the upper half.
        cairo_scale(cr, kEyeHoleRx + 1, kEyeHoleRy + 1);
        cairo_arc(cr, 0, 0, 1, 1.06 * kPi, 1.94 * kPi);
        cairo_restore(cr);
        strokeLine(cr, kInk, 7);
        // Three lashes at the outer corner.
        cairo_new_path(cr);
        for (int k = 0; k < 3; ++k) {
            // The angles start just above the outer corner and climb along the upper rim, mirrored
            // for the two eyes. For the first lash cos 0.15 puts the root about 45.5 outwards and
            // 5 up; each following lash is 3 taller: 12, 15, then 18.
            double a = (side < 0 ? kPi + 0.15 + k * 0.28 : -0.15 - k * 0.28);
            double x = e.x + std::cos(a) * kEyeHoleRx, y = e.y + std::sin(a) * kEyeHoleRy;
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + side * 14, y - 12 - 3 * k);
        }
        strokeLine(cr, kInk, 4.5);
    }
}

void paintNoseAndMouth(cairo_t* cr) {
    const Rgba line{0.85, 0.55, 0.5, 1};
    cairo_new_path(cr);
    cairo_move_to(cr, -4, 10);
    cairo_curve_to(cr, 2, 30, 10, 45, 6, 56);
    strokeLine(cr, withAlpha(line, 0.6), 3);
    cairo_new_path(cr);
    // From 0.15 to 0.85 pi is the lower part of the circle, as y points down.
    cairo_arc(cr, 0, 50, 14, 0.15 * kPi, 0.85 * kPi);
    strokeLine(cr, line, 4);
    // An open smile with a tongue.
    paintShape(cr,
               [&] {
                   cairo_move_to(cr, -34, 132);
                   // The lower lip's curve dips to y = 159 in the middle and the upper one to 138,
                   // since a curve with both control points at one height goes three quarters of
                   // the way to it. The tongue, from 146 to 158, fits between them.
                   cairo_curve_to(cr, -20, 168, 20, 168, 34, 132);
                   cairo_curve_to(cr, 12, 140, -12, 140, -34, 132);
                   cairo_close_path(cr);
               },
               {.fill = Rgba{0.86, 0.37, 0.48, 1}, .outline = 3.5, .shadow = false, .gloss = false});
    cairo_new_path(cr);
    pathEllipse(cr, 0, 152, 13, 6);
    fill(cr, Rgba{1, 0.62, 0.68, 1});
}

void paintCheeks(cairo_t* cr) {
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        pathEllipse(cr, side * 138, 62, 34, 18);
        fill(cr, withAlpha(paletteColour("blush"), 0.45));
    }
}

// The face with holes where the eye whites show through, her hair behind, ears, neck.
void drawFace(cairo_t* cr, int w, int h, const Params& p) {
    toFaceSpace(cr, w, h, p);
    const Rgba skin = p.colour("skin"), hair = p.colour("hair");
    // The layers go from back to front: hair, neck, fins, then the head that covers their inner
    // edges. Cheeks, mouth and lashes follow the clearing of the eye holes, because a part painted
    // earlier would lose whatever reaches into them.
    paintBackHair(cr, hair);
    paintNeckAndShoulders(cr, skin);
    paintEarFins(cr, p.colour("fin"));
    paintHeadWithEyeHoles(cr, skin);
    // Nothing behind the head may show in the holes: the eye whites lie below this picture.
    cairo_save(cr);
    // This operator erases to full transparency instead of painting. The restore brings normal
    // painting back; without it the cheeks and the mouth would rub out the face.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    // One pixel smaller than the holes, so the skin's edge is not eaten away. The lash line is 7
    // wide and reaches in to about 43.5 from the eye's middle, inside the cleared 45, which is why
    // it comes after this step.
    for (const Pt& e : kEyes) pathEllipse(cr, e.x, e.y, kEyeHoleRx - 1, kEyeHoleRy - 1);
    cairo_fill(cr);
    cairo_restore(cr);
    paintCheeks(cr);
    paintNoseAndMouth(cr);
    paintLashLines(cr);
}

// One eye white, a little larger than the hole in the face.
void drawEyeWhite(cairo_t* cr, int w, int h, const Params&) {
    const double cx = w / 2.0, cy = h / 2.0;
    // The shade at the top fades to plain white by 35 percent of the height, like a shadow cast by
    // the lid. The eye fills its own picture and does not use face space.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.82, 0.88, 0.96, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.35, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 1);
    pathEllipse(cr, cx, cy, w / 2.0 - 1, h / 2.0 - 1);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so dropping this one after use frees it
    // at the right time.
    cairo_pattern_destroy(g);
}

// Both irises in one picture, 105 either side of its middle.
void drawEyeballs(cairo_t* cr, int w, int h, const Params& p) {
    // The radius is 30 at most and shrinks to fit low pictures: a height of 50 gives 23. For both
    // irises to show whole at radius 30 the picture has to be at least 2 * (105 + 30) = 270 wide.
    const double cy = h / 2.0, r = std::min(30.0, h / 2.0 - 2);
    const Rgba iris = p.colour("iris");
    for (int side : {-1, 1}) {
        const double cx = w / 2.0 + side * 105;
        cairo_new_path(cr);
        pathCircle(cr, cx, cy, r);
        // The gradient spans just the iris, dark at the top and the chosen colour at the bottom.
        // It is made anew in each round, and released there too.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - r, 0, cy + r);
        cairo_pattern_add_color_stop_rgba(g, 0, 0.13, 0.17, 0.33, 1);
        cairo_pattern_add_color_stop_rgba(g, 1, iris.r, iris.g, iris.b, 1);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        pathCircle(cr, cx, cy + 2, r * 0.42);
        fill(cr, Rgba{0.08, 0.1, 0.22, 1});
        // The two highlights are gathered into one path and filled together, a large one at the
        // upper left and a small one at the lower right.
        pathCircle(cr, cx - r * 0.35, cy - r * 0.38, r * 0.3);
        pathCircle(cr, cx + r * 0.4, cy + r * 0.35, r * 0.13);
        fill(cr, Rgba{1, 1, 1, 0.95});
    }
}

// Closed lids over both eyes: the blink.
void drawEyesShut(cairo_t* cr, int w, int h, const Params& p) {
    toFaceSpace(cr, w, h, p);
    const Rgba skin = p.colour("skin");
    for (int i = 0; i < 2; ++i) {
        const Pt e = kEyes[i];
        const int side = i == 0 ? -1 : 1;
        cairo_new_path(cr);
        // The lid is 5 larger than the hole, 51 by 39, to hide the open eye's lash line as well:
        // that line's outer edge lies at 46 + 1 + 3.5 = 50.5 across and 38.5 up.
        pathEllipse(cr, e.x, e.y, kEyeHoleRx + 5, kEyeHoleRy + 5);
        fill(cr, skin);
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, e.x, e.y - 4);
        cairo_scale(cr, kEyeHoleRx, kEyeHoleRy * 0.7);
        // Going backwards from 0.95 to 0.05 pi passes through the bottom of the circle, so the
        // closed lid curves downwards.
        cairo_arc_negative(cr, 0, 0, 1, 0.95 * kPi, 0.05 * kPi);
        cairo_restore(cr);
        strokeLine(cr, kInk, 6);
        cairo_new_path(cr);
        for (int k = 0; k < 3; ++k) {
            // The roots follow the lid line from the outer corner inwards: 40, 28 and 16 from the
            // eye's middle, at 6, 12 and 18 below it. If the arc above changes, these numbers have
            // to follow it.
            double x = e.x + side * (kEyeHoleRx - 6 - 12 * k);
            double y = e.y + 6 + 6 * k;
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + side * 8, y + 12);
        }
        strokeLine(cr, kInk, 4);
    }
}

// Both neat brows, 105 either side of the face's middle.
void drawBrows(cairo_t* cr, int w, int h, const Params& p) {
    toFaceSpace(cr, w, h, p);
    const Rgba brow = p.colour("colour");
    for (int side : {-1, 1}) {
        paintShape(cr,
                   [&] {
                       // The brow starts as a blunt end 8 high at x = 52 and tapers to a point at
                       // 160, where the upper and the lower curve meet.
                       cairo_move_to(cr, side * 52, -88);
                       cairo_curve_to(cr, side * 80, -112, side * 130, -118, side * 160, -90);
                       cairo_curve_to(cr, side * 130, -104, side * 85, -100, side * 52, -80);
                       cairo_close_path(cr);
                   },
                   {.fill = brow, .outline = 2.5, .shadow = false, .gloss = false, .shade = 0.2});
    }
}

// Stray hairs sticking out round one brow (side -1 left, 1 right): what the tweezers pluck.
void drawStrayBrow(cairo_t* cr, int w, int h, const Params& p) {
    toFaceSpace(cr, w, h, p);
    const int side = p.text("side") == "left" ? -1 : 1;
    const Rgba c = p.colour("colour");
    // Each draw moves the sequence on, so adding, removing or reordering a draw inside the loop
    // changes every hair after it for the same seed.
    Dice dice(p.seed());
    // Unruly hairs above and below the brow line, leaning every way.
    cairo_new_path(cr);
    for (int k = 0; k < 24; ++k) {
        // One random place within each of 24 equal slots keeps the hairs uneven but leaves no bald
        // stretch. f stays between 0 and 1, which puts x between 56 and 160 along the brow.
        const double f = (k + dice.range(0, 1)) / 24.0;
        const double x = side * (56 + f * 104);
        // The line arches with the brow: -92 at both ends and -112 in the middle.
        const double line = -92 - 20 * std::sin(f * kPi);
        // Two hairs out of three grow above the line and one below it, so 16 and 8. Those above
        // start 4 to 9 over the line and point up, give or take 0.9 radians; those below start 7
        // to 12 under it and point down.
        const bool above = k % 3 != 2;
        const double y = line + (above ? -dice.range(4, 9) : dice.range(7, 12));
        const double a = (above ? -kPi / 2 : kPi / 2) + dice.range(-0.9, 0.9);
        const double len = dice.range(9, 16);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + std::cos(a) * len * 0.5 + 2, y + std::sin(a) * len * 0.5,
                       x + std::cos(a) * len, y + std::sin(a) * len, x + std::cos(a) * len + 2,
                       y + std::sin(a) * len);
    }
    strokeLine(cr, c, 3);
}

// One plucked hair falling.
void drawBrowDrop(cairo_t* cr, int w, int h, const Params& p) {
    cairo_new_path(cr);
    // Coordinates are fractions of the picture, so the hair scales with it. The pale dot added
    // below marks the root, at the point where the curve starts.
    cairo_move_to(cr, w * 0.25, h * 0.8);
    cairo_curve_to(cr, w * 0.35, h * 0.3, w * 0.6, h * 0.6, w * 0.75, h * 0.2);
    strokeLine(cr, p.colour("colour"), 3.5);
    cairo_new_path(cr);
    pathCircle(cr, w * 0.25, h * 0.8, 2.5);
    fill(cr, lighter(p.colour("colour"), 0.4));
}

// The front hair: the fringe, locks along both cheeks and a spa headband with a starfish.
void drawFrontHair(cairo_t* cr, int w, int h, const Params& p) {
    toFaceSpace(cr, w, h, p);
    const Rgba hair = p.colour("hair");
    paintShape(cr,
               [&] {
                   cairo_move_to(cr, -210, -90);
                   cairo_curve_to(cr, -236, -230, -150, -322, 0, -322);
                   cairo_curve_to(cr, 150, -322, 236, -230, 210, -90);
                   // The fringe: rounded locks from right to left, ending above the forehead.
                   const double valleys[] = {170, 115, 58, 0, -58, -115, -170};
                   const double valleyY = -246, tipY = -208;
                   // This curve ends at the first valley, x = 170, and the one after the loop
                   // starts from the last, -170. Changing either end of the list means changing
                   // its neighbouring curve as well.
                   cairo_curve_to(cr, 204, -130, 190, -200, 170, valleyY);
                   // Seven valleys make six locks, so the loop stops one short of the end; i + 1
                   // is the valley where the lock finishes.
                   for (size_t i = 0; i + 1 < std::size(valleys); ++i) {
                       const double x0 = valleys[i], x1 = valleys[i + 1];
                       // With both control points at one depth a curve reaches only three quarters
                       // of the way to it, so the depth is set further down to make the lock end
                       // at tipY. Here it is -246 + 38 / 0.75, about -195.3, and the lock's lowest
                       // point comes out at -208.
                       const double depth = valleyY + (tipY - valleyY) / 0.75;
                       cairo_curve_to(cr, x0 - 4, depth, x1 + 4, depth, x1, valleyY);
                   }
                   cairo_curve_to(cr, -190, -200, -204, -130, -210, -90);
                   cairo_close_path(cr);
               },
               {.fill = hair, .outline = 5, .gloss = true, .shade = 0.3});
    // Locks along the cheeks, over the ear fins' roots.
    for (int side : {-1, 1}) {
        paintShape(cr,
                   [&] {
                       cairo_move_to(cr, side * 186, -200);
                       cairo_curve_to(cr, side * 240, -120, side * 215, 0, side * 232, 110);
                       cairo_curve_to(cr, side * 198, 60, side * 186, -40, side * 176, -120);
                       cairo_close_path(cr);
                   },
                   {.fill = hair, .outline = 4, .shadow = false, .gloss = false, .shade = 0.2});
    }
    // The headband: a soft towel band across the top of the head.
    const Rgba band = p.colour("band");
    // The arc runs over the top of a circle round (0, -120), so its crown lies at -316. The
    // stitching below uses the same circle but stops a little earlier at both ends, so it stays on
    // the band.
    strokeSoft(
        cr, [&] { cairo_arc(cr, 0, -120, 196, -0.93 * kPi, -0.07 * kPi); }, band, 34, 4);
    cairo_new_path(cr);
    cairo_arc(cr, 0, -120, 196, -0.9 * kPi, -0.1 * kPi);
    setColour(cr, withAlpha(Rgba{1, 1, 1, 1}, 0.7));
    cairo_set_line_width(cr, 4);
    const double dash[] = {10, 10};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_stroke(cr);
    // The dash pattern would otherwise stay on the context and break up the outline of the
    // starfish painted next.
    cairo_set_dash(cr, nullptr, 0, 0);
    paintShape(cr, [&] { pathStar(cr, 120, -290, 34, 15, 5, 0.2); },
               {.fill = paletteColour("sun"), .outline = 3});
    cairo_new_path(cr);
    pathCircle(cr, 120, -288, 6);
    fill(cr, paletteColour("coral"));
}

// ------------------------------------------------------------------ dirt and coverings

// Muddy smudges all over the face (the soap washes them off).
void drawSmudges(cairo_t* cr, int w, int h, const Params& p) {
    toFaceSpace(cr, w, h, p);
    const Rgba mud = p.colour("colour");
    Dice dice(p.seed());
    // Shrinking the head by 6 keeps the mud off its outline, which is 5 wide. Spots near the eyes
    // or the mouth are cut by the same clip, so their places need not avoid them.
    clipToSkin(cr, -6);
    const Pt spots[] = {{-60, -170}, {90, -150}, {0, -120}, {-150, 30}, {-110, 110}, {150, 20},
                        {120, 120},  {0, 215},   {-40, 70}, {60, 200},  {-170, -60}, {175, -70}};
    for (const Pt& s : spots) {
        const double r = dice.range(26, 40);
        cairo_new_path(cr);
        // The five circles share one path and one fill, so the see-through mud has the same
        // strength where they overlap. The specks after them are filled one at a time and do
        // darken where they cross, and they scatter wider, up to 1.3 r sideways.
        for (int k = 0; k < 5; ++k) {
            pathCircle(cr, s.x + dice.range(-r, r) * 0.7, s.y + dice.range(-r, r) * 0.5,
                       r * dice.range(0.45, 0.75));
        }
        fill(cr, withAlpha(mud, 0.42));
        for (int k = 0; k < 6; ++k) {
            cairo_new_path(cr);
            pathCircle(cr, s.x + dice.range(-r, r) * 1.3, s.y + dice.range(-r, r), dice.range(2, 4.5));
            fill(cr, withAlpha(darker(mud, 0.2), 0.6));
        }
    }
}

// Dull grey patches and specks on the cheeks, nose and chin (the face pack clears them).
void drawDullPatches(cairo_t* cr, int w, int h, const Params& p) {
    toFaceSpace(cr, w, h, p);
    const Rgba c = p.colour("colour");
    Dice dice(p.seed());
    // The clip trims the patches at the edge of the face. With half sizes of at most 52 by 32
    // their places already keep clear of the eye and mouth gaps: the patch on the chin starts at
    // 210 - 32 = 178, below the mouth gap's end at 160.
    clipToSkin(cr, -6);
    const Pt patches[] = {{-140, 70}, {150, 60}, {0, 50}, {0, 210}, {-90, 170}, {95, 175}};
    for (const Pt& s : patches) {
        cairo_new_path(cr);
        pathEllipse(cr, s.x, s.y, dice.range(38, 52), dice.range(24, 32));
        fill(cr, withAlpha(c, 0.38));
        for (int k = 0; k < 7; ++k) {
            cairo_new_path(cr);
            pathCircle(cr, s.x + dice.range(-36, 36), s.y + dice.range(-20, 20), dice.range(2.5, 4));
            fill(cr, withAlpha(darker(c, 0.35), 0.55));
        }
    }
}

// Blackheads on the nose (the nose strip pulls them out).
void drawBlackheads(cairo_t* cr, int w, int h, const Params& p) {
    Dice dice(p.seed());
    const double cx = w / 2.0, cy = h / 2.0;
    cairo_new_path(cr);
    pathEllipse(cr, cx, cy + 2, w * 0.42, h * 0.36);
    fill(cr, withAlpha(Rgba{0.55, 0.5, 0.45, 1}, 0.22));
    for (int k = 0; k < 16; ++k) {
        // The square root spreads the dots evenly over the area; a plain random radius would crowd
        // them in the middle. A draw of 0.25 gives radius 0.5, so a quarter of the dots fall in
        // the inner quarter of the area.
        double a = dice.range(0, 2 * kPi), r = std::sqrt(dice.next());
        cairo_new_path(cr);
        pathCircle(cr, cx + std::cos(a) * r * w * 0.38, cy + std::sin(a) * r * h * 0.3, dice.range(2, 3.4));
        fill(cr, Rgba{0.25, 0.22, 0.24, 0.85});
    }
}

// A tired shadow under one eye.
void drawEyeBag(cairo_t* cr, int w, int h, const Params& p) {
    const Rgba c = p.colour("colour");
    const double cx = w / 2.0;
    cairo_new_path(cr);
    cairo_move_to(cr, 4, h * 0.2);
    // Two curves between the same corners enclose a crescent. Its lower edge reaches about 0.84 of
    // the height although the control points lie at 1.05, so it stays inside the picture. The
    // shape is symmetrical about the middle.
    cairo_curve_to(cr, w * 0.25, h * 1.05, w * 0.75, h * 1.05, w - 4, h * 0.2);
    cairo_curve_to(cr, w * 0.7, h * 0.6, w * 0.3, h * 0.6, 4, h * 0.2);
    cairo_close_path(cr);
    fill(cr, withAlpha(c, 0.55));
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w * 0.28, h * 0.72);
    // The crease dips to 0.84 of the height in the middle, the same as the crescent's lower edge,
    // so it traces that edge.
    cairo_curve_to(cr, cx - w * 0.1, h * 0.88, cx + w * 0.1, h * 0.88, cx + w * 0.28, h * 0.72);
    strokeLine(cr, withAlpha(darker(c, 0.3), 0.6), 2.5);
}

// A red pimple with a pale head.
void drawPimple(cairo_t* cr, int w, int h, const Params&) {
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0;
    cairo_new_path(cr);
    pathCircle(cr, cx, cy, r - 1);
    cairo_pattern_t* halo = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(halo, 0, 0.95, 0.35, 0.38, 0.9);
    cairo_pattern_add_color_stop_rgba(halo, 0.6, 0.95, 0.45, 0.45, 0.6);
    // The halo has faded to nothing at r, so the circle of radius r - 1 shows no hard border on
    // the skin.
    cairo_pattern_add_color_stop_rgba(halo, 1, 1, 0.6, 0.6, 0);
    cairo_set_source(cr, halo);
    cairo_fill(cr);
    cairo_pattern_destroy(halo);
    paintShape(
        cr, [&] { pathCircle(cr, cx, cy, r * 0.5); },
        {.fill = Rgba{0.93, 0.36, 0.4, 1}, .outline = 2, .shadow = false, .gloss = true, .shade = 0.3});
    cairo_new_path(cr);
    pathCircle(cr, cx, cy - r * 0.05, r * 0.2);
    fill(cr, Rgba{1, 0.95, 0.75, 1});
}

// Foam, face pack or water over the whole face (kind), leaving the eyes and mouth free.
void drawCovering(cairo_t* cr, int w, int h, const Params& p) {
    toFaceSpace(cr, w, h, p);
    const std::string kind = p.text("kind");
    const Rgba c = p.colour("colour");
    Dice dice(p.seed());
    cairo_save(cr);
    clipToSkin(cr, -2);
    // A second clip narrows the first: nothing is painted above y = -206, just under the fringe's
    // tips at -208, so the covering stays off the hairline. The save before them and the restore
    // at the end frame both clips.
    cairo_rectangle(cr, -400, -206, 800, 600);
    cairo_clip(cr);
    if (kind == "foam") {
        // The blobs overlap on purpose. Each is filled and outlined before the next, so later ones
        // cover the rims of earlier ones and the pile looks deep. Many centres lie beyond the
        // face, and the clip cuts them so that foam reaches its edge.
        for (int k = 0; k < 150; ++k) {
            double x = dice.range(-215, 215), y = dice.range(-250, 280), r = dice.range(18, 34);
            cairo_new_path(cr);
            pathCircle(cr, x, y, r);
            setColour(cr, mix(c, Rgba{0.85, 0.93, 1, 1}, dice.range(0, 0.5)));
            // Keeps the path so that strokeLine can outline the same circle.
            cairo_fill_preserve(cr);
            strokeLine(cr, withAlpha(Rgba{0.7, 0.8, 0.95, 1}, 0.6), 2);
        }
        for (int k = 0; k < 40; ++k) {
            drawBubble(cr, dice.range(-200, 200), dice.range(-240, 260), dice.range(6, 14), 1);
        }
    } else if (kind == "pack") {
        cairo_new_path(cr);
        // The path is larger than the clip, 4 wider against 2 narrower, so the clip alone sets the
        // edge and no thin strip of skin is left along it.
        headPath(cr, 4);
        fill(cr, c);
        for (int k = 0; k < 90; ++k) {
            cairo_new_path(cr);
            pathCircle(cr, dice.range(-210, 210), dice.range(-250, 280), dice.range(2, 5));
            fill(cr, withAlpha(darker(c, 0.18), 0.6));
        }
        for (int k = 0; k < 14; ++k) {
            cairo_new_path(cr);
            double x = dice.range(-170, 170), y = dice.range(-220, 230);
            cairo_move_to(cr, x - 30, y);
            cairo_curve_to(cr, x - 10, y - 8, x + 10, y - 8, x + 30, y);
            strokeLine(cr, withAlpha(lighter(c, 0.5), 0.8), 5);
        }
    } else {
        // Any kind other than foam and pack ends up here, which by the recipe's list is water. A
        // tint of 0.16 leaves the face visible under the drops.
        cairo_new_path(cr);
        headPath(cr, 4);
        fill(cr, withAlpha(c, 0.16));
        // Wet shine: soft white streaks.
        for (int k = 0; k < 9; ++k) {
            cairo_new_path(cr);
            double x = dice.range(-160, 160), y = dice.range(-180, 220);
            cairo_move_to(cr, x - 26, y + 8);
            cairo_curve_to(cr, x - 10, y - 4, x + 10, y - 4, x + 26, y + 8);
            strokeLine(cr, Rgba{1, 1, 1, 0.55}, 6);
        }
        for (int k = 0; k < 70; ++k) {
            double x = dice.range(-200, 200), y = dice.range(-240, 260), r = dice.range(6, 13);
            cairo_new_path(cr);
            cairo_move_to(cr, x, y - r * 1.7);
            // The right side ends at (x + r, y + 0.2 r), exactly where the half circle starts, and
            // the left side leaves from its other end. The drop therefore closes without a step,
            // with its tip 1.7 r above y.
            cairo_curve_to(cr, x + r * 0.4, y - r, x + r, y - r * 0.3, x + r, y + r * 0.2);
            cairo_arc(cr, x, y + r * 0.2, r, 0, kPi);
            cairo_curve_to(cr, x - r, y - r * 0.3, x - r * 0.4, y - r, x, y - r * 1.7);
            cairo_close_path(cr);
            setColour(cr, withAlpha(c, 0.75));
            cairo_fill_preserve(cr);
            strokeLine(cr, withAlpha(darker(c, 0.3), 0.8), 1.6);
            cairo_new_path(cr);
            pathEllipse(cr, x - r * 0.35, y, r * 0.22, r * 0.35);
            fill(cr, Rgba{1, 1, 1, 0.9});
        }
    }
    cairo_restore(cr);
}

// ------------------------------------------------------------------ the tool panel and tools

// The shelf along the bottom: wider than the widest screen, a scalloped pearly rim on top.
void drawShelf(cairo_t* cr, int w, int h, const Params& p) {
    const Rgba c = p.colour("colour");
    const double top = 36;
    // The slab reaches 10 beyond the left, right and bottom edges, so its outline there falls
    // outside the picture and only the top one is seen.
    paintShape(cr, [&] { cairo_rectangle(cr, -10, top, w + 20, h - top + 10); },
               {.fill = c, .outline = 5, .shadow = false, .gloss = false, .shade = 0.3});
    // Scallops along the rim.
    const double step = 56;
    // The half circles have radius 28 and stand 56 apart, so neighbours just touch. Going one step
    // past the width makes sure the right edge is covered too; at x = 0 only the right half of the
    // first one shows.
    for (double x = 0; x < w + step; x += step) {
        paintShape(cr,
                   [&] {
                       cairo_new_sub_path(cr);
                       cairo_arc(cr, x, top + 2, step / 2, kPi, 2 * kPi);
                       cairo_close_path(cr);
                   },
                   {.fill = lighter(c, 0.35), .outline = 4, .shadow = false, .gloss = false});
    }
    // A row of pearls below the rim.
    for (double x = step / 2; x < w; x += step) {
        cairo_new_path(cr);
        pathCircle(cr, x, top + 26, 6);
        fill(cr, Rgba{1, 1, 1, 0.75});
    }
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, top + 44, w, 6);
    fill(cr, withAlpha(Rgba{1, 1, 1, 1}, 0.3));
}

// A bar of soap with a heart; `foam` puts lather on its top (the end that touches the face),
// `dish` sets it on a shell dish (the panel's picture).
void drawSoap(cairo_t* cr, int w, int h, const Params& p) {
    const Rgba c = p.colour("colour");
    const bool dish = p.text("dish") == "yes", foam = p.text("foam") == "yes";
    // Lather needs room above the bar and the dish needs room below, so each moves its own end. At
    // a height of 100 a foamy bar without a dish spans 32 to 92, and its heart, placed from these
    // two values, is centred at 62 with size 30.
    const double barTop = foam ? h * 0.32 : h * 0.12, barBottom = dish ? h * 0.68 : h * 0.92;
    if (dish) {
        paintShape(cr, [&] { pathEllipse(cr, w / 2.0, h * 0.74, w * 0.47, h * 0.2); },
                   {.fill = paletteColour("aqua"), .outline = 4});
    }
    paintShape(cr, [&] { pathRoundRect(cr, w * 0.12, barTop, w * 0.76, barBottom - barTop, 18); },
               {.fill = c, .outline = 4});
    paintShape(cr, [&] { pathHeart(cr, w / 2.0, (barTop + barBottom) / 2, (barBottom - barTop) * 0.5); },
               {.fill = lighter(c, 0.45), .outline = 2.5, .shadow = false, .gloss = false});
    if (foam) {
        Dice dice(p.seed());
        for (int k = 0; k < 9; ++k) {
            // The nine puffs run from 0.14 to 0.86 of the width, just within the bar's 0.12 to
            // 0.88, and straddle its top edge.
            double x = w * (0.14 + 0.09 * k), y = barTop + dice.range(-6, 6) - 4;
            paintShape(cr, [&] { pathCircle(cr, x, y, dice.range(11, 16)); },
                       {.fill = Rgba{1, 1, 1, 1}, .outline = 2.5, .shadow = false, .gloss = false});
        }
        drawBubble(cr, w * 0.3, h * 0.1, 8, 1);
        drawBubble(cr, w * 0.66, h * 0.08, 6, 1);
    }
}

// The shower standing up: head at the top left spraying to the left, handle down to the right.
void paintShowerUpright(cairo_t* cr, double w, double h, const Rgba& c) {
    const double hx = w * 0.44, hy = h * 0.25, r = w * 0.38;
    strokeSoft(
        cr,
        [&] {
            // The handle begins inside the head's circle and is painted first, so the head covers
            // the joint. Moving it after the head would show the handle's end on top.
            cairo_move_to(cr, hx + r * 0.3, hy + r * 0.5);
            cairo_curve_to(cr, w * 0.62, h * 0.55, w * 0.74, h * 0.7, w * 0.72, h * 0.9);
        },
        c, w * 0.24, 4);
    paintShape(cr, [&] { pathCircle(cr, hx, hy, r); }, {.fill = c, .outline = 4});
    // The spray face, turned to the left.
    paintShape(cr, [&] { pathEllipse(cr, hx - r * 0.35, hy + r * 0.05, r * 0.6, r * 0.85); },
               {.fill = lighter(c, 0.55), .outline = 3, .shadow = false, .gloss = false});
    // Five rows by two columns, centred on the spray face rather than on the head: the columns lie
    // 0.55 r and 0.25 r left of the head's middle, the rows up to 0.56 r above and below it.
    for (int row = -2; row <= 2; ++row) {
        for (int col = 0; col < 2; ++col) {
            cairo_new_path(cr);
            pathCircle(cr, hx - r * (0.55 - 0.3 * col), hy + row * r * 0.28, r * 0.07);
            fill(cr, withAlpha(darker(c, 0.35), 0.9));
        }
    }
}

// The shower, upright while held (`lying` rotates it onto its side for the panel).
void drawShower(cairo_t* cr, int w, int h, const Params& p) {
    const Rgba c = p.colour("colour");
    if (p.text("lying") == "yes") {
        // Moving to the bottom-left corner and turning a quarter anticlockwise sends an upright
        // point (a, b) to (b, h - a). The upright width therefore runs along the picture's height,
        // which is why w and h are swapped in the call. The head ends up on the left and the
        // handle on the right.
        cairo_translate(cr, 0, h);
        cairo_rotate(cr, -kPi / 2);
        paintShowerUpright(cr, h, w, c);
    } else {
        paintShowerUpright(cr, w, h, c);
    }
}

// A folded towel with stripes; `stack` lays two on top of each other for the panel.
void drawTowel(cairo_t* cr, int w, int h, const Params& p) {
    const Rgba c = p.colour("colour");
    const bool stack = p.text("stack") == "yes";
    auto towel = [&](double x, double y, double tw, double th, const Rgba& fillColour) {
        paintShape(cr, [&] { pathRoundRect(cr, x, y, tw, th, th * 0.35); },
                   {.fill = fillColour, .outline = 4});
        for (double f : {0.18, 0.82}) {
            cairo_new_path(cr);
            // The bands stop 3 short of the top and the bottom, so they do not cover the towel's
            // outline.
            cairo_rectangle(cr, x + tw * f - 5, y + 3, 10, th - 6);
            fill(cr, Rgba{1, 1, 1, 0.8});
        }
        cairo_new_path(cr);
        cairo_move_to(cr, x + 10, y + th * 0.5);
        cairo_line_to(cr, x + tw - 10, y + th * 0.5);
        strokeLine(cr, withAlpha(darker(fillColour, 0.2), 0.45), 2.5);
    };
    if (stack) {
        // The lower towel is painted first. The upper one ends at 0.52 of the height and the lower
        // begins at 0.5, so the slight overlap closes the gap between them.
        towel(w * 0.06, h * 0.5, w * 0.88, h * 0.44, mix(c, paletteColour("aqua"), 0.6));
        towel(w * 0.1, h * 0.08, w * 0.8, h * 0.44, c);
    } else {
        // The origin moves to the middle before the turn, so the towel tilts about its own centre,
        // with its right end a little higher. That is why its box is given from -0.42 to 0.42 of
        // the width.
        cairo_translate(cr, w / 2.0, h / 2.0);
        cairo_rotate(cr, -0.12);
        towel(-w * 0.42, -h * 0.34, w * 0.84, h * 0.68, c);
    }
}

// A bowl of face pack with a brush standing in it.
void drawPackBowl(cairo_t* cr, int w, int h, const Params& p) {
    const Rgba pack = p.colour("pack"), bowl = p.colour("colour");
    // Handle, paste and bowl go from back to front. The paste covers the handle's lower end, and
    // the front of the bowl covers the near edge of the paste: its rim sags to 0.59 of the height
    // while the paste reaches 0.62.
    strokeSoft(
        cr,
        [&] {
            cairo_move_to(cr, w * 0.5, h * 0.5);
            cairo_line_to(cr, w * 0.82, h * 0.08);
        },
        paletteColour("peach"), 12, 3);
    paintShape(cr, [&] { pathEllipse(cr, w * 0.5, h * 0.5, w * 0.44, h * 0.12); },
               {.fill = pack, .outline = 3, .shadow = false, .gloss = false});
    paintShape(cr,
               [&] {
                   cairo_move_to(cr, w * 0.06, h * 0.5);
                   cairo_curve_to(cr, w * 0.1, h * 1.0, w * 0.9, h * 1.0, w * 0.94, h * 0.5);
                   cairo_curve_to(cr, w * 0.7, h * 0.62, w * 0.3, h * 0.62, w * 0.06, h * 0.5);
                   cairo_close_path(cr);
               },
               {.fill = bowl, .outline = 4});
    paintShape(cr, [&] { pathHeart(cr, w * 0.5, h * 0.75, h * 0.18); },
               {.fill = lighter(bowl, 0.5), .outline = 2, .shadow = false, .gloss = false});
}

// The face-pack brush held upright, paste on its bristles at the top.
void drawPackBrush(cairo_t* cr, int w, int h, const Params& p) {
    const Rgba pack = p.colour("pack");
    // The parts run from the bottom up, each hiding the end of the last: the metal collar covers
    // the handle's start at 0.5 of the height, the bristles cover the collar's top, and the paste
    // lies over the bristles.
    strokeSoft(
        cr,
        [&] {
            cairo_move_to(cr, w / 2.0, h * 0.5);
            cairo_line_to(cr, w / 2.0, h * 0.95);
        },
        paletteColour("peach"), w * 0.26, 3);
    paintShape(cr, [&] { pathRoundRect(cr, w * 0.28, h * 0.38, w * 0.44, h * 0.14, 4); },
               {.fill = paletteColour("grey"), .outline = 3});
    paintShape(cr,
               [&] {
                   cairo_move_to(cr, w * 0.3, h * 0.39);
                   cairo_curve_to(cr, w * 0.02, h * 0.25, w * 0.08, h * 0.03, w * 0.5, h * 0.02);
                   cairo_curve_to(cr, w * 0.92, h * 0.03, w * 0.98, h * 0.25, w * 0.7, h * 0.39);
                   cairo_close_path(cr);
               },
               {.fill = paletteColour("cream"), .outline = 3.5});
    paintShape(cr,
               [&] {
                   cairo_move_to(cr, w * 0.12, h * 0.2);
                   cairo_curve_to(cr, w * 0.14, h * 0.04, w * 0.86, h * 0.04, w * 0.88, h * 0.2);
                   cairo_curve_to(cr, w * 0.7, h * 0.26, w * 0.3, h * 0.26, w * 0.12, h * 0.2);
                   cairo_close_path(cr);
               },
               {.fill = pack, .outline = 3, .shadow = false});
}

// A nose strip: wide ends, a narrow middle, little dots.
void paintStrip(cairo_t* cr, double x, double y, double w, double h, const Rgba& c) {
    paintShape(cr,
               [&] {
                   // The outline runs clockwise from the top left. The corners have a radius of
                   // 0.4 h, so the strip has to be wider than 0.8 h. Both long edges bend in by
                   // 0.2 h at the middle, leaving a waist of 0.6 h, and each arc starts where the
                   // previous piece ended.
                   cairo_move_to(cr, x + h * 0.4, y);
                   cairo_curve_to(cr, x + w * 0.35, y, x + w * 0.4, y + h * 0.2, x + w * 0.5, y + h * 0.2);
                   cairo_curve_to(cr, x + w * 0.6, y + h * 0.2, x + w * 0.65, y, x + w - h * 0.4, y);
                   cairo_arc(cr, x + w - h * 0.4, y + h * 0.4, h * 0.4, -kPi / 2, 0);
                   cairo_line_to(cr, x + w, y + h * 0.6);
                   cairo_arc(cr, x + w - h * 0.4, y + h * 0.6, h * 0.4, 0, kPi / 2);
                   cairo_curve_to(cr, x + w * 0.65, y + h, x + w * 0.6, y + h * 0.8, x + w * 0.5,
                                  y + h * 0.8);
                   cairo_curve_to(cr, x + w * 0.4, y + h * 0.8, x + w * 0.35, y + h, x + h * 0.4, y + h);
                   cairo_arc(cr, x + h * 0.4, y + h * 0.6, h * 0.4, kPi / 2, kPi);
                   cairo_line_to(cr, x, y + h * 0.4);
                   cairo_arc(cr, x + h * 0.4, y + h * 0.4, h * 0.4, kPi, 1.5 * kPi);
                   cairo_close_path(cr);
               },
               {.fill = c, .outline = 3.5});
    for (int k = 0; k < 5; ++k) {
        cairo_new_path(cr);
        pathCircle(cr, x + w * (0.14 + 0.18 * k), y + h * 0.5, h * 0.06);
        fill(cr, withAlpha(darker(c, 0.25), 0.8));
    }
}

void drawNoseStrip(cairo_t* cr, int w, int h, const Params& p) {
    // The margin of 3 leaves room for the outline, half of which lies outside the path.
    paintStrip(cr, 3, 3, w - 6, h - 6, p.colour("colour"));
}

// A little box of nose strips, one peeking out.
void drawStripBox(cairo_t* cr, int w, int h, const Params& p) {
    const Rgba box = p.colour("box");
    cairo_save(cr);
    // The strip is laid out round the origin, so the turn is about its own middle. The restore
    // puts the axes back before the upright box is painted over the strip's lower part, which
    // makes the strip seem to stick out.
    cairo_translate(cr, w * 0.5, h * 0.3);
    cairo_rotate(cr, -0.25);
    paintStrip(cr, -w * 0.36, -h * 0.16, w * 0.72, h * 0.32, p.colour("colour"));
    cairo_restore(cr);
    paintShape(cr, [&] { pathRoundRect(cr, w * 0.08, h * 0.36, w * 0.84, h * 0.6, 12); },
               {.fill = box, .outline = 4});
    paintShape(cr, [&] { pathCircle(cr, w * 0.5, h * 0.66, h * 0.13); },
               {.fill = Rgba{1, 1, 1, 1}, .outline = 2.5, .shadow = false, .gloss = false});
    cairo_new_path(cr);
    cairo_arc(cr, w * 0.5, h * 0.66, h * 0.07, 0.15 * kPi, 0.85 * kPi);
    strokeLine(cr, outlineOf(box), 2.5);
}

// A cucumber slice: the eye pad.
void drawCucumber(cairo_t* cr, int w, int h, const Params& p) {
    const Rgba c = p.colour("colour");
    // Each inner layer is a fraction of these half sizes, so the slice keeps its look when the
    // picture is not square. The 4 taken off leaves room for the outer outline.
    const double cx = w / 2.0, cy = h / 2.0, rx = w / 2.0 - 4, ry = h / 2.0 - 4;
    paintShape(cr, [&] { pathEllipse(cr, cx, cy, rx, ry); }, {.fill = darker(c, 0.25), .outline = 3.5});
    paintShape(cr, [&] { pathEllipse(cr, cx, cy, rx * 0.82, ry * 0.8); },
               {.fill = lighter(c, 0.45), .outline = 0, .shadow = false, .gloss = true});
    cairo_new_path(cr);
    pathEllipse(cr, cx, cy, rx * 0.5, ry * 0.48);
    fill(cr, withAlpha(lighter(c, 0.7), 0.9));
    for (int k = 0; k < 8; ++k) {
        // The eight seeds are 45 degrees apart, on a ring at about a third of the radius, inside
        // the pale core that ends at half.
        double a = k * kPi / 4;
        cairo_new_path(cr);
        pathEllipse(cr, cx + std::cos(a) * rx * 0.32, cy + std::sin(a) * ry * 0.3, rx * 0.07, ry * 0.1);
        fill(cr, withAlpha(paletteColour("cream"), 0.95));
    }
}

// The dish the eye pads come on.
void drawDish(cairo_t* cr, int w, int h, const Params& p) {
    const Rgba c = p.colour("colour");
    paintShape(cr, [&] { pathEllipse(cr, w / 2.0, h * 0.55, w / 2.0 - 4, h * 0.4); },
               {.fill = c, .outline = 4});
    // The hollow sits slightly higher than the plate's middle, 0.5 against 0.55 of the height, so
    // the near rim looks broader.
    paintShape(cr, [&] { pathEllipse(cr, w / 2.0, h * 0.5, w * 0.34, h * 0.24); },
               {.fill = lighter(c, 0.5), .outline = 2.5, .shadow = false, .gloss = false});
}

// Tweezers from their joint at the lower right to the tips at the top left (13, 14); `open`
// spreads the tips apart.
void drawTweezers(cairo_t* cr, int w, int h, const Params& p) {
    const Rgba c = p.colour("colour");
    const bool open = p.text("open") == "yes";
    // The tip is a fixed pixel position, because the level tests that point, while the joint
    // scales with the picture.
    const Pt tip{13, 14}, joint{w * 0.84, h * 0.93};
    const double dx = joint.x - tip.x, dy = joint.y - tip.y, len = std::hypot(dx, dy);
    // A unit vector at right angles to the tweezers' axis. With dx = 60 and dy = 80 the length is
    // 100 and the vector (-0.8, 0.6); a spread of 10 then puts the two tips at (5, 20) and (21,
    // 8), with (13, 14) still halfway between.
    const double nx = -dy / len, ny = dx / len;
    // Open tips stand a tenth of the width from the axis but at least 7, so a width of 60 gives 7
    // and a width of 120 gives 12. Closed ones keep 1.5 so that both arms can be seen.
    const double spread = open ? std::max(7.0, w * 0.1) : 1.5;
    for (int side : {-1, 1}) {
        const Pt t{tip.x + nx * side * spread, tip.y + ny * side * spread};
        strokeSoft(
            cr,
            [&] {
                cairo_move_to(cr, t.x, t.y);
                // An arm bows out to 2.5 times the spread near its tip, as t already holds one
                // spread, then narrows to 4 from the axis and meets the other arm at the joint.
                cairo_curve_to(cr, t.x + dx * 0.3 + nx * side * spread * 1.5,
                               t.y + dy * 0.3 + ny * side * spread * 1.5, joint.x - dx * 0.3 + nx * side * 4,
                               joint.y - dy * 0.3 + ny * side * 4, joint.x, joint.y);
            },
            c, std::max(6.0, w * 0.09), 3);
    }
    // Grips halfway along.
    cairo_new_path(cr);
    for (int side : {-1, 1}) {
        for (int k = 0; k < 3; ++k) {
            double f = 0.5 + 0.07 * k;
            // The grip marks are placed by fractions 0.5, 0.57 and 0.64 along the axis. Each is a
            // short stroke across the arm, from spread to spread + 6 away from the axis.
            double x = tip.x + dx * f + nx * side * (spread + 3),
                   y = tip.y + dy * f + ny * side * (spread + 3);
            cairo_move_to(cr, x - nx * side * 3, y - ny * side * 3);
            cairo_line_to(cr, x + nx * side * 3, y + ny * side * 3);
        }
    }
    strokeLine(cr, withAlpha(darker(c, 0.4), 0.8), 2);
    // Painted last to cover the place where the two arms run together.
    paintShape(cr, [&] { pathCircle(cr, joint.x, joint.y - 2, std::max(6.0, w * 0.08)); },
               {.fill = paletteColour("coral"), .outline = 3, .shadow = false});
}

// A soft sponge with holes; its top edge does the work.
void drawSponge(cairo_t* cr, int w, int h, const Params& p) {
    const Rgba c = p.colour("colour");
    Dice dice(p.seed());
    paintShape(cr,
               [&] {
                   cairo_move_to(cr, w * 0.1, h * 0.12);
                   cairo_curve_to(cr, w * 0.35, h * 0.02, w * 0.65, h * 0.02, w * 0.9, h * 0.12);
                   cairo_curve_to(cr, w * 1.0, h * 0.4, w * 0.98, h * 0.75, w * 0.88, h * 0.9);
                   cairo_curve_to(cr, w * 0.6, h * 0.98, w * 0.4, h * 0.98, w * 0.12, h * 0.9);
                   cairo_curve_to(cr, w * 0.02, h * 0.75, w * 0.0, h * 0.4, w * 0.1, h * 0.12);
                   cairo_close_path(cr);
               },
               {.fill = c, .outline = 4});
    for (int k = 0; k < 14; ++k) {
        cairo_new_path(cr);
        // The holes stay between 0.25 and 0.82 of the height and 0.18 and 0.82 of the width, so
        // the working top edge and the outline remain free of them.
        pathEllipse(cr, dice.range(w * 0.18, w * 0.82), dice.range(h * 0.25, h * 0.82), dice.range(3, 6.5),
                    dice.range(2.5, 5));
        fill(cr, withAlpha(darker(c, 0.3), 0.7));
    }
}

// A hand-held facial steamer: a round body, a neck and a flared nozzle at the top whose mouth is
// a little right of the middle.
void drawSteamer(cairo_t* cr, int w, int h, const Params& p) {
    const Rgba c = p.colour("colour");
    if (p.text("puffs") == "yes") {
        // The panel's steamer shows curls of steam above its nozzle; the held one has real steam.
        const double top = h * 0.24;
        for (int k = -1; k <= 1; ++k) {
            cairo_new_path(cr);
            const double x = w * 0.58 + k * w * 0.16;
            // The curls are drawn before the transform below, so they use the full picture's units
            // and fill the strip above the nozzle.
            cairo_move_to(cr, x, top - 2);
            cairo_curve_to(cr, x - 8, top * 0.7, x + 8, top * 0.45, x, top * 0.1);
            strokeLine(cr, Rgba{1, 1, 1, 0.95}, 4);
        }
        // Squeezes everything painted after it into the lower 76 percent: y = 0 moves to 0.24 h
        // while y = h stays at the bottom. Sideways, 0.1 w plus 0.8 of the half width keeps the
        // middle in place. Nothing undoes this, as the body is the last thing on the canvas.
        cairo_translate(cr, w * 0.1, top);
        cairo_scale(cr, 0.8, (h - top) / h);
    }
    // The neck, the nozzle and its opening all hang on this value, so moving the mouth means
    // changing just this line. The curls above use the same 0.58 of the width written out. The
    // nozzle then covers the neck's top and the body its bottom, so the neck is painted first.
    const double mouthX = w * 0.5 + w * 0.08;
    // Neck from the body up to the nozzle.
    paintShape(cr, [&] { pathRoundRect(cr, mouthX - w * 0.1, h * 0.2, w * 0.2, h * 0.35, w * 0.06); },
               {.fill = paletteColour("grey"), .outline = 3.5, .shadow = false});
    // The flared nozzle.
    paintShape(cr,
               [&] {
                   cairo_move_to(cr, mouthX - w * 0.24, h * 0.03);
                   cairo_line_to(cr, mouthX + w * 0.24, h * 0.03);
                   cairo_line_to(cr, mouthX + w * 0.11, h * 0.24);
                   cairo_line_to(cr, mouthX - w * 0.11, h * 0.24);
                   cairo_close_path(cr);
               },
               {.fill = lighter(c, 0.2), .outline = 3.5});
    cairo_new_path(cr);
    pathEllipse(cr, mouthX, h * 0.045, w * 0.2, h * 0.02);
    fill(cr, withAlpha(darker(c, 0.4), 0.9));
    // The body.
    paintShape(cr, [&] { pathRoundRect(cr, w * 0.1, h * 0.5, w * 0.8, h * 0.47, w * 0.22); },
               {.fill = c, .outline = 4});
    paintShape(cr, [&] { pathCircle(cr, w * 0.5, h * 0.72, w * 0.13); },
               {.fill = paletteColour("sun"), .outline = 3, .shadow = false});
    cairo_new_path(cr);
    pathCircle(cr, w * 0.5, h * 0.72, w * 0.05);
    fill(cr, paletteColour("coral"));
}

// A falling drop of liquid soap (pointed top, round bottom).
void drawDrop(cairo_t* cr, int w, int h, const Params& p) {
    const Rgba c = p.colour("colour");
    // The round part touches the bottom with a margin of 5: a picture of 40 by 60 gives r = 15 and
    // cy = 40, so the drop ends at 55. The width has to be above 10 for a radius to remain.
    const double cx = w / 2.0, r = w / 2.0 - 5, cy = h - r - 5;
    paintShape(cr,
               [&] {
                   cairo_move_to(cr, cx, 4);
                   // The last control point lies straight above the curve's end, so the side
                   // arrives vertically and flows into the half circle without a corner.
                   cairo_curve_to(cr, cx + r * 0.4, cy - r * 1.2, cx + r, cy - r * 0.6, cx + r, cy);
                   cairo_arc(cr, cx, cy, r, 0, kPi);
                   cairo_curve_to(cr, cx - r, cy - r * 0.6, cx - r * 0.4, cy - r * 1.2, cx, 4);
                   cairo_close_path(cr);
               },
               {.fill = c, .outline = 3.5});
    cairo_new_path(cr);
    pathEllipse(cr, cx - r * 0.4, cy - r * 0.1, r * 0.16, r * 0.32);
    fill(cr, Rgba{1, 1, 1, 0.85});
}

// A white water drop for the shower's spray (the emitter tints it).
void drawParticleDrop(cairo_t* cr, int w, int h, const Params&) {
    // Built like drawDrop but slimmer and without an outline. A tint that multiplies colours
    // leaves white as the tint itself, while a dark line would stay dark.
    const double cx = w / 2.0, r = w * 0.22, cy = h * 0.6;
    cairo_new_path(cr);
    cairo_move_to(cr, cx, h * 0.12);
    cairo_curve_to(cr, cx + r * 0.5, cy - r * 1.3, cx + r, cy - r * 0.6, cx + r, cy);
    cairo_arc(cr, cx, cy, r, 0, kPi);
    cairo_curve_to(cr, cx - r, cy - r * 0.6, cx - r * 0.5, cy - r * 1.3, cx, h * 0.12);
    cairo_close_path(cr);
    fill(cr, Rgba{1, 1, 1, 1});
}

// ------------------------------------------------------------------ sounds

// A seamless loop of running water (kind water: a splashy hiss with droplets) or of steam (kind
// steam: a soft, airy hiss that swells gently). The loop's ends are blended, so it never clicks.
bool makeLoop(const Params& p, SoundBuffer& out, std::string&) {
    const double dur = p.number("dur");
    const bool steam = p.text("kind") == "steam";
    // The loop is n samples long and a quarter of a second more is made for the blend: dur = 2
    // gives 88200 plus 11025. dur has to be at least 0.25, because the blend writes the first tail
    // samples of the loop.
    const size_t n = static_cast<size_t>(dur * kRate), tail = static_cast<size_t>(0.25 * kRate);
    Dice dice(p.seed());
    std::vector<float> raw(n + tail, 0);
    double low = 0, band = 0;
    const double cutoff = steam ? 5200 : 2400;
    // The usual factor of a one-pole low-pass filter: about 0.52 for steam and 0.29 for water. A
    // larger factor follows the noise more closely and lets more of the high part through.
    const double k = 1 - std::exp(-2 * kPi * cutoff / kRate);
    for (size_t i = 0; i < raw.size(); ++i) {
        double white = dice.next() * 2 - 1;
        low += k * (white - low);
        // A slower follower of the filtered noise. Subtracting it for steam removes the rumble and
        // leaves a thin hiss; water keeps the low part.
        band += 0.2 * (low - band);
        double t = i / static_cast<double>(kRate);
        // The swell makes whole turns in the loop's length, one for steam and three for water, so
        // the loudness at the end matches the start. A fraction of a turn would make each repeat
        // step audibly.
        double swell =
            steam ? 0.8 + 0.2 * std::sin(2 * kPi * t / dur) : 0.9 + 0.1 * std::sin(2 * kPi * 3 * t / dur);
        raw[i] = static_cast<float>(swell * (steam ? (low - band) * 2.4 : low * 1.6));
    }
    if (!steam) {
        // Droplets: short falling blips scattered through the loop.
        for (int d = 0; d < static_cast<int>(dur * 28); ++d) {
            size_t at = static_cast<size_t>(dice.range(0, static_cast<double>(n)));
            double f0 = dice.range(900, 2200), phase = 0;
            // A blip lasts 1500 samples, about 34 ms. One that starts near the loop's end runs on
            // into the tail and is carried into the beginning by the blend, so it is not cut at
            // the seam.
            for (size_t j = 0; j < 1500 && at + j < raw.size(); ++j) {
                double t = j / static_cast<double>(kRate);
                // The phase is summed in cycles because the pitch falls while the blip sounds, to
                // about 73 percent at its end. Adding small steps keeps the wave unbroken while
                // the pitch changes.
                phase += f0 * (1 - 8 * t) / kRate;
                raw[at + j] += static_cast<float>(0.25 * std::exp(-t * 90) * std::sin(2 * kPi * phase));
            }
        }
    }
    // Fold the tail into the start so the end runs into the beginning.
    out.samples.assign(raw.begin(), raw.begin() + static_cast<long>(n));
    for (size_t i = 0; i < tail; ++i) {
        // At i = 0 the weight is 0 and the loop opens with raw[n], the sample that follows the
        // loop's last one, raw[n - 1]. The weight then climbs until, a quarter of a second in, the
        // original start has taken over. The two weights add up to 1 at each step.
        float g = static_cast<float>(i) / static_cast<float>(tail);
        out.samples[i] = out.samples[i] * g + raw[n + i] * (1 - g);
    }
    float top = 0;
    // The peak is measured after the blend, since mixing changes it.
    for (float v : out.samples) top = std::max(top, std::fabs(v));
    // Scales the loudest sample to the volume asked for. A silent buffer is left alone, which
    // avoids dividing by zero.
    if (top > 0) {
        const float gain = static_cast<float>(p.number("volume") / top);
        for (float& v : out.samples) v *= gain;
    }
    return true;
}

using T = ParamType;
// The defaults are the same numbers as kFaceCentre, so a picture that gives no position has the
// face's middle at its own. These entries have to stay above the registrar: objects in one file
// are initialised in order, and the registrar's table calls at().
const ParamDef kAt[] = {{"x", T::Number, "394"}, {"y", T::Number, "560"}};

std::vector<ParamDef> at(std::vector<ParamDef> more) {
    // Puts x and y in front of a recipe's own parameters. A recipe needs this when its painter
    // calls toFaceSpace, which reads both; the other pictures fill their own frame and do without.
    // The list is taken by value, so adding to it does not touch the caller's.
    more.insert(more.begin(), std::begin(kAt), std::end(kAt));
    return more;
}

// Each row ties a recipe name to its parameters, their defaults as text, and the function that
// runs it. The parameter names are the ones the painters ask for, so renaming one means changing
// both places. The sound's row has no painter and names makeLoop in the place after it.
const RecipeRegistrar registrar{{
    {AssetKind::Picture, "spa_face",
     at({{"skin", T::Colour, "skin"}, {"hair", T::Colour, "#ff9ec7"}, {"fin", T::Colour, "aqua"}}), drawFace},
    {AssetKind::Picture, "spa_eye_white", {}, drawEyeWhite},
    {AssetKind::Picture, "spa_eyeballs", {{"iris", T::Colour, "sea"}}, drawEyeballs},
    {AssetKind::Picture, "spa_eyes_shut", at({{"skin", T::Colour, "skin"}}), drawEyesShut},
    {AssetKind::Picture, "spa_brows", at({{"colour", T::Colour, "#c0587f"}}), drawBrows},
    {AssetKind::Picture, "spa_stray_brow",
     at({{"side", T::Choice, "left", "left|right"}, {"colour", T::Colour, "#8a3a5c"}}), drawStrayBrow},
    {AssetKind::Picture, "spa_brow_drop", {{"colour", T::Colour, "#8a3a5c"}}, drawBrowDrop},
    {AssetKind::Picture, "spa_front_hair", at({{"hair", T::Colour, "#ff9ec7"}, {"band", T::Colour, "white"}}),
     drawFrontHair},
    {AssetKind::Picture, "spa_smudges", at({{"colour", T::Colour, "#9a7456"}}), drawSmudges},
    {AssetKind::Picture, "spa_dull_patches", at({{"colour", T::Colour, "#8d8f86"}}), drawDullPatches},
    {AssetKind::Picture, "spa_blackheads", {}, drawBlackheads},
    {AssetKind::Picture, "spa_eye_bag", {{"colour", T::Colour, "#9a86b8"}}, drawEyeBag},
    {AssetKind::Picture, "spa_pimple", {}, drawPimple},
    {AssetKind::Picture, "spa_covering",
     at({{"kind", T::Choice, "foam", "foam|pack|water"}, {"colour", T::Colour, "white"}}), drawCovering},
    {AssetKind::Picture, "spa_shelf", {{"colour", T::Colour, "pink"}}, drawShelf},
    {AssetKind::Picture,
     "spa_soap",
     {{"colour", T::Colour, "pink"},
      {"dish", T::Choice, "no", "no|yes"},
      {"foam", T::Choice, "no", "no|yes"}},
     drawSoap},
    {AssetKind::Picture,
     "spa_shower",
     {{"colour", T::Colour, "aqua"}, {"lying", T::Choice, "no", "no|yes"}},
     drawShower},
    {AssetKind::Picture,
     "spa_towel",
     {{"colour", T::Colour, "pink"}, {"stack", T::Choice, "no", "no|yes"}},
     drawTowel},
    {AssetKind::Picture,
     "spa_pack_bowl",
     {{"colour", T::Colour, "lilac"}, {"pack", T::Colour, "mint"}},
     drawPackBowl},
    {AssetKind::Picture, "spa_pack_brush", {{"pack", T::Colour, "mint"}}, drawPackBrush},
    {AssetKind::Picture, "spa_nose_strip", {{"colour", T::Colour, "cream"}}, drawNoseStrip},
    {AssetKind::Picture,
     "spa_strip_box",
     {{"colour", T::Colour, "cream"}, {"box", T::Colour, "sky"}},
     drawStripBox},
    {AssetKind::Picture, "spa_cucumber", {{"colour", T::Colour, "green"}}, drawCucumber},
    {AssetKind::Picture, "spa_dish", {{"colour", T::Colour, "white"}}, drawDish},
    {AssetKind::Picture,
     "spa_tweezers",
     {{"colour", T::Colour, "lilac"}, {"open", T::Choice, "yes", "yes|no"}},
     drawTweezers},
    {AssetKind::Picture, "spa_sponge", {{"colour", T::Colour, "sun"}}, drawSponge},
    {AssetKind::Picture,
     "spa_steamer",
     {{"colour", T::Colour, "lilac"}, {"puffs", T::Choice, "no", "no|yes"}},
     drawSteamer},
    {AssetKind::Picture, "spa_drop", {{"colour", T::Colour, "lilac"}}, drawDrop},
    {AssetKind::Picture, "spa_particle_drop", {}, drawParticleDrop},
    {AssetKind::Sound,
     "spa_loop",
     {{"kind", T::Choice, "water", "water|steam"}, {"dur", T::Number, "2"}, {"volume", T::Number, "0.6"}},
     nullptr,
     makeLoop},
}};

}  // namespace
}  // namespace assetgen
