/*
 * Turns frame time into changes on a node, through a start, step, stop cycle. Starting binds the
 * node and records the values to interpolate from, so it must come before stepping; interval
 * actions then convert elapsed time to progress, and their update methods write the property from
 * those recorded values. Sequence, Spawn and the repeats drive inner actions through the same
 * three calls and pass on unused time, which keeps chained timing free of frame rounding. An
 * easing keeps its own clock and feeds reshaped progress straight to the inner update. The shared
 * done flag links it all: parents read it to move on, and recheck their own after each inner step
 * because a callback may have stopped them.
 */
#include "engine/action/Action.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/scene/ProgressTimer.h"

namespace eng {
namespace {
// Sums of 1/60 s steps drift below round numbers; a second reached within this counts as reached.
constexpr double kTimeEpsilon = 1e-5;
}  // namespace

// Clearing the done flag makes the object reusable, and the repeats depend on this when they
// restart their inner action. The target is a plain pointer, so the action does not keep the node
// alive.
void Action::startWithTarget(Node* target) {
    target_ = target;
    done_ = false;
}

void Action::stop() { done_ = true; }

// ---------------------------------------------------------------- interval

void IntervalAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
}

// With duration 0.5 and elapsed 0.48, a dt of 0.05 brings elapsed to 0.53: update gets exactly 1
// and 0.03 is returned. A zero duration goes straight to progress 1, avoiding a division by zero.
float IntervalAction::step(float dt) {
    elapsed_ += dt;
    bool finished = elapsed_ + kTimeEpsilon >= duration_;
    float t = duration_ <= 0 || finished ? 1.0f : static_cast<float>(elapsed_ / duration_);
    update(t);
    // The update may itself have stopped this action; then no time is handed on.
    if (finished && !done_) {
        done_ = true;
        // The tolerance can finish an action slightly before its full duration, so the remainder
        // is held at zero or above.
        return static_cast<float>(std::max(0.0, elapsed_ - duration_));
    }
    return 0;
}

// Re-arms the action, so that inside a repeat it fires once per round.
void InstantAction::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    fired_ = false;
}

// The flag is raised before execute, so a nested update during the callback cannot fire it twice.
// As the duration is 0, the first step ends the action and returns its whole dt.
void InstantAction::update(float) {
    if (fired_) return;
    fired_ = true;
    execute();
}

CallFunc* CallFunc::create(std::function<void()> fn) {
    auto* a = new CallFunc();
    a->fn_ = std::move(fn);
    return a;
}
void CallFunc::execute() {
    // Keep the closure alive while it runs: it may stop this very action.
    auto fn = fn_;
    if (fn) fn();
}

void Show::execute() { target_->setVisible(true); }
void Hide::execute() { target_->setVisible(false); }
void ToggleVisibility::execute() { target_->setVisible(!target_->isVisible()); }

Place* Place::create(Vec2 p) {
    auto* a = new Place();
    a->pos_ = p;
    return a;
}
void Place::execute() { target_->setPosition(pos_); }

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* a = new RemoveSelf();
    a->cleanup_ = cleanup;
    return a;
}
void RemoveSelf::execute() { target_->removeFromParent(cleanup_); }

FlipX* FlipX::create(bool flip) {
    auto* a = new FlipX();
    a->flip_ = flip;
    return a;
}
void FlipX::execute() { target_->setFlippedX(flip_); }

FlipY* FlipY::create(bool flip) {
    auto* a = new FlipY();
    a->flip_ = flip;
    return a;
}
void FlipY::execute() { target_->setFlippedY(flip_); }

// ---------------------------------------------------------------- moves

MoveBy* MoveBy::create(float d, Vec2 delta) { return new MoveBy(d, delta); }
// The start is read again at each run, so a repeated move continues from where the last round
// ended.
void MoveBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getPosition();
}
// Computed from the start and not added up per frame, so no error builds up, but position changes
// made by others during the move are overwritten.
void MoveBy::update(float t) { target_->setPosition(start_ + delta_ * t); }

MoveTo* MoveTo::create(float d, Vec2 pos) { return new MoveTo(d, pos); }
void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Needs the start that the base call has just captured. A second run from the end position
    // gives a zero delta.
    delta_ = end_ - start_;
}

