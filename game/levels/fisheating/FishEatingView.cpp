/*
 * Runs the feeding game as a chain of steps in which each step lights the next sprite. A tap opens
 * a row of foods or the juice popup, and a pick puts a copy of a tool in the hand. Touch moves
 * then carry that copy to the plate, to the mouth or over the stain. Eating runs as a timed
 * sequence on the copy and ends in afterEating, which chooses the next wish, closes the row or
 * brings out the tissue. The hand hint, the held tool and the tap guard are shared by all these
 * steps, so timings in one limit the others.
 */
#include "game/levels/fisheating/FishEatingView.h"

#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/particles/ParticleSystem.h"
#include "game/levels/fisheating/FishEatingView_JuicePopup.h"
#include "game/shell/Globals.h"
#include "game/toolkit/Helpers.h"
#include "game/toolkit/HintAnimation.h"
#include "game/toolkit/HitTest.h"
#include "game/toolkit/LevelPopup.h"
#include "game/toolkit/RubRule.h"
#include "game/toolkit/ToolSlot.h"

using namespace eng;

namespace {

// The tools in the panel. Tools 9 and 10 stand high in the panel so that, while the panel is
// down, they cover the juice glass and stand beside it on the sea floor.
struct ToolRow {
    const char* picture;
    Vec2 pos;
    bool aboveShift;  // y is HeightAdjust / 1.1 + pos.y
    // 254 looks the same as 255 but fails the exact test for a lit sprite; 0 keeps the tool out of
    // sight until its turn.
    int opacity;
};
// The place in this table is the tool number used everywhere else: 0 to 4 are the first row, 5 to
// 8 the second, then the glass (kJuiceTool) and the tissue box (kTissueTool). Both rows use the
// same stretch of the panel, so one of them has to be at opacity 0.
constexpr ToolRow kTools[FishEatingView::kToolCount] = {
    {"FEV_Fruit_Thumb_1.png", {122, 128}, false, 254}, {"FEV_Fruit_Thumb_2.png", {257, 128}, false, 254},
    {"FEV_Fruit_Thumb_3.png", {393, 128}, false, 254}, {"FEV_Fruit_Thumb_4.png", {519, 128}, false, 254},
    {"FEV_Fruit_Thumb_5.png", {643, 128}, false, 254}, {"FEV_Fruit_Thumb_6.png", {152, 131}, false, 0},
    {"FEV_Fruit_Thumb_7.png", {319, 137}, false, 0},   {"FEV_Fruit_Thumb_8.png", {466, 136}, false, 0},
    {"FEV_Fruit_Thumb_9.png", {644, 143}, false, 0},   {"FEV_Popup_JuiceBack.png", {655, 1047}, true, 254},
    {"FEV_ToolTissue_Box.png", {646, 874}, true, 0},
};

// What the fish asks for next once a food is eaten; a row ends with tool 3 and tool 7.
struct NextWish {
    int eaten;
    int next;
};
// Gives the orders 0, 2, 3 and 5, 7. Tools 3 and 7 have no entry, and that is how afterEating gets
// past the table to the end of a row.
constexpr NextWish kNextWish[] = {{0, 2}, {2, 3}, {5, 7}};
constexpr int kFirstRowEnd = 3;
constexpr int kSecondRowEnd = 7;
constexpr int kFirstRow[] = {0, 1, 2, 3, 4};
constexpr int kSecondRow[] = {5, 6, 7, 8};

// Tool 9 stands on this same point while the panel is down: its y in the panel is HeightAdjust /
// 1.1 + 1047 and the panel is at -HeightAdjust / 1.1 - 500, which adds up to 547. Change one of
// these and the swap in openJuicePopup becomes a visible jump.
constexpr Vec2 kGlassPos{655, 547};
constexpr Vec2 kGlassScale{0.7f, 0.6f};
constexpr Vec2 kBubblePos{559, 987};
// With the panel up the two shifts cancel, so the food lies at y 482 in the level, 8 above
// kPlateDrop.
constexpr Vec2 kOnPlatePos{426, 482};  // in the tool panel, above its shift
constexpr Vec2 kArrowAbovePlate{426, 555};
constexpr Vec2 kArrowAboveMouth{435, 822};
constexpr Vec2 kFarAway{100000, 100000};
constexpr float kPanelRise = 500;
constexpr int kStainGone = 23;  // a stain at or below this opacity is wiped away
// Above the tool panel (15) and the thinking bubble (10), so the held copy is drawn over both.
constexpr int kDraggedZ = 100;

// y of a point in the panel that sits above the panel's HeightAdjust shift (double precision,
// stored as a float, so the glass lines up exactly).
float aboveShift(float y) { return static_cast<float>(static_cast<double>(HeightAdjust) / 1.1 + y); }

unsigned play(const char* file) { return Audio::get().playEffect(file, false, 1.0f, 0.0f, 1.0f); }

// File numbers start at 1: tool 0 gives FEV_Fruit_Thumb_1.png. Pictures of this kind exist in the
// table for tools 0 to 8.
std::string thumbPicture(int tool) { return "FEV_Fruit_Thumb_" + std::to_string(tool + 1) + ".png"; }

}  // namespace

