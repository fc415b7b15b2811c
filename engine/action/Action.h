// Actions: timed changes of a node's properties, run by the action pass once per frame.
//
// An interval action adds dt to its elapsed time at each step and applies t = min(1, elapsed /
// duration); it is done when elapsed reaches its duration, and hands the time it did not use to
// whatever comes next (a sequence's next part). Instant actions act on their first step, never
// inside runAction. Actions are reference counted; `create` functions return objects owned by the
// release pool until a node runs them.
#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

class Node;

class Action : public Ref {
public:
    // Binds the action to its node and captures start values.
    virtual void startWithTarget(Node* target);
    // Advances by dt; returns the time not used when the action ended within this step, else 0.
    virtual float step(float dt) = 0;
    // Ends the action at once (it is then done and no longer counts as running).
    virtual void stop();
    bool isDone() const { return done_; }
    Node* getTarget() const { return target_; }
    // Seconds; a forever action reports a negative duration.
    virtual float getDuration() const { return 0; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // Engine internal: the first action pass that may step it (set by runAction).
    unsigned long firstPass = 0;

protected:
    Action() = default;
    Node* target_ = nullptr;
    bool done_ = false;
    int tag_ = -1;
};

// Drives a progress t from 0 to 1 over its duration.
class IntervalAction : public Action {
public:
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    float getDuration() const override { return duration_; }
    // Applies progress t in [0, 1] (eased progress may leave that range).
    virtual void update(float t) = 0;

protected:
    explicit IntervalAction(float duration) : duration_(duration < 0 ? 0 : duration) {}
    float duration_;
    double elapsed_ = 0;
};

// Acts once, on its first step.
class InstantAction : public IntervalAction {
public:
    void update(float t) override;

protected:
    InstantAction() : IntervalAction(0) {}
    virtual void execute() = 0;
    bool fired_ = false;

public:
    void startWithTarget(Node* target) override;
};

// ---------------------------------------------------------------- instant actions

class CallFunc : public InstantAction {
public:
    static CallFunc* create(std::function<void()> fn);

protected:
    void execute() override;

private:
    std::function<void()> fn_;
};

class Show : public InstantAction {
public:
    static Show* create() { return new Show(); }

protected:
    void execute() override;
};

class Hide : public InstantAction {
public:
    static Hide* create() { return new Hide(); }

protected:
    void execute() override;
};

class ToggleVisibility : public InstantAction {
public:
    static ToggleVisibility* create() { return new ToggleVisibility(); }

protected:
    void execute() override;
};

class Place : public InstantAction {
public:
    static Place* create(Vec2 p);

protected:
    void execute() override;

private:
    Vec2 pos_;
};

class RemoveSelf : public InstantAction {
public:
    static RemoveSelf* create(bool cleanup = true);

protected:
    void execute() override;

private:
    bool cleanup_ = true;
};

class FlipX : public InstantAction {
public:
    static FlipX* create(bool flip);

protected:
    void execute() override;

private:
    bool flip_ = false;
};

class FlipY : public InstantAction {
public:
    static FlipY* create(bool flip);

protected:
    void execute() override;

private:
    bool flip_ = false;
};

// ---------------------------------------------------------------- interval actions

class DelayTime : public IntervalAction {
public:
    static DelayTime* create(float d) { return new DelayTime(d); }
    void update(float) override {}

private:
    explicit DelayTime(float d) : IntervalAction(d) {}
};

class MoveBy : public IntervalAction {
public:
    static MoveBy* create(float d, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveBy(float d, Vec2 delta) : IntervalAction(d), delta_(delta) {}
    Vec2 delta_, start_;
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float d, Vec2 pos);
    void startWithTarget(Node* target) override;

private:
    MoveTo(float d, Vec2 pos) : MoveBy(d, {}), end_(pos) {}
    Vec2 end_;
};

class JumpBy : public IntervalAction {
public:
    static JumpBy* create(float d, Vec2 delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    JumpBy(float d, Vec2 delta, float h, int j) : IntervalAction(d), delta_(delta), height_(h), jumps_(j) {}
    Vec2 delta_, start_;
    float height_;
    int jumps_;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float d, Vec2 pos, float height, int jumps);
    void startWithTarget(Node* target) override;

private:
    JumpTo(float d, Vec2 pos, float h, int j) : JumpBy(d, {}, h, j), end_(pos) {}
    Vec2 end_;
};

class ScaleTo : public IntervalAction {
public:
    static ScaleTo* create(float d, float s) { return new ScaleTo(d, s, s); }
    static ScaleTo* create(float d, float sx, float sy) { return new ScaleTo(d, sx, sy); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo(float d, float sx, float sy) : IntervalAction(d), endX_(sx), endY_(sy) {}
    float startX_ = 1, startY_ = 1, endX_, endY_;
    bool relative_ = false;
};

class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float d, float s) { return new ScaleBy(d, s, s); }
    static ScaleBy* create(float d, float sx, float sy) { return new ScaleBy(d, sx, sy); }
    void startWithTarget(Node* target) override;

private:
    ScaleBy(float d, float sx, float sy) : ScaleTo(d, sx, sy), byX_(sx), byY_(sy) {}
    float byX_, byY_;
};