JumpBy* JumpBy::create(float d, Vec2 delta, float height, int jumps) {
    return new JumpBy(d, delta, height, jumps);
}
void JumpBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getPosition();
}
// Each hop is a parabola, 4f(1 - f), which is 0 at both ends and 1 in the middle. With two jumps,
// t = 0.25 gives f = 0.5 and the full height on the first hop; t = 0.5 is back on the ground line.
void JumpBy::update(float t) {
    float frac = std::fmod(t * jumps_, 1.0f);
    // Eased progress can pass 1; without this the node would begin an extra hop beyond the landing
    // point.
    if (t >= 1.0f) frac = 0;
    float y = height_ * 4 * frac * (1 - frac);
    target_->setPosition(start_.x + delta_.x * t, start_.y + delta_.y * t + y);
}

JumpTo* JumpTo::create(float d, Vec2 pos, float height, int jumps) {
    return new JumpTo(d, pos, height, jumps);
}
void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    delta_ = end_ - start_;
}

// ---------------------------------------------------------------- scale, rotate

void ScaleTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}
void ScaleTo::update(float t) {
    target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

// The end scale is worked out from the current scale at each start, so repeats compound: a factor
// of 2 run twice takes 1 to 2, then to 4.
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

RotateBy* RotateBy::create(float d, float deg) { return new RotateBy(d, deg); }
void RotateBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getRotation();
}
void RotateBy::update(float t) { target_->setRotation(start_ + delta_ * t); }

RotateTo* RotateTo::create(float d, float deg) { return new RotateTo(d, deg); }
// From 350 to 10 the raw difference is -340, which becomes +20; the start is then rewritten as
// -10, so the turn runs from -10 to exactly 10. Full turns are dropped by fmod, which keeps the
// sign, so both range checks are needed. A difference of exactly 180 either way is left alone.
void RotateTo::startWithTarget(Node* target) {
    RotateBy::startWithTarget(target);
    float diff = std::fmod(end_ - start_, 360.0f);
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
    delta_ = diff;
    start_ = end_ - diff;
}

// ---------------------------------------------------------------- fade, tint, blink

FadeTo* FadeTo::create(float d, float opacity) { return new FadeTo(d, opacity); }
void FadeTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getOpacity();
}
void FadeTo::update(float t) { target_->setOpacity(start_ + (end_ - start_) * t); }

TintTo* TintTo::create(float d, uint8_t r, uint8_t g, uint8_t b) { return new TintTo(d, r, g, b); }
void TintTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    Color3B c = target->getColor();
    sr_ = c.r;
    sg_ = c.g;
    sb_ = c.b;
}
void TintTo::update(float t) {
    // Clamping comes before the cast because overshooting easings and TintBy ends can leave 0 to
    // 255, which a byte cannot hold. The fraction is cut off, not rounded.
    auto mix = [t](float a, float b) {
        return static_cast<uint8_t>(std::clamp(a + (b - a) * t, 0.0f, 255.0f));
    };
    target_->setColor({mix(sr_, er_), mix(sg_, eg_), mix(sb_, eb_)});
}

TintBy* TintBy::create(float d, int dr, int dg, int db) { return new TintBy(d, dr, dg, db); }
// The ends are deliberately not limited here; the clamp in update does that. Adding 100 to a
// channel at 200 therefore reaches 255 at t = 0.55 and stays there.
void TintBy::startWithTarget(Node* target) {
    TintTo::startWithTarget(target);
    er_ = sr_ + dr_;
    eg_ = sg_ + dg_;
    eb_ = sb_ + db_;
}

Blink* Blink::create(float d, int times) { return new Blink(d, times); }
void Blink::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    startVisible_ = target->isVisible();
}
// Each slice shows the opposite visibility first, then the starting one. With two blinks a slice
// is 0.5, so t = 0.1 is toggled and t = 0.3 is back. The early exit also keeps a count of zero out
// of the division.
void Blink::update(float t) {
    if (t >= 1.0f || times_ <= 0) {
        target_->setVisible(startVisible_);
        return;
    }
    float slice = 1.0f / times_;
    float m = std::fmod(t, slice);
    target_->setVisible(m > slice / 2 ? startVisible_ : !startVisible_);
}
// A blink cut short could leave the node in its toggled state, so visibility is restored first.
// This must precede the base call, which sets the flag tested here; the null check covers an
// action that was never started.
void Blink::stop() {
    if (target_ && !done_) target_->setVisible(startVisible_);
    IntervalAction::stop();
}

