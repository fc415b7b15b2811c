/*
 * Drives four reusable sprites through delayed sequences of moves, fades and scalings. Position,
 * opacity, visibility, scale and anchor stay on a sprite when its hint is cut short, so a new hint
 * has to reset whatever an earlier one may have left behind. The tap hand is a sprite of its own,
 * while the travelling and blinking hints share the other hand, and all arrow hints share one
 * arrow. The sprites exist only after init has succeeded, so no hint may be asked for before that.
 */
#include "game/toolkit/HintAnimation.h"

#include "game/frame/SceneFrame.h"
#include "game/toolkit/Helpers.h"

using namespace eng;

namespace {
constexpr float kArrowBounce = 0.5f;
constexpr float kBounceReach = 15;
// Marks the pulse of setScalingEffect so that it can be stopped without touching the node's other
// actions.
constexpr int kScalingEffectTag = 0x5ca1e;
// The one-way hand rides this far right of the path so the fingertip, not the palm, follows it.
constexpr float kHandSide = 50;

// A fade of zero length works as a "set opacity" step that can sit at an exact place in a
// sequence.
Action* now(float opacity) { return FadeTo::create(0, opacity); }
// Repeat counts come in as int; a count below 1 repeats nothing instead of wrapping round.
Action* repeatTimes(Action* once, int times) { return Repeat::create(once, times > 0 ? times : 0); }
}  // namespace

HintAnimation* HintAnimation::create() { return SceneFrame::makeLayer<HintAnimation>(); }

// The hand is built before the tap hand, which borrows its texture. Hand and ring wait at opacity
// 0 and the tap hand waits invisible, so the hints have to undo different kinds of hiding.
bool HintAnimation::init() {
    if (!Layer::init()) return false;
    hand = createSprite(this, "Common_Indication_Hand.png", kParkedSetUp);
    hand->setOpacity(0);
    ring = createSprite(this, "Common_Indication_Round.png", kParkedSetUp);
    ring->setOpacity(0);
    tapHand = createSprite(this, hand->getTexture(), {0, 0}, 0);
    tapHand->setAnchorPoint({0, 1});
    tapHand->setVisible(false);
    arrow = createSprite(this, "Common_ArrowIndication.png", kParked, kArrowZ);
    return true;
}

Vec2 HintAnimation::arrowOffset(int direction) {
    // The bounce of each direction code: down, up, right, left, then the four diagonals.
    constexpr float d = kBounceReach;
    constexpr Vec2 kOffsets[] = {{0, -d}, {0, d}, {d, 0}, {-d, 0}, {-d, -d}, {d, d}, {d, -d}, {-d, d}};
    constexpr int kCodes = sizeof(kOffsets) / sizeof(kOffsets[0]);
    // Code 2 gives {15, 0}, a bounce to the right; 8 or -1 gives no offset.
    return direction >= 0 && direction < kCodes ? kOffsets[direction] : Vec2{0, 0};
}

void HintAnimation::startTapPulse(Sprite* sprite, Vec2 anchor, Vec2 pos, float rotation, float delay,
                                  Action* pulse) {
    sprite->stopAllActions();
    sprite->setVisible(false);
    // A restart mid-tap must not keep the pressed-in size.
    sprite->setScale(1);
    // The anchor is the point that lands on pos and stays fixed while the sprite scales, so the
    // pulse shrinks towards the touched spot.
    sprite->setAnchorPoint(anchor);
    sprite->setRotation(rotation);
    sprite->setPosition(pos);
    // Shown at full opacity: an arrow may still be faded out by an earlier two-way hint.
    sprite->runAction(
        Sequence::create({DelayTime::create(delay), Show::create(), now(255), RepeatForever::create(pulse)}));
}

// One tap takes 1 s: 0.3 in, 0.1 held, 0.3 out, 0.3 of rest. The top left corner of the picture
// stays on pos.
void HintAnimation::ShowTapHintHand(Vec2 pos, float rotation, float delay) {
    startTapPulse(tapHand, {0, 1}, pos, rotation, delay,
                  Sequence::create({ScaleTo::create(0.3f, 0.8f), DelayTime::create(0.1f),
                                    ScaleTo::create(0.3f, 1.0f), DelayTime::create(0.3f)}));
}

