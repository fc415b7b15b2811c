/*
 * Turns command line words into an Options value, or into one line of text saying what is wrong.
 * Each word is looked up in a table that maps an option name to a handler; the handler parses the
 * value, range checks it and writes it into the Options being filled. An empty string stands for
 * success in the handlers and the checks alike, and the first error ends the work. Parsing stays
 * off the file system; checkPaths looks at the disk in a separate call on the finished Options.
 * User text goes into messages through quoteToken.
 */
#include "app/Options.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <system_error>

namespace app {

namespace {

// Inclusive limit for either side of the window; the error message takes its number from here.
constexpr int kMaxWindowSide = 16384;
// The --level error and the usage text spell out 12 themselves, so a change here has to be made
// there too.
constexpr int kLastLevel = 12;
constexpr double kMaxSeconds = kMaxRunSeconds;

std::string inQuotes(const std::string& s) { return quoteToken(s); }

// Both ends of the range are accepted. parseNumber has already turned away NaN, which would slip
// through these comparisons because each of them is false for it.
std::optional<double> parseSeconds(const std::string& text) {
    auto v = parseNumber(text);
    if (!v || *v < 0 || *v > kMaxSeconds) return std::nullopt;
    return v;
}

// Each option's handler reads its value (when it takes one) and returns "" or an error.
using Handler = std::function<std::string(Options&, const std::string& value)>;

// takesValue tells parseOptions whether to find a value for the handler; a handler without one is
// called with an empty string and ignores it.
struct OptionSpec {
    bool takesValue;
    Handler handle;
};

// parseWindowSize returns the second half of a sentence, so the message reads: --window 'abc' is
// not WIDTHxHEIGHT and so on.
std::string parseWindow(Options& o, const std::string& v) {
    if (std::string error = parseWindowSize(v, o.windowWidth, o.windowHeight); !error.empty())
        return "--window " + inQuotes(v) + " " + error;
    return "";
}

std::string parseScreenshot(Options& o, const std::string& v) {
    // The first colon splits, so the file name may hold more of them: 2:a:b.png is time 2 and file
    // a:b.png.
    size_t colon = v.find(':');
    if (colon == std::string::npos)
        return "--screenshot-at wants TIME:FILE (like 2:title.png), not " + inQuotes(v);
    auto t = parseSeconds(v.substr(0, colon));
    if (!t)
        return "--screenshot-at: " + inQuotes(v.substr(0, colon)) + " is not a time in seconds (0 or more)";
    std::string file = v.substr(colon + 1);
    if (file.empty()) return "--screenshot-at " + inQuotes(v) + " names no file";
    // Requests pile up in the order given; Run sorts its own copy by time before it takes them.
    o.screenshots.push_back({*t, file});
    return "";
}

const std::map<std::string, OptionSpec>& optionTable() {
    // Built on the first call and kept for the life of the program, so the references and
    // iterators that parseOptions takes into it stay valid.
    static const std::map<std::string, OptionSpec> table = {
        {"--window", {true, parseWindow}},
        {"--headless",
         {false,
          [](Options& o, const std::string&) {
              o.headless = true;
              return std::string();
          }}},
        {"--seconds",
         {true,
          [](Options& o, const std::string& v) {
              auto s = parseSeconds(v);
              if (!s) return "--seconds wants a number of seconds (0 or more), not " + inQuotes(v);
              o.seconds = s;
              // Spelled as a std::string because a lambda's return statements must agree on one
              // type, and the error above is a std::string; a bare "" would not compile.
              return std::string();
          }}},
        {"--seed",
         {true,
          [](Options& o, const std::string& v) {
              auto n = parseInteger(v);
              // The check is made on the wide integer, before the cast: 4294967296 would otherwise
              // wrap to seed 0, and -1 to 4294967295.
              if (!n || *n < 0 || *n > 0xffffffffLL)
                  return "--seed wants a whole number 0 to 4294967295, not " + inQuotes(v);
              o.seed = static_cast<uint32_t>(*n);
              return std::string();
          }}},
        {"--script",
         {true,
          [](Options& o, const std::string& v) {
              if (v.empty()) return std::string("--script wants a file name");
              o.scriptFile = v;
              return std::string();
          }}},
        {"--screenshot-at", {true, parseScreenshot}},
        {"--data-dir",
         {true,
          [](Options& o, const std::string& v) {
              if (v.empty()) return std::string("--data-dir wants a directory");
              o.dataDir = v;
              return std::string();
          }}},
        {"--assets",
         {true,
          [](Options& o, const std::string& v) {
              if (v.empty()) return std::string("--assets wants a directory");
              o.assetDir = v;
              return std::string();
          }}},
        {"--ads",
         {true,
          [](Options& o, const std::string& v) {
              if (v == "off")
                  o.ads = AdsMode::Off;
              else if (v == "demo")
                  o.ads = AdsMode::Demo;
              else
                  return "--ads wants off or demo, not " + inQuotes(v);
              return std::string();
          }}},
        {"--level",
         {true,
          [](Options& o, const std::string& v) {
              auto n = parseInteger(v);
              // 0 is a real choice, the level screen; a run without --level leaves the optional
              // unset, which is how openStartLevel tells the two apart.
              if (!n || *n < 0 || *n > kLastLevel)
                  return "--level wants a level number 1 to 12 (0 for the level screen), not " + inQuotes(v);
              o.level = static_cast<int>(*n);
              return std::string();
          }}},
        {"--demo",
         {false,
          [](Options& o, const std::string&) {
              o.demo = true;
              return std::string();
          }}},
        {"--frame-stats",
         {true,
          [](Options& o, const std::string& v) {
              if (v == "every")
                  o.frameStats = Options::FrameStats::Every;
              else if (v == "openings")
                  o.frameStats = Options::FrameStats::Openings;
              else
                  return "--frame-stats wants every or openings, not " + inQuotes(v);
              return std::string();
          }}},
        {"--help",
         {false,
          [](Options& o, const std::string&) {
              o.help = true;
              return std::string();
          }}},
    };
    return table;
}

// Why a screenshot cannot be written at `file`, or "" when it can: the file is not a directory
// and may be written, or it is new and its directory exists and may be written.
std::string whyUnwritable(const std::string& file) {
    namespace fs = std::filesystem;
    // Passing an error code keeps the file system calls from throwing, so a missing file comes
    // back as a status to test.
    std::error_code ec;
    fs::file_status status = fs::status(file, ec);
    if (fs::is_directory(status)) return "it is a directory";
    // An existing file needs write permission of its own; its directory is not looked at. errno is
    // read straight after access fails, before another call can change it.
    if (fs::exists(status)) return ::access(file.c_str(), W_OK) == 0 ? "" : std::strerror(errno);
    fs::path dir = fs::path(file).parent_path();
    // A bare name such as title.png has an empty parent path, which means the current directory.
    if (dir.empty()) dir = ".";
    status = fs::status(dir, ec);
    if (!fs::exists(status)) return "there is no directory " + inQuotes(dir.string());
    if (!fs::is_directory(status)) return inQuotes(dir.string()) + " is not a directory";
    // Making a new file takes both write and search permission on its directory.
    if (::access(dir.c_str(), W_OK | X_OK) != 0)
        return "its directory " + inQuotes(dir.string()) + ": " + std::strerror(errno);
    return "";
}

}  // namespace

// Makes user text fit for a one-line message: at most 80 bytes between the quotes, with control
// characters such as line breaks shown as question marks.
std::string quoteToken(const std::string& text) {
    constexpr size_t kMaxShown = 80;
    std::string shown = text;
    if (shown.size() > kMaxShown) {
        // Leaves room for the three dots. The byte at cut is the first one dropped: if a two-byte
        // character fills bytes 76 and 77, byte 77 is a continuation byte, so cut moves back to 76
        // and the whole character goes.
        size_t cut = kMaxShown - 3;
        // Never split a UTF-8 sequence: back up to the start of the character.
        while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80) --cut;
        shown = shown.substr(0, cut) + "...";
    }
    // The cast matters where char is signed: bytes of UTF-8 characters would be negative there,
    // count as below 0x20 and be replaced.
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return "'" + shown + "'";
}