class RotateBy : public IntervalAction {
public:
    static RotateBy* create(float d, float deg);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateBy(float d, float deg) : IntervalAction(d), delta_(deg) {}
    float delta_, start_ = 0;
};

// Turns the shorter way round to the given angle and ends exactly on it (the start is taken as
// the equivalent angle on the near side, which looks the same).
class RotateTo : public RotateBy {
public:
    static RotateTo* create(float d, float deg);
    void startWithTarget(Node* target) override;

private:
    RotateTo(float d, float deg) : RotateBy(d, 0), end_(deg) {}
    float end_;
};

class FadeTo : public IntervalAction {
public:
    static FadeTo* create(float d, float opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(float d, float opacity) : IntervalAction(d), end_(opacity) {}
    float start_ = 255, end_;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float d) { return new FadeIn(d); }

private:
    explicit FadeIn(float d) : FadeTo(d, 255) {}
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float d) { return new FadeOut(d); }

private:
    explicit FadeOut(float d) : FadeTo(d, 0) {}
};

class TintTo : public IntervalAction {
public:
    static TintTo* create(float d, uint8_t r, uint8_t g, uint8_t b);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    TintTo(float d, float r, float g, float b) : IntervalAction(d), er_(r), eg_(g), eb_(b) {}
    float sr_ = 255, sg_ = 255, sb_ = 255, er_, eg_, eb_;
};

class TintBy : public TintTo {
public:
    static TintBy* create(float d, int dr, int dg, int db);
    void startWithTarget(Node* target) override;

private:
    TintBy(float d, int dr, int dg, int db) : TintTo(d, 0, 0, 0), dr_(dr), dg_(dg), db_(db) {}
    int dr_, dg_, db_;
};

// Toggles visibility `times` times; ends with the visibility it started with.
class Blink : public IntervalAction {
public:
    static Blink* create(float d, int times);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    Blink(float d, int times) : IntervalAction(d), times_(times) {}
    int times_;
    bool startVisible_ = true;
};

// Drives a ProgressTimer's percentage.
class ProgressFromTo : public IntervalAction {
public:
    static ProgressFromTo* create(float d, float from, float to);
    void update(float t) override;

private:
    ProgressFromTo(float d, float from, float to) : IntervalAction(d), from_(from), to_(to) {}
    float from_, to_;
};

class ProgressTo : public IntervalAction {
public:
    static ProgressTo* create(float d, float to);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    ProgressTo(float d, float to) : IntervalAction(d), to_(to) {}
    float from_ = 0, to_;
};

// ---------------------------------------------------------------- composition

// Its first part starts (captures its start values) with the sequence; each later part when its
// turn comes.
class Sequence : public Action {
public:
    static Sequence* create(std::initializer_list<Action*> parts);
    static Sequence* create(const std::vector<Action*>& parts);
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    void stop() override;
    float getDuration() const override;

private:
    std::vector<RefPtr<Action>> parts_;
    size_t index_ = 0;
    bool partStarted_ = false;
};

// Runs its parts together; lasts as long as the longest.
class Spawn : public Action {
public:
    static Spawn* create(std::initializer_list<Action*> parts);
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    void stop() override;
    float getDuration() const override;

private:
    std::vector<RefPtr<Action>> parts_;
    double elapsed_ = 0;
};

class Repeat : public Action {
public:
    static Repeat* create(Action* inner, unsigned times);
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    void stop() override;
    float getDuration() const override;

private:
    RefPtr<Action> inner_;
    unsigned times_ = 1, done_rounds_ = 0;
};

