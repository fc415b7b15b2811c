// The dress-up level's pictures. Every piece of the mermaid and every garment is drawn in the
// level's own design coordinates and cut out of a picture centred where the level places it, so
// the pieces line up on screen whatever their picture sizes: the face is at (444, 845), the eyes
// at (420, 855) and (468, 855), the right hand at (645, 515), the tail fin near (372, 270).
#include <cmath>
#include <functional>
#include <string>

#include "generator/Painter.h"
#include "generator/Recipes.h"

namespace assetgen {
namespace {

// Paints a mermaid and the things she can wear as separate pictures in one coordinate system, with
// y growing upwards: brows at 878, eyes at 855, lips at 813. The registrar at the end ties recipe
// names to draw functions, which read the parameters, call designFrame to centre the picture on a
// design point and hand over to a painter. Garments are looked up by category number in
// kCategories, and the item number then picks style and colour inside the painter. Points shared
// by two pictures, such as the hand, are plain numbers in both painters and have to change
// together.
constexpr double kPi = 3.14159265358979323846;
// Looked up once during static initialisation, so paletteColour has to work before main starts.
// Lids, necklines and the fingers over a trinket reuse it, so they blend with the body.
const Rgba kSkin = paletteColour("skin");
const Rgba kInk{0.17, 0.22, 0.40, 1};

// The ears, the fringe cut-out and the brows' x follow these constants, but nose, lips and neck
// are plain numbers, so moving the face means moving those by hand.
constexpr double kFaceX = 444, kFaceY = 845, kFaceR = 66;
constexpr double kEyeY = 855, kEyeLeft = 420, kEyeRight = 468;

void ellipse(cairo_t* cr, double x, double y, double rx, double ry) { pathEllipse(cr, x, y, rx, ry); }

// Maps a number counted from 1 to one of eight colours and wraps: 1 gives index 8 % 8 = 0, pink, 8
// gives peach and 9 pink again. Painters add their own offset first, so item 1 has a pink top but
// aqua earrings. The + 7 also keeps 0 in range; numbers below -7 would index before the table.
Rgba variantColour(int j) {
    static const char* names[] = {"pink", "aqua", "lilac", "sun", "mint", "coral", "sky", "peach"};
    return paletteColour(names[(j + 7) % 8]);
}

// --- the mermaid herself

void tailPath(cairo_t* cr) {
    // Runs from the left hip down to the narrow end at y 285 and back up to the right hip. The top
    // edge at 620 lies 8 above the torso's lower edge at 612, so the torso, painted later, hides
    // the seam.
    cairo_move_to(cr, 405, 620);
    cairo_curve_to(cr, 395, 520, 380, 430, 352, 330);
    cairo_curve_to(cr, 346, 300, 356, 285, 372, 285);
    cairo_curve_to(cr, 392, 285, 400, 300, 398, 330);
    cairo_curve_to(cr, 420, 430, 470, 520, 485, 620);
    cairo_close_path(cr);
}

// Paints from back to front, and that order hides the joints: back hair under the head, arms under
// the torso, ears under the face. The eye holes are cut last because a later fill across the face
// would close them.
void paintBody(cairo_t* cr) {
    const Rgba tail = paletteColour("teal"), hair = paletteColour("#ff9ec7");
    // Hair behind the head.
    paintShape(cr, [&] { ellipse(cr, kFaceX, kFaceY - 20, 90, 100); }, {.fill = hair, .outline = 4, .gloss = false});
    // Tail fin, then the tail.
    for (int side : {-1, 1}) {
        paintShape(cr,
                   [&] {
                       // The path is not part of cairo's saved state, so the ellipse stays turned
                       // after the restore. 0.7 radians is about 40 degrees and lifts the outer
                       // tips: the right lobe's ends near (452, 299).
                       cairo_save(cr);
                       cairo_translate(cr, 372 + side * 36, 262);
                       cairo_rotate(cr, side * 0.7);
                       ellipse(cr, 0, 0, 58, 26);
                       cairo_restore(cr);
                   },
                   {.fill = lighter(tail, 0.25), .outline = 4});
    }
    paintShape(cr, [&] { tailPath(cr); }, {.fill = tail, .outline = 4, .gloss = false});
    // dy is negative because the rows have to go down from the hips while y grows upwards; 14 rows
    // spaced 22 apart span 286 of the tail's 335.
    paintScales(cr, [&] { tailPath(cr); }, withAlpha(lighter(tail, 0.55), 0.6),
                {.x0 = 340, .y0 = 600, .dx = 22, .dy = -22, .cols = 8, .rows = 14, .radius = 11});
    // Arms: the left one rests on the hip, the right one reaches out to hold a trinket.
    strokeSoft(cr, [&] {
        cairo_move_to(cr, 402, 748);
        cairo_curve_to(cr, 360, 700, 360, 650, 392, 612);
    }, kSkin, 26);
    strokeSoft(cr, [&] {
        cairo_move_to(cr, 486, 748);
        cairo_curve_to(cr, 540, 700, 580, 600, 640, 522);
    }, kSkin, 26);
    // paintTrinket repeats a smaller skin ellipse at this same point to close the fingers over an
    // item, so the two have to move together.
    paintShape(cr, [&] { pathCircle(cr, 645, 515, 17); }, {.fill = kSkin, .outline = 3, .gloss = false});
    // Torso and neck.
    paintShape(cr,
               [&] {
                   cairo_move_to(cr, 396, 766);
                   cairo_curve_to(cr, 420, 775, 470, 775, 492, 766);
                   cairo_curve_to(cr, 488, 700, 480, 650, 485, 612);
                   cairo_line_to(cr, 405, 612);
                   cairo_curve_to(cr, 410, 650, 400, 700, 396, 766);
                   cairo_close_path(cr);
               },
               {.fill = kSkin, .outline = 4, .gloss = false});
    // Reaches from 760 to 790, covering the torso's upper outline and ending 11 above the chin at
    // 845 - 66 = 779, where the face hides its top.
    paintShape(cr, [&] { pathRoundRect(cr, 430, 760, 28, 30, 8); }, {.fill = kSkin, .outline = 0, .shadow = false, .gloss = false});
    // Ears and head.
    for (double x : {kFaceX - kFaceR + 2, kFaceX + kFaceR - 2})
        paintShape(cr, [&] { ellipse(cr, x, kFaceY, 12, 16); }, {.fill = kSkin, .outline = 3, .gloss = false});
    // The ears' outer edges are 64 + 12 = 76 from the middle, so 10 of each still shows beyond
    // this circle.
    paintShape(cr, [&] { pathCircle(cr, kFaceX, kFaceY, kFaceR); }, {.fill = kSkin, .outline = 4, .gloss = false, .shade = 0.15});
    // Cheeks and nose.
    for (double x : {kEyeLeft - 12, kEyeRight + 12}) {
        ellipse(cr, x, 825, 13, 8);
        setColour(cr, withAlpha(paletteColour("blush"), 0.55));
        cairo_fill(cr);
    }
    setColour(cr, withAlpha(kInk, 0.5));
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, 443, 838);
    cairo_curve_to(cr, 440, 830, 446, 828, 448, 832);
    cairo_stroke(cr);
    // The eye holes: the whites and irises below show through.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    // CLEAR makes the pixels transparent whatever the source colour is, so these fills cut through
    // hair and skin alike.
    for (double x : {kEyeLeft, kEyeRight}) {
        ellipse(cr, x, kEyeY, 14, 16);
        cairo_fill(cr);
    }
    // The operator has to go back to OVER before the rims are drawn; under CLEAR the strokes would
    // widen the holes.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    for (double x : {kEyeLeft, kEyeRight}) {
        ellipse(cr, x, kEyeY, 14, 16);
        setColour(cr, kInk);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

// Fills the whole picture, since the body's holes do the trimming. The picture has to cover both
// holes, x 406 to 482 and y 839 to 871, and lie under the body.
void paintEyeWhite(cairo_t* cr) {
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_paint(cr);
}

void paintIrises(cairo_t* cr) {
    for (double x : {kEyeLeft, kEyeRight}) {
        // The iris stays inside the 14 x 16 hole with white left round it. The offsets are not
        // mirrored, so both eyes look the same way and catch the light on the same side.
        ellipse(cr, x + 1, kEyeY - 2, 9, 11);
        setColour(cr, paletteColour("sea"));
        cairo_fill(cr);
        pathCircle(cr, x + 1, kEyeY - 3, 5);
        setColour(cr, kInk);
        cairo_fill(cr);
        pathCircle(cr, x + 4, kEyeY + 2, 2.5);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_fill(cr);
    }
}

void paintLips(cairo_t* cr) {
    paintShape(cr,
               [&] {
                   cairo_move_to(cr, 428, 813);
                   cairo_curve_to(cr, 436, 822, 450, 822, 458, 813);
                   cairo_curve_to(cr, 450, 802, 436, 802, 428, 813);
                   cairo_close_path(cr);
               },
               {.fill = paletteColour("rose"), .outline = 2, .shadow = false});
}

void paintBrows(cairo_t* cr) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int side : {-1, 1}) {
        // Gives 420 and 468, equal to kEyeLeft and kEyeRight but computed from the face, so moving
        // the eye constants does not move the brows.
        double x = kFaceX + side * 24;
        strokeSoft(cr, [&] {
            cairo_move_to(cr, x - 13, 878);
            cairo_curve_to(cr, x - 5, 886, x + 5, 886, x + 13, 880);
        }, paletteColour("#c0577e"), 4, 1);
    }
}

