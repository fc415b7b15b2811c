/*
 * Plays the juice making as a fixed order of steps: open the jar, drop in a fruit, pour milk, put
 * the lid back, run the blender, and pour into the glass. Each step lights the next item when its
 * animation is done, and the jar's own opacity records which tap it is waiting for. The chosen
 * fruit sets the colour of the juice in the jar and the picture in the glass. At the end that
 * picture is handed to the feeding level while the popup closes. Holds on the backdrop keep
 * touches out during the animations.
 */
#include "game/levels/fisheating/FishEatingView_JuicePopup.h"

#include <string>

#include "engine/audio/AudioEngine.h"
#include "game/levels/fisheating/FishEatingView.h"
#include "game/toolkit/FrameAnimation.h"
#include "game/toolkit/Helpers.h"
#include "game/toolkit/HintAnimation.h"
#include "game/toolkit/HitTest.h"
#include "game/toolkit/LoopingSounds.h"
#include "game/toolkit/ToolSlot.h"

using namespace eng;

namespace {

struct ItemRow {
    const char* picture;
    Vec2 pos;
    int opacity;
};
// The place in the table is the item number: five fruits, then the jar, the lid and the milk
// carton. The fruits start dimmed and the carton unseen; both need a fade to 255 before they can
// be picked.
constexpr ItemRow kItems[FishEatingView_JuicePopup::kItemCount] = {
    {"FEV_Fruit_Thumb_1.png", {122, 228}, 150},
    {"FEV_Fruit_Thumb_2.png", {257, 228}, 150},
    {"FEV_Fruit_Thumb_3.png", {393, 228}, 150},
    {"FEV_Fruit_Thumb_4.png", {519, 228}, 150},
    {"FEV_Fruit_Thumb_5.png", {643, 228}, 150},
    {"FEV_Popup_Blenderblender_cup0.png", {409, 712}, 254},  // the jar: tapped, never dragged
    {"FEV_Popup_BlenderblenderTopFull.png", {409, 712}, 254},
    {"FEV_Popup_MilkBoxmilk_box_opan.png", {580, 498}, 0},
};

// The colour each fruit gives the juice.
constexpr Color3B kFruitColours[FishEatingView_JuicePopup::kFruitCount] = {
    {255, 45, 72}, {255, 208, 63}, {231, 74, 231}, {255, 134, 42}, {255, 62, 62}};

// The jar and the lid share one centre, so dropLid closes the jar by placing the lid here.
constexpr Vec2 kJarPos{409, 712};
constexpr Vec2 kArrowAboveJar{408, 968};
constexpr Vec2 kHandAbove{0, 200};  // the hand taps the lid and the jar's top, drawn high on their pictures
constexpr Vec2 kLidLeft{240, 285};
constexpr Vec2 kLidRight{550, 285};
constexpr Vec2 kCartonTipped{512, 897};
constexpr Vec2 kJarTipped{380, 734};
constexpr Vec2 kGlassTarget{186, 560};
// 500 to the left of kGlassTarget, beyond the left edge, so the glass can slide in.
constexpr Vec2 kGlassStart{-314, 560};
constexpr Vec2 kMilkStream{412, 828};
constexpr Vec2 kJuiceStream{214, 644};
constexpr Vec2 kBurst{403, 760};
constexpr int kDimmedFruit = 150;
// Above the tool panel (15), which holds the jar and the carton, so the stream is drawn over both.
constexpr int kStreamZ = 200;
constexpr float kFrameSeconds = 0.1f;

unsigned play(const char* file) { return Audio::get().playEffect(file, false, 1.0f, 0.0f, 1.0f); }

bool isFruit(int i) { return i >= 0 && i < FishEatingView_JuicePopup::kFruitCount; }

// For placing a child in the middle of its parent: a 300 by 400 parent gives (150, 200), counted
// from its lower left corner.
Vec2 centreOf(const Node* node) {
    Size size = node->getContentSize();
    return {size.width / 2, size.height / 2};
}

}  // namespace

Scene* FishEatingView_JuicePopup::createScene() { return SceneFrame::makeScene<FishEatingView_JuicePopup>(); }

