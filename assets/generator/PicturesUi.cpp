// Buttons, panels, text pictures and the loading bar.
#include <cmath>
#include <sstream>
#include <vector>

#include "generator/Painter.h"
#include "generator/PictureRecipes.h"

namespace assetgen {
namespace {

// Half a turn in radians; the arch of the lock's shackle is drawn from this angle to twice this
// angle.
constexpr double kPi = 3.14159265358979323846;

// Reads up to each '|' in turn. "a||b" gives three lines with an empty one in the middle, while
// empty text gives no lines and a closing '|' adds none.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    std::string line;
    while (std::getline(in, line, '|')) lines.push_back(line);
    return lines;
}

// Room left round every shape for its outline and shadow, so nothing touches the picture's edge.
double marginFor(int w, int h) { return std::max(3.0, std::min(w, h) * 0.045); }

// Adds the outline to the current path without painting it, so the caller clears the path first
// and fills or strokes afterwards. Any name other than "circle" or "pill" gets the rounded
// rectangle.
void pathButtonShape(cairo_t* cr, const std::string& shape, double x, double y, double w, double h) {
    if (shape == "circle") {
        // The circle takes the shorter side and sits in the middle of the box, so in a wide box
        // the sides stay empty.
        double r = std::min(w, h) / 2;
        pathCircle(cr, x + w / 2, y + h / 2, r);
    } else if (shape == "pill") {
        pathRoundRect(cr, x, y, w, h, h / 2);
    } else {
        pathRoundRect(cr, x, y, w, h, std::min(w, h) * 0.28);
    }
}

}  // namespace

// The body is painted first, then the bevel ring, then either a lone icon or text with an optional
// icon at its left, each over what came before.
void drawButton(cairo_t* cr, int w, int h, const Params& p) {
    const double m = marginFor(w, h);
    const std::string shape = p.text("shape");
    const Rgba fill = p.colour("colour"), ink = p.colour("icon_colour");
    // The body gives up a further 0.4 m at the bottom. For a 200 by 200 picture m is 9, so the
    // body is 182 wide and 178.4 high.
    const double bw = w - 2 * m, bh = h - 2 * m - m * 0.4;
    const double outline = std::max(2.0, std::min(w, h) * 0.035);
    paintShape(cr, [&] { pathButtonShape(cr, shape, m, m, bw, bh); }, {.fill = fill, .outline = outline});
    // An inner ring gives the button a soft bevel.
    cairo_save(cr);
    // The path is not part of what cairo_save keeps, so anything left from painting the body has
    // to be dropped here or it would be stroked too.
    cairo_new_path(cr);
    double inset = outline * 1.8;
    pathButtonShape(cr, shape, m + inset, m + inset, bw - 2 * inset, bh - 2 * inset);
    setColour(cr, withAlpha(lighter(fill, 0.55), 0.55));
    cairo_set_line_width(cr, outline * 0.8);
    cairo_stroke(cr);
    cairo_restore(cr);

    const std::string icon = p.text("icon"), text = p.text("text");
    const Rgba iconOutline = outlineOf(fill);
    const double cy = m + bh / 2;
    // Without text the icon is centred on the body, and this is the one case that reads
    // icon_scale; beside text the icon has a fixed share of the height.
    if (text.empty()) {
        drawIcon(cr, icon, w / 2.0, cy, std::min(bw, bh) * p.number("icon_scale"), ink, iconOutline);
        return;
    }
    // At 400 by 120, m is 5.4 and bh about 107, so the text may run from about 32 to 362. An icon
    // moves the left end to about 112.
    double textLeft = m + bh * 0.25, textRight = w - m - bh * 0.3;
    if (icon != "none") {
        drawIcon(cr, icon, m + bh * 0.58, cy, bh * 0.62, ink, iconOutline);
        textLeft = m + bh * 1.0;
    }
    // With an icon the room left is bw - 1.3 * bh, so a button with both has to be clearly wider
    // than it is tall.
    double size = fitTextSize(cr, text, bh * 0.46, textRight - textLeft);
    drawText(cr, text, (textLeft + textRight) / 2, cy, size, ink, iconOutline, std::max(2.0, size * 0.09));
}