void paintLashes(cairo_t* cr) {
    setColour(cr, kInk);
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int side : {-1, 1}) {
        double x = side < 0 ? kEyeLeft : kEyeRight;
        // The outer corner of the hole, 14 being its half width; side mirrors the lashes. For the
        // left eye it is 406 and the first lash runs out to 398. The lines gather in one path that
        // is stroked after the loop.
        double outer = x + side * 14;
        cairo_move_to(cr, outer, kEyeY + 6);
        cairo_line_to(cr, outer + side * 8, kEyeY + 12);
        cairo_move_to(cr, outer - side * 3, kEyeY + 11);
        cairo_line_to(cr, outer + side * 3, kEyeY + 19);
    }
    cairo_stroke(cr);
}

void paintLids(cairo_t* cr) {
    for (double x : {kEyeLeft, kEyeRight}) {
        // 2 larger each way than the eye hole, which covers the hole and the outer half of its 3
        // wide rim (14 + 1.5 = 15.5).
        ellipse(cr, x, kEyeY, 16, 18);
        setColour(cr, kSkin);
        cairo_fill(cr);
        setColour(cr, kInk);
        cairo_set_line_width(cr, 3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, x - 13, kEyeY - 2);
        cairo_curve_to(cr, x - 5, kEyeY - 9, x + 5, kEyeY - 9, x + 13, kEyeY - 2);
        cairo_stroke(cr);
    }
}

