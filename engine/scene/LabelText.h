// The text drawing behind Label: SDL2_ttf on the desktop (LabelTextTtf.cpp), stb_truetype in the
// browser, where SDL2_ttf is not built (WebLabelText.cpp). Both draw a font's glyphs at a pixel
// size (the em square that many pixels high), lines wrapped at spaces to a width and aligned in it.
#pragma once

#include <string>

#include "engine/render/Image.h"
#include "engine/scene/Label.h"

namespace eng {

struct LabelText {
    // The font file at that pixel size, opened once and kept for the life of the program; null
    // (said once in the log) when it cannot be read.
    static void* openCached(const std::string& path, int pixelSize);
    // The text in white on transparent, premultiplied, top row first; lines wrap at spaces to
    // wrapWidth pixels when it is above 0. Empty for an empty text.
    static Image render(void* font, const std::string& text, int wrapWidth, TextHAlignment align);
};

}  // namespace eng
