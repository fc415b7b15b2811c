/*
 * Makes a small reading puzzle: three different digits on buttons, and a sentence naming them in
 * words in another order. Presses are checked one at a time until the gate passes or fails, and
 * that outcome is final and reported once.
 */
#include "engine/host/ParentalGate.h"

#include <algorithm>
#include <numeric>
#include <random>

namespace eng {
namespace {

// Indexed by the digit itself.
constexpr const char* kNumberWords[] = {"zero", "one", "two",   "three", "four",
                                        "five", "six", "seven", "eight", "nine"};

}  // namespace

ParentalGate::ParentalGate(uint32_t seed) {
    std::mt19937 random(seed);
    std::array<int, 9> digits{};
    std::iota(digits.begin(), digits.end(), 1);
    std::shuffle(digits.begin(), digits.end(), random);
    std::copy_n(digits.begin(), 3, buttons_.begin());
    order_ = buttons_;
    // The order asked must not simply read the buttons left to right.
    while (order_ == buttons_) std::shuffle(order_.begin(), order_.end(), random);
}

std::string ParentalGate::sentence() const {
    return std::string("Grown-ups: press ") + kNumberWords[order_[0]] + ", then " + kNumberWords[order_[1]] +
           ", then " + kNumberWords[order_[2]] + ".";
}

GateState ParentalGate::press(int number) {
    if (state_ != GateState::Waiting) return state_;
    // One wrong press fails the gate at once.
    if (number != order_[pressed_]) {
        decide(GateState::Failed);
    } else if (++pressed_ == static_cast<int>(order_.size())) {
        decide(GateState::Passed);
    }
    return state_;
}

void ParentalGate::cancel() {
    if (state_ == GateState::Waiting) decide(GateState::Failed);
}

void ParentalGate::decide(GateState state) {
    // Set before the callback runs, so a press made from inside it changes nothing.
    state_ = state;
    // Taken out first so that it is told only once.
    auto decided = std::move(onDecided);
    onDecided = nullptr;
    if (decided) decided(state == GateState::Passed);
}

}  // namespace eng
