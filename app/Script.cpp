/*
 * Turns script text into a time-sorted list of input events plus the play runner's settings, or
 * into one error message that names a file and line. Reading is a chain: a file is cut into lines,
 * a line into words, and the first word picks the handler for an event, a coordinate switch, an
 * include or a runner line. An include runs the same chain on another file, with its own time
 * offset and coordinate setting, and adds to the same event list. The first error stops
 * everything. The cross-checks and the sort come last, because they need the events and runner
 * lines of all the files.
 */
#include "app/Script.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Options.h"

namespace app {

namespace fs = std::filesystem;

// Counts in frames of 1/60 s where an event has no duration of its own. A rub at 8.0 with 250
// moves ends at 8 + 251/60, about 12.18 s, the extra frame being its up; a tap at 3.0 ends at
// about 3.017 s. Checking a script against its `seconds` line relies on this value.
double eventEnd(const ScriptEvent& e) {
    using K = ScriptEvent::Kind;
    switch (e.kind) {
        case K::Drag:
        case K::Path:
            return e.time + e.duration;
        case K::Rub:
            return e.time + (e.moves + 1) / 60.0;
        case K::Tap:
            return e.time + 1 / 60.0;
        default:
            return e.time;
    }
}

// ---------------------------------------------------------------- parsing

namespace {

constexpr int kMaxFinger = 9;
constexpr int kMaxIncludeDepth = 16;         // files inside files, the top one not counted
constexpr size_t kMaxFileBytes = 16 << 20;   // one script file
constexpr size_t kMaxTotalBytes = 64 << 20;  // a script and all it includes
constexpr double kMaxCoordinate = 1e6;       // far outside any screen, still exact in a float
// Works out to 86400 * 60 = 5184000, which fits an int, so the checked value can be narrowed
// without loss.
constexpr long long kMaxRubMoves = static_cast<long long>(kMaxRunSeconds) * 60;  // a day of frames
// Kept below the largest 32-bit int, since an accepted count is stored as an int.
constexpr long long kMaxLogCount = 1000000000;
// The messages for a bad `level` line spell out 12 themselves, so they have to change together
// with this value.
constexpr int kLastLevel = 12;
// include() cuts this exact prefix off by its length when it chains locations, so a stored
// includedFrom text must either be empty or begin with it.
const std::string kIncludedFrom = ", included from ";
const std::string kRunnerLines = "'level', 'seconds', 'screen' or 'expect'";

struct KindSpec {
    const char* name;
    ScriptEvent::Kind kind;
    const char* args;  // as the error messages name them
};

// The words allowed after `at TIME`, apart from `include`, which parseLine handles before it looks
// here. A new kind also needs its value count in takesCount, its reading in eventArgs, its end in
// eventEnd if it lasts, and its name in the messages that list the events.
constexpr KindSpec kKinds[] = {
    {"down", ScriptEvent::Kind::Down, "FINGER X Y"},
    {"move", ScriptEvent::Kind::Move, "FINGER X Y"},
    {"up", ScriptEvent::Kind::Up, "FINGER X Y"},
    {"tap", ScriptEvent::Kind::Tap, "X Y"},
    {"drag", ScriptEvent::Kind::Drag, "X1 Y1 X2 Y2 SECONDS"},
    {"path", ScriptEvent::Kind::Path, "X1 Y1 X2 Y2 ... SECONDS (two points or more, then the time)"},
    {"rub", ScriptEvent::Kind::Rub, "X Y RADIUS MOVES"},
    {"back", ScriptEvent::Kind::Back, "nothing"},
};

// Matches the exact, case-sensitive name. The pointer leads into the constant table, so it stays
// valid for the whole run; null means an unknown event.
const KindSpec* findKind(const std::string& name) {
    for (const KindSpec& k : kKinds)
        if (name == k.name) return &k;
    return nullptr;
}

// Whether an event kind takes this many values after its name.
bool takesCount(ScriptEvent::Kind kind, size_t n) {
    using K = ScriptEvent::Kind;
    switch (kind) {
        case K::Down:
        case K::Move:
        case K::Up:
            return n == 3;
        case K::Tap:
            return n == 2;
        case K::Drag:
            return n == 5;
        case K::Path:
            // Coordinate pairs plus one closing time always make an odd number: two points take 5
            // values, three take 7. With 6 values some point would lack its y, or the time would
            // be missing.
            return n >= 5 && n % 2 == 1;
        case K::Rub:
            return n == 4;
        case K::Back:
            return n == 0;
    }
    return false;
}

// The words of a line: whitespace separates them, "double quotes" keep spaces and '#' inside a
// word (\" and \\ inside quotes), and '#' outside quotes starts a comment.
struct Words {
    std::vector<std::string> list;
    std::string error;
};

// Quotes count only at the start of a word: `"a b"c` gives the two words `a b` and `c`, while `a"b
// c"` gives `a"b` and `c"`. An empty pair of quotes yields an empty word, which callers have to
// expect. When error is set, list holds just the words before the bad quote.
Words splitWords(std::string_view line) {
    Words out;
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        // Skipping '\r' lets files with CRLF line ends work, since lines are cut at '\n' alone.
        if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            std::string word;
            bool closed = false;
            for (++i; i < line.size(); ++i) {
                // A backslash before any other character stays as written, so a quoted path such
                // as "maps\one.txt" keeps its backslash.
                if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    word += line[++i];
                } else if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    word += line[i];
                }
            }
            if (!closed) {
                out.error = "a quoted text has no closing '\"'";
                return out;
            }
            out.list.push_back(word);
        } else {
            size_t end = i;
            // A '#' ends the word even without a space before it: `300#note` gives `300`. The cast
            // is needed because isspace is undefined for negative values, which bytes above 127
            // can be when char is signed.
            while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end])) &&
                   line[end] != '#')
                ++end;
            out.list.emplace_back(line.substr(i, end - i));
            i = end;
        }
    }
    return out;
}

