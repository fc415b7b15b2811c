// The audio backend of tests: plays nothing and keeps every play, stop and volume change with
// the game time of its frame, so a test can ask "did the towel sound play at most once a second".
#pragma once

#include <functional>
#include <map>

#include "engine/audio/AudioEngine.h"

namespace eng {

class RecordingAudio : public AudioBackend {
public:
    // clock gives the current frame's game time (the harness passes the director's); none: 0.
    explicit RecordingAudio(std::function<double()> clock = {});

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void setBackgroundMusicVolume(float volume) override;
    float backgroundMusicVolume() const override { return musicVolume_; }
    // Records file, id, loop and gain (in `value`); the pitch and pan are not kept.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f) override;
    // Recorded only for an id this backend started and that was not stopped yet: the recorder knows
    // no sound lengths, so an effect counts as playing until it is stopped.
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return effectsVolume_; }

    const std::vector<AudioEvent>& events() const { return events_; }
    void clearEvents() { events_.clear(); }
    // The effect plays of one file, in order.
    std::vector<AudioEvent> effectPlays(const std::string& file) const;
    int playCount(const std::string& file) const { return static_cast<int>(effectPlays(file).size()); }
    // Started and not stopped since.
    bool isPlaying(unsigned id) const { return live_.count(id) != 0; }
    // The music file last started and not stopped since, or "".
    const std::string& currentMusic() const { return music_; }

private:
    void record(AudioEvent::Kind kind, std::string file = {}, unsigned id = 0, bool loop = false,
                float value = 0);

    std::function<double()> clock_;
    std::vector<AudioEvent> events_;
    std::map<unsigned, std::string> live_;  // id -> file, for effects not stopped yet
    std::string music_;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
};

}  // namespace eng
