// Opens the fish care level headless and plays its steps the way a child would: take a tool at
// its slot, bring its copy (which rides 50 above the finger) onto a target, wait out the clocks.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/frame/Routing.h"
#include "game/levels/fishcare/FishCareView.h"
#include "game/levels/fishcare/FishCareView_EyeDropPopup.h"
#include "game/shell/Globals.h"
#include "game/toolkit/ToolSlot.h"
#include "support/GameHarness.h"

// Two points of the layout that are the same up to float noise.
inline ::testing::AssertionResult sameSpot(eng::Vec2 got, eng::Vec2 want) {
    if (std::abs(got.x - want.x) < 0.01f && std::abs(got.y - want.y) < 0.01f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << got.x << ", " << got.y << ") is not (" << want.x << ", " << want.y << ")";
}

struct Screen {
    int width, height;
};

class FishCareFixture : public ::testing::Test {
protected:
    static constexpr eng::Vec2 kAboveFinger{0, 50};
    static constexpr int kWipesNeeded = 116;

    explicit FishCareFixture(Screen s = {1080, 1920}) : h({.width = s.width, .height = s.height, .seed = 7}) {
        WhichLevel = 11;
        RedirectView(11);
        h.frames(1);
        view = h.find<FishCareView>();
    }
    void SetUp() override {
        ASSERT_NE(view, nullptr);
        h.advance(2.1);  // the touch listener comes 2 s after set-up
    }

    // A point of the level's layout on the screen.
    eng::Vec2 world(eng::Vec2 level) const { return h.at(view, level); }
    eng::Vec2 slot(int i) const { return GameHarness::centreOf(view->getTool(i)); }
    eng::Vec2 fingerFor(eng::Vec2 levelTarget) const { return world(levelTarget - kAboveFinger); }

    // Takes tool i and brings its copy over a target of the level, still holding it.
    void carry(int i, eng::Vec2 levelTarget, int finger = 0) {
        h.press(slot(i), finger);
        h.frames(1);
        h.move(fingerFor(levelTarget), finger);
        h.frames(1);
    }
    // The same, then the finger lifts where it is.
    void bring(int i, eng::Vec2 levelTarget, int finger = 0) {
        carry(i, levelTarget, finger);
        h.release(fingerFor(levelTarget), finger);
        h.frames(1);
    }
    void tapTool(int i) { h.tap(slot(i)); }
    bool holding() const { return view->getHeldTool() != nullptr; }

    // Rubs the tissue over the nose drop with `moves` moves, one a frame, still holding it.
    void wipe(int moves) {
        eng::Vec2 drop = view->getNoseDrops()[0]->getPosition();
        h.press(slot(FishCareView::kTissue));
        h.frames(1);
        for (int n = 0; n < moves; ++n) {
            h.move(fingerFor(drop + eng::Vec2{n % 2 ? 6.0f : -6.0f, 0}));
            h.frames(1);
        }
    }

    // --- the steps, each played to the moment the next tool is lit and input is back
    void wipeNose() {
        wipe(kWipesNeeded);
        h.release(fingerFor(view->getNoseDrops()[0]->getPosition()));
        h.advance(2.1);
    }
    void pullSplinters() {
        for (eng::Sprite* splinter : view->getSplinters()) {
            bring(FishCareView::kTweezers, splinter->getPosition());
            h.advance(2.6);
        }
    }
    void giveMedicine() {
        tapTool(FishCareView::kMedicine);
        h.advance(3.6);
        bring(FishCareView::kSpoon, FishCareView::kSpoonTarget);
        h.advance(4.4);
    }
    FishCareView_EyeDropPopup* openEyeDrops() {
        tapTool(FishCareView::kEyedropper);
        h.advance(0.6);
        return h.find<FishCareView_EyeDropPopup>();
    }
    void treatEye() {
        FishCareView_EyeDropPopup* popup = openEyeDrops();
        ASSERT_NE(popup, nullptr);
        for (int n = 0; n < FishCareView_EyeDropPopup::kDrops; ++n) {
            h.tapNode(popup->getEyedropper());
            h.advance(1.35);
        }
        h.advance(2.5);
    }
    void sprayAll(int tool, const std::vector<eng::Sprite*>& spots, float afterLast) {
        for (size_t k = 0; k < spots.size(); ++k) {
            bring(tool, spots[k]->getPosition());
            h.advance(k + 1 < spots.size() ? 1.5 : afterLast);
        }
    }
    void bandageAll() {
        for (size_t k = 0; k < view->getWounds().size(); ++k) {
            bring(FishCareView::kBandage, view->getWounds()[k]->getPosition());
            h.advance(k + 1 < view->getWounds().size() ? 0.6 : 3.6);
        }
    }
    void creamAll() {
        for (eng::Sprite* spot : view->getCreamSpots()) {
            bring(FishCareView::kCream, spot->getPosition());
            h.advance(1.6);
        }
        h.advance(1.6);
    }
    // Plays the step of tool k (the medicine's includes the spoon).
    void playStep(int k) {
        switch (k) {
            case FishCareView::kTissue:
                wipeNose();
                break;
            case FishCareView::kTweezers:
                pullSplinters();
                break;
            case FishCareView::kMedicine:
                giveMedicine();
                break;
            case FishCareView::kEyedropper:
                treatEye();
                break;
            case FishCareView::kSpray:
                sprayAll(FishCareView::kSpray, view->getSpraySpots(), 3.7);
                break;
            case FishCareView::kPerfume:
                sprayAll(FishCareView::kPerfume, view->getPerfumeSpots(), 4.7);
                break;
            case FishCareView::kBandage:
                bandageAll();
                break;
            case FishCareView::kCream:
                creamAll();
                break;
            default:
                break;
        }
    }
    // Plays every step before tool `next`.
    void playUpTo(int next) {
        for (int k = 0; k < next; ++k) playStep(k);
    }

    int countSprites(const std::string& file) const { return static_cast<int>(h.findSprites(file).size()); }
    int logCount(const std::string& line) const {
        int n = 0;
        for (const std::string& l : h.log().lines()) n += l == line;
        return n;
    }

    GameHarness h;
    FishCareView* view = nullptr;
};