Scene* FishEatingView::createScene() { return SceneFrame::makeScene<FishEatingView>(); }

bool FishEatingView::init() {
    if (!LevelFrame::init()) return false;
    background = setUpLevel({.family = InputFamily::A, .background = "FEV_BG.png"});
    buildFish();
    buildTable();
    buildToolPanel();
    plate = createSprite(this, "FEV_nest1.png", {415, 459});
    mainHint = addHint(this, 80);
    for (auto& arrow : arrowHints) arrow = addHint(this, 20);
    shiftUp();
    // Asked for last, so the hand takes the basket's position as it stands after shiftUp().
    mainHint->ShowTapHintHand(fruitBasket->getPosition(), 0, 0.2f);
    return true;
}

void FishEatingView::buildFish() {
    createSprite(this, "FEV_Fish.png", {313, 802});
    Sprite* blink = createSprite(this, "FCV_Fish_Eye_close.png", {314, 804});
    blink->setScale(0.8f, 0.9f);
    // The closed eye shows for 0.1 s out of every 2.1 s.
    blink->runAction(RepeatForever::create(
        Sequence::create({Show::create(), DelayTime::create(0.1f), Hide::create(), DelayTime::create(2.0f)})));
    Sprite* stain = createSprite(this, "FEV_Fish1.png", {433, 750}, 4);
    // Stays at 0 until the juice has been drunk; wipeStains skips a stain at 0, so it cannot be
    // wiped early.
    stain->setOpacity(0);
    stains.push_back(stain);
}

void FishEatingView::buildTable() {
    fruitBasket = createSprite(this, "FEV_Fruit_Basket.png", {106, 506});
    sweet = createSprite(this, "FEV_sweet.png", {166, 344});
    // Drawn, but deaf to taps until endRow lights it after the first row.
    sweet->setOpacity(254);
    juiceGlass = createSprite(this, "FEV_Popup_JuiceBack.png", kGlassPos);
    juiceGlass->setOpacity(254);
    juiceGlass->setScale(kGlassScale.x, kGlassScale.y);
    Size glass = juiceGlass->getContentSize();
    createSprite(juiceGlass, "FEV_Popup_Juiceup.png", {glass.width / 2, glass.height / 2});
}

void FishEatingView::buildToolPanel() {
    toolPanel = Node::create();
    // Parked kPanelRise below its open place. One panelBy(kPanelRise) brings it to -HeightAdjust /
    // 1.1, where a tool placed with aboveShift() has its plain y in the level.
    toolPanel->setPosition(0, static_cast<float>(-static_cast<double>(HeightAdjust) / 1.1 - kPanelRise));
    addChild(toolPanel, 15);
    createSprite(toolPanel, "UWRD_MainPanle.png", {384, 143}, 15);
    for (const ToolRow& row : kTools) {
        Vec2 pos{row.pos.x, row.aboveShift ? aboveShift(row.pos.y) : row.pos.y};
        Sprite* tool = createSprite(toolPanel, row.picture, pos, 15);
        tool->setOpacity(row.opacity);
        tool->setTag(0);
        tools.push_back(tool);
    }
    Sprite* glass = tools[kJuiceTool];
    // The table's glass stands on the same spot until openJuicePopup swaps the two.
    glass->setVisible(false);
    glass->setScale(kGlassScale.x, kGlassScale.y);
    Size size = glass->getContentSize();
    // Lies between the back and the front of the glass. It is empty to the eye until the juice
    // popup sets its picture and opacity.
    juiceFill = createSprite(glass, "FEV_Popup_Juice1.png", {size.width / 2, size.height / 2});
    juiceFill->setOpacity(0);
    createSprite(glass, "FEV_Popup_Juiceup.png", {size.width / 2, size.height / 2});
}

