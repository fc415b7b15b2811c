// pelorin_assetgen: reads the asset manifest and writes every picture, sound, particle file and
// font it lists into the asset directory, plus "manifest-names.txt" (one file name per line) and
// "manifest-levels.txt" (each level's pictures: "N<TAB>name" per line, from manifest/level<N>.txt).
//
//   pelorin_assetgen --manifest FILE --particles DIR --out DIR [--jobs N] [--stamp FILE]
//                    [--depfile FILE] [--check] [--list]
//
// --check only validates; --list prints "kind<TAB>name[<TAB>WxH]" per asset and writes nothing.
// A bad manifest is reported as "file:line: problem" and exits with status 1.
#include <cairo.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "generator/Manifest.h"
#include "generator/Mp3Encoder.h"
#include "generator/PlistCheck.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// An empty path means the option was not given; stamp and depfile may stay empty, which skips
// those outputs. A jobs value of 0 or less lets generate() pick the thread count.
struct Options {
    fs::path manifest, particles, out, stamp, depfile;
    int jobs = 0;
    bool check = false, list = false;
};

constexpr const char* kUsage =
    "usage: pelorin_assetgen --manifest FILE --particles DIR --out DIR [--jobs N] [--stamp FILE]\n"
    "                        [--depfile FILE] [--check] [--list]\n";

// Walks the arguments once. False means the message has already been printed, so main only has to
// exit.
bool parseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the argument after the current one and moves i onto it, so the loop does not read
        // the value as an option. It fails when the option is the last argument.
        auto value = [&](fs::path& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        bool ok = true;
        if (a == "--manifest")
            ok = value(o.manifest);
        else if (a == "--particles")
            ok = value(o.particles);
        else if (a == "--out")
            ok = value(o.out);
        else if (a == "--stamp")
            ok = value(o.stamp);
        else if (a == "--depfile")
            ok = value(o.depfile);
        else if (a == "--check")
            o.check = true;
        else if (a == "--list")
            o.list = true;
        else if (a == "--jobs" && i + 1 < argc)
            o.jobs = std::atoi(argv[++i]);
        else
            ok = false;
        if (!ok) {
            std::fprintf(stderr, "pelorin_assetgen: bad option '%s'\n%s", a.c_str(), kUsage);
            return false;
        }
    }
    // The output directory is required only for a run that writes; --check and --list work without
    // one.
    if (o.manifest.empty() || o.particles.empty() || (o.out.empty() && !o.check && !o.list)) {
        std::fprintf(stderr, "%s", kUsage);
        return false;
    }
    return true;
}

// Folds the name byte by byte into a number, with unsigned wrap-around, so the order of the
// letters matters. The seed depends on the name alone: an asset gets the same one in every run and
// on whichever thread makes it, but renaming it changes the seed.
unsigned seedOf(const std::string& name) {
    unsigned h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}

const char* kindWord(AssetKind k) {
    switch (k) {
        case AssetKind::Picture:
            return "picture";
        case AssetKind::Sound:
            return "sound";
        case AssetKind::Particle:
            return "particle";
        case AssetKind::Font:
            return "font";
    }
    return "";
}

// Particle files are checked before anything is written, with the manifest line that names them.
std::vector<std::string> checkParticles(const Manifest& m) {
    // The picture names are gathered in a pass of their own, so a particle entry may stand before
    // the pictures in the manifest.
    std::set<std::string> pictures;
    for (const auto& e : m.entries) {
        if (e.kind == AssetKind::Picture) pictures.insert(e.name);
    }
    std::vector<std::string> errors;
    for (const auto& e : m.entries) {
        if (e.kind != AssetKind::Particle) continue;
        for (const auto& problem : checkParticleFile(e.source, pictures))
            errors.push_back(e.where + ": " + e.name + ": " + problem);
    }
    return errors;
}

