// The mermaid tail level's scene pictures: her tail caught in a net, the net in five cutting stages,
// the rubbish on the tail, the glass shards, the germs, the bruises, cuts, stains and rashes.
//
// The character is a close-up of the tail, 768 x 1700, centred on (384, 650): design point (x, y)
// is pixel (x, 1500 - y), so the treatment spots of the level fall on her tail exactly. The net is
// 680 x 900 centred on (385, 717): design (x, y) is net pixel (x - 45, 1167 - y).
#include <cmath>
#include <vector>

#include "generator/Painter.h"
#include "generator/Recipes.h"

namespace assetgen {
namespace {

// Draws the level's pictures as cairo vector art and registers each one by name in the table at
// the end, which binds a recipe and its parameters to a draw function. Small path functions only
// append geometry; the painters then fill, stroke or clip it, so one outline serves both as a
// shape and as a mask for the detail inside it. Tables of points stay in y-up design units and are
// turned into pixels at the moment of drawing. Random placement comes from a Dice seeded by the
// recipe's seed, so the order of the draws is part of how a picture looks.
constexpr double kPi = 3.14159265358979323846;

using Pt = SplinePoint;

// Character picture pixel of a design point.
Pt chara(double x, double y) { return {x, 1500 - y}; }

// ---------------------------------------------------------------- the character

// The tail from the hips (top) to the fin, in design units: it swings right through the middle of
// the screen and ends low on the left, where the fin fans out.
const std::vector<Pt> kSpine{{400, 1140}, {424, 985}, {452, 830}, {458, 680},
                             {434, 548},  {385, 455}, {338, 410}};
// One half width for each point of kSpine, in the same order, so the two tables must grow or
// shrink together. At the hips the tail is 264 wide, and it narrows to 100 where it meets the fin.
const std::vector<double> kHalfWidth{132, 122, 112, 102, 88, 68, 50};

// The lambda flips y at the last moment, so the spine can stay in design units. The flip does not
// scale, so the half widths hold in both systems.
void tailBodyPath(cairo_t* cr) { pathTube(cr, kSpine, kHalfWidth, 90, [](Pt q) { return chara(q.x, q.y); }); }

// Takes points already turned into pixels and continues from the current point, so a cairo_move_to
// has to come first.
void curveTo(cairo_t* cr, Pt a, Pt b, Pt c) { cairo_curve_to(cr, a.x, a.y, b.x, b.y, c.x, c.y); }

// The fin: two lobes fanning out to the left with a shallow notch between them.
void finPath(cairo_t* cr) {
    // The fin starts on the middle line of the tail and ends beside it, so the straight closing
    // edge lies under the tail body, which drawChara paints later.
    Pt s = chara(392, 470);
    cairo_move_to(cr, s.x, s.y);
    curveTo(cr, chara(320, 560), chara(170, 615), chara(58, 596));
    // This curve ends at (142, 428), the notch. The lobe tips before and after it lie further
    // left, at x 58 and x 74.
    curveTo(cr, chara(100, 530), chara(128, 470), chara(142, 428));
    curveTo(cr, chara(124, 380), chara(100, 320), chara(74, 258));
    curveTo(cr, chara(200, 238), chara(336, 276), chara(404, 400));
    cairo_close_path(cr);
}

void paintFin(cairo_t* cr, const Rgba& tail) {
    Rgba fin = mix(tail, paletteColour("aqua"), 0.45);
    paintShape(cr, [&] { finPath(cr); }, {.fill = fin, .outline = 5, .shade = 0.3});
    cairo_save(cr);
    // cairo_save does not store the path, so the path is emptied and built again to make the clip
    // exactly the fin.
    cairo_new_path(cr);
    finPath(cr);
    cairo_clip(cr);
    setColour(cr, withAlpha(outlineOf(fin), 0.5));
    cairo_set_line_width(cr, 4.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Pt base = chara(360, 430);
    const Pt ends[] = {chara(70, 585),  chara(120, 560), chara(175, 545), chara(240, 545),
                       chara(120, 495), chara(140, 440), chara(110, 370), chara(90, 300),
                       chara(150, 270), chara(230, 262), chara(300, 285)};
    for (Pt e : ends) {
        cairo_move_to(cr, base.x, base.y);
        // The control points sit a third and two thirds of the way to the tip, moved 8 pixels up
        // and then 8 down, which bends each ray into a slight S. For the tip (70, 915) and the
        // base (360, 1070) the first one is about (263, 1010).
        cairo_curve_to(cr, (base.x * 2 + e.x) / 3, (base.y * 2 + e.y) / 3 - 8, (base.x + e.x * 2) / 3,
                       (base.y + e.y * 2) / 3 + 8, e.x, e.y);
    }
    // All rays go into a single stroke. The half-transparent ink is then laid down once, whereas
    // separate strokes would darken where the rays crowd together at the base.
    cairo_stroke(cr);
    cairo_restore(cr);
}

void paintTailBody(cairo_t* cr, const Rgba& tail) {
    paintShape(cr, [&] { tailBodyPath(cr); }, {.fill = tail, .outline = 5, .gloss = false, .shade = 0.3});
    cairo_save(cr);
    cairo_new_path(cr);
    tailBodyPath(cr);
    cairo_clip(cr);
    // Rows of soft scallops, lighter towards the middle of the tail.
    setColour(cr, withAlpha(lighter(tail, 0.55), 0.6));
    cairo_set_line_width(cr, 3.5);
    // The grid is larger than the tail and the clip trims it. Odd rows move 16 pixels, half a
    // column, so each scallop sits between two of the row above. With y pointing down, the angles
    // 0.15 to 0.85 pi give the lower part of the circle, a cup open at the top.
    for (int row = 0; row < 44; ++row) {
        double y = 360 + row * 26;
        for (int col = 0; col < 20; ++col) {
            double x = 200 + col * 32 + (row % 2) * 16;
            // Without a new sub-path, cairo_arc would draw a line from the end of the previous
            // scallop to the start of this one.
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, 16, 0.15 * kPi, 0.85 * kPi);
        }
    }
    cairo_stroke(cr);
    // A light stripe down the tail makes it look round.
    for (int i = 0; i < 12; ++i) {
        double t = 0.05 + i * 0.075;
        Pt c = catmullRom(kSpine, t);
        // Each disc is placed left of the middle line and sized by the local half width, so the
        // stripe narrows with the tail. At a half width of 100 it is centred 35 to the left with
        // radius 28, covering 7 to 63 left of the middle. Where discs overlap, their faint white
        // adds up.
        Pt p = chara(c.x - lerpAlong(kHalfWidth, t) * 0.35, c.y);
        cairo_new_path(cr);
        pathCircle(cr, p.x, p.y, lerpAlong(kHalfWidth, t) * 0.28);
        setColour(cr, withAlpha(Rgba{1, 1, 1, 1}, 0.09));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void paintTorso(cairo_t* cr, const Rgba& skin, const Rgba& hair, const Rgba& top) {
    // Long wavy locks fall behind her shoulders and curl at her waist.
    for (int side : {-1, 1}) {
        paintShape(cr,
                   [&] {
                       // Design y 1520 is pixel -20, above the picture, so the flat cut end of the
                       // lock never shows. Both locks use the same numbers, mirrored about x = 400
                       // by side.
                       Pt a = chara(400 + side * 120, 1520);
                       cairo_move_to(cr, a.x, a.y);
                       curveTo(cr, chara(400 + side * 250, 1470), chara(400 + side * 190, 1340),
                               chara(400 + side * 245, 1250));
                       curveTo(cr, chara(400 + side * 275, 1200), chara(400 + side * 235, 1160),
                               chara(400 + side * 205, 1185));
                       curveTo(cr, chara(400 + side * 225, 1215), chara(400 + side * 215, 1240),
                               chara(400 + side * 195, 1270));
                       curveTo(cr, chara(400 + side * 150, 1350), chara(400 + side * 180, 1440),
                               chara(400 + side * 90, 1520));
                       cairo_close_path(cr);
                   },
                   {.fill = hair, .outline = 4, .gloss = false, .shade = 0.25});
    }
    paintShape(cr,
               [&] {
                   Pt a = chara(262, 1135);
                   cairo_move_to(cr, a.x, a.y);
                   curveTo(cr, chara(250, 1230), chara(270, 1300), chara(245, 1420));
                   curveTo(cr, chara(300, 1470), chara(500, 1470), chara(555, 1420));
                   curveTo(cr, chara(530, 1300), chara(550, 1230), chara(538, 1135));
                   cairo_close_path(cr);
               },
               {.fill = skin, .outline = 4, .gloss = false, .shade = 0.1});
    // Belly button and a shell top.
    Pt nb = chara(402, 1200);
    cairo_new_path(cr);
    pathEllipse(cr, nb.x, nb.y, 5, 7);
    setColour(cr, withAlpha(outlineOf(skin), 0.5));
    cairo_fill(cr);
    for (int side : {-1, 1}) {
        Pt c = chara(400 + side * 55, 1310);
        paintShape(cr,
                   [&] {
                       cairo_move_to(cr, c.x - 58, c.y + 14);
                       cairo_curve_to(cr, c.x - 60, c.y - 58, c.x + 60, c.y - 58, c.x + 58, c.y + 14);
                       cairo_curve_to(cr, c.x + 30, c.y + 46, c.x - 30, c.y + 46, c.x - 58, c.y + 14);
                       cairo_close_path(cr);
                   },
                   {.fill = top, .outline = 4});
        cairo_save(cr);
        setColour(cr, withAlpha(outlineOf(top), 0.5));
        cairo_set_line_width(cr, 3);
        // The ribs fan out from one point low on the shell. The outer ones end lower, at c.y - 16
        // for k = 2 against c.y - 32 for k = 0, to follow the domed upper edge.
        for (int k = -2; k <= 2; ++k) {
            cairo_move_to(cr, c.x, c.y + 36);
            cairo_line_to(cr, c.x + k * 20, c.y - 32 + std::abs(k) * 8);
        }
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // Arms resting along her sides, hands on the hips.
    for (int side : {-1, 1}) {
        strokeSoft(
            cr,
            [&] {
                Pt s = chara(400 + side * 162, 1450);
                cairo_move_to(cr, s.x, s.y);
                curveTo(cr, chara(400 + side * 200, 1360), chara(400 + side * 190, 1250),
                        chara(400 + side * 150, 1175));
            },
            skin, 46, 4);
        // The hand is centred close to the arm's end at (150, 1175) and painted after it, so it
        // hides the end of the stroke.
        Pt h = chara(400 + side * 146, 1165);
        paintShape(cr, [&] { pathEllipse(cr, h.x, h.y, 27, 23); },
                   {.fill = skin, .outline = 4, .shadow = false, .gloss = false, .shade = 0.1});
    }
}

void paintHipBand(cairo_t* cr) {
    const Rgba band = paletteColour("sun");
    for (int i = 0; i < 12; ++i) {
        // The band dips 6 units in the middle, as the tail's front would. Dividing by 11.0 keeps
        // the fraction; a plain 11 would give 0 for every i but the last. The centres are 23 apart
        // with radius 16, so neighbours overlap by 9.
        Pt c = chara(276 + i * 23, 1128 - std::sin(i / 11.0 * kPi) * 6);
        paintShape(
            cr,
            [&] {
                cairo_new_sub_path(cr);
                cairo_arc(cr, c.x, c.y, 16, 0, kPi);
                cairo_close_path(cr);
            },
            {.fill = i % 2 ? band : paletteColour("peach"), .outline = 3, .shadow = false, .gloss = false});
    }
    // Painted after the scallops, because this strip covers their flat upper edges and joins them
    // into one belt.
    strokeSoft(
        cr,
        [&] {
            Pt a = chara(264, 1132);
            cairo_move_to(cr, a.x, a.y);
            curveTo(cr, chara(330, 1122), chara(470, 1122), chara(536, 1132));
        },
        lighter(band, 0.3), 9, 2);
}

// The order makes the layers: the body covers the root of the fin and overlaps the waist, and the
// hip band goes last over the join between skin and scales. The width and height are ignored
// because every coordinate is a fixed pixel of the 768 x 1700 picture.
void drawChara(cairo_t* cr, int, int, const Params& p) {
    const Rgba tail = p.colour("tail");
    paintFin(cr, tail);
    paintTorso(cr, p.colour("skin"), p.colour("hair"), p.colour("top"));
    paintTailBody(cr, tail);
    paintHipBand(cr);
}

// ---------------------------------------------------------------- the net

Pt netPx(double x, double y) { return {x - 45, 1167 - y}; }

// The outline of the net, in design units: draped over the whole tail, from the fin's tips to the hips.
const std::vector<Pt> kNetEdge{{70, 1150}, {300, 1162}, {560, 1150}, {640, 940}, {668, 700}, {690, 470},
                               {660, 300}, {430, 275},  {200, 272},  {55, 300},  {60, 560},  {52, 860}};

// Joins the corners in order, the modulo leading from the last back to the first. The corners run
// clockwise on screen, which makes every side bow inwards; reversing the list would bow them
// outwards. Two equal neighbours would make len zero, and it is a divisor.
void netEdgePath(cairo_t* cr) {
    const int n = static_cast<int>(kNetEdge.size());
    for (int i = 0; i < n; ++i) {
        Pt a = netPx(kNetEdge[i].x, kNetEdge[i].y);
        Pt b = netPx(kNetEdge[(i + 1) % n].x, kNetEdge[(i + 1) % n].y);
        if (i == 0) cairo_move_to(cr, a.x, a.y);
        // Each side sags a little between its corners, like rope does.
        double mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
        double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        double sag = len * 0.06;
        // (-dy, dx) / len is the unit normal of the side, and both control points move along it by
        // sag. The top left side is about 230 long, so sag is about 13.8 and the curve dips three
        // quarters of that, some 10 pixels, below the straight line.
        cairo_curve_to(cr, mx - dx * 0.2 - dy / len * sag, my - dy * 0.2 + dx / len * sag,
                       mx + dx * 0.2 - dy / len * sag, my + dy * 0.2 + dx / len * sag, b.x, b.y);
    }
    cairo_close_path(cr);
}

// Where the scissors cut, in design units; stage k of the net is cut up to point k.
const Pt kCutPath[] = {{660, 326}, {614, 412}, {554, 457}, {400, 685}, {304, 828}, {184, 990}};

void drawNet(cairo_t* cr, int w, int h, const Params& p) {
    const Rgba rope = p.colour("colour");
    // The table at the end allows stages 1 to 5, and the cut reads kCutPath up to index stage, so
    // 5 uses its last point. A sixth stage needs a seventh point. Text that is not a number makes
    // std::stoi throw.
    const int stage = std::stoi(p.text("stage"));
    // The net is built in a group of its own. That lets the cut erase rope without touching what
    // is already on cr, and lets the final opacity apply once to the whole net instead of to each
    // overlapping strand.
    cairo_push_group(cr);
    cairo_save(cr);
    cairo_new_path(cr);
    netEdgePath(cr);
    cairo_clip(cr);
    // A diamond mesh of soft rope with knots where the strands cross.
    const double step = 62;
    auto mesh = [&] {
        // Strands start well outside the picture because each one drifts sideways by 0.8 h on its
        // way down. Starting at 0 would leave a corner at the bottom without rope.
        for (double d = -h; d < w + h; d += step) {
            cairo_move_to(cr, d, 0);
            cairo_line_to(cr, d + h * 0.8, h);
            cairo_move_to(cr, d, 0);
            cairo_line_to(cr, d - h * 0.8, h);
        }
    };
    strokeSoft(cr, mesh, rope, 4, 1.5);
    for (double d = -h; d < w + h; d += step) {
        for (double e = -h; e < w + h; e += step) {
            // Crossing of strand x = d + 0.8 y and strand x = e - 0.8 y.
            double y = (e - d) / 1.6, x = d + 0.8 * y;
            // Many pairs cross outside the picture, such as those with e well below d, where y is
            // negative. The margin of 10 keeps knots that lie half over the border.
            if (x < -10 || x > w + 10 || y < -10 || y > h + 10) continue;
            cairo_new_path(cr);
            pathCircle(cr, x, y, 4.5);
            setColour(cr, darker(rope, 0.12));
            cairo_fill(cr);
        }
    }
    // Ends the clip before the edge rope is drawn. That rope is centred on the clip outline, so
    // its outer half would be cut away.
    cairo_restore(cr);
    // A thicker rope along the edge, with a few floats.
    strokeSoft(
        cr, [&] { netEdgePath(cr); }, darker(rope, 0.05), 11, 3);
    // Every second corner gets a float. These are indices into kNetEdge, so they have to stay
    // below its size.
    const int floats[] = {1, 3, 5, 7, 9, 11};
    for (int i : floats) {
        Pt c = netPx(kNetEdge[i].x, kNetEdge[i].y);
        paintShape(cr, [&] { pathEllipse(cr, c.x, c.y, 17, 13); },
                   {.fill = paletteColour("coral"), .outline = 3});
    }
    // The cut so far: a gap along the scissors' path, with frayed strand ends on both sides.
    if (stage > 1) {
        // Stage 1 is the whole net. Stage 2 already runs through points 0, 1 and 2, in net pixels
        // (615, 841), (569, 755) and (509, 710), and each later stage adds one segment. The first
        // point lies at the rim, so the cut opens the edge rope too.
        auto cut = [&] {
            Pt a = netPx(kCutPath[0].x, kCutPath[0].y);
            cairo_move_to(cr, a.x, a.y);
            for (int k = 1; k <= stage; ++k) {
                Pt b = netPx(kCutPath[k].x, kCutPath[k].y);
                cairo_line_to(cr, b.x, b.y);
            }
        };
        cairo_save(cr);
        // CLEAR makes the stroked area transparent within the group, whatever the source colour
        // is. It has to come after the mesh, rope and floats so that it cuts through all of them,
        // and the restore below brings back normal drawing for the final paint.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_new_path(cr);
        cut();
        cairo_set_line_width(cr, 34);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.92);
}

// ---------------------------------------------------------------- rubbish, glass and injuries

// An old plastic bottle lying across the tail.
void paintBottle(cairo_t* cr, int w, int h) {
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h / 2.0);
    // The bottle is laid out along the x axis around (0, 0), and the negative angle lifts its neck
    // towards the upper right. Only the centre depends on w and h; the size is fixed. The parts
    // overlap by 2 pixels, the body ending at x = 24 and the neck starting at 22, so no gap shows.
    cairo_rotate(cr, -0.65);
    const Rgba plastic = withAlpha(Rgba{0.45, 0.78, 0.52, 1}, 0.95);
    paintShape(cr, [&] { pathRoundRect(cr, -46, -20, 70, 40, 14); }, {.fill = plastic, .outline = 4});
    paintShape(cr,
               [&] {
                   cairo_move_to(cr, 22, -15);
                   cairo_curve_to(cr, 34, -14, 36, -8, 44, -8);
                   cairo_line_to(cr, 44, 8);
                   cairo_curve_to(cr, 36, 8, 34, 14, 22, 15);
                   cairo_close_path(cr);
               },
               {.fill = plastic, .outline = 4, .shadow = false});
    paintShape(cr, [&] { pathRoundRect(cr, 42, -11, 12, 22, 3); },
               {.fill = paletteColour("coral"), .outline = 3});
    paintShape(cr, [&] { cairo_rectangle(cr, -30, -20, 34, 40); },
               {.fill = paletteColour("sun"), .outline = 2, .shadow = false, .gloss = false});
    cairo_restore(cr);
}

// A dented drink can.
void paintCan(cairo_t* cr, int w, int h) {
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_rotate(cr, 0.45);
    paintShape(cr,
               [&] {
                   // The dents are the points at x = 20 on the right and x = -22 on the left,
                   // pulled in from 26. The lid below is painted afterwards and covers the
                   // straight upper edge.
                   cairo_move_to(cr, -24, -34);
                   cairo_line_to(cr, 24, -34);
                   cairo_line_to(cr, 26, -4);
                   cairo_line_to(cr, 20, 4);
                   cairo_line_to(cr, 26, 12);
                   cairo_line_to(cr, 24, 34);
                   cairo_line_to(cr, -24, 34);
                   cairo_line_to(cr, -26, 6);
                   cairo_line_to(cr, -22, -2);
                   cairo_close_path(cr);
               },
               {.fill = paletteColour("red"), .outline = 4});
    paintShape(cr, [&] { pathEllipse(cr, 0, -35, 24, 7); },
               {.fill = paletteColour("grey"), .outline = 3, .shadow = false, .gloss = false});
    strokeSoft(
        cr,
        [&] {
            cairo_move_to(cr, -14, 16);
            cairo_curve_to(cr, -4, 6, 6, 22, 14, 12);
        },
        paletteColour("white"), 5, 1.5);
    cairo_restore(cr);
}

// A torn plastic bag.
void paintBag(cairo_t* cr, int w, int h) {
    const Rgba film = withAlpha(paletteColour("pink"), 0.95);
    const double cx = w / 2.0, cy = h / 2.0;
    paintShape(cr,
               [&] {
                   cairo_move_to(cr, cx - 30, cy - 30);
                   cairo_curve_to(cr, cx - 34, cy - 44, cx - 20, cy - 48, cx - 16, cy - 34);
                   cairo_curve_to(cr, cx - 6, cy - 30, cx + 6, cy - 30, cx + 16, cy - 34);
                   cairo_curve_to(cr, cx + 22, cy - 48, cx + 36, cy - 44, cx + 32, cy - 30);
                   cairo_curve_to(cr, cx + 44, cy - 6, cx + 44, cy + 24, cx + 30, cy + 40);
                   // From here the outline zigzags between about cy + 30 and cy + 44, which gives
                   // the torn lower edge; the two bumps at the start are the handles.
                   cairo_line_to(cr, cx + 16, cy + 30);
                   cairo_line_to(cr, cx + 6, cy + 44);
                   cairo_line_to(cr, cx - 6, cy + 32);
                   cairo_line_to(cr, cx - 18, cy + 44);
                   cairo_line_to(cr, cx - 30, cy + 36);
                   cairo_curve_to(cr, cx - 44, cy + 20, cx - 44, cy - 8, cx - 30, cy - 30);
                   cairo_close_path(cr);
               },
               {.fill = film, .outline = 4, .shade = 0.1});
    cairo_save(cr);
    setColour(cr, withAlpha(paletteColour("sea"), 0.45));
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int k = -1; k <= 1; ++k) {
        cairo_move_to(cr, cx + k * 14, cy - 22);
        cairo_curve_to(cr, cx + k * 18 - 6, cy, cx + k * 12 + 6, cy + 12, cx + k * 16, cy + 28);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawLitter(cairo_t* cr, int w, int h, const Params& p) {
    const std::string kind = p.text("kind");
    // Any kind other than bottle or can ends up as the bag, so a new choice in the table needs its
    // own branch here.
    if (kind == "bottle")
        paintBottle(cr, w, h);
    else if (kind == "can")
        paintCan(cr, w, h);
    else
        paintBag(cr, w, h);
}

// A jagged glass shard stuck point-first into the tail.
void drawGlass(cairo_t* cr, int w, int h, const Params&) {
    // The shard is drawn in a 120 x 120 frame scaled to the shorter side, from the top left
    // corner. In a 180 x 240 picture u is 1.5.
    const double u = std::min(w, h) / 120.0;
    cairo_scale(cr, u, u);
    const Rgba glass = withAlpha(Rgba{0.62, 0.88, 1.0, 1}, 0.92);
    auto shard = [&] {
        cairo_move_to(cr, 38, 10);
        cairo_line_to(cr, 92, 22);
        cairo_line_to(cr, 84, 50);
        cairo_line_to(cr, 100, 62);
        cairo_line_to(cr, 62, 112);
        cairo_line_to(cr, 48, 70);
        cairo_line_to(cr, 24, 56);
        cairo_close_path(cr);
    };
    // A little red where it went in.
    cairo_new_path(cr);
    // Painted before the shard, whose point at (62, 112) then lies over the red and seems to go
    // into it.
    pathEllipse(cr, 62, 108, 16, 8);
    setColour(cr, withAlpha(paletteColour("red"), 0.7));
    cairo_fill(cr);
    paintShape(cr, shard, {.fill = glass, .outline = 4, .shade = 0.4});
    strokeSoft(
        cr,
        [&] {
            cairo_move_to(cr, 44, 22);
            cairo_line_to(cr, 60, 60);
            cairo_move_to(cr, 78, 28);
            cairo_line_to(cr, 74, 46);
        },
        Rgba{1, 1, 1, 0.9}, 4, 0);
}

// A cheeky germ: a wobbly blob with bumps, eyes and a grin.
void drawGerm(cairo_t* cr, int w, int h, const Params& p) {
    const Rgba body = p.colour("colour");
    // The small outer bumps reach 1.35 r + 0.16 r = 1.51 r, about 0.45 of the shorter side, so
    // they stay inside the picture. A larger factor than 0.3 soon pushes them over the border.
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) * 0.3;
    Dice dice(p.seed());
    auto blob = [&] {
        const int bumps = 9;
        for (int i = 0; i <= bumps * 4; ++i) {
            double a = i / (bumps * 4.0) * 2 * kPi;
            // There are four samples to a bump, so the sine goes through 0, 1, 0, -1 and the
            // radius through r, 1.16 r, r, 0.84 r. The number of steps and the number of bumps
            // have to change together to keep this rhythm.
            double rr = r * (1 + 0.16 * std::sin(a * bumps));
            double x = cx + rr * std::cos(a), y = cy + rr * std::sin(a);
            if (i == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
        cairo_close_path(cr);
    };
    for (int i = 0; i < 7; ++i) {
        // The bumps are about 0.9 radians apart and each moves by at most 0.4, so they look uneven
        // but neighbours cannot touch.
        double a = i / 7.0 * 2 * kPi + dice.range(0, 0.4);
        paintShape(
            cr, [&] { pathCircle(cr, cx + std::cos(a) * r * 1.35, cy + std::sin(a) * r * 1.35, r * 0.16); },
            {.fill = body, .outline = 2.5, .shadow = false, .gloss = false});
    }
    paintShape(cr, blob, {.fill = body, .outline = 3.5, .shade = 0.4});
    const Rgba ink{0.17, 0.22, 0.40, 1};
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        pathEllipse(cr, cx + side * r * 0.35, cy - r * 0.15, r * 0.2, r * 0.24);
        setColour(cr, Rgba{1, 1, 1, 1});
        cairo_fill(cr);
        // The pupils sit slightly nearer the middle and lower than the whites, which gives a
        // squint. cairo_fill has already emptied the path, so no new one is started.
        pathCircle(cr, cx + side * r * 0.3, cy - r * 0.1, r * 0.1);
        setColour(cr, ink);
        cairo_fill(cr);
        // Grumpy brows.
        cairo_set_line_width(cr, 2.5);
        // The outer end is higher than the inner one, so the brows slope down towards the middle
        // in a frown.
        cairo_move_to(cr, cx + side * r * 0.6, cy - r * 0.5);
        cairo_line_to(cr, cx + side * r * 0.15, cy - r * 0.38);
        cairo_stroke(cr);
    }
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_arc(cr, cx, cy + r * 0.2, r * 0.3, 0.2 * kPi, 0.8 * kPi);
    cairo_stroke(cr);
}

// A soft blotch (bruise, stain or rash): a few overlapping blobs with a lighter rim.
void paintBlotch(cairo_t* cr, int w, int h, const Rgba& c, double alpha, unsigned seed, int blobs) {
    Dice dice(seed);
    const double cx = w / 2.0, cy = h / 2.0;
    for (int i = 0; i < blobs; ++i) {
        // Even the largest blob at the largest offset stays inside the picture: 0.3 + 0.16 = 0.46
        // of the width and 0.28 + 0.14 = 0.42 of the height from the centre. Changing the order of
        // these draws changes every blotch made from a given seed.
        double rx = w * dice.range(0.18, 0.3), ry = h * dice.range(0.16, 0.28);
        double x = cx + dice.range(-0.16, 0.16) * w, y = cy + dice.range(-0.14, 0.14) * h;
        cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, std::max(rx, ry));
        cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, alpha);
        cairo_pattern_add_color_stop_rgba(g, 0.7, c.r, c.g, c.b, alpha * 0.8);
        // Opacity falls to nothing at the gradient's radius, which is the longer half axis.
        // Overlapping blobs build up: two at 0.75 give about 0.94, so the middle looks deeper than
        // the rim.
        cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
        cairo_new_path(cr);
        pathEllipse(cr, x, y, rx, ry);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        // cairo_set_source holds its own reference to the pattern, so this only gives up the one
        // from the create call; without it each blob would leak a pattern.
        cairo_pattern_destroy(g);
    }
}

void drawBruise(cairo_t* cr, int w, int h, const Params& p) {
    paintBlotch(cr, w, h, p.colour("colour"), 0.75, p.seed(), 5);
    // The other seed puts the two darker blobs in places of their own instead of repeating the
    // first two of the layer beneath.
    paintBlotch(cr, w, h, darker(p.colour("colour"), 0.25), 0.5, p.seed() + 7, 2);
}

// Little red cuts left by the glass.
void drawCut(cairo_t* cr, int w, int h, const Params& p) {
    paintBlotch(cr, w, h, paletteColour("blush"), 0.45, p.seed(), 3);
    const double cx = w / 2.0, cy = h / 2.0;
    for (int k = -1; k <= 1; ++k) {
        strokeSoft(
            cr,
            [&] {
                // Three near-parallel lines, each rising 12 pixels to the right and shifted 4
                // sideways from the one above. In a 100 x 100 picture the top one runs from (18,
                // 34) to (74, 22).
                cairo_move_to(cr, cx - w * 0.28 + k * 4, cy + k * h * 0.22 + 6);
                cairo_line_to(cr, cx + w * 0.28 + k * 4, cy + k * h * 0.22 - 6);
            },
            paletteColour("red"), 4, 1.5);
    }
}

void drawStain(cairo_t* cr, int w, int h, const Params& p) {
    const Rgba mud{0.50, 0.36, 0.24, 1};
    paintBlotch(cr, w, h, mud, 0.85, p.seed(), 6);
    // A few drips and specks make it read as dirt.
    Dice dice(p.seed() + 3);
    for (int i = 0; i < 6; ++i) {
        cairo_new_path(cr);
        pathCircle(cr, dice.range(0.15, 0.85) * w, dice.range(0.15, 0.85) * h, dice.range(3, 6));
        setColour(cr, withAlpha(darker(mud, 0.2), 0.8));
        cairo_fill(cr);
    }
}

void drawRash(cairo_t* cr, int w, int h, const Params& p) {
    paintBlotch(cr, w, h, paletteColour("red"), 0.55, p.seed(), 4);
    Dice dice(p.seed() + 5);
    for (int i = 0; i < 9; ++i) {
        double x = dice.range(0.22, 0.78) * w, y = dice.range(0.22, 0.78) * h;
        paintShape(cr, [&] { pathCircle(cr, x, y, dice.range(4, 7)); },
                   {.fill = Rgba{0.93, 0.38, 0.40, 1}, .outline = 1.5, .shadow = false});
    }
}

using T = ParamType;
// Each row gives the recipe's name, its parameters with type, default and allowed choices, and the
// draw function. The parameter names must match the strings the functions ask for, and the choices
// are what keep drawNet within its table of cut points.
const RecipeRegistrar registrar{{
    {AssetKind::Picture,
     "mermaidtail_chara",
     {{"skin", T::Colour, "skin"},
      {"hair", T::Colour, "#ff9ec7"},
      {"tail", T::Colour, "teal"},
      {"top", T::Colour, "lilac"}},
     drawChara},
    {AssetKind::Picture,
     "mermaidtail_net",
     {{"colour", T::Colour, "sand"}, {"stage", T::Choice, "1", "1|2|3|4|5"}},
     drawNet},
    {AssetKind::Picture, "mermaidtail_litter", {{"kind", T::Choice, "bottle", "bottle|can|bag"}}, drawLitter},
    {AssetKind::Picture, "mermaidtail_glass", {}, drawGlass},
    {AssetKind::Picture, "mermaidtail_germ", {{"colour", T::Colour, "green"}}, drawGerm},
    {AssetKind::Picture, "mermaidtail_bruise", {{"colour", T::Colour, "purple"}}, drawBruise},
    {AssetKind::Picture, "mermaidtail_cut", {}, drawCut},
    {AssetKind::Picture, "mermaidtail_stain", {}, drawStain},
    {AssetKind::Picture, "mermaidtail_rash", {}, drawRash},
}};

}  // namespace
}  // namespace assetgen