// ---------------------------------------------------------------- touch began

bool FishEatingView::onTouchBegan(Touch* touch) {
    storeTouch(touch);
    // An unclaimed touch brings no moved or ended call, so a tap made during a hold has no late
    // effect.
    if (guardRunning()) return false;
    if (tapped(fruitBasket)) {
        openFirstRow();
    } else if (tapped(juiceGlass)) {
        openJuicePopup();
    } else if (tapped(sweet)) {
        openSecondRow();
    }
    // Tried after a tap on the table as well; the openers leave their tools at 254 or 0, so
    // nothing is picked by the same touch. The test keeps a second finger from replacing the tool
    // in the hand.
    if (!draggedTool.isHolding()) pickTool();
    return true;
}

bool FishEatingView::tapped(const Sprite* sprite) const {
    // The test is for equality, so setting a sprite to 254 is enough to switch it off without a
    // visible change.
    return sprite->getOpacity() == ToolSlot::kLit && hits(sprite, touchPoint);
}

void FishEatingView::openFirstRow() {
    // Puts the basket out before anything else, so the row cannot be opened twice and the panel
    // cannot rise a second time.
    fruitBasket->setOpacity(254);
    mainHint->HideHint();
    TapSound();
    hold(2.5f);
    panelBy(kPanelRise);
    // The wait lets the panel finish its 0.5 s rise. The bubble starts 1 s after this call and the
    // food lights 2 s after that, so tool 0 can be picked 4 s after the tap.
    runAction(Sequence::create({DelayTime::create(1.0f), CallFunc::create([this] { ShowThinkingItem(0, 1.0f); })}));
}

void FishEatingView::openSecondRow() {
    sweet->setOpacity(254);
    mainHint->HideHint();
    TapSound();
    hold(2.5f);
    // The rows change places while the panel is still down. The second row goes to 254, not 255,
    // because reveal() lights its foods one at a time.
    for (int i : kFirstRow) tools[i]->setOpacity(0);
    for (int i : kSecondRow) tools[i]->setOpacity(254);
    panelBy(kPanelRise);
    runAction(Sequence::create({DelayTime::create(1.0f), CallFunc::create([this] { ShowThinkingItem(5, 1.0f); })}));
}

void FishEatingView::openJuicePopup() {
    // From here tool 9 stands in for the table's glass, since it is the one that holds juiceFill
    // and can be dragged.
    juiceGlass->setOpacity(0);
    juiceGlass->setVisible(false);
    tools[kJuiceTool]->setOpacity(254);  // where the glass stood, not pickable yet
    tools[kJuiceTool]->setVisible(true);
    mainHint->HideHint();
    TapSound();
    hold(1.5f);
    if (auto* popup = SceneFrame::makeLayer<FishEatingView_JuicePopup>()) LevelPopup::open(popup, this);
}

void FishEatingView::pickTool() {
    // The tools are children of the panel, so the touch is compared in world space. A negative
    // result means no tool was hit.
    int i = ToolSlot::pick(tools, convertToWorldSpace(touchPoint));
    if (i < 0) return;
    mainHint->stopAllActions();
    mainHint->HideHint();
    TapSound();
    ShowHint(i);
    // The step is the tool number; onTouchMoved reads it back to decide where the tool may go.
    draggedTool.pick({.parent = this, .slot = tools[i], .step = i, .touch = touchPoint, .held = "", .offset = {0, 50}, .z = kDraggedZ});
    dressDragged(i);
}