ProgressFromTo* ProgressFromTo::create(float d, float from, float to) {
    return new ProgressFromTo(d, from, to);
}
// On a node that is not a ProgressTimer this writes nothing, yet the duration still runs.
void ProgressFromTo::update(float t) {
    if (auto* p = dynamic_cast<ProgressTimer*>(target_)) p->setPercentage(from_ + (to_ - from_) * t);
}

ProgressTo* ProgressTo::create(float d, float to) { return new ProgressTo(d, to); }
void ProgressTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    if (auto* p = dynamic_cast<ProgressTimer*>(target)) from_ = p->getPercentage();
}
void ProgressTo::update(float t) {
    if (auto* p = dynamic_cast<ProgressTimer*>(target_)) p->setPercentage(from_ + (to_ - from_) * t);
}

// ---------------------------------------------------------------- sequence

Sequence* Sequence::create(std::initializer_list<Action*> parts) {
    return create(std::vector<Action*>(parts));
}
// Null entries are skipped, so they take neither a place nor time in the sequence.
Sequence* Sequence::create(const std::vector<Action*>& parts) {
    auto* s = new Sequence();
    for (Action* a : parts)
        if (a) s->parts_.emplace_back(a);
    return s;
}
void Sequence::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    index_ = 0;
    partStarted_ = false;
    if (!parts_.empty()) {
        parts_[0]->startWithTarget(target);
        partStarted_ = true;
    }
}
// Several parts can run in one step: with parts of 0.1 and 0.2 and a dt of 0.15, the first returns
// 0.05 and the second starts at once with it. Later parts start only here, so they capture the
// values left by the earlier ones. An empty sequence finishes on its first step and returns all of
// dt.
float Sequence::step(float dt) {
    // A callback in a part may release the last outside reference to this sequence; this one keeps
    // the members valid until the return.
    RefPtr<Sequence> keep(this);
    float left = dt;
    while (index_ < parts_.size()) {
        Action* part = parts_[index_].get();
        if (!partStarted_) {
            part->startWithTarget(target_);
            partStarted_ = true;
        }
        left = part->step(left);
        if (done_) return 0;  // stopped from inside the part (a callback that stops its node)
        if (!part->isDone()) return 0;
        ++index_;
        partStarted_ = false;
    }
    done_ = true;
    return left;
}
// Only a part that has started is stopped, which lets it clean up, as Blink does with visibility.
void Sequence::stop() {
    if (index_ < parts_.size() && partStarted_) parts_[index_]->stop();
    Action::stop();
}
// One endless part makes the whole endless, reported as -1 and not added into the sum.
float Sequence::getDuration() const {
    float d = 0;
    for (auto& p : parts_) {
        if (p->getDuration() < 0) return -1;
        d += p->getDuration();
    }
    return d;
}

// ---------------------------------------------------------------- spawn

Spawn* Spawn::create(std::initializer_list<Action*> parts) {
    auto* s = new Spawn();
    for (Action* a : parts)
        if (a) s->parts_.emplace_back(a);
    return s;
}
void Spawn::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    for (auto& p : parts_) p->startWithTarget(target);
}
// Unfinished parts all get the full dt. The remainder comes from the spawn's own clock, since
// parts end at different times: with parts of 0.2 and 0.5 and 0.52 elapsed, it is 0.02.
float Spawn::step(float dt) {
    RefPtr<Spawn> keep(this);
    elapsed_ += dt;
    bool all = true;
    for (auto& p : parts_) {
        if (!p->isDone()) p->step(dt);
        // A part's callback may have stopped the spawn, in which case the remaining parts must not
        // be stepped.
        if (done_) return 0;
        if (!p->isDone()) all = false;
    }
    if (!all) return 0;
    done_ = true;
    return static_cast<float>(std::max(0.0, elapsed_ - std::max(0.0f, getDuration())));
}
void Spawn::stop() {
    for (auto& p : parts_)
        if (!p->isDone()) p->stop();
    Action::stop();
}
float Spawn::getDuration() const {
    float d = 0;
    for (auto& p : parts_) {
        if (p->getDuration() < 0) return -1;
        d = std::max(d, p->getDuration());
    }
    return d;
}

