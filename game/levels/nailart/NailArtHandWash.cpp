/*
 * Plays a washing scene as a chain of four tool steps. ToolEnable() lights a tool, pick() puts a
 * copy of it in draggedTool, and onTouchMoved() moves that copy and tests it against the hand. The
 * scrub needs one contact and then plays its own animation from dropScrub(); the other three rub
 * an overlay's opacity up or down by their row in kRubs until its limit is reached. Each finished
 * step settles the overlays and enables the next tool, and the towel, being last, leads to
 * ToolOpenInBunch() and the next scene.
 */
#include "game/levels/nailart/NailArtHandWash.h"

#include "game/levels/nailart/NailArt.h"
#include "game/shell/Globals.h"
#include "game/toolkit/Helpers.h"
#include "game/toolkit/HintAnimation.h"
#include "game/toolkit/HitTest.h"
#include "game/toolkit/ToolSlot.h"

using namespace eng;

namespace {

struct ToolRow {
    const char* slot;  // the panel picture
    Vec2 at;
    const char* held;  // the picture while dragged
};
// Rows follow the Tool enum, since the same number indexes this table and the tools list and
// becomes the dragged tool's step.
constexpr ToolRow kTools[NailArtHandWash::kToolCount] = {
    {"NAV_HW_PTool_HandScrab.png", {102, 796}, "NAV_HW_UTool_Hand Scrab.png"},
    {"NAV_HW_PTool_bubble_Brush.png", {102, 641}, "NAV_HW_UTool_bubble_Brush.png"},
    {"NAV_HW_PTool_shower.png", {102, 486}, "BV_ShowerUse.png"},
    {"NAV_HW_PTool_towel.png", {102, 331}, "NAV_HW_UTool_towel.png"},
};

constexpr Vec2 kHandAt{461, 429};        // the hand and its three overlays share it
// Works out at {461, 544}, 115 above the hand's position.
constexpr Vec2 kArrowAt = kHandAt + Vec2{0, 115};
constexpr int kToolZ = 15;
constexpr int kHeldZ = 100;

constexpr float kFinishedFade = 0.3f;
constexpr float kStepHold = 2.0f;
constexpr float kNextToolDelay = 2.0f;

}  // namespace

// The brush foams the hand up, the shower rinses the foam off as its drops cover the hand, the
// towel dries the drops: from fresh overlays 241, 251 and 123 moves over the hand.
const RubRule<NailArtHandWash> NailArtHandWash::kRubs[] = {
    {&NailArtHandWash::bubbles, {0.5f, 1, {0, -25}}, +1.4f, RubEnd::AtLeast, 241, "shampoo rub.mp3", 2.0f},
    {&NailArtHandWash::drops, {0, 1, {0, -70}}, +1.4f, RubEnd::AtLeast, 251, nullptr, 0, nullptr,
     &NailArtHandWash::bubbles, -1},
    {&NailArtHandWash::drops, box::kCentre, -1.5f, RubEnd::AtMost, 9, "towel clean.mp3", 1.0f},
};

Scene* NailArtHandWash::createScene() { return makeScene<NailArtHandWash>(); }

bool NailArtHandWash::init() {
    if (!LevelFrame::init()) return false;
    setUpLevel({.family = InputFamily::A, .background = "NAV_HW_BG.png", .bubbles = false});

    Layer* handLayer = Layer::create();
    addChild(handLayer);
    hand = createSprite(handLayer, "NAV_Hand_Hand.png", kHandAt);
    lather = createSprite(this, "NAV_HW_UTool_Hand Scrab1.png", {411, 377});
    lather->setOpacity(0);
    createSprite(this, "NAV_HW_PTool_Panel.png", {118, 568}, 1);
    buildTools();
    // Lies under the foam (z 2 against 3), so the drops come into view as the shower thins the
    // foam.
    drops = createSprite(this, "NAV_HW_UTool_Drope1.png", kHandAt, 2);
    drops->setOpacity(0);
    dirt = createSprite(this, "NAV_Hand_Drt.png", kHandAt);
    bubbles = createSprite(this, "NAV_HW_UTool_Bubble.png", kHandAt, 3);
    bubbles->setOpacity(0);

    mainHint = addHint(this, 80);
    for (auto& arrow : arrowHints) arrow = addHint(this, 20);
    // Needs both the tools and mainHint, so it follows their creation.
    ToolEnable(kScrub, 0);
    shiftUp();
    return true;
}

