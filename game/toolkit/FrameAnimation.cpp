/*
 * Turns the progress of an interval into a picture index and changes the sprite's texture only
 * when that index moves on.
 */
#include "game/toolkit/FrameAnimation.h"

#include <algorithm>
#include <cmath>

using namespace eng;

FrameAnimation* FrameAnimation::create(std::vector<std::string> files, float secondsPerFrame) {
    return new FrameAnimation(std::move(files), secondsPerFrame);
}

FrameAnimation::FrameAnimation(std::vector<std::string> files, float secondsPerFrame)
    : IntervalAction(secondsPerFrame * static_cast<float>(files.size())), files_(std::move(files)) {}

void FrameAnimation::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // Forgets the last index so that a rerun sets its first picture again.
    shown_ = -1;
}

void FrameAnimation::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(getTarget());
    if (!sprite || files_.empty()) return;
    int count = static_cast<int>(files_.size());
    // With 4 files, t = 0.5 gives index 2; t = 1 gives 4, clamped to 3.
    int index = std::clamp(static_cast<int>(std::floor(t * static_cast<float>(count))), 0, count - 1);
    if (index == shown_) return;
    shown_ = index;
    sprite->setTexture(files_[index]);
}
