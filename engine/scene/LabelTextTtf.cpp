// Label text through SDL2_ttf (the desktop).
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstring>
#include <map>

#include "engine/base/Log.h"
#include "engine/scene/LabelText.h"

namespace eng {

// Fonts stay open for the life of the program, one per file and pixel size.
void* LabelText::openCached(const std::string& path, int pixelSize) {
    // The map is allocated once and never destroyed, so a font handle held by a label stays valid
    // until the process ends.
    static auto& fonts = *new std::map<std::pair<std::string, int>, TTF_Font*>();
    auto key = std::make_pair(path, pixelSize);
    auto it = fonts.find(key);
    // A null entry counts as found: a font that failed to open is neither retried nor logged
    // again.
    if (it != fonts.end()) return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        logf("label: cannot start SDL_ttf: %s", TTF_GetError());
        fonts[key] = nullptr;
        return nullptr;
    }
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
    if (!f) logf("label: cannot open font '%s': %s", path.c_str(), TTF_GetError());
    fonts[key] = f;
    return f;
}

// The text in white on transparent, premultiplied, top row first.
Image LabelText::render(void* fontHandle, const std::string& text, int wrapWidth, TextHAlignment align) {
    auto* font = static_cast<TTF_Font*>(fontHandle);
    Image img;
    if (text.empty()) return img;
    // Set on every call because labels with the same file and size share one font, which would
    // otherwise keep the previous label's alignment.
    TTF_SetFontWrappedAlign(font, align == TextHAlignment::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                  : align == TextHAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                   : TTF_WRAPPED_ALIGN_LEFT);
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), {255, 255, 255, 255}, wrapWidth);
    if (!s) {
        logf("label: cannot draw text: %s", TTF_GetError());
        return img;
    }
    // RGBA32 means bytes in R, G, B, A order on either endianness, four per pixel as the copy
    // below expects.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return img;
    img.width = rgba->w;
    img.height = rgba->h;
    img.rgba.resize(static_cast<size_t>(img.width) * img.height * 4);
    SDL_LockSurface(rgba);
    // Rows are copied one at a time because a surface's pitch may exceed width * 4, while the
    // image is tightly packed.
    for (int y = 0; y < img.height; ++y)
        std::memcpy(&img.rgba[static_cast<size_t>(y) * img.width * 4],
                    static_cast<uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    img.width * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    // A half-covered white pixel of 255, 255, 255, 128 becomes 128 in all four channels.
    premultiply(img.rgba.data(), static_cast<size_t>(img.width) * img.height);
    return img;
}

}  // namespace eng
