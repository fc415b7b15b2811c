/*
 * Turns audio calls into a list of events instead of sound. Plays, stops and volume changes first
 * update the current state (volumes, music name, live effects), then pass through one function
 * that stamps the event with the clock and appends it. Ids come from the shared counter, so
 * clearing the list does not restart them.
 */
#include "engine/audio/RecordingAudio.h"

#include "engine/audio/AudioCommon.h"

namespace eng {

RecordingAudio::RecordingAudio(std::function<double()> clock) : clock_(std::move(clock)) {}

void RecordingAudio::record(AudioEvent::Kind kind, std::string file, unsigned id, bool loop, float value) {
    events_.push_back(AudioEvent{.kind = kind,
                                 .time = clock_ ? clock_() : 0.0,
                                 .file = std::move(file),
                                 .id = id,
                                 .loop = loop,
                                 .value = value});
}

void RecordingAudio::playBackgroundMusic(const std::string& file, bool loop) {
    music_ = file;
    record(AudioEvent::Kind::PlayMusic, file, 0, loop, musicVolume_);
}

void RecordingAudio::stopBackgroundMusic() {
    music_.clear();
    record(AudioEvent::Kind::StopMusic);
}

void RecordingAudio::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    record(AudioEvent::Kind::MusicVolume, {}, 0, false, musicVolume_);
}

unsigned RecordingAudio::playEffect(const std::string& file, bool loop, float, float, float gain) {
    unsigned id = nextEffectId();
    live_.emplace(id, file);
    // The gain is stored clamped but not multiplied by the effects volume: gain 1.5 at effects
    // volume 0.5 is recorded as 1.
    record(AudioEvent::Kind::PlayEffect, file, id, loop, clampVolume(gain));
    return id;
}

void RecordingAudio::stopEffect(unsigned id) {
    auto it = live_.find(id);
    if (it == live_.end()) return;
    // The name is moved out first because erasing the entry destroys it, and the event still needs
    // it.
    std::string file = std::move(it->second);
    live_.erase(it);
    record(AudioEvent::Kind::StopEffect, std::move(file), id);
}

// Adds one event even when no effect is live; the stopped ids are not listed.
void RecordingAudio::stopAllEffects() {
    live_.clear();
    record(AudioEvent::Kind::StopAllEffects);
}

void RecordingAudio::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    record(AudioEvent::Kind::EffectsVolume, {}, 0, false, effectsVolume_);
}

std::vector<AudioEvent> RecordingAudio::effectPlays(const std::string& file) const {
    std::vector<AudioEvent> out;
    for (const AudioEvent& e : events_)
        if (e.kind == AudioEvent::Kind::PlayEffect && e.file == file) out.push_back(e);
    return out;
}

}  // namespace eng
