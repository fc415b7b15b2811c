#include "game/levels/backhairspa/BackHairSpa.h"

#include "engine/audio/AudioEngine.h"
#include "engine/particles/ParticleSystem.h"
#include "game/shell/Globals.h"
#include "game/toolkit/Helpers.h"
#include "game/toolkit/HintAnimation.h"
#include "game/toolkit/HitTest.h"
#include "game/toolkit/ToolSlot.h"

using namespace eng;

namespace {

// The panel's tools; y values sink by HeightAdjust / 1.1 with the panel. Tools 0, 4 and 5 share
// one place, as do 2 and 7, but never show together.
struct ToolRow {
    const char* picture;
    Vec2 pos;
    const char* held;     // the picture while dragged ("" keeps the tool's; null: only tapped)
    const char* loop;     // a sound that loops while the tool is held
    const char* emitter;  // rides on the dragged copy
    BoxPoint emitterAt;   // ... at this point of the copy's own box
    int emitterZ;
    bool mirrored;        // the emitter's x scale is -1
};
constexpr ToolRow kTools[BackHairSpa::kToolCount] = {
    {"BHS_Tool_shampoo_Thumb.png", {95, 161}, "BHS_Tool_shampoo.png", nullptr, nullptr, {}, 0, false},
    {"NAV_HW_UTool_bubble_Brush.png", {260, 166}, "", nullptr, nullptr, {}, 0, false},
    {"BHS_Tool_shower2.png", {666, 187}, "BV_ShowerUse.png", "shower.mp3", "shower_view1_particle.plist", {0.5f, 1, {0, -25}}, -1, false},
    {"BHS_Tool_Hair Dray Thumb.png", {489, 135}, "HS_Tool_Hair Dray2.png", "blower.mp3", "blowerAir.plist", {0.5f, 0.5f, {-100, 35}}, 1, true},
    {"BHS_Tool_conditionerThumb.png", {95, 161}, "BHS_Tool_conditioner.png", nullptr, nullptr, {}, 0, false},
    {"BHS_Tool_baoshi4_mask_Thumb.png", {106, 174}, "BHS_Tool_baoshi4_mask.png", nullptr, "spray.plist", {0.5f, 1, {-22, -32}}, -1, true},
    {"BHS_Tool_Comb Thumb.png", {355, 138}, nullptr, nullptr, nullptr, {}, 0, false},
    {"BHS_Tool_HairNecklace.png", {638, 181}, nullptr, nullptr, nullptr, {}, 0, false},
};

// One tap on the comb: it sweeps along the guide arrow, the hair gets tidier, and the comb moves
// on to the start of the next stroke, where the next arrow shows. The last stroke fades the comb.
struct CombStroke {
    Vec2 to;
    float seconds;
    const char* hairPicture;
    Vec2 nextStart;
    const char* nextArrow;  // null: the last stroke
    Vec2 nextArrowAt;
};
constexpr CombStroke kStrokes[BackHairSpa::kCombStrokes] = {
    {{450, 506}, 1.5f, "BHS_Hair_2.png", {347, 900}, "BHS_Arrow1.png", {401, 944}},
    {{545, 909}, 1.0f, "BHS_Hair_3.png", {310, 980}, "BHS_Arrow2.png", {395, 1013}},
    {{559, 993}, 1.0f, "BHS_Hair_4.png", {447, 764}, "BHS_Arrow3.png", {407, 624}},
    {{460, 422}, 1.5f, "BHS_Hair_5.png", {311, 741}, "BHS_Arrow3.png", {248, 621}},
    {{284, 484}, 1.5f, "BHS_Hair_6.png", {}, nullptr, {}},
};

// The pour: the bottle tips over the hair, a drop falls on it, the bottle leaves to the right.
constexpr Vec2 kPourAt{512, 694};
constexpr float kPourTilt = -59;
constexpr Vec2 kDropFrom{413, 702};
constexpr Vec2 kDropTo{402, 603};

constexpr float kPanelSink = 1.1f;
constexpr Vec2 kOrnamentPanelParked{-383, 650};
constexpr Vec2 kOrnamentPanelShown{117, 650};
constexpr Vec2 kArrowAboveFoam{0, 115};

// The mask counts its sprays on the hair's tag.
constexpr int kMaskSprays = 201;
constexpr int kMaskCountLimit = 249;
constexpr int kMaskDone = 255;

}  // namespace

