// The desktop program's command line: what a tester or a script can ask for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

enum class AdsMode { Off, Demo };

// One --screenshot-at T:FILE.
struct ScreenshotRequest {
    double time = 0;  // seconds of game time
    std::string file;
    bool operator==(const ScreenshotRequest&) const = default;
};

struct Options {
    int windowWidth = 540;                       // = 540 (--window WxH: the device screen in pixels)
    int windowHeight = 960;                      // = 960
    bool headless = false;                       // --headless
    std::optional<double> seconds;               // --seconds N: quit after N seconds of game time
    std::optional<uint32_t> seed;                // --seed N; otherwise a random seed
    std::string scriptFile;                      // --script FILE ("" = none)
    std::vector<ScreenshotRequest> screenshots;  // --screenshot-at T:FILE, in the order given
    std::string dataDir;                         // --data-dir DIR ("" = the per-user directory)
    std::string assetDir;                        // --assets DIR ("" = the built assets)
    AdsMode ads = AdsMode::Off;                  // = Off (--ads off|demo)
    std::optional<int> level;                    // --level N: 1..12, or 0 for the level ring
    bool demo = false;                           // --demo: the engine demo scene instead of the game
    // --frame-stats every|openings: headless, frames drawn and timed (every frame, or only the
    // seconds after a level opens, where a picture not made ready would stall the drawing)
    enum class FrameStats { Off, Every, Openings };
    FrameStats frameStats = FrameStats::Off;
    bool help = false;                           // --help
};

// Either the options or one line saying what is wrong with the command line.
struct OptionsResult {
    std::optional<Options> options;
    std::string error;
    explicit operator bool() const { return options.has_value(); }
};

// Parses the arguments after the program name. Each option may also be written --name=value.
OptionsResult parseOptions(const std::vector<std::string>& args);
OptionsResult parseOptions(int argc, const char* const* argv);

// Checks what the file system must provide: the script file and the asset directory exist, the
// data directory exists (it is made when missing), and every screenshot file can be written (its
// directory exists). Returns "" when all is well, else one line.
std::string checkPaths(const Options& options);

// The --help text.
std::string usageText(const std::string& programName);

// The longest run, and the longest script time or gesture: a day of game time is far past any
// test run.
inline constexpr double kMaxRunSeconds = 24 * 3600.0;

// Reads "WIDTHxHEIGHT" in whole pixels (1 to 16384 each); "" or what is wrong with the text.
std::string parseWindowSize(const std::string& text, int& width, int& height);

// A bad value in single quotes for an error message: at most 80 characters of it (a longer one
// is cut with "..."), control characters shown as '?'.
std::string quoteToken(const std::string& text);

// Strict number parsing: the whole text must be the number.
std::optional<double> parseNumber(const std::string& text);
std::optional<long long> parseInteger(const std::string& text);

}  // namespace app