// ---------------------------------------------------------------- repeat

Repeat* Repeat::create(Action* inner, unsigned times) {
    auto* r = new Repeat();
    r->inner_ = inner;
    r->times_ = times;
    return r;
}
// Zero rounds means done at once, without starting the inner action; step then gives back its
// whole dt.
void Repeat::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_rounds_ = 0;
    if (times_ == 0) {
        done_ = true;
        return;
    }
    inner_->startWithTarget(target);
}
// With an inner duration of 0.1, three rounds and a dt of 0.25, two rounds complete and the third
// begins with 0.05. The inner action is restarted before the zero-duration exit, so the next step
// finds it ready.
float Repeat::step(float dt) {
    RefPtr<Repeat> keep(this);
    if (done_) return dt;
    float left = dt;
    while (true) {
        left = inner_->step(left);
        if (done_) return 0;
        if (!inner_->isDone()) return 0;
        if (++done_rounds_ >= times_) {
            done_ = true;
            return left;
        }
        inner_->startWithTarget(target_);
        // A round with no duration takes a step of its own.
        if (inner_->getDuration() <= 0) return 0;
    }
}
void Repeat::stop() {
    if (!inner_->isDone()) inner_->stop();
    Action::stop();
}
float Repeat::getDuration() const {
    float d = inner_->getDuration();
    return d < 0 ? -1 : d * times_;
}

RepeatForever* RepeatForever::create(Action* inner) {
    auto* r = new RepeatForever();
    r->inner_ = inner;
    return r;
}
void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}
// Leftover time flows into the next round, so the loop keeps its rhythm at uneven frame times. A
// round without duration ends the step, as it would otherwise use no time and spin; the guard caps
// very short rounds at 1000 per step and drops the time still left.
float RepeatForever::step(float dt) {
    RefPtr<RepeatForever> keep(this);
    float left = dt;
    for (int guard = 0; guard < 1000; ++guard) {
        left = inner_->step(left);
        if (done_ || !inner_->isDone()) return 0;
        inner_->startWithTarget(target_);
        if (inner_->getDuration() <= 0) return 0;
    }
    return 0;
}
void RepeatForever::stop() {
    if (!inner_->isDone()) inner_->stop();
    Action::stop();
}

// ---------------------------------------------------------------- easing