// The rubbing tools: brush (foam up), shower (drops up, foam down) and dryer (drops down).
const RubRule<BackHairSpa> BackHairSpa::kRubs[] = {
    {&BackHairSpa::foam, {0.5f, 1, {0, -25}}, +1.4f, RubEnd::AtLeast, 241, "shampoo rub.mp3", 2.0f},
    {&BackHairSpa::drops, {0, 1, {0, -70}}, +1.4f, RubEnd::AtLeast, 251, nullptr, 0, nullptr, &BackHairSpa::foam, -1},
    {&BackHairSpa::drops, box::kCentre, -1.5f, RubEnd::AtMost, 9},
};

// How each phase ends: where it bursts, what the overlays are left at, and what comes next.
struct BackHairSpa::PhaseEnd {
    int tool;
    Sprite* BackHairSpa::*burstAt;
    Sprite* BackHairSpa::*settle;  // set to settleTo (null: nothing)
    int settleTo;
    Sprite* BackHairSpa::*clear;  // set to 0 (null: nothing)
    LogDone done;
    int next;  // the tool lit 2 s later (-1: the cycle switch)
};
const BackHairSpa::PhaseEnd BackHairSpa::kPhaseEnds[] = {
    {kBrush, &BackHairSpa::foam, &BackHairSpa::foam, 255, nullptr, LogDone::Yes, kShower},
    {kShower, &BackHairSpa::drops, &BackHairSpa::drops, 255, &BackHairSpa::foam, LogDone::No, kDryer},
    {kDryer, &BackHairSpa::drops, nullptr, 0, &BackHairSpa::drops, LogDone::Yes, -1},
    {kMask, &BackHairSpa::hair, nullptr, 0, nullptr, LogDone::Yes, kComb},
};

Scene* BackHairSpa::createScene() { return makeScene<BackHairSpa>(); }

bool BackHairSpa::init() {
    if (!LevelFrame::init()) return false;
    background = setUpLevel({.family = InputFamily::A, .background = "HS_BG.png"});
    buildCharacter();
    createSprite(this, "HS_Tool_Panel.png", {384, 96 - HeightAdjust / kPanelSink}, 1);
    buildOrnamentStrip();
    buildTools();
    drops = createSprite(this, "BHS_Tool_Drope.png", {395, 618}, 2);
    drops->setOpacity(0);
    hairExtra = createSprite(this, "BHS_Hair_Extra.png", {394, 595});
    foam = createSprite(this, "BHS_Tool_Bubble.png", {402, 652}, 3);
    foam->setOpacity(0);
    tapHint = addHint(this, 80);
    ToolEnable(kShampoo, 0);
    for (HintAnimation*& hint : arrowHints) hint = addHint(this, 20);
    shiftUp();
    return true;
}

void BackHairSpa::buildCharacter() {
    createSprite(this, "BHS_Character.png", {382, 588});
    hair = createSprite(this, "BHS_Hair_1.png", {388, 598});
    hair->setTag(0);
    guideArrow = createSprite(this, "BHS_Arrow3.png", {396, 793}, 25);
    guideArrow->setTag(0);
    guideArrow->setVisible(false);
    comb = createSprite(this, "BHS_Tool_Comb Use.png", {444, 920}, 25);
    comb->setTag(0);
    comb->setVisible(false);
    ornament = createSprite(this, "BHS_HairPinUse_1.png", {401, 725}, 25);
    ornament->setVisible(false);
    lather = createSprite(this, "BHS_Tool_shampoo1.png", {411, 577});
    lather->setOpacity(0);
}

