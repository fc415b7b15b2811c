/*
 * Runs the treatment as a chain of steps. A touch picks a lit tool, each move tests the tool in
 * the hand against its untreated targets, and a hit marks the target, holds input and starts an
 * ending that either gives the tool back or calls ToolsEntry to light the next one. The medicine
 * and the eyedropper leave this path at the tap: one prepares the spoon, whose feeding completes
 * the medicine step, the other opens a popup that reports back itself. Opacity and tags of the
 * sprites are the shared state, so a changed fade also changes what can be picked or hit.
 */
#include "game/levels/fishcare/FishCareView.h"

#include <string>

#include "engine/particles/ParticleSystem.h"
#include "game/levels/fishcare/FishCareView_EyeDropPopup.h"
#include "game/shell/Globals.h"
#include "game/toolkit/FrameAnimation.h"
#include "game/toolkit/Helpers.h"
#include "game/toolkit/HintAnimation.h"
#include "game/toolkit/HitTest.h"
#include "game/toolkit/LevelPopup.h"
#include "game/toolkit/RubRule.h"
#include "game/toolkit/ToolSlot.h"

using namespace eng;

namespace {

// The tools in their order; 1 to 7 sit in the tool panel, 5 to 7 on the places of 1 to 3 until
// the panel swaps its row. The medicine and the eyedropper are tapped, never dragged.
struct ToolRow {
    const char* picture;
    bool inPanel;
    Vec2 pos;
    uint8_t opacity;
    float scale;
    const char* held;  // the picture in the hand ("" keeps the tool's own)
};
// The row index is the tool's constant in the class and also its step number, and ToolsEntry(k)
// lights row k + 1, so moving a row changes the treatment. The tissue alone starts at 255 and can
// be taken. Rows 5 to 7 start at scale 0 because other tools occupy their places, and the spoon
// starts at opacity 0 until the medicine is poured.
constexpr ToolRow kTools[FishCareView::kToolCount] = {
    {"FCV_Tissue_Tissue_Box.png", false, {644, 365}, 255, 1, "FCV_Tissue_tissue_clean2.png"},
    {"FCV_Thumb_Tweezers.png", true, {160, 101}, 100, 1, "MTC_Use_tweezers_open.png"},
    {"FCV_Thumb_Medicine.png", true, {311, 101}, 100, 1, ""},
    {"FCV_Thumb_eyedropper.png", true, {462, 102}, 100, 1, ""},
    {"FCV_Thumb_Spry.png", true, {613, 101}, 100, 1, "FCV_Tool_baoshi4_mask.png"},
    {"FCV_Thumb_Perfume.png", true, {160, 101}, 100, 0, "FCV_Tool_Perfume.png"},
    {"FCV_Thumb_bandage.png", true, {311, 101}, 100, 0, "FCV_Tool_bandage.png"},
    {"FCV_Thumb_tube.png", true, {462, 102}, 100, 0, "MTC_Use_rashCreamInUse-1.png"},
    {"FCV_ToolBottle_Spoon2.png", false, {319, 323}, 0, 1, ""},
};

struct Placed {
    const char* picture;
    Vec2 pos;
};
// The fish, back to front.
constexpr Placed kFish[] = {
    {"FCV_Fish_back.png", {456, 627}},      {"FCV_Fish_Eye_injury.png", {456, 627}},
    {"FCV_Fish_Eye1.png", {388, 612}},      {"FCV_Fish_Eye2.png", {536, 635}},
    {"FCV_Fish_Body.png", {351, 613}},      {"FCV_Fish_mouth.png", {494, 550}},
    {"FCV_Fish_Eye_close.png", {351, 613}},
};
// Indices into kFish: inserting or moving a picture there means changing these as well, or the
// wrong part blinks or is hidden by the eye drops.
constexpr size_t kEyeInjuryPart = 1, kEyelidsPart = 6;  // the lids blink over the eyes
constexpr float kBlinkShown = 0.1f, kBlinkGap = 2.0f;

constexpr Vec2 kPanelPicture{384, 116};
constexpr float kPanelRise = 500;
constexpr Vec2 kHandShift{-20, 0};
constexpr int kHintZ = 1000;

// The nose drop is gone once its opacity is this low: 116 wipes from full.
constexpr int kDropGone = 23;
// Taken off once per touch move over the drop, whatever the distance: 115 wipes leave 255 - 230 =
// 25, still above kDropGone, and the next gives 23.
constexpr float kWipeStep = -2;
constexpr float kWipeSoundGap = 0.5f;

// Where the medicine pours and the spoon feeds the fish.
constexpr Vec2 kBottleAt{420, 399};
constexpr float kBottlePour = 271;
constexpr Vec2 kStreamAt{379, 355};
constexpr Color3B kMedicineColour{164, 45, 189};
constexpr Vec2 kSpoonAtMouth{448, 522};
constexpr Vec2 kSpoonArrow{498, 593};
constexpr Vec2 kOffScreen{100000, 100000};

// Where a bandage lies on each wound, and how it is turned.
struct Lay {
    Vec2 at;
    float rotation;
};
// Row k belongs to wound k in buildTargets, so the two lists must keep the same order and length;
// layBandage stops at the end of the shorter one.
constexpr Lay kBandageLay[] = {{{274, 774}, 287}, {{577, 571}, 287}, {{432, 468}, 0}};

// The centre in the node's own coordinates, which is where a child must be placed to lie in the
// middle of it.
Vec2 contentCentre(const Node* node) {
    Size s = node->getContentSize();
    return {s.width / 2, s.height / 2};
}

Action* then(float delay, std::function<void()> fn) {
    return Sequence::create({DelayTime::create(delay), CallFunc::create(std::move(fn))});
}

}  // namespace

