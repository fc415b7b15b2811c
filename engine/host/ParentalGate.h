// The adult task in front of every link out of the game: three numbered buttons to be pressed in
// the order a sentence states in words. A child who cannot read it gets one try: any wrong press
// closes the gate, and the link is not opened.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace eng {

enum class GateState { Waiting, Passed, Failed };

class ParentalGate {
public:
    // Draws three different numbers from 1 to 9 and the order to press them in.
    explicit ParentalGate(uint32_t seed);

    // The numbers shown on the buttons, left to right.
    const std::array<int, 3>& buttons() const { return buttons_; }
    // "Grown-ups: press seven, then two, then five."
    std::string sentence() const;

    // Presses the button showing `number`; a press after the gate is decided does nothing.
    GateState press(int number);
    // Closes the gate undecided (the close button or the back key): the link is not opened.
    void cancel();
    GateState state() const { return state_; }

    // Told once, when the gate is decided: true when it was passed.
    std::function<void(bool passed)> onDecided;

private:
    void decide(GateState state);

    std::array<int, 3> buttons_{};
    std::array<int, 3> order_{};
    int pressed_ = 0;
    GateState state_ = GateState::Waiting;
};

}  // namespace eng
