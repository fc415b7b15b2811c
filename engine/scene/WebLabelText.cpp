// Label text through stb_truetype (the browser, where SDL2_ttf is not built). Metrics follow
// SDL2_ttf's: the pixel size is the em square, a line is ascent to descent high and lines are
// one line skip (ascent, descent and line gap) apart; wrapping breaks at spaces, or inside a word
// that alone is wider than the wrap width.
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/LabelText.h"

namespace eng {

namespace {

// stb_truetype keeps a pointer to the font data inside info, so bytes must stay unchanged for as
// long as info is used.
struct FontFile {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
};

// One font at one pixel size. The file is borrowed from the cache in openCached; descent is
// normally negative, as it lies below the baseline.
struct SizedFont {
    FontFile* file;
    float scale;
    int ascent, descent, lineSkip;  // pixels
};

// Decodes one UTF-8 character at i (a broken byte reads as U+FFFD) and moves i past it.
uint32_t nextCodepoint(const std::string& s, size_t& i) {
    // Reads as unsigned, since a plain char may be negative from 0x80 up and the comparisons would
    // fail.
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i++);
    if (c < 0x80) return c;
    // The lead byte tells how many bytes follow; a continuation byte in this place gives -1. The
    // mask then keeps the lead's payload bits: C3 A9 yields 3, then 3 * 64 + 0x29 = 0xE9.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so the next call starts with it and a valid
        // character after a broken one is kept.
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

// Pen movement in pixels from cp to the next character, kerning included. A next of 0 means the
// end of the line, where no kerning applies.
float advanceOf(const SizedFont& f, uint32_t cp, uint32_t next) {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&f.file->info, static_cast<int>(cp), &advance, &bearing);
    float a = advance * f.scale;
    if (next)
        a += stbtt_GetCodepointKernAdvance(&f.file->info, static_cast<int>(cp), static_cast<int>(next)) *
             f.scale;
    return a;
}

float widthOf(const SizedFont& f, const std::vector<uint32_t>& line) {
    float w = 0;
    for (size_t i = 0; i < line.size(); ++i)
        w += advanceOf(f, line[i], i + 1 < line.size() ? line[i + 1] : 0);
    return w;
}

// The text's lines: broken at '\n', and at spaces (or inside a long word) to fit wrapWidth.
std::vector<std::vector<uint32_t>> lay(const SizedFont& f, const std::string& text, int wrapWidth) {
    std::vector<std::vector<uint32_t>> lines(1);
    std::vector<uint32_t> word;
    // A wrap width of 0 or less turns wrapping off.
    auto fits = [&](const std::vector<uint32_t>& l) { return wrapWidth <= 0 || widthOf(f, l) <= wrapWidth; };
    // Tries the word on the current line with a space before it. If that is too wide, the word
    // goes to a fresh line, character by character, and is broken wherever the next character
    // would not fit.
    auto placeWord = [&] {
        std::vector<uint32_t> joined = lines.back();
        if (!joined.empty()) joined.push_back(' ');
        joined.insert(joined.end(), word.begin(), word.end());
        if (fits(joined)) {
            lines.back() = std::move(joined);
        } else {
            if (!lines.back().empty()) lines.emplace_back();
            for (uint32_t cp : word) {
                lines.back().push_back(cp);
                // A line keeps at least one character even if that alone is too wide; otherwise a
                // narrow wrap width would leave empty lines.
                if (!fits(lines.back()) && lines.back().size() > 1) {
                    lines.back().pop_back();
                    lines.push_back({cp});
                }
            }
        }
        word.clear();
    };
    for (size_t i = 0; i < text.size();) {
        uint32_t cp = nextCodepoint(text, i);
        if (cp == '\r') continue;
        if (cp == ' ' || cp == '\n') {
            // A space after a word only ends it, and placeWord puts the space back if another word
            // joins the line. Further spaces are stored directly, so "a  b" keeps both of its
            // spaces.
            if (!word.empty())
                placeWord();
            else if (cp == ' ')
                lines.back().push_back(' ');
            if (cp == '\n') lines.emplace_back();
        } else {
            word.push_back(cp);
        }
    }
    if (!word.empty()) placeWord();
    return lines;
}

}  // namespace

