// Where script points land on the screen, and the player that turns parsed events into input
// frame by frame (the parsing is in Script.cpp).
#include <algorithm>

#include "app/Script.h"

namespace app {

// ---------------------------------------------------------------- geometry

eng::Vec2 toDesign(ScriptPoint p, ScriptCoords c, const ScreenFit& fit) {
    using S = ScriptCoords::Space;
    // Pixel points count y down from the window's top while design y runs up from the bottom, so y
    // is flipped before scaling. With a window 500 high and a design height of 1000, scale is 0.5
    // and pixel y 100 becomes (500 - 100) / 0.5 = 800.
    if (c.space == S::Pixels) {
        float scale = fit.window.height / fit.design.height;
        float x = p.fromRight ? fit.window.width - p.x : p.x;
        return {x / scale, (fit.window.height - p.y) / scale};
    }
    float x = p.fromRight ? fit.design.width - p.x : p.x;
    float lift = fit.heightAdjust;
    // Panel points rise by only part of the adjustment: heightAdjust 60 with divisor 3 gives 60 -
    // 20 = 40. The divisor must not be zero.
    if (c.space == S::Panel) lift -= fit.heightAdjust / c.divisor;
    return {x, p.y + lift};
}

eng::Vec2 toWindow(ScriptPoint p, ScriptCoords c, const ScreenFit& fit) {
    if (c.space == ScriptCoords::Space::Pixels) return {p.fromRight ? fit.window.width - p.x : p.x, p.y};
    // The fixed-height fit: the design height fills the window height, y turned downwards.
    float scale = fit.window.height / fit.design.height;
    eng::Vec2 d = toDesign(p, c, fit);
    return {d.x * scale, fit.window.height - d.y * scale};
}

eng::Vec2 rubOffset(int n, float radius) {
    static constexpr float kSteps[8] = {0.5f, 1, 0.5f, 0, -0.5f, -1, -0.5f, 0};
    // n counts from 1. The second "+ 8) % 8" keeps the index in 0..7 when n is zero or negative: n
    // = 0 gives -1, then 7, while n = 9 wraps back to 0.
    int i = ((n - 1) % 8 + 8) % 8;
    return {kSteps[i] * radius, 0};
}

eng::Vec2 alongPath(const std::vector<eng::Vec2>& points, double f) {
    if (points.empty()) return {};
    double total = 0;
    for (size_t i = 1; i < points.size(); ++i) total += (points[i] - points[i - 1]).length();
    // A path without length, such as a single point, ends here, so the walk below has a positive
    // distance to share out.
    if (total <= 0 || f <= 0) return points.front();
    if (f >= 1) return points.back();
    double want = f * total;
    for (size_t i = 1; i < points.size(); ++i) {
        double piece = (points[i] - points[i - 1]).length();
        // Repeated points make pieces of length zero, which must not reach the division. With
        // pieces of 30 and 10 and f = 0.875, want is 35; the first piece leaves 5, so t = 0.5 on
        // the second.
        if (want <= piece && piece > 0) {
            auto t = static_cast<float>(want / piece);
            return points[i - 1] + (points[i] - points[i - 1]) * t;
        }
        want -= piece;
    }
    // Rounding in the subtractions can leave a sliver of want after the last piece; that counts as
    // the end.
    return points.back();
}

// ---------------------------------------------------------------- playing

ScriptPlayer::ScriptPlayer(std::vector<ScriptEvent> events, ScriptInput input)
    : events_(std::move(events)), input_(std::move(input)) {}

ScreenFit ScriptPlayer::fit() const { return input_.fit ? input_.fit() : ScreenFit{}; }

void ScriptPlayer::deliver(double now) {
    // Lifts of taps that went down in an earlier frame come first, then the strokes under way.
    std::vector<eng::Vec2> ups;
    // The swap empties the queue before new events start, so a tap that goes down in this call is
    // lifted by the next call and the game sees it held for a frame.
    ups.swap(pendingTapUps_);
    for (eng::Vec2 p : ups) input_.up(0, p);
    stepStrokes(now);
    // A small tolerance so "at 2.0" fires in the frame whose clock reads 1.9999999.
    constexpr double kEpsilon = 1e-9;
    while (next_ < events_.size() && events_[next_].time <= now + kEpsilon) start(events_[next_++]);
}

void ScriptPlayer::start(const ScriptEvent& e) {
    using K = ScriptEvent::Kind;
    // The fit is read when the event starts, and a stroke keeps that copy, so a resize halfway
    // does not bend a stroke under way.
    ScreenFit screen = fit();
    auto px = [&](size_t i) { return toWindow(e.points[i], e.coords, screen); };
    switch (e.kind) {
        case K::Down:
            input_.down(e.finger, px(0));
            break;
        case K::Move:
            input_.move(e.finger, px(0));
            break;
        case K::Up:
            input_.up(e.finger, px(0));
            break;
        case K::Tap:
            input_.down(0, px(0));
            pendingTapUps_.push_back(px(0));
            break;
        case K::Drag:
        case K::Path:
        case K::Rub: {
            Stroke s{e, screen, {}, 0, {}, false};
            for (size_t i = 0; i < e.points.size(); ++i) s.pixels.push_back(px(i));
            // The event must carry at least one point. The stroke only goes down here; its first
            // move comes with the next deliver(), because strokes are stepped before new events
            // start.
            s.last = s.pixels.front();
            input_.down(0, s.last);
            strokes_.push_back(std::move(s));
            break;
        }
        case K::Back:
            input_.back();
            break;
    }
}

void ScriptPlayer::stepRub(Stroke& s) {
    const ScriptEvent& e = s.event;
    // The lift takes a frame of its own after the last move: with moves = 4 the finger goes down,
    // moves in the next four frames and lifts in the fifth.
    if (s.movesMade == e.moves) {
        input_.up(0, s.last);
        s.done = true;
        return;
    }
    ++s.movesMade;
    ScriptPoint p = e.points.front();
    eng::Vec2 off = rubOffset(s.movesMade, e.radius);
    // The offset is in the script's own units; pixels and design units both run x rightwards.
    p.x += p.fromRight ? -off.x : off.x;
    s.last = toWindow(p, e.coords, s.fit);
    input_.move(0, s.last);
}

void ScriptPlayer::stepStrokes(double now) {
    for (Stroke& s : strokes_) {
        if (s.done) continue;
        const ScriptEvent& e = s.event;
        if (e.kind == ScriptEvent::Kind::Rub) {
            stepRub(s);
            continue;
        }
        // A stroke without duration jumps to its end at the first step. Otherwise time 2.0,
        // duration 0.5 and now 2.2 give f = 0.4.
        double f = e.duration > 0 ? (now - e.time) / e.duration : 1.0;
        f = std::clamp(f, 0.0, 1.0);
        s.last = alongPath(s.pixels, f);
        input_.move(0, s.last);
        if (f >= 1.0) {
            input_.up(0, s.pixels.back());
            s.done = true;
        }
    }
    // Finished strokes are removed after the loop, since erasing inside it would invalidate the
    // reference in use.
    std::erase_if(strokes_, [](const Stroke& s) { return s.done; });
}

bool ScriptPlayer::finished() const {
    // Having started the last event is not enough: a tap may still wait for its lift, or a stroke
    // for its end.
    return next_ == events_.size() && pendingTapUps_.empty() && strokes_.empty();
}

double ScriptPlayer::endTime() const {
    double end = 0;
    // Takes the maximum because a long drag can outlast events that start after it.
    for (const ScriptEvent& e : events_) end = std::max(end, eventEnd(e));
    return end;
}

}  // namespace app
