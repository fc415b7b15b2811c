/*
 * Keeps one texture per picture name and reads picture files in two depths: the PNG header alone
 * for the size, or the whole file for its pixels. TextureCache::get takes the cheap way, so a
 * texture has its size before any pixels are decoded. decodePicture does the costly part and
 * touches no cache or texture, only its arguments.
 */
#include "engine/render/Texture.h"

#include <cstdio>
#include <cstring>

#include <stb_image.h>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/storage/FileUtils.h"

namespace eng {

void (*Texture::deleteGl)(unsigned id) = nullptr;
unsigned Texture::currentGlContext = 0;

Texture::~Texture() {
    // The handle is freed only in the context that made it: after a context change the same number
    // may name another texture. Context 0 stands for none, so it never matches.
    if (glId && ownsGl && deleteGl && glContext != 0 && glContext == currentGlContext) deleteGl(glId);
}

Texture* Texture::createEmpty(const std::string& name, int width, int height) {
    auto* t = new Texture();
    t->name_ = name;
    t->width_ = width;
    t->height_ = height;
    t->valid_ = true;
    return t;
}

Texture* Texture::createFromPixels(const std::string& name, int width, int height,
                                   std::vector<uint8_t> premultipliedRgba) {
    Texture* t = createEmpty(name, width, height);
    t->pendingPixels = std::move(premultipliedRgba);
    return t;
}

bool readPngSize(const std::string& path, int& width, int& height) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    unsigned char h[24];
    size_t n = std::fread(h, 1, sizeof h, f);
    std::fclose(f);
    static const unsigned char kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk type,
    // then 4 each for width and height.
    if (n < 24 || std::memcmp(h, kSig, 8) != 0 || std::memcmp(h + 12, "IHDR", 4) != 0) return false;
    // PNG numbers are big-endian: the bytes 0, 0, 3, 0 give 3 * 256 = 768.
    width = (h[16] << 24) | (h[17] << 16) | (h[18] << 8) | h[19];
    height = (h[20] << 24) | (h[21] << 16) | (h[22] << 8) | h[23];
    return width > 0 && height > 0;
}

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

Texture* TextureCache::get(const std::string& name) {
    auto it = cache_.find(name);
    if (it != cache_.end()) return it->second.get();
    auto* t = new Texture();
    t->name_ = name;
    t->path_ = FileUtils::instance().fullPath(name);
    if (t->path_.empty() || !readPngSize(t->path_, t->width_, t->height_)) {
        if (FileUtils::instance().reportOnce(name)) logf("texture: cannot read '%s'", name.c_str());
        t->width_ = t->height_ = 0;
        t->valid_ = false;
    } else {
        t->valid_ = true;
    }
    // Unreadable pictures are stored too, so asking again returns the same invalid texture without
    // touching the file.
    cache_.emplace(name, RefPtr<Texture>(t));
    return t;
}

Texture* TextureCache::find(const std::string& name) const {
    auto it = cache_.find(name);
    return it == cache_.end() ? nullptr : it->second.get();
}

void TextureCache::clear() {
    keptForNext_.clear();
    cache_.clear();
}

size_t TextureCache::releaseUnused() {
    std::vector<RefPtr<Texture>> kept;
    // The swapped-out list lives until the return, so its pictures count at least two references
    // during the sweep. It then lets go, leaving them open to the next call.
    kept.swap(keptForNext_);
    // Only the cache's own reference left: no sprite, label or list holds the picture.
    return std::erase_if(cache_, [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

void TextureCache::keepForNextScene(Texture* texture) {
    if (texture) keptForNext_.emplace_back(texture);
}

bool decodePicture(const std::string& path, int& width, int& height, std::vector<uint8_t>& pixels,
                   std::string& error) {
    int n = 0;
    // The final 4 asks for four channels whatever the file has; n only receives the file's own
    // count.
    uint8_t* data = stbi_load(path.c_str(), &width, &height, &n, 4);
    if (!data) {
        error = stbi_failure_reason();
        return false;
    }
    size_t count = static_cast<size_t>(width) * height;
    premultiply(data, count);
    pixels.assign(data, data + count * 4);
    stbi_image_free(data);
    return true;
}

}  // namespace eng
