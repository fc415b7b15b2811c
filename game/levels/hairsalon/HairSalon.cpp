/*
 * Runs a level in which each tool is rubbed over the hair until its phase ends. A touch picks a
 * lit tool as a dragged copy tagged with the tool's index, and each move looks up that tool's row
 * in kPhases and strokes the hair. Progress lives in the hair pictures' opacities or, for the
 * spray, in the main hair's tag, so a tool put down early resumes where it stopped. At the row's
 * threshold finishPhase or finishColouring sets the exact end state and, after a delay, ToolsEntry
 * lights the next tool. The colour tool is only tapped: it swaps the tray for the swatches.
 */
#include "game/levels/hairsalon/HairSalon.h"

#include "engine/audio/AudioEngine.h"
#include "engine/particles/ParticleSystem.h"
#include "game/shell/Globals.h"
#include "game/toolkit/Helpers.h"
#include "game/toolkit/HintAnimation.h"
#include "game/toolkit/HitTest.h"
#include "game/toolkit/ToolSlot.h"

using namespace eng;
using namespace salon;

namespace {

constexpr int kToolZ = 15;
constexpr int kDraggedZ = 100;
constexpr Vec2 kArrowAboveHair{0, 280};
constexpr float kPanelScaleTime = 0.3f;

struct CharacterPart {
    const char* picture;
    Vec2 pos;
};
// Face, eyes, body, brows and lips, in drawing order; the blink picture comes last.
constexpr CharacterPart kCharacter[] = {
    {"HS_Char_person_yanbai 6 copy.png", {384, 832}},
    {"HS_Char_Eye.png", {384, 831}},
    {"HS_Char_Body.png", {395, 518}},
    {"HS_Char_MV_eyebrow.png", {381, 882}},
    {"HS_Char_Lips.png", {381, 700}},
};
constexpr CharacterPart kBlink{"HS_Char_EB.png", {384, 833}};

// The scissors close on the hair with a snip and open again.
Action* snipOnce(Sprite* scissors) {
    // One snip lasts 0.4 s, which fits inside the 0.58 s clock that playStrokeSound keeps, so two
    // snips do not overlap on the same sprite.
    return Sequence::create({DelayTime::create(0.2f), CallFunc::create([scissors] {
                                 scissors->setTexture("UWRC_UseTool_scissors_close.png");
                                 PlaySound("scissor cut.mp3");
                             }),
                             DelayTime::create(0.2f), CallFunc::create([scissors] {
                                 scissors->setTexture("UWRC_UseTool_scissors_open.png");
                             })});
}

}  // namespace

Scene* HairSalon::createScene() { return makeScene<HairSalon>(); }

bool HairSalon::init() {
    if (!LevelFrame::init()) return false;
    shiftUp();
    setUpLevel({.family = InputFamily::A, .background = "HS_BG.png"});
    // The character and the hair fronts share z 1, so the order of these two calls decides what
    // covers what: the hair is added later and lies over the face.
    buildCharacter();
    buildHair();
    buildToolPanel();
    for (HintAnimation*& arrow : arrowHints) arrow = addHint(this, HintAnimation::kArrowZ);
    // tapHint is created by buildToolPanel, so this call has to stay after it.
    showTapHintOn(0, {0, 0}, 0);
    return true;
}

void HairSalon::buildCharacter() {
    for (const CharacterPart& part : kCharacter) createSprite(this, part.picture, part.pos, 1);
    Sprite* blink = createSprite(this, kBlink.picture, kBlink.pos, 1);
    blink->runAction(RepeatForever::create(Sequence::create(
        {Show::create(), DelayTime::create(0.1f), Hide::create(), DelayTime::create(2.0f)})));
}

void HairSalon::buildHair() {
    for (const HairPictures& set : kHairPictures) {
        // Back, left, right is a fixed order: ToolsEntry swaps textures by index, and index 0
        // stands for the whole set in the strokes. The main hair has index 0 only.
        auto& sprites = hair[static_cast<int>(set.set)];
        // The back of a set sits behind the face, its fronts and the main hair over it.
        sprites.push_back(createSprite(this, set.back, kHairPosition, set.left ? 0 : 1));
        if (set.left) sprites.push_back(createSprite(this, set.left, kHairPosition, 1));
        if (set.right) sprites.push_back(createSprite(this, set.right, kHairPosition, 1));
        tintHair(set.set, kYellow);
        setHairOpacity(set.set, set.set == Hair::Main ? 255 : 0);
    }
    // Counting starts at 1 and each spray stroke adds 1, so the phase's threshold of 91 is reached
    // on the 90th stroke.
    getMainHair()->setTag(1);  // the spray's counter
}

