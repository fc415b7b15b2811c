#include "app/Script.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "app/Options.h"

namespace app {

namespace {

constexpr int kMaxFinger = 9;

struct KindSpec {
    const char* name;
    ScriptEvent::Kind kind;
    const char* args;  // as the error messages name them
    size_t argCount;
};

constexpr KindSpec kKinds[] = {
    {"down", ScriptEvent::Kind::Down, "FINGER X Y", 3},
    {"move", ScriptEvent::Kind::Move, "FINGER X Y", 3},
    {"up", ScriptEvent::Kind::Up, "FINGER X Y", 3},
    {"tap", ScriptEvent::Kind::Tap, "X Y", 2},
    {"drag", ScriptEvent::Kind::Drag, "X1 Y1 X2 Y2 SECONDS", 5},
    {"back", ScriptEvent::Kind::Back, "nothing", 0},
};

std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> out;
    std::istringstream in{std::string(line)};
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

std::string inQuotes(const std::string& s) { return "'" + s + "'"; }

// Reads one line's words into an event; returns "" or what is wrong.
class LineParser {
public:
    LineParser(const std::vector<std::string>& w, ScriptEvent& e) : w_(w), e_(e) {}

    std::string parse() {
        if (w_[0] != "at") return "expected 'at TIME EVENT ...', not " + inQuotes(w_[0]);
        if (w_.size() < 3) return "'at' needs a time and an event (down, move, up, tap, drag or back)";
        auto t = parseNumber(w_[1]);
        if (!t || *t < 0) return inQuotes(w_[1]) + " is not a time in seconds (0 or more)";
        e_.time = *t;
        const KindSpec* kind = findKind(w_[2]);
        if (!kind)
            return "unknown event " + inQuotes(w_[2]) + " (expected down, move, up, tap, drag or back)";
        e_.kind = kind->kind;
        size_t given = w_.size() - 3;
        if (given != kind->argCount) {
            return std::string("'") + kind->name + "' takes " + kind->args + ", got " +
                   std::to_string(given) + (given == 1 ? " value" : " values");
        }
        return readArgs();
    }

private:
    static const KindSpec* findKind(const std::string& name) {
        for (const KindSpec& k : kKinds)
            if (name == k.name) return &k;
        return nullptr;
    }

    std::string readArgs() {
        using K = ScriptEvent::Kind;
        std::string err;
        switch (e_.kind) {
            case K::Down:
            case K::Move:
            case K::Up:
                if (!(err = finger(w_[3])).empty()) return err;
                return point(4, e_.point);
            case K::Tap:
                return point(3, e_.point);
            case K::Drag: {
                if (!(err = point(3, e_.point)).empty() || !(err = point(5, e_.to)).empty()) return err;
                auto d = parseNumber(w_[7]);
                if (!d || *d < 0)
                    return "drag time " + inQuotes(w_[7]) + " is not a number of seconds (0 or more)";
                e_.duration = *d;
                return "";
            }
            case K::Back:
                return "";
        }
        return "";
    }

    std::string finger(const std::string& text) {
        auto n = parseInteger(text);
        if (!n || *n < 0 || *n > kMaxFinger)
            return "finger " + inQuotes(text) + " is not a finger number 0 to " + std::to_string(kMaxFinger);
        e_.finger = static_cast<int>(*n);
        return "";
    }

    std::string point(size_t at, eng::Vec2& out) {
        float xy[2];
        for (size_t i = 0; i < 2; ++i) {
            const std::string& text = w_[at + i];
            auto v = parseNumber(text);
            if (!v) return inQuotes(text) + " is not a coordinate in pixels";
            if (*v < 0)
                return "coordinate " + inQuotes(text) + " lies outside the window (left of or above it)";
            xy[i] = static_cast<float>(*v);
        }
        out = {xy[0], xy[1]};
        return "";
    }

    const std::vector<std::string>& w_;
    ScriptEvent& e_;
};

}  // namespace

ScriptResult parseScript(std::string_view text, const std::string& fileName) {
    ScriptResult result;
    int lineNumber = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        std::vector<std::string> w = words(line);
        if (w.empty()) continue;
        ScriptEvent e;
        e.line = lineNumber;
        if (std::string err = LineParser(w, e).parse(); !err.empty()) {
            result.events.clear();
            result.error = fileName + ":" + std::to_string(lineNumber) + ": " + err;
            return result;
        }
        result.events.push_back(e);
    }
    std::stable_sort(result.events.begin(), result.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
    return result;
}

ScriptResult loadScript(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        ScriptResult r;
        r.error = path + ": cannot read the script";
        return r;
    }
    std::string s = text.str();
    if (s.find('\0') != std::string::npos) {
        ScriptResult r;
        r.error = path + ": not a text file";
        return r;
    }
    return parseScript(s, path);
}

// ---------------------------------------------------------------- playing

ScriptPlayer::ScriptPlayer(std::vector<ScriptEvent> events, ScriptInput input)
    : events_(std::move(events)), input_(std::move(input)) {}

void ScriptPlayer::deliver(double now) {
    // Lifts of taps that went down in an earlier frame come first, then the drags under way.
    std::vector<eng::Vec2> ups;
    ups.swap(pendingTapUps_);
    for (eng::Vec2 p : ups) input_.up(0, p);
    stepDrags(now);
    // A small tolerance so "at 2.0" fires in the frame whose clock reads 1.9999999.
    constexpr double kEpsilon = 1e-9;
    while (next_ < events_.size() && events_[next_].time <= now + kEpsilon) start(events_[next_++]);
}

void ScriptPlayer::start(const ScriptEvent& e) {
    using K = ScriptEvent::Kind;
    switch (e.kind) {
        case K::Down:
            input_.down(e.finger, e.point);
            break;
        case K::Move:
            input_.move(e.finger, e.point);
            break;
        case K::Up:
            input_.up(e.finger, e.point);
            break;
        case K::Tap:
            input_.down(0, e.point);
            pendingTapUps_.push_back(e.point);
            break;
        case K::Drag:
            input_.down(0, e.point);
            drags_.push_back({e, false});
            break;
        case K::Back:
            input_.back();
            break;
    }
}

void ScriptPlayer::stepDrags(double now) {
    for (Drag& d : drags_) {
        if (d.done) continue;
        const ScriptEvent& e = d.event;
        double f = e.duration > 0 ? (now - e.time) / e.duration : 1.0;
        f = std::clamp(f, 0.0, 1.0);
        eng::Vec2 p = e.point + (e.to - e.point) * static_cast<float>(f);
        input_.move(0, p);
        if (f >= 1.0) {
            input_.up(0, e.to);
            d.done = true;
        }
    }
    std::erase_if(drags_, [](const Drag& d) { return d.done; });
}

bool ScriptPlayer::finished() const {
    return next_ == events_.size() && pendingTapUps_.empty() && drags_.empty();
}

double ScriptPlayer::endTime() const {
    double end = 0;
    for (const ScriptEvent& e : events_)
        end = std::max(end, e.time + (e.kind == ScriptEvent::Kind::Drag ? e.duration : 0.0));
    return end;
}

}  // namespace app