// The ornaments' one strip, on a tall panel that waits off screen at the left.
void BackHairSpa::buildOrnamentStrip() {
    ornamentPanel = createSprite(this, "DV_SubThumb_Panle.png", kOrnamentPanelParked, 15);
    decorator = std::make_unique<ThumbDecorator>(ThumbDecoratorConfig{
        .categories = 1,
        .screen = this,
        .timerNode = background,
        .settingPanel = settingPanel,
        .mainPanel = nullptr,
        .subPanel = ornamentPanel,
        .subStrip = ThumbStrips::kSideSub,
        .subPattern = "BHS_HairPinThumb_%d.png",
        .usePattern = "BHS_HairPinUse_%d.png",
        .openFirstAtSetUp = false,
    });
    decorator->build();
    decorator->subStrip(0)->setPosition(decorator->subStripShownAt());
    decorator->setUseItems({ornament});
}

void BackHairSpa::buildTools() {
    for (int k = 0; k < kToolCount; ++k) {
        const ToolRow& row = kTools[k];
        tools[k] = createSprite(this, row.picture, {row.pos.x, row.pos.y - HeightAdjust / kPanelSink}, 15);
        ToolSlot::dim(tools[k]);
        ToolSlot::park(tools[k]);
    }
    ToolSlot::light(tools[kShampoo]);
    tools[kConditioner]->setOpacity(0);  // it waits, unseen, under the shampoo
    for (int k = kShampoo; k <= kConditioner; ++k) tools[k]->setScale(1);
}

// ---------------------------------------------------------------- hints

void BackHairSpa::ToolEnable(int k, float delay) {
    tapHint->HideHint();
    Sprite* tool = tools[k];
    HintAnimation* hint = tapHint;
    tapHint->runAction(Sequence::create({DelayTime::create(delay), CallFunc::create([tool, hint] {
                                             ToolSlot::light(tool);
                                             hint->ShowTapHintHand(tool->getPosition(), 0, 0);
                                             tool->setTag(1);
                                         })}));
}

void BackHairSpa::HideAllArrowHint() {
    for (HintAnimation* hint : arrowHints) hint->HideArrowHint();
}

void BackHairSpa::ShowArrowHint(int k) {
    if (k < kShampoo || k > kMask) return;
    arrowHints[0]->ShowArrowHint(foam->getPosition() + kArrowAboveFoam, 0, 0, 0);
}

// ---------------------------------------------------------------- touches

bool BackHairSpa::onTouchBegan(Touch* touch) {
    storeTouch(touch);
    if (guardRunning()) return true;
    // A second finger while a tool is held picks nothing (its copy would be orphaned).
    if (draggedTool.isHolding()) return true;
    combTap();
    int k = ToolSlot::pick(tools, convertToWorldSpace(touchPoint));
    if (k < 0) return true;
    tapHint->stopAllActions();
    tapHint->HideHint();
    TapSound();
    if (k == kOrnaments) {
        openOrnaments();
        return false;
    }
    if (k == kComb) {
        startCombing();
        return false;
    }
    pickTool(k);
    return true;
}

// A tap on the comb while it rests on the head starts its next stroke.
bool BackHairSpa::combTap() {
    if (!comb->isVisible() || comb->getNumberOfRunningActions() > 0 || comb->getOpacity() != 255 ||
        !hits(comb, touchPoint))
        return false;
    TapSound();
    tapHint->HideHint();
    guideArrow->setVisible(false);
    Touch_Method(2.0f);
    runCombStroke(comb->getTag());
    comb->setTag(comb->getTag() + 1);
    return true;
}

void BackHairSpa::openOrnaments() {
    ToolEntry(ornamentPanel, kOrnamentPanelShown, 0);
    Sprite* tool = tools[kOrnaments];
    tool->setTag(ToolSlot::kTakenTag);
    ToolSlot::dim(tool);
    // The strip's first look runs its delay on the background, so it also holds taps for 0.5 s.
    decorator->preview(0, ThumbStrips::kSetUpPreview);
    decorator->markOpened(0);
}

