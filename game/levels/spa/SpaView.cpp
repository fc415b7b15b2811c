/*
 * Runs a face treatment as a chain of twelve tool steps: a tool is lit on the shelf, dragged over
 * the face, and used up or sent away once its work is done. A touch goes to pickTool and, if no
 * tool was hit, to takeOffEyePad; moves with a tool held go through kMoveRules to the rule of that
 * step. Finishing a step leads to ToolEnable or ToolOpenInBunch for what comes next, and the
 * steamer ends the level. Progress is kept in the targets' opacity, visibility or scale and in
 * stepCounter, so lifting the finger loses none of it.
 */
#include "game/levels/spa/SpaView.h"

#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "game/screens/TimerScreen.h"
#include "game/shell/Globals.h"
#include "game/toolkit/Helpers.h"
#include "game/toolkit/HintAnimation.h"
#include "game/toolkit/HitTest.h"
#include "game/toolkit/ToolSlot.h"

using namespace eng;

namespace {

// The shelf's slots: where each tool waits and what the child holds. Later groups reuse the
// places of the earlier ones.
struct ToolRow {
    // The picture on the shelf; the held picture replaces it only during the drag.
    const char* slot;
    Vec2 pos;             // before the shelf's HeightAdjust shift
    const char* held;     // the picture while dragged ("" keeps the slot's)
    const char* loop;     // a sound looping while held, or null
    const char* emitter;  // an emitter riding on the held tool, or null
    float emitterBelowTop = 0;
    int emitterZ = 0;
};
// Indexed by step. The shower and towel rows appear twice because each step has a sprite of its
// own: steps 1 and 4 share a place on the shelf but are lit and used up separately.
constexpr ToolRow kTools[SpaView::kStepCount] = {
    {"BV_SoapTool.png", {153, 102}, "BV_SoapUse.png", nullptr, nullptr},
    {"BV_ShowerPanel.png",
     {391, 165},
     "BV_ShowerUse.png",
     "shower.mp3",
     "shower_view1_particle.plist",
     25,
     -1},
    {"BV_Towelll_Panle.png", {634, 100}, "BV_Towelll_Movble.png", nullptr, nullptr},
    {"BV_ColorTool.png", {153, 102}, "BV_ColorToolblush_use.png", nullptr, nullptr},
    {"BV_ShowerPanel.png",
     {391, 165},
     "BV_ShowerUse.png",
     "shower.mp3",
     "shower_view1_particle.plist",
     25,
     -1},
    {"BV_Towelll_Panle.png", {634, 100}, "BV_Towelll_Movble.png", nullptr, nullptr},
    {"BV_NoseDurtToolPanel.png", {152, 112}, "BV_NoseDurtToolUse.png", nullptr, nullptr},
    {"BV_EyeDurtTool1.png", {370, 124}, "", nullptr, nullptr},
    {"BV_EyeDurtTool2.png", {394, 99}, "", nullptr, nullptr},
    {"BV_Plucker.png", {624, 118}, "BV_PluckerAnimation_01.png", nullptr, nullptr},  // open
    {"BV_Panle_Spong.png", {234, 112}, "BV_Movble_Sponge.png", nullptr, nullptr},
    {"BV_Steamer_Panle.png",
     {534, 132},
     "BV_Steamer_Movble.png",
     "p3_steam face.mp3",
     "steamParticle.plist",
     35,
     1},
};

// The face, back to front, in a layer of its own.
struct Placed {
    const char* file;
    Vec2 pos;
};
// The eyelids must stay last: buildFace makes the sprite of the final row blink.
constexpr Placed kFace[] = {
    {"BV_Whit_Part1.png", {499, 584}}, {"BV_Whit_Part2.png", {289, 584}}, {"BV_Eyeball.png", {393, 580}},
    {"BV_Chacrter.png", {384, 512}},   {"BV_EyeBrow.png", {392, 653}},    {"BV_Hair.png", {392, 712}},
    {"BV_Eyeblink.png", {394, 585}},
};
constexpr Vec2 kPimples[SpaView::kPimpleCount] = {{323, 710}, {386, 654}, {459, 730}, {267, 485},
                                                  {295, 406}, {459, 472}, {538, 497}, {499, 419}};

// Where each tool does its work, on its held picture's box.
constexpr BoxPoint kSoapEnd{0.5f, 1, {0, -25}};  // the soap's and the brush's top less 25
// A box point is a fraction of the box plus an offset: this one is on the left edge, 70 below the
// top.
constexpr BoxPoint kShowerHead{0, 1, {0, -70}};
constexpr BoxPoint kTweezersTip{0, 1, {13, -14}};
constexpr BoxPoint kSpongeTop{0.5f, 1, {0, -5}};
constexpr BoxPoint kSteamerNozzle{0.5f, 1, {19, -14}};

// Also the delay before the next tool is lit after a rub, so its hand appears as the input hold
// runs out.
constexpr float kStepHold = 2.0f;  // no new tool for this long after a step
// The strip's hold covers its whole show: 0.5 s before the clock, 5 s of clock and 0.5 s until the
// eye pads are lit make 6.
constexpr float kStripHold = 6.0f, kPadsHold = 3.0f;
constexpr float kClockAfter = 0.5f, kClockSeconds = 5.0f;
constexpr float kGroupGrow = 0.3f;
// Longer than the 0.3 s snap of the tweezers, so one snap is over before the next can start.
constexpr float kPluckCoolDown = 0.4f;
constexpr int kBrowStep = -3;
// From full opacity, 82 rubs of -3 take a brow to 255 - 246 = 9, which ends it; pluckBrows then
// sets it to 0.
constexpr int kBrowDone = 9;
// A pad's state is stored in its opacity, one step apart so that the eye sees no difference: 254
// means it may be tapped off, 255 that it has been. Changing a pad's opacity for looks would break
// takeOffEyePad.
constexpr int kPadReady = 254, kPadOff = 255;
constexpr int kBurstZ = 1000, kPlaceZ = 100;
constexpr Vec2 kHandBelowPad{0, -50};
constexpr const char* kTweezersOpen = "BV_PluckerAnimation_01.png";
constexpr const char* kTweezersShut = "BV_PluckerAnimation_02.png";

// The shelf and its tools sit lower on taller screens than the face does.
float shelfDrop() { return HeightAdjust / 1.2f; }

}  // namespace