// Layers go from back to front: bubble, rim, pale window, motif, number badge, shine. Moving the
// badge before the motif would let the motif cover the number.
void drawLevelButton(cairo_t* cr, int w, int h, const Params& p) {
    const double m = marginFor(w, h);
    // The centre is raised by a fifth of the margin. At 200 by 200 the radius is 91, with 7.2 free
    // above the bubble and 10.8 below it.
    const double cx = w / 2.0, cy = h / 2.0 - m * 0.2, r = std::min(w, h) / 2.0 - m;
    const Rgba fill = p.colour("colour");
    // A bubble: a pastel body, a white rim and a shine.
    paintShape(cr, [&] { pathCircle(cr, cx, cy, r); }, {.fill = fill, .outline = std::max(3.0, r * 0.06)});
    cairo_save(cr);
    cairo_new_path(cr);
    // The rim covers 0.77 r to 0.83 r. The window below ends at 0.74 r, so a thin band of the
    // bubble's colour shows between them.
    pathCircle(cr, cx, cy, r * 0.8);
    setColour(cr, withAlpha(Rgba{1, 1, 1, 1}, 0.75));
    cairo_set_line_width(cr, r * 0.06);
    cairo_stroke(cr);
    // The level's little picture on a pale window, so it reads on every bubble colour.
    cairo_new_path(cr);
    pathCircle(cr, cx, cy, r * 0.74);
    setColour(cr, withAlpha(Rgba{1, 1, 1, 1}, 0.55));
    cairo_fill(cr);
    cairo_restore(cr);
    drawLevelMotif(cr, p.text("motif"), cx, cy - r * 0.04, r * 1.22);
    // The number, small, in white on a dark badge at the lower right: legible on the palest bubble.
    const double bx = cx + r * 0.6, by = cy + r * 0.6, br = r * 0.34;
    const Rgba badge = darker(fill, 0.85);
    cairo_new_path(cr);
    // The badge overhangs the bubble on the diagonal, yet it reaches just 0.94 r to the right and
    // down, about 0.965 r with its white rim, so it stays inside the picture.
    pathCircle(cr, bx, by, br);
    setColour(cr, badge);
    // The path is kept because the white rim is stroked along the same circle.
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_set_line_width(cr, std::max(2.0, r * 0.05));
    cairo_stroke(cr);
    const std::string number = p.text("number");
    double size = fitTextSize(cr, number, br * 1.15, br * 1.55);
    drawText(cr, number, bx, by, size, Rgba{1, 1, 1, 1}, badge, 0);
    // A shine at the top left.
    cairo_new_path(cr);
    pathEllipse(cr, cx - r * 0.5, cy - r * 0.62, r * 0.16, r * 0.09);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_fill(cr);
}

// Lays the content out from top to bottom with y as the running position: title ribbon, icon, then
// text lines. Each part that is present moves y down for the next.
void drawPanel(cairo_t* cr, int w, int h, const Params& p) {
    const double m = marginFor(w, h) + 4;
    const Rgba fill = p.colour("colour"), accent = p.colour("title_colour");
    const double radius = std::min(w, h) * 0.12;
    paintShape(cr, [&] { pathRoundRect(cr, m, m, w - 2 * m, h - 2 * m - 4, radius); },
               {.fill = fill, .outline = 6, .gloss = false, .shade = 0.4});
    // A dotted inner border like stitched seams on a soft cushion.
    cairo_save(cr);
    cairo_new_path(cr);
    // The seam runs 16 inside the body on every side. The body is already 4 shorter at the bottom,
    // hence 36 off the height against 32 off the width.
    pathRoundRect(cr, m + 16, m + 16, w - 2 * m - 32, h - 2 * m - 36, radius * 0.7);
    double dash[] = {1, 14};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 6);
    setColour(cr, withAlpha(Rgba{1, 1, 1, 1}, 0.8));
    cairo_stroke(cr);
    cairo_restore(cr);
    // Bubbles in the corners.
    drawBubble(cr, m + 40, h - m - 60, 14, 1);
    drawBubble(cr, m + 64, h - m - 84, 8, 1);
    drawBubble(cr, w - m - 44, m + 90, 10, 1);

    // Keeps the lowest part of the panel free of content. It limits the icon's size; the text
    // lines are not cut off at contentBottom.
    const double bottomSpace = p.number("bottom_space");
    const double contentTop = m + 20, contentBottom = h - m - bottomSpace;
    const std::string title = p.text("title");
    double y = contentTop;
    if (!title.empty()) {
        double ribbonH = 70, ribbonW = w * 0.72;
        paintShape(cr, [&] { pathRoundRect(cr, (w - ribbonW) / 2, y, ribbonW, ribbonH, ribbonH / 2); },
                   {.fill = accent, .outline = 4});
        double size = fitTextSize(cr, title, 42, ribbonW - 40);
        drawText(cr, title, w / 2.0, y + ribbonH / 2, size, Rgba{1, 1, 1, 1}, outlineOf(accent), 3);
        // The ribbon's path reads y by reference, so y moves on after the ribbon and its title are
        // drawn.
        y += ribbonH + 10;
    }
    const auto lines = splitLines(p.text("text"));
    const double lineH = 36;
    const double textBlock = lines.size() * lineH;
    const std::string icon = p.text("icon");
    if (icon != "none") {
        // The icon gets the height that the title and text leave over. At 600 by 500 with a title,
        // two lines and bottom_space 80, that is 393.5 - 126.5 - 72 - 16 = 179. The 16 covers the
        // 4 above the icon and the 12 below it.
        double iconSize = std::max(60.0, contentBottom - y - textBlock - 16);
        // The width limit comes last and so wins over the minimum of 60 on panels narrower than
        // 150.
        iconSize = std::min(iconSize, w * 0.4);
        double iy = y + iconSize / 2 + 4;
        cairo_new_path(cr);
        pathCircle(cr, w / 2.0, iy, iconSize * 0.52);
        setColour(cr, withAlpha(Rgba{1, 1, 1, 1}, 0.55));
        cairo_fill(cr);
        drawIcon(cr, icon, w / 2.0, iy, iconSize * 0.8, p.colour("icon_colour"),
                 outlineOf(p.colour("icon_colour")));
        y += iconSize + 12;
    }
    const Rgba ink = p.colour("text_colour");
    for (const auto& line : lines) {
        // Each line is fitted by itself, so a long line may come out smaller than its neighbours
        // while the spacing stays 36. An empty line still takes up a row.
        double size = fitTextSize(cr, line, 30, w - 2 * m - 60);
        drawText(cr, line, w / 2.0, y + lineH / 2, size, ink, withAlpha(Rgba{1, 1, 1, 1}, 0.9), 3);
        y += lineH;
    }
}