std::string plural(size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Default stream formatting drops trailing zeros, so a message shows 1.5 and 86400, where
// std::to_string would give 1.500000. It keeps six significant digits, which is why it serves
// messages and not calculations.
std::string number(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// One file being read: where it is and what its lines have set so far.
struct FileFrame {
    std::string name;          // as errors show it
    fs::path dir;              // includes are found relative to it
    double offset = 0;         // added to every time in it
    int depth = 0;             // 0: the top file
    std::string includedFrom;  // ", included from a.txt:3, from ..." ("" at the top)
    ScriptCoords coords;       // the last `coords` line's
};

// Reads a whole regular text file; "" or why not.
std::string readText(const std::string& path, std::string& text) {
    // The error_code overloads report trouble through ec instead of throwing, so file system
    // failures come back as ordinary messages.
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return fs::exists(path, ec) ? "not a plain file" : "no such file";
    auto size = fs::file_size(path, ec);
    if (ec) return "cannot read it";
    // Checked before reading, so an oversized file is turned down without being loaded.
    if (size > kMaxFileBytes) return "larger than " + std::to_string(kMaxFileBytes >> 20) + " MB";
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    if (in) out << in.rdbuf();
    // Tests the input stream and not out: inserting an empty buffer sets the fail bit on out, yet
    // an empty script is valid and should give an empty text.
    if (!in || in.bad()) return "cannot read it";
    text = out.str();
    // A zero byte marks binary data, and also text in UTF-16, whose ASCII characters each contain
    // one.
    if (text.find('\0') != std::string::npos) return "not a text file";
    return "";
}

// Good for one run: the result, the stack of open files and the counters build up in members and
// are not reset, and run() moves the result out. Methods that return a string use "" for success;
// those that return bool use false for an error already stored in result_.
class Parser {
public:
    ScriptResult run(std::string_view text, const std::string& fileName) {
        topName_ = fileName;
        FileFrame top;
        top.name = fileName;
        top.dir = fs::path(fileName).parent_path();
        // The top file goes on the stack too, so a script that includes itself, directly or
        // through another file, is caught as a cycle.
        stack_.push_back(canonicalName(fileName));
        totalBytes_ = text.size();
        // checkPlay runs before the sort, so the event it complains about is the first offending
        // one in reading order.
        if (parseFile(text, top) && checkPlay()) {
            // Has to be stable: a down and a move written for the same time must keep their order,
            // or the finger would move before it is down. Events from an include sit where its
            // line stood, so ties across files follow reading order as well.
            std::stable_sort(result_.events.begin(), result_.events.end(),
                             [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
            return std::move(result_);
        }
        // A fresh result carries just the error, so a caller never sees the events gathered before
        // the failure.
        ScriptResult failed;
        failed.error = std::move(result_.error);
        return failed;
    }

private:
    // Gives different spellings of one file, such as through `..` or a symbolic link, the same
    // name, which the cycle check depends on. The weak form also accepts a file that does not
    // exist, as when parseScript is given text under a made-up name. If the lookup fails, the path
    // is tidied as text alone.
    static std::string canonicalName(const std::string& path) {
        std::error_code ec;
        fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
        return ec ? fs::path(path).lexically_normal().string() : p.string();
    }

    // Returns false so that a caller can store the error and stop in one statement. The location
    // comes first and the include chain last: `b.txt:2: ..., included from a.txt:7`.
    bool fail(const FileFrame& f, int line, const std::string& what) {
        result_.error = f.name + ":" + std::to_string(line) + ": " + what + f.includedFrom;
        return false;
    }

    bool parseFile(std::string_view text, FileFrame& f) {
        int lineNumber = 0;
        size_t pos = 0;
        // The `<=` allows one last line that may be empty, after a final newline or in an empty
        // text; it has no words and is skipped. For "a\nb", of size 3, pos goes 0, 2, 4 and the
        // loop ends.
        while (pos <= text.size()) {
            size_t end = text.find('\n', pos);
            if (end == std::string_view::npos) end = text.size();
            std::string_view line = text.substr(pos, end - pos);
            pos = end + 1;
            ++lineNumber;
            Words w = splitWords(line);
            if (!w.error.empty()) return fail(f, lineNumber, w.error);
            if (w.list.empty()) continue;
            std::string err;
            // Must not go through fail(): that would replace the included file's own location with
            // that of the include line.
            if (!parseLine(w.list, f, lineNumber, err)) return false;  // error already set (an include)
            if (!err.empty()) return fail(f, lineNumber, err);
        }
        return true;
    }

    // Returns false when an included file failed (its error is set); else err says what is wrong.
    bool parseLine(const std::vector<std::string>& w, FileFrame& f, int line, std::string& err) {
        const std::string& first = w[0];
        if (first == "at") {
            if (w.size() < 3) {
                err =
                    "'at' needs a time and an event (down, move, up, tap, drag, path, rub, back or include)";
                return true;
            }
            // Checks the time as written in this file. The sum with the file's offset is checked
            // later, in event().
            std::optional<double> t = time(w[1], err);
            if (!t) return true;
            // The number tells include() which word is the file name: word 3 after `at TIME
            // include`, word 1 after a bare `include`, which also adds no time.
            if (w[2] == "include") return include(w, 3, *t, f, line, err);
            err = event(w, *t, f, line);
            return true;
        }
        if (first == "include") return include(w, 1, 0, f, line, err);
        if (first == "coords") {
            err = coords(w, f);
        } else if (first == "level" || first == "seconds" || first == "screen" || first == "expect") {
            err = runnerLine(w, f, line);
        } else {
            err = "expected 'at TIME EVENT ...', 'coords', 'include' or a runner line (" + kRunnerLines +
                  "), not " + quoteToken(first);
        }
        return true;
    }

    static std::optional<double> time(const std::string& text, std::string& err) {
        auto t = parseNumber(text);
        if (!t || *t < 0 || *t > kMaxRunSeconds) {
            err = quoteToken(text) + " is not a time in seconds (0 to " + number(kMaxRunSeconds) + ")";
            return std::nullopt;
        }
        return t;
    }

    // --- events

    std::string event(const std::vector<std::string>& w, double t, const FileFrame& f, int line) {
        const KindSpec* kind = findKind(w[2]);
        if (!kind)
            return "unknown event " + quoteToken(w[2]) +
                   " (expected down, move, up, tap, drag, path, rub, back or include)";
        // Leaves out `at`, the time and the event name; parseLine has made sure these three are
        // there.
        size_t given = w.size() - 3;
        if (!takesCount(kind->kind, given))
            return std::string("'") + kind->name + "' takes " + kind->args + ", got " +
                   plural(given, "value", "values");
        ScriptEvent e;
        e.kind = kind->kind;
        // A tap at 1.5 in a file included at 12 gets time 13.5.
        e.time = t + f.offset;
        // Copies the setting in force at this line, so a later `coords` line leaves earlier events
        // alone. It has to be set before eventArgs, which reads points by it.
        e.coords = f.coords;
        e.file = f.name;
        e.line = line;
        // Each part can be within the limit while the sum is not: 50000 s inside a file included
        // at 50000 s makes 100000, past 86400.
        if (e.time > kMaxRunSeconds)
            return "at " + number(t) + " s in a file included at " + number(f.offset) + " s passes " +
                   number(kMaxRunSeconds) + " s of game time";
        if (std::string err = eventArgs(w, e); !err.empty()) return err;
        result_.events.push_back(std::move(e));
        return "";
    }

    // Indexes words without checking their number, so takesCount must have accepted the line
    // first. Values start at word 3. On an error e may be half filled, and event() then drops it.
    std::string eventArgs(const std::vector<std::string>& w, ScriptEvent& e) const {
        using K = ScriptEvent::Kind;
        std::string err;
        switch (e.kind) {
            case K::Down:
            case K::Move:
            case K::Up:
                if (!(err = finger(w[3], e)).empty()) return err;
                return points(w, 4, 1, e);
            case K::Tap:
                return points(w, 3, 1, e);
            case K::Drag:
            case K::Path: {
                // Four words are not coordinates: `at`, the time, the event name and the closing
                // duration. `at 4.0 drag 100 700 400 300 1.5` has 8 words, which gives (8 - 4) / 2
                // = 2 points.
                size_t count = (w.size() - 4) / 2;
                if (!(err = points(w, 3, count, e)).empty()) return err;
                auto d = parseNumber(w.back());
                if (!d || *d < 0 || *d > kMaxRunSeconds)
                    return std::string(e.kind == K::Drag ? "drag" : "path") + " time " +
                           quoteToken(w.back()) + " is not a number of seconds (0 to " +
                           number(kMaxRunSeconds) + ")";
                e.duration = *d;
                return "";
            }
            case K::Rub: {
                if (!(err = points(w, 3, 1, e)).empty()) return err;
                auto r = parseNumber(w[5]);
                if (!r || *r < 0 || *r > kMaxCoordinate)
                    return "rub radius " + quoteToken(w[5]) + " is not a distance (0 or more)";
                auto n = parseInteger(w[6]);
                if (!n || *n < 1 || *n > kMaxRubMoves)
                    return "rub moves " + quoteToken(w[6]) + " is not a whole number 1 to " +
                           std::to_string(kMaxRubMoves) + " (a day of frames)";
                e.radius = static_cast<float>(*r);
                e.moves = static_cast<int>(*n);
                return "";
            }
            case K::Back:
                return "";
        }
        return "";
    }

    static std::string finger(const std::string& text, ScriptEvent& e) {
        auto n = parseInteger(text);
        if (!n || *n < 0 || *n > kMaxFinger)
            return "finger " + quoteToken(text) + " is not a finger number 0 to " +
                   std::to_string(kMaxFinger);
        e.finger = static_cast<int>(*n);
        return "";
    }

    // Reads count points from word at on; an x may be written W or W-N (from the right edge).
    static std::string points(const std::vector<std::string>& w, size_t at, size_t count, ScriptEvent& e) {
        // The space decides both the unit named in errors and whether negative values are allowed.
        bool pixels = e.coords.space == ScriptCoords::Space::Pixels;
        const char* unit = pixels ? "pixels" : "design units";
        for (size_t i = 0; i < count; ++i) {
            ScriptPoint p;
            for (size_t axis = 0; axis < 2; ++axis) {
                const std::string& written = w[at + 2 * i + axis];
                std::string text = written;
                // The W form is for x alone; a y written that way goes on to the number parser and
                // is refused there.
                bool fromRight = axis == 0 && !text.empty() && text[0] == 'W';
                if (fromRight) {
                    if (text != "W" && text.rfind("W-", 0) != 0)
                        return quoteToken(written) +
                               " is not an x (a number, W or W-N: N from the right edge)";
                    // Keeps the distance from the right edge as a positive number: `W-70` becomes
                    // 70 with fromRight set, and a bare `W` becomes 0, the edge itself.
                    text = text == "W" ? "0" : text.substr(2);
                }
                auto v = parseNumber(text);
                // Refuses `W--5`, which would leave -5 here and mean a point beyond the right
                // edge.
                if (!v || (fromRight && *v < 0))
                    return quoteToken(written) + " is not a coordinate in " + unit;
                if (std::abs(*v) > kMaxCoordinate)
                    return "coordinate " + quoteToken(written) + " lies far outside any screen";
                // Design and panel coordinates may be negative, as they are shifted before they
                // become window pixels. The right and bottom edges are not checked, since the
                // screen size is not known while parsing.
                if (pixels && !fromRight && *v < 0)
                    return "coordinate " + quoteToken(written) +
                           " lies outside the window (left of or above it)";
                (axis == 0 ? p.x : p.y) = static_cast<float>(*v);
                if (axis == 0) p.fromRight = fromRight;
            }
            e.points.push_back(p);
        }
        return "";
    }

    // --- coords and include

    static std::string coords(const std::vector<std::string>& w, FileFrame& f) {
        const std::string usage = "'coords' takes pixels, design or panel DIVISOR";
        if (w.size() < 2) return usage;
        if (w[1] == "pixels" || w[1] == "design") {
            if (w.size() != 2) return "'coords " + w[1] + "' takes nothing more, got " + quoteToken(w[2]);
            f.coords = {w[1] == "pixels" ? ScriptCoords::Space::Pixels : ScriptCoords::Space::Design, 1};
            return "";
        }
        if (w[1] == "panel") {
            if (w.size() != 3)
                return "'coords panel' takes one DIVISOR (the panel sits HeightAdjust / DIVISOR lower)";
            auto k = parseNumber(w[2]);
            // Zero is refused because HeightAdjust gets divided by this value.
            if (!k || *k <= 0 || *k > kMaxCoordinate)
                return "panel divisor " + quoteToken(w[2]) + " is not a number more than 0";
            f.coords = {ScriptCoords::Space::Panel, static_cast<float>(*k)};
            return "";
        }
        return usage + ", not " + quoteToken(w[1]);
    }

    // Returns true with err set when the include line itself is at fault, so the caller adds this
    // file's location, and false when reading the inner file failed and the error is already
    // complete.
    bool include(const std::vector<std::string>& w, size_t at, double offset, FileFrame& f, int line,
                 std::string& err) {
        if (w.size() != at + 1) {
            err = "'include' takes one FILE (in double quotes when it has spaces), got " +
                  plural(w.size() - at, "value", "values");
            return true;
        }
        // The top file has depth 0, so included files can have depths 1 to 16 and the next one
        // down is refused.
        if (f.depth + 1 > kMaxIncludeDepth) {
            err = "includes nest deeper than " + std::to_string(kMaxIncludeDepth) + " files";
            return true;
        }
        fs::path path = fs::path(w[at]).is_absolute() ? fs::path(w[at]) : f.dir / w[at];
        std::string name = path.lexically_normal().string();
        std::string canonical = canonicalName(name);
        // The stack holds just the files now open, so including one file twice in a row, say at 0
        // and again at 10, is allowed; including it from within itself is not.
        if (std::find(stack_.begin(), stack_.end(), canonical) != stack_.end()) {
            err = "include cycle: " + quoteToken(name) + " is already being read";
            return true;
        }
        std::string text;
        if (std::string why = readText(name, text); !why.empty()) {
            err = "cannot include " + quoteToken(name) + ": " + why;
            return true;
        }
        // Adds up for every reading and is not lowered when an include ends, so a file included
        // twice counts twice. The depth limit alone would not bound the work: if each file
        // includes the next one twice, the readings double at every level.
        totalBytes_ += text.size();
        if (totalBytes_ > kMaxTotalBytes) {
            err = "the script and its includes pass " + std::to_string(kMaxTotalBytes >> 20) + " MB";
            return true;
        }
        // A new frame starts in window pixels whatever the including file has set, and that file's
        // own setting is still in force after the include.
        FileFrame inner;
        inner.name = name;
        inner.dir = path.parent_path();
        // Offsets add up through nesting: a file included at 3 within a file included at 12 counts
        // its times from 15.
        inner.offset = f.offset + offset;
        inner.depth = f.depth + 1;
        // ", included from b.txt:2, from a.txt:7": the nearest include first.
        std::string outer =
            f.includedFrom.empty() ? "" : ", from " + f.includedFrom.substr(kIncludedFrom.size());
        // Reading a file from b.txt:2, itself included from a.txt:7: the old text `, included from
        // a.txt:7` is cut to `a.txt:7`, and the new one becomes `, included from b.txt:2, from
        // a.txt:7`.
        inner.includedFrom = kIncludedFrom + f.name + ":" + std::to_string(line) + outer;
        // Stays pushed exactly as long as the file is being read, and is popped on failure too, so
        // the stack matches the chain of open files.
        stack_.push_back(canonical);
        bool ok = parseFile(text, inner);
        stack_.pop_back();
        return ok;
    }

    // --- the runner's lines

    std::string runnerLine(const std::vector<std::string>& w, FileFrame& f, int line) {
        // Runner lines of an included file are written here and thrown away: mistakes in them
        // still stop the script, but their values do not reach the result.
        ScriptPlay scratch;
        ScriptPlay& play = f.depth == 0 ? result_.play : scratch;
        const std::string& name = w[0];
        if (name == "level") {
            if (w.size() != 2) return "'level' takes one level number 0 to 12";
            auto n = parseInteger(w[1]);
            if (!n || *n < 0 || *n > kLastLevel)
                return "level " + quoteToken(w[1]) + " is not a level number 0 to 12 (0: the level screen)";
            // Asks for the line of the first one rather than its value, since level 0 is valid.
            // Line numbers start at 1, so 0 can stand for "not given". Repeats are refused in the
            // top file alone.
            if (f.depth == 0 && levelLine_)
                return "'level' is given twice (first at line " + std::to_string(levelLine_) + ")";
            if (f.depth == 0) levelLine_ = line;
            play.level = static_cast<int>(*n);
            return "";
        }
        if (name == "seconds") {
            if (w.size() != 2) return "'seconds' takes one number of seconds";
            auto s = parseNumber(w[1]);
            if (!s || *s < 0 || *s > kMaxRunSeconds)
                return "seconds " + quoteToken(w[1]) + " is not a number of seconds (0 to " +
                       number(kMaxRunSeconds) + ")";
            if (f.depth == 0 && secondsLine_)
                return "'seconds' is given twice (first at line " + std::to_string(secondsLine_) + ")";
            if (f.depth == 0) secondsLine_ = line;
            play.seconds = *s;
            return "";
        }
        if (name == "screen") {
            if (w.size() != 2) return "'screen' takes one WIDTHxHEIGHT (like 1536x2048)";
            int width = 0, height = 0;
            if (std::string e = parseWindowSize(w[1], width, height); !e.empty())
                return "screen " + quoteToken(w[1]) + " " + e;
            // Unlike level and seconds, `screen` may be repeated, and each line adds one size.
            play.screens.emplace_back(width, height);
            return "";
        }
        // Only `expect` is left here, because parseLine passes on no other first words.
        return expect(w, play, line);
    }

    std::string expect(const std::vector<std::string>& w, ScriptPlay& play, int line) {
        const std::string usage = "'expect' takes log \"TEXT\" COUNT, or next";
        if (w.size() < 2) return usage;
        ScriptExpectation x;
        x.line = line;
        if (w[1] == "next") {
            if (w.size() != 2) return "'expect next' takes nothing more, got " + quoteToken(w[2]);
            x.kind = ScriptExpectation::Kind::Next;
            x.count = 1;
            // Comparing addresses tells the real settings from the scratch copy, so an `expect
            // next` in an included file does not call for a level line. With several in the top
            // file, the last line is remembered.
            if (&play == &result_.play) nextLine_ = line;
        } else if (w[1] == "log") {
            if (w.size() != 4)
                return "'expect log' takes \"TEXT\" COUNT, got " + plural(w.size() - 2, "value", "values");
            // An empty text can arrive here as a word, from a pair of quotes with nothing between
            // them.
            if (w[2].empty()) return "'expect log' needs a text to count";
            auto n = parseInteger(w[3]);
            if (!n || *n < 0 || *n > kMaxLogCount)
                return "expected count " + quoteToken(w[3]) + " is not a whole number 0 or more";
            x.kind = ScriptExpectation::Kind::LogCount;
            x.text = w[2];
            x.count = static_cast<int>(*n);
        } else {
            return usage + ", not " + quoteToken(w[1]);
        }
        play.expectations.push_back(x);
        return "";
    }

    // The top file's runner lines against each other and against its events.
    bool checkPlay() {
        const ScriptPlay& play = result_.play;
        // Can be decided only after the whole file is read, since the `level` line may come after
        // `expect next`. Level 0 is the level screen and so has no next button to follow.
        if (nextLine_ && (!play.level || *play.level == 0)) {
            result_.error =
                topName_ + ":" + std::to_string(nextLine_) +
                ": 'expect next' needs a 'level N' line (1 to 12): the level whose next button leads on";
            return false;
        }
        if (!play.seconds) return true;
        for (const ScriptEvent& e : result_.events) {
            // The small slack absorbs rounding: a drag at 0.1 lasting 0.2 ends at
            // 0.30000000000000004 in doubles and must still fit `seconds 0.3`. Events count to
            // their end, so a tap at 3.0 does not fit `seconds 3`, while a down at 3.0 does.
            // Events from included files are checked as well.
            if (eventEnd(e) > *play.seconds + 1e-9) {
                result_.error = topName_ + ":" + std::to_string(secondsLine_) + ": the run ends at " +
                                number(*play.seconds) + " s, before the event at " + e.file + ":" +
                                std::to_string(e.line) + " is over (" + number(eventEnd(e)) + " s)";
                return false;
            }
        }
        return true;
    }

private:
    ScriptResult result_;
    std::vector<std::string> stack_;  // canonical names of the files being read, outermost first
    size_t totalBytes_ = 0;
    std::string topName_;
    // Line numbers in the top file, 0 until such a line has been read; they serve both as "already
    // given" marks and as locations in errors.
    int levelLine_ = 0;
    int secondsLine_ = 0;
    int nextLine_ = 0;
};

}  // namespace

// Uses a new Parser for each call, so nothing carries over from one script to the next.
ScriptResult parseScript(std::string_view text, const std::string& fileName) {
    return Parser().run(text, fileName);
}

// Passes path on as the file name, so includes are found next to the script and errors show the
// path the caller gave. A read failure has no line number, as no line was reached.
ScriptResult loadScript(const std::string& path) {
    std::string text;
    if (std::string why = readText(path, text); !why.empty()) {
        ScriptResult r;
        r.error = path + ": cannot read the script: " + why;
        return r;
    }
    return parseScript(text, path);
}

}  // namespace app