bool writePicture(const Entry& e, const fs::path& path, std::string& error) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, e.width, e.height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
    Params params(*e.recipe, e.values, seedOf(e.name));
    e.recipe->picture(cr, e.width, e.height, params);
    // A cairo context keeps its first error and ignores later drawing, so this one check covers
    // the surface, the context and the whole recipe. It must be read before the context is
    // destroyed.
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    // From here status holds the result of the PNG write, so the lines below report a drawing
    // error and a file error alike.
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) error = std::string("cairo: ") + cairo_status_to_string(status);
    return status == CAIRO_STATUS_SUCCESS;
}

bool writeSound(const Entry& e, const fs::path& path, std::string& error) {
    Params params(*e.recipe, e.values, seedOf(e.name));
    SoundBuffer sound;
    if (!e.recipe->sound(params, sound, error)) return false;
    // A recipe can report success and still leave the buffer empty; that counts as a failure, so
    // no empty sound is encoded.
    if (sound.samples.empty()) {
        error = "the recipe made no sound";
        return false;
    }
    // The choice hangs on the recipe's name: "melody" is encoded with 128 and every other recipe
    // with 96. Renaming that recipe would move its sounds to 96.
    const bool music = std::string(e.recipe->name) == "melody";
    return writeMp3(sound, music ? 128 : 96, path, error);
}

// Writes one asset under a temporary name and renames it, so a half-written file never lands.
bool produce(const Entry& e, const fs::path& outDir, std::string& error) {
    const fs::path final = outDir / e.name;
    // The temporary file sits in the output directory itself, because a rename cannot cross file
    // systems.
    const fs::path partial = outDir / (".partial-" + e.name);
    bool ok = false;
    std::error_code ec;
    switch (e.kind) {
        case AssetKind::Picture:
            ok = writePicture(e, partial, error);
            break;
        case AssetKind::Sound:
            ok = writeSound(e, partial, error);
            break;
        case AssetKind::Particle:
        case AssetKind::Font:
            // Overwriting lets a partial file left by an interrupted run be replaced. The
            // error_code form matters here: produce() runs on worker threads, where an uncaught
            // exception would end the program.
            ok = fs::copy_file(e.source, partial, fs::copy_options::overwrite_existing, ec);
            if (!ok) error = "cannot copy " + e.source.string() + ": " + ec.message();
            break;
    }
    if (ok) {
        fs::rename(partial, final, ec);
        if (ec) {
            error = "cannot write " + final.string() + ": " + ec.message();
            ok = false;
        }
    }
    // The message was copied into error before this point, so ec can be reused and the outcome of
    // the clean-up ignored. A missing partial file is no error.
    if (!ok) fs::remove(partial, ec);
    return ok;
}

// "manifest-levels.txt": the pictures of each level, as its manifest file declares them, for the
// loading screen's preload. A picture two levels share is declared once, under one of them.
bool writeLevelPictures(const Manifest& m, const Options& o) {
    const fs::path final = o.out / "manifest-levels.txt";
    const fs::path partial = o.out / ".partial-manifest-levels.txt";
    {
        // The inner block closes the stream, and so flushes it, before the file is renamed.
        std::ofstream out(partial, std::ios::trunc);
        out << "# The pictures of each level: its number (1 to 12), a tab, the picture's file name.\n";
        for (const auto& e : m.entries) {
            // Entries that are not pictures count as level 0, and level 0 writes no line.
            int level = e.kind == AssetKind::Picture ? levelOf(e, o.manifest) : 0;
            if (level) out << level << '\t' << e.name << '\n';
        }
        if (!out) return false;
    }
    std::error_code ec;
    fs::rename(partial, final, ec);
    if (ec) std::fprintf(stderr, "pelorin_assetgen: cannot write %s: %s\n", final.c_str(), ec.message().c_str());
    return !ec;
}