// The spray and the perfume work alike, with their own timings.
struct FishCareView::SprayRule {
    int tool;
    // A pointer to member, so that the static table can name a list of the scene before any scene
    // exists; sprayOn applies it to this.
    std::vector<Sprite*> FishCareView::*spots;
    float hold;      // input held after each spot
    float spotFade;  // the spot fades to nothing 0.2 s after it is hit
    Vec2 reach;      // where the bottle stands, from the spot
    float reachTime;
    float nozzle;    // the mist comes out this far below the bottle's top
    float lastHold;  // after the last spot: input held, the bottle's burst, the next tool
    float lastBurstWait;
    float lastEntryWait;
    float backWait;  // after another spot: the bottle goes back to the panel
};

// onTouchMoved picks these rows by index, spray first. backWait stays below hold (0.8 against 1.0,
// 1.3 against 1.4), so the tool is back in its place before input returns.
const FishCareView::SprayRule FishCareView::kSprayRules[2] = {
    {kSpray, &FishCareView::spraySpots, 1.0f, 0.7f, {40, -100}, 0.2f, 10, 2.0f, 1.0f, 3.0f, 0.8f},
    {kPerfume, &FishCareView::perfumeSpots, 1.4f, 1.1f, {45, -110}, 0.3f, 16, 4.0f, 1.4f, 4.0f, 1.3f},
};

Scene* FishCareView::createScene() { return makeScene<FishCareView>(); }

bool FishCareView::init() {
    if (!LevelFrame::init()) return false;
    background = setUpLevel({.family = InputFamily::B, .panelZ = 100000, .background = "FCV_BG.png"});
    buildFish();
    buildTargets();
    buildTools();
    buildHints();
    setTag(kSceneTag);
    // Reads the tissue's position and the main hint, so the tools and the hints must be built
    // before this call.
    handOn(kTissue);
    shiftUp();
    return true;
}

void FishCareView::buildFish() {
    for (size_t n = 0; n < std::size(kFish); ++n) {
        Sprite* sprite = createSprite(this, kFish[n].picture, kFish[n].pos);
        if (n == kEyeInjuryPart) eyeInjury = sprite;
        if (n == kEyelidsPart)
            sprite->runAction(
                RepeatForever::create(Sequence::create({Show::create(), DelayTime::create(kBlinkShown),
                                                        Hide::create(), DelayTime::create(kBlinkGap)})));
    }
}