// The copy in the hand: a food shows its bigger picture, the tissue box a tissue, and the glass
// carries the juice it was filled with.
void FishEatingView::dressDragged(int i) {
    Sprite* copy = draggedTool.sprite();
    if (i == kTissueTool) {
        copy->setTexture("FEV_Tooltissue_clean 2.png");
    } else if (i == kJuiceTool) {
        Size size = copy->getContentSize();
        Vec2 centre{size.width / 2, size.height / 2};
        // Reads the picture at the moment of the pick, so the copy shows the juice of the fruit
        // chosen in the popup. The front is added after it to lie over the juice.
        createSprite(copy, juiceFill->getTexture(), centre, 0);
        copy->setScale(kGlassScale.x, kGlassScale.y);
        createSprite(copy, "FEV_Popup_Juiceup.png", centre);
    } else {
        copy->setTexture("FEV_Fruit_Use_" + std::to_string(i + 1) + ".png");
    }
}

// ---------------------------------------------------------------- touch moved

void FishEatingView::onTouchMoved(Touch* touch) {
    storeTouch(touch);
    // While a hold runs the copy does not follow the finger either.
    if (guardRunning() || !draggedTool.isHolding()) return;
    draggedTool.follow(touchPoint);
    int t = draggedTool.step();
    if (t == kTissueTool) {
        // The name kOnPlate tells the two trips of a food apart: without it the plate is the
        // target, with it the mouth. The glass gets the name in ToolsEntry and so skips the plate.
        wipeStains();
    } else if (tools[t]->getName() != kOnPlate) {
        tryPlate(t);
    } else {
        tryMouth(t);
    }
}

void FishEatingView::tryPlate(int t) {
    if (!boxMeetsCircle(draggedTool.sprite(), convertToWorldSpace(kPlateDrop), kPlateRadius)) return;
    Sprite* food = tools[t];
    // Set on the tool, not on the copy, so the next pick of the same food leads to the mouth.
    food->setName(kOnPlate);
    HideAllArrowHint();
    mainHint->HideHint();
    draggedTool.consume();  // the tool itself now waits on the plate
    hold(1.0f);
    AddParticle(this, kPlateDrop, false, true, 100, true);
    ToolSlot::giveBack(food);
    food->setTag(kOnPlateTag);
    food->setPosition(kOnPlatePos.x, aboveShift(kOnPlatePos.y));
    mainHint->ShowTapHintHand(inLevel(food), 0, 0.2f);
}

void FishEatingView::tryMouth(int t) {
    // Needs the mouth point inside the copy's box, where the plate accepts a touch of its circle.
    if (!boxContains(draggedTool.sprite(), convertToWorldSpace(kMouth))) return;
    HideAllArrowHint();
    mainHint->HideHint();
    hold(1.0f);
    eat(t);
}

void FishEatingView::wipeStains() {
    const Sprite* tissue = draggedTool.sprite();
    for (Sprite* stain : stains) {
        // Skipping stains at 0 also makes sure that a wiped stain is counted once.
        if (stain->getOpacity() == 0 || !boxesMeet(stain, tissue)) continue;
        // One step per touch move over the stain, so rubbing wears it away and holding still does
        // not.
        stain->setOpacity(stepOpacity(stain->getOpacity(), -1));
        PlayWithCoolDown(stains.front(), "Classroom_towel clean.mp3", 0.5f);
        if (stain->getOpacity() > kStainGone) continue;
        burstAt(stain->getPosition(), 1000);
        praise();
        // Must come before ShowHint, which puts an arrow on each stain whose opacity is not 0.
        stain->setOpacity(0);
        HideAllArrowHint();
        ShowHint(kTissueTool);
        // With the single stain made in buildFish, the first one wiped makes 1 == 1 and ends the
        // level.
        if (++stainsWiped == static_cast<int>(stains.size())) {
            finishLevel();
            return;
        }
    }
}

void FishEatingView::finishLevel() {
    logDone();
    // Outlasts the 1 s wait before levelComplete, so no touch gets in between.
    hold(2.0f);
    draggedTool.flyOff({1000, 0}, 0.5f);
    runAction(Sequence::create({DelayTime::create(1.0f), CallFunc::create([this] { levelComplete(100); })}));
}

// ---------------------------------------------------------------- eating