// One row for each of steps 0 to 5, in step order. In a shower row the water rises by 2 while the
// layer being washed falls by 2: 126 rubs take the water from 0 to 252, past the 251 threshold,
// and the foam from 255 to 3. finishRub clears that remainder.
const RubRule<SpaView> SpaView::kRubs[] = {
    {&SpaView::soapFoam, kSoapEnd, +1.5f, RubEnd::AtLeast, 241, "shampoo rub.mp3", 2.0f},
    {.target = &SpaView::showerWater,
     .test = kShowerHead,
     .perMove = 2,
     .end = RubEnd::AtLeast,
     .threshold = 251,
     .also = &SpaView::soapFoam,
     .alsoPerMove = -2},  // no rub sound: the shower loops
    {&SpaView::showerWater, box::kCentre, -1.5f, RubEnd::AtMost, 9, "towel clean.mp3", 1.0f},
    {&SpaView::facePack, kSoapEnd, +1.5f, RubEnd::AtLeast, 241, "shampoo rub.mp3", 2.0f},
    {.target = &SpaView::showerWater,
     .test = kShowerHead,
     .perMove = 2,
     .end = RubEnd::AtLeast,
     .threshold = 251,
     .also = &SpaView::facePack,
     .alsoPerMove = -2},  // no rub sound: the shower loops
    {&SpaView::showerWater, box::kCentre, -1.5f, RubEnd::AtMost, 9, "towel clean.mp3", 1.0f},
};

// Indexed like kRubs. The columns are the target's final opacity, the layer washed away, the dirt
// hidden, the log flag, the next step (-1 for none) and the next group (0 for none). A row names
// either a next step or a next group; the two towels open groups.
const SpaView::RubFinish SpaView::kRubFinish[] = {
    {255, nullptr, &SpaView::soapDirt, LogDone::Yes, kShower1, 0},
    {255, &SpaView::soapFoam, nullptr, LogDone::No, kTowel1, 0},
    {0, nullptr, nullptr, LogDone::Yes, -1, 1},
    {255, nullptr, &SpaView::packDirt, LogDone::Yes, kShower2, 0},
    {255, &SpaView::facePack, nullptr, LogDone::No, kTowel2, 0},
    {0, nullptr, nullptr, LogDone::Yes, -1, 2},
};