class RepeatForever : public Action {
public:
    static RepeatForever* create(Action* inner);
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    void stop() override;
    float getDuration() const override { return -1; }

private:
    RefPtr<Action> inner_;
};

// ---------------------------------------------------------------- easing

enum class Easing {
    Linear,
    In,
    Out,
    InOut,  // rate-based polynomial easing
    SineIn,
    SineOut,
    SineInOut,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    ExpoIn,
    ExpoOut,
    ExpoInOut,
    BackIn,
    BackOut,
    BackInOut,
    ElasticIn,
    ElasticOut,
    ElasticInOut,
    BounceIn,
    BounceOut,
    BounceInOut,
};

// The eased value of t in [0, 1]; `param` is the rate (In/Out/InOut) or the period (elastic).
float ease(Easing kind, float t, float param = 0);

// Wraps an interval action and feeds it eased progress (the inner action must not be null).
class EaseAction : public IntervalAction {
public:
    static EaseAction* create(IntervalAction* inner, Easing kind, float param = 0);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    EaseAction(IntervalAction* inner, Easing kind, float param);
    RefPtr<IntervalAction> inner_;
    Easing kind_;
    float param_;
};

// Short names for the easings the game uses.
inline EaseAction* EaseBackIn(IntervalAction* a) { return EaseAction::create(a, Easing::BackIn); }
inline EaseAction* EaseBackOut(IntervalAction* a) { return EaseAction::create(a, Easing::BackOut); }
inline EaseAction* EaseBackInOut(IntervalAction* a) { return EaseAction::create(a, Easing::BackInOut); }
inline EaseAction* EaseElasticIn(IntervalAction* a, float period = 0.3f) {
    return EaseAction::create(a, Easing::ElasticIn, period);
}
inline EaseAction* EaseElasticOut(IntervalAction* a, float period = 0.3f) {
    return EaseAction::create(a, Easing::ElasticOut, period);
}
inline EaseAction* EaseElasticInOut(IntervalAction* a, float period = 0.3f) {
    return EaseAction::create(a, Easing::ElasticInOut, period);
}
inline EaseAction* EaseSineIn(IntervalAction* a) { return EaseAction::create(a, Easing::SineIn); }
inline EaseAction* EaseSineOut(IntervalAction* a) { return EaseAction::create(a, Easing::SineOut); }
inline EaseAction* EaseSineInOut(IntervalAction* a) { return EaseAction::create(a, Easing::SineInOut); }
inline EaseAction* EaseQuadraticActionIn(IntervalAction* a) { return EaseAction::create(a, Easing::QuadIn); }
inline EaseAction* EaseQuadraticActionOut(IntervalAction* a) {
    return EaseAction::create(a, Easing::QuadOut);
}
inline EaseAction* EaseQuadraticActionInOut(IntervalAction* a) {
    return EaseAction::create(a, Easing::QuadInOut);
}
inline EaseAction* EaseCubicActionIn(IntervalAction* a) { return EaseAction::create(a, Easing::CubicIn); }
inline EaseAction* EaseCubicActionOut(IntervalAction* a) { return EaseAction::create(a, Easing::CubicOut); }
inline EaseAction* EaseCubicActionInOut(IntervalAction* a) {
    return EaseAction::create(a, Easing::CubicInOut);
}
inline EaseAction* EaseExponentialIn(IntervalAction* a) { return EaseAction::create(a, Easing::ExpoIn); }
inline EaseAction* EaseExponentialOut(IntervalAction* a) { return EaseAction::create(a, Easing::ExpoOut); }
inline EaseAction* EaseExponentialInOut(IntervalAction* a) {
    return EaseAction::create(a, Easing::ExpoInOut);
}
inline EaseAction* EaseBounceIn(IntervalAction* a) { return EaseAction::create(a, Easing::BounceIn); }
inline EaseAction* EaseBounceOut(IntervalAction* a) { return EaseAction::create(a, Easing::BounceOut); }
inline EaseAction* EaseBounceInOut(IntervalAction* a) { return EaseAction::create(a, Easing::BounceInOut); }
inline EaseAction* EaseIn(IntervalAction* a, float rate) { return EaseAction::create(a, Easing::In, rate); }
inline EaseAction* EaseOut(IntervalAction* a, float rate) { return EaseAction::create(a, Easing::Out, rate); }
inline EaseAction* EaseInOut(IntervalAction* a, float rate) {
    return EaseAction::create(a, Easing::InOut, rate);
}

}  // namespace eng
