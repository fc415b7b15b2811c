/*
 * Draws integers and reals from one shared engine, whose fixed starting seed makes runs repeat
 * until seedRandom changes it.
 */
#include "engine/base/Random.h"

namespace eng {

std::mt19937& randomEngine() {
    static std::mt19937 engine(5489u);
    return engine;
}

void seedRandom(uint32_t seed) { randomEngine().seed(seed); }

int randomInt(int lo, int hi) {
    if (hi < lo) return lo;
    return std::uniform_int_distribution<int>(lo, hi)(randomEngine());
}

float randomReal(float lo, float hi) {
    // Written negated so that a NaN bound also returns lo.
    if (!(hi > lo)) return lo;
    return std::uniform_real_distribution<float>(lo, hi)(randomEngine());
}

int systemRand() { return static_cast<int>(randomEngine()() & 0x7fffffff); }

float randomMinus1To1() { return randomReal(-1.0f, 1.0f); }

}  // namespace eng
