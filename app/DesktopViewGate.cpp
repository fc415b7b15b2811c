/*
 * Draws one parental gate and passes presses on to it. The gate_ pointer doubles as the "showing"
 * flag: show() sets it and builds the panel, hide() clears it together with the nodes. A gate can
 * end by a press, by cancel() or outside this class, and update() catches the last case on the
 * next frame.
 */
#include "app/DesktopViewGate.h"

#include <string>

#include "app/DesktopViewParts.h"
#include "engine/scene/Director.h"

namespace app {

using namespace parts;

namespace {

constexpr float kButtonGap = 40;

}  // namespace

void DesktopViewGate::show(eng::ParentalGate& gate) {
    gate_ = &gate;
    build();
}

void DesktopViewGate::update(const eng::ParentalGate* latest) {
    // The pointers are compared first, so a gate that has been replaced is not asked for its
    // state.
    if (gate_ && (gate_ != latest || gate_->state() != eng::GateState::Waiting)) hide();
}

bool DesktopViewGate::cancel() {
    if (!gate_) return false;
    // The gate is told before hide(), which forgets the pointer.
    gate_->cancel();
    hide();
    return true;
}

void DesktopViewGate::hide() {
    gate_ = nullptr;
    panel_ = nullptr;
    root_->removeAllChildren();
}

void DesktopViewGate::build() {
    root_->removeAllChildren();
    eng::Size visible = eng::Director::instance().getVisibleSize();
    // The shade takes every touch: nothing of the game can be reached while the gate is up.
    DesktopViewTapArea* shade = addBox(root_, kShade, {0, 0, visible.width, visible.height});
    shade->setName("gate");
    eng::Rect panelRect{(visible.width - kPanelWidth) / 2, (visible.height - kPanelHeight) / 2, kPanelWidth,
                        kPanelHeight};
    DesktopViewTapArea* panel = addBox(shade, kPanel, panelRect);
    panel_ = panel;
    addText(panel, "For grown-ups", 44, {kPanelWidth / 2, kPanelHeight - 80});
    addText(panel, gate_->sentence(), 32, {kPanelWidth / 2, kPanelHeight - 190}, kInk, kPanelWidth - 80);
    float rowWidth = 3 * kButtonSize + 2 * kButtonGap;
    // The row is 3 * 150 + 2 * 40 = 530 wide, so x starts at 55 and goes on to 245 and 435. The
    // width assumes three buttons.
    float x = (kPanelWidth - rowWidth) / 2;
    for (int number : gate_->buttons()) {
        DesktopViewTapArea* button =
            addBox(panel, kButton, {x, 60, kButtonSize, kButtonSize}, [this, number] { press(number); });
        // press() finds the button again by this name.
        button->setName("gate " + std::to_string(number));
        addText(button, std::to_string(number), 80, {kButtonSize / 2, kButtonSize / 2}, kWhite);
        x += kButtonSize + kButtonGap;
    }
    addCloseButton(panel, [this] { cancel(); })->setName("gate close");
}

void DesktopViewGate::press(int number) {
    if (!gate_) return;
    // A pressed button greys, so the grown-up sees how far they got.
    if (eng::Node* button = panel_ ? panel_->getChildByName("gate " + std::to_string(number)) : nullptr)
        button->setColor({kButtonDone.r, kButtonDone.g, kButtonDone.b});
    // The greying comes before this call, since a decided gate takes the panel and its buttons
    // away.
    if (gate_->press(number) != eng::GateState::Waiting) hide();
}

}  // namespace app
