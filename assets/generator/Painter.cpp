/*
 * Draws the building blocks of the pictures with cairo: outlines, shaded shapes, text, icons,
 * bubbles and tubes along a spline. Path functions only append to the current path, while the
 * paint and stroke functions take such a path as a callback, because they need to lay it down more
 * than once. Painting functions save and restore the cairo state around their own settings. Icons
 * combine both kinds: a name selects a filled glyph, stroked lines or a mixture, all scaled from
 * one size.
 */
#include "generator/Painter.h"

#include <cmath>

namespace assetgen {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr const char* kFontFamily = "DejaVu Sans";

void selectFont(cairo_t* cr, double size, bool bold) {
    cairo_select_font_face(cr, kFontFamily, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

// Like the other glyph functions it only appends a path around (cx, cy) and must not fill or
// clear, since paintShape may run it several times for one icon.
void glyphPlay(cairo_t* cr, double cx, double cy, double s) {
    double r = s * 0.42;
    cairo_move_to(cr, cx - r * 0.55, cy - r * 0.85);
    cairo_line_to(cr, cx + r * 0.95, cy);
    cairo_line_to(cr, cx - r * 0.55, cy + r * 0.85);
    cairo_close_path(cr);
}

void glyphSpeaker(cairo_t* cr, double cx, double cy, double s) {
    // Lays the glyph out on a grid of ten units per size s, so the numbers below are tenths of the
    // icon; other glyphs use the same u.
    double u = s / 10;
    cairo_move_to(cr, cx - 4.2 * u, cy - 1.6 * u);
    cairo_line_to(cr, cx - 2.2 * u, cy - 1.6 * u);
    cairo_line_to(cr, cx + 0.6 * u, cy - 4.2 * u);
    cairo_line_to(cr, cx + 0.6 * u, cy + 4.2 * u);
    cairo_line_to(cr, cx - 2.2 * u, cy + 1.6 * u);
    cairo_line_to(cr, cx - 4.2 * u, cy + 1.6 * u);
    cairo_close_path(cr);
}

void glyphHome(cairo_t* cr, double cx, double cy, double s) {
    double u = s / 10;
    cairo_move_to(cr, cx, cy - 4.4 * u);
    cairo_line_to(cr, cx + 4.6 * u, cy - 0.2 * u);
    cairo_line_to(cr, cx + 3.3 * u, cy - 0.2 * u);
    cairo_line_to(cr, cx + 3.3 * u, cy + 4.0 * u);
    cairo_line_to(cr, cx + 1.1 * u, cy + 4.0 * u);
    cairo_line_to(cr, cx + 1.1 * u, cy + 1.4 * u);
    cairo_line_to(cr, cx - 1.1 * u, cy + 1.4 * u);
    cairo_line_to(cr, cx - 1.1 * u, cy + 4.0 * u);
    cairo_line_to(cr, cx - 3.3 * u, cy + 4.0 * u);
    cairo_line_to(cr, cx - 3.3 * u, cy - 0.2 * u);
    cairo_line_to(cr, cx - 4.6 * u, cy - 0.2 * u);
    cairo_close_path(cr);
}

void glyphGear(cairo_t* cr, double cx, double cy, double s) {
    const int teeth = 8;
    double outer = s * 0.42, inner = s * 0.32;
    for (int i = 0; i < teeth * 4; ++i) {
        double a = (i / static_cast<double>(teeth * 4)) * 2 * kPi;
        // Four points make a tooth, two on the outer radius and two on the inner, so 8 teeth take
        // 32 points at 11.25 degrees each.
        double r = (i % 4 < 2) ? outer : inner;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    // Starts the hole as a separate outline; otherwise cairo would join it to the ring with a
    // line. The hole runs in the opposite direction to the teeth.
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, cx, cy, s * 0.14, 0, -2 * kPi);
    cairo_close_path(cr);
}

void glyphGrid(cairo_t* cr, double cx, double cy, double s) {
    double cell = s * 0.34, gap = s * 0.08;
    for (int i = 0; i < 4; ++i) {
        // i % 2 is the column and i / 2 the row. For s = 100 the cells are 34 wide with a gap of
        // 8, so the columns start at cx - 38 and cx + 4.
        double x = cx - gap / 2 - cell + (i % 2) * (cell + gap);
        double y = cy - gap / 2 - cell + (i / 2) * (cell + gap);
        pathRoundRect(cr, x, y, cell, cell, cell * 0.28);
    }
}

void glyphNext(cairo_t* cr, double cx, double cy, double s) {
    double u = s / 10;
    cairo_move_to(cr, cx - 4 * u, cy - 1.5 * u);
    cairo_line_to(cr, cx + 0.5 * u, cy - 1.5 * u);
    cairo_line_to(cr, cx + 0.5 * u, cy - 4 * u);
    cairo_line_to(cr, cx + 4.5 * u, cy);
    cairo_line_to(cr, cx + 0.5 * u, cy + 4 * u);
    cairo_line_to(cr, cx + 0.5 * u, cy + 1.5 * u);
    cairo_line_to(cr, cx - 4 * u, cy + 1.5 * u);
    cairo_close_path(cr);
}

void glyphVideo(cairo_t* cr, double cx, double cy, double s) {
    double u = s / 10;
    pathRoundRect(cr, cx - 4.6 * u, cy - 2.8 * u, 6.4 * u, 5.6 * u, 1.2 * u);
    cairo_move_to(cr, cx + 2.3 * u, cy - 0.9 * u);
    cairo_line_to(cr, cx + 4.8 * u, cy - 2.6 * u);
    cairo_line_to(cr, cx + 4.8 * u, cy + 2.6 * u);
    cairo_line_to(cr, cx + 2.3 * u, cy + 0.9 * u);
    cairo_close_path(cr);
}

void glyphLockBody(cairo_t* cr, double cx, double cy, double s) {
    double u = s / 10;
    pathRoundRect(cr, cx - 3.8 * u, cy - 0.8 * u, 7.6 * u, 5.6 * u, 1.3 * u);
}

// Icons drawn as strokes (share, close, check, sound waves, lock shackle).
void strokeIconLines(cairo_t* cr, const std::string& name, double cx, double cy, double s, const Rgba& colour,
                     const Rgba& outline) {
    double u = s / 10;
    // The outline width comes from the icon's unit and its colour from the stroke colour, inside
    // strokeSoft. A name without a branch below draws nothing.
    auto soft = [&](const std::function<void()>& path, double w) {
        strokeSoft(cr, path, colour, w, u * 0.7);
    };
    (void)outline;
    if (name == "close") {
        soft(
            [&] {
                cairo_move_to(cr, cx - 3 * u, cy - 3 * u);
                cairo_line_to(cr, cx + 3 * u, cy + 3 * u);
                cairo_move_to(cr, cx + 3 * u, cy - 3 * u);
                cairo_line_to(cr, cx - 3 * u, cy + 3 * u);
            },
            2.2 * u);
    } else if (name == "check") {
        soft(
            [&] {
                cairo_move_to(cr, cx - 3.6 * u, cy + 0.2 * u);
                cairo_line_to(cr, cx - 1.0 * u, cy + 2.8 * u);
                cairo_line_to(cr, cx + 3.8 * u, cy - 2.6 * u);
            },
            2.2 * u);
    } else if (name == "share") {
        soft(
            [&] {
                cairo_move_to(cr, cx + 2.6 * u, cy - 2.8 * u);
                cairo_line_to(cr, cx - 2.6 * u, cy);
                cairo_line_to(cr, cx + 2.6 * u, cy + 2.8 * u);
            },
            1.1 * u);
        // Plain variables, not a structured binding: clang before 16 cannot capture one in a lambda.
        for (std::pair<double, double> d : {std::pair{2.6, -2.8}, std::pair{-2.6, 0.0}, std::pair{2.6, 2.8}}) {
            // The dots are painted after the lines and so cover their ends and the corner.
            const double dx = d.first, dy = d.second;
            paintShape(cr, [&] { pathCircle(cr, cx + dx * u, cy + dy * u, 1.6 * u); },
                       {.fill = colour, .outline = 0.6 * u, .shadow = false, .gloss = false});
        }
    } else if (name == "sound_on") {
        // Two arcs around the same centre, each reaching 56.25 degrees above and below the
        // horizontal (180 / 3.2).
        for (double r : {2.2, 3.8}) {
            soft([&] { cairo_arc(cr, cx + 0.6 * u, cy, r * u, -kPi / 3.2, kPi / 3.2); }, 0.9 * u);
        }
    } else if (name == "sound_off") {
        soft(
            [&] {
                cairo_move_to(cr, cx + 1.9 * u, cy - 1.7 * u);
                cairo_line_to(cr, cx + 4.9 * u, cy + 1.7 * u);
                cairo_move_to(cr, cx + 4.9 * u, cy - 1.7 * u);
                cairo_line_to(cr, cx + 1.9 * u, cy + 1.7 * u);
            },
            1.0 * u);
    } else if (name == "lock") {
        soft(
            [&] {
                // From kPi to 2 * kPi the arc passes over the top, as y points down. It ends on
                // the right, where the first leg continues; the left leg needs its own move.
                cairo_arc(cr, cx, cy - 1.2 * u, 2.5 * u, kPi, 2 * kPi);
                cairo_rel_line_to(cr, 0, 0.9 * u);
                cairo_move_to(cr, cx - 2.5 * u, cy - 1.2 * u);
                cairo_rel_line_to(cr, 0, 0.9 * u);
            },
            1.3 * u);
    }
}

}  // namespace

void setColour(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void pathCircle(cairo_t* cr, double cx, double cy, double r) {
    // Without a new subpath, cairo_arc would draw a line from the current point to the start of
    // the circle.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_close_path(cr);
}

void pathEllipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // The unit circle is stretched only while the path is built. The path outlives the restore, so
    // a later stroke keeps an even line width. rx and ry must not be zero, as cairo rejects such a
    // scale.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void pathRoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Caps the radius at half the shorter side so that the corners cannot overlap: a 10 by 4 box
    // with r = 3 gets r = 2.
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
    cairo_close_path(cr);
}

void pathStar(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Corners alternate between outer and inner every kPi / points, 36 degrees for five
        // points. Starting at -kPi / 2 puts the first tip at the top when y points down; turn
        // rotates from there.
        double a = -kPi / 2 + turn + i * kPi / points;
        double r = (i % 2 == 0) ? outer : inner;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void pathHeart(cairo_t* cr, double cx, double cy, double size) {
    double s = size / 2;
    cairo_new_sub_path(cr);
    // Starts at the bottom tip; the two curves mirror each other and meet in the notch at cy -
    // 0.45 * s.
    cairo_move_to(cr, cx, cy + s * 0.9);
    cairo_curve_to(cr, cx - s * 1.2, cy + s * 0.1, cx - s * 1.0, cy - s * 0.95, cx, cy - s * 0.45);
    cairo_curve_to(cr, cx + s * 1.0, cy - s * 0.95, cx + s * 1.2, cy + s * 0.1, cx, cy + s * 0.9);
    cairo_close_path(cr);
}

// Paints from back to front: shadow, gradient body, gloss, outline. The path callback runs up to
// three times, so it must give the same outline on each call and leave painting to this function.
void paintShape(cairo_t* cr, const std::function<void()>& path, const Style& style) {
    cairo_save(cr);
    cairo_new_path(cr);
    if (style.shadow) {
        // The shadow falls a little further than the outline is wide, but at least 2: an outline
        // of 5 gives 5.5.
        double drop = std::max(2.0, style.outline * 1.1);
        cairo_save(cr);
        cairo_translate(cr, 0, drop);
        path();
        cairo_set_source_rgba(cr, 0.12, 0.25, 0.42, 0.18 * style.fill.a);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    path();
    double x0, y0, x1, y1;
    // The bounds set the gradient's span and later place the gloss, so both follow the shape
    // wherever it lies.
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    cairo_pattern_t* grad = cairo_pattern_create_linear(0, y0, 0, y1);
    Rgba top = lighter(style.fill, style.shade), bottom = style.fill;
    cairo_pattern_add_color_stop_rgba(grad, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(grad, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, grad);
    // Preserve keeps the path for the gloss clip and the outline stroke.
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so ours can go at once.
    cairo_pattern_destroy(grad);
    if (style.gloss) {
        cairo_save(cr);
        // The clip keeps the highlight inside the shape, and the inner save and restore stop it
        // from trimming the outline later.
        cairo_clip_preserve(cr);
        double w = x1 - x0, h = y1 - y0;
        cairo_new_path(cr);
        pathEllipse(cr, x0 + w * 0.5, y0 + h * 0.2, w * 0.42, h * 0.2);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.28 * style.fill.a);
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_new_path(cr);
        // The highlight used up the current path, so the shape is laid down again for the outline.
        path();
    }
    if (style.outline > 0) {
        setColour(cr, outlineOf(style.fill));
        cairo_set_line_width(cr, style.outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    // With no outline the preserved body path would still be there and leak into the caller's next
    // drawing.
    cairo_new_path(cr);
    cairo_restore(cr);
}

void strokeSoft(cairo_t* cr, const std::function<void()>& path, const Rgba& colour, double width,
                double outline) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_new_path(cr);
    path();
    setColour(cr, outlineOf(colour));
    // The wide stroke goes first and the narrow one covers its middle: width 8 with outline 2
    // strokes 12, then 8, leaving a rim of 2 on each side.
    cairo_set_line_width(cr, width + 2 * outline);
    cairo_stroke(cr);
    // cairo_stroke clears the path, so it has to be built again.
    path();
    setColour(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_restore(cr);
}

double textWidth(cairo_t* cr, const std::string& text, double size, bool bold) {
    cairo_save(cr);
    selectFont(cr, size, bold);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    cairo_restore(cr);
    // The advance, unlike the ink width, includes trailing spaces; drawText centres by the same
    // measure.
    return ext.x_advance;
}

double fitTextSize(cairo_t* cr, const std::string& text, double maxSize, double maxWidth, bool bold) {
    double w = textWidth(cr, text, maxSize, bold);
    // Text width is taken to grow in proportion to size: 300 wide at size 40 with 200 allowed
    // gives 40 * 200 / 300, about 26.7. The w <= 0 test keeps empty text away from the division.
    return w <= maxWidth || w <= 0 ? maxSize : maxSize * maxWidth / w;
}

void drawText(cairo_t* cr, const std::string& text, double cx, double cy, double size, const Rgba& fill,
              const Rgba& outline, double outlineWidth, bool bold) {
    if (text.empty()) return;
    cairo_save(cr);
    selectFont(cr, size, bold);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    double x = cx - ext.x_advance / 2;
    // The baseline comes from the font's ascent and descent and not from the letters present, so
    // labels with and without descenders line up. Ascent 28 and descent 8 put it 10 * 0.92 = 9.2
    // below cy.
    double y = cy + (fe.ascent - fe.descent) / 2 * 0.92;
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (outlineWidth > 0) {
        setColour(cr, outline);
        // A stroke straddles the letter's edge and the fill then covers its inner half, so the
        // width is doubled to leave outlineWidth visible.
        cairo_set_line_width(cr, outlineWidth * 2);
        cairo_stroke_preserve(cr);
    }
    cairo_pattern_t* grad = cairo_pattern_create_linear(0, y - fe.ascent, 0, y);
    Rgba top = lighter(fill, 0.3);
    cairo_pattern_add_color_stop_rgba(grad, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(grad, 1, fill.r, fill.g, fill.b, fill.a);
    cairo_set_source(cr, grad);
    cairo_fill(cr);
    cairo_pattern_destroy(grad);
    cairo_restore(cr);
}

// This list has to match the branches of drawIcon and strokeIconLines. "none" is a valid name that
// draws nothing.
bool isIconName(const std::string& n) {
    for (const char* k : {"play", "sound_on", "sound_off", "share", "star", "home", "gear", "grid", "next",
                          "close", "check", "video", "lock", "heart", "none"}) {
        if (n == k) return true;
    }
    return false;
}

void drawIcon(cairo_t* cr, const std::string& name, double cx, double cy, double s, const Rgba& colour,
              const Rgba& outline) {
    // The outline grows with the icon but never drops below 1.5, which takes over for sizes under
    // 30.
    Style glyph{
        .fill = colour, .outline = std::max(1.5, s * 0.05), .shadow = true, .gloss = false, .shade = 0.1};
    cairo_save(cr);
    if (name == "play") {
        paintShape(
            cr, [&] { glyphPlay(cr, cx + s * 0.04, cy, s); }, glyph);
    } else if (name == "sound_on" || name == "sound_off") {
        paintShape(
            cr, [&] { glyphSpeaker(cr, cx - s * 0.08, cy, s); }, glyph);
        // Uses the same shift to the left as the speaker, so waves or cross keep their distance
        // from it.
        strokeIconLines(cr, name, cx - s * 0.08, cy, s, colour, outline);
    } else if (name == "star") {
        paintShape(
            cr, [&] { pathStar(cr, cx, cy + s * 0.03, s * 0.45, s * 0.2, 5); }, glyph);
    } else if (name == "heart") {
        paintShape(
            cr, [&] { pathHeart(cr, cx, cy, s * 0.8); }, glyph);
    } else if (name == "home") {
        paintShape(
            cr, [&] { glyphHome(cr, cx, cy, s); }, glyph);
    } else if (name == "gear") {
        // Even-odd filling leaves the gear's centre open. It lasts until the restore at the end,
        // and paintShape inherits it.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        paintShape(
            cr, [&] { glyphGear(cr, cx, cy, s); }, glyph);
    } else if (name == "grid") {
        paintShape(
            cr, [&] { glyphGrid(cr, cx, cy, s * 0.9); }, glyph);
    } else if (name == "next") {
        paintShape(
            cr, [&] { glyphNext(cr, cx, cy, s); }, glyph);
    } else if (name == "video") {
        paintShape(
            cr, [&] { glyphVideo(cr, cx, cy, s); }, glyph);
        Rgba tri = withAlpha(darker(outline, 0.1), 0.9);
        cairo_new_path(cr);
        // A small play mark on the camera body, filled directly without shadow or outline.
        glyphPlay(cr, cx - s * 0.12, cy, s * 0.38);
        setColour(cr, tri);
        cairo_fill(cr);
    } else if (name == "lock") {
        // The shackle is drawn first so that the lock body hides the ends of its legs.
        strokeIconLines(cr, name, cx, cy, s, colour, outline);
        paintShape(
            cr, [&] { glyphLockBody(cr, cx, cy, s); }, glyph);
        cairo_new_path(cr);
        pathCircle(cr, cx, cy + s * 0.16, s * 0.07);
        setColour(cr, outline);
        cairo_fill(cr);
    } else {
        strokeIconLines(cr, name, cx, cy, s, colour, outline);
    }
    cairo_restore(cr);
}

double Dice::next() {
    // A xorshift step: the sequence depends only on the starting state, so equal seeds repeat the
    // same draws. A state of zero would stay zero.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Keeps the low 24 bits and divides by 2^24, so the result can be 0 but stays below 1.
    return (state_ & 0xffffff) / static_cast<double>(0x1000000);
}

void drawBubble(cairo_t* cr, double cx, double cy, double r, double alpha) {
    cairo_save(cr);
    cairo_new_path(cr);
    // The inner circle sits up and to the left of the centre, which shifts the clear spot that way
    // while the rim turns whiter.
    cairo_pattern_t* body = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.3, r * 0.1, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(body, 0, 1, 1, 1, 0.10 * alpha);
    cairo_pattern_add_color_stop_rgba(body, 0.8, 0.85, 0.97, 1, 0.22 * alpha);
    cairo_pattern_add_color_stop_rgba(body, 1, 1, 1, 1, 0.55 * alpha);
    pathCircle(cr, cx, cy, r);
    cairo_set_source(cr, body);
    // Keeps the circle for the rim stroke, which then clears it before the highlight is added.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7 * alpha);
    cairo_set_line_width(cr, std::max(1.0, r * 0.08));
    cairo_stroke(cr);
    pathEllipse(cr, cx - r * 0.38, cy - r * 0.4, r * 0.22, r * 0.14);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9 * alpha);
    cairo_fill(cr);
    cairo_restore(cr);
}

void designFrame(cairo_t* cr, int w, int h, double cx, double cy) {
    // Puts the design point (cx, cy) in the middle of a w by h picture with y upwards. For 200 by
    // 100 and centre (10, 10), that point lands on (200 / 2 - 10 + 10, 100 / 2 + 10 - 10) = (100,
    // 50). The transform stays in force until the caller restores the context.
    cairo_translate(cr, w / 2.0 - cx, h / 2.0 + cy);
    cairo_scale(cr, 1, -1);
}

// Needs at least two points and t from 0 to 1. Each segment takes an equal share of t whatever its
// length: five points and t = 0.6 give s = 2.4, so segment 2 at u = 0.4.
SplinePoint catmullRom(const std::vector<SplinePoint>& p, double t) {
    int n = static_cast<int>(p.size()) - 1;
    double s = t * n;
    // The cap lets t = 1 fall at the end of the last segment (u = 1) instead of past the array.
    int i = std::min(n - 1, static_cast<int>(s));
    double u = s - i;
    // At the ends the missing neighbour is replaced by the end point itself. The curve passes
    // through the given points: u = 0 yields p1 and u = 1 yields p2.
    SplinePoint p0 = p[std::max(0, i - 1)], p1 = p[i], p2 = p[i + 1], p3 = p[std::min(n, i + 2)];
    auto f = [u](double a, double b, double c, double d) {
        return 0.5 * (2 * b + (-a + c) * u + (2 * a - 5 * b + 4 * c - d) * u * u +
                      (-a + 3 * b - 3 * c + d) * u * u * u);
    };
    return {f(p0.x, p1.x, p2.x, p3.x), f(p0.y, p1.y, p2.y, p3.y)};
}

double lerpAlong(const std::vector<double>& w, double t) {
    // Needs at least two values, as size() - 2 is unsigned. For {2, 6, 4} and t = 0.75, s = 1.5
    // falls halfway between 6 and 4 and gives 5.
    double s = t * (w.size() - 1);
    size_t i = std::min(w.size() - 2, static_cast<size_t>(s));
    double u = s - i;
    return w[i] + (w[i + 1] - w[i]) * u;
}

void pathTube(cairo_t* cr, const std::vector<SplinePoint>& spine, const std::vector<double>& halfWidths, int steps,
              const std::function<SplinePoint(SplinePoint)>& map) {
    std::vector<SplinePoint> left, right;
    // An empty map leaves points as they are. It is applied after the width offset, so a map bends
    // the edges of the tube and not only its spine.
    auto place = [&](SplinePoint q) { return map ? map(q) : q; };
    for (int i = 0; i <= steps; ++i) {
        double t = i / static_cast<double>(steps);
        // The direction at c is taken from points 0.01 of t before and after it; the clamping
        // makes this one-sided at the two ends.
        SplinePoint c = catmullRom(spine, t), d = catmullRom(spine, std::min(1.0, t + 0.01)),
                    b = catmullRom(spine, std::max(0.0, t - 0.01));
        double dx = d.x - b.x, dy = d.y - b.y, len = std::hypot(dx, dy);
        // (-dy, dx) / len is the unit normal, so the spine must not stand still here or len would
        // be zero. The widths are spread evenly over t and need not match the spine points in
        // number.
        double nx = -dy / len, ny = dx / len, hw = lerpAlong(halfWidths, t);
        left.push_back(place({c.x + nx * hw, c.y + ny * hw}));
        right.push_back(place({c.x - nx * hw, c.y - ny * hw}));
    }
    cairo_move_to(cr, left[0].x, left[0].y);
    for (const auto& q : left) cairo_line_to(cr, q.x, q.y);
    // Goes down the left edge and back up the right, so the outline closes without crossing the
    // tube.
    for (auto it = right.rbegin(); it != right.rend(); ++it) cairo_line_to(cr, it->x, it->y);
    cairo_close_path(cr);
}

void paintScales(cairo_t* cr, const std::function<void()>& clipPath, const Rgba& colour, const Scales& s) {
    constexpr double kHalfTurn = 3.14159265358979323846;
    // The restore at the end lifts the clip, which would otherwise limit whatever the caller draws
    // next.
    cairo_save(cr);
    clipPath();
    cairo_clip(cr);
    setColour(cr, colour);
    cairo_set_line_width(cr, s.width);
    for (int row = 0; row < s.rows; ++row)
        for (int col = 0; col < s.cols; ++col) {
            // Odd rows are shifted by half a column, so with dx = 20 row 1 starts at x0 + 10. The
            // new subpath keeps neighbouring arcs from being joined by lines.
            cairo_new_sub_path(cr);
            cairo_arc_negative(cr, s.x0 + col * s.dx + (row % 2) * s.dx / 2, s.y0 + row * s.dy, s.radius,
                               -0.15 * kHalfTurn, -0.85 * kHalfTurn);
        }
    // One stroke for all the arcs, so a translucent colour does not grow darker where they
    // overlap.
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace assetgen