void FishCareView::buildTargets() {
    struct TargetRow {
        std::vector<Sprite*> FishCareView::*list;
        const char* pattern;
        std::vector<Vec2> at;
        int z;
    };
    // The order within a list matters: target k uses arrow k and picture k + 1, and wound k uses
    // bandage lay k.
    const TargetRow rows[] = {
        {&FishCareView::splinters, "FCV_InjuryTwizzer_%d.png", {{161, 632}, {403, 777}, {302, 446}}, 5},
        {&FishCareView::spraySpots, "FCV_Injury_2_%d.png", {{469, 661}, {412, 516}}, 5},
        {&FishCareView::perfumeSpots, "FCV_Injury_3_%d.png", {{456, 879}, {178, 682}}, 5},
        {&FishCareView::wounds, "FCV_InjuryBandage_%d.png", {{275, 773}, {582, 578}, {434, 467}}, 5},
        {&FishCareView::noseDrops, "FCV_Injury_Nose_drop.png", {{510, 563}}, 4},
        {&FishCareView::creamSpots, "FCV_Injury_1_%d.png", {{313, 418}, {233, 706}}, 4},
    };
    for (const TargetRow& row : rows) {
        for (size_t k = 0; k < row.at.size(); ++k) {
            char file[64];
            // Pictures count from 1 while k counts from 0. The nose drop's pattern has no number
            // in it, so the extra argument is simply ignored.
            std::snprintf(file, sizeof file, row.pattern, static_cast<int>(k) + 1);
            (this->*row.list).push_back(createSprite(this, file, row.at[k], row.z));
        }
    }
}

void FishCareView::buildTools() {
    toolPanel = Layer::create();
    // Below the screen until the tissue step is done; panels sit HeightAdjust / 1.1 lower.
    toolPanel->setPosition(0, static_cast<float>(-static_cast<double>(HeightAdjust) / 1.1 - kPanelRise));
    // With HeightAdjust at 110 the panel starts at y = -100 - 500 = -600, and the rise of
    // kPanelRise in ToolsEntry(kTissue) brings it to -100.
    addChild(toolPanel, 15);
    createSprite(toolPanel, "UWRD_MainPanle.png", kPanelPicture, 15);
    for (int i = 0; i < kToolCount; ++i) {
        const ToolRow& row = kTools[i];
        // Tools in the panel are its children and rise with it; the tissue and the spoon belong to
        // the level itself. Their positions are therefore in different spaces, which toolInLevel
        // evens out.
        Sprite* tool = createSprite(row.inPanel ? toolPanel : this, row.picture, row.pos, 15);
        tool->setOpacity(row.opacity);
        tool->setScale(row.scale);
        // A child of the tool, so the frame shrinks and grows along with it when the row is
        // swapped.
        if (row.inPanel) createSprite(tool, "MTC_Thumb_Icon.png", contentCentre(tool), -1);
        tools[i] = tool;
    }
}

void FishCareView::buildHints() {
    for (HintAnimation*& arrow : arrowHints) arrow = addHint(this, kHintZ);
    mainHint = addHint(this, kHintZ);
}

// ---------------------------------------------------------------- hints and tool states

Vec2 FishCareView::toolInLevel(int i) const {
    const Node* parent = tools[i]->getParent();
    Vec2 pos = tools[i]->getPosition();
    // Goes through world space to undo the panel's offset: with the panel at y = -100 the tweezers
    // at (160, 101) come out at (160, 1). The result holds for the moment of the call, not for a
    // panel still moving.
    return parent == this ? pos : convertToNodeSpace(parent->convertToWorldSpace(pos));
}

void FishCareView::handOn(int i) { mainHint->ShowTapHintHand(toolInLevel(i) + kHandShift, 0, 0); }

void FishCareView::handBackOn(int i) { mainHint->ShowTapHintHand(toolInLevel(i), 0, 0); }

void FishCareView::putBack(int i) {
    ToolSlot::giveBack(tools[i]);
    ToolSlot::light(tools[i]);
}

void FishCareView::fadeTool(int i, float t, int opacity, bool hand) {
    Action* fade = FadeTo::create(t, static_cast<float>(opacity));
    // The hand is placed when the fade has ended, not when it is asked for. In the first step that
    // matters: the panel rises for the same 0.5 s, so the hand is placed where the tool comes to
    // rest.
    if (hand) fade = Sequence::create({fade, CallFunc::create([this, i] { handOn(i); })});
    tools[i]->runAction(fade);
}

