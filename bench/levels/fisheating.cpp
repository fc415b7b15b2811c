// Fish feeding: the juice popup pouring over the whole level. The level below draws the fish, the
// sea floor and its hint layers; the popup above it draws the blender, the tipped jar, the pour
// stream running through its pictures, the glass filling and, half way, the burst at the glass.
#include <cstdio>

#include "LevelBench.h"
#include "game/levels/fisheating/FishEatingView.h"
#include "game/levels/fisheating/FishEatingView_JuicePopup.h"

namespace {

using eng::Vec2;

// The level played by touch as the play script does, up to the jar's second tap.
Vec2 panel(Vec2 p) { return LevelBench::inPanel(p, 1.1f); }

void feed(LevelBench& b, Vec2 slot, double wait) {
    b.dragPath({panel(slot), panel({426, 424})}, 0.4);  // to the plate
    b.advance(1.2);
    b.dragPath({panel({426, 482}), panel({435, 692})}, 0.4);  // to the mouth
    b.advance(wait);
}

void upToThePour(LevelBench& b) {
    b.advance(2.0);
    b.tap(b.inLayer({106, 506}));  // the basket
    b.advance(4.5);
    feed(b, {122, 128}, 5.6);
    feed(b, {393, 128}, 5.6);
    feed(b, {519, 128}, 4.8);
    b.tap(b.inLayer({166, 344}));  // the sweet jar
    b.advance(4.6);
    feed(b, {152, 131}, 5.6);
    feed(b, {466, 136}, 4.8);
    b.tap(b.inLayer({655, 547}));  // the glass: the popup (100 below its layout)
    b.advance(1.8);
    b.tap(b.inLayer({409, 812}));  // the jar's lid off
    b.advance(2.3);
    b.dragPath({b.inLayer({393, 128}), b.inLayer({409, 783})}, 0.4);  // the grapes
    b.advance(2.4);
    b.dragPath({b.inLayer({580, 398}), b.inLayer({409, 783})}, 0.4);  // the milk
    b.advance(4.6);
    b.dragPath({b.inLayer({240, 385}), b.inLayer({409, 783})}, 0.4);  // the lid
    b.advance(2.4);
    b.tap(b.inLayer({400, 495}));  // the switch
    b.advance(3.3);
    b.tap(b.inLayer({409, 812}));  // the jar pours
    b.advance(2.6);                // the stream runs; the burst at the glass comes 1.9 s on
    bool pouring = false;
    if (auto* level = dynamic_cast<FishEatingView*>(b.layer())) {
        for (eng::Node* child : level->getChildren()) {
            if (auto* juice = dynamic_cast<FishEatingView_JuicePopup*>(child))
                pouring = juice->getJar()->getOpacity() == FishEatingView_JuicePopup::kJarPouring;
        }
    }
    if (!pouring) std::fprintf(stderr, "level10 bench: the set-up did not reach the pour\n");
}

}  // namespace

PELORIN_LEVEL_MOMENT(fisheating_juice_pour,
                     {
                         .name = "level10/juice_pour_over_the_level",
                         .level = 10,
                         .setUp = upToThePour,
                         .eachFrame = [](LevelBench&, int) {},
                     });