// The rub sound plays from pluck(), which also animates the tweezers.
const RubRule<SpaView> SpaView::kBrowRubs[] = {
    {&SpaView::leftBrow, kTweezersTip, kBrowStep, RubEnd::AtMost, kBrowDone},
    {&SpaView::rightBrow, kTweezersTip, kBrowStep, RubEnd::AtMost, kBrowDone},
};

// Indexed by step, one rule for each. The six rubs share rubFace, which finds its row by the step
// passed in; the other rules ignore the argument.
const SpaView::MoveRule SpaView::kMoveRules[] = {
    &SpaView::rubFace,     &SpaView::rubFace,    &SpaView::rubFace,        &SpaView::rubFace,
    &SpaView::rubFace,     &SpaView::rubFace,    &SpaView::stickNoseStrip, &SpaView::stickEyePad,
    &SpaView::stickEyePad, &SpaView::pluckBrows, &SpaView::popPimples,     &SpaView::steamFace,
};

Scene* SpaView::createScene() { return makeScene<SpaView>(); }

// ToolEnable comes last because it uses mainHint at once and then the soap's sprite, so both must
// exist by then.
bool SpaView::init() {
    if (!LevelFrame::init()) return false;
    background = setUpLevel({.family = InputFamily::A, .background = "BV_BG.png"});
    buildFace();
    buildPanel();
    buildTargets();
    mainHint = addHint(this, 80);
    for (HintAnimation*& arrow : arrowHints) arrow = addHint(this, HintAnimation::kArrowZ);
    shiftUp();
    ToolEnable(kSoap, 0);
    return true;
}

void SpaView::buildFace() {
    Layer* face = Layer::create();
    addChild(face, 0);
    Sprite* lids = nullptr;
    // Each pass overwrites lids, so after the loop it points at the eyelids, the last row of
    // kFace.
    for (const Placed& part : kFace) lids = createSprite(face, part.file, part.pos);
    // The eyes blink every two seconds.
    lids->runAction(RepeatForever::create(Sequence::create(
        {Show::create(), DelayTime::create(0.1f), Hide::create(), DelayTime::create(2.0f)})));
}

void SpaView::buildPanel() {
    createSprite(this, "BV_Panel.png", {384, 90 - shelfDrop()}, 1);
    for (int step = 0; step < kStepCount; ++step) {
        const ToolRow& row = kTools[step];
        tools[step] = createSprite(this, row.slot, {row.pos.x, row.pos.y - shelfDrop()}, 15);
        ToolSlot::dim(tools[step]);
        ToolSlot::park(tools[step]);
    }
    ToolSlot::light(tools[kSoap]);
    // The first three tools are on the shelf from the start; the other nine stay parked until
    // ToolOpenInBunch brings in their group.
    for (int step : {kSoap, kShower1, kTowel1}) tools[step]->setScale(1);
    eyePadDish = createSprite(this, "BV_EyeDurtDish.png", {380, 110 - shelfDrop()}, 1);
    eyePadDish->setScale(0);
}