void FishCareView::onLevel(float delay, std::function<void()> fn) { runAction(then(delay, std::move(fn))); }

void FishCareView::ShowHint(int i) {
    enum class Test { NotGone, Visible, Untreated };
    struct ArrowRow {
        int tool;
        std::vector<Sprite*> FishCareView::*targets;
        Test test;
        Vec2 offset;
    };
    static const ArrowRow rows[] = {
        {kTissue, &FishCareView::noseDrops, Test::NotGone, {0, 55}},
        {kTweezers, &FishCareView::splinters, Test::Visible, {0, 50}},
        {kSpray, &FishCareView::spraySpots, Test::Untreated, {0, 50}},
        {kPerfume, &FishCareView::perfumeSpots, Test::Untreated, {0, 50}},
        {kBandage, &FishCareView::wounds, Test::Untreated, {0, 50}},
        {kCream, &FishCareView::creamSpots, Test::Untreated, {0, 50}},
    };
    // The spoon has no target sprite, so its arrow stands at a fixed point, 50 above kSpoonTarget.
    // The medicine and the eyedropper have neither an arrow here nor a row in the table.
    if (i == kSpoon) arrowHints[0]->ShowArrowHint(kSpoonArrow, 0, 0, 0);
    for (const ArrowRow& row : rows) {
        if (row.tool != i) continue;
        const std::vector<Sprite*>& targets = this->*row.targets;
        for (size_t k = 0; k < targets.size() && k < arrowHints.size(); ++k) {
            const Sprite* t = targets[k];
            // The test depends on how a target records its treatment: a nose drop fades bit by bit
            // and counts until it reaches 0, a splinter is hidden at the end, and the others drop
            // below 255 at the moment of the hit.
            bool wanted = row.test == Test::NotGone   ? t->getOpacity() != 0
                          : row.test == Test::Visible ? t->isVisible()
                                                      : t->getOpacity() == ToolSlot::kLit;
            if (wanted) arrowHints[k]->ShowArrowHint(t->getPosition() + row.offset, 0, 0, 0);
        }
    }
}

void FishCareView::HideArrowAllHint() {
    for (HintAnimation* arrow : arrowHints) arrow->HideArrowHint();
}

void FishCareView::HideAllHint() {
    HideArrowAllHint();
    mainHint->HideHint();
    mainHint->HideArrowHint();
}

void FishCareView::ToolsEntry(int k) {
    // Spray, perfume and bandage share this counter, so it must be zero before the next of them
    // starts. It is reset even for a k outside 0 to 7, for which nothing else happens.
    phaseCount = 0;
    if (k < 0 || k > kCream) return;
    if (k == 0) {
        PlaySound("panel_come.mp3");
        toolPanel->runAction(MoveBy::create(0.5f, {0, kPanelRise}));
    } else if (k == kEyedropper) {
        eyeInjury->setVisible(false);
        burstAt(eyeInjury->getPosition(), 100);
    } else if (k == kSpray) {
        // The panel's row changes: tools 1 to 4 shrink away, 5 to 7 grow in their places.
        for (int i = kTweezers; i <= kSpray; ++i) tools[i]->runAction(ScaleTo::create(0.3f, 0));
        for (int i = kPerfume; i <= kCream; ++i) tools[i]->runAction(ScaleTo::create(0.5f, 1));
    }
    // A drag or the medicine tap has set the tool's own sprite to 0, so this brings it back at a
    // level that cannot be picked. The tissue, k = 0, is left out.
    if (k >= kTweezers) fadeTool(k, 0.3f, ToolSlot::kDimmed, false);
    // ToolsEntry(kTweezers), for example, dims tool 1 and lights tool 2. After the cream there is
    // no next step: the spoon is tool 8, but it is lit by pourMedicine and not by this chain.
    if (k < kCream) {
        fadeTool(k + 1, 0.5f, ToolSlot::kLit, true);
    } else {
        levelComplete(100);
    }
}

// ---------------------------------------------------------------- touches

