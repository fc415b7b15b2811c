/*
 * Drives the browser's sound from C++ through small JavaScript functions that share one state
 * object on the page's Module. The methods here that act on sound first make sure that object
 * exists, then clamp or resolve what they were given and hand plain values over. Decoding is
 * asynchronous, so a play only registers a request; the source starts later, if nothing has
 * cancelled the request meanwhile. The C++ object holds just the two volumes, which its getters
 * return without asking the page.
 */
#include "engine/audio/WebAudio.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <memory>
#include <set>

#include "engine/audio/AudioCommon.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace eng {

namespace {

// The page's sound state: the AudioContext (made at the first touch, click or key: browsers
// refuse sound before one), the decoded buffers by path, the music source and the music asked for
// meanwhile, the effect sources by id, the two volumes.
// clang-format off
EM_JS(void, pelorin_audio_init, (), {
    if (Module["pelorinSound"]) return;
    var AC = window.AudioContext || window.webkitAudioContext;
    var s = {ctx: null, buffers: {}, music: null, musicToken: 0, wanted: null, effects: {},
             musicVolume: 1, effectsVolume: 1};
    Module["pelorinSound"] = s;
    if (!AC) return;
    var unlock = function() {
        // The gains take the volumes stored so far, so a volume set before the first gesture is
        // not lost, and music waiting in `wanted` starts once its gain exists.
        if (!s.ctx) {
            s.ctx = new AC();
            s.musicGain = s.ctx.createGain();
            s.musicGain.gain.value = s.musicVolume;
            s.musicGain.connect(s.ctx.destination);
            s.effectsGain = s.ctx.createGain();
            s.effectsGain.gain.value = s.effectsVolume;
            s.effectsGain.connect(s.ctx.destination);
            if (s.wanted) s.playMusic(s.wanted.path, s.wanted.loop);
        }
        // A context can be suspended when made or later on, so later gestures resume it too.
        if (s.ctx.state !== "running") s.ctx.resume();
    };
    ["pointerdown", "touchend", "mousedown", "keydown"].forEach(function(name) {
        window.addEventListener(name, unlock, {capture: true});
    });
    s.buffer = function(path) {
        // What is cached is the promise, not the sound: two plays of one path during its decode
        // share one read and one decode.
        if (!s.buffers[path]) {
            var bytes = FS.readFile(path);
            // decodeAudioData detaches the buffer it is given, so it gets its own copy of exactly
            // the file's bytes.
            var data = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
            s.buffers[path] = s.ctx.decodeAudioData(data).catch(function(e) {
                var log = Module["pelorinLog"] || console.log;
                log("audio: cannot decode '" + path + "': " + e);
                // Resolving to null keeps the failure cached: later plays of the path stay silent
                // without decoding or logging again.
                return null;
            });
        }
        return s.buffers[path];
    };
    s.stopMusic = function() {
        // Outdates a music decode still under way, so its track does not start after the stop.
        ++s.musicToken;
        s.wanted = null;
        if (s.music) {
            try { s.music.stop(); } catch (e) {}
            s.music = null;
        }
    };
    s.playMusic = function(path, loop) {
        s.stopMusic();
        // Set after stopMusic, which clears it.
        s.wanted = {path: path, loop: loop};
        if (!s.ctx) return;  // starts with the first touch
        // Example: track A takes token 1 and track B, asked for during A's decode, takes 2; when A
        // is ready, 1 differs from 2 and it is dropped.
        var token = s.musicToken;
        s.buffer(path).then(function(buffer) {
            if (!buffer || token !== s.musicToken) return;
            var src = s.ctx.createBufferSource();
            src.buffer = buffer;
            src.loop = loop;
            src.connect(s.musicGain);
            src.start();
            s.music = src;
        });
    };
});

EM_JS(void, pelorin_audio_music, (const char* file, int loop), {
    Module["pelorinSound"].playMusic(UTF8ToString(file), !!loop);
});

EM_JS(void, pelorin_audio_stop_music, (), {
    Module["pelorinSound"].stopMusic();
});

// Without a context the volume is only stored; unlock applies it when it makes the gains.
EM_JS(void, pelorin_audio_volume, (int music, float volume), {
    var s = Module["pelorinSound"];
    if (music) s.musicVolume = volume;
    else s.effectsVolume = volume;
    if (s.ctx) (music ? s.musicGain : s.effectsGain).gain.value = volume;
});

EM_JS(void, pelorin_audio_effect, (unsigned id, const char* file, int loop, float pitch, float pan, float gain), {
    var s = Module["pelorinSound"];
    if (!s.ctx || s.ctx.state !== "running") return;
    var path = UTF8ToString(file);
    s.effects[id] = null;  // asked for; a stop before the decode ends cancels it
    s.buffer(path).then(function(buffer) {
        // The key's presence, not its value, means the effect is still wanted: null while
        // decoding, the source once it plays.
        if (!buffer || !(id in s.effects)) return;
        var src = s.ctx.createBufferSource();
        src.buffer = buffer;
        src.loop = !!loop;
        src.playbackRate.value = pitch;
        var g = s.ctx.createGain();
        g.gain.value = gain;
        src.connect(g);
        if (s.ctx.createStereoPanner) {
            var p = s.ctx.createStereoPanner();
            p.pan.value = pan;
            g.connect(p);
            p.connect(s.effectsGain);
        } else {
            g.connect(s.effectsGain);
        }
        // Also fires after a stop, when the key is already gone; deleting it again does nothing.
        src.onended = function() { delete s.effects[id]; };
        s.effects[id] = src;
        src.start();
    });
});

EM_JS(void, pelorin_audio_stop_effect, (unsigned id), {
    var s = Module["pelorinSound"];
    var src = s.effects[id];
    delete s.effects[id];
    if (src) {
        try { src.stop(); } catch (e) {}
    }
});

EM_JS(void, pelorin_audio_stop_all, (), {
    var s = Module["pelorinSound"];
    for (var id in s.effects) {
        var src = s.effects[id];
        if (src) {
            try { src.stop(); } catch (e) {}
        }
    }
    s.effects = {};
});
// clang-format on

// The packed file of that name, or "" (said once per name) when there is none.
std::string pathOf(const std::string& file) {
    std::string path = FileUtils::instance().fullPath(file);
    if (!path.empty() && FileUtils::instance().assetExists(file)) return path;
    static std::set<std::string> reported;
    if (reported.insert(file).second)
        logf("audio: cannot load '%s': no such file in the assets", file.c_str());
    return "";
}

}  // namespace