// --- the six categories of things to wear, each in its design place

void paintHair(cairo_t* cr, int j) {
    // Items 1 to 6 take the colours in order and 7 starts again. The colour is copied out because
    // the vector is a temporary that ends with this statement.
    const Rgba c = std::vector<Rgba>{paletteColour("#ffb3d6"), paletteColour("sun"), paletteColour("lilac"),
                                     paletteColour("#ff9a6a"), paletteColour("aqua"), paletteColour("#b07a5a")}[(j + 5) % 6];
    const int style = (j - 1) % 3;
    auto hairShape = [&] {
        if (style == 0) {  // long waves to the shoulders
            cairo_move_to(cr, 350, 700);
            cairo_curve_to(cr, 330, 820, 350, 960, 444, 958);
            cairo_curve_to(cr, 538, 960, 558, 820, 538, 700);
            cairo_curve_to(cr, 520, 680, 500, 720, 500, 760);
            cairo_line_to(cr, 388, 760);
            cairo_curve_to(cr, 388, 720, 368, 680, 350, 700);
        } else if (style == 1) {  // a bob with a side buns
            ellipse(cr, 444, 880, 92, 82);
            // cairo_arc joins the current point to the start of its arc with a line, so a new
            // sub-path keeps the buns from being tied to the cap of hair.
            cairo_new_sub_path(cr);
            pathCircle(cr, 352, 930, 30);
            cairo_new_sub_path(cr);
            pathCircle(cr, 536, 930, 30);
        } else {  // a high ponytail
            ellipse(cr, 444, 880, 86, 78);
            cairo_new_sub_path(cr);
            cairo_move_to(cr, 500, 940);
            cairo_curve_to(cr, 590, 960, 600, 820, 575, 720);
            cairo_curve_to(cr, 560, 800, 540, 880, 490, 905);
            cairo_close_path(cr);
        }
    };
    // The hair is built in a group of its own so that the CLEAR below erases hair alone. Drawn
    // directly, it would also punch a hole in the badge that drawItemThumb has already painted.
    cairo_push_group(cr);
    paintShape(cr, hairShape, {.fill = c, .outline = 4, .gloss = true});
    // The face stays free but for a fringe above the brows.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    // Opens the face from 760 up to a curve that starts at 865 on both sides and peaks in the
    // middle at 865 + 0.75 * 27 = 885.25. The hair left above it is the fringe.
    cairo_move_to(cr, kFaceX - 62, 760);
    cairo_line_to(cr, kFaceX + 62, 760);
    cairo_line_to(cr, kFaceX + 62, 865);
    cairo_curve_to(cr, kFaceX + 40, 892, kFaceX - 40, 892, kFaceX - 62, 865);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    setColour(cr, outlineOf(c));
    cairo_set_line_width(cr, 3);
    // Retraces the upper edge of the cut, because the cut took away the hair there and left the
    // fringe without an outline.
    cairo_move_to(cr, kFaceX - 62, 865);
    cairo_curve_to(cr, kFaceX - 40, 892, kFaceX + 40, 892, kFaceX + 62, 865);
    cairo_stroke(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    // A little flower or star clip.
    const Rgba clip = lighter(variantColour(j + 2), 0.2);
    paintShape(cr, [&] { pathStar(cr, 510, 905, 16, 8, 5); }, {.fill = clip, .outline = 2});
}

void paintTop(cairo_t* cr, int j) {
    const Rgba c = variantColour(j);
    const int style = (j - 1) % 3;
    if (style == 0) {  // two shells
        for (int side : {-1, 1}) {
            paintShape(cr,
                       [&] {
                           // The shells sit at 424 and 468 and are 52 wide, so they overlap by 8
                           // in the middle with the right one on top.
                           double x = 446 + side * 22;
                           cairo_move_to(cr, x, 700);
                           cairo_line_to(cr, x - 26, 735);
                           cairo_curve_to(cr, x - 20, 752, x + 20, 752, x + 26, 735);
                           cairo_close_path(cr);
                       },
                       {.fill = c, .outline = 3});
        }
    } else {  // a crop top, plain or striped
        auto shape = [&] {
            cairo_move_to(cr, 398, 762);
            cairo_curve_to(cr, 420, 770, 470, 770, 490, 762);
            cairo_line_to(cr, 487, 680);
            cairo_curve_to(cr, 470, 672, 418, 672, 402, 680);
            cairo_close_path(cr);
        };
        paintShape(cr, shape, {.fill = c, .outline = 3});
        if (style == 2) {
            // The top's own path becomes the clip, so the stripes can run past its sides from 390
            // to 500. Without the restore the clip would also cut the neckline drawn next.
            cairo_save(cr);
            shape();
            cairo_clip(cr);
            setColour(cr, withAlpha(Rgba{1, 1, 1, 1}, 0.6));
            cairo_set_line_width(cr, 6);
            for (double y = 690; y < 770; y += 18) {
                cairo_move_to(cr, 390, y);
                cairo_line_to(cr, 500, y);
            }
            cairo_stroke(cr);
            cairo_restore(cr);
        }
        // The neckline shows the neck.
        paintShape(cr, [&] { ellipse(cr, 444, 766, 22, 10); }, {.fill = kSkin, .outline = 2, .shadow = false, .gloss = false});
    }
}

void paintNecklace(cairo_t* cr, int j) {
    const Rgba c = variantColour(j + 3);
    setColour(cr, withAlpha(kInk, 0.7));
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, 416, 775);
    cairo_curve_to(cr, 420, 745, 480, 745, 484, 775);
    cairo_stroke(cr);
    for (int k = 0; k < 7; ++k) {
        // Dividing by 6.0 puts the seventh bead exactly at the far end. Bead 3 has t = 0.5 and
        // lands at (450, 747), just above the pendant at 738.
        double t = k / 6.0, x = 416 + 68 * t, y = 775 - 30 * std::sin(t * kPi) + 2;
        paintShape(cr, [&] { pathCircle(cr, x, y, 5); }, {.fill = Rgba{1, 1, 1, 1}, .outline = 1.5, .shadow = false});
    }
    if (j % 2 == 0)
        paintShape(cr, [&] { pathHeart(cr, 450, 738, 22); }, {.fill = c, .outline = 2});
    else
        paintShape(cr, [&] { pathStar(cr, 450, 738, 14, 7, 5); }, {.fill = c, .outline = 2});
}