bool FishCareView::onTouchBegan(Touch* touch) {
    storeTouch(touch);
    // While a tool is in the hand a new finger takes nothing (it still moves and drops it).
    if (draggedTool.isHolding()) return true;
    // The point is passed in world space because the tools have different parents. A negative
    // result means that no tool was picked.
    int i = ToolSlot::pick(tools, convertToWorldSpace(touchPoint));
    if (i < 0) return true;
    // Marks the tool as in use before anything else happens, so that a second tap cannot start the
    // same step twice.
    tools[i]->setTag(ToolSlot::kTakenTag);
    mainHint->HideHint();
    TapSound();
    // The two tapped tools return false, since there is nothing to drag and this finger need not
    // be followed.
    if (i == kEyedropper) {
        openEyeDrops(i);
        return false;
    }
    if (i == kMedicine) {
        pourMedicine();
        tools[i]->setOpacity(0);
        return false;
    }
    pickToDrag(i);
    return true;
}

void FishCareView::openEyeDrops(int i) {
    FishCareView_EyeDropPopup* popup = createEyeDropPopup();
    if (!popup) {
        // Nothing opened: the eyedropper can be tapped again instead of staying in use for good.
        tools[i]->setTag(0);
        // The tap has hidden the hand, so it is shown again. The opacity was not touched on this
        // path, so clearing the tag is enough to make the tool available.
        handOn(i);
        return;
    }
    LevelPopup::open(popup, this);
}

FishCareView_EyeDropPopup* FishCareView::createEyeDropPopup() {
    return makeLayer<FishCareView_EyeDropPopup>();
}

void FishCareView::pickToDrag(int i) {
    // The step number travels with the copy in the hand; onTouchMoved uses it to choose the
    // treatment and onTouchEnded to find the place to return to.
    draggedTool.pick(
        {.parent = this, .slot = tools[i], .step = i, .touch = touchPoint, .held = kTools[i].held});
    // Hides the tool in its place while the copy is carried. Until it is lit again it also fails
    // the opacity test for picking.
    tools[i]->setOpacity(0);
    ShowHint(i);
}

void FishCareView::onTouchMoved(Touch* touch) {
    storeTouch(touch);
    moveLayoutProbe();
    if (!draggedTool.isHolding()) return;
    draggedTool.follow(touchPoint);
    switch (draggedTool.step()) {
        case kTissue:
            wipeNose();
            break;
        case kTweezers:
            pullSplinter();
            break;
        case kSpray:
            sprayOn(kSprayRules[0]);
            break;
        case kPerfume:
            sprayOn(kSprayRules[1]);
            break;
        case kBandage:
            layBandage();
            break;
        case kCream:
            rubCream();
            break;
        case kSpoon:
            feedSpoon();
            break;
        default:
            break;
    }
}

void FishCareView::onTouchEnded(Touch* touch) {
    storeTouch(touch);
    logTouchPointPadded();
    // After a hit the copy has been let go, so lifting the finger changes nothing here; the ending
    // that the hit started takes care of the tool.
    if (!draggedTool.isHolding()) return;
    // Lifted away from every target: the tool goes back to its place.
    int t = draggedTool.step();
    HideAllHint();
    handOn(t);
    draggedTool.dropBack();
    ToolSlot::light(tools[t]);
}

Sprite* FishCareView::putToWork() { return draggedTool.letGo(); }

// ---------------------------------------------------------------- the treatments

void FishCareView::wipeNose() {
    Sprite* tissue = draggedTool.sprite();
    for (Sprite* drop : noseDrops) {
        // A drop at 0 is finished and skipped. Without this test it would be praised and counted
        // again on the next move.
        if (drop->getOpacity() == 0 || !boxesMeet(drop, tissue)) continue;
        drop->setOpacity(stepOpacity(drop->getOpacity(), kWipeStep));
        PlayWithCoolDown(noseDrops[0], "Classroom_towel clean.mp3", kWipeSoundGap);
        if (drop->getOpacity() > kDropGone) continue;
        burstAt(drop->getPosition());
        praise();
        // Set to 0 before ShowHint, which then puts arrows on the remaining drops but not on this
        // one.
        drop->setOpacity(0);
        HideAllHint();
        ShowHint(kTissue);
        if (++dropsWiped < static_cast<int>(noseDrops.size())) continue;
        logDone();
        // Covers the whole hand-over: ToolsEntry comes after 1.0 s and its panel rise and fade
        // take 0.5 s more, so the tweezers are lit at 1.5 s, before input returns at 2.0 s.
        holdInput(2.0f);
        draggedTool.flyOff({1000, 0}, 0.5f);
        onLevel(1.0f, [this] { ToolsEntry(kTissue); });
        return;
    }
}