// Writes width and height after both sides have passed, so a failed call leaves them as they were.
// The text returned on failure has no subject; the caller puts the option and its value in front.
std::string parseWindowSize(const std::string& v, int& width, int& height) {
    size_t x = v.find('x');
    // Splits at the first x. In 10x20x30 the second part is 20x30, which parseInteger refuses, so
    // extra parts are an error.
    auto w = x == std::string::npos ? std::nullopt : parseInteger(v.substr(0, x));
    auto h = x == std::string::npos ? std::nullopt : parseInteger(v.substr(x + 1));
    if (!w || !h) return "is not WIDTHxHEIGHT in whole pixels (like 1080x1920)";
    // A negative side such as -5x100 parses as integers and is caught here. The test comes before
    // the narrowing to int, so a huge number cannot wrap into range.
    if (*w < 1 || *h < 1 || *w > kMaxWindowSide || *h > kMaxWindowSide)
        return "has a side outside 1 to " + std::to_string(kMaxWindowSide) + " pixels";
    width = static_cast<int>(*w);
    height = static_cast<int>(*h);
    return "";
}

// The whole text must be one finite number. from_chars ignores the locale, so the decimal mark is
// a point everywhere, and it skips neither leading spaces nor a plus sign.
std::optional<double> parseNumber(const std::string& text) {
    double v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // The end test refuses trailing text such as 1.5s; the error code covers values out of range,
    // such as 1e999; isfinite is needed because from_chars reads inf and nan as numbers.
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Decimal digits with an optional minus sign, and nothing after them: 5.0 and +5 are refused, as
// is a number too big for long long. Callers apply their own ranges.
std::optional<long long> parseInteger(const std::string& text) {
    long long v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return v;
}

// Goes through the words from left to right. On an error the partly filled options are dropped and
// the message alone is returned.
OptionsResult parseOptions(const std::vector<std::string>& args) {
    Options options;
    std::map<std::string, bool> seen;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Splits at the first equals sign, so a value may contain others: --script=a=b gives a=b.
        // The value must be copied out before name is shortened. A word without two leading dashes
        // is left whole.
        if (size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        auto it = optionTable().find(name);
        if (it == optionTable().end()) {
            // Anything with a leading dash is reported as an option, the rest as a stray argument.
            // The option is quoted without its inline value.
            if (name.rfind("-", 0) != 0)
                return {std::nullopt, "unexpected argument " + inQuotes(args[i]) + " (see --help)"};
            return {std::nullopt, "unknown option " + inQuotes(name) + " (see --help)"};
        }
        const OptionSpec& option = it->second;
        // Looking a name up in seen adds it as false, so the first use passes. The key is the name
        // without its value, so --seed=1 followed by --seed 2 counts as a repeat.
        if (seen[name] && name != "--screenshot-at") return {std::nullopt, name + " is given twice"};
        seen[name] = true;
        std::string value;
        if (option.takesValue) {
            // An inline value counts even when it is empty: --assets= reaches the handler, which
            // refuses it with its own message.
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < args.size()) {
                // Moves the loop past the value so that it is not read as an option next. A
                // leading dash does not matter here, so --seed -1 gets the handler's range
                // message.
                value = args[++i];
            } else {
                return {std::nullopt, name + " needs a value (see --help)"};
            }
        } else if (inlineValue) {
            return {std::nullopt, name + " takes no value"};
        }
        if (std::string error = option.handle(options, value); !error.empty()) return {std::nullopt, error};
    }
    return {options, ""};
}

