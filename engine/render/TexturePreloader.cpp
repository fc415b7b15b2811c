#include "engine/render/TexturePreloader.h"

#include <charconv>
#include <chrono>
#include <fstream>
#include <memory>

#include "engine/base/Log.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Texture.h"

namespace eng {

std::optional<std::map<int, std::vector<std::string>>> readPictureGroups(const std::string& path, int maxGroup,
                                                                         std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read '" + path + "'";
        return std::nullopt;
    }
    std::map<int, std::vector<std::string>> groups;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // Lines ending in CR LF keep the CR after getline; left in, it would become part of the
        // picture name.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        size_t tab = line.find('\t');
        int group = 0;
        const char* end = tab == std::string::npos ? nullptr : line.data() + tab;
        auto [stop, ec] = std::from_chars(line.data(), end ? end : line.data(), group);
        // The number must fill the whole space before the tab: "3<tab>a.png" goes to group 3,
        // while "3x<tab>a.png" stops at the x and is refused. One bad line discards the groups
        // read so far.
        if (!end || ec != std::errc() || stop != end || group < 1 || group > maxGroup || tab + 1 == line.size()) {
            error = "'" + path + "' line " + std::to_string(number) + " is not \"N<tab>picture\" with N from 1 to " +
                    std::to_string(maxGroup);
            return std::nullopt;
        }
        groups[group].push_back(line.substr(tab + 1));
    }
    return groups;
}

TexturePreloader::TexturePreloader(Options options) : options_(options) {}

TexturePreloader::~TexturePreloader() {
    {
        // Set under the lock, so a worker cannot miss the wake between testing its condition and
        // falling asleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
        todo_.clear();
    }
    wake_.notify_all();
    // The workers hold plain pointers into jobs_, so they must be finished before the members are
    // destroyed.
    for (std::thread& t : workers_) t.join();
    // The preloader goes with the scene that ran it, as the scene the pictures are for comes in.
    for (RefPtr<Texture>& t : held_) TextureCache::instance().keepForNextScene(t.get());
}

void TexturePreloader::start(const std::vector<std::string>& names) {
    GlRenderer* renderer = GlRenderer::current();
    if (!renderer) return;
    std::vector<Job*> fresh;
    for (const std::string& name : names) {
        Texture* t = TextureCache::instance().get(name);
        if (!t->valid()) continue;  // logged by the cache; it draws nothing anyway
        bool seen = false;
        for (const auto& held : held_) seen = seen || held.get() == t;
        if (seen) continue;
        held_.emplace_back(t);
        // Already uploaded in this context, or decoded and waiting: the picture is held but needs
        // no job.
        if (t->glContext == renderer->context() || !t->decodedPixels.empty()) continue;
        auto job = std::make_unique<Job>();
        job->texture = t;
        job->path = t->path();
        fresh.push_back(job.get());
        jobs_.push_back(std::move(job));
    }
    if (fresh.empty()) return;
    total_ += fresh.size();
    {
        std::lock_guard lock(mutex_);
        todo_.insert(todo_.end(), fresh.begin(), fresh.end());
    }
    // No more threads than pictures outstanding: with two allowed, a single picture starts one.
    // Threads stay until the destructor, so a later start only tops them up.
    while (static_cast<int>(workers_.size()) < std::max(1, options_.workers) &&
           workers_.size() < total_ - uploaded_ - failed_)
        workers_.emplace_back([this] { work(); });
    wake_.notify_all();
}

// Worker threads touch only the job's path and pixels: textures belong to the main thread.
void TexturePreloader::work() {
    for (;;) {
        Job* job = nullptr;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !todo_.empty(); });
            if (stopping_) return;
            job = todo_.front();
            todo_.pop_front();
        }
        bool skip = false;
        {
            // Looked up before decoding, so once the budget is spent the remaining jobs pass
            // through without reading their files.
            std::lock_guard lock(mutex_);
            skip = budgetSpent_;
        }
        int w = 0, h = 0;
        std::string error;
        job->ok = !skip && decodePicture(job->path, w, h, job->pixels, error);
        // Taken only after the decode, so the workers can decode side by side.
        std::lock_guard lock(mutex_);
        // A 768 x 1300 picture takes 3,993,600 bytes and the default limit is 50,331,648: twelve
        // fit, the thirteenth ends the budget. The sum is not lowered after uploads, so it covers
        // the preloader's whole life.
        if (job->ok && decodedBytes_ + job->pixels.size() > options_.maxBytes) {
            budgetSpent_ = true;
            job->ok = false;
        }
        if (job->ok) decodedBytes_ += job->pixels.size();
        if (!job->ok) job->pixels = {};
        decoded_.push_back(job);
    }
}

void TexturePreloader::step() {
    GlRenderer* renderer = GlRenderer::current();
    std::vector<Job*> ready;
    {
        std::lock_guard lock(mutex_);
        size_t take = std::min(decoded_.size(), static_cast<size_t>(std::max(1, options_.uploadsPerFrame)));
        ready.assign(decoded_.begin(), decoded_.begin() + static_cast<long>(take));
        decoded_.erase(decoded_.begin(), decoded_.begin() + static_cast<long>(take));
    }
    auto begun = std::chrono::steady_clock::now();
    for (size_t i = 0; i < ready.size(); ++i) {
        // Time is checked between uploads, not during one, so an upload begun just inside the
        // budget still runs to its end.
        double spent = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begun).count();
        if (spent > options_.uploadBudgetMs) {
            // Over budget: the rest wait for the next step, in order.
            std::lock_guard lock(mutex_);
            // Put back at the front, ahead of anything the workers have added meanwhile.
            decoded_.insert(decoded_.begin(), ready.begin() + static_cast<long>(i), ready.end());
            break;
        }
        Job* job = ready[i];
        Texture* t = job->texture.get();
        // Failures are logged by the first draw, which decodes again and says why.
        if (!job->ok || !renderer) {
            ++failed_;
        } else if (t->glContext != renderer->context()) {
            t->decodedPixels = std::move(job->pixels);
            if (renderer->uploadDecoded(t)) ++uploaded_; else ++failed_;
        } else {
            ++uploaded_;  // drawn (and so uploaded) while its decode was under way
        }
        // The job stays in jobs_ until the preloader goes, so its pixels are freed here; the
        // texture is still held through held_.
        job->pixels = {};
        job->texture.reset();
    }
}

}  // namespace eng
