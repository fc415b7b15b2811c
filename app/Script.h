// Timed input for the desktop program: a script of touches and back-key presses, parsed from
// text, and a player that hands each event to the platform's input path when its time comes.
//
//   at 2.0 down 0 270 300      # finger 0 down at (270, 300)
//   at 2.1 move 0 280 310
//   at 2.2 up 0 280 310
//   at 3.0 tap 270 300          # down and up one frame apart, finger 0
//   at 4.0 drag 100 700 400 300 1.5   # finger 0 over 1.5 s, a move every frame
//   at 5.0 back                  # the back key
//
// Times are seconds of game time from launch; points are window pixels, origin top left.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"

namespace app {

struct ScriptEvent {
    enum class Kind { Down, Move, Up, Tap, Drag, Back };
    Kind kind = Kind::Tap;
    double time = 0;      // seconds of game time
    int finger = 0;       // down, move, up; tap and drag use finger 0
    eng::Vec2 point;      // where (the start of a drag)
    eng::Vec2 to;         // the end of a drag
    double duration = 0;  // of a drag
    int line = 0;         // where it was written
};

// Either the events (sorted by time; events of one time keep the file's order) or one line
// "FILE:LINE: what is wrong".
struct ScriptResult {
    std::vector<ScriptEvent> events;
    std::string error;
    explicit operator bool() const { return error.empty(); }
};

// Parses script text; fileName only names the source in errors.
ScriptResult parseScript(std::string_view text, const std::string& fileName);
// Reads and parses a file (an unreadable file is an error "FILE: cannot read ...").
ScriptResult loadScript(const std::string& path);

// Where scripted input goes: the platform's entry points, in window pixels.
struct ScriptInput {
    std::function<void(int finger, eng::Vec2 point)> down, move, up;
    std::function<void()> back;
};

// Plays a parsed script frame by frame: call deliver(now) at the start of every frame, before the
// frame runs, with the game time of that frame.
class ScriptPlayer {
public:
    ScriptPlayer(std::vector<ScriptEvent> events, ScriptInput input);

    // Delivers every event due at game time now: events whose time has come, the up of a tap
    // started in an earlier frame, and the next step of each drag under way.
    void deliver(double now);
    // Whether everything has been delivered, ups and drag ends included.
    bool finished() const;
    // Game time of the last scheduled event (a drag counts until its end); 0 when empty.
    double endTime() const;

private:
    struct Drag {
        ScriptEvent event;
        bool done = false;
    };
    void start(const ScriptEvent& e);
    void stepDrags(double now);

    std::vector<ScriptEvent> events_;
    ScriptInput input_;
    size_t next_ = 0;
    std::vector<eng::Vec2> pendingTapUps_;  // finger 0 lifts in the frame after its tap
    std::vector<Drag> drags_;
};

}  // namespace app