void SpaView::buildTargets() {
    showerWater = createSprite(this, "BV_ShowerWater.png", {394, 542}, 2);
    // Starts clear and builds up under the shower. The foam and the pack, at z 3, lie over the
    // water and fade as it rises.
    showerWater->setOpacity(0);
    noseDirt = createSprite(this, "BV_NoseDurt.png", {395, 511});
    eyeDirtLeft = createSprite(this, "BV_EyeDurtLeft.png", {293, 539});
    eyeDirtRight = createSprite(this, "BV_EyeDurtRight.png", {504, 542});
    packDirt = createSprite(this, "BV_ColorDurt.png", {408, 485});
    for (int i = 0; i < kPimpleCount; ++i) pimples[i] = createSprite(this, "BV_DotDurt.png", kPimples[i]);
    facePack = createSprite(this, "BV_ColorMask.png", {393, 523}, 3);
    facePack->setOpacity(0);
    soapDirt = createSprite(this, "BV_SoapDurt.png", {383, 563});
    // Besides being the foam, this sprite marks the middle of the face: arrows, bursts and the
    // steamer's hit test use its place long after it has been washed off. It may turn clear but
    // must not be moved or removed.
    soapFoam = createSprite(this, "BV_SoapMask.png", {391, 521}, 3);
    soapFoam->setOpacity(0);
    leftBrow = createSprite(this, "BV_EyeBrowLeft1.png", {286, 665}, 1);
    rightBrow = createSprite(this, "BV_EyeBrowRight1.png", {503, 664}, 1);
    noseStrip = createSprite(this, "BV_NoseDurtToolUse.png", {395, 502}, 2);
    // For the strip and the pads, hidden means not yet stuck on; stickEyePad and ShowArrowHint
    // read the pads' visibility that way.
    noseStrip->setVisible(false);
    const Vec2 padAt[2] = {{288, 585}, {496, 586}};
    const char* padFile[2] = {"BV_EyeDurtUse1.png", "BV_EyeDurtUse2.png"};
    for (int i = 0; i < 2; ++i) {
        eyePads[i] = createSprite(this, padFile[i], padAt[i], 2);
        eyePads[i]->setScale(1.4f);
        eyePads[i]->setVisible(false);
    }
}

// ------------------------------------------------------------------ hints

void SpaView::ToolEnable(int step, float delay) {
    // The old hand goes at once, while the light and the new hand wait for the delay, so nothing
    // is pointed at in between.
    mainHint->HideHint();
    after(delay, [this, step] {
        ToolSlot::light(tools[step]);
        mainHint->ShowTapHintHand(tools[step]->getPosition(), 0, 0);
    });
}

void SpaView::ShowArrowHint(int step) {
    auto arrow = [this](int i, Node* target, float above) {
        arrowHints[i]->ShowArrowHint(target->getPosition() + Vec2{0, above}, 0, 0, 0);
    };
    switch (step) {
        case kNoseStrip:
            arrow(0, noseStrip, 60);
            break;
        case kEyePad1:
        case kEyePad2:
            for (int i = 0; i < 2; ++i) {
                // Pad i keeps arrow i, so with one pad stuck on only the other eye is pointed at.
                if (!eyePads[i]->isVisible()) arrow(i, eyePads[i], 100);
            }
            break;
        case kTweezers:
            if (leftBrow->getOpacity() > 0) arrow(0, leftBrow, 60);
            if (rightBrow->getOpacity() > 0) arrow(1, rightBrow, 60);
            break;
        case kSponge:
            if (Sprite* pimple = firstPimpleLeft()) arrow(0, pimple, 60);
            break;
        default:  // the rubs and the steamer point at the middle of the face
            // The clear foam sprite serves as the anchor here, even for steps that have nothing to
            // do with soap.
            arrow(0, soapFoam, 115);
            break;
    }
}

void SpaView::HideAllArrowHint() {
    for (HintAnimation* arrow : arrowHints) arrow->HideArrowHint();
}

void SpaView::ToolOpenInBunch(int group) {
    struct Group {
        int first, last;
    };
    // Groups 1 to 3 are the ones opened in play. Row 0 keeps the numbers aligned, as the first
    // three tools need no bringing in.
    static constexpr Group kGroups[] = {
        {0, 0}, {kFacePack, kTowel2}, {kNoseStrip, kTweezers}, {kSponge, kSteamer}};
    const Group& g = kGroups[group];
    for (int step = g.first; step <= g.last; ++step) ToolSlot::bringIn(tools[step], kGroupGrow);
    // The dish belongs to the eye pads: it grows in with group 2 and shrinks away when group 3
    // replaces those tools.
    if (group == 2) eyePadDish->runAction(ScaleTo::create(kGroupGrow, 1));
    if (group == 3) eyePadDish->runAction(ScaleTo::create(0.1f, 0));
    // Waits for the tools to grow in before lighting the first one. The rest of the group stays
    // unlit until its turn.
    ToolEnable(g.first, kGroupGrow);
}

// ------------------------------------------------------------------ touches