void drawLabel(cairo_t* cr, int w, int h, const Params& p) {
    const std::string text = p.text("text");
    const double outline = std::max(2.0, h * 0.06);
    // Leaves two outline widths free at each end. At 300 by 50 the outline is 3 and the text may
    // be 288 wide.
    double size = fitTextSize(cr, text, h * 0.7, w - 4 * outline);
    drawText(cr, text, w / 2.0, h / 2.0, size, p.colour("colour"), p.colour("outline"), outline);
}

void drawTitle(cairo_t* cr, int w, int h, const Params& p) {
    // Letters in alternating pastel colours, each bobbing a little, over a white halo outline.
    const std::string text = p.text("text");
    const std::string sub = p.text("sub");
    // With a subtitle the letters keep 62 percent of the height and the ribbon gets the rest.
    const double mainH = sub.empty() ? h * 0.8 : h * 0.62;
    double size = fitTextSize(cr, text, mainH * 0.9, w * 0.92);
    double total = textWidth(cr, text, size);
    // The start is centred using the width of the whole string, but x advances by single letter
    // widths, so the centring is exact where the two add up alike.
    double x = (w - total) / 2;
    const char* colours[] = {"coral", "sun", "mint", "aqua", "lilac", "pink"};
    for (size_t i = 0; i < text.size(); ++i) {
        // One byte is taken as one letter, so the title has to be plain ASCII.
        std::string letter(1, text[i]);
        double lw = textWidth(cr, letter, size);
        // The wave depends on the index alone, so the same title looks the same each time. With h
        // 200 and no subtitle the swing is at most 8, and the second letter sits about 7.7 lower.
        double bob = std::sin(i * 1.3) * mainH * 0.05;
        cairo_save(cr);
        // Moving the origin to the letter's middle before rotating makes it tilt about itself.
        // Save and restore around each letter keep the shifts from adding up.
        cairo_translate(cr, x + lw / 2, mainH * 0.52 + bob);
        cairo_rotate(cr, std::sin(i * 2.1) * 0.08);
        // A white halo outside a dark line: the line, not the halo, fills the narrow mouth of a
        // letter (the "e"), so no white streak runs into it.
        drawText(cr, letter, 0, 0, size, Rgba{1, 1, 1, 1}, Rgba{1, 1, 1, 1}, size * 0.13);
        Rgba c = paletteColour(colours[i % 6]);
        drawText(cr, letter, 0, 0, size, c, Rgba{0.14, 0.27, 0.42, 1}, size * 0.07);
        cairo_restore(cr);
        x += lw;
    }
    if (sub.empty()) return;
    // At h 200, mainH is 124, so the ribbon is 68 high from 126 to 194, with 6 left below.
    const double ribbonH = h - mainH - 8, ribbonW = w * 0.7;
    const double ry = mainH + 2;
    const Rgba ribbon = p.colour("colour");
    paintShape(cr, [&] { pathRoundRect(cr, (w - ribbonW) / 2, ry, ribbonW, ribbonH, ribbonH / 2); },
               {.fill = ribbon, .outline = 4});
    // Taking one ribbon height off the width keeps the subtitle out of the two round ends.
    double subSize = fitTextSize(cr, sub, ribbonH * 0.58, ribbonW - ribbonH);
    drawText(cr, sub, w / 2.0, ry + ribbonH / 2, subSize, Rgba{1, 1, 1, 1}, outlineOf(ribbon), 2.5);
}

