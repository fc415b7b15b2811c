// Gets a list of pictures ready before they are drawn: decoded on worker threads, uploaded on
// the main thread a few per frame, so no frame stalls on a decode (a 768 x 1300 picture takes
// 20-26 ms to decode) and the frames around it keep moving. The preloader holds its pictures
// while it lives, and when it goes (with the scene that ran it, as the scene the pictures are
// for comes in) they are kept through that scene change, see TextureCache::keepForNextScene.
//
// Without a GL renderer there is nothing to upload into and the preloader does nothing: the
// pictures load on first use, as any picture that was not preloaded does.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Ref.h"

namespace eng {

class Texture;

// Reads a list of picture groups, one picture per line as "N<TAB>file name" with N from 1 to
// maxGroup ('#' lines and blank lines skipped): the asset generator's "manifest-levels.txt".
// Nothing, with the reason in `error`, when the file is missing or any line is broken.
std::optional<std::map<int, std::vector<std::string>>> readPictureGroups(const std::string& path, int maxGroup,
                                                                         std::string& error);

class TexturePreloader {
public:
    struct Options {
        int workers = 2;           // = 2 decoding threads
        int uploadsPerFrame = 2;   // = 2 pictures uploaded per step at most
        double uploadBudgetMs = 6;  // = 6: no further upload in a step once this much time went
        // = 48 MB of decoded pixels: pictures past it (in list order) load on first use instead,
        // so a level with many variants (walls, floors, outfits) does not hold them all at once.
        size_t maxBytes = 48u << 20;
    };
    TexturePreloader() : TexturePreloader(Options{}) {}
    explicit TexturePreloader(Options options);
    // Stops the workers (a decode under way finishes first); pictures not uploaded by then load
    // on first use. Main thread.
    ~TexturePreloader();
    TexturePreloader(const TexturePreloader&) = delete;
    TexturePreloader& operator=(const TexturePreloader&) = delete;

    // Queues the pictures by name (main thread). Names already uploaded, unreadable or queued
    // before are skipped; the rest are decoded in the order given.
    void start(const std::vector<std::string>& names);
    // Uploads decoded pictures within the per-step limits (main thread, once a frame).
    void step();

    size_t queued() const { return total_; }   // pictures taken on by start
    size_t uploaded() const { return uploaded_; }
    bool finished() const { return uploaded_ + failed_ == total_; }

private:
    struct Job {
        RefPtr<Texture> texture;
        std::string path;
        std::vector<uint8_t> pixels;
        bool ok = false;
    };
    void work();

    Options options_;
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job*> todo_;       // waiting for a worker
    std::vector<Job*> decoded_;   // waiting for the main thread
    std::vector<std::unique_ptr<Job>> jobs_;  // every job, owned here; the lists only point
    std::vector<RefPtr<Texture>> held_;       // every picture start was given
    bool stopping_ = false;
    size_t decodedBytes_ = 0;  // guarded by mutex_
    bool budgetSpent_ = false;  // guarded by mutex_: the rest are left to load on first use
    size_t total_ = 0, uploaded_ = 0, failed_ = 0;
};

}  // namespace eng