bool SpaView::onTouchBegan(Touch* touch) {
    storeTouch(touch);
    // Claimed either way; ignored while the guard runs, and no second tool while one is held.
    if (guardRunning() || draggedTool.isHolding()) return true;
    const Vec2 world = convertToWorldSpace(touchPoint);
    // Tools come first: a pad is only tried when the touch hit no tool.
    if (!pickTool(world)) takeOffEyePad(world);
    return true;
}

bool SpaView::pickTool(Vec2 world) {
    const int step = ToolSlot::pick(tools, world);
    if (step < 0) return false;
    const ToolRow& row = kTools[step];
    mainHint->HideHint();
    TapSound();
    // Arrows are worked out afresh at each pick, so a tool taken up again points only at what is
    // left to do.
    ShowArrowHint(step);
    Sprite* held = draggedTool.pick(
        {.parent = this, .slot = tools[step], .step = step, .touch = touchPoint, .held = row.held});
    if (row.loop) draggedTool.loop(row.loop);
    if (row.emitter) {
        const Size size = held->getContentSize();
        // Measured in the held picture's own space: centred, and for the shower 25 below the top
        // edge.
        draggedTool.addEmitter(row.emitter, {size.width / 2, size.height - row.emitterBelowTop},
                               row.emitterZ);
    }
    return true;
}

bool SpaView::takeOffEyePad(Vec2 world) {
    for (int i = 0; i < 2; ++i) {
        Sprite* pad = eyePads[i];
        // Skips pads that are not ready or are already off, so a pad cannot be tapped off twice.
        if (pad->getOpacity() != kPadReady || !boxContains(pad, world)) continue;
        TapSound();
        pad->setOpacity(kPadOff);
        mainHint->HideHint();
        // Points at the other pad: 1 - i turns 0 into 1 and 1 into 0. If that one is already off,
        // the check below hides the hand again.
        mainHint->ShowTapHintHand(eyePads[1 - i]->getPosition() + kHandBelowPad, 0, 0);
        pad->setLocalZOrder(50);
        const Vec2 at = pad->getPosition();
        pad->runAction(Sequence::create({CallFunc::create([this, at] {
                                             burstAt(at, kPlaceZ);
                                             praise();
                                         }),
                                         MoveBy::create(0.5f, {0, -1100})}));
        // The tweezers are lit only when both pads are off, in whichever order they were tapped.
        if (eyePads[0]->getOpacity() == kPadOff && eyePads[1]->getOpacity() == kPadOff) {
            mainHint->HideHint();
            ToolEnable(kTweezers, 0.1f);
        }
        return true;
    }
    return false;
}

void SpaView::onTouchMoved(Touch* touch) {
    LevelFrame::onTouchMoved(touch);
    if (!draggedTool.isHolding()) return;
    // The tool must move before its rule runs, because the rules test the held sprite's current
    // position.
    draggedTool.follow(touchPoint);
    const int step = draggedTool.step();
    (this->*kMoveRules[step])(step);
}

void SpaView::onTouchEnded(Touch* touch) {
    storeTouch(touch);
    if (draggedTool.isHolding()) {
        // Lifted before the step was done: the progress stays, the tool goes back to its slot.
        const int step = draggedTool.step();
        HideAllArrowHint();
        draggedTool.dropBack();
        ToolEnable(step, 0);
    }
    LevelFrame::onTouchEnded(touch);
}

// ------------------------------------------------------------------ the move rules

void SpaView::rubFace(int step) {
    const RubResult result = rub(*this, kRubs[step], draggedTool.sprite());
    // A miss leaves the arrows up; they go at the first move that reaches the target.
    if (result == RubResult::Missed) return;
    HideAllArrowHint();
    if (result == RubResult::Done) finishRub(step);
}