void FishCareView::pullSplinter() {
    for (Sprite* splinter : splinters) {
        if (splinter->getOpacity() != ToolSlot::kLit || !boxesMeet(splinter, draggedTool.sprite())) continue;
        holdInput(2.5f);
        Sprite* tweezers = putToWork();
        // 254 looks like 255 but fails the kLit test, so the splinter cannot be hit a second time
        // while its ending plays. The other treatments mark their targets in the same way.
        splinter->setOpacity(254);
        HideArrowAllHint();
        auto pulled = [this, splinter] {
            burstAt(splinter->getPosition());
            splinter->runAction(Spawn::create({MoveBy::create(0.5f, {0, -500}), FadeTo::create(0.6f, 0)}));
        };
        auto done = [this, splinter] {
            splinter->setVisible(false);
            praise();
            // The last splinter moves on to the medicine; before that the tweezers are lit again
            // for another pull.
            if (++splintersPulled == static_cast<int>(splinters.size())) {
                ToolsEntry(kTweezers);
                return;
            }
            HideArrowAllHint();
            mainHint->HideHint();
            putBack(kTweezers);
            handBackOn(kTweezers);
        };
        // One wiggle takes 0.16 s and is repeated four times. With the approach and the turn back
        // the splinter comes loose at 0.2 + 0.64 + 0.2 = 1.04 s and done runs at 1.54 s, inside
        // the 2.5 s hold.
        Action* wiggle = Sequence::create({RotateTo::create(0.08f, -8), RotateTo::create(0.08f, 8)});
        tweezers->runAction(
            Sequence::create({MoveTo::create(0.2f, splinter->getPosition()), Repeat::create(wiggle, 4),
                              RotateTo::create(0.2f, 0), CallFunc::create(pulled), DelayTime::create(0.5f),
                              CallFunc::create(done), RemoveSelf::create()}));
        return;
    }
}

void FishCareView::sprayOn(const SprayRule& rule) {
    const std::vector<Sprite*>& spots = this->*rule.spots;
    for (Sprite* spot : spots) {
        if (spot->getOpacity() != ToolSlot::kLit || !boxesMeet(spot, draggedTool.sprite())) continue;
        holdInput(rule.hold);
        ++phaseCount;
        spot->setOpacity(254);
        spot->runAction(Sequence::create({DelayTime::create(0.2f), FadeTo::create(rule.spotFade, 0)}));
        Sprite* bottle = putToWork();
        const Vec2 at = spot->getPosition();
        bottle->runAction(MoveTo::create(rule.reachTime, at + rule.reach));
        // The mist and its sound come at most once a second; a spot hit meanwhile still counts.
        if (background->getNumberOfRunningActions() == 0) {
            ParticleSystem* mist = ParticleSystem::create("spray.plist");
            Size size = bottle->getContentSize();
            // In the bottle's own space, so the mist travels with it: on a bottle 200 high it
            // starts at y = 190 for the spray and at 184 for the perfume.
            mist->setPosition({size.width * 0.5f, size.height - rule.nozzle});
            mist->setScaleX(-1);
            mist->setDuration(0.9f);
            bottle->addChild(mist, -1);
            // An empty delay that serves as the one-second timer. Any other action run on the
            // background would keep the mist and its sound from starting.
            background->runAction(DelayTime::create(1.0f));
            PlaySound("spray short 2.mp3");
        }
        // Copied out so that the callbacks below hold a plain number and not a reference to the
        // rule.
        const int tool = rule.tool;
        if (phaseCount == static_cast<int>(spots.size())) {
            HideAllHint();
            holdInput(rule.lastHold);
            bottle->runAction(Sequence::create({DelayTime::create(rule.lastBurstWait),
                                                CallFunc::create([this, at] { burstAt(at); }),
                                                MoveBy::create(0.5f, {1000, 0}), RemoveSelf::create()}));
            // Run on the level and not on the bottle, which would take the call with it: the spray
            // bottle removes itself after 1.0 + 0.5 = 1.5 s, while the next step is due at 3.0 s.
            onLevel(rule.lastEntryWait, [this, tool] { ToolsEntry(tool); });
        } else {
            auto back = [this, tool, at] {
                HideArrowAllHint();
                mainHint->HideHint();
                putBack(tool);
                burstAt(at);
                praise();
                handBackOn(tool);
            };
            bottle->runAction(Sequence::create({DelayTime::create(rule.backWait), CallFunc::create(back),
                                                FadeTo::create(0.2f, 0), RemoveSelf::create()}));
        }
        return;
    }
}