void WebAudio::playBackgroundMusic(const std::string& file, bool loop) {
    pelorin_audio_init();
    std::string path = pathOf(file);
    if (path.empty()) {
        // A missing file still ends the old track, as a playable one would.
        pelorin_audio_stop_music();
        return;
    }
    pelorin_audio_music(path.c_str(), loop);
}

void WebAudio::stopBackgroundMusic() {
    pelorin_audio_init();
    pelorin_audio_stop_music();
}

void WebAudio::setBackgroundMusicVolume(float volume) {
    pelorin_audio_init();
    musicVolume_ = clampVolume(volume);
    pelorin_audio_volume(1, musicVolume_);
}

unsigned WebAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    pelorin_audio_init();
    unsigned id = nextEffectId();
    std::string path = pathOf(file);
    // A pitch of 0, below 0 or NaN becomes 1, and a pan of 1.5 becomes 1.
    if (!path.empty())
        pelorin_audio_effect(id, path.c_str(), loop, pitch > 0 ? pitch : 1.0f, std::clamp(pan, -1.0f, 1.0f),
                             clampVolume(gain));
    return id;
}

void WebAudio::stopEffect(unsigned id) {
    pelorin_audio_init();
    pelorin_audio_stop_effect(id);
}

void WebAudio::stopAllEffects() {
    pelorin_audio_init();
    pelorin_audio_stop_all();
}

void WebAudio::setEffectsVolume(float volume) {
    pelorin_audio_init();
    effectsVolume_ = clampVolume(volume);
    pelorin_audio_volume(0, effectsVolume_);
}

void installWebAudio() { Audio::setBackend(std::make_unique<WebAudio>()); }

}  // namespace eng
