/*
 * Runs the dragging of loose items into a bin, with the differences between levels held in a table
 * row. SetupDustbin() must come first, since it creates the bin, measures the drop point and
 * chooses the counter that the other methods use. A touch hides an item and puts a copy under the
 * finger; a copy that reaches the drop circle is counted and jumps in, while one let go earlier is
 * removed and its item shown again. When the count equals the number of items, finish() sends the
 * bin out and calls the scene's next phase.
 */
#include "game/toolkit/Dustbin.h"

#include <cassert>

#include "engine/audio/AudioEngine.h"
#include "game/frame/SceneFrame.h"
#include "game/toolkit/Helpers.h"
#include "game/toolkit/HintAnimation.h"
#include "game/toolkit/HitTest.h"

using namespace eng;

namespace {

// The two levels that throw things away. The tail care bin comes in from the right after the net
// is cut and lights its items as it comes; the room's bin stands on the left from the start.
constexpr DustbinRules kDustbinTable[] = {
    {.level = 6,
     .in = {636, 383},
     .out = {1136, 383},
     .z = 10,
     .dropLift = 5,
     .pickNeedsFullOpacity = true,
     .enterLightsItems = true,
     .phaseAfterLastDrop = 7},
    {.level = 8,
     .in = {110, 122},
     .out = {-390, 122},
     .z = 100,
     .dropLift = 0,
     .pickNeedsFullOpacity = false,
     .enterLightsItems = false,
     .phaseAfterLastDrop = 6},
};

constexpr float kSlideTime = 0.5f;
constexpr float kDropTime = 0.5f;
constexpr float kJumpHeight = 100;
constexpr Vec2 kJumpBelowDrop{0, -50};
// After the last item: input off, the bin leaves, the next tool comes.
constexpr float kFinishHold = 2.2f;
// Counted from the last drop, ExitDustbin() is called at 1.0 s, the bin slides from 1.2 to 1.7 s,
// and the next phase is called at 1.5 s, while the bin is still moving. The 2.2 s input hold
// outlasts all of it.
constexpr float kFinishWait = 1.0f;
constexpr float kExitDelay = 0.2f;
constexpr float kNextPhaseWait = 0.5f;

}  // namespace

const DustbinRules* DustbinRules::forLevel(int level) {
    for (const DustbinRules& row : kDustbinTable) {
        if (row.level == level) return &row;
    }
    return nullptr;
}

void Dustbin::SetupDustbin(const DustbinRules& rules, Binding binding) {
    assert(binding.scene && "SetupDustbin needs the scene");
    rules_ = rules;
    b_ = std::move(binding);
    // Nothing here resets a counter passed in by the scene, so it has to be 0 before the first
    // drop for finish() to come with the last item.
    counter_ = b_.dropCounter ? b_.dropCounter : &ownCount_;
    bin_ = createSprite(b_.scene, kBinPicture, rules_.in, rules_.z);
    Size size = bin_->getContentSize();
    createSprite(bin_, kBinFrontPicture, {size.width / 2, size.height / 2}, 1);
    // The box must be measured while the bin stands at its in-position: after the move to
    // rules_.out, level 6's drop point would lie 500 units too far right.
    Rect box = bin_->getBoundingBox();
    dropPoint_ = {box.midX(), box.maxY() + rules_.dropLift};
    bin_->setPosition(rules_.out);
}

void Dustbin::bindHints(std::vector<HintAnimation*> arrows, HintAnimation* mainHint) {
    b_.arrows = std::move(arrows);
    b_.mainHint = mainHint;
}

float Dustbin::EnterDustbin(float delay) {
    if (rules_.enterLightsItems) {
        showItemArrows();
        // The items light up as soon as this is called, not after the delay, so under the
        // full-opacity rule they can be picked before the bin arrives.
        for (Sprite* item : b_.items) item->setOpacity(255);
    }
    bin_->runAction(Sequence::create({DelayTime::create(delay), MoveTo::create(kSlideTime, rules_.in)}));
    return delay + kSlideTime;
}

float Dustbin::ExitDustbin(float delay) {
    bin_->runAction(Sequence::create({DelayTime::create(delay), MoveTo::create(kSlideTime, rules_.out)}));
    return delay + kSlideTime;
}

void Dustbin::ItemDropInDustBin(Node* node) {
    // The jump, turn and scaling share the same half second and end 50 below the drop point. Place
    // comes after the Spawn, so the node is parked only once all three are done.
    node->runAction(Sequence::create(
        {Spawn::create({JumpTo::create(kDropTime, dropPoint_ + kJumpBelowDrop, kJumpHeight, 1),
                        RotateBy::create(kDropTime, 360), ScaleTo::create(kDropTime, 1.0f)}),
         Place::create(kParked)}));
}

