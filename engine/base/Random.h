// The one shared random source: a 32-bit Mersenne Twister, seedable for tests.
#pragma once

#include <cstdint>
#include <random>

namespace eng {

std::mt19937& randomEngine();
void seedRandom(uint32_t seed);
// Uniform integer in [lo, hi], both ends included.
int randomInt(int lo, int hi);
// Uniform real in [lo, hi).
float randomReal(float lo, float hi);
// The game's "system random generator": a non-negative int like rand(), from the same source.
int systemRand();
// Uniform real in [-1, 1), for particle variances.
float randomMinus1To1();

}  // namespace eng
