// Whether a level can still be finished from where it stands, by touch: the soak asks this after
// its random phase in a level, the missing-asset smoke run after a level opened without one of
// its files.
//
// A level tells, from its own state (the step it is on, the tools or categories still to use),
// the next move that brings it closer to its end (`nextFinishMove`); `finishByTouch` plays those
// moves through the ordinary touch path until the setting panel's next button shows, and says why
// when it does not. Levels whose move is not known yet report so instead of passing unchecked.
#pragma once

#include <string>
#include <vector>

#include "engine/Engine.h"

class GameHarness;

// One move towards the end of a level, in design units of the whole screen (world space).
struct FinishMove {
    enum class Kind {
        Finished,  // the next button shows
        Tap,       // points[0]
        Drag,      // from points[0] along the rest over `seconds`
        Rub,       // at points[0], `moves` strokes within `radius`
        Wait,      // `seconds` of nothing (an animation or an input hold is under way)
        Unknown,   // this level cannot say (no query for it yet)
    };
    Kind kind = Kind::Unknown;
    std::vector<eng::Vec2> points;
    double seconds = 0;
    float radius = 0;
    int moves = 0;
    std::string step;  // the step the level is on, in words ("open category 4 of 6")
};

// The next move of the level running in the harness, read from the level's state. Until the
// level frame carries the query itself, this adapter answers for the scenes it knows.
FinishMove nextFinishMove(const GameHarness& game);

struct FinishResult {
    bool finished = false;  // the next button showed
    bool known = true;      // false: the level has no finish query (nothing was checked)
    int moves = 0;          // moves played
    std::string why;        // when not finished: the step it stuck on, the last move and the input state
};

// Plays moves until the running level's next button shows (at most maxMoves moves and
// maxSeconds of game time). A popup over the level (the quit confirmation) is answered "no"
// first, and fingers still down are lifted.
FinishResult finishByTouch(GameHarness& game, int maxMoves = 80, double maxSeconds = 240);