OptionsResult parseOptions(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // Starts at 1 because argv[0] is the program's name.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parseOptions(args);
}

// Needs options that parsed. An empty path means its option was not given, since the handlers
// refuse empty values. Besides checking, this creates the data directory, parents included, when
// it does not exist yet.
std::string checkPaths(const Options& o) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!o.scriptFile.empty() && !fs::is_regular_file(o.scriptFile, ec))
        return "--script: no such file " + inQuotes(o.scriptFile);
    if (!o.assetDir.empty() && !fs::is_directory(o.assetDir, ec))
        return "--assets: no such directory " + inQuotes(o.assetDir);
    if (!o.dataDir.empty()) {
        if (fs::exists(o.dataDir, ec) && !fs::is_directory(o.dataDir, ec))
            return "--data-dir: " + inQuotes(o.dataDir) + " is not a directory";
        fs::create_directories(o.dataDir, ec);
        // The error code is tested, not the return value: create_directories also returns false
        // when the directory was already there, which is fine here.
        if (ec) return "--data-dir: cannot create " + inQuotes(o.dataDir) + ": " + ec.message();
    }
    // Comes after the data directory is made, so a screenshot may be placed inside a directory
    // that this very run creates.
    for (const ScreenshotRequest& shot : o.screenshots) {
        if (std::string why = whyUnwritable(shot.file); !why.empty())
            return "--screenshot-at: cannot write " + inQuotes(shot.file) + " (" + why + ")";
    }
    return "";
}