void drawProgressBack(cairo_t* cr, int w, int h, const Params& p) {
    const Rgba frame = p.colour("colour");
    const double tx = p.number("tube_x"), ty = p.number("tube_y");
    // Zero or less means up to the picture's edge less 4. At 400 by 60 with the defaults the tube
    // is 392 by 52.
    const double tw = p.number("tube_w") > 0 ? p.number("tube_w") : w - tx - 4;
    const double th = p.number("tube_h") > 0 ? p.number("tube_h") : h - ty - 4;
    paintShape(cr, [&] { pathRoundRect(cr, tx, ty, tw, th, th / 2); },
               {.fill = frame, .outline = 5, .gloss = false});
    cairo_new_path(cr);
    // The groove for the fill is inset by 9 all round, so the tube has to be more than 18 high.
    pathRoundRect(cr, tx + 9, ty + 9, tw - 18, th - 18, (th - 18) / 2);
    setColour(cr, Rgba{0.28, 0.42, 0.6, 0.35});
    cairo_fill(cr);
    // Bubbles rise from the bar's top edge; a starfish sits at its right end.
    drawBubble(cr, tx + 40, ty - 8, 9, 1);
    drawBubble(cr, tx + 62, ty - 18, 6, 1);
    drawBubble(cr, tx + tw * 0.55, ty - 12, 7, 1);
    // The star sits just past the tube's end but at least 30 from the right edge. A default tube
    // in a picture 400 wide puts it at 370 with radius 28, which keeps its points inside.
    double sx = std::min(w - 30.0, tx + tw + 4), sy = ty + th / 2;
    paintShape(cr, [&] { pathStar(cr, sx, sy, std::min(30.0, w - sx - 2), 13, 5, 0.25); },
               {.fill = p.colour("charm"), .outline = 3});
}

void drawProgressFill(cairo_t* cr, int w, int h, const Params& p) {
    const Rgba fill = p.colour("colour");
    // One path serves both the body and the clip below, so the stripes follow the bar's rounded
    // ends.
    auto bar = [&] { pathRoundRect(cr, 1, 1, w - 2, h - 2, (h - 2) / 2.0); };
    paintShape(cr, bar, {.fill = fill, .outline = 3, .shadow = false, .gloss = true});
    // Candy stripes.
    cairo_save(cr);
    cairo_new_path(cr);
    bar();
    // Clipping also empties the path, so the stripes start a fresh one. The restore at the end
    // lifts the clip.
    cairo_clip(cr);
    setColour(cr, withAlpha(Rgba{1, 1, 1, 1}, 0.28));
    // Stripes are 0.4 h wide, lean right by 0.7 h and repeat every 0.9 h; at h 40 that is 16, 28
    // and 36. Starting at -h lets the first slanted top cover the left end. h has to be above
    // zero, or x would not advance.
    for (double x = -h; x < w + h; x += h * 0.9) {
        cairo_move_to(cr, x, h);
        cairo_line_to(cr, x + h * 0.4, h);
        cairo_line_to(cr, x + h * 0.4 + h * 0.7, 0);
        cairo_line_to(cr, x + h * 0.7, 0);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

void drawLock(cairo_t* cr, int w, int h, const Params& p) {
    const Rgba body = p.colour("colour");
    const double cx = w / 2.0;
    // The arch's centre line peaks at 0.08 h. In a 100 by 120 picture the radius is 26 and the
    // centre lies at 35.6, so the peak is at 9.6.
    const double shackleR = w * 0.26, shackleTop = h * 0.08 + shackleR;
    strokeSoft(
        cr,
        [&] {
            cairo_move_to(cr, cx - shackleR, h * 0.5);
            cairo_line_to(cr, cx - shackleR, shackleTop);
            // With y growing downwards, going from half a turn to a full turn passes over the top
            // and joins the two legs.
            cairo_arc(cr, cx, shackleTop, shackleR, kPi, 2 * kPi);
            cairo_line_to(cr, cx + shackleR, h * 0.5);
        },
        paletteColour("grey"), w * 0.12, 2.5);
    // Painted after the shackle to hide the ends of its legs: they stop at 0.5 h while the body
    // starts at 0.42 h.
    paintShape(cr, [&] { pathRoundRect(cr, w * 0.1, h * 0.42, w * 0.8, h * 0.52, w * 0.16); },
               {.fill = body, .outline = 3});
    cairo_new_path(cr);
    pathCircle(cr, cx, h * 0.63, w * 0.08);
    // The slot starts at the round hole's centre, so the two merge into one keyhole under a single
    // fill.
    cairo_rectangle(cr, cx - w * 0.035, h * 0.63, w * 0.07, h * 0.14);
    setColour(cr, outlineOf(body));
    cairo_fill(cr);
}

}  // namespace assetgen
