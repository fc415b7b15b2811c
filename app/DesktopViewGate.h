// The parental gate in front of a link out of the game, as the desktop host would draw it on a
// phone: a dimmed screen, the host's sentence, its three numbered buttons and a close button.
// A press goes to the gate; the panel goes once the gate is decided or closed.
#pragma once

#include "engine/host/ParentalGate.h"
#include "engine/scene/Node.h"

namespace app {

class DesktopViewGate {
public:
    static constexpr float kPanelWidth = 640;
    static constexpr float kPanelHeight = 560;
    static constexpr float kButtonSize = 150;

    // The gate is drawn as children of root (owned by the view's layer; this only points).
    explicit DesktopViewGate(eng::Node* root) : root_(root) {}

    // Shows a new gate (the host owns it), replacing any gate shown before.
    void show(eng::ParentalGate& gate);
    // Hides the panel when its gate is decided or is no longer the host's latest (`latest`).
    void update(const eng::ParentalGate* latest);
    // Closes the gate undecided (the back key); false when no gate is showing.
    bool cancel();
    bool showing() const { return gate_ != nullptr; }

private:
    void build();
    void press(int number);
    void hide();

    eng::Node* root_;
    eng::ParentalGate* gate_ = nullptr;  // owned by the host
    eng::Node* panel_ = nullptr;         // under root_
};

}  // namespace app