// Moves the arrow's anchor to its top middle. The other arrow hints do not set the anchor;
// HideHint puts it back to the centre.
void HintAnimation::ShowTapHintArrow(Vec2 pos, float rotation, float delay) {
    startTapPulse(arrow, {0.5f, 1}, pos, rotation, delay,
                  Sequence::create({ScaleTo::create(0.3f, 0.8f), ScaleTo::create(0.3f, 1.0f)}));
}

void HintAnimation::ShowArrowHint(Vec2 pos, float rotation, float delay, int direction) {
    arrow->stopAllActions();
    arrow->setRotation(rotation);
    // For pos {100, 200} and direction 1 the far end is {100, 215}; one bounce there and back
    // lasts 1 s.
    Vec2 reach = pos + arrowOffset(direction);
    // Shown at full opacity: a tap pulse or one-way trip cut short may have left it hidden, a
    // two-way or round-way hint faded out.
    arrow->runAction(
        Sequence::create({DelayTime::create(delay), Place::create(pos), Show::create(), now(255),
                          RepeatForever::create(Sequence::create(
                              {MoveTo::create(kArrowBounce, reach), MoveTo::create(kArrowBounce, pos)}))}));
}

// Only the place changes here; anchor, opacity and visibility stay as the last hint left them.
void HintAnimation::HideArrowHint() {
    arrow->stopAllActions();
    arrow->setPosition(kParked);
}

void HintAnimation::HideHint() {
    for (Sprite* s : {hand, ring}) {
        s->stopAllActions();
        s->setPosition(kParkedFar);
        s->setOpacity(0);
    }
    HideArrowHint();
    // Undoes the top-middle anchor of ShowTapHintArrow, which would otherwise shift later arrow
    // hints off their spot.
    arrow->setAnchorPoint({0.5f, 0.5f});
    tapHand->stopAllActions();
    tapHand->setPosition(kParked);
}

// Runs two actions side by side: one waits for delay and then reveals the ring, the other pulses
// from the start. RoundHint goes from scale 1 down to 0.3, then swings between 0.8 and 0.3, one
// swing taking 1.02 s.
void HintAnimation::pulseRing(Vec2 pos, float delay, float startScale, float shownScale, float smallScale) {
    ring->setScale(startScale);
    ring->stopAllActions();
    // getRing hands the sprite out, so it may sit under another parent; this layer can reorder
    // only its own children.
    if (ring->getParent() == this) reorderChild(ring, kRingZ);
    ring->runAction(Sequence::create(
        {DelayTime::create(delay), FadeTo::create(0.01f, 255), ScaleTo::create(0, shownScale)}));
    ring->setRotation(0);
    ring->setVisible(true);
    ring->setPosition(pos);
    ring->runAction(RepeatForever::create(
        Sequence::create({ScaleTo::create(0.5f, smallScale), DelayTime::create(0.01f),
                          ScaleTo::create(0.5f, shownScale), DelayTime::create(0.01f)})));
}

void HintAnimation::RoundHint(Vec2 pos, float delay) { pulseRing(pos, delay, 1.0f, 0.8f, 0.3f); }

void HintAnimation::RoundHint_small(Vec2 pos, float delay) { pulseRing(pos, delay, 0.5f, 0.4f, 0.1f); }

void HintAnimation::HideRoundHint() {
    ring->stopAllActions();
    ring->setPosition(kParkedFar);
    ring->setOpacity(0);
}

// After the last trip the hand is parked. With times 3 and duration 2 the trips take 3 * (2 + 0.2)
// = 6.6 s after the delay; with times 0 it is parked straight away.
void HintAnimation::OneWayHintAnimation(float delay, float x1, float y1, float x2, float y2, int times,
                                        int duration) {
    Vec2 from{x1 + kHandSide, y1};
    Vec2 to{x2 + kHandSide, y2};
    hand->stopAllActions();
    hand->setPosition(from);
    // The hand is hidden for the jump back to the start, so the child sees movement in one
    // direction only.
    Action* trip = Sequence::create({MoveTo::create(duration, to), Hide::create(), Place::create(from),
                                     DelayTime::create(0.2f), Show::create()});
    // Shown with the fade-in: a restart during the hidden jump back must not stay hidden.
    hand->runAction(Sequence::create({DelayTime::create(delay), Show::create(), now(255),
                                      repeatTimes(trip, times), Place::create(kParked)}));
}