bool FishEatingView_JuicePopup::init() {
    if (!LevelPopup::init()) return false;
    Enable_Keyback();
    registerTouchListener(false);
    backdrop = createSprite(this, "MV_Transparent.png", {384, 650});
    // hold() and guardRunning() work through this sprite, so it must be set before the first
    // touch.
    tapGuard = backdrop;
    createSprite(this, "FEV_Popup_Popup.png", {408, 754});
    // Creates toolPanel, so it has to run before mainHint is added to that node below.
    buildBlender();
    blenderSwitch = createSprite(this, "FEV_Popup_Blenderoff.png", {400, 595});
    // One below lit: the switch is drawn but ignores taps until the lid is back on.
    blenderSwitch->setOpacity(254);
    popupGlass = createSprite(this, "FEV_Popup_JuiceBack.png", kGlassStart);
    popupJuice = createSprite(popupGlass, "FEV_Popup_Juice1.png", centreOf(popupGlass));
    // Between the glass's back and front, and unseen until the jar pours.
    popupJuice->setOpacity(0);
    createSprite(popupGlass, "FEV_Popup_Juiceup.png", centreOf(popupGlass));
    mainHint = HintAnimation::create();
    // The panel node stays at the origin, so item positions and popup positions mean the same to
    // the hand.
    toolPanel->addChild(mainHint, 80);
    for (auto& arrow : arrowHints) {
        arrow = HintAnimation::create();
        addChild(arrow, 20);
    }
    tapHand(kJarPos + kHandAbove, 0);
    // Everything sits 100 lower than laid out, except the backdrop, which still covers the screen.
    setPositionY(getPositionY() - 100);
    backdrop->setPositionY(backdrop->getPositionY() + 100);
    return true;
}

void FishEatingView_JuicePopup::buildBlender() {
    createSprite(this, "FEV_Popup_BlenderBlender.png", kJarPos);
    toolPanel = Node::create();
    addChild(toolPanel, 15);
    createSprite(toolPanel, "UWRD_MainPanle.png", {384, 243}, 15);
    for (const ItemRow& row : kItems) {
        Sprite* item = createSprite(toolPanel, row.picture, row.pos, 15);
        item->setOpacity(row.opacity);
        item->setTag(0);
        items.push_back(item);
    }
    // Needs items to be filled, because it hangs the layers on items[kJar].
    buildJar();
}

// Inside the jar, back to front: the fruit, the milk, the juice the fruit tints, the jar's front.
void FishEatingView_JuicePopup::buildJar() {
    Sprite* jar = items[kJar];
    Vec2 centre = centreOf(jar);
    fruitInJar = createSprite(jar, "FEV_Fruit_Use_1.png", centre, 15);
    // Scale 0 hides the fruit until dropFruit gives it the chosen picture.
    fruitInJar->setScale(0);
    // Milk and juice use the same mask picture. The juice is added later and covers the milk as it
    // fades in, which looks like the blending. As children of the jar, both tip with it when it
    // pours.
    milkLayer = createSprite(jar, "FEV_Popup_Blenderblender_mask.png", centre, 15);
    milkLayer->setOpacity(0);
    juiceLayer = createSprite(jar, "FEV_Popup_Blenderblender_mask.png", centre, 15);
    juiceLayer->setOpacity(0);
    createSprite(jar, "FEV_Popup_Blenderblender_cup1.png", centre, 15);
}

// ---------------------------------------------------------------- touch began

bool FishEatingView_JuicePopup::onTouchBegan(Touch* touch) {
    storeTouch(touch);
    if (guardRunning()) return false;
    // The jar answers two taps, told apart by its opacity. In the stages between and after them it
    // matches neither test, so a tap does nothing.
    if (tapped(items[kJar], kJarClosed)) {
        tapJarFirst();
    } else if (tapped(items[kJar], kJarBlended)) {
        tapJarSecond();
    }
    if (tapped(blenderSwitch, ToolSlot::kLit)) tapSwitch();
    if (!draggedTool.isHolding()) pickItem();
    return true;
}

bool FishEatingView_JuicePopup::tapped(const Sprite* sprite, int opacity) const {
    // The exact value matters: opacities that look alike stand for different stages, so a fade on
    // the jar would break this test.
    return sprite->getOpacity() == opacity && hits(sprite, touchPoint);
}

