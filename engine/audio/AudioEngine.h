// Sound: background music and effects, behind one interface with two backends: SDL2_mixer and a
// recording backend for tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Plays a file looping or once, stopping the current music (its data stays loaded).
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    // 0..1 (values outside clamp).
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual float backgroundMusicVolume() const = 0;
    // Returns a non-zero id unique for the run, also when the file cannot be played.
    virtual unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                                float pan = 0.0f, float gain = 1.0f) = 0;
    // An unknown or finished id is a no-op.
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual float effectsVolume() const = 0;
};

// One played, stopped or changed sound, as the recording backend keeps it.
struct AudioEvent {
    enum class Kind {
        PlayMusic,
        StopMusic,
        MusicVolume,
        PlayEffect,
        StopEffect,
        StopAllEffects,
        EffectsVolume
    };
    Kind kind;
    double time = 0;   // game time of the frame in which it happened
    std::string file;  // for plays
    unsigned id = 0;   // for effects
    bool loop = false;
    float value = 0;  // volume, or gain for effects
};

// The process-wide audio: the game talks to this.
class Audio {
public:
    static AudioBackend& get();
    // Installs a backend (the desktop program installs SDL2_mixer; tests a recording one).
    static void setBackend(std::unique_ptr<AudioBackend> backend);
};

}  // namespace eng
