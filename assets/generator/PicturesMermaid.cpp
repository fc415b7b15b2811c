// The mermaid of the title and level screens, and her eyes-closed blink picture.
//
// She is drawn in a 600 x 1400 frame (head at the top, tail fin at the bottom) and scaled to the
// picture size. The eye centre and the face tilt are parameters because the blink picture is laid
// over her eyes by the title screen: at half scale, turned 5 degrees anticlockwise.
#include <cmath>
#include <vector>

#include "generator/Painter.h"
#include "generator/PictureRecipes.h"

namespace assetgen {
namespace {

// Paints the mermaid as a stack of layers, and separately a pair of closed eyes. drawMermaid
// scales a fixed frame to the picture and calls the layer painters from the back hair to the hair
// clip; each covers the rough edges of those before it, so their order matters. The body's centre
// line, x = 334, is written out in several painters and has to be changed in each. The head and
// face follow the eye position in the parameters, while hair, neck and body stay put, so large
// shifts pull them apart. drawEyesClosed works in the picture's own units, without the frame.
constexpr double kPi = 3.14159265358979323846;
constexpr double kFrameW = 600, kFrameH = 1400;

using Pt = SplinePoint;

const std::vector<Pt> kTailSpine{{334, 520}, {350, 700}, {382, 860}, {362, 1010}, {305, 1130}, {272, 1228}};
// Entry i is the half width at point i of the spine, so both lists need the same length. At the
// top, 84 either side of 334 makes the tail run from 250 to 418.
const std::vector<double> kTailHalfWidth{84, 80, 70, 54, 36, 22};

// Used for painting the tail and again for clipping the scales, so the two cannot drift apart.
void tailPath(cairo_t* cr) { pathTube(cr, kTailSpine, kTailHalfWidth, 80); }

void paintTail(cairo_t* cr, const Rgba& tail) {
    // Fin first, so the tail's end covers the joint.
    Rgba fin = lighter(tail, 0.25);
    for (int side : {-1, 1}) {
        paintShape(cr,
                   [&] {
                       // Cairo stores path points already transformed, and restoring does not drop
                       // the path. The turned ellipse therefore survives while the outline is
                       // drawn without the rotation.
                       cairo_save(cr);
                       // The two lobes mirror each other about x = 272, the tail's end. For side 1
                       // the centre is (338, 1300) and the inner end falls at about (247, 1238),
                       // so the lobes cross beneath the tip of the tail.
                       cairo_translate(cr, 272 + side * 66, 1300);
                       cairo_rotate(cr, side * 0.6);
                       pathEllipse(cr, 0, 0, 110, 48);
                       cairo_restore(cr);
                   },
                   {.fill = fin, .outline = 4});
        cairo_save(cr);
        setColour(cr, withAlpha(outlineOf(fin), 0.5));
        cairo_set_line_width(cr, 3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int k = 0; k < 4; ++k) {
            // The angle is measured from straight down and grows outward. For side 1 the first
            // line ends near (318, 1344) and the last, at 1.19 radians, near (397, 1284).
            double a = side * (0.35 + k * 0.28);
            cairo_move_to(cr, 272, 1245);
            cairo_line_to(cr, 272 + std::sin(a) * 135, 1245 + std::cos(a) * 105);
        }
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    paintShape(cr, [&] { tailPath(cr); }, {.fill = tail, .outline = 5, .gloss = false, .shade = 0.3});
    // Scales: rows of soft scallops clipped to the tail.
    cairo_save(cr);
    // Clears the path first, since the clip would also take in anything left over.
    cairo_new_path(cr);
    tailPath(cr);
    cairo_clip(cr);
    setColour(cr, withAlpha(lighter(tail, 0.55), 0.55));
    cairo_set_line_width(cr, 3);
    for (int row = 0; row < 26; ++row) {
        // Rows run from 570 to 570 + 25 * 24 = 1170. Odd rows shift by 15, half a column, so the
        // scales interlock; the columns reach well past both sides of the tail and the clip trims
        // them.
        double y = 570 + row * 24;
        for (int col = -6; col < 8; ++col) {
            double x = 240 + col * 30 + (row % 2) * 15;
            // Without a new sub-path cairo_arc would draw a straight line from the end of the
            // previous scallop to the start of this one.
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, 15, 0.15 * kPi, 0.85 * kPi);
        }
    }
    // A single stroke for the whole pattern, so the translucent lines do not grow denser where
    // scallops touch.
    cairo_stroke(cr);
    // A light stripe down one side gives the tail a rounded look.
    cairo_new_path(cr);
    // Still inside the clip, so the stripe cannot spill over the tail's edge.
    pathEllipse(cr, 300, 760, 26, 200);
    setColour(cr, withAlpha(Rgba{1, 1, 1, 1}, 0.18));
    cairo_fill(cr);
    cairo_restore(cr);
}

void paintHairBack(cairo_t* cr, const Rgba& hair) {
    paintShape(cr,
               [&] {
                   cairo_move_to(cr, 334, 18);
                   cairo_curve_to(cr, 470, 10, 540, 120, 510, 260);
                   cairo_curve_to(cr, 490, 360, 540, 440, 500, 540);
                   cairo_curve_to(cr, 480, 600, 500, 640, 460, 670);
                   cairo_curve_to(cr, 430, 640, 420, 600, 400, 560);
                   // The straight edge between the two long locks is hidden later by the tail and
                   // torso.
                   cairo_line_to(cr, 270, 560);
                   cairo_curve_to(cr, 250, 600, 230, 640, 200, 665);
                   cairo_curve_to(cr, 165, 630, 175, 590, 160, 540);
                   cairo_curve_to(cr, 125, 440, 175, 360, 155, 260);
                   cairo_curve_to(cr, 130, 120, 200, 20, 334, 18);
                   cairo_close_path(cr);
               },
               {.fill = hair, .outline = 5, .gloss = false, .shade = 0.25});
}

void paintTorso(cairo_t* cr, const Rgba& skin) {
    paintShape(cr,
               [&] {
                   cairo_move_to(cr, 310, 280);
                   cairo_line_to(cr, 358, 280);
                   cairo_curve_to(cr, 362, 305, 400, 310, 428, 326);
                   cairo_curve_to(cr, 440, 370, 405, 430, 396, 480);
                   cairo_curve_to(cr, 400, 505, 410, 525, 410, 555);
                   // The lower edge lies at 555, over the start of the tail at 520, and the hip
                   // band then covers this seam.
                   cairo_line_to(cr, 258, 555);
                   cairo_curve_to(cr, 258, 525, 268, 505, 272, 480);
                   cairo_curve_to(cr, 263, 430, 228, 370, 240, 326);
                   cairo_curve_to(cr, 268, 310, 306, 305, 310, 280);
                   cairo_close_path(cr);
               },
               {.fill = skin, .outline = 4, .gloss = false, .shade = 0.1});
}

void paintArms(cairo_t* cr, const Rgba& skin) {
    for (int side : {-1, 1}) {
        // The shoulders are at 246 and 422. Offsets multiplied by side point outward and those
        // subtracted point inward: the right arm bends out past 438 and ends at 388, on the hip.
        double sx = 334 + side * 88;
        strokeSoft(
            cr,
            [&] {
                cairo_move_to(cr, sx, 338);
                cairo_curve_to(cr, sx + side * 30, 400, sx + side * 28, 440, sx + side * 16, 470);
                cairo_curve_to(cr, sx + side * 6, 495, sx - side * 20, 510, sx - side * 34, 518);
            },
            skin, 32, 4);
        // The hand is centred just beyond the arm's end and painted over it, hiding the stroke's
        // tip.
        paintShape(cr, [&] { pathEllipse(cr, sx - side * 38, 521, 19, 16); },
                   {.fill = skin, .outline = 4, .shadow = false, .gloss = false, .shade = 0.1});
    }
}

void paintShellTop(cairo_t* cr, const Rgba& top) {
    strokeSoft(
        cr,
        [&] {
            cairo_move_to(cr, 262, 372);
            cairo_curve_to(cr, 300, 360, 368, 360, 406, 372);
        },
        lighter(top, 0.3), 6, 2);
    for (int side : {-1, 1}) {
        double cx = 334 + side * 36, cy = 402;
        paintShape(cr,
                   [&] {
                       cairo_move_to(cr, cx - 38, cy + 10);
                       cairo_curve_to(cr, cx - 40, cy - 40, cx + 40, cy - 40, cx + 38, cy + 10);
                       cairo_curve_to(cr, cx + 20, cy + 34, cx - 20, cy + 34, cx - 38, cy + 10);
                       cairo_close_path(cr);
                   },
                   {.fill = top, .outline = 4});
        cairo_save(cr);
        setColour(cr, withAlpha(outlineOf(top), 0.55));
        cairo_set_line_width(cr, 2.5);
        for (int k = -2; k <= 2; ++k) {
            cairo_move_to(cr, cx, cy + 26);
            // The ribs fan out from one point, and the outer ones are shorter to follow the
            // shell's round top: for k = 2 the end is 28 to the side and 12 lower than the middle
            // one.
            cairo_line_to(cr, cx + k * 14, cy - 22 + std::abs(k) * 6);
        }
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

void paintHipBand(cairo_t* cr, const Rgba& band) {
    for (int i = 0; i < 9; ++i) {
        // The half discs are 26 wide but 18 apart, so each overlaps the one before by 8. They run
        // from 262 to 406, and the stroke painted afterwards covers their flat tops.
        double x = 262 + i * 18;
        paintShape(cr,
                   [&] {
                       cairo_new_sub_path(cr);
                       cairo_arc(cr, x, 541, 13, 0, kPi);
                       cairo_close_path(cr);
                   },
                   {.fill = band, .outline = 3, .shadow = false, .gloss = false});
    }
    strokeSoft(
        cr,
        [&] {
            cairo_move_to(cr, 254, 539);
            cairo_curve_to(cr, 300, 547, 370, 547, 414, 539);
        },
        lighter(band, 0.3), 8, 2);
}

void paintFace(cairo_t* cr, Pt e, double tiltDeg, double half, const Rgba& hair) {
    cairo_save(cr);
    // From here the origin is the midpoint between the eyes, with half as the distance from it to
    // each eye. Everything on the face turns with the tilt; a negative tilt is anticlockwise.
    cairo_translate(cr, e.x, e.y);
    cairo_rotate(cr, tiltDeg * kPi / 180.0);
    const Rgba ink{0.17, 0.22, 0.40, 1};
    // Cheeks.
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        pathEllipse(cr, side * (half + 26), 38, 19, 11);
        setColour(cr, withAlpha(paletteColour("blush"), 0.5));
        cairo_fill(cr);
    }
    // Eyes: large, dark, with two highlights and lashes at the outer corners.
    for (int side : {-1, 1}) {
        double x = side * half;
        cairo_new_path(cr);
        pathEllipse(cr, x, 0, 15, 19);
        // The gradient runs over the eye's height, -19 to 19, in face units. It does not depend on
        // x, so the same numbers serve both eyes.
        cairo_pattern_t* iris = cairo_pattern_create_linear(0, -19, 0, 19);
        cairo_pattern_add_color_stop_rgba(iris, 0, 0.13, 0.17, 0.33, 1);
        cairo_pattern_add_color_stop_rgba(iris, 1, 0.25, 0.55, 0.70, 1);
        cairo_set_source(cr, iris);
        cairo_fill(cr);
        // The context holds its own reference to its source, so this gives up just the one made
        // here.
        cairo_pattern_destroy(iris);
        // Not mirrored by side, unlike the lashes: both eyes catch the light from the same
        // direction.
        pathCircle(cr, x - 5, -7, 5.5);
        pathCircle(cr, x + 6, 7, 2.5);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
        cairo_fill(cr);
        setColour(cr, ink);
        cairo_set_line_width(cr, 3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // Negative angles carry the arc over the top of the eye, which makes it the upper lid.
        cairo_arc(cr, x, 0, 17, -0.92 * kPi, -0.08 * kPi);
        cairo_stroke(cr);
        cairo_move_to(cr, x + side * 15, -10);
        cairo_line_to(cr, x + side * 23, -17);
        cairo_move_to(cr, x + side * 11, -15);
        cairo_line_to(cr, x + side * 16, -23);
        cairo_stroke(cr);
        // Brows.
        setColour(cr, darker(hair, 0.45));
        cairo_set_line_width(cr, 4);
        cairo_arc(cr, x, -6, 26, -0.68 * kPi, -0.36 * kPi);
        cairo_stroke(cr);
    }
    // Nose and smile.
    setColour(cr, withAlpha(Rgba{0.85, 0.55, 0.5, 1}, 0.9));
    cairo_set_line_width(cr, 3);
    cairo_arc(cr, 0, 30, 5, 0.2 * kPi, 0.8 * kPi);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, -17, 48);
    // The lower lip sags to 48 + 0.75 * 18 = 61.5 and the upper edge, drawn back the other way, to
    // 51, which leaves a crescent for the open smile.
    cairo_curve_to(cr, -10, 66, 10, 66, 17, 48);
    cairo_curve_to(cr, 6, 52, -6, 52, -17, 48);
    cairo_close_path(cr);
    setColour(cr, Rgba{0.86, 0.37, 0.48, 1});
    // Keeps the path so that the same outline can be stroked below.
    cairo_fill_preserve(cr);
    setColour(cr, Rgba{0.62, 0.25, 0.35, 0.9});
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void paintHairFront(cairo_t* cr, const Rgba& hair) {
    paintShape(cr,
               [&] {
                   cairo_move_to(cr, 226, 178);
                   cairo_curve_to(cr, 210, 70, 290, 28, 350, 32);
                   cairo_curve_to(cr, 420, 36, 462, 90, 444, 176);
                   cairo_curve_to(cr, 432, 136, 418, 110, 400, 100);
                   cairo_curve_to(cr, 392, 118, 370, 124, 352, 112);
                   cairo_curve_to(cr, 338, 130, 310, 130, 296, 110);
                   cairo_curve_to(cr, 280, 124, 262, 122, 252, 112);
                   cairo_curve_to(cr, 240, 130, 232, 150, 226, 178);
                   cairo_close_path(cr);
               },
               {.fill = hair, .outline = 4, .gloss = true, .shade = 0.3});
    // Side locks fall over the shoulders.
    for (int side : {-1, 1}) {
        // The locks hang at 230 and 438, and the factor side mirrors their curves about the centre
        // line.
        double x = 334 + side * 104;
        paintShape(cr,
                   [&] {
                       cairo_move_to(cr, x + side * 18, 140);
                       cairo_curve_to(cr, x + side * 36, 230, x + side * 8, 320, x + side * 28, 410);
                       cairo_curve_to(cr, x - side * 6, 340, x - side * 16, 240, x - side * 20, 150);
                       cairo_close_path(cr);
                   },
                   {.fill = hair, .outline = 4, .shadow = false, .gloss = false, .shade = 0.2});
    }
}

void paintHairClip(cairo_t* cr) {
    paintShape(cr, [&] { pathStar(cr, 416, 64, 30, 14, 5, 0.2); },
               {.fill = paletteColour("sun"), .outline = 3});
    cairo_new_path(cr);
    pathCircle(cr, 416, 66, 5);
    setColour(cr, paletteColour("coral"));
    cairo_fill(cr);
}

}  // namespace

void drawMermaid(cairo_t* cr, int w, int h, const Params& p) {
    // The frame sizes are doubles, so the division keeps its fraction: 300 / 600 is 0.5, not 0.
    // The axes scale separately, so a picture that is not 3 to 7 stretches her.
    cairo_scale(cr, w / kFrameW, h / kFrameH);
    const Rgba skin = p.colour("skin"), hair = p.colour("hair");
    const Pt eyes{p.number("eye_x"), p.number("eye_y")};
    paintHairBack(cr, hair);
    paintTail(cr, p.colour("tail"));
    paintTorso(cr, skin);
    paintShellTop(cr, p.colour("top"));
    paintHipBand(cr, paletteColour("sun"));
    paintArms(cr, skin);
    // A patch without outline that wipes out the torso's line across the top of the neck at 280.
    // It is 2 units narrower than the neck on each side, which leaves the side outlines standing.
    paintShape(cr, [&] { cairo_rectangle(cr, 312, 250, 44, 50); },
               {.fill = skin, .outline = 0, .shadow = false, .gloss = false, .shade = 0});
    // The head is centred 14 below the eye line and is not turned by the tilt, which affects just
    // the features painted on it.
    paintShape(cr, [&] { pathEllipse(cr, eyes.x, eyes.y + 14, 106, 114); },
               {.fill = skin, .outline = 4, .shadow = false, .gloss = false, .shade = 0});
    paintFace(cr, eyes, p.number("tilt"), p.number("half_spacing"), hair);
    paintHairFront(cr, hair);
    paintHairClip(cr);
}

void drawEyesClosed(cairo_t* cr, int w, int h, const Params& p) {
    // Drawn at twice the face's size: the title shows it at half scale.
    const double cx = w / 2.0, cy = h / 2.0, half = p.number("half_spacing");
    const Rgba skin = p.colour("skin");
    const Rgba ink{0.17, 0.22, 0.40, 1};
    for (int side : {-1, 1}) {
        double x = cx + side * half;
        cairo_new_path(cr);
        // A patch in skin colour comes first, to hide the open eye underneath; its radii have to
        // be large enough for that.
        pathEllipse(cr, x, cy, p.number("lid_rx"), p.number("lid_ry"));
        setColour(cr, skin);
        cairo_fill(cr);
        setColour(cr, ink);
        cairo_set_line_width(cr, 6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // Going backwards from 0.85 pi to 0.15 pi passes through the bottom, giving a lid that
        // curves down. cairo_arc with the same angles would take the long way over the top.
        cairo_arc_negative(cr, x, cy - 10, 28, 0.85 * kPi, 0.15 * kPi);
        cairo_stroke(cr);
        cairo_move_to(cr, x + side * 27, cy - 2);
        cairo_line_to(cr, x + side * 40, cy + 6);
        cairo_move_to(cr, x + side * 18, cy + 8);
        cairo_line_to(cr, x + side * 26, cy + 20);
        cairo_stroke(cr);
    }
}

}  // namespace assetgen