void paintEarrings(cairo_t* cr, int j) {
    const Rgba c = variantColour(j + 1);
    for (int side : {-1, 1}) {
        // Gives 380 and 512, inside the ears centred at 380 and 508; the hooks start at 836, above
        // the ears' lower edge at 829.
        double x = 446 + side * 66;
        setColour(cr, withAlpha(kInk, 0.7));
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, x, 836);
        cairo_line_to(cr, x, 818);
        cairo_stroke(cr);
        // Counts differently from the (j - 1) % 3 of the other painters: item 1 is a drop, 2 a
        // heart and 3 a star.
        if (j % 3 == 0)
            paintShape(cr, [&] { pathStar(cr, x, 808, 12, 6, 5); }, {.fill = c, .outline = 2});
        else if (j % 3 == 1)
            paintShape(cr, [&] { ellipse(cr, x, 806, 8, 12); }, {.fill = c, .outline = 2});
        else
            paintShape(cr, [&] { pathHeart(cr, x, 808, 20); }, {.fill = c, .outline = 2});
    }
}

void paintTailCharm(cairo_t* cr, int j) {
    const Rgba c = variantColour(j + 4);
    if (j % 2 == 1) {  // a bow above the fin
        for (int side : {-1, 1})
            paintShape(cr,
                       [&] {
                           // Each loop starts and ends at the knot's centre, so the circle painted
                           // afterwards covers the place where they meet.
                           cairo_move_to(cr, 374, 330);
                           cairo_curve_to(cr, 374 + side * 40, 370, 374 + side * 60, 300, 374, 330);
                           cairo_close_path(cr);
                       },
                       {.fill = c, .outline = 3});
        paintShape(cr, [&] { pathCircle(cr, 374, 330, 10); }, {.fill = lighter(c, 0.2), .outline = 2});
    } else {  // a pearl band round the tail with a shell
        // Six pearls from (352, 340) to (399.5, 332.5), the tail's width at that height. They are
        // about 9.6 apart and 12 wide, so each overlaps the one before.
        for (int k = 0; k < 6; ++k)
            paintShape(cr, [&] { pathCircle(cr, 352 + k * 9.5, 340 - k * 1.5, 6); }, {.fill = Rgba{1, 1, 1, 1}, .outline = 1.5, .shadow = false});
        paintShape(cr, [&] { pathStar(cr, 378, 320, 22, 10, 5); }, {.fill = c, .outline = 3});
    }
}

