// Timed input for the desktop program: a script of touches, strokes and back-key presses, parsed
// from text, and a player that hands each event to the platform's input path when its time comes.
//
//   at 2.0 down 0 270 300                 # finger 0 down at (270, 300)
//   at 2.1 move 0 280 310
//   at 2.2 up 0 280 310
//   at 3.0 tap 270 300                    # down and up one frame apart, finger 0
//   at 4.0 drag 100 700 400 300 1.5       # finger 0 over 1.5 s, a move every frame
//   at 5.0 path 100 700 400 300 400 100 2 # down at the first point, along the points, up at the last
//   at 8.0 rub 384 650 40 250             # down, 250 moves back and forth within 40 of the point
//   at 9.0 back                           # the back key
//   coords design                         # from here on: design units of a level's layout
//   coords panel 2                        # a panel its layer lowers by HeightAdjust / 2
//   coords pixels                         # window pixels again (the start of every file)
//   at 12 include level2.txt              # level2.txt's events, its times counted from 12 s
//
// Times are seconds of game time from launch (from the include in an included file). Points are
// window pixels with the origin top left until a `coords` line says otherwise; an x written `W-70`
// counts from the right edge of the screen. The play runner's lines (`level`, `seconds`,
// `screen`, `expect`) are checked here and otherwise left to the runner.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"

namespace app {

// How a script's numbers are placed on the screen.
struct ScriptCoords {
    enum class Space {
        Pixels,  // window pixels, origin top left, y down
        Design,  // a layout point of a layer moved up by HeightAdjust: design (x, y + HA)
        Panel,   // a point of a panel its layer lowers by HA / divisor: design (x, y - HA/divisor + HA)
    };
    Space space = Space::Pixels;
    float divisor = 1;  // Panel only, more than 0
    bool operator==(const ScriptCoords&) const = default;
};

// One point as written; fromRight: x counts leftwards from the right edge of the screen (W-x).
struct ScriptPoint {
    float x = 0, y = 0;
    bool fromRight = false;
    bool operator==(const ScriptPoint&) const = default;
};

// The screen a run plays on: what turns script points into window pixels.
struct ScreenFit {
    eng::Size window{768, 1300};  // the device screen in pixels
    eng::Size design{768, 1300};  // the fitted design area (the director's visible size)
    float heightAdjust = 0;       // HeightAdjust of that fit
};

// A script point in design units of the fitted area (y up). Pixel points are converted back.
eng::Vec2 toDesign(ScriptPoint p, ScriptCoords coords, const ScreenFit& fit);
// A script point in window pixels (origin top left), through the fixed-height design fit.
eng::Vec2 toWindow(ScriptPoint p, ScriptCoords coords, const ScreenFit& fit);

// Where the n-th move of a rub lies (n from 1), as an offset from its centre: the finger sweeps
// out to +radius, back through the centre to -radius and back, in steps of radius / 2, along x.
// Every move lies within the radius, and no two in a row are at the same place.
eng::Vec2 rubOffset(int n, float radius);
// The point a fraction f (0 to 1) of the way along a polyline, measured along its length.
eng::Vec2 alongPath(const std::vector<eng::Vec2>& points, double f);

struct ScriptEvent {
    enum class Kind { Down, Move, Up, Tap, Drag, Path, Rub, Back };
    Kind kind = Kind::Tap;
    double time = 0;                  // seconds of game time from launch
    int finger = 0;                   // down, move, up; the others use finger 0
    ScriptCoords coords;              // how points are read
    std::vector<ScriptPoint> points;  // down/move/up/tap/rub: one; drag: two; path: two or more
    double duration = 0;              // drag and path, seconds
    float radius = 0;                 // rub
    int moves = 0;                    // rub: one a frame
    std::string file;                 // where it was written
    int line = 0;
};

// A check the play runner makes on the run's log.
struct ScriptExpectation {
    enum class Kind {
        LogCount,  // `expect log "TEXT" N`: exactly N log lines read TEXT
        Next,      // `expect next`: the level's next button led on ("WhichLevel==<level + 1>" once)
    };
    Kind kind = Kind::LogCount;
    std::string text;
    int count = 0;
    int line = 0;
    bool operator==(const ScriptExpectation&) const = default;
};

// The runner's lines of the top file (an included file's own are checked and not used).
struct ScriptPlay {
    std::optional<int> level;                     // `level N`: --level N
    std::optional<double> seconds;                // `seconds S`: --seconds S
    std::vector<std::pair<int, int>> screens;     // `screen WxH`: also play at this size
    std::vector<ScriptExpectation> expectations;  // `expect ...`, in file order
};

// Either the events (sorted by time; events of one time keep the file's order) and the runner's
// lines, or one line "FILE:LINE: what is wrong" (an included file's error also says where it
// was included from).
struct ScriptResult {
    std::vector<ScriptEvent> events;
    ScriptPlay play;
    std::string error;
    explicit operator bool() const { return error.empty(); }
};

// Parses script text; fileName names the source in errors, and included files are found
// relative to its directory.
ScriptResult parseScript(std::string_view text, const std::string& fileName);
// Reads and parses a file (an unreadable file is an error "FILE: cannot read ...").
ScriptResult loadScript(const std::string& path);

// Where scripted input goes: the platform's entry points, in window pixels, and the screen the
// points are fitted to (asked when an event starts; none: a 768 x 1300 screen at scale 1).
struct ScriptInput {
    std::function<void(int finger, eng::Vec2 point)> down, move, up;
    std::function<void()> back;
    std::function<ScreenFit()> fit;
};

// Plays a parsed script frame by frame: call deliver(now) at the start of every frame, before the
// frame runs, with the game time of that frame.
class ScriptPlayer {
public:
    ScriptPlayer(std::vector<ScriptEvent> events, ScriptInput input);

    // Delivers every event due at game time now: events whose time has come, the up of a tap
    // started in an earlier frame, and the next step of each stroke under way.
    void deliver(double now);
    // Whether everything has been delivered, ups and stroke ends included.
    bool finished() const;
    // Game time of the last scheduled event, to the end of its input (see eventEnd); 0 when empty.
    double endTime() const;

private:
    // A drag, path or rub under way: its points in window pixels (a rub's centre first).
    struct Stroke {
        ScriptEvent event;
        ScreenFit fit;
        std::vector<eng::Vec2> pixels;
        int movesMade = 0;
        eng::Vec2 last;
        bool done = false;
    };
    void start(const ScriptEvent& e);
    void stepStrokes(double now);
    void stepRub(Stroke& s);
    ScreenFit fit() const;

    std::vector<ScriptEvent> events_;
    ScriptInput input_;
    size_t next_ = 0;
    std::vector<eng::Vec2> pendingTapUps_;  // finger 0 lifts in the frame after its tap
    std::vector<Stroke> strokes_;
};

// Game time at which an event's input has all been delivered: a drag or path at its time plus
// its seconds, a rub one frame (1/60 s) per move and one for its up, a tap one frame for its up.
double eventEnd(const ScriptEvent& e);

}  // namespace app
