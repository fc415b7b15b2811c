// Plays the face spa through the harness as a child would: picks each tool up at its slot, holds
// its working end over the target and rubs, waits out the clocks, taps the pads off. Tests use it
// to reach a step and then look closely at that step.
#pragma once

#include <string>

#include "game/levels/spa/SpaView.h"
#include "game/toolkit/HitTest.h"
#include "game/toolkit/ToolSlot.h"
#include "support/GameHarness.h"

class SpaDriver {
public:
    // Moves needed to finish each rub from a fresh covering.
    static constexpr int kRubMoves[SpaView::kTowel2 + 1] = {241, 126, 123, 241, 126, 123};
    // The tweezers take 3 a move from 255: the 82nd move leaves 9 and finishes the brow.
    static constexpr int kBrowMoves = 82;

    // Drives the face spa running in the harness (opened with openLevel(1)).
    explicit SpaDriver(GameHarness& h) : h(h), view(h.find<SpaView>()) {}

    // The tool's working point for each step, as the level tests it.
    static BoxPoint workingPoint(int step) {
        switch (step) {
            case SpaView::kSoap:
            case SpaView::kFacePack:
                return {0.5f, 1, {0, -25}};
            case SpaView::kShower1:
            case SpaView::kShower2:
                return {0, 1, {0, -70}};
            case SpaView::kTweezers:
                return {0, 1, {13, -14}};
            case SpaView::kSponge:
                return {0.5f, 1, {0, -5}};
            case SpaView::kSteamer:
                return {0.5f, 1, {19, -14}};
            default:
                return box::kCentre;
        }
    }

    // Waits (at most maxSeconds) until the step's slot can be picked and the guard is off.
    bool waitForTool(int step, double maxSeconds = 8) {
        return h.until([&] { return ToolSlot::isPickable(view->getTool(step)) && !view->guardRunning(); },
                       maxSeconds);
    }

    // Presses the slot where no earlier lit slot lies over it (the two pads overlap on the dish).
    void pick(int step, int finger = 0) {
        eng::Sprite* slot = view->getTool(step);
        const eng::Rect box = worldBox(slot);
        this->finger = h.centreOf(slot);
        for (eng::Vec2 f : {eng::Vec2{0.5f, 0.5f}, eng::Vec2{0.85f, 0.15f}, eng::Vec2{0.15f, 0.85f},
                            eng::Vec2{0.85f, 0.85f}, eng::Vec2{0.15f, 0.15f}}) {
            const eng::Vec2 p{box.origin.x + box.size.width * f.x, box.origin.y + box.size.height * f.y};
            if (ToolSlot::pick(view->getTools(), p) == step) {
                this->finger = p;
                break;
            }
        }
        h.press(this->finger, finger);
        h.frames(1);
    }

    // Moves the finger so that the held tool's working point lies on a world point.
    void holdAt(eng::Vec2 world, int finger = 0) {
        eng::Sprite* tool = view->getDraggedTool().sprite();
        if (!tool) return;
        const BoxPoint at = workingPoint(view->getDraggedTool().step());
        const eng::Size size = tool->getContentSize();
        const eng::Vec2 fromFinger{(at.fx - 0.5f) * size.width + at.offset.x,
                                   (at.fy - 0.5f) * size.height + at.offset.y + 50};
        this->finger = world - fromFinger;
        h.move(this->finger, finger);
        h.frames(1);
    }

    // Moves back and forth over a node, every move with the working point inside its box.
    void rubOver(eng::Node* target, int moves) {
        const eng::Vec2 centre = worldPosition(target);
        for (int i = 0; i < moves && view->getDraggedTool().isHolding(); ++i) {
            holdAt(centre + eng::Vec2{i % 2 ? 6.0f : -6.0f, 0});
        }
    }

    void lift(int finger = 0) {
        h.release(this->finger, finger);
        h.frames(1);
    }

    // One whole rub step: pick, the moves it needs, lift.
    void rubStep(int step, eng::Node* target) {
        waitForTool(step);
        pick(step);
        rubOver(target, kRubMoves[step]);
        lift();
    }

    void playRubs() {
        eng::Node* targets[] = {view->getSoapFoam(), view->getShowerWater(), view->getShowerWater(),
                                view->getFacePack(), view->getShowerWater(), view->getShowerWater()};
        for (int step = SpaView::kSoap; step <= SpaView::kTowel2; ++step) rubStep(step, targets[step]);
    }

    void playNoseStrip() {
        waitForTool(SpaView::kNoseStrip);
        pick(SpaView::kNoseStrip);
        holdAt(worldPosition(view->getNoseStrip()));
        lift();
    }

    // Both pads on; the clock waited out.
    void playEyePads() {
        for (int i = 0; i < 2; ++i) {
            waitForTool(SpaView::kEyePad1 + i);
            pick(SpaView::kEyePad1 + i);
            holdAt(worldPosition(view->getEyePad(i)));
            lift();
        }
        h.advance(5.6);
    }

    void tapPadsOff() {
        for (int i = 0; i < 2; ++i) {
            h.tap(worldPosition(view->getEyePad(i)));
            h.frames(1);
        }
    }

    void playTweezers() {
        waitForTool(SpaView::kTweezers);
        pick(SpaView::kTweezers);
        rubOver(view->getBrow(0), kBrowMoves);
        rubOver(view->getBrow(1), kBrowMoves);
        lift();
    }

    void playSponge() {
        waitForTool(SpaView::kSponge);
        pick(SpaView::kSponge);
        for (int i = 0; i < SpaView::kPimpleCount; ++i) holdAt(worldPosition(view->getPimple(i)));
        lift();
    }

    void playSteamer(int moves = SpaView::kSteamMoves) {
        waitForTool(SpaView::kSteamer);
        pick(SpaView::kSteamer);
        rubOver(view->getSoapFoam(), moves);
    }

    // Plays every step before `step`, so that step's tool is next.
    void playUpTo(int step) {
        if (step > SpaView::kTowel2) playRubs();
        if (step > SpaView::kNoseStrip) playNoseStrip();
        if (step > SpaView::kEyePad2) {
            playEyePads();
            tapPadsOff();
        }
        if (step > SpaView::kTweezers) playTweezers();
        if (step > SpaView::kSponge) playSponge();
    }

    GameHarness& h;
    SpaView* view = nullptr;
    eng::Vec2 finger;
};