void paintTrinket(cairo_t* cr, int j) {
    const Rgba c = variantColour(j + 5);
    switch ((j - 1) % 3) {
        case 0:  // a shell purse on a strap
            setColour(cr, withAlpha(kInk, 0.7));
            cairo_set_line_width(cr, 3);
            cairo_move_to(cr, 630, 520);
            cairo_curve_to(cr, 630, 570, 672, 570, 672, 520);
            cairo_stroke(cr);
            paintShape(cr, [&] { pathRoundRect(cr, 610, 450, 82, 62, 18); }, {.fill = c, .outline = 3});
            paintShape(cr, [&] { pathStar(cr, 651, 482, 12, 6, 5); }, {.fill = Rgba{1, 1, 1, 1}, .outline = 2});
            break;
        case 1:  // a star wand
            strokeSoft(cr, [&] {
                cairo_move_to(cr, 640, 470);
                cairo_line_to(cr, 662, 560);
            }, paletteColour("gold"), 6, 2);
            paintShape(cr, [&] { pathStar(cr, 664, 566, 24, 11, 5); }, {.fill = c, .outline = 3});
            break;
        default:  // a flower
            strokeSoft(cr, [&] {
                cairo_move_to(cr, 644, 460);
                cairo_curve_to(cr, 650, 500, 640, 530, 650, 570);
            }, paletteColour("green"), 5, 2);
            for (int k = 0; k < 5; ++k) {
                // Petals are 72 degrees apart on a radius of 14, about 16.5 from each other and 20
                // wide, so they overlap into a ring whose middle the centre circle fills.
                double a = k * 2 * kPi / 5;
                paintShape(cr, [&] { pathCircle(cr, 650 + 14 * std::cos(a), 575 + 14 * std::sin(a), 10); }, {.fill = c, .outline = 2, .shadow = false});
            }
            paintShape(cr, [&] { pathCircle(cr, 650, 575, 8); }, {.fill = paletteColour("sun"), .outline = 2, .shadow = false});
            break;
    }
    // The fingers close over it.
    paintShape(cr, [&] { ellipse(cr, 645, 515, 12, 9); }, {.fill = kSkin, .outline = 2, .shadow = false, .gloss = false});
}

