// The soak's random child: taps, long presses, fast and slow drags, rubs, two- and three-finger
// touches and back presses at random moments anywhere on the screen, written as a script of the
// desktop program (window pixels), so that what it played can be played again.
#pragma once

#include <random>
#include <string>
#include <vector>

namespace soak {

// One script line and the game time (seconds from the start of the visit) at which it starts.
struct Line {
    double time = 0;
    std::string text;
};

struct Screen {
    int width = 1080;
    int height = 1920;
};

// Writes gestures one after another (never two at once, except the fingers of one multi-finger
// touch) from `from` seconds until `until` seconds; every gesture ends with all its fingers up.
// Times fall in the middle of a 1/60 s frame, so the text reads back to the same frames.
std::vector<Line> randomGestures(std::mt19937& rng, Screen screen, double from, double until);

// A tap at a pixel point at the given time, as a script line.
Line tapLine(double time, int x, int y);

// The script text: a header of comments and runner lines, then the lines (those that start at
// or before `upTo` seconds when it is given, which is "the events so far").
std::string scriptText(const std::string& header, const std::vector<Line>& lines, double upTo = 1e300);

}  // namespace soak