// The copy leaves the hand and runs its own sequence, which ends by removing the copy itself;
// the eaten tool is known now, so a later pick cannot change what happens after the meal.
void FishEatingView::eat(int t) {
    // Empties the hand while the copy lives on, so lifting the finger no longer sends it back to
    // its slot.
    Sprite* copy = draggedTool.letGo();  // the meal goes on where it was
    // afterEating runs 1.75 s in: 0.25 s to the mouth, 0.5 s shrinking, 1 s of pause.
    copy->runAction(Sequence::create({
        MoveTo::create(0.25f, kMouth),
        CallFunc::create([this] {
            ParticleSystem* crumbs = ParticleSystem::create("EatingParticle.plist");
            crumbs->setPosition(kMouth);
            crumbs->setAutoRemoveOnFinish(true);
            addChild(crumbs, 100);
            play("eating.mp3");
        }),
        ScaleTo::create(0.5f, 0),
        CallFunc::create([this] { praise(); }),
        DelayTime::create(1.0f),
        CallFunc::create([this, t] { afterEating(t); }),
        Place::create(kFarAway),
        DelayTime::create(5.0f),
        RemoveSelf::create(),
    }));
}

void FishEatingView::afterEating(int t) {
    // Example: after tool 0 the bubble asks for tool 2. It closes for 1 s, waits 1.5 s and opens
    // for 1 s, so tool 2 lights after 3.5 s.
    for (const NextWish& wish : kNextWish) {
        if (wish.eaten == t) {
            ShowThinkingItem(wish.next, 0);
            return;
        }
    }
    if (t == kFirstRowEnd || t == kSecondRowEnd) {
        endRow(t);
    } else if (t == kJuiceTool) {
        // The stain and the tissue box fade in over the same 0.5 s, so the stain is at full
        // strength when the box reaches 255 and can be picked.
        stains.front()->runAction(FadeTo::create(0.5f, 255));
        tools[kTissueTool]->runAction(FadeTo::create(0.5f, 255));
        tapHandOn(tools[kTissueTool], 0.5f);
    }
}

// The bubble closes, the panel goes down and the next thing to tap lights up.
void FishEatingView::endRow(int t) {
    // Covers the whole change: the bubble starts closing at 0.5 s, the panel goes down at 1.5 s
    // and the next sprite lights at 2.5 s.
    hold(3.0f);
    thinkingBubble->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([] { play("pop_up_close.mp3"); }),
                                                EaseBackIn(ScaleTo::create(1.0f, 0))}));
    // Tool 3 leads to the sweet jar, tool 7 to the juice glass.
    Sprite* next = t == kSecondRowEnd ? juiceGlass : sweet;
    runAction(Sequence::create({DelayTime::create(1.5f), CallFunc::create([this] { panelBy(-kPanelRise); }),
                                DelayTime::create(1.0f), CallFunc::create([this, next] {
                                    next->setOpacity(ToolSlot::kLit);
                                    tapHandOn(next, 0.2f);
                                })}));
}

// ---------------------------------------------------------------- the thinking bubble

void FishEatingView::ShowThinkingItem(int item, float delay) {
    if (!thinkingBubble) {
        thinkingBubble = createSprite(this, "FEV_ThinkingPopup.png", kBubblePos, 10);
        // The bubble scales about this point near its lower left, so it seems to grow out of
        // there. The food is its child and scales with it.
        thinkingBubble->setAnchorPoint({0.3f, 0.1f});
        Size size = thinkingBubble->getContentSize();
        thoughtItem = sprite1("", {size.width * 0.5f + 2, size.height * 0.5f + 29}, thinkingBubble, 10);
        thoughtItem->setScale(0.8f);
    }
    // Tools 9 and 10 have no thumb picture and are never wished for.
    if (item < 0 || item > 8) return;
    if (item == 0 || item == 5) {
        // The first wish of a row: the bubble opens with it.
        thoughtItem->setTexture(thumbPicture(item));
        // A new row starts from a closed bubble, so it is set to 0 here and not shrunk with the
        // closing sound.
        thinkingBubble->setScale(0);
        thinkingBubble->runAction(Sequence::create({DelayTime::create(delay), CallFunc::create([] { play("popup_open.mp3"); }),
                                                    EaseBackOut(ScaleTo::create(1.0f, 1))}));
        // A second sequence beside the opening one: the food lights 1 s after the bubble is fully
        // open.
        thinkingBubble->runAction(
            Sequence::create({DelayTime::create(delay + 2.0f), CallFunc::create([this, item] { reveal(item); })}));
        return;
    }
    // The next wish: the bubble closes and reopens with it.
    thinkingBubble->runAction(Sequence::create({
        DelayTime::create(delay),
        CallFunc::create([] { play("pop_up_close.mp3"); }),
        EaseBackIn(ScaleTo::create(1.0f, 0)),
        DelayTime::create(1.5f),
        CallFunc::create([this, item] {
            play("popup_open.mp3");
            // Changed while the bubble is at scale 0, so the old food is not seen turning into the
            // new one.
            thoughtItem->setTexture(thumbPicture(item));
        }),
        EaseBackOut(ScaleTo::create(1.0f, 1)),
        CallFunc::create([this, item] { reveal(item); }),
    }));
}