namespace {

// Four parabolas that meet at 1, with lows of 0, 0.75, 0.9375 and 0.984375. At t = 1/2.75 the
// first gives 7.5625 / 7.5625 = 1, and the second starts from there. Changing one constant breaks
// the joins.
float bounceTime(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

}  // namespace

// A param of zero or less selects the default: rate 2 for In, Out and InOut, period 0.3 for the
// elastic kinds, or 0.45 for ElasticInOut. Other kinds ignore it. Back and elastic results may
// leave 0 to 1.
float ease(Easing kind, float t, float param) {
    constexpr float kOvershoot = 1.70158f;
    float period = param > 0 ? param : 0.3f;
    switch (kind) {
        case Easing::Linear:
            return t;
        case Easing::In:
            return std::pow(t, param > 0 ? param : 2);
        case Easing::Out:
            return std::pow(t, 1 / (param > 0 ? param : 2));
        // Two mirrored halves that meet at 0.5 when t is 0.5, whatever the rate.
        case Easing::InOut: {
            float rate = param > 0 ? param : 2;
            float u = t * 2;
            return u < 1 ? 0.5f * std::pow(u, rate) : 1 - 0.5f * std::pow(2 - u, rate);
        }
        case Easing::SineIn:
            return 1 - std::cos(t * kPi / 2);
        case Easing::SineOut:
            return std::sin(t * kPi / 2);
        case Easing::SineInOut:
            return -0.5f * (std::cos(kPi * t) - 1);
        case Easing::QuadIn:
            return t * t;
        case Easing::QuadOut:
            return -t * (t - 2);
        case Easing::QuadInOut: {
            float u = t * 2;
            if (u < 1) return 0.5f * u * u;
            --u;
            return -0.5f * (u * (u - 2) - 1);
        }
        case Easing::CubicIn:
            return t * t * t;
        case Easing::CubicOut: {
            float u = t - 1;
            return u * u * u + 1;
        }
        case Easing::CubicInOut: {
            float u = t * 2;
            if (u < 1) return 0.5f * u * u * u;
            u -= 2;
            return 0.5f * (u * u * u + 2);
        }
        case Easing::ExpoIn:
            // The power alone would give about 0.001 at t = 0, so the endpoint is set exactly;
            // ExpoOut does the same at 1.
            return t == 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
        case Easing::ExpoOut:
            return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Easing::ExpoInOut: {
            if (t == 0 || t == 1) return t;
            float u = t * 2;
            if (u < 1) return 0.5f * std::pow(2.0f, 10 * (u - 1));
            return 0.5f * (2 - std::pow(2.0f, -10 * (u - 1)));
        }
        // Pulls back before moving forward: t = 0.5 gives about -0.088. BackOut mirrors it, with
        // about 1.088 at the same point.
        case Easing::BackIn:
            return t * t * ((kOvershoot + 1) * t - kOvershoot);
        case Easing::BackOut: {
            float u = t - 1;
            return u * u * ((kOvershoot + 1) * u + kOvershoot) + 1;
        }
        case Easing::BackInOut: {
            float o = kOvershoot * 1.525f;
            float u = t * 2;
            if (u < 1) return (u * u * ((o + 1) * u - o)) / 2;
            u -= 2;
            return (u * u * ((o + 1) * u + o)) / 2 + 1;
        }
        case Easing::ElasticIn: {
            if (t == 0 || t == 1) return t;
            // A quarter-period shift puts the sine at -1 when u is 0, so the curve arrives at
            // exactly 1.
            float s = period / 4;
            float u = t - 1;
            return -std::pow(2.0f, 10 * u) * std::sin((u - s) * kPi * 2 / period);
        }
        case Easing::ElasticOut: {
            if (t == 0 || t == 1) return t;
            float s = period / 4;
            return std::pow(2.0f, -10 * t) * std::sin((t - s) * kPi * 2 / period) + 1;
        }
        case Easing::ElasticInOut: {
            if (t == 0 || t == 1) return t;
            float p = param > 0 ? param : 0.3f * 1.5f;
            float s = p / 4;
            float u = t * 2 - 1;
            if (u < 0) return -0.5f * std::pow(2.0f, 10 * u) * std::sin((u - s) * kPi * 2 / p);
            return std::pow(2.0f, -10 * u) * std::sin((u - s) * kPi * 2 / p) * 0.5f + 1;
        }
        case Easing::BounceIn:
            return 1 - bounceTime(1 - t);
        case Easing::BounceOut:
            return bounceTime(t);
        case Easing::BounceInOut:
            if (t < 0.5f) return (1 - bounceTime(1 - t * 2)) * 0.5f;
            return bounceTime(t * 2 - 1) * 0.5f + 0.5f;
    }
    return t;
}

// The duration is read once, here. The null test is needed because this initializer runs before
// the body of the constructor could check anything.
EaseAction::EaseAction(IntervalAction* inner, Easing kind, float param)
    : IntervalAction(inner ? inner->getDuration() : 0), inner_(inner), kind_(kind), param_(param) {}

EaseAction* EaseAction::create(IntervalAction* inner, Easing kind, float param) {
    assert(inner && "an easing needs an action to ease");
    return new EaseAction(inner, kind, param);
}
void EaseAction::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    inner_->startWithTarget(target);
}
// Only the inner update is called, never its step, so the inner clock stays unused. Progress above
// 1, as from an enclosing easing that overshoots, is treated as 1.
void EaseAction::update(float t) { inner_->update(t >= 1 ? ease(kind_, 1, param_) : ease(kind_, t, param_)); }
void EaseAction::stop() {
    // The inner action is not stepped and so never marks itself done; this call does, and lets it
    // clean up.
    inner_->stop();
    IntervalAction::stop();
}

}  // namespace eng
