/*
 * Turns draws from a random generator into lines of touch script. randomGestures keeps a frame
 * counter and hands it to one gesture method of Writer at a time; the method appends its lines and
 * returns the next free frame, to which a random pause is added. The draws come from the caller's
 * generator, so its state decides the script. Lines gather in the order they are written, and take
 * sorts them by time, the order scriptText relies on when it cuts the text at a moment.
 */
#include "soak/RandomPlayer.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace soak {

namespace {

constexpr double kFrame = 1.0 / 60;

// Frame k's time, half a frame in, written to four places: far from any frame boundary.
std::string at(long frame) {
    // Frame 12 gives 12.5 / 60, written as 0.2083. The trailing space separates the time from the
    // command that callers append.
    char buf[32];
    std::snprintf(buf, sizeof buf, "at %.4f ", (static_cast<double>(frame) + 0.5) * kFrame);
    return buf;
}
std::string secondsOf(int frames) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", frames * kFrame);
    return buf;
}
double timeOf(long frame) { return (static_cast<double>(frame) + 0.5) * kFrame; }

class Writer {
public:
    // The generator is held by reference: it must outlive the Writer, and each draw moves the
    // caller's copy on.
    Writer(std::mt19937& rng, Screen screen) : rng_(rng), screen_(screen) {}

    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    std::string point() { return std::to_string(uniform(0, screen_.width - 1)) + " " + std::to_string(uniform(0, screen_.height - 1)); }
    // A point near another one (a finger wandering while it is down).
    std::string near(int& x, int& y, int reach) {
        // The new point is written back to the caller, so steps add up to a wander and the up can
        // be placed where the last move ended. Clamping keeps it on the screen: x = 3 with a step
        // of -6 becomes 0.
        x = std::clamp(x + uniform(-reach, reach), 0, screen_.width - 1);
        y = std::clamp(y + uniform(-reach, reach), 0, screen_.height - 1);
        return std::to_string(x) + " " + std::to_string(y);
    }

    void add(long frame, const std::string& text) { lines_.push_back({timeOf(frame), at(frame) + text}); }

    // Each returns the first frame after the gesture's last input.
    long tap(long f) {
        add(f, "tap " + point());
        return f + 2;
    }
    long longPress(long f) {
        int x = uniform(0, screen_.width - 1), y = uniform(0, screen_.height - 1);
        // In frames, so a third of a second to 2.5 s. The trembles stop short of hold, which keeps
        // the up last.
        int hold = uniform(20, 150);
        add(f, "down 0 " + std::to_string(x) + " " + std::to_string(y));
        // A resting finger trembles a little now and then.
        for (int t = 10; t < hold; t += uniform(10, 40)) add(f + t, "move 0 " + near(x, y, 6));
        add(f + hold, "up 0 " + std::to_string(x) + " " + std::to_string(y));
        return f + hold + 1;
    }
    long path(long f, bool fast) {
        int points = fast ? 2 : uniform(2, 5);
        int frames = fast ? uniform(2, 18) : uniform(30, 180);
        std::string text = "path";
        for (int i = 0; i < points; ++i) text += " " + point();
        add(f, text + " " + secondsOf(frames));
        // The one script line stands for the whole drag, so its duration has to be skipped here or
        // the next gesture would start during it.
        return f + frames + 2;
    }
    long rub(long f) {
        int moves = uniform(8, 240);
        add(f, "rub " + point() + " " + std::to_string(uniform(4, 90)) + " " + std::to_string(moves));
        return f + moves + 2;
    }
    // Two or three fingers, down one after another, moving, and up in any order.
    long fingers(long f, int count) {
        // Shuffling the ten ids and keeping the first few gives each finger a different one. A
        // count above ten would make resize append zeros and repeat id 0.
        std::vector<int> ids(10);
        std::iota(ids.begin(), ids.end(), 0);
        std::shuffle(ids.begin(), ids.end(), rng_);
        ids.resize(count);
        long end = f;
        for (int id : ids) {
            long t = f + uniform(0, 12);
            int x = uniform(0, screen_.width - 1), y = uniform(0, screen_.height - 1);
            std::string finger = std::to_string(id) + " ";
            add(t, "down " + finger + std::to_string(x) + " " + std::to_string(y));
            int moves = uniform(0, 40);
            int reach = chance(0.5) ? 15 : 200;
            for (int m = 0; m < moves; ++m) add(++t, "move " + finger + near(x, y, reach));
            // At least one frame passes after the finger's last move, or after its down when it
            // made none.
            t += uniform(1, 60);
            add(t, "up " + finger + std::to_string(x) + " " + std::to_string(y));
            end = std::max(end, t);
        }
        return end + 1;
    }
    long back(long f) {
        add(f, "back");
        if (chance(0.3)) add(f + uniform(1, 20), "back");
        // The second press comes at f + 20 at the latest, so f + 21 is free either way.
        return f + 21;
    }

    std::vector<Line> take() {
        // fingers writes one finger's whole track before the next, so times can run backwards
        // until sorted. A stable sort keeps lines of the same frame in the order they were
        // written.
        std::stable_sort(lines_.begin(), lines_.end(), [](const Line& a, const Line& b) { return a.time < b.time; });
        return std::move(lines_);
    }

private:
    std::mt19937& rng_;
    Screen screen_;
    std::vector<Line> lines_;
};

}  // namespace

std::vector<Line> randomGestures(std::mt19937& rng, Screen screen, double from, double until) {
    Writer w(rng, screen);
    long f = static_cast<long>(from * 60);
    // Only the start of a gesture is held below this frame; one begun just before it still runs to
    // its last up, past until.
    const long end = static_cast<long>(until * 60);
    while (f < end) {
        // Each kind's share in percent is the width of its band: 30 to 37 makes a long press 8
        // percent, and back takes the remaining 13.
        int kind = w.uniform(0, 99);
        if (kind < 30) f = w.tap(f);
        else if (kind < 38) f = w.longPress(f);
        else if (kind < 48) f = w.path(f, true);
        else if (kind < 58) f = w.path(f, false);
        else if (kind < 68) f = w.rub(f);
        else if (kind < 80) f = w.fingers(f, 2);
        else if (kind < 87) f = w.fingers(f, 3);
        else f = w.back(f);
        // Mostly quick, sometimes a pause long enough for the scene's animations to end.
        f += w.chance(0.1) ? w.uniform(120, 480) : w.uniform(0, 45);
    }
    return w.take();
}

Line tapLine(double time, int x, int y) {
    // The time is cut down to its frame: 1.5 s is frame 90, written as 1.5083.
    long frame = static_cast<long>(time * 60);
    return {timeOf(frame), at(frame) + "tap " + std::to_string(x) + " " + std::to_string(y)};
}

std::string scriptText(const std::string& header, const std::vector<Line>& lines, double upTo) {
    std::string out = header;
    for (const Line& l : lines) {
        // Stopping at the first later line is right only for lines sorted by time.
        if (l.time > upTo) break;
        out += l.text + "\n";
    }
    return out;
}

}  // namespace soak
