// Shared set-up of the nail art tests: the level opened as the ring opens it, at a 9:16 screen
// (so everything shifted by HeightAdjust is exercised), and the touches a child would make, in the
// level layer's own design coordinates.
#pragma once

#include <gtest/gtest.h>

#include "game/frame/Routing.h"
#include "game/levels/nailart/NailArt.h"
#include "game/levels/nailart/NailArtDecoration.h"
#include "game/levels/nailart/NailArtHandWash.h"
#include "game/shell/Globals.h"
#include "support/GameHarness.h"

class NailArtFixture : public ::testing::Test {
protected:
    // Where the finger rubs with each tool so that its working point lies on the hand.
    static constexpr eng::Vec2 kRubAt[NailArtHandWash::kToolCount] = {
        {461, 379}, {461, 350}, {500, 350}, {461, 380}};

    void openHandWash() {
        WhichLevel = 5;
        RedirectView(5);
        h.frames(2);
        wash = h.find<NailArtHandWash>();
        ASSERT_NE(wash, nullptr);
    }
    eng::Vec2 inLayer(eng::Vec2 p) const { return h.inLayer(p); }

    // Picks tool k and makes n moves over the hand with it; the finger stays down.
    void rubWith(int k, int n) {
        h.press(GameHarness::centreOf(wash->getTool(k)));
        h.frames(1);
        for (int i = 0; i < n; ++i) {
            h.move(inLayer(kRubAt[k] + eng::Vec2{static_cast<float>(i % 2) * 4, 0}));
            h.frames(1);
        }
    }
    void lift() {
        h.release(inLayer(kRubAt[0]));
        h.frames(1);
    }
    // Each step played to its end, then the wait until the next tool is lit.
    void playScrub() {
        rubWith(NailArtHandWash::kScrub, 1);
        lift();
        h.advance(3.9);
    }
    void playRub(int k, int moves) {
        rubWith(k, moves);
        lift();
        h.advance(2.1);
    }
    void playUpTo(int k) {
        if (k > NailArtHandWash::kScrub) playScrub();
        if (k > NailArtHandWash::kBrush) playRub(NailArtHandWash::kBrush, 241);
        if (k > NailArtHandWash::kShower) playRub(NailArtHandWash::kShower, 251);
    }

    // The nail hand scene on its own, and its popup opened by a tap on the hand.
    void openNailArt() {
        h.open(NailArt::createScene());
        nailArt = h.find<NailArt>();
        ASSERT_NE(nailArt, nullptr);
    }
    void openPopup() {
        openNailArt();
        h.tapNode(nailArt->getHand());
        h.advance(2.0);  // grown, and the first strip's preview is over
        popup = h.find<NailArtDecoration>();
        ASSERT_NE(popup, nullptr);
    }

    GameHarness h{{.width = 1080, .height = 1920}};
    NailArtHandWash* wash = nullptr;
    NailArt* nailArt = nullptr;
    NailArtDecoration* popup = nullptr;
};
