// Colours of the art palette: named pastel colours and #rrggbb[aa] values.
#pragma once

#include <optional>
#include <string>

namespace assetgen {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

// Parses "#rrggbb", "#rrggbbaa" or a palette name ("coral", "aqua", ...).
std::optional<Rgba> parseColour(const std::string& text);

// Blends a towards b by t (0 keeps a, 1 gives b); alpha is blended too.
Rgba mix(const Rgba& a, const Rgba& b, double t);
Rgba lighter(const Rgba& c, double t);
Rgba darker(const Rgba& c, double t);
Rgba withAlpha(const Rgba& c, double a);

// The outline colour of the look: a deep sea blue, softened.
Rgba outlineOf(const Rgba& fill);

// A palette colour by name; unknown names give white (names are checked at parse time).
Rgba paletteColour(const std::string& name);

}  // namespace assetgen