// Goes there and back, 2 * duration a trip, without the sideways shift of the one-way hand.
// Afterwards the hand rests at the first point, still shown, until another call moves or hides it.
void HintAnimation::TwoWayHintAnimation(float delay, float x1, float y1, float x2, float y2, int times,
                                        int duration) {
    Vec2 a{x1, y1};
    Vec2 b{x2, y2};
    hand->stopAllActions();
    hand->setVisible(true);
    hand->setPosition(a);
    Action* trip = Sequence::create({MoveTo::create(duration, b), MoveTo::create(duration, a)});
    hand->runAction(Sequence::create({DelayTime::create(delay), now(255), repeatTimes(trip, times)}));
}

// Uses the given points as they are, without the hand's side shift, and parks the arrow at the
// end.
void HintAnimation::OneWayArrowHint(float delay, float rotation, float x1, float y1, float x2, float y2,
                                    int times, int duration) {
    Vec2 from{x1, y1};
    Vec2 to{x2, y2};
    arrow->stopAllActions();
    arrow->setRotation(rotation);
    arrow->setPosition(from);
    Action* trip = Sequence::create({MoveTo::create(duration, to), Hide::create(), Place::create(from),
                                     DelayTime::create(0.2f), Show::create()});
    arrow->runAction(Sequence::create({DelayTime::create(delay), Show::create(), now(255),
                                       repeatTimes(trip, times), Place::create(kParked)}));
}

// Ends by turning the arrow transparent where it stands instead of parking it, so a later arrow
// hint must restore the opacity.
void HintAnimation::TwoWayArrowHint(float delay, float rotation, Vec2 a, Vec2 b, int times, int duration) {
    arrow->stopAllActions();
    arrow->setVisible(true);
    arrow->setRotation(rotation);
    arrow->setPosition(a);
    Action* trip = Sequence::create({MoveTo::create(duration, b), MoveTo::create(duration, a)});
    arrow->runAction(
        Sequence::create({DelayTime::create(delay), now(255), repeatTimes(trip, times), now(0)}));
}

void HintAnimation::RoundWayArrowHint(float delay, float rotation, float x, float y, int times,
                                      int duration) {
    Vec2 home{x, y};
    arrow->stopAllActions();
    arrow->setVisible(true);
    arrow->setRotation(rotation);
    arrow->setPosition(home);
    // Seen from home the arrow passes {-85, 30}, {0, 50} and {85, 30}. The last leg is a MoveTo,
    // so each round ends exactly on home and rounding cannot add up. One round takes 4 * duration.
    Action* loop = Sequence::create({MoveBy::create(duration, {-85, 30}), MoveBy::create(duration, {85, 20}),
                                     MoveBy::create(duration, {85, -20}), MoveTo::create(duration, home)});
    arrow->runAction(
        Sequence::create({DelayTime::create(delay), now(255), repeatTimes(loop, times), now(0)}));
}

void HintAnimation::BlinkHint(Vec2 pos, int times) {
    hand->stopAllActions();
    hand->setVisible(true);
    hand->setPosition(pos);
    Action* blink = Sequence::create(
        {FadeIn::create(0.5f), DelayTime::create(0.5f), FadeOut::create(0.3f), DelayTime::create(0.2f)});
    hand->runAction(repeatTimes(blink, times));
}

void HintAnimation::BlinkHint(Vec2 pos, float delay, int times) {
    hand->stopAllActions();
    hand->setVisible(true);
    // Scale 0 keeps the hand unseen during the delay whatever its opacity; the zero-length ScaleTo
    // brings it back just before the first blink.
    hand->setScale(0);
    hand->setPosition(pos);
    Action* blink = Sequence::create(
        {FadeIn::create(0.3f), DelayTime::create(0.5f), FadeOut::create(0.2f), DelayTime::create(0.2f)});
    hand->runAction(
        Sequence::create({DelayTime::create(delay), ScaleTo::create(0, 1.0f), repeatTimes(blink, times)}));
}

void HintAnimation::setScalingEffect(Node* node) {
    if (!node) return;
    // Without this a second call would leave two pulses working on the same scale.
    node->stopAllActionsByTag(kScalingEffectTag);
    Action* pulse =
        RepeatForever::create(Sequence::create({ScaleTo::create(0.3f, 1.1f), ScaleTo::create(0.3f, 1.0f)}));
    pulse->setTag(kScalingEffectTag);
    node->runAction(pulse);
}

void HintAnimation::StopScalingEffect(Node* node) {
    if (!node) return;
    node->stopAllActionsByTag(kScalingEffectTag);
    // The pulse may stop at any size up to 1.1, so the scale is set back to 1, whatever it was
    // before the effect.
    node->setScale(1);
}