bool Dustbin::isPickable(const Sprite* item) const {
    if (!item->isVisible() || item->getTag() == kInUseTag) return false;
    return !rules_.pickNeedsFullOpacity || item->getOpacity() == 255;
}

bool Dustbin::touchBegan(Vec2 touch) {
    // One item at a time: a second finger must not hide and tag a second item whose copy would
    // then be lost, leaving the count one short for good.
    if (dragged_ || !b_.scene) return false;
    Vec2 world = b_.scene->convertToWorldSpace(touch);
    // Where items overlap, the earlier one in the list wins, whatever is drawn on top.
    for (size_t i = 0; i < b_.items.size(); ++i) {
        Sprite* item = b_.items[i];
        if (!isPickable(item) || !boxContains(item, world)) continue;
        item->setVisible(false);
        item->setTag(kInUseTag);
        dragged_ = createSprite(b_.scene, item->getTexture(), touch + kCopyOffset, 100);
        // The copy's tag is the index of its item; touchEnded() reads it to find which item to
        // show again.
        dragged_->setTag(static_cast<int>(i));
        if (b_.hideAllHint) b_.hideAllHint();
        TapSound();
        if (b_.mainHint) {
            // The main hint may live in a panel of its own: carry the point into its space.
            Vec2 arrowWorld = b_.scene->convertToWorldSpace(dropPoint_ + kDropArrowOffset);
            Node* hintParent = b_.mainHint->getParent();
            Vec2 arrow = hintParent ? hintParent->convertToNodeSpace(arrowWorld) : arrowWorld;
            b_.mainHint->ShowArrowHint(arrow, 0, 0, 0);
        }
        return true;
    }
    return false;
}

bool Dustbin::touchMoved(Vec2 touch) {
    if (!dragged_) return false;
    dragged_->setPosition(touch + kCopyOffset);
    // The drop happens during the move, without waiting for the finger to lift. drop() clears
    // dragged_, so the touch end that follows returns false and puts nothing back.
    if (meetsDropCircle(dragged_)) drop();
    return true;
}

bool Dustbin::touchEnded() {
    if (!dragged_) return false;
    int index = dragged_->getTag();
    if (index >= 0 && index < static_cast<int>(b_.items.size())) {
        Sprite* item = b_.items[index];
        // The tag and visibility are restored before showItemArrows() below, which skips hidden
        // items, so this item gets its arrow back too.
        item->setTag(0);
        item->setVisible(true);
    }
    dragged_->removeFromParent();
    dragged_ = nullptr;
    if (b_.hideAllHint) b_.hideAllHint();
    showItemArrows();
    return true;
}

void Dustbin::showItemArrows() {
    for (size_t i = 0; i < b_.items.size() && i < b_.arrows.size(); ++i) {
        Sprite* item = b_.items[i];
        if (item->isVisible() && b_.arrows[i])
            b_.arrows[i]->ShowArrowHint(item->getPosition() + kArrowOffset, 0, 0, 0);
    }
}

// The test is made in world space, as the drop point is stored in the scene layer's space.
bool Dustbin::meetsDropCircle(const Node* node) const {
    return boxMeetsCircle(node, b_.scene->convertToWorldSpace(dropPoint_), kDropRadius);
}

void Dustbin::drop() {
    ++*counter_;
    Sprite* copy = dragged_;
    // The hand is emptied before the jump starts, so later moves cannot drag the falling copy. The
    // original item stays hidden and tagged, which keeps it from being picked or counted twice.
    dragged_ = nullptr;
    ItemDropInDustBin(copy);
    if (b_.hideAllHint) b_.hideAllHint();
    showItemArrows();
    PlaySound(kThrowSound);
    AddParticle(b_.scene, dropPoint_, false, true, 1000, true);
    AppriciationSound(b_.scene);
    if (*counter_ == static_cast<int>(b_.items.size())) finish();
}

void Dustbin::finish() {
    b_.scene->HoldTouchOFF(kFinishHold);
    // The phase and the callback are copied into the lambda, so the delayed call uses the values
    // held at the last drop.
    const int phase = rules_.phaseAfterLastDrop;
    auto toolsEntry = b_.toolsEntry;
    b_.scene->runAction(Sequence::create(
        {DelayTime::create(kFinishWait), CallFunc::create([this] { ExitDustbin(kExitDelay); }),
         DelayTime::create(kNextPhaseWait), CallFunc::create([toolsEntry, phase] {
             if (toolsEntry) toolsEntry(phase);
         })}));
}