void SpaView::finishRub(int step) {
    const RubFinish& end = kRubFinish[step];
    Sprite* target = this->*kRubs[step].target;
    stepComplete(target->getPosition(), kBurstZ, end.done);
    // The rub stops short of the end, so the value is snapped: foam accepted at 241 becomes 255,
    // water accepted at 9 becomes 0. The next rub of the same sprite relies on starting from
    // there.
    target->setOpacity(end.targetEnd);
    if (end.washedAway) (this->*end.washedAway)->setOpacity(0);
    if (end.dirt) (this->*end.dirt)->setVisible(false);
    sendToolAway();
    if (end.nextStep >= 0) ToolEnable(end.nextStep, kStepHold);
    // The group number is copied into the callback, since it runs 2 s after this function has
    // returned.
    if (end.nextGroup > 0) after(kStepHold, [this, group = end.nextGroup] { ToolOpenInBunch(group); });
}

void SpaView::sendToolAway(std::function<void()> then) {
    // The tool leaves to the right in 0.5 s, and the optional callback follows the flight. Input
    // stays held for 2 s in all, so no new tool is picked up meanwhile.
    draggedTool.flyOff({1000, 0}, 0.5f, std::move(then));
    holdInput(kStepHold);
}

// One touch of the boxes is enough; the rest runs on timers. The dirt vanishes at 0.5 s as the
// clock appears, the strip leaves at 5.5 s and the eye pads are lit at 6 s.
void SpaView::stickNoseStrip(int) {
    if (!boxesMeet(draggedTool.sprite(), noseStrip)) return;
    noseStrip->setVisible(true);
    burstAt(noseStrip->getPosition(), kPlaceZ);
    draggedTool.consume();
    HideAllArrowHint();
    holdInput(kStripHold);
    after(kClockAfter, [this] {
        noseDirt->setVisible(false);
        showClock();
    });
    after(kClockAfter + kClockSeconds, [this] {
        SoundExit = PlaySound("pop_up_close.mp3");
        // Off to the right, then out of sight (on a wide screen it would stop at the edge).
        noseStrip->runAction(Sequence::create({MoveBy::create(0.5f, {600, 0}), Hide::create()}));
        burstAt(noseStrip->getPosition(), kPlaceZ);
        // Both pads are lit together, as either may be used first.
        ToolEnable(kEyePad1, 0.5f);
        ToolEnable(kEyePad2, 0.5f);
    });
}

void SpaView::stickEyePad(int) {
    Sprite* pad = nullptr;
    for (Sprite* candidate : eyePads) {
        // Either tool fits either eye: the first free pad that the held one meets is taken, the
        // left one if it meets both.
        if (!candidate->isVisible() && boxesMeet(draggedTool.sprite(), candidate)) {
            pad = candidate;
            break;
        }
    }
    if (!pad) return;
    pad->setVisible(true);
    burstAt(pad->getPosition(), kPlaceZ);
    draggedTool.consume();
    HideAllArrowHint();
    if (!eyePads[0]->isVisible() || !eyePads[1]->isVisible()) {
        // Point at whichever pad is still on the dish.
        const bool firstUsed = tools[kEyePad1]->getTag() == ToolSlot::kTakenTag;
        ToolEnable(firstUsed ? kEyePad2 : kEyePad1, 0);
        return;
    }
    // The hold ends at 3 s, but the pads turn ready only at 0.5 + 5 = 5.5 s. Until then
    // takeOffEyePad ignores taps on them.
    holdInput(kPadsHold);
    after(kClockAfter, [this] {
        eyeDirtLeft->setVisible(false);
        eyeDirtRight->setVisible(false);
        showClock();
    });
    after(kClockAfter + kClockSeconds, [this] { padsReady(); });
}

void SpaView::padsReady() {
    // The pads have done their work: now they can be tapped off.
    for (Sprite* pad : eyePads) pad->setOpacity(kPadReady);
    mainHint->ShowTapHintHand(eyePads[0]->getPosition() + kHandBelowPad, 0, 0);
}

void SpaView::showClock() {
    TimerScreen* clock = makeLayer<TimerScreen>();
    // Without a clock the step still goes on, because the callers run their own timers.
    if (!clock) return;
    addChild(clock, 100);
    clock->runAction(Sequence::create({DelayTime::create(kClockSeconds), RemoveSelf::create()}));
}