// Worker threads share one counter and take entries from it until none are left. The two name
// lists are written only after every asset has succeeded.
bool generate(const Manifest& m, const Options& o) {
    std::error_code ec;
    fs::create_directories(o.out, ec);
    if (ec) {
        std::fprintf(stderr, "pelorin_assetgen: cannot make %s: %s\n", o.out.c_str(), ec.message().c_str());
        return false;
    }
    const size_t total = m.entries.size();
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex printing;
    size_t done = 0;
    auto worker = [&] {
        // The atomic increment hands each index to exactly one worker. With more threads than
        // assets, the extra ones get an index of at least total and end at once.
        for (size_t i = next++; i < total; i = next++) {
            const Entry& e = m.entries[i];
            std::string error;
            bool ok = produce(e, o.out, error);
            // Taken after the asset is made, so the slow work runs in parallel. The lock guards
            // done and keeps the progress lines whole and in counting order.
            std::lock_guard<std::mutex> lock(printing);
            ++done;
            if (!ok) {
                // The flag does not stop the workers, so one run reports every asset that fails.
                failed = true;
                std::fprintf(stderr, "%s: %s: %s\n", e.where.c_str(), e.name.c_str(), error.c_str());
            } else {
                std::printf("[%3zu/%zu] %-8s %s\n", done, total, kindWord(e.kind), e.name.c_str());
                std::fflush(stdout);
            }
        }
    };
    // hardware_concurrency() may return 0 when the count is unknown; at least one thread is needed
    // to do the work.
    int jobs = o.jobs > 0 ? o.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (int t = 0; t < jobs; ++t) threads.emplace_back(worker);
    // The workers hold references to this function's locals, so they must all have ended before it
    // returns or reads the final value of failed.
    for (auto& t : threads) t.join();
    if (failed) return false;

    std::ofstream names(o.out / "manifest-names.txt", std::ios::trunc);
    for (const auto& e : m.entries) names << e.name << "\n";
    return static_cast<bool>(names) && writeLevelPictures(m, o);
}

std::string depEscape(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == ' ' || c == '#' || c == '\\') out += '\\';
        if (c == '$') out += '$';
        out += c;
    }
    return out;
}

// Writes a single rule whose target is the stamp, spelled as on the command line, while the files
// it depends on are made absolute. The caller makes sure that a stamp was given.
bool writeDepfile(const Manifest& m, const Options& o) {
    std::ofstream dep(o.depfile, std::ios::trunc);
    dep << depEscape(o.stamp.string()) << ":";
    for (const auto& input : m.inputs) dep << " \\\n  " << depEscape(fs::absolute(input).string());
    for (const auto& e : m.entries) {
        // Entries without a source file add no dependency of their own.
        if (!e.source.empty()) dep << " \\\n  " << depEscape(fs::absolute(e.source).string());
    }
    dep << "\n";
    return static_cast<bool>(dep);
}

}  // namespace

// Exit status 2 means a bad command line and 1 a bad manifest or a failed write.
int main(int argc, char** argv) {
    Options o;
    if (!parseOptions(argc, argv, o)) return 2;
    Manifest m = ManifestReader(o.particles).read(o.manifest);
    // Particle files are checked only once the manifest itself has been read without errors.
    if (m.errors.empty()) m.errors = checkParticles(m);
    if (!m.errors.empty()) {
        for (const auto& e : m.errors) std::fprintf(stderr, "%s\n", e.c_str());
        std::fprintf(stderr, "pelorin_assetgen: %zu problem(s) in the manifest; nothing written\n",
                     m.errors.size());
        return 1;
    }
    // Tested before --check, so --list wins when both are given.
    if (o.list) {
        for (const auto& e : m.entries) {
            std::printf("%s\t%s", kindWord(e.kind), e.name.c_str());
            if (e.kind == AssetKind::Picture) std::printf("\t%dx%d", e.width, e.height);
            std::printf("\n");
        }
        return 0;
    }
    if (o.check) return 0;
    std::printf("pelorin_assetgen: %zu assets into %s\n", m.entries.size(), o.out.c_str());
    if (!generate(m, o)) return 1;
    if (!o.depfile.empty() && !o.stamp.empty() && !writeDepfile(m, o)) {
        std::fprintf(stderr, "pelorin_assetgen: cannot write %s\n", o.depfile.c_str());
        return 1;
    }
    // The stamp comes last: a run that fails earlier returns before touching it, so a build that
    // watches it sees the work as still to do.
    if (!o.stamp.empty()) std::ofstream(o.stamp, std::ios::trunc) << "done\n";
    std::printf("pelorin_assetgen: done\n");
    return 0;
}