void HairSalon::buildToolPanel() {
    toolPanel = Layer::create();
    toolPanel->setPosition(0, -HeightAdjust / 1.1f);
    addChild(toolPanel, kToolZ);
    createSprite(toolPanel, "HS_Tool_Panel.png", {384, 96}, kToolZ);
    for (int i = 0; i < kToolCount; ++i) {
        const bool swatch = isSwatch(i);
        // Tools 7 to 15 are swatches 0 to 8, hence the subtraction: tool 7 stands at x 50 and tool
        // 15 at 50 + 80 * 8 = 690.
        Sprite* tool = createSprite(toolPanel, swatch ? kSwatchPicture : kTools[i].picture,
                                    swatch ? swatchPosition(i - kFirstSwatch) : kTools[i].pos, kToolZ);
        if (swatch) tool->setColor(kSwatchColours[i - kFirstSwatch]);
        ToolSlot::dim(tool);
        ToolSlot::park(tool);
        tools[i] = tool;
    }
    // The tray opens with the three care tools, of which only the first is lit. The scissors and
    // later tools are scaled up by resetPanel, the swatches by openSwatches.
    for (int i = 0; i < 3; ++i) tools[i]->setScale(1);
    ToolSlot::light(tools[0]);
    tapHint = addHint(toolPanel, 80);
}

// ------------------------------------------------------------------ picking
bool HairSalon::onTouchBegan(Touch* touch) {
    storeTouch(touch);
    if (guardRunning()) return false;
    if (draggedTool.isHolding()) return true;  // a second finger picks nothing
    // The tools are children of the shifted panel, not of the level, so the touch is handed over
    // in world space.
    const int i = ToolSlot::pick(tools, convertToWorldSpace(touchPoint));
    if (i < 0) return true;
    tapHint->stopAllActions();
    tapHint->HideHint();
    TapSound();
    // This test must come before pickTool: the colour tool's row in kPhases is empty, so a dragged
    // copy of it would have no phase to stroke.
    if (i == kColourTool) {
        openSwatches();
        return false;
    }
    ShowHint(0);
    if (isSwatch(i)) {
        pickSwatch(i);
    } else {
        pickTool(i);
    }
    return true;
}

void HairSalon::openSwatches() {
    // The hold outlasts both the 0.3 s scaling and the 0.5 s delay of the hint, so no swatch is
    // picked while it is still growing.
    holdInput(1.0f);
    for (int i = 0; i < kToolCount; ++i) {
        if (isSwatch(i)) ToolSlot::light(tools[i]);
        tools[i]->runAction(ScaleTo::create(kPanelScaleTime, isSwatch(i) ? 1.0f : 0.0f));
    }
    showTapHintOn(kFirstSwatch, {0, 0}, 0.5f);
}

void HairSalon::pickTool(int i) {
    const char* held = kTools[i].held;
    Sprite* copy = draggedTool.pick({.parent = this,
                                     .slot = tools[i],
                                     .step = i,
                                     .touch = touchPoint,
                                     .held = held ? held : "",
                                     .offset = {0, 0},
                                     .z = kDraggedZ});
    // The slot stays in the tray but turns transparent while its copy is in hand. dropTool lights
    // it again, and after a finished phase ToolsEntry fades it in dimmed.
    tools[i]->setOpacity(0);
    const Size size = copy->getContentSize();
    if (i == kSpray) {
        draggedTool.addEmitter("spray.plist", {size.width / 2 - 22, size.height - 32}, -1)->setScaleX(-1);
    } else if (i == kDryer) {
        draggedTool.loop("blower.mp3");
        draggedTool.addEmitter("blowerAir.plist", {size.width / 2 - 100, size.height / 2 + 35}, 1)
            ->setScaleX(-1);
    }
}

void HairSalon::pickSwatch(int i) {
    const Color3B colour = kSwatchColours[i - kFirstSwatch];
    Sprite* copy = draggedTool.pick({.parent = this,
                                     .slot = tools[i],
                                     .step = i,
                                     .touch = touchPoint,
                                     .held = "",
                                     .offset = {0, 0},
                                     .z = kDraggedZ});
    tools[i]->setOpacity(0);
    copy->setColor(colour);
    // Another dye starts the colouring again from the cut hair; the same dye carries on.
    if (colour != getHair(Hair::Colour)[0]->getColor()) {
        // The first swatch picked takes this branch too, because the dyed set starts out kYellow
        // and no swatch has that colour. Both sets must be reset together, since strokes move them
        // in step: 255 and 0 here, 155 and 100 after a hundred strokes.
        setHairOpacity(Hair::Set2, 255);
        setHairOpacity(Hair::Colour, 0);
        tintHair(Hair::Colour, colour);
    }
    const Size size = copy->getContentSize();
    draggedTool.addEmitter("spray.plist", {size.width / 2, size.height / 2 + 85}, 1)->setScaleX(-1);
}