void FishCareView::layBandage() {
    for (size_t k = 0; k < wounds.size() && k < std::size(kBandageLay); ++k) {
        Sprite* wound = wounds[k];
        if (wound->getOpacity() != ToolSlot::kLit || !boxesMeet(wound, draggedTool.sprite())) continue;
        ++phaseCount;
        wound->setOpacity(254);
        wound->runAction(FadeTo::create(0.7f, 0));
        PlaySound("clip put on cloth.mp3");
        HideArrowAllHint();
        mainHint->HideHint();
        burstAt(wound->getPosition());
        HideAllHint();
        praise();
        // The bandage stays on the wound for 3 s, then fades; the next one can be taken meanwhile.
        Sprite* bandage = putToWork();
        // The copy leaves the finger and snaps to the prepared place and angle for this wound,
        // wherever it was when the boxes met.
        bandage->setPosition(kBandageLay[k].at);
        bandage->setRotation(kBandageLay[k].rotation);
        holdInput(0.5f);
        bandage->runAction(
            Sequence::create({DelayTime::create(3.0f), FadeTo::create(0.5f, 0), RemoveSelf::create()}));
        if (phaseCount == static_cast<int>(wounds.size())) {
            holdInput(3.0f);
            // Comes 0.2 s before the last bandage begins to fade, so the next step starts while it
            // still lies on the wound.
            onLevel(2.8f, [this] { ToolsEntry(kBandage); });
        } else {
            onLevel(0.5f, [this] {
                putBack(kBandage);
                handBackOn(kBandage);
            });
        }
        return;
    }
}

void FishCareView::rubCream() {
    for (Sprite* spot : creamSpots) {
        if (spot->getOpacity() != ToolSlot::kLit || !boxesMeet(spot, draggedTool.sprite())) continue;
        spot->setOpacity(254);
        spot->runAction(Sequence::create({DelayTime::create(0.3f), FadeTo::create(1.0f, 0)}));
        HideArrowAllHint();
        mainHint->HideHint();
        // Counted at the hit but compared in creamed, 1.2 s later. The 1.5 s hold keeps a second
        // spot from being counted in between, which would make the first ending look like the
        // last.
        ++creamCount;
        holdInput(1.5f);
        Sprite* tube = putToWork();
        const Vec2 at = spot->getPosition();
        // This sequence and the one at the end run side by side on the tube: it arrives and
        // changes its picture at 0.3 s, while the other waits until 1.2 s to finish the treatment.
        tube->runAction(Sequence::create({MoveTo::create(0.3f, at + Vec2{68, -80}), CallFunc::create([tube] {
                                              tube->setTexture("MTC_Use_rashCreamInUse-2.png");
                                              PlaySound("plunger put.mp3");
                                          })}));
        auto creamed = [this, at] {
            praise();
            burstAt(at);
            HideArrowAllHint();
            mainHint->HideHint();
            if (creamCount == static_cast<int>(creamSpots.size())) {
                // Counted from the end of the rubbing, so the final step comes 1.2 + 1.8 = 3.0 s
                // after the hit.
                onLevel(1.8f, [this] { ToolsEntry(kCream); });
                return;
            }
            putBack(kCream);
            handBackOn(kCream);
        };
        tube->runAction(Sequence::create({DelayTime::create(1.2f), CallFunc::create(creamed),
                                          FadeTo::create(0.2f, 0), RemoveSelf::create()}));
        return;
    }
}