// The limits are written out by hand: levels 1-12 follow kLastLevel, and the 3 s of --frame-stats
// follows FrameStats::kDrawnAfterOpen in Launch.cpp. Keep them in step, and add a line here for a
// new entry in optionTable.
std::string usageText(const std::string& program) {
    return "usage: " + program +
           " [options]\n"
           "Starts the game on its title screen.\n"
           "\n"
           "  --window WxH          the device screen in pixels (default 540x960)\n"
           "  --headless            no window; draws offscreen only for screenshots\n"
           "  --seconds N           quit after N seconds of game time (fractions allowed)\n"
           "  --seed N              seed of the shared random source and of the parental\n"
           "                        gate's order (default: random)\n"
           "  --script FILE         timed input from FILE (see below)\n"
           "  --screenshot-at T:FILE  save a PNG of the screen at game time T (repeatable)\n"
           "  --data-dir DIR        where settings and the shared screenshot are kept\n"
           "  --assets DIR          where the pictures, sounds and particle files are\n"
           "  --ads off|demo        show no adverts, or placeholder adverts (default off)\n"
           "  --level N             start straight in level N (1-12; 0: the level screen)\n"
           "  --demo                the engine demo scene (scroll strip, menu, tap sound and\n"
           "                        particles) instead of the game\n"
           "  --frame-stats every|openings  with --headless: draw frames offscreen (every\n"
           "                        frame, or those of the 3 s after each level opens), time\n"
           "                        them, and print the longest and the peak memory at the end\n"
           "  --help                this text\n"
           "\n"
           "A headless run without --seconds ends after its last script event and screenshot.\n"
           "\n"
           "Script file: one event per line, '#' starts a comment, times in seconds of game\n"
           "time from launch, points in window pixels from the top left until a coords line\n"
           "says otherwise (the README has the whole format):\n"
           "  at 2.0 down 0 270 300            finger 0 down at (270, 300)\n"
           "  at 2.1 move 0 280 310\n"
           "  at 2.2 up 0 280 310\n"
           "  at 3.0 tap 270 300               down and up one frame apart, finger 0\n"
           "  at 4.0 drag 100 700 400 300 1.5  finger 0 from (100, 700) to (400, 300) over 1.5 s\n"
           "  at 5.0 back                      the back key\n"
           "  at 6 path 100 700 400 300 400 100 2   finger 0 along the points over 2 s\n"
           "  at 9 rub 384 650 40 250          down, 250 moves (one a frame) within 40 of the point, up\n"
           "  coords design                    points from here on: design units of a level's layout\n"
           "                                   (y up, moved by HeightAdjust); x may be W-N from the right\n"
           "  coords panel 2                   ... of a panel its layer lowers by HeightAdjust / 2\n"
           "  coords pixels                    window pixels again (every file starts so)\n"
           "  at 12 include level2.txt         level2.txt's events, its times counted from 12 s\n"
           "Lines for the play runner (level, seconds, screen, expect) are checked and skipped.\n"
           "\n"
           "A wrong option, a missing file, a screenshot file that cannot be written or a\n"
           "malformed script line ends the program with status 2 and one line on stderr.\n";
}

}  // namespace app
