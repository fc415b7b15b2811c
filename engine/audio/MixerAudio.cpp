#include "engine/audio/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#ifdef __linux__
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioCommon.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace eng {
namespace {

int mixVolume(float volume) { return static_cast<int>(std::lround(clampVolume(volume) * MIX_MAX_VOLUME)); }

// pan -1 is all left, 1 all right; 0 leaves both sides at full (and removes the panning effect).
void setPan(int channel, float pan) {
    pan = std::clamp(std::isnan(pan) ? 0.0f : pan, -1.0f, 1.0f);
    auto side = [](float amount) { return static_cast<Uint8>(std::lround(255 * amount)); };
    Mix_SetPanning(channel, pan > 0 ? side(1 - pan) : 255, pan < 0 ? side(1 + pan) : 255);
}

#ifdef __linux__
// ALSA's error handler, as its header declares it (the game does not build against ALSA itself).
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt,
                                  ...);
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif

// Without a sound card ALSA prints a screen of "cannot find card" lines of its own to stderr before
// SDL gives up; the game says it once ("no sound device"). SDL loads the same library at run time,
// so the handler set here is the one its calls meet. The library stays loaded for the whole run.
void silenceAlsaErrors() {
#ifdef __linux__
    static bool done = false;
    if (done) return;
    done = true;
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;  // no ALSA, nothing to silence
    using SetHandler = int (*)(AlsaErrorHandler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(ignoreAlsaError);
#endif
}

}  // namespace

SdlMixerAudio::SdlMixerAudio(Config config) : config_(config) {}

SdlMixerAudio::~SdlMixerAudio() {
    if (state_ != State::Open) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [name, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    for (auto& [name, m] : tracks_)
        if (m) Mix_FreeMusic(m);
    Mix_CloseAudio();
    Mix_Quit();
    if (ownsSdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerAudio::init() {
    if (state_ != State::Untried) return state_ == State::Open;
    state_ = State::Failed;
    silenceAlsaErrors();
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            logf("audio: no sound device (%s); the game runs silent", SDL_GetError());
            return false;
        }
        ownsSdlAudio_ = true;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(config_.frequency, MIX_DEFAULT_FORMAT, 2, config_.chunkSize) != 0) {
        logf("audio: no sound device (%s); the game runs silent", Mix_GetError());
        Mix_Quit();
        if (ownsSdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsSdlAudio_ = false;
        return false;
    }
    state_ = State::Open;
    channels_.assign(static_cast<size_t>(Mix_AllocateChannels(std::max(1, config_.channels))), Channel{});
    Mix_VolumeMusic(mixVolume(musicVolume_));
    for (int ch = 0; ch < channelCount(); ++ch) applyChannelVolume(ch);
    return true;
}

void SdlMixerAudio::logLoadFailureOnce(const std::string& file, const char* why) {
    if (failuresLogged_.insert(file).second) logf("audio: cannot load '%s': %s", file.c_str(), why);
}

Mix_Chunk* SdlMixerAudio::chunk(const std::string& file) {
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second;
    std::string path = FileUtils::instance().fullPath(file);
    Mix_Chunk* c = path.empty() ? nullptr : Mix_LoadWAV(path.c_str());
    if (!c)
        logLoadFailureOnce(file, path.empty() ? "not a file name in the asset directory" : Mix_GetError());
    chunks_.emplace(file, c);
    return c;
}

_Mix_Music* SdlMixerAudio::music(const std::string& file) {
    auto it = tracks_.find(file);
    if (it != tracks_.end()) return it->second;
    std::string path = FileUtils::instance().fullPath(file);
    Mix_Music* m = path.empty() ? nullptr : Mix_LoadMUS(path.c_str());
    if (!m)
        logLoadFailureOnce(file, path.empty() ? "not a file name in the asset directory" : Mix_GetError());
    tracks_.emplace(file, m);
    return m;
}

void SdlMixerAudio::playBackgroundMusic(const std::string& file, bool loop) {
    if (!init()) return;
    Mix_HaltMusic();  // the old track stays in the cache
    if (Mix_Music* m = music(file)) {
        if (Mix_PlayMusic(m, loop ? -1 : 1) != 0) logLoadFailureOnce(file, Mix_GetError());
    }
}

void SdlMixerAudio::stopBackgroundMusic() {
    if (isOpen()) Mix_HaltMusic();
}

void SdlMixerAudio::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    if (isOpen()) Mix_VolumeMusic(mixVolume(musicVolume_));
}

unsigned SdlMixerAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    unsigned id = nextEffectId();
    if (!init()) return id;
    if (pitch != 1.0f && !pitchLogged_) {
        pitchLogged_ = true;
        logf("audio: pitch %.2f is not supported; effects play at their own pitch", pitch);
    }
    Mix_Chunk* c = chunk(file);
    if (!c) return id;
    int ch = freeChannel(file);
    if (ch < 0) return id;
    // Volume and pan go on before the channel starts, so no sample plays at the old settings.
    channels_[static_cast<size_t>(ch)] = Channel{.id = id, .gain = clampVolume(gain)};
    applyChannelVolume(ch);
    setPan(ch, pan);
    if (Mix_PlayChannel(ch, c, loop ? -1 : 0) < 0) {
        channels_[static_cast<size_t>(ch)].id = 0;
        logLoadFailureOnce(file, Mix_GetError());
    }
    return id;
}

// Channels only ever become free behind our back (when a sound ends), never busy, so a channel
// found free here is still free when the effect starts on it.
int SdlMixerAudio::freeChannel(const std::string& file) {
    for (int ch = 0; ch < channelCount(); ++ch)
        if (!Mix_Playing(ch)) return ch;
    if (channelCount() >= config_.maxChannels) {
        if (!fullLogged_) {
            fullLogged_ = true;
            logf("audio: cannot play '%s': all %d channels are busy", file.c_str(), channelCount());
        }
        return -1;
    }
    int first = channelCount();
    int wanted = std::min(config_.maxChannels, std::max(1, first * 2));
    channels_.resize(static_cast<size_t>(Mix_AllocateChannels(wanted)));
    for (int ch = first; ch < channelCount(); ++ch) applyChannelVolume(ch);
    return first < channelCount() ? first : -1;
}

void SdlMixerAudio::applyChannelVolume(int channel) const {
    const Channel& c = channels_[static_cast<size_t>(channel)];
    Mix_Volume(channel, mixVolume(effectsVolume_ * c.gain));
}

int SdlMixerAudio::channelOf(unsigned id) const {
    if (id == 0) return -1;
    for (int ch = 0; ch < channelCount(); ++ch)
        if (channels_[static_cast<size_t>(ch)].id == id) return ch;
    return -1;
}

bool SdlMixerAudio::isEffectPlaying(unsigned id) const {
    int ch = channelOf(id);
    return ch >= 0 && Mix_Playing(ch);
}

// A channel that finished keeps its id until a new effect takes it; halting it then is harmless.
void SdlMixerAudio::stopEffect(unsigned id) {
    int ch = channelOf(id);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    channels_[static_cast<size_t>(ch)].id = 0;
}

void SdlMixerAudio::stopAllEffects() {
    if (!isOpen()) return;
    Mix_HaltChannel(-1);
    for (Channel& c : channels_) c.id = 0;
}

void SdlMixerAudio::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    for (int ch = 0; ch < channelCount(); ++ch) applyChannelVolume(ch);
}

}  // namespace eng
