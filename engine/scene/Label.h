// A line (or lines) of TrueType text through SDL2_ttf. The text is drawn white and tinted by the
// node's colour; anchor (0.5, 0.5); the content size is the text's size (or the dimensions, when
// given). Font files come from the asset directory; a font the assets do not have is looked for
// among the system's DejaVu fonts.
#pragma once

#include <string>

#include "engine/scene/Sprite.h"

namespace eng {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class Label : public Sprite {
public:
    // fontSize in design units (the height of a line, roughly).
    static Label* create(const std::string& text, const std::string& fontFile, float fontSize);
    // A system font by name; this desktop build has DejaVu Sans for every name.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // The text colour (the node's colour).
    void setTextColor(Color3B c) { setColor(c); }
    // A box of w x h design units: text wraps at w (0: only at line breaks) and is aligned in it;
    // h = 0 makes the box as tall as the text. (0, 0) is no box.
    void setDimensions(float width, float height);
    Size getDimensions() const { return dimensions_; }
    void setAlignment(TextHAlignment h, TextVAlignment v = TextVAlignment::Top);
    float getFontSize() const { return fontSize_; }
    // False when no font file could be opened (the label then shows nothing).
    bool hasFont() const { return font_ != nullptr; }

private:
    Label() = default;
    void openFont(const std::string& fontFile);
    void render();

    std::string text_;
    std::string fontPath_;
    float fontSize_ = 12;
    float renderScale_ = 1;  // picture pixels per design unit
    void* font_ = nullptr;   // TTF_Font*, shared through the font cache
    Size dimensions_;
    TextHAlignment hAlign_ = TextHAlignment::Left;
    TextVAlignment vAlign_ = TextVAlignment::Top;
};

}  // namespace eng
