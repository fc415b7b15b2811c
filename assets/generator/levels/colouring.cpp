// The colouring level's pictures: eight colouring pages (a white silhouette to tint and a black
// outline to lay on top, drawn from the same shapes so they line up), the brush, the tool items
// and the colour thumbnails.
#include <cmath>
#include <string>
#include <vector>

#include "generator/Painter.h"
#include "generator/Recipes.h"

namespace assetgen {
namespace {

// Draws colouring-book art with cairo and ties each drawing function to a recipe name in the table
// at the end. A page is plain data: a list of pieces in back-to-front order. For either style,
// drawColourPage gets the list from page, sets up the frame with framePage and goes through the
// pieces, with pathPiece laying each path and the loop choosing how to paint it. The brush, blob
// and tool drawings stand apart from the page data and take what they need from the picture size
// and their parameters.
constexpr double kPi = 3.14159265358979323846;

// One piece of a page, in a 100 x 100 frame (y down). Bodies are filled in the silhouette and
// outlined in the outline picture; details are lines drawn in the outline only.
struct Piece {
    // In a page's list, Detail and DetailDot pieces belong after the bodies and limbs. The outline
    // pass wipes the inside of each body and limb as it draws them, so a detail placed earlier
    // would be rubbed out wherever they overlap.
    enum Kind { Ellipse, Poly, Stroke, Star, Detail, DetailDot } kind;
    // A DetailDot holds cx cy r. pathPiece reads the numbers by position, so each list must hold
    // the full set for its kind.
    std::vector<double> v;  // Ellipse: cx cy rx ry; Poly/Stroke/Detail: x y pairs; Star: cx cy r1 r2 n
    // Bodies and dots ignore this: bodies get a fixed 2.4 outline and dots are filled.
    double width = 3;       // Stroke and Detail widths (frame units)
};

using Page = std::vector<Piece>;

// The tail comes before the body ellipse, which spans x 10 to 78 and so hides the tail's root at x
// 72. The two fins come after it and lie over its edge.
Page fish() {
    return {{Piece::Poly, {72, 50, 96, 28, 90, 50, 96, 72}},
            {Piece::Ellipse, {44, 50, 34, 24}},
            {Piece::Poly, {36, 28, 50, 12, 60, 30}},
            {Piece::Poly, {40, 72, 50, 86, 56, 72}},
            {Piece::DetailDot, {24, 44, 4}},
            {Piece::Detail, {32, 34, 36, 50, 32, 66}, 2.5},
            {Piece::Detail, {46, 40, 50, 46, 54, 40}, 2},
            {Piece::Detail, {46, 54, 50, 60, 54, 54}, 2},
            {Piece::Detail, {56, 47, 60, 53, 64, 47}, 2},
            {Piece::Detail, {14, 56, 18, 58, 22, 56}, 2}};
}

Page shell() {
    Page p{{Piece::Poly, {50, 88, 8, 40, 14, 26, 26, 16, 38, 11, 50, 10, 62, 11, 74, 16, 86, 26, 92, 40}},
           {Piece::Poly, {40, 86, 60, 86, 56, 96, 44, 96}}};
    // The ribs fan out from (50, 86) in mirrored pairs, and the outer ones end higher: x = 42
    // gives y = 24 - 8 * 0.2 = 22.4, while x = 18 and x = 82 both give 17.6.
    for (double x : {18.0, 30.0, 42.0, 58.0, 70.0, 82.0})
        p.push_back({Piece::Detail, {50, 86, x, x < 50 ? 24 - (50 - x) * 0.2 : 24 - (x - 50) * 0.2}, 2.5});
    return p;
}

// The arms follow the torso in the list, so their rounded shoulder ends are drawn over its edge
// instead of being wiped by it.
Page mermaid() {
    return {{Piece::Ellipse, {50, 16, 12, 12}},
            {Piece::Poly, {36, 8, 30, 34, 40, 30, 38, 14}},
            {Piece::Poly, {64, 8, 70, 34, 60, 30, 62, 14}},
            {Piece::Poly, {40, 28, 60, 28, 62, 52, 38, 52}},
            {Piece::Stroke, {40, 32, 28, 46}, 6},
            {Piece::Stroke, {60, 32, 72, 46}, 6},
            {Piece::Poly, {38, 52, 62, 52, 60, 70, 54, 82, 46, 86, 42, 74}},
            {Piece::Poly, {46, 84, 30, 96, 44, 92, 50, 98, 54, 88}},
            {Piece::DetailDot, {46, 15, 1.8}},
            {Piece::DetailDot, {54, 15, 1.8}},
            {Piece::Detail, {46, 21, 50, 23, 54, 21}, 1.8},
            {Piece::Detail, {42, 40, 46, 44, 50, 40, 54, 44, 58, 40}, 2},
            {Piece::Detail, {44, 60, 48, 64, 52, 60, 56, 64}, 2},
            {Piece::Detail, {46, 70, 50, 74, 54, 70}, 2}};
}

// Legs and claw arms come first so that the claws and the shell cover their inner ends. The eye
// stalks follow the shell to stand in front of it, and each eye then covers the top of its stalk.
Page crab() {
    return {{Piece::Stroke, {30, 56, 14, 70, 10, 80}, 5},
            {Piece::Stroke, {36, 62, 24, 76, 22, 86}, 5},
            {Piece::Stroke, {70, 56, 86, 70, 90, 80}, 5},
            {Piece::Stroke, {64, 62, 76, 76, 78, 86}, 5},
            {Piece::Stroke, {32, 44, 22, 30}, 6},
            {Piece::Stroke, {68, 44, 78, 30}, 6},
            {Piece::Ellipse, {18, 22, 12, 10}},
            {Piece::Ellipse, {82, 22, 12, 10}},
            {Piece::Ellipse, {50, 54, 28, 18}},
            {Piece::Stroke, {42, 40, 40, 32}, 3},
            {Piece::Stroke, {58, 40, 60, 32}, 3},
            {Piece::Ellipse, {40, 30, 4, 4}},
            {Piece::Ellipse, {60, 30, 4, 4}},
            {Piece::DetailDot, {40, 30, 1.8}},
            {Piece::DetailDot, {60, 30, 1.8}},
            {Piece::Detail, {42, 58, 50, 64, 58, 58}, 2.5},
            {Piece::Detail, {12, 16, 18, 24}, 2.5},
            {Piece::Detail, {88, 16, 82, 24}, 2.5}};
}

// Apart from the two eyes, the dots sit one on each arm of the star.
Page starfish() {
    return {{Piece::Star, {50, 52, 46, 20, 5}},
            {Piece::DetailDot, {44, 46, 2.5}},
            {Piece::DetailDot, {56, 46, 2.5}},
            {Piece::Detail, {44, 58, 50, 62, 56, 58}, 2.5},
            {Piece::DetailDot, {50, 20, 2}},
            {Piece::DetailDot, {24, 44, 2}},
            {Piece::DetailDot, {76, 44, 2}},
            {Piece::DetailDot, {34, 76, 2}},
            {Piece::DetailDot, {66, 76, 2}}};
}

// The body ellipse starts at y 24 and the head ends at y 30, so drawing the body second removes
// the head's line at the neck. The curled tail is one thick limb laid over the bottom of the body.
Page seahorse() {
    return {{Piece::Ellipse, {52, 18, 14, 12}},
            {Piece::Poly, {62, 14, 84, 16, 84, 24, 62, 24}},
            {Piece::Ellipse, {50, 46, 16, 22}},
            {Piece::Stroke, {50, 64, 44, 80, 52, 92, 62, 88, 60, 80, 54, 82}, 8},
            {Piece::Poly, {36, 34, 22, 40, 26, 50, 36, 52}},
            {Piece::Poly, {44, 8, 48, 2, 52, 8, 56, 2, 60, 8}},
            {Piece::DetailDot, {56, 16, 2.2}},
            {Piece::Detail, {44, 34, 58, 34}, 2},
            {Piece::Detail, {42, 44, 60, 44}, 2},
            {Piece::Detail, {42, 54, 58, 54}, 2}};
}

// Flippers, head and tail go in before the big shell ellipse, which hides their inner ends. The
// hexagon is a body drawn on top of the shell, and the six lines run from its corners towards the
// rim, so moving a corner means moving the start of its line too.
Page turtle() {
    return {{Piece::Ellipse, {24, 30, 14, 8}},
            {Piece::Ellipse, {76, 30, 14, 8}},
            {Piece::Ellipse, {28, 74, 12, 7}},
            {Piece::Ellipse, {72, 74, 12, 7}},
            {Piece::Ellipse, {50, 14, 10, 10}},
            {Piece::Ellipse, {50, 88, 4, 6}},
            {Piece::Ellipse, {50, 52, 30, 32}},
            {Piece::Poly, {50, 36, 62, 44, 62, 60, 50, 68, 38, 60, 38, 44}},
            {Piece::Detail, {50, 36, 50, 22}, 2.5},
            {Piece::Detail, {62, 44, 76, 38}, 2.5},
            {Piece::Detail, {38, 44, 24, 38}, 2.5},
            {Piece::Detail, {62, 60, 74, 68}, 2.5},
            {Piece::Detail, {38, 60, 26, 68}, 2.5},
            {Piece::Detail, {50, 68, 50, 82}, 2.5},
            {Piece::DetailDot, {46, 12, 1.8}},
            {Piece::DetailDot, {54, 12, 1.8}}};
}

// The battlement strip is the last body, so it hides the foot of the middle tower between y 44 and
// 50. The wall shares its side edges, x 26 and 74, with the two outer towers.
Page castle() {
    return {{Piece::Poly, {14, 96, 14, 36, 8, 36, 8, 26, 14, 26, 14, 30, 20, 30, 20, 26, 26, 26, 26, 36, 26, 96}},
            {Piece::Poly, {74, 96, 74, 36, 74, 26, 80, 26, 80, 30, 86, 30, 86, 26, 92, 26, 92, 36, 86, 36, 86, 96}},
            {Piece::Poly, {26, 96, 26, 50, 74, 50, 74, 96}},
            {Piece::Poly, {38, 50, 38, 22, 36, 22, 50, 4, 64, 22, 62, 22, 62, 50}},
            {Piece::Poly, {26, 50, 26, 44, 32, 44, 32, 48, 38, 48, 38, 44, 62, 44, 62, 48, 68, 48, 68, 44, 74, 44, 74, 50}},
            {Piece::Detail, {42, 96, 42, 80, 46, 74, 54, 74, 58, 80, 58, 96}, 2.5},
            {Piece::Detail, {46, 28, 46, 36, 54, 36, 54, 28, 46, 28}, 2},
            {Piece::Detail, {17, 50, 17, 58, 23, 58, 23, 50, 17, 50}, 2},
            {Piece::Detail, {77, 50, 77, 58, 83, 58, 83, 50, 77, 50}, 2}};
}

// Subjects count from 1 and wrap after the eighth: 1 is the fish, 8 the castle and 9 the fish
// again. The table is built on the first call and kept for the life of the program, so the
// returned reference stays valid.
const Page& page(int subject) {
    static const std::vector<Page> pages{fish(), shell(), mermaid(), crab(), starfish(), seahorse(), turtle(),
                                         castle()};
    return pages[static_cast<size_t>((subject - 1) % 8)];
}

// Only adds the path; the caller fills or strokes it and must use it up before the next piece, or
// the shapes would pile up in one path.
void pathPiece(cairo_t* cr, const Piece& piece) {
    const auto& v = piece.v;
    switch (piece.kind) {
        case Piece::Ellipse:
            pathEllipse(cr, v[0], v[1], v[2], v[3]);
            break;
        case Piece::Star:
            // With y pointing down, a turn of -kPi / 2 is straight up.
            pathStar(cr, v[0], v[1], v[2], v[3], static_cast<int>(v[4]), -kPi / 2);
            break;
        case Piece::DetailDot:
            pathCircle(cr, v[0], v[1], v[2]);
            break;
        // Poly, Stroke and Detail are all runs of points; only Poly is closed back to its start.
        default:
            cairo_move_to(cr, v[0], v[1]);
            for (size_t i = 2; i + 1 < v.size(); i += 2) cairo_line_to(cr, v[i], v[i + 1]);
            if (piece.kind == Piece::Poly) cairo_close_path(cr);
            break;
    }
}

bool isBody(const Piece& p) { return p.kind == Piece::Ellipse || p.kind == Piece::Poly || p.kind == Piece::Star; }

// The page in the 100 x 100 frame, fitted into the picture with a margin for the outline.
void framePage(cairo_t* cr, int w, int h) {
    // Dividing by 108 leaves 4 units free on each side of the shorter dimension. A 540 x 540
    // picture gets a scale of 5 and a shift of 20 pixels; in a wider one the frame is centred.
    double scale = std::min(w, h) / 108.0;
    cairo_translate(cr, (w - 100 * scale) / 2, (h - 100 * scale) / 2);
    cairo_scale(cr, scale, scale);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
}

// Any style other than "outline" gives the silhouette. The save and restore pair keeps the frame,
// line caps and joins from leaking to the caller.
void drawColourPage(cairo_t* cr, int w, int h, const Params& p) {
    const Page& pieces = page(p.integer("subject"));
    const bool outline = p.text("style") == "outline";
    cairo_save(cr);
    framePage(cr, w, h);
    for (const Piece& piece : pieces) {
        if (!outline) {
            // The silhouette: every body filled, every limb stroked, all in plain white.
            cairo_set_source_rgba(cr, 1, 1, 1, 1);
            if (isBody(piece)) {
                pathPiece(cr, piece);
                cairo_fill(cr);
            } else if (piece.kind == Piece::Stroke) {
                pathPiece(cr, piece);
                // The same outer width as the dark stroke in the outline picture, so the white
                // reaches the outer edge of the limb's line.
                cairo_set_line_width(cr, piece.width + 2.4);
                cairo_stroke(cr);
            }
            continue;
        }
        cairo_set_source_rgba(cr, 0.1, 0.12, 0.2, 1);
        pathPiece(cr, piece);
        if (piece.kind == Piece::DetailDot) {
            cairo_fill(cr);
        } else if (piece.kind == Piece::Stroke) {
            // A limb: its two edges, leaving the inside free to colour.
            cairo_set_line_width(cr, piece.width + 2.4);
            // The path is kept for the second, narrower stroke that clears the middle. A limb of
            // width 6 is drawn 8.4 wide and cleared 5.8 wide, which leaves a line of 1.3 along
            // each side and round the ends.
            cairo_stroke_preserve(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            cairo_set_line_width(cr, piece.width - 0.2);
            cairo_stroke(cr);
            // Without this the next piece would erase instead of draw.
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        } else if (isBody(piece)) {
            // A body in front hides the lines of what lies behind it.
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            // Clearing makes the inside transparent, so the tinted silhouette shows through. The
            // path is kept for the line that follows, which lies 1.2 to either side of it and so
            // covers the silhouette's edge.
            cairo_fill_preserve(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
            cairo_set_line_width(cr, 2.4);
            cairo_stroke(cr);
        } else {
            cairo_set_line_width(cr, piece.width);
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
}

// The paint brush's dab: white where it paints, with a soft round edge.
void drawBrushDab(cairo_t* cr, int w, int h, const Params&) {
    double r = std::min(w, h) / 2.0;
    cairo_pattern_t* g = cairo_pattern_create_radial(w / 2.0, h / 2.0, 0, w / 2.0, h / 2.0, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
    // Solid out to 70% of the radius, then fading to nothing at the rim: a 100 pixel dab is solid
    // for 35 pixels and fades over the last 15. Only the alpha changes.
    cairo_pattern_add_color_stop_rgba(g, 0.7, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(cr, g);
    pathCircle(cr, w / 2.0, h / 2.0, r);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this gives up just the one made here.
    cairo_pattern_destroy(g);
}

// A blob of paint on a palette dot: the colour thumbnail of a brush list.
void drawPaintBlob(cairo_t* cr, int w, int h, const Params& p) {
    const Rgba c = p.colour("colour");
    // There is no scaling here, so the 5 taken off the radius and the outline widths stay the same
    // at any picture size.
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 5;
    paintShape(cr, [&] { pathCircle(cr, cx, cy, r); }, {.fill = Rgba{1, 1, 1, 1}, .outline = 3, .gloss = false});
    // In a 110 pixel picture the white dot has radius 50 and the blob 40 for thick or 27.5 for
    // thin.
    const double blob = r * (p.text("size") == "thick" ? 0.8 : 0.55);
    paintShape(cr, [&] { pathCircle(cr, cx, cy, blob); }, {.fill = c, .outline = 2, .shadow = false});
}

// The four tools of the main panel: thin brush, thick brush, eraser, reset.
void drawColourTool(cairo_t* cr, int w, int h, const Params& p) {
    const std::string tool = p.text("tool");
    const double s = std::min(w, h) / 100.0;
    cairo_save(cr);
    // The tools are drawn in a 100 x 100 frame that starts at the top left corner and, unlike
    // framePage, is not centred.
    cairo_scale(cr, s, s);
    if (tool == "thin" || tool == "thick") {
        const double bw = tool == "thin" ? 8 : 16;
        cairo_save(cr);
        cairo_translate(cr, 50, 50);
        // The brush is built upright around the origin, and this eighth of a turn clockwise swings
        // its tip from (0, -46) to about (82, 18) in the frame.
        cairo_rotate(cr, kPi / 4);
        paintShape(cr, [&] { pathRoundRect(cr, -5, -6, 10, 50, 4); }, {.fill = paletteColour("coral"), .outline = 3});
        // Drawn after the handle to cover its top end, and one unit wider than the bristles on
        // each side: 10 across for thin, 18 for thick. The bristles start at its upper edge, y
        // -16.
        paintShape(cr, [&] { pathRoundRect(cr, -bw / 2 - 1, -16, bw + 2, 12, 2); }, {.fill = paletteColour("grey"), .outline = 3});
        paintShape(cr,
                   [&] {
                       cairo_move_to(cr, -bw / 2, -16);
                       cairo_curve_to(cr, -bw / 2, -30, -2, -42, 0, -46);
                       cairo_curve_to(cr, 2, -42, bw / 2, -30, bw / 2, -16);
                       cairo_close_path(cr);
                   },
                   {.fill = paletteColour("purple"), .outline = 3});
        cairo_restore(cr);
    } else if (tool == "eraser") {
        cairo_save(cr);
        cairo_translate(cr, 50, 52);
        cairo_rotate(cr, -kPi / 6);
        // The two blocks meet at x = 6 and together run from -34 to 34, so the eraser turns about
        // its middle.
        paintShape(cr, [&] { pathRoundRect(cr, -34, -16, 40, 32, 6); }, {.fill = paletteColour("pink"), .outline = 3});
        paintShape(cr, [&] { pathRoundRect(cr, 6, -16, 28, 32, 6); }, {.fill = paletteColour("sky"), .outline = 3});
        cairo_restore(cr);
    } else {
        // Reset: a curled arrow round a blank page.
        paintShape(cr, [&] { pathRoundRect(cr, 30, 24, 40, 52, 5); }, {.fill = Rgba{1, 1, 1, 1}, .outline = 3});
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // The arc runs clockwise from -27 to 279 degrees, leaving a gap at the upper right. It
        // starts near (82, 34), where the triangle drawn next covers its end as the arrow head.
        strokeSoft(cr, [&] { cairo_arc(cr, 50, 50, 36, -kPi * 0.15, kPi * 1.55); }, paletteColour("mint"), 9, 3);
        paintShape(cr,
                   [&] {
                       cairo_move_to(cr, 92, 34);
                       cairo_line_to(cr, 74, 50);
                       cairo_line_to(cr, 70, 28);
                       cairo_close_path(cr);
                   },
                   {.fill = paletteColour("mint"), .outline = 3, .shadow = false});
    }
    cairo_restore(cr);
}

// Each entry gives the kind, the recipe name, the parameters with type, default and choices, and
// the drawing function. Parameter names and choices must match the strings the functions look up
// and compare: a renamed "outline", for example, would fall through to the silhouette.
const RecipeRegistrar registrar{{
    {AssetKind::Picture,
     "colouring_page",
     {{"subject", ParamType::Number, "1"}, {"style", ParamType::Choice, "white", "white|outline"}},
     drawColourPage},
    {AssetKind::Picture, "colouring_brush", {}, drawBrushDab},
    {AssetKind::Picture,
     "colouring_blob",
     {{"colour", ParamType::Colour, "pink"}, {"size", ParamType::Choice, "thin", "thin|thick"}},
     drawPaintBlob},
    {AssetKind::Picture,
     "colouring_tool",
     {{"tool", ParamType::Choice, "thin", "thin|thick|eraser|reset"}},
     drawColourTool},
}};

}  // namespace
}  // namespace assetgen
