// The silent backend the process starts with: keeps the volumes and hands out ids, plays nothing.
#pragma once

#include "engine/audio/AudioEngine.h"

namespace eng {

class NullAudio : public AudioBackend {
public:
    void playBackgroundMusic(const std::string&, bool) override {}
    void stopBackgroundMusic() override {}
    void setBackgroundMusicVolume(float volume) override;
    float backgroundMusicVolume() const override { return musicVolume_; }
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned) override {}
    void stopAllEffects() override {}
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return effectsVolume_; }

private:
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
};

}  // namespace eng