// The lid jumps off to the left and the fruits light up.
void FishEatingView_JuicePopup::tapJarFirst() {
    // Moves the stage on at once, so a second tap cannot send the lid jumping again.
    items[kJar]->setOpacity(kJarOpen);
    mainHint->HideHint();
    TapSound();
    // Longer than the 1 s fade of the fruits, so all five can be picked when touches come back.
    hold(2.0f);
    for (int i = 0; i < kFruitCount; ++i) items[i]->runAction(FadeTo::create(1.0f, 255));
    items[kLid]->runAction(JumpTo::create(0.8f, kLidLeft, 100, 1));
    // Waits out the lid's 0.8 s jump before the sparkle and the hand. The hand points at the first
    // fruit, but any of the five will do.
    runAction(Sequence::create({DelayTime::create(1.0f), CallFunc::create([this] {
                                    AddParticle(this, {231, 384}, false, true, 100, true);
                                    tapHand(items[0]->getPosition(), 0);
                                })}));
}

// The lid jumps off to the right, the glass slides in and the jar pours.
void FishEatingView_JuicePopup::tapJarSecond() {
    items[kJar]->setOpacity(kJarPouring);
    mainHint->HideHint();
    TapSound();
    hold(5.0f);
    items[kLid]->runAction(JumpTo::create(0.8f, kLidRight, 100, 1));
    // The glass starts to slide at 1 s and takes 0.5 s; the pour begins at 2.5 s, when the glass
    // has been standing for a second.
    runAction(Sequence::create({DelayTime::create(1.0f), CallFunc::create([this] { ToolEntry(popupGlass, kGlassTarget, 0.5f); }),
                                DelayTime::create(1.5f), CallFunc::create([this] { pourIntoGlass(); })}));
}

// The blender runs 2.5 s: its loop stops then, or with the popup if the popup goes first.
void FishEatingView_JuicePopup::tapSwitch() {
    blenderSwitch->setOpacity(253);
    mainHint->HideHint();
    TapSound();
    // Half a second longer than the blender's run, so the jar is already marked as blended when
    // taps count again.
    hold(3.0f);
    blenderSound = PlayLoop(this, "CommonMachine.mp3");
    blenderSwitch->setTexture("FEV_Popup_Blenderon.png");
    // As long as the run itself, so the juice is at full strength when the sound stops.
    juiceLayer->runAction(FadeTo::create(2.5f, 255));
    runAction(Sequence::create({DelayTime::create(2.5f), CallFunc::create([this] {
                                    StopLoop(blenderSound);
                                    AddParticle(this, {397, 657}, false, true, 100, true);
                                    // Opens the second jar tap; until this moment the jar ignores
                                    // taps even with the lid on.
                                    items[kJar]->setOpacity(kJarBlended);
                                    tapHand(items[kJar]->getPosition() + kHandAbove, 0);
                                })}));
}

void FishEatingView_JuicePopup::pickItem() {
    int i = ToolSlot::pick(items, convertToWorldSpace(touchPoint));
    // The jar is in the list so that its number and place come from the table, but it must stay
    // put.
    if (i < 0 || i == kJar) return;
    mainHint->stopAllActions();
    mainHint->HideHint();
    TapSound();
    ShowHint(i);
    // Fruits change to their larger picture in the hand: item 2 becomes FEV_Fruit_Use_3.png.
    std::string held = isFruit(i) ? "FEV_Fruit_Use_" + std::to_string(i + 1) + ".png" : "";
    draggedTool.pick({.parent = this, .slot = items[i], .step = i, .touch = touchPoint, .held = held, .offset = {0, 0}});
}

// ---------------------------------------------------------------- touch moved

void FishEatingView_JuicePopup::onTouchMoved(Touch* touch) {
    storeTouch(touch);
    if (guardRunning() || !draggedTool.isHolding()) return;
    draggedTool.follow(touchPoint);
    // All items share one target, the circle at the jar. What happens there depends on the item
    // number kept as the step.
    if (!boxMeetsCircle(draggedTool.sprite(), convertToWorldSpace(kDropCentre), kDropRadius)) return;
    int tag = draggedTool.step();
    if (isFruit(tag)) {
        dropFruit(tag);
    } else if (tag == kLid) {
        dropLid();
    } else if (tag == kMilk) {
        dropMilk();
    }
}