void BackHairSpa::startCombing() {
    Sprite* tool = tools[kComb];
    tool->setTag(ToolSlot::kTakenTag);
    ToolSlot::dim(tool);
    burstAt(comb->getPosition(), 1000);
    guideArrow->setVisible(true);
    comb->setVisible(true);
    tapHint->ShowTapHintHand(comb->getPosition(), 0, 0);
}

void BackHairSpa::pickTool(int k) {
    const ToolRow& row = kTools[k];
    ShowArrowHint(k);
    Sprite* copy = draggedTool.pick({.parent = this, .slot = tools[k], .step = k, .touch = touchPoint, .held = row.held});
    if (row.loop) draggedTool.loop(row.loop);
    if (row.emitter) {
        Size s = copy->getContentSize();
        Vec2 at{s.width * row.emitterAt.fx + row.emitterAt.offset.x, s.height * row.emitterAt.fy + row.emitterAt.offset.y};
        ParticleSystem* emitter = draggedTool.addEmitter(row.emitter, at, row.emitterZ);
        if (row.mirrored) emitter->setScaleX(-1);
    }
}

void BackHairSpa::onTouchMoved(Touch* touch) {
    storeTouch(touch);
    if (!draggedTool.isHolding()) return;
    draggedTool.follow(touchPoint);
    switch (draggedTool.step()) {
        case kShampoo:
        case kConditioner: pourIfOverFoam(); break;
        case kMask: sprayMask(); break;
        default: rubWith(draggedTool.step()); break;
    }
}

void BackHairSpa::onTouchEnded(Touch* touch) {
    storeTouch(touch);
    if (draggedTool.isHolding()) {
        // Put back before its step is done: the tool is lit again at once, the hair keeps what it got.
        HideAllArrowHint();
        int k = draggedTool.step();
        draggedTool.dropBack();
        ToolEnable(k, 0);
    }
    logTouchEnded();
}

// ---------------------------------------------------------------- the dragged tools

void BackHairSpa::pourIfOverFoam() {
    if (boxContains(draggedTool.sprite(), worldPosition(foam))) pour(draggedTool.step());
}

void BackHairSpa::rubWith(int k) {
    const RubRule<BackHairSpa>& rule = kRubs[k - kBrush];
    // A full (or empty) overlay takes no more strokes.
    Sprite* target = this->*rule.target;
    int still = rule.end == RubEnd::AtLeast ? 255 : 0;
    if (target->getOpacity() == still) return;
    RubResult result = rub(*this, rule, draggedTool.sprite());
    if (result == RubResult::Missed) return;
    HideAllArrowHint();
    if (result == RubResult::Done) endPhase(k);
}

void BackHairSpa::sprayMask() {
    if (!boxContains(hair, worldPosition(draggedTool.sprite())) || hair->getTag() > kMaskCountLimit) return;
    hair->setTag(hair->getTag() + 1);
    // The level's own actions are the spray's cool-down (and the praise's).
    PlayWithCoolDown(this, "spray short 2.mp3", 1.0f);
    HideAllArrowHint();
    if (hair->getTag() >= kMaskSprays) endPhase(kMask);
}

// The bottle is handed over to a copy of its own that plays the pour and leaves; the hold keeps
// taps away meanwhile.
void BackHairSpa::pour(int k) {
    if (k == kConditioner) lather->setTexture("BHS_Tool_conditioner1.png");
    lather->setVisible(true);
    lather->setOpacity(0);
    HideAllArrowHint();
    Sprite* bottle = draggedTool.letGo();
    Sprite* tool = tools[k];
    bottle->runAction(Sequence::create({
        Spawn::create({MoveTo::create(0.3f, kPourAt), RotateTo::create(0.3f, kPourTilt)}),
        CallFunc::create([this] { dropAnimation(); }),
        DelayTime::create(1.0f),
        CallFunc::create([] { SoundExit = Audio::get().playEffect("pop_up_close.mp3", false, 1.0f, 0.0f, 1.0f); }),
        MoveBy::create(0.5f, {500, 0}),
        CallFunc::create([this, tool] {
            ToolEnable(kBrush, 2.0f);
            tool->runAction(FadeTo::create(0.3f, ToolSlot::kDimmed));
            tool->setVisible(true);
        }),
        RemoveSelf::create(),
    }));
    Touch_Method(3.0f);
}

