// The copy of a tool that follows the child's finger. The level keeps one DraggedTool as a plain
// member; the copy itself is a sprite child of the level (z 100 by default, tagged with the
// step) and removes itself when it is dropped or flies off, so nothing keeps a pointer to a
// removed copy: sprite() is null whenever no tool is held.
//
// While a tool is held a new touch must pick nothing (levels test isHolding() before picking):
// a second pick would orphan the first copy and leave its slot hidden and taken for good.
#pragma once

#include <functional>
#include <string>

#include "engine/Engine.h"

namespace eng {
class ParticleSystem;
}

class DraggedTool {
public:
    struct Pick {
        eng::Node* parent = nullptr;  // the level layer (owns the copy and its loop)
        eng::Sprite* slot = nullptr;  // hidden and tagged 10 while its copy is held
        int step = 0;                 // the copy's tag
        eng::Vec2 touch;              // the touch point in the parent's space
        std::string held;             // the picture while dragged ("" keeps the slot's)
        eng::Vec2 offset{0, 50};      // the copy sits this far from the finger
        int z = 100;
    };

    // Takes the slot and puts its copy under the finger (the slot's texture, then the held
    // picture, whose size becomes the copy's box). Returns the copy.
    eng::Sprite* pick(const Pick& p);

    bool isHolding() const { return copy_ != nullptr; }
    eng::Sprite* sprite() const { return copy_; }
    eng::Sprite* slot() const { return slot_; }
    int step() const { return step_; }

    // Moves the copy to the touch point (parent space) plus its offset.
    void follow(eng::Vec2 touch);
    void setOffset(eng::Vec2 offset) { offset_ = offset; }

    // A looping sound that rides on the held tool; it stops when the tool is dropped or done.
    void loop(const std::string& file);
    void stopLoop();
    unsigned loopId() const { return loopId_; }
    // An emitter riding on the copy at a point of its own space.
    eng::ParticleSystem* addEmitter(const std::string& file, eng::Vec2 local, int z);

    // Lifted away from every target: the copy goes, the slot comes back (tag 0, visible).
    void dropBack();
    // The step is done: "pop_up_close.mp3" (its id in SoundExit), the copy moves by `by` over
    // t seconds, runs `after` (may be empty) and removes itself. The slot stays taken.
    void flyOff(eng::Vec2 by = {1000, 0}, float t = 0.5f, std::function<void()> after = {});
    // Used up where it was put (a strip, a pad): the copy goes at once; the slot stays taken.
    void consume();
    // The copy leaves the hand but stays where it is, for a sequence of its own (a bottle that
    // tips and pours, a food that is eaten); that sequence must end by removing it. The loop
    // stops and the slot stays taken. Returns the copy (null when nothing is held).
    eng::Sprite* letGo();

private:
    void release();

    eng::Node* owner_ = nullptr;
    eng::Sprite* copy_ = nullptr;  // a child of owner_; null once dropped or sent away
    eng::Sprite* slot_ = nullptr;
    int step_ = -1;
    eng::Vec2 offset_{0, 50};
    unsigned loopId_ = 0;
};
