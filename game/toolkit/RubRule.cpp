/*
 * Does the rub arithmetic and the sound throttle, whose only state is the clock node's running
 * actions.
 */
#include "game/toolkit/RubRule.h"

#include <algorithm>
#include <cmath>

#include "game/toolkit/Helpers.h"

using namespace eng;

int stepOpacity(int opacity, float step) {
    int next = static_cast<int>(std::trunc(static_cast<float>(opacity) + step));
    return std::clamp(next, 0, 255);
}

bool rubReached(int value, RubEnd end, int threshold) {
    return end == RubEnd::AtLeast ? value >= threshold : value <= threshold;
}

bool PlayWithCoolDown(Node* clock, const char* file, float coolDown) {
    // Any action on the clock blocks the sound, not just this delay.
    if (!clock || clock->getNumberOfRunningActions() > 0) return false;
    clock->runAction(DelayTime::create(coolDown));
    PlaySound(file);
    return true;
}