void HairSalon::ShowHint(int) {
    arrowHints[0]->ShowArrowHint(getMainHair()->getPosition() + kArrowAboveHair, 0, 0, 0);
}

void HairSalon::HideAllArrowHint() {
    for (HintAnimation* arrow : arrowHints) arrow->HideArrowHint();
}

// ------------------------------------------------------------------ strokes
void HairSalon::onTouchMoved(Touch* touch) {
    storeTouch(touch);
    if (guardRunning() || !draggedTool.isHolding()) return;
    draggedTool.follow(touchPoint);
    stroke(phaseOf(draggedTool.sprite()->getTag()));
}

// The back picture can speak for the set because all pictures of a set are changed together.
Sprite* HairSalon::target(const PhaseRule& rule) const { return getHair(rule.target)[0]; }

// One touch move is at most one stroke. For the first tool the main hair goes from 255 down to 4
// in 251 strokes while set 3 rises from 0 to 251; the phase then ends and the last few steps are
// set at once.
void HairSalon::stroke(const PhaseRule& rule) {
    Sprite* over = target(rule);
    if (!boxContains(over, worldPosition(draggedTool.sprite()))) return;
    const int value = rule.counts ? over->getTag() : over->getOpacity();
    // A target already at its end value takes no more strokes. For the spray this is a count above
    // 249, which finishPhase brings about by setting the tag to 255.
    if (rule.counts ? value > kSprayCountLimit : value == rule.untouched) return;
    if (rule.counts) {
        over->setTag(value + 1);
    } else {
        stepHair(rule.from, rule.fromStep);
        stepHair(rule.to, rule.toStep);
    }
    playStrokeSound(rule);
    HideAllArrowHint();
    const int now = rule.counts ? over->getTag() : over->getOpacity();
    if (!rubReached(now, rule.end, rule.threshold)) return;
    const int tag = draggedTool.sprite()->getTag();
    if (isSwatch(tag)) {
        finishColouring(tag);
    } else {
        finishPhase(tag);
    }
}

void HairSalon::playStrokeSound(const PhaseRule& rule) {
    Sprite* main = getMainHair();
    switch (rule.sound) {
        case StrokeSound::None:
            break;
        case StrokeSound::Butter:
            PlayWithCoolDown(main, "butter apply .mp3", 1.26f);
            break;
        case StrokeSound::Snip:
            // The delay run on the main hair is nothing but a timer: while it runs, strokes still
            // cut but start no new snip.
            if (main->getNumberOfRunningActions() > 0) break;
            main->runAction(DelayTime::create(0.58f));
            draggedTool.sprite()->runAction(snipOnce(draggedTool.sprite()));
            break;
        case StrokeSound::Spray:
            PlayWithCoolDown(this, "spray short 2.mp3", 1.0f);
            break;
        case StrokeSound::DyeSpray:
            if (getNumberOfRunningActions() > 0) break;
            // The id is kept so that stopEffect can cut the sound off when the swatch is finished
            // or dropped.
            effectId = PlaySound("spray short 2.mp3");
            runAction(DelayTime::create(0.94f));
            break;
    }
}

// ------------------------------------------------------------------ phase ends
void HairSalon::finishPhase(int tag) {
    // Ends the phase of a dragged tool other than a swatch; finishColouring does the same for the
    // dyes.
    const PhaseRule& rule = phaseOf(tag);
    setFinalOpacities(rule);
    // The main hair is at opacity 0 here, so the new picture goes in unseen and appears only when
    // the dryer fades it in.
    if (tag == kScissors) getMainHair()->setTexture(kFinishedHair);
    if (tag == kSpray) getMainHair()->setTag(255);
    stepComplete(getMainHair()->getPosition(), 1000, LogDone::Yes);
    // The holds in the table are 2 or 3 s, no shorter than the 2 s wait for ToolsEntry below, so
    // the tray is not used before the next tool's turn.
    holdInput(rule.hold);
    if (tag == kDryer || tag == kSpray) {
        draggedTool.stopLoop();
        stopEffect();
    }
    if (tag == kScissors) {
        // The last stroke may have started a snip; without this its pending callbacks would still
        // change the picture and play the cut while the scissors leave.
        draggedTool.sprite()->stopAllActions();
        draggedTool.sprite()->setTexture("UWRC_UseTool_scissors_open.png");
    }
    draggedTool.flyOff({1000, 0}, 0.5f);
    after(2.0f, [this, tag] { ToolsEntry(tag); });
}