void BackHairSpa::dropAnimation() {
    PlaySound("TapSound.mp3");
    Sprite* drop = createSprite(this, "BV_WaterColorDrop_3.png", kDropFrom, 100);
    drop->setScale(0);
    drop->setAnchorPoint({0.5f, 0.7f});
    drop->runAction(Sequence::create({
        ScaleTo::create(0.3f, 1),
        MoveTo::create(0.4f, kDropTo),
        CallFunc::create([this] {
            lather->runAction(FadeTo::create(0.4f, 255));
            burstAt(lather->getPosition(), 100);
            praise();
        }),
        FadeTo::create(0.2f, 0),
        RemoveSelf::create(),
    }));
}

void BackHairSpa::endPhase(int k) {
    const PhaseEnd* end = nullptr;
    for (const PhaseEnd& row : kPhaseEnds)
        if (row.tool == k) end = &row;
    Sprite* tool = tools[k];
    tool->runAction(FadeTo::create(0.3f, ToolSlot::kDimmed));
    tool->setVisible(true);
    if (k == kBrush) {
        hairExtra->runAction(FadeTo::create(0.5f, 0));
        lather->setVisible(false);
    }
    if (k == kMask) hair->setTag(kMaskDone);
    stepComplete((this->*end->burstAt)->getPosition(), 1000, end->done);
    if (end->settle) (this->*end->settle)->setOpacity(end->settleTo);
    if (end->clear) (this->*end->clear)->setOpacity(0);
    Touch_Method(2.0f);
    draggedTool.flyOff({1000, 0}, 0.5f);  // its loop stops with it
    if (end->next >= 0) ToolEnable(end->next, 2.0f);
    else switchCycle();
}

void BackHairSpa::switchCycle() {
    Sprite* shampoo = tools[kShampoo];
    if (shampoo->getOpacity() != 0) {
        ToolEnable(kConditioner, 2.0f);
    } else {
        // One scaling per tool: the washing tools leave the panel, the mask, comb and ornaments come.
        for (int k = 0; k < kToolCount; ++k) {
            float to = k >= kMask ? 1.0f : 0.0f;
            tools[k]->runAction(Sequence::create({DelayTime::create(0.5f), ScaleTo::create(0.5f, to)}));
        }
        ToolEnable(kMask, 2.0f);
    }
    shampoo->runAction(Sequence::create({DelayTime::create(1.75f), FadeTo::create(0.25f, 0)}));
}

// ---------------------------------------------------------------- the comb

void BackHairSpa::runCombStroke(int stroke) {
    if (stroke < 0 || stroke >= kCombStrokes) return;
    const CombStroke& s = kStrokes[stroke];
    auto tidyHair = CallFunc::create([this, picture = s.hairPicture] {
        hair->setTexture(picture);
        burstAt(hair->getPosition(), 1000);
    });
    if (!s.nextArrow) {
        comb->runAction(Sequence::create({MoveTo::create(s.seconds, s.to), tidyHair, FadeTo::create(0.5f, 0),
                                          CallFunc::create([this] { ToolEnable(kOrnaments, 2.0f); })}));
        return;
    }
    comb->runAction(Sequence::create({
        MoveTo::create(s.seconds, s.to),
        tidyHair,
        MoveTo::create(0.5f, s.nextStart),
        CallFunc::create([this, arrow = s.nextArrow, at = s.nextArrowAt] {
            guideArrow->setTexture(arrow);
            guideArrow->setPosition(at);
            guideArrow->setVisible(true);
            tapHint->ShowTapHintHand(comb->getPosition(), 0, 0);
        }),
    }));
}