// One kind of garment. cx and cy centre both its full picture and its thumbnail, while w and h are
// read just for the thumbnail's scale, as drawUseItem gets its size from the caller.
struct Category {
    double cx, cy, w, h;  // the use item's place and picture size
    void (*paint)(cairo_t*, int);
};
// The order is the category number less one, and the painters are written for these centres.
const Category kCategories[] = {
    {447, 805, 300, 340, paintHair},     {449, 726, 180, 150, paintTop},       {451, 757, 120, 80, paintNecklace},
    {446, 816, 180, 70, paintEarrings}, {369, 328, 240, 200, paintTailCharm}, {651, 509, 140, 180, paintTrinket},
};

const Category& category(const Params& p) {
    // Out of range numbers are clamped, 0 to the first category and 9 to the sixth. The 6 has to
    // grow with the table.
    int c = std::max(1, std::min(6, p.integer("category")));
    return kCategories[c - 1];
}

void drawUseItem(cairo_t* cr, int w, int h, const Params& p) {
    const Category& c = category(p);
    designFrame(cr, w, h, c.cx, c.cy);
    c.paint(cr, p.integer("item"));
}

// A thumbnail: the item on a round badge, scaled to fit.
void drawItemThumb(cairo_t* cr, int w, int h, const Params& p) {
    const Category& c = category(p);
    const double r = std::min(w, h) / 2.0 - 4;
    if (p.text("badge") == "yes")
        paintShape(cr, [&] { pathCircle(cr, w / 2.0, h / 2.0, r); }, {.fill = paletteColour("cream"), .outline = 3, .gloss = false});
    // Fits the item's picture into 80 percent of the badge's diameter. A 128 x 128 thumbnail has r
    // = 60 and 96 to fill, so hair of 300 x 340 is scaled by 96 / 340 = 0.28.
    double s = std::min(2 * r * 0.8 / c.w, 2 * r * 0.8 / c.h);
    if (c.paint == paintNecklace || c.paint == paintEarrings) s *= 1.0;
    cairo_save(cr);
    // Read from the last step back: the item's own picture is laid out at full size, moved so that
    // its middle is the origin, shrunk, and set on the thumbnail's centre.
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_scale(cr, s, s);
    cairo_translate(cr, -c.w / 2, -c.h / 2);
    designFrame(cr, static_cast<int>(c.w), static_cast<int>(c.h), c.cx, c.cy);
    c.paint(cr, p.integer("item"));
    cairo_restore(cr);
}

// Every part is painted in the same design coordinates and just the frame's centre differs, so cx
// and cy have to be the point where the level puts that part. A name with no branch of its own is
// drawn as the lids.
void drawCharacterPart(cairo_t* cr, int w, int h, const Params& p) {
    const std::string part = p.text("part");
    designFrame(cr, w, h, p.number("cx"), p.number("cy"));
    if (part == "body") paintBody(cr);
    else if (part == "white") paintEyeWhite(cr);
    else if (part == "irises") paintIrises(cr);
    else if (part == "lips") paintLips(cr);
    else if (part == "brows") paintBrows(cr);
    else if (part == "lashes") paintLashes(cr);
    else paintLids(cr);
}

// The choices listed here have to match the strings compared in the draw functions. Being a
// namespace-scope object, it is constructed without a call from elsewhere in the file.
const RecipeRegistrar registrar{{
    {AssetKind::Picture,
     "dressup_character",
     {{"part", ParamType::Choice, "body", "body|white|irises|lips|brows|lashes|lids"},
      {"cx", ParamType::Number, "444"},
      {"cy", ParamType::Number, "845"}},
     drawCharacterPart},
    {AssetKind::Picture,
     "dressup_use",
     {{"category", ParamType::Number, "1"}, {"item", ParamType::Number, "1"}},
     drawUseItem},
    {AssetKind::Picture,
     "dressup_thumb",
     {{"category", ParamType::Number, "1"}, {"item", ParamType::Number, "1"}, {"badge", ParamType::Choice, "yes", "yes|no"}},
     drawItemThumb},
}};

}  // namespace
}  // namespace assetgen