void HairSalon::finishColouring(int swatch) {
    stopEffect();
    const PhaseRule& rule = phaseOf(swatch);
    burstAt(getHair(Hair::Set2)[0]->getPosition());
    praise();
    setFinalOpacities(rule);
    logDone();
    // The main hair is still invisible and takes over the dye now, so that the dryer brings back
    // hair of the same colour.
    getMainHair()->setColor(getHair(Hair::Colour)[0]->getColor());
    // The dye stays where it was put down for a moment; no closing sound for it.
    Sprite* copy = draggedTool.letGo();
    holdInput(rule.hold);
    tools[swatch]->setOpacity(150);
    tools[swatch]->setVisible(true);
    // ToolsEntry comes after 1 s and lights the dryer in another 0.5 s, within the 2 s hold. It is
    // called with the colour tool's index, as the swatches have no successor of their own.
    copy->runAction(
        Sequence::create({DelayTime::create(1.0f), CallFunc::create([this] { ToolsEntry(kColourTool); }),
                          RemoveSelf::create()}));
}

void HairSalon::ToolsEntry(int k) {
    // The tray changes twice: when the care tools are done, and when the swatches have to give way
    // to the tools again.
    if (k == 2 || k == kColourTool) resetPanel();
    if (k == 2) {
        const std::vector<Sprite*>& set = getHair(Hair::Set2);
        // Hair set 2 was faded to 0 by the third tool, so it can turn into the cut hair unnoticed
        // before the scissors fade it in.
        set[0]->setTexture(kCutHair.back);
        set[1]->setTexture(kCutHair.left);
        set[2]->setTexture(kCutHair.right);
    }
    tools[k]->setVisible(true);
    tools[k]->runAction(FadeTo::create(0.3f, ToolSlot::kDimmed));
    // The spray is the last tool; going on would make index 7, the first swatch, the next one.
    if (k == kSpray) {
        levelComplete(100);
        return;
    }
    const int next = k + 1;
    // The hint waits for the fade to finish, so it points at a tool that is already fully lit.
    tools[next]->runAction(
        Sequence::create({FadeTo::create(0.5f, ToolSlot::kLit), CallFunc::create([this, next] {
                              showTapHintOn(next, {-20, 0}, 0);
                          })}));
}

// Only the tools of the second half of the level stay on the tray; the others fold away.
void HairSalon::resetPanel() {
    for (int i = 0; i < kToolCount; ++i) {
        const bool stays = i >= kScissors && i <= kSpray;
        tools[i]->runAction(ScaleTo::create(kPanelScaleTime, stays ? 1.0f : 0.0f));
    }
}

// ------------------------------------------------------------------ lifting
void HairSalon::onTouchEnded(Touch* touch) {
    storeTouch(touch);
    if (guardRunning()) return;
    // A tool whose phase has ended was already put away by the finishing method, so only an
    // unfinished one is dropped here.
    if (draggedTool.isHolding()) dropTool();
    logTouchEnded();
}

// Lifted before the phase ended: the tool goes back to the tray and what was done so far stays.
void HairSalon::dropTool() {
    HideAllArrowHint();
    tapHint->HideHint();
    // The index must be read before dropBack takes the dragged copy away.
    const int i = draggedTool.sprite()->getTag();
    showTapHintOn(i, {0, 0}, 0);
    stopEffect();
    draggedTool.dropBack();  // the blower stops with it
    ToolSlot::light(tools[i]);
}

// ------------------------------------------------------------------ helpers
// A set always changes as a whole: back, left front, right front.
void HairSalon::setHairOpacity(Hair set, int opacity) {
    for (Sprite* s : getHair(set)) s->setOpacity(static_cast<float>(opacity));
}

void HairSalon::stepHair(Hair set, int by) {
    for (Sprite* s : getHair(set))
        s->setOpacity(static_cast<float>(stepOpacity(s->getOpacity(), static_cast<float>(by))));
}

void HairSalon::tintHair(Hair set, Color3B colour) {
    for (Sprite* s : getHair(set)) s->setColor(colour);
}

void HairSalon::setFinalOpacities(const PhaseRule& rule) {
    // The order counts, as a later entry overrides an earlier one: the dryer's row sets the main
    // hair to 0 and then to 255, and 255 stays.
    for (int k = 0; k < rule.finalCount; ++k) setHairOpacity(rule.finals[k].set, rule.finals[k].opacity);
}

void HairSalon::stopEffect() {
    // An id of 0 means that no sound is kept, so repeated calls do nothing.
    if (effectId != 0) Audio::get().stopEffect(effectId);
    effectId = 0;
}

void HairSalon::showTapHintOn(int tool, Vec2 shift, float delay) {
    // The hint is a child of the tool panel like the tools, so their positions are used without
    // conversion.
    tapHint->ShowTapHintHand(tools[tool]->getPosition() + shift, 0, delay);
}
