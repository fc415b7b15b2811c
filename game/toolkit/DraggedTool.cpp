/*
 * Takes a tool from its slot as a sprite that follows the touch, and ends the hold in one of
 * several ways. pick() takes the slot and makes the copy; dropBack(), flyOff(), consume() and
 * letGo() all finish in release(), which stops the loop and forgets the copy. Among them only
 * dropBack() gives the slot back.
 */
#include "game/toolkit/DraggedTool.h"

#include "engine/audio/AudioEngine.h"
#include "engine/particles/ParticleSystem.h"
#include "game/shell/Globals.h"
#include "game/toolkit/LoopingSounds.h"
#include "game/toolkit/ToolSlot.h"

using namespace eng;

Sprite* DraggedTool::pick(const Pick& p) {
    if (copy_) release();
    owner_ = p.parent;
    slot_ = p.slot;
    step_ = p.step;
    offset_ = p.offset;
    ToolSlot::take(slot_);
    copy_ = Sprite::createWithTexture(slot_->getTexture());
    copy_->setPosition(p.touch);
    copy_->setTag(p.step);
    owner_->addChild(copy_, p.z);
    if (!p.held.empty()) copy_->setTexture(p.held);
    return copy_;
}

// pick() puts the copy right at the touch; the offset first applies here, so with the default a
// touch at (100, 200) moves it to (100, 250).
void DraggedTool::follow(Vec2 touch) {
    if (copy_) copy_->setPosition(touch + offset_);
}

void DraggedTool::loop(const std::string& file) {
    stopLoop();
    loopId_ = PlayLoop(owner_, file);
}

void DraggedTool::stopLoop() { StopLoop(loopId_); }

ParticleSystem* DraggedTool::addEmitter(const std::string& file, Vec2 local, int z) {
    if (!copy_) return nullptr;
    ParticleSystem* emitter = ParticleSystem::create(file);
    emitter->setPosition(local);
    copy_->addChild(emitter, z);
    return emitter;
}

void DraggedTool::dropBack() {
    if (!copy_) return;
    if (slot_) ToolSlot::giveBack(slot_);
    copy_->removeFromParent();
    release();
}

void DraggedTool::flyOff(Vec2 by, float t, std::function<void()> after) {
    if (!copy_) return;
    SoundExit = Audio::get().playEffect("pop_up_close.mp3", false, 1.0f, 0.0f, 1.0f);
    std::vector<Action*> parts{MoveBy::create(t, by)};
    if (after) parts.push_back(CallFunc::create(std::move(after)));
    parts.push_back(RemoveSelf::create());
    copy_->runAction(Sequence::create(parts));
    // Only the pointer is dropped: the sprite is still the parent's child and plays its sequence
    // to the end.
    release();
}

void DraggedTool::consume() {
    if (!copy_) return;
    copy_->removeFromParent();
    release();
}

Sprite* DraggedTool::letGo() {
    Sprite* copy = copy_;
    release();
    return copy;
}

void DraggedTool::release() {
    stopLoop();
    // slot_ and step_ keep their values, so slot() and step() still name the last tool.
    copy_ = nullptr;
}
