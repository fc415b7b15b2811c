// Rubbing a tool over a target: each touch move whose test point lies in the target's box
// changes the target's opacity by a step (the byte arithmetic every level uses: the new value is
// old + step truncated toward zero and kept in 0..255, so +1.5 adds 1 and -1.5 takes 2), may
// play a rub sound throttled by a cool-down, and ends the rub at a threshold.
//
// A level writes its rubs as a table of RubRule rows over its own members, defined in its own
// class scope so the rows may name private sprites:
//
//     const RubRule<SpaView> SpaView::kRubs[] = {
//         {&SpaView::soapFoam, {0.5f, 1, {0, -25}}, +1.5f, RubEnd::AtLeast, 241, "shampoo rub.mp3", 2.0f},
//         ...
//     };
//     switch (rub(*this, kRubs[step], draggedTool.sprite())) { ... }
#pragma once

#include "engine/Engine.h"
#include "game/toolkit/HitTest.h"

enum class RubEnd { AtLeast, AtMost };
enum class RubResult { Missed, Rubbed, Done };

// old + step truncated toward zero, kept in 0..255.
int stepOpacity(int opacity, float step);
// Whether a value has reached a threshold in the rule's direction.
bool rubReached(int value, RubEnd end, int threshold);
// Plays the file when the clock node runs no action, then runs a plain delay of coolDown on the
// clock. Returns whether it played.
bool PlayWithCoolDown(eng::Node* clock, const char* file, float coolDown);

template <class Level>
struct RubRule {
    eng::Sprite* Level::*target;
    BoxPoint test;          // the point of the dragged tool's box that must lie in the target
    float perMove;          // the target's opacity step per qualifying move
    RubEnd end;             // the rub is done when the opacity is at least / at most...
    int threshold;          // ...this
    const char* sound = nullptr;           // the rub sound, or none (a loop plays instead)
    float coolDown = 0;                    // seconds between two rub sounds
    eng::Sprite* Level::*clock = nullptr;  // the node whose idle state throttles it (null: target)
    eng::Sprite* Level::*also = nullptr;   // a second picture that changes with each move
    float alsoPerMove = 0;
};

// One touch move of a rub: Missed when the test point is outside the target, else the target
// (and the second picture) step, the rub sound may play, and Done tells that the threshold is
// reached.
template <class Level>
RubResult rub(Level& level, const RubRule<Level>& rule, const eng::Node* tool) {
    eng::Sprite* target = level.*rule.target;
    if (!tool || !target || !boxContains(target, boxPoint(tool, rule.test))) return RubResult::Missed;
    target->setOpacity(stepOpacity(target->getOpacity(), rule.perMove));
    if (rule.also) {
        eng::Sprite* also = level.*rule.also;
        also->setOpacity(stepOpacity(also->getOpacity(), rule.alsoPerMove));
    }
    if (rule.sound) PlayWithCoolDown(rule.clock ? level.*rule.clock : target, rule.sound, rule.coolDown);
    return rubReached(target->getOpacity(), rule.end, rule.threshold) ? RubResult::Done : RubResult::Rubbed;
}