void SpaView::pluckBrows(int) {
    for (const RubRule<SpaView>& row : kBrowRubs) {
        Sprite* brow = this->*row.target;
        // Opacity 0 is the mark of a finished brow. A rub cannot reach it by itself, as it ends at
        // 9.
        if (brow->getOpacity() == 0) continue;  // done: nothing left to pluck, no second burst
        const RubResult result = rub(*this, row, draggedTool.sprite());
        if (result == RubResult::Missed) continue;
        HideAllArrowHint();
        pluck(boxPoint(draggedTool.sprite(), kTweezersTip));
        if (result == RubResult::Done) {
            burstAt(brow->getPosition(), kBurstZ);
            brow->setOpacity(0);
        }
    }
    // Reached on each move, but goes on only when both brows are finished; they may be plucked in
    // any order.
    if (leftBrow->getOpacity() > 0 || rightBrow->getOpacity() > 0) return;
    logDone();
    sendToolAway();
    ToolOpenInBunch(3);
}

// Only the show is limited: the brow goes on fading on moves that fall within the cool-down. Both
// brows share the one timed on leftBrow.
void SpaView::pluck(Vec2 tipWorld) {
    // One pluck (a snap of the tweezers and a falling hair) every 0.4 s at most.
    if (!PlayWithCoolDown(leftBrow, "Pimple push.mp3", kPluckCoolDown)) return;
    Sprite* tweezers = draggedTool.sprite();
    tweezers->runAction(Sequence::create(
        {CallFunc::create([tweezers] { tweezers->setTexture(kTweezersShut); }), DelayTime::create(0.1f),
         CallFunc::create([tweezers] { tweezers->setTexture(kTweezersOpen); }), DelayTime::create(0.2f)}));
    const std::string hair = "BV_EyeBrowDrop" + std::to_string(randomInt(1, 3)) + ".png";
    // The tip is a world point and the hair is a child of the scene, so it is converted first.
    Sprite* drop = createSprite(this, hair, toParentSpace(this, tipWorld), 25);
    drop->runAction(Sequence::create({MoveBy::create(0.3f, {0, -150}), RemoveSelf::create()}));
}

void SpaView::popPimples(int) {
    const Vec2 top = boxPoint(draggedTool.sprite(), kSpongeTop);
    for (Sprite* pimple : pimples) {
        // Scale 1 means not yet popped. The return below limits a move to one pimple, even where
        // boxes overlap.
        if (pimple->getScale() == 1 && pimple->getNumberOfRunningActions() == 0 && boxContains(pimple, top)) {
            pop(pimple);
            return;
        }
    }
}

void SpaView::pop(Sprite* pimple) {
    Audio::get().stopAllEffects();
    PlaySound("Pimple push.mp3");
    ParticleSystem* burst = ParticleSystem::create("New_pimple.plist");
    burst->setPosition(pimple->getPosition());
    burst->setAutoRemoveOnFinish(true);
    addChild(burst, 10);
    HideAllArrowHint();
    // Has to come before firstPimpleLeft, or the arrow could point at the pimple just popped.
    pimple->setScale(0);
    // Counts pimples across lifts of the sponge. Up to the seventh, at least one is left, so
    // firstPimpleLeft cannot return null here; the eighth goes on to finish the step.
    if (++stepCounter < kPimpleCount) {
        arrowHints[0]->ShowArrowHint(firstPimpleLeft()->getPosition() + Vec2{0, 60}, 0, 0, 0);
        return;
    }
    // The steamer counts with the same variable and must start from 0.
    stepCounter = 0;
    burstAt(soapFoam->getPosition(), kBurstZ);
    sendToolAway();
    ToolEnable(kSteamer, kStepHold);
}

Sprite* SpaView::firstPimpleLeft() const {
    for (Sprite* pimple : pimples) {
        if (pimple->getScale() == 1) return pimple;
    }
    return nullptr;
}

void SpaView::steamFace(int) {
    if (!boxContains(soapFoam, boxPoint(draggedTool.sprite(), kSteamerNozzle))) return;
    HideAllArrowHint();
    // Counts moves with the nozzle inside the foam's box, not time: a tool held still makes no
    // progress, and lifting it keeps the count.
    if (++stepCounter < kSteamMoves) return;
    stepCounter = 0;
    burstAt(soapFoam->getPosition(), kBurstZ);
    // The level is completed from the callback, so the steamer is seen flying off first.
    sendToolAway([this] { levelComplete(); });
}