void NailArtHandWash::buildTools() {
    for (const ToolRow& row : kTools) tools.push_back(createSprite(this, row.slot, row.at, kToolZ));
    retained.assign(tools.begin(), tools.end());
    for (Sprite* tool : tools) {
        ToolSlot::dim(tool);
        tool->setScale(0);
    }
    ToolSlot::light(tools[kScrub]);
    for (Sprite* tool : tools) tool->setScale(1);
}

// ---------------------------------------------------------------- hints

void NailArtHandWash::ToolEnable(int k, float delay) {
    mainHint->HideHint();
    Sprite* tool = tools[k];
    HintAnimation* hint = mainHint;
    // The wait runs on mainHint, not on the tool, so that pick() can cancel it with
    // stopAllActions(). Even a delay of 0 goes through this sequence.
    mainHint->runAction(Sequence::create({DelayTime::create(delay), CallFunc::create([tool, hint] {
                                              ToolSlot::light(tool);
                                              hint->ShowTapHintHand(tool->getPosition(), 0, 0);
                                          })}));
}

void NailArtHandWash::ShowArrowHint(int i) {
    // One arrow serves every tool, as they all work on the same hand; an index outside the enum
    // shows nothing.
    if (i >= kScrub && i < kToolCount) arrowHints[0]->ShowArrowHint(kArrowAt, 0, 0, 0);
}

void NailArtHandWash::HideAllArrowHint() {
    for (HintAnimation* arrow : arrowHints) arrow->HideArrowHint();
}

// ---------------------------------------------------------------- touches

bool NailArtHandWash::onTouchBegan(Touch* touch) {
    storeTouch(touch);
    // While a tool is held a new finger picks nothing: a second copy would orphan the first.
    if (guardRunning() || draggedTool.isHolding()) return true;
    int k = ToolSlot::pick(tools, convertToWorldSpace(touchPoint));
    if (k >= 0) pick(k);
    return true;
}

void NailArtHandWash::pick(int k) {
    // Drops a ToolEnable() still waiting, which would otherwise bring the tapping hand back while
    // a tool is held.
    mainHint->stopAllActions();
    mainHint->HideHint();
    TapSound();
    ShowArrowHint(k);
    Sprite* copy = draggedTool.pick({.parent = this, .slot = tools[k], .step = k, .touch = touchPoint,
                                     .held = kTools[k].held, .z = kHeldZ});
    if (k == kShower) {
        draggedTool.loop("shower.mp3");
        Size s = copy->getContentSize();
        // In the copy's own coordinates: centred, 25 below its top edge. A copy of 200 by 300
        // would get the emitter at {100, 275}.
        draggedTool.addEmitter("shower_view1_particle.plist", {s.width / 2, s.height - 25}, -1);
    }
}

void NailArtHandWash::onTouchMoved(Touch* touch) {
    storeTouch(touch);
    if (!draggedTool.isHolding()) return;
    draggedTool.follow(touchPoint);
    int k = draggedTool.step();
    if (k == kScrub) {
        // The foam is still transparent at this stage; it serves only as a marker for the hand's
        // position, which it shares.
        if (boxContains(draggedTool.sprite(), worldPosition(bubbles))) dropScrub();
        return;
    }
    // The scrub has no row in kRubs, so tools 1 to 3 use rows 0 to 2: the shower (2) reads row 1.
    // The return above keeps k = 0 from indexing row -1.
    switch (rub(*this, kRubs[k - 1], draggedTool.sprite())) {
    case RubResult::Missed: break;
    case RubResult::Rubbed: HideAllArrowHint(); break;
    case RubResult::Done: HideAllArrowHint(); rubbed(k); break;
    }
}

void NailArtHandWash::onTouchEnded(Touch* touch) {
    storeTouch(touch);
    if (draggedTool.isHolding()) {
        HideAllArrowHint();
        // Read before dropBack() ends the hold, so that the same tool can be lit again.
        int k = draggedTool.step();
        draggedTool.dropBack();  // the shower's loop stops with it
        ToolEnable(k, 0);
    }
    SceneFrame::onTouchEnded(touch);
}

// ---------------------------------------------------------------- the scrub