void FishEatingView::reveal(int item) {
    // This is what makes the wished food pickable; the other foods of its row stay at 254.
    tools[item]->setOpacity(ToolSlot::kLit);
    tapHandOn(tools[item], 0.2f);
    hold(0.2f);
}

// ---------------------------------------------------------------- the juice comes back

void FishEatingView::ToolsEntry(int k) {
    if (k != kJuiceTool) return;
    Sprite* glass = tools[kJuiceTool];
    // Full opacity is reached after 0.5 s, inside the 1 s hold below, so the glass can be picked
    // as soon as the hold ends.
    glass->runAction(FadeTo::create(0.5f, 255));
    AddParticle(this, kGlassPos, false, true, 100, true);
    mainHint->ShowTapHintHand(kGlassPos, 0, 0.5f);
    hold(1.0f);
    glass->setName(kOnPlate);  // the glass goes straight to the mouth
}

// ---------------------------------------------------------------- hints

void FishEatingView::ShowHint(int i) {
    if (i == kTissueTool) {
        // Stops at the shorter of the two lists, so more stains than arrows would leave some
        // unmarked but not read past the array.
        for (size_t k = 0; k < stains.size() && k < arrowHints.size(); ++k) {
            if (stains[k]->getOpacity() != 0) arrowHints[k]->ShowArrowHint(stains[k]->getPosition() + Vec2{0, 55}, 0, 0, 0);
        }
        return;
    }
    bool onPlate = tools[i]->getName() == kOnPlate;
    arrowHints[0]->ShowArrowHint(onPlate ? kArrowAboveMouth : kArrowAbovePlate, 0, 0, 0);
}

void FishEatingView::HideAllArrowHint() {
    for (HintAnimation* arrow : arrowHints) arrow->HideArrowHint();
}

// ---------------------------------------------------------------- touch ended

void FishEatingView::onTouchEnded(Touch* touch) {
    storeTouch(touch);
    if (guardRunning()) return;
    if (draggedTool.isHolding()) {
        // Lifted away from every target: back to its slot (a food on the plate stays on the plate).
        HideAllArrowHint();
        mainHint->HideHint();
        // Uses the slot while the tool is still held, so it has to come before dropBack().
        mainHint->ShowTapHintHand(inLevel(draggedTool.slot()), 0, 0);
        draggedTool.dropBack();
    }
    logTouchEnded();
}

// ---------------------------------------------------------------- helpers

void FishEatingView::panelBy(float dy) {
    play("panel_come.mp3");
    // The move is relative, so each rise needs its own fall; an extra call would leave the panel
    // 500 off for the rest of the level.
    toolPanel->runAction(MoveBy::create(0.5f, {0, dy}));
}

void FishEatingView::tapHandOn(const Node* node, float delay) { mainHint->ShowTapHintHand(inLevel(node), 0, delay); }

Vec2 FishEatingView::inLevel(const Node* node) const {
    const Node* parent = node->getParent();
    if (!parent || parent == this) return node->getPosition();
    // Goes through world space because the hints belong to the level and the tools to the panel.
    // With the panel up, tool 0 at (122, 128) comes out at y 128 - HeightAdjust / 1.1.
    return convertToNodeSpace(parent->convertToWorldSpace(node->getPosition()));
}