// The fruit drops into the jar and fixes the juice's colour; the other fruits dim for good.
void FishEatingView_JuicePopup::dropFruit(int fruit) {
    // Starts 160 above the jar's centre and falls 160 in 0.5 s, so it ends exactly in the centre.
    fruitInJar->setPosition(centreOf(items[kJar]) + Vec2{0, 160});
    fruitInJar->runAction(MoveBy::create(0.5f, {0, -160}));
    fruitInJar->setScale(1);
    // Takes the picture from the copy in the hand, so it must run before consume().
    fruitInJar->setTexture(draggedTool.sprite()->getTexture());
    HideAllArrowHint();
    mainHint->HideHint();
    juiceLayer->setColor(kFruitColours[fruit]);
    // Example: fruit 2 gives the third colour in the table and FEV_Popup_Juice3.png. handOver
    // later passes this same picture to the level.
    popupJuice->setTexture("FEV_Popup_Juice" + std::to_string(fruit + 1) + ".png");
    burstAtJar();
    draggedTool.consume();
    hold(2.0f);
    // The fades start at 1 s and last 0.8 s, so at 1.8 s the carton is lit and the fruits are out
    // of play, just before the 2 s hold ends.
    runAction(Sequence::create({DelayTime::create(1.0f), CallFunc::create([this] {
                                    for (int i = 0; i < kFruitCount; ++i)
                                        items[i]->runAction(FadeTo::create(0.8f, kDimmedFruit));
                                    items[kMilk]->runAction(FadeTo::create(0.8f, 255));
                                    tapHand(items[kMilk]->getPosition(), 0.8f);
                                })}));
}

void FishEatingView_JuicePopup::dropLid() {
    HideAllArrowHint();
    mainHint->HideHint();
    burstAtJar();
    draggedTool.consume();
    Sprite* lid = items[kLid];  // it stays in use: the lid is never picked again
    // Set after consume(), so these values decide how the lid looks on the jar.
    lid->setPosition(kJarPos);
    lid->setOpacity(253);
    lid->setVisible(true);
    hold(2.0f);
    runAction(Sequence::create({DelayTime::create(1.0f), CallFunc::create([this] {
                                    // The switch is lit at 1.4 s, inside the hold.
                                    blenderSwitch->runAction(FadeTo::create(0.4f, 255));
                                    tapHand(blenderSwitch->getPosition(), 0.4f);
                                })}));
}

// The carton tips over the jar and pours for 2 s, then leaves to the right.
void FishEatingView_JuicePopup::dropMilk() {
    HideAllArrowHint();
    mainHint->HideHint();
    hold(4.0f);
    Sprite* carton = draggedTool.letGo();  // the carton goes on by itself
    // Runs for 3.5 s: tip 0.5 s, pour 2 s, straighten 0.5 s, leave 0.5 s. The lid starts to light
    // only then and can be picked at about 4.3 s, shortly after the hold ends.
    carton->runAction(Sequence::create({
        Spawn::create({MoveTo::create(0.5f, kCartonTipped), RotateTo::create(0.5f, 302)}),
        CallFunc::create([this] {
            play("pour_milk.mp3");
            // Fades in over the same 2 s as the pour, so the jar fills while the stream runs.
            milkLayer->runAction(FadeTo::create(2.0f, 255));
        }),
        DelayTime::create(2.0f),
        RotateTo::create(0.5f, 0),
        MoveBy::create(0.5f, {500, 0}),
        CallFunc::create([this] {
            burstAtJar();
            items[kLid]->runAction(FadeTo::create(0.8f, 255));
            tapHand(items[kLid]->getPosition() + kHandAbove, 0);
        }),
        RemoveSelf::create(),
    }));
    Sprite* stream = pourStream(kMilkStream);
    stream->setVisible(false);
    // Made at the start but shown after 0.5 s, when the carton is fully tipped, and hidden again
    // after the 2 s pour.
    stream->runAction(Sequence::create(
        {DelayTime::create(0.5f), Show::create(), DelayTime::create(2.0f), Hide::create()}));
}

