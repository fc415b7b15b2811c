/*
 * Turns a string into a picture that the Sprite base draws. Creation finds a font file, opens it
 * at a pixel size matched to the screen, then renders; a new text, box or alignment renders again
 * with that same font and scale. Rendering gets white text from LabelText, places it in a box if
 * dimensions are set, makes a texture of the pixels and sets the content size in design units. The
 * font must be opened before rendering, which relies on font_ and renderScale_.
 */
#include "engine/scene/Label.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/LabelText.h"
#include "engine/storage/FileUtils.h"

namespace eng {

namespace {

constexpr const char* kSystemFontDir = "/usr/share/fonts/truetype/dejavu/";
constexpr const char* kFallbackFont = "DejaVuSans.ttf";

bool fileExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string baseName(const std::string& name) {
    size_t slash = name.find_last_of('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// The asset of that name, else a system DejaVu font of that name, else DejaVu Sans.
std::string findFont(const std::string& fontFile) {
    std::string path = FileUtils::instance().fullPath(fontFile);
    if (fileExists(path)) return path;
    // Only the last path component is looked up, so "fonts/DejaVuSans-Bold.ttf" can still match
    // the system's DejaVuSans-Bold.ttf.
    std::string base = baseName(fontFile);
    if (base.find("..") == std::string::npos && fileExists(kSystemFontDir + base))
        return kSystemFontDir + base;
    if (fileExists(FileUtils::instance().fullPath(kFallbackFont))) {
        path = FileUtils::instance().fullPath(kFallbackFont);
    } else {
        path = std::string(kSystemFontDir) + kFallbackFont;
    }
    // Kept across calls so that a missing font is logged once per name, however many labels ask
    // for it.
    static std::set<std::string> reported;
    if (reported.insert(fontFile).second)
        logf("label: font '%s' not found, using %s", fontFile.c_str(), kFallbackFont);
    // The system copy has not been checked yet at this point; an empty path leaves font_ null in
    // openFont.
    return fileExists(path) ? path : "";
}

// Places the text picture in a box of the given size by the alignments (cutting what overflows).
Image placeInBox(const Image& text, int boxW, int boxH, TextHAlignment h, TextVAlignment v) {
    Image box;
    box.width = boxW;
    box.height = boxH;
    box.rgba.assign(static_cast<size_t>(boxW) * boxH * 4, 0);
    // Offsets go negative when the text is larger than the box. Text 140 wide centred in 100 gives
    // ox = -20, so x0 = 20 and x1 = 120 below: the middle 100 columns are copied, starting at box
    // column 0.
    int ox = h == TextHAlignment::Left     ? 0
             : h == TextHAlignment::Center ? (boxW - text.width) / 2
                                           : boxW - text.width;
    int oy = v == TextVAlignment::Top      ? 0
             : v == TextVAlignment::Center ? (boxH - text.height) / 2
                                           : boxH - text.height;
    for (int y = 0; y < text.height; ++y) {
        int by = y + oy;
        if (by < 0 || by >= boxH) continue;
        int x0 = std::max(0, -ox), x1 = std::min(text.width, boxW - ox);
        if (x1 <= x0) continue;
        std::memcpy(&box.rgba[(static_cast<size_t>(by) * boxW + x0 + ox) * 4],
                    &text.rgba[(static_cast<size_t>(y) * text.width + x0) * 4], (x1 - x0) * 4);
    }
    return box;
}

}  // namespace

Label* Label::create(const std::string& text, const std::string& fontFile, float fontSize) {
    auto* l = new Label();
    l->fontSize_ = fontSize > 0 ? fontSize : 12;
    l->text_ = text;
    l->openFont(fontFile);
    l->render();
    return l;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string&, float fontSize) {
    return create(text, kFallbackFont, fontSize);
}

void Label::openFont(const std::string& fontFile) {
    fontPath_ = findFont(fontFile);
    // Text is drawn at the screen's pixel density so it stays sharp on large screens.
    renderScale_ = std::max(1.0f, Director::instance().getContentScale());
    // A 24 unit font at scale 1.5 opens at 36 pixels; on a screen with a scale below 1 it still
    // opens at 24.
    int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize_ * renderScale_)));
    font_ = fontPath_.empty() ? nullptr : LabelText::openCached(fontPath_, pixelSize);
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    render();
}

void Label::setDimensions(float width, float height) {
    dimensions_ = {std::max(0.0f, width), std::max(0.0f, height)};
    render();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    hAlign_ = h;
    vAlign_ = v;
    render();
}

void Label::render() {
    Image img;
    if (font_) {
        // The wrap width rounds down and the box below rounds up: 100.5 pixels wrap at 100 in a
        // box of 101.
        int wrap = static_cast<int>(dimensions_.width * renderScale_);
        img = LabelText::render(font_, text_, wrap, hAlign_);
    }
    bool boxed = dimensions_.width > 0 || dimensions_.height > 0;
    if (boxed) {
        int w =
            dimensions_.width > 0 ? static_cast<int>(std::ceil(dimensions_.width * renderScale_)) : img.width;
        int h = dimensions_.height > 0 ? static_cast<int>(std::ceil(dimensions_.height * renderScale_))
                                       : img.height;
        // An empty text still gets a transparent picture when both sides are set; with one side 0
        // the image stays empty and the label shows no texture.
        if (w > 0 && h > 0) img = placeInBox(img, w, h, hAlign_, vAlign_);
    }
    if (img.empty()) {
        setTexture(static_cast<Texture*>(nullptr));
        contentSize_ = boxed ? dimensions_ : Size{};
        return;
    }
    setTexture(Texture::createFromPixels("<label>", img.width, img.height, std::move(img.rgba)));
    // Back from picture pixels to design units: 300 pixels at scale 1.5 are 200 units.
    contentSize_ = {textureRect_.size.width / renderScale_, textureRect_.size.height / renderScale_};
}

}  // namespace eng
