// A picture-by-picture animation of a sprite (a pour stream, a blender's whirl): shows each file
// for secondsPerFrame in turn, ending on the last. Wrap it in RepeatForever to loop it.
#pragma once

#include <string>
#include <vector>

#include "engine/Engine.h"

class FrameAnimation : public eng::IntervalAction {
public:
    static FrameAnimation* create(std::vector<std::string> files, float secondsPerFrame);
    void startWithTarget(eng::Node* target) override;
    void update(float t) override;

private:
    FrameAnimation(std::vector<std::string> files, float secondsPerFrame);

    std::vector<std::string> files_;
    int shown_ = -1;
};