// ---------------------------------------------------------------- the pour and the hand-over

void FishEatingView_JuicePopup::pourIntoGlass() {
    Sprite* jar = items[kJar];
    // Takes 4 s up to the closing: tip 0.5 s, pour 2 s, return 0.5 s, rest 1 s.
    jar->runAction(Sequence::create({
        Spawn::create({MoveTo::create(0.5f, kJarTipped), RotateTo::create(0.5f, 295)}),
        CallFunc::create([this] {
            play("pour_milk.mp3");
            popupJuice->runAction(FadeTo::create(2.0f, 255));
            Sprite* stream = pourStream(kJuiceStream);
            // The stream is drawn with the milk pictures, so it needs the tint that dropFruit gave
            // the juice.
            stream->setColor(juiceLayer->getColor());
            stream->runAction(Sequence::create({DelayTime::create(2.0f), Hide::create()}));
        }),
        DelayTime::create(2.0f),
        CallFunc::create([this] { AddParticle(this, popupGlass->getPosition(), false, true, 100, true); }),
        Spawn::create({MoveTo::create(0.5f, kJarPos), RotateTo::create(0.5f, 0)}),
        DelayTime::create(1.0f),
        CallFunc::create([this] { closeAndHandBack(0, [this] { handOver(); }); }),
    }));
}

// While the popup still shrinks, the level's glass takes the juice and may go to the fish.
void FishEatingView_JuicePopup::handOver() {
    auto* level = dynamic_cast<FishEatingView*>(getParent());
    // There is no level to fill when the popup runs under another parent, for instance as the
    // scene made by createScene().
    if (!level) return;
    level->ToolsEntry(FishEatingView::kJuiceTool);
    // The level copies this picture again when the glass is picked up, so the juice in the hand
    // matches the one blended here.
    level->getJuiceFill()->setTexture(popupJuice->getTexture());
    level->getJuiceFill()->setOpacity(255);
}

Sprite* FishEatingView_JuicePopup::pourStream(Vec2 pos) {
    Sprite* stream = createSprite(this, "FEV_Popup_MilkBoxmilk0.png", pos, kStreamZ);
    // Three frames of 0.1 s repeat every 0.3 s until the sprite goes. Hiding and tinting are left
    // to the caller.
    stream->runAction(RepeatForever::create(FrameAnimation::create(
        {"FEV_Popup_MilkBoxmilk0.png", "FEV_Popup_MilkBoxmilk1.png", "FEV_Popup_MilkBoxmilk2.png"}, kFrameSeconds)));
    return stream;
}

// ---------------------------------------------------------------- touch ended and hints

void FishEatingView_JuicePopup::onTouchEnded(Touch* touch) {
    storeTouch(touch);
    if (guardRunning()) return;
    if (draggedTool.isHolding()) {
        // Not dropped on the jar: back to its place, with the hand on it again.
        HideAllArrowHint();
        mainHint->HideHint();
        const Sprite* item = draggedTool.slot();
        // The lid's picture is drawn high, so its hand goes 200 higher than the item's position.
        // The slot and the step are read before dropBack() ends the hold.
        tapHand(item->getPosition() + (draggedTool.step() == kLid ? kHandAbove : Vec2{0, 0}), 0);
        draggedTool.dropBack();
    }
    logTouchEnded();
}

void FishEatingView_JuicePopup::ShowHint(int i) {
    if (i < 0 || i >= kItemCount || i == kJar) return;
    // One arrow is enough, since the jar is the target for whatever is in the hand.
    arrowHints[0]->ShowArrowHint(kArrowAboveJar, 0, 0, 0);
}

void FishEatingView_JuicePopup::HideAllArrowHint() {
    for (HintAnimation* arrow : arrowHints) arrow->HideArrowHint();
}

void FishEatingView_JuicePopup::burstAtJar() { AddParticle(this, kBurst, false, true, 100, true); }

// The position is in the tool panel's space, where the hand lives.
void FishEatingView_JuicePopup::tapHand(Vec2 pos, float delay) { mainHint->ShowTapHintHand(pos, 0, delay); }
