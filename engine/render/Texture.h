// A picture by file name. Its size is known without a GL context (read from the PNG header), so
// headless logic can hit-test against picture sizes; the renderer uploads pixels on first draw.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace eng {

class Texture : public Ref {
public:
    static Texture* createEmpty(const std::string& name, int width, int height);
    // A picture made in memory (text, generated art): premultiplied RGBA, top row first,
    // uploaded on first draw.
    static Texture* createFromPixels(const std::string& name, int width, int height,
                                     std::vector<uint8_t> premultipliedRgba);

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // False when the file could not be read: such a texture draws nothing.
    bool valid() const { return valid_; }

    // Renderer-owned GPU handle (0 until uploaded) and upload state.
    unsigned glId = 0;
    bool uploadTried = false;
    bool ownsGl = true;
    // Pixels of a picture made in memory (createFromPixels), kept for a later re-upload.
    std::vector<uint8_t> pendingPixels;
    // Decoded (premultiplied) pixels of a picture file waiting for the renderer's upload; freed
    // once uploaded (preloading decodes off the main thread and hands them over here).
    std::vector<uint8_t> decodedPixels;
    // The GL context the handle belongs to; a handle of an older context is stale.
    unsigned glContext = 0;
    // The context now current (set by the renderer; 0 when none): only its handles are freed.
    static unsigned currentGlContext;
    // Called on destruction to free GPU memory (set by the renderer).
    static void (*deleteGl)(unsigned id);
    ~Texture() override;

private:
    friend class TextureCache;
    Texture() = default;
    std::string name_, path_;
    int width_ = 0, height_ = 0;
    bool valid_ = false;
};

// Textures cached by file name. A picture that cannot be read is logged once by name.
//
// The cache does not keep pictures for ever: when a scene is replaced, the director asks it to
// let go of every picture nothing holds any more (its GPU memory goes with it), so a run through
// many levels keeps only the pictures of the scene on screen. Pictures preloaded for the next
// level are kept through one scene change even when nothing holds them yet.
class TextureCache {
public:
    static TextureCache& instance();
    // Never null; an unreadable picture gives an invalid, zero-sized texture.
    Texture* get(const std::string& name);
    // The cached picture of that name, or null; reads nothing.
    Texture* find(const std::string& name) const;
    void clear();
    size_t size() const { return cache_.size(); }
    // Drops every picture that only the cache holds, except those kept for this scene change;
    // returns how many went. The director calls it once the old scene is gone.
    size_t releaseUnused();
    // Keeps a picture through the next releaseUnused (a preloaded level's pictures survive the
    // change to that level, and go at the change after it if nothing holds them then).
    void keepForNextScene(Texture* texture);

private:
    std::unordered_map<std::string, RefPtr<Texture>> cache_;
    std::vector<RefPtr<Texture>> keptForNext_;
};

// Reads width and height from a PNG file's header.
bool readPngSize(const std::string& path, int& width, int& height);

// Decodes a picture file to premultiplied RGBA, top row first; false (with the reason) when it
// cannot. Safe on any thread.
bool decodePicture(const std::string& path, int& width, int& height, std::vector<uint8_t>& pixels,
                   std::string& error);

}  // namespace eng
