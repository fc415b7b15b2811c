// The overlay that shows the child what to do next: a hand that taps on the spot to touch, an
// arrow that bounces towards where a tool should go, a ring that pulses around a target.
//
// Hint sprites are never removed: hiding one parks it far outside the screen. Every show stops
// the sprite's previous hint first, so showing twice restarts the hint instead of stacking it.
// Positions are in the hint layer's space, which sits at the level's origin.
#pragma once

#include "engine/Engine.h"

class HintAnimation : public eng::Layer {
public:
    // Where hidden hints wait: hand and ring at kParkedFar, arrow and tap hand at kParked, and
    // everything at kParkedSetUp until a first hint.
    static constexpr eng::Vec2 kParked{10000, 10000};
    static constexpr eng::Vec2 kParkedFar{10000, 100000};
    static constexpr eng::Vec2 kParkedSetUp{1000000, 1000000};
    static constexpr int kArrowZ = 20;
    static constexpr int kRingZ = 100000;

    static HintAnimation* create();
    bool init() override;

    // --- what the levels use
    // The hand taps on pos (its fingertip) endlessly, starting after delay.
    void ShowTapHintHand(eng::Vec2 pos, float rotation, float delay);
    // The arrow bounces endlessly from pos by the offset of the direction code (0 to 7; any other
    // code keeps it still), starting after delay.
    void ShowArrowHint(eng::Vec2 pos, float rotation, float delay, int direction);
    void HideArrowHint();
    void HideHint();
    // The ring pulses around pos at once and shows itself after delay.
    void RoundHint(eng::Vec2 pos, float delay);
    void HideRoundHint();

    // --- the rest of the overlay's repertoire
    void OneWayHintAnimation(float delay, float x1, float y1, float x2, float y2, int times, int duration);
    void TwoWayHintAnimation(float delay, float x1, float y1, float x2, float y2, int times, int duration);
    void OneWayArrowHint(float delay, float rotation, float x1, float y1, float x2, float y2, int times,
                         int duration);
    void TwoWayArrowHint(float delay, float rotation, eng::Vec2 a, eng::Vec2 b, int times, int duration);
    void RoundWayArrowHint(float delay, float rotation, float x, float y, int times, int duration);
    void ShowTapHintArrow(eng::Vec2 pos, float rotation, float delay);
    void BlinkHint(eng::Vec2 pos, int times);
    void BlinkHint(eng::Vec2 pos, float delay, int times);
    void RoundHint_small(eng::Vec2 pos, float delay);
    // An endless pulse of any node, and its end (the scale goes back to 1).
    void setScalingEffect(eng::Node* node);
    void StopScalingEffect(eng::Node* node);

    // The bounce offset of a direction code.
    static eng::Vec2 arrowOffset(int direction);

    eng::Sprite* getHand() const { return hand; }
    eng::Sprite* getRing() const { return ring; }
    eng::Sprite* getTapHand() const { return tapHand; }
    eng::Sprite* getArrow() const { return arrow; }

private:
    // The ring pulse of RoundHint at a given size (visible scale, smallest scale of the pulse).
    void pulseRing(eng::Vec2 pos, float delay, float startScale, float shownScale, float smallScale);
    // Parks the tap sprite (hand or arrow) and starts its delayed endless pulse.
    void startTapPulse(eng::Sprite* sprite, eng::Vec2 anchor, eng::Vec2 pos, float rotation, float delay,
                       eng::Action* pulse);

    eng::Sprite* hand = nullptr;
    eng::Sprite* ring = nullptr;
    eng::Sprite* tapHand = nullptr;
    eng::Sprite* arrow = nullptr;
};