void* LabelText::openCached(const std::string& path, int pixelSize) {
    // Both maps are allocated once and never freed, so the handles returned stay valid until the
    // program ends and callers must not delete them.
    static auto& files = *new std::map<std::string, std::unique_ptr<FontFile>>();
    static auto& fonts = *new std::map<std::pair<std::string, int>, std::unique_ptr<SizedFont>>();
    auto key = std::make_pair(path, pixelSize);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second.get();
    auto& file = files[path];
    if (!file) {
        auto f = std::make_unique<FontFile>();
        std::ifstream in(path, std::ios::binary);
        f->bytes.assign(std::istreambuf_iterator<char>(in), {});
        if (f->bytes.empty() ||
            !stbtt_InitFont(&f->info, f->bytes.data(), stbtt_GetFontOffsetForIndex(f->bytes.data(), 0))) {
            logf("label: cannot open font '%s': not a TrueType font that can be read", path.c_str());
            // Remembers the failure for this path and size, so repeated requests return null
            // without reading the file or logging again.
            fonts[key] = nullptr;
            return nullptr;
        }
        file = std::move(f);
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&file->info, &ascent, &descent, &gap);
    float scale = stbtt_ScaleForMappingEmToPixels(&file->info, static_cast<float>(pixelSize));
    // Ascent is rounded up and descent down, away from the baseline, so the line has room for
    // both: 15.2 and -4.3 become 16 and -5, a line height of 21.
    auto sized = std::make_unique<SizedFont>(SizedFont{
        .file = file.get(),
        .scale = scale,
        .ascent = static_cast<int>(std::ceil(ascent * scale)),
        .descent = static_cast<int>(std::floor(descent * scale)),
        .lineSkip = static_cast<int>(std::ceil((ascent - descent + gap) * scale)),
    });
    return (fonts[key] = std::move(sized)).get();
}

Image LabelText::render(void* handle, const std::string& text, int wrapWidth, TextHAlignment align) {
    Image img;
    if (text.empty() || !handle) return img;
    const SizedFont& f = *static_cast<SizedFont*>(handle);
    std::vector<std::vector<uint32_t>> lines = lay(f, text, wrapWidth);
    std::vector<float> widths;
    float maxWidth = 0;
    // Keeps each line's width for the alignment below while finding the widest.
    for (auto& l : lines) maxWidth = std::max(maxWidth, widths.emplace_back(widthOf(f, l)));
    int lineHeight = f.ascent - f.descent;
    img.width = std::max(1, static_cast<int>(std::ceil(maxWidth)));
    // Only the first line counts at full height and later ones add a line skip: three lines of
    // height 21 with a skip of 22 give 21 + 44 = 65. The minimum of 1 keeps the picture from
    // having a zero side.
    img.height = std::max(1, lineHeight + f.lineSkip * static_cast<int>(lines.size() - 1));
    std::vector<uint8_t> alpha(static_cast<size_t>(img.width) * img.height, 0);
    for (size_t li = 0; li < lines.size(); ++li) {
        const auto& line = lines[li];
        float x = align == TextHAlignment::Left     ? 0
                  : align == TextHAlignment::Center ? (maxWidth - widths[li]) / 2
                                                    : maxWidth - widths[li];
        int baseline = f.ascent + f.lineSkip * static_cast<int>(li);
        for (size_t i = 0; i < line.size(); ++i) {
            int cp = static_cast<int>(line[i]);
            int x0, y0, x1, y1;
            // The fraction of the pen position goes into the glyph's rasterising and the whole
            // part into its placement: x = 10.25 draws at pixel 10 with a shift of 0.25.
            float shift = x - std::floor(x);
            stbtt_GetCodepointBitmapBoxSubpixel(&f.file->info, cp, f.scale, f.scale, shift, 0, &x0, &y0, &x1,
                                                &y1);
            int gw = x1 - x0, gh = y1 - y0;
            // A space has an empty box; it draws nothing but still advances the pen.
            if (gw > 0 && gh > 0) {
                std::vector<uint8_t> glyph(static_cast<size_t>(gw) * gh);
                stbtt_MakeCodepointBitmapSubpixel(&f.file->info, glyph.data(), gw, gh, gw, f.scale, f.scale,
                                                  shift, 0, cp);
                // The box is relative to the pen and the baseline, with y growing downwards, so y0
                // is negative for the part above the baseline.
                int ox = static_cast<int>(std::floor(x)) + x0, oy = baseline + y0;
                for (int gy = 0; gy < gh; ++gy) {
                    int py = oy + gy;
                    // Glyphs can reach outside their advance or line height; pixels beyond the
                    // picture are dropped, not written out of bounds.
                    if (py < 0 || py >= img.height) continue;
                    for (int gx = 0; gx < gw; ++gx) {
                        int px = ox + gx;
                        if (px < 0 || px >= img.width) continue;
                        uint8_t& a = alpha[static_cast<size_t>(py) * img.width + px];
                        // Taking the larger coverage keeps the edge of the previous glyph where
                        // two boxes overlap.
                        a = std::max(a, glyph[static_cast<size_t>(gy) * gw + gx]);
                    }
                }
            }
            // The same advance that widthOf summed, so the drawn line matches the width used to
            // align it.
            x += advanceOf(f, line[i], i + 1 < line.size() ? line[i + 1] : 0);
        }
    }
    // White, premultiplied: every channel is the coverage.
    img.rgba.resize(alpha.size() * 4);
    for (size_t i = 0; i < alpha.size(); ++i) std::fill_n(&img.rgba[i * 4], 4, alpha[i]);
    return img;
}

}  // namespace eng
