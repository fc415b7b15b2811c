// The audio backend over SDL2_mixer.
//
// The device opens on the first call that needs it (or an explicit `init`). Without a device the
// game runs silent, says so once in the log, and every call still works (effects still get ids).
// Music: one looping track at a time; loaded tracks stay cached by name. Effects: decoded sounds
// are cached by name; when every mixing channel is busy more are allocated, so a burst of effects
// is not dropped. Gain is the channel volume (times the effects volume), pan goes through
// Mix_SetPanning. Pitch is not supported by SDL2_mixer: any pitch other than 1 plays at the
// sound's own pitch and is logged once.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/AudioEngine.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace eng {

class SdlMixerAudio : public AudioBackend {
public:
    struct Config {
        int frequency = 44100;
        int chunkSize = 1024;    // samples per mixing step
        int channels = 16;       // mixing channels at the start; doubled when all are busy
        int maxChannels = 1024;  // growth stops here (a burst this big is logged and dropped)
    };

    SdlMixerAudio() : SdlMixerAudio(Config{}) {}
    explicit SdlMixerAudio(Config config);
    ~SdlMixerAudio() override;
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

    // Opens the sound device once; false (logged once) when there is none.
    bool init();
    bool isOpen() const { return state_ == State::Open; }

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

    // Whether the effect of that id is still sounding.
    bool isEffectPlaying(unsigned id) const;
    int channelCount() const { return static_cast<int>(channels_.size()); }

private:
    enum class State { Untried, Open, Failed };
    struct Channel {
        unsigned id = 0;  // the effect last started on it
        float gain = 1;
    };

    Mix_Chunk* chunk(const std::string& file);
    _Mix_Music* music(const std::string& file);
    int freeChannel(const std::string& file);
    int channelOf(unsigned id) const;
    void applyChannelVolume(int channel) const;
    void logLoadFailureOnce(const std::string& file, const char* why);

    Config config_;
    State state_ = State::Untried;
    bool ownsSdlAudio_ = false;
    bool pitchLogged_ = false;
    bool fullLogged_ = false;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;   // null: the file failed to load
    std::unordered_map<std::string, _Mix_Music*> tracks_;  // null: the file failed to load
    std::unordered_set<std::string> failuresLogged_;
    std::vector<Channel> channels_;
};

}  // namespace eng
