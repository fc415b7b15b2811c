// The audio backend in the browser, over the Web Audio API: sounds are read from the packed
// assets and decoded by the browser (MP3 included), once per file, and kept. Music is one track
// at a time through its own gain; effects each get a source, a gain and a stereo panner, with
// pitch as the playback rate. Browsers keep sound off until the page is touched: music asked for
// before then starts with the first touch, click or key; effects asked for before then are
// dropped (they get ids all the same).
#pragma once

#include "engine/audio/AudioEngine.h"

namespace eng {

class WebAudio : public AudioBackend {
public:
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void setBackgroundMusicVolume(float volume) override;
    float backgroundMusicVolume() const override { return musicVolume_; }
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return effectsVolume_; }

private:
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
};

// Installs the Web Audio backend as the process's audio.
void installWebAudio();

}  // namespace eng
