// The script parser of the desktop program: any text either gives events in time order within the
// documented limits, or one error line that names the file and the line.
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>

#include "app/Script.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Included files are looked for next to the script: in an empty directory of our own.
    static const std::string file = (fuzzScratchDir() / "script.txt").string();
    std::string text(reinterpret_cast<const char*>(data), size);
    app::ScriptResult r = app::parseScript(text, file);
    if (!r) {
        // "FILE:LINE: what is wrong", the file being this one or one it included.
        size_t colon = r.error.rfind(file + ":", 0) == 0 ? file.size() : r.error.find(".txt:");
        if (colon != std::string::npos && r.error.compare(colon, 5, ".txt:") == 0) colon += 4;
        FUZZ_CHECK(colon != std::string::npos && colon + 1 < r.error.size() &&
                       std::isdigit(static_cast<unsigned char>(r.error[colon + 1])),
                   "an error that does not say where");
        FUZZ_CHECK(r.error.find('\n') == std::string::npos, "an error of more than one line");
        return 0;
    }
    using K = app::ScriptEvent::Kind;
    double last = 0;
    for (const app::ScriptEvent& e : r.events) {
        FUZZ_CHECK(std::isfinite(e.time) && e.time >= 0 && e.time <= 86400, "a time outside 0 to a day");
        FUZZ_CHECK(e.time >= last, "events out of time order");
        last = e.time;
        FUZZ_CHECK(e.finger >= 0 && e.finger <= 9, "a finger outside 0 to 9");
        for (const app::ScriptPoint& p : e.points) FUZZ_CHECK(std::isfinite(p.x) && std::isfinite(p.y), "a point that is not a number");
        size_t want = e.kind == K::Back ? 0 : e.kind == K::Drag ? 2 : e.kind == K::Path ? 2 : 1;
        FUZZ_CHECK(e.kind == K::Path ? e.points.size() >= want : e.points.size() == want, "the wrong number of points");
        FUZZ_CHECK(e.duration >= 0 && e.duration <= 86400, "a stroke longer than a day");
        FUZZ_CHECK(e.moves >= 0 && e.moves <= 5184000, "a rub of more than a day of frames");
        FUZZ_CHECK(std::isfinite(app::eventEnd(e)), "an event that never ends");
    }
    return 0;
}
