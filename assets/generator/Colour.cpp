/*
 * Turns colour text into Rgba values with channels from 0 to 1 and derives related shades from
 * them. Text starting with '#' is decoded digit by digit, and other text is looked up in a fixed
 * table. The shade helpers all rest on one linear blend, so lightening, darkening and outlines
 * differ only in their target colour and in how they treat alpha.
 */
#include "generator/Colour.h"

#include <array>
#include <cctype>
#include <utility>

namespace assetgen {
namespace {

struct Named {
    const char* name;
    unsigned rgb;
};

// A pastel underwater palette; every recipe draws from it so the pictures belong together.
constexpr std::array<Named, 24> kPalette{{
    {"coral", 0xff8fa3}, {"pink", 0xffb8cf},     {"rose", 0xf27ca6},   {"peach", 0xffc9a6},
    {"sun", 0xffe08a},   {"gold", 0xffc94d},     {"mint", 0x8fe0bf},   {"green", 0x6fcf97},
    {"aqua", 0x7fd6e6},  {"sea", 0x58b4d8},      {"sky", 0xc4ecf8},    {"teal", 0x4fc1b4},
    {"lilac", 0xc4a6f2}, {"lavender", 0xe0d4fb}, {"purple", 0x9a7fe0}, {"cream", 0xfff6e8},
    {"white", 0xffffff}, {"deep", 0x2f6f95},     {"navy", 0x23466b},   {"sand", 0xf6dfb4},
    {"skin", 0xffdcc8},  {"blush", 0xff9fb4},    {"red", 0xf26d6d},    {"grey", 0xb8c4d6},
}};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // The cast to unsigned char is required: tolower is undefined for negative char values.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

Rgba fromRgb(unsigned rgb) {
    return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, 1.0};
}

}  // namespace

std::optional<Rgba> parseColour(const std::string& text) {
    if (!text.empty() && text[0] == '#') {
        if (text.size() != 7 && text.size() != 9) return std::nullopt;
        // Alpha starts at 255, so the seven-character form comes out opaque.
        unsigned v[4] = {0, 0, 0, 255};
        // Each step reads the two digits after position i: for "#ff8fa3", i = 0 reads "ff" into
        // v[0], i = 2 reads "8f" into v[1] and i = 4 reads "a3" into v[2].
        for (size_t i = 0; i + 1 < text.size(); i += 2) {
            int hi = hexDigit(text[i + 1]);
            int lo = i + 2 < text.size() ? hexDigit(text[i + 2]) : -1;
            if (hi < 0 || lo < 0) return std::nullopt;
            v[i / 2] = static_cast<unsigned>(hi * 16 + lo);
        }
        return Rgba{v[0] / 255.0, v[1] / 255.0, v[2] / 255.0, v[3] / 255.0};
    }
    for (const auto& n : kPalette) {
        if (text == n.name) return fromRgb(n.rgb);
    }
    return std::nullopt;
}

Rgba mix(const Rgba& a, const Rgba& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The target takes the alpha of c, so the blend changes the colour but not the opacity; darker()
// does the same.
Rgba lighter(const Rgba& c, double t) { return mix(c, Rgba{1, 1, 1, c.a}, t); }

Rgba darker(const Rgba& c, double t) { return mix(c, Rgba{0.14, 0.27, 0.42, c.a}, t); }

Rgba withAlpha(const Rgba& c, double a) { return {c.r, c.g, c.b, a}; }

// The alpha follows the fill, so a fill at 0.5 gets an outline at 0.425 and fades together with
// it.
Rgba outlineOf(const Rgba& fill) { return withAlpha(darker(fill, 0.55), 0.85 * fill.a); }

Rgba paletteColour(const std::string& name) {
    auto c = parseColour(name);
    return c ? *c : Rgba{1, 1, 1, 1};
}

}  // namespace assetgen
