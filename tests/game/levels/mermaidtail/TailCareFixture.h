// The tail care level opened headless, with a finger that works in the level's own coordinates
// and one driver per phase that plays it the way a child would (take the tool at its slot, hold
// it over each target, wait out the clocks), so a test can start at any phase.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "engine/event/EventDispatcher.h"
#include "game/frame/Routing.h"
#include "game/levels/mermaidtail/MermaidTailClean.h"
#include "game/levels/mermaidtail/MermaidTailClean_Jigsaw.h"
#include "game/screens/SettingPanel.h"
#include "game/shell/Globals.h"
#include "game/toolkit/HintAnimation.h"
#include "support/GameHarness.h"

class TailCareTest : public ::testing::Test {
protected:
    explicit TailCareTest(int width = 768, int height = 1300) : h({.width = width, .height = height}) {
        WhichLevel = 6;
        RedirectView(6);
        h.frames(1);
        level = h.find<MermaidTailClean>();
    }
    void SetUp() override { ASSERT_NE(level, nullptr); }
    ~TailCareTest() override { eng::EventDispatcher::instance().setEnabled(true); }

    // --- the level's coordinates
    eng::Vec2 world(eng::Vec2 p) const { return level->convertToWorldSpace(p); }
    eng::Sprite* thumb(int tool) const { return level->getThumbnails()[tool]; }
    MermaidTailClean_Jigsaw* jigsaw() const { return h.find<MermaidTailClean_Jigsaw>(); }

    // --- one finger (or more), each event followed by a frame
    void press(eng::Vec2 worldPoint, int finger = 0) {
        last[finger] = worldPoint;
        h.press(worldPoint, finger);
        h.frames(1);
    }
    void moveTo(eng::Vec2 worldPoint, int finger = 0) {
        last[finger] = worldPoint;
        h.move(worldPoint, finger);
        h.frames(1);
    }
    void lift(int finger = 0) {
        h.release(last[finger], finger);
        h.frames(1);
    }
    // Takes a tool at its slot.
    void take(int tool, int finger = 0) { press(GameHarness::centreOf(thumb(tool)), finger); }
    // Holds what is in the hand (50 above the finger) centred on a point of the level.
    void holdOver(eng::Vec2 p, int finger = 0) { moveTo(world(p - eng::Vec2(0, 50)), finger); }
    // Rubs the held tool over a point of the level: `moves` moves to and fro by 4 units.
    void rubOver(eng::Vec2 p, int moves) {
        for (int i = 0; i < moves; ++i) holdOver(p + eng::Vec2(i % 2 ? 4.0f : -4.0f, 0));
    }
    // Takes the tool, holds it over the target and lets go, then waits.
    void useOn(int tool, eng::Vec2 target, double wait) {
        take(tool);
        holdOver(target);
        lift();
        h.advance(wait);
    }
    bool inputOn() const { return eng::EventDispatcher::instance().isEnabled(); }
    bool nextButtonShown() const { return level->getSettingPanel()->getNextButton()->isVisible(); }
    bool arrowShownAt(int i, eng::Vec2 p) const {
        eng::Vec2 a = level->getArrowHint(i)->getArrow()->getPosition();
        return a.x == p.x && a.y <= p.y && a.y >= p.y - 15;
    }

    // --- the phases, each ending when the next tool is lit and input is back on
    void waitForTouches() { h.advance(2.05); }
    void cutTheNet() {
        useOn(0, {614, 412}, 5.75);  // the dustbin stands 5.7 s after the cut
    }
    void throwTheRubbish() {
        for (eng::Sprite* item : level->getBinItems()) {
            press(GameHarness::centreOf(item));
            holdOver(level->getDustbin().dropPoint());
            lift();
        }
        h.advance(2.25);
    }
    void pullTheShards() {
        for (eng::Sprite* shard : level->getGlassShards()) useOn(1, shard->getPosition(), 2.55);
    }
    void sprayTheGerms() {
        for (eng::Sprite* germ : level->getSprayTargets()) useOn(2, germ->getPosition(), 1.05);
        h.advance(2.5);
    }
    void scanTheTail() { useOn(3, {414, 935}, 11.4); }
    void solveTheJigsaw() {
        MermaidTailClean_Jigsaw* popup = jigsaw();
        ASSERT_NE(popup, nullptr);
        for (int i = 0; i < MermaidTailClean_Jigsaw::kPieceCount; ++i) {
            press(GameHarness::centreOf(popup->getThumbnails()[i]));
            holdOver(popup->getPlacedPieces()[i]->getPosition());
            lift();
            h.advance(0.65);
        }
        h.advance(2.9);
    }
    void creamTheRashes() {
        for (eng::Sprite* rash : level->getCreamTargets()) useOn(4, rash->getPosition(), 1.55);
        h.advance(2.0);
    }
    void wipeTheStains() {
        take(5);
        for (eng::Sprite* stain : level->getRubTargets()) rubOver(stain->getPosition(), 46);
        lift();
        h.advance(2.05);
    }
    void healTheBruises() {
        for (eng::Sprite* bruise : level->getMaskTargets()) useOn(6, bruise->getPosition(), 1.05);
    }
    // Every phase up to (not including) the one of `tool`, by touches.
    void playUpTo(int tool) {
        const std::function<void()> phases[] = {
            [this] { waitForTouches(); },
            [this] {
                cutTheNet();
                throwTheRubbish();
            },
            [this] { pullTheShards(); },
            [this] { sprayTheGerms(); },
            [this] {
                scanTheTail();
                solveTheJigsaw();
            },
            [this] { creamTheRashes(); },
            [this] { wipeTheStains(); },
        };
        for (int i = 0; i <= tool && i < 7; ++i) phases[i]();
    }

    GameHarness h;
    MermaidTailClean* level = nullptr;
    eng::Vec2 last[4];
};