void FishCareView::feedSpoon() {
    // Stricter than the other tools: the spoon's box has to cover one point at the mouth, not just
    // touch another box.
    if (!boxContains(draggedTool.sprite(), convertToWorldSpace(kSpoonTarget))) return;
    HideAllHint();
    holdInput(4.0f);
    Sprite* spoon = putToWork();
    // The empty spoon lies over the full one and fades in while the fish drinks. As a child it
    // moves with the spoon and goes when the spoon is removed.
    Sprite* empty = createSprite(spoon, "FCV_ToolBottle_Spoon1.png", contentCentre(spoon), 50);
    empty->setOpacity(0);
    auto drink = [empty] {
        empty->runAction(FadeTo::create(2.0f, 255));
        PlaySound("drink.mp3");
    };
    auto drunk = [this] {
        praise();
        burstAt(kSpoonTarget);
    };
    // The step ends at 0.25 + 2.0 + 0.5 + 1.0 = 3.75 s, just inside the 4 s hold. It reports
    // kMedicine, because the spoon is the second half of that step; ToolsEntry(kSpoon) would light
    // nothing. The copy is then parked far away and removed 5 s later.
    spoon->runAction(
        Sequence::create({MoveTo::create(0.25f, kSpoonAtMouth), CallFunc::create(drink),
                          DelayTime::create(2.0f), MoveBy::create(0.5f, {500, 0}), CallFunc::create(drunk),
                          DelayTime::create(1.0f), CallFunc::create([this] { ToolsEntry(kMedicine); }),
                          Place::create(kOffScreen), DelayTime::create(5.0f), RemoveSelf::create()}));
}

// The bottle tips over the spoon and fills it; the spoon can be taken 3.5 s after the tap.
void FishCareView::pourMedicine() {
    Sprite* spoon = tools[kSpoon];
    // Visible, but one below lit, so the spoon cannot be taken while it is being filled.
    spoon->setOpacity(254);
    // Covers the full spoon with the empty picture; fading this cover out in pour makes the spoon
    // seem to fill.
    Sprite* empty = createSprite(spoon, "FCV_ToolBottle_Spoon1.png", contentCentre(spoon), 50);
    Sprite* bottle = createSprite(this, "FCV_ToolBottle_2.png", kBottleAt, 50);
    createSprite(bottle, "FCV_ToolBottle_3.png", contentCentre(bottle), -1);
    auto pour = [this, empty] {
        empty->runAction(FadeTo::create(1.5f, 0));
        PlaySound("pour_milk.mp3");
        Sprite* stream = createSprite(this, "FEV_Popup_MilkBoxmilk0.png", kStreamAt, 200);
        stream->setColor(kMedicineColour);
        stream->setScale(0.35f, 0.2f);
        stream->runAction(RepeatForever::create(FrameAnimation::create(
            {"FEV_Popup_MilkBoxmilk0.png", "FEV_Popup_MilkBoxmilk1.png", "FEV_Popup_MilkBoxmilk2.png"},
            0.1f)));
        // The frame loop never ends by itself, so a second action beside it removes the stream
        // after 1.5 s, the same time the spoon takes to fill and the bottle stays tipped.
        stream->runAction(Sequence::create({DelayTime::create(1.5f), Hide::create(), RemoveSelf::create()}));
    };
    // Runs 0.5 + 1.5 + 0.5 + 0.5 = 3.0 s after the tap; the fade to 255 takes the last 0.5 s and
    // makes the spoon available, and then the hand points at it.
    auto ready = [this, spoon] {
        spoon->runAction(
            Sequence::create({FadeTo::create(0.5f, 255), CallFunc::create([this] { handOn(kSpoon); })}));
    };
    // The bottle goes once it has moved off: on a wide tablet its resting place is on screen.
    bottle->runAction(
        Sequence::create({RotateTo::create(0.5f, kBottlePour), CallFunc::create(pour),
                          DelayTime::create(1.5f), RotateTo::create(0.5f, 0), MoveBy::create(0.5f, {500, 0}),
                          CallFunc::create(ready), RemoveSelf::create()}));
}
