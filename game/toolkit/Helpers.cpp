/*
 * Builds sprites, plays sounds and runs the stock motions of panels, popups and pulses. The motion
 * helpers hand the node one action and return, so the movement, and any sound in its sequence,
 * plays out later. None of them stops what the node is already running; a caller that wants a
 * clean restart must do that first. Panel slides share the global handles SoundEntry and
 * SoundExit, while popups play their sounds without keeping a handle.
 */
#include "game/toolkit/Helpers.h"

#include <iterator>

#include "engine/audio/AudioEngine.h"
#include "game/shell/Globals.h"

using namespace eng;

Sprite* createSprite(Node* parent, const std::string& file, Vec2 pos) {
    return createSprite(parent, file, pos, 0);
}

Sprite* createSprite(Node* parent, const std::string& file, Vec2 pos, int z) {
    Sprite* s = Sprite::create(file);
    s->setPosition(pos);
    parent->addChild(s, z);
    return s;
}

Sprite* createSprite(Node* parent, Texture* texture, Vec2 pos, int z) {
    Sprite* s = Sprite::createWithTexture(texture);
    s->setPosition(pos);
    parent->addChild(s, z);
    return s;
}

// With a null parent the sprite comes back unattached and z is unused; the createSprite overloads
// need a real parent.
Sprite* sprite1(const std::string& file, const Vec2& pos, Node* parent, int z) {
    Sprite* s = file.empty() ? Sprite::create() : Sprite::create(file);
    s->setPosition(pos);
    if (parent) parent->addChild(s, z);
    return s;
}

unsigned PlaySound(const std::string& file) { return Audio::get().playEffect(file, false, 1.0f, 0.0f, 1.0f); }
unsigned TapSound() { return PlaySound("TapSound.mp3"); }
unsigned TapButtonSound() { return PlaySound("TapSound.mp3"); }

void PlayBackgroundMusic(const std::string& file, float volume) {
    AudioBackend& audio = Audio::get();
    audio.stopBackgroundMusic();
    audio.playBackgroundMusic(file, true);
    audio.setBackgroundMusicVolume(volume);
}

void AppriciationSound(Node* node) {
    static const char* const kPraise[] = {
        "amazing.mp3",
        "awesome.mp3",
        "beautiful.mp3",
        "excellent.mp3",
        "fantastic.mp3",
        "great.mp3",
        "perfect.mp3",
        "welldone.mp3",
        "wonderful.mp3",
        "you_are_very_telented.mp3",
        "you_have_got_skills.mp3",
    };
    // Counts every action on the node, not just the cool-down below, so a node with an endless
    // pulse such as ScaleInOutEffect gets no praise.
    if (node->getNumberOfRunningActions() > 0) return;
    node->runAction(DelayTime::create(3.0f));
    // The cool-down has already begun, so a silent draw uses it up too: 11 plays the last clip, 12
    // to 15 play nothing.
    int draw = randomInt(1, 15);
    if (draw <= 11) PlaySound(kPraise[draw - 1]);
}

void ScaleInOutEffect(Node* node) {
    node->runAction(
        RepeatForever::create(Sequence::create({ScaleTo::create(0.5f, 1.1f), ScaleTo::create(0.5f, 1.0f)})));
}

void ScaleInOutEffectOnce(Node* node) {
    node->runAction(Sequence::create({ScaleTo::create(0.2f, 1.1f), ScaleTo::create(0.2f, 1.0f)}));
}

namespace {

// The quick pulse (up to 1.1, back to 1) as one interval, so that an easing can shape the whole of
// it: the first half of the progress scales up, the second half back down.
class ScalePulse : public IntervalAction {
public:
    static ScalePulse* create(float duration, float peak) { return new ScalePulse(duration, peak); }
    void startWithTarget(Node* target) override {
        IntervalAction::startWithTarget(target);
        // Starting from the current scale avoids a jump when the node is caught at another size.
        start_ = target->getScale();
    }
    void update(float t) override {
        // From 1 with a peak of 1.1, t = 0.25 gives 1.05, t = 0.5 gives 1.1 and t = 0.75 gives
        // 1.05 again. The way down aims at 1, not at start_, so repeated taps cannot drift the
        // size.
        float s = t < 0.5f ? start_ + (peak_ - start_) * (t * 2) : peak_ + (1.0f - peak_) * (t * 2 - 1);
        target_->setScale(s);
    }

private:
    ScalePulse(float duration, float peak) : IntervalAction(duration), peak_(peak) {}
    float peak_;
    float start_ = 1;
};

}  // namespace

// The easing runs past 1 before settling, which the second half of ScalePulse turns into a brief
// dip below normal size.
void TapEffect(Node* node) { node->runAction(EaseBackOut(ScalePulse::create(0.4f, 1.1f))); }

const char* LevelParticleFile(int level) {
    // Row n is level n's burst; every other level (10 to 12, or a stray number) takes Parti4.
    static constexpr const char* kByLevel[] = {
        "ToolCompleteParti5.plist", "ToolCompleteParti1.plist", "ToolCompleteParti4.plist",
        "ToolCompleteParti6.plist", "ToolCompleteParti5.plist", "ToolCompleteParti4.plist",
        "ToolCompleteParti1.plist", "ToolCompleteParti3.plist", "ToolCompleteParti6.plist",
    };
    constexpr int kRows = static_cast<int>(std::size(kByLevel));
    // Level 3 reads index 2; 0 and 10 fall outside the table and take the fallback.
    return level >= 1 && level <= kRows ? kByLevel[level - 1] : "ToolCompleteParti4.plist";
}

// The callback reads SoundEntry when it runs, not when it is queued, so panels entering one after
// another cut the previous sound instead of piling up. The slide starts wherever the node stands
// by then.
void ToolEntry(Node* node, Vec2 target, float delay) {
    node->runAction(Sequence::create({DelayTime::create(delay), CallFunc::create([] {
                                          Audio::get().stopEffect(SoundEntry);
                                          SoundEntry = PlaySound("panel_come.mp3");
                                      }),
                                      EaseBackOut(MoveTo::create(0.5f, target))}));
}

// SoundExit is a handle of its own, so a leaving panel does not cut the sound of an entering one.
// The node stays in the tree at target.
void ToolExit(Node* node, Vec2 target, float delay) {
    if (!node) return;
    node->runAction(Sequence::create({DelayTime::create(delay), CallFunc::create([] {
                                          Audio::get().stopEffect(SoundExit);
                                          SoundExit = PlaySound("pop_up_close.mp3");
                                      }),
                                      EaseBackIn(MoveTo::create(0.5f, target))}));
}

// Grows from the node's current scale, so the caller sets it to 0 first, as LevelPopup::open does.
void PopupOpen(Node* node, Vec2, float delay) {
    node->runAction(
        Sequence::create({DelayTime::create(delay), CallFunc::create([] { PlaySound("panel_come.mp3"); }),
                          ScaleTo::create(0.5f, 1.0f)}));
}

// RemoveSelf must come last: the node leaves its parent about 0.5 s after the delay, once it has
// shrunk.
void PopupClose(Node* node, Vec2, float delay) {
    node->runAction(
        Sequence::create({DelayTime::create(delay), CallFunc::create([] { PlaySound("pop_up_close.mp3"); }),
                          ScaleTo::create(0.5f, 0.0f), RemoveSelf::create(true)}));
}