void NailArtHandWash::dropScrub() {
    HideAllArrowHint();
    // The held copy plays the pour itself, so the dragged tool is free at once while the bottle
    // tips, pours and leaves.
    Sprite* bottle = draggedTool.letGo();
    Sprite* slot = tools[kScrub];
    // The bottle takes 0.3 + 1.0 + 0.5 = 1.8 s and then removes itself. The brush's 2.0 s delay
    // starts only at that point, so it lights about 3.8 s after the drop.
    bottle->runAction(Sequence::create({
        Spawn::create({MoveTo::create(0.3f, {512, 494}), RotateTo::create(0.3f, -59)}),
        CallFunc::create([this] { pourSoap(); }),
        DelayTime::create(1.0f),
        CallFunc::create([] { SoundExit = PlaySound("pop_up_close.mp3"); }),
        MoveBy::create(0.5f, {500, 0}),
        CallFunc::create([this, slot] {
            ToolEnable(kBrush, kNextToolDelay);
            slot->runAction(FadeTo::create(kFinishedFade, ToolSlot::kDimmed));
            slot->setVisible(true);
        }),
        RemoveSelf::create(),
    }));
    holdInput(3.0f);
}

void NailArtHandWash::pourSoap() {
    PlaySound("TapSound.mp3");
    Sprite* drop = createSprite(this, "BV_WaterColorDrop_3.png", {413, 502}, kHeldZ);
    drop->setScale(0);
    // The drop grows about a point 70% of the way up its picture, and the move below places that
    // same point.
    drop->setAnchorPoint({0.5f, 0.7f});
    drop->runAction(Sequence::create({
        ScaleTo::create(0.3f, 1),
        MoveTo::create(0.4f, {402, 403}),
        CallFunc::create([this] {
            // Starts 0.7 s into the pour (0.3 growing, 0.4 falling), when the drop has reached the
            // hand.
            lather->runAction(FadeTo::create(0.4f, 255));
            AddParticle(this, lather->getPosition(), false, true, 100, true);
            praise();
        }),
        FadeTo::create(0.2f, 0),
        RemoveSelf::create(),
    }));
}

// ---------------------------------------------------------------- the rubs

void NailArtHandWash::rubbed(int k) {
    // The scrub never arrives here, as onTouchMoved() handles it separately, so the last branch
    // can only be the towel.
    if (k == kBrush) brushDone();
    else if (k == kShower) showerDone();
    else towelDone();
}

void NailArtHandWash::brushDone() {
    dirt->setVisible(false);
    // The rub ends at 241 or more, not at 255. Full opacity gives the shower the same starting
    // foam each time.
    bubbles->setOpacity(255);
    lather->setVisible(false);
    finishRub(kBrush, bubbles->getPosition(), LogDone::Yes);
    ToolEnable(kShower, kNextToolDelay);
}

void NailArtHandWash::showerDone() {
    // Settles both overlays: the rub stops once the drops reach 251, and some foam may remain. The
    // towel then works down from exactly 255.
    drops->setOpacity(255);
    bubbles->setOpacity(0);
    finishRub(kShower, drops->getPosition(), LogDone::No);
    ToolEnable(kTowel, kNextToolDelay);
}

void NailArtHandWash::towelDone() {
    drops->setOpacity(0);
    finishRub(kTowel, drops->getPosition(), LogDone::Yes);
    // The burst comes 1.0 s after the towel is done, and the scene change starts 1.5 s later, 2.5
    // s in all.
    after(1.0f, [this] { ToolOpenInBunch(0); });
}

void NailArtHandWash::finishRub(int k, Vec2 burstPos, LogDone done) {
    Sprite* slot = tools[k];
    slot->runAction(FadeTo::create(kFinishedFade, ToolSlot::kDimmed));
    slot->setVisible(true);
    stepComplete(burstPos, 1000, done);
    // Lasts as long as kNextToolDelay, so the hold runs out about when the next tool lights.
    holdInput(kStepHold);
    draggedTool.flyOff({1000, 0}, 0.5f);  // its loop stops as it goes
}

void NailArtHandWash::ToolOpenInBunch(int) {
    AddParticle(this, {384, 650}, false, false, 100, false);
    after(1.5f, [this] {
        // The nail hand scene goes on as the same level: it carries the level's scene name over.
        Scene* next = NailArt::createScene();
        // Set before the switch below; a layer that is in no scene has no name to pass on.
        if (Scene* mine = getScene()) next->setName(mine->getName());
        Director::instance().replaceSceneWithFade(1.0f, next);
    });
}
