// Audio: the process-wide backend, the recording backend tests rely on, and the SDL2_mixer
// backend on SDL's dummy device.
#include <SDL_mixer.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/MixerAudio.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace fs = std::filesystem;
using eng::AudioEvent;
using Kind = eng::AudioEvent::Kind;

namespace {

// A volume as passed to the setter and as the getter must return it. The table is shared by the
// recording and the mixer tests, so both backends have to clamp alike.
struct VolumeCase {
    float asked, kept;
};
// The tiny value has to survive as it is and not be rounded to 0. NaN needs its own handling: it
// compares false with both bounds, so a plain compare-and-clamp would let it through.
const VolumeCase kVolumeCases[] = {
    {1.2f, 1.0f}, {0.2f, 0.2f}, {0.0f, 0.0f}, {0.0000001f, 0.0000001f}, {-0.5f, 0.0f}, {NAN, 0.0f},
};

// The backend is shared by the whole process, so the first part holds only if nothing has set one
// before. The test ends on a null backend, which leaves silence for whatever runs next.
TEST(AudioTest, TheProcessStartsSilentAndANullBackendPutsSilenceBack) {
    eng::AudioBackend& silent = eng::Audio::get();
    unsigned a = silent.playEffect("TapSound.mp3");
    unsigned b = silent.playEffect("TapSound.mp3");
    // Even silence hands out ids, and never 0, so a caller can keep an id and stop it later
    // without asking which backend is in place.
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    silent.stopEffect(a);
    silent.setEffectsVolume(1.2f);
    EXPECT_EQ(silent.effectsVolume(), 1.0f);

    auto recording = std::make_unique<eng::RecordingAudio>();
    // Ownership moves to Audio with setBackend. The raw pointer is kept for comparing addresses
    // and must not be read once another backend has been set.
    eng::RecordingAudio* rec = recording.get();
    eng::Audio::setBackend(std::move(recording));
    EXPECT_EQ(&eng::Audio::get(), rec);
    // Ids stay unique across backends.
    unsigned c = eng::Audio::get().playEffect("TapSound.mp3");
    // The ids go on counting across a change of backend, so one kept from the old backend cannot
    // match an effect of the new one.
    EXPECT_GT(c, b);
    eng::Audio::setBackend(nullptr);
    EXPECT_NE(dynamic_cast<eng::RecordingAudio*>(&eng::Audio::get()), rec);
    EXPECT_NE(eng::Audio::get().playEffect("x.mp3"), 0u);
}

class RecordingAudioTest : public ::testing::Test {
protected:
    // The clock the recorder reads. The lambda captures this, so a test sets the time of the next
    // event by assigning here; it stands before audio_ so that it is initialised first.
    double now_ = 0;
    eng::RecordingAudio audio_{[this] { return now_; }};
};

TEST_F(RecordingAudioTest, PlaysAreRecordedWithFrameTimeFileIdLoopAndGain) {
    now_ = 1.5;
    // The arguments after the file are loop, pitch, pan and gain; the gain comes back as the
    // event's value.
    unsigned a = audio_.playEffect("panel_come.mp3", false, 1.0f, 0.0f, 1.0f);
    now_ = 2.25;
    unsigned b = audio_.playEffect("WaterRun.mp3", true, 1.0f, 0.0f, 0.5f);
    audio_.playBackgroundMusic("MUSIC.mp3", true);
    // Fatal on a mismatch, since the lines below index into the events.
    ASSERT_EQ(audio_.events().size(), 3u);
    const AudioEvent& first = audio_.events()[0];
    EXPECT_EQ(first.kind, Kind::PlayEffect);
    EXPECT_EQ(first.time, 1.5);
    EXPECT_EQ(first.file, "panel_come.mp3");
    EXPECT_EQ(first.id, a);
    EXPECT_FALSE(first.loop);
    const AudioEvent& second = audio_.events()[1];
    EXPECT_EQ(second.time, 2.25);
    EXPECT_EQ(second.id, b);
    EXPECT_TRUE(second.loop);
    EXPECT_EQ(second.value, 0.5f);
    EXPECT_EQ(audio_.events()[2].kind, Kind::PlayMusic);
    EXPECT_TRUE(audio_.events()[2].loop);
    EXPECT_EQ(audio_.currentMusic(), "MUSIC.mp3");
    EXPECT_EQ(audio_.playCount("panel_come.mp3"), 1);
}

TEST_F(RecordingAudioTest, StopByIdStopsOnceAndUnknownIdsAreNoOps) {
    unsigned a = audio_.playEffect("pop_up_close.mp3");
    unsigned b = audio_.playEffect("pop_up_close.mp3");
    // Clears the log but not what is playing: a and b can still be stopped afterwards.
    audio_.clearEvents();
    audio_.stopEffect(0);
    audio_.stopEffect(b + 1000);
    EXPECT_TRUE(audio_.events().empty());

    audio_.stopEffect(a);
    audio_.stopEffect(a);  // already stopped
    // Two stops, one event: the second finds the id no longer playing and records nothing. The
    // same holds for b after stopAllEffects, where the last event stays the StopAllEffects.
    ASSERT_EQ(audio_.events().size(), 1u);
    EXPECT_EQ(audio_.events()[0].kind, Kind::StopEffect);
    EXPECT_EQ(audio_.events()[0].id, a);
    EXPECT_EQ(audio_.events()[0].file, "pop_up_close.mp3");
    EXPECT_FALSE(audio_.isPlaying(a));
    EXPECT_TRUE(audio_.isPlaying(b));

    audio_.stopAllEffects();
    EXPECT_FALSE(audio_.isPlaying(b));
    audio_.stopEffect(b);
    EXPECT_EQ(audio_.events().back().kind, Kind::StopAllEffects);
}

TEST_F(RecordingAudioTest, VolumesClampToZeroToOne) {
    for (const VolumeCase& c : kVolumeCases) {
        SCOPED_TRACE(c.asked);
        audio_.setEffectsVolume(c.asked);
        audio_.setBackgroundMusicVolume(c.asked);
        EXPECT_EQ(audio_.effectsVolume(), c.kept);
        EXPECT_EQ(audio_.backgroundMusicVolume(), c.kept);
        // The music volume is set last, so it is the newest event. It records the clamped value,
        // not the one asked for.
        EXPECT_EQ(audio_.events().back().kind, Kind::MusicVolume);
        EXPECT_EQ(audio_.events().back().value, c.kept);
    }
}

// --- SDL2_mixer on the dummy device

// A short mono 16-bit WAV of a tone.
void writeWav(const fs::path& path, double seconds) {
    // One channel of two bytes per sample: 3 s gives 66150 samples and 132300 bytes.
    const uint32_t rate = 22050, samples = static_cast<uint32_t>(rate * seconds), bytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    // Writes the bytes in the host's order, which matches the little-endian WAV format on
    // little-endian machines.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // The size after RIFF counts everything behind it: 36 bytes of remaining header plus the data.
    // The fmt block is 16 bytes long: PCM, one channel, the rate, bytes per second, bytes per
    // frame and 16 bits. The comma operator keeps the writes in this order.
    out.write("RIFF", 4), u32(36 + bytes), out.write("WAVEfmt ", 8), u32(16), u16(1), u16(1), u32(rate),
        u32(rate * 2), u16(2), u16(16), out.write("data", 4), u32(bytes);
    // A step of 0.06 radians per sample at 22050 Hz is a tone of about 211 Hz.
    for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>(int16_t(8000 * std::sin(i * 0.06))));
}

class MixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to be set before a test opens the device. TearDown does not put it back; setting it
        // here each time is what undoes the other drivers some tests below choose.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The process id keeps test runs going on side by side out of each other's files.
        dir_ = fs::temp_directory_path() / ("pelorin-audio-" + std::to_string(getpid()));
        fs::create_directories(dir_);
        // Three seconds, so that an effect is still playing when a test asks about it.
        writeWav(dir_ / "tone.wav", 3.0);
        writeWav(dir_ / "other tone.wav", 3.0);
        // The asset directory belongs to a process-wide object, so the old one is kept for
        // TearDown to restore.
        oldAssets_ = eng::FileUtils::instance().assetDir();
        eng::FileUtils::instance().setAssetDir(dir_.string());
    }
    void TearDown() override {
        eng::FileUtils::instance().setAssetDir(oldAssets_);
        fs::remove_all(dir_);
    }

    fs::path dir_;
    std::string oldAssets_;
};

TEST_F(MixerAudioTest, ABurstGrowsTheChannelsAndEveryEffectPlaysUntilStopped) {
    eng::SdlMixerAudio audio(eng::SdlMixerAudio::Config{.channels = 4});
    ASSERT_TRUE(audio.init());
    std::vector<unsigned> ids;
    // Forty effects on a backend configured with 4 channels. The first loops and the pan cycles
    // through -1, 0 and 1, so looping and panned effects share the burst.
    for (int i = 0; i < 40; ++i)
        ids.push_back(audio.playEffect("tone.wav", i == 0, 1.0f, (i % 3) - 1.0f, 0.5f));
    EXPECT_EQ(std::set<unsigned>(ids.begin(), ids.end()).size(), ids.size());
    EXPECT_GE(audio.channelCount(), 40);
    for (unsigned id : ids) {
        EXPECT_NE(id, 0u);
        EXPECT_TRUE(audio.isEffectPlaying(id)) << id;
    }
    audio.stopEffect(ids[5]);
    EXPECT_FALSE(audio.isEffectPlaying(ids[5]));
    EXPECT_TRUE(audio.isEffectPlaying(ids[6]));
    audio.stopEffect(ids[5]);  // finished or stopped: nothing happens
    audio.stopEffect(0);
    audio.stopEffect(ids.back() + 99);  // never issued
    EXPECT_TRUE(audio.isEffectPlaying(ids[6]));

    // A freed channel is reused; the old id no longer reaches it.
    unsigned again = audio.playEffect("tone.wav");
    audio.stopEffect(ids[5]);
    EXPECT_TRUE(audio.isEffectPlaying(again));

    audio.stopAllEffects();
    for (unsigned id : ids) EXPECT_FALSE(audio.isEffectPlaying(id));
    EXPECT_FALSE(audio.isEffectPlaying(again));
}

// Asking twice for the same name gives one line, so the failure must be remembered per file. Each
// call still returns a fresh id, which simply never counts as playing.
TEST_F(MixerAudioTest, AMissingFileIsLoggedOnceByNameAndStillGetsAnId) {
    eng::SdlMixerAudio audio;
    eng::LogCapture log;
    unsigned a = audio.playEffect("nothere.mp3");
    unsigned b = audio.playEffect("nothere.mp3");
    audio.playBackgroundMusic("nomusic.mp3", true);
    audio.playBackgroundMusic("nomusic.mp3", true);
    audio.playEffect("../escape.wav");
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_FALSE(audio.isEffectPlaying(a));
    EXPECT_EQ(log.count("audio: cannot load 'nothere.mp3'"), 1);
    EXPECT_EQ(log.count("audio: cannot load 'nomusic.mp3'"), 1);
    EXPECT_EQ(log.count("audio: cannot load '../escape.wav'"), 1);
}

TEST_F(MixerAudioTest, MusicLoopsSwitchesTracksAndVolumesClamp) {
    eng::SdlMixerAudio audio;
    // There is no init() call: the first play opens the device, as the next line checks.
    audio.playBackgroundMusic("tone.wav", true);
    ASSERT_TRUE(audio.isOpen());
    // Asks SDL_mixer itself, so the test sees what is really playing and not what the backend
    // believes.
    EXPECT_TRUE(Mix_PlayingMusic());
    audio.playBackgroundMusic("other tone.wav", true);
    EXPECT_TRUE(Mix_PlayingMusic());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(Mix_PlayingMusic());
    audio.playBackgroundMusic("tone.wav", true);  // from the cache
    EXPECT_TRUE(Mix_PlayingMusic());

    for (const VolumeCase& c : kVolumeCases) {
        SCOPED_TRACE(c.asked);
        audio.setBackgroundMusicVolume(c.asked);
        audio.setEffectsVolume(c.asked);
        EXPECT_EQ(audio.backgroundMusicVolume(), c.kept);
        EXPECT_EQ(audio.effectsVolume(), c.kept);
        // The two "off" volumes the game uses are both silent at the mixer.
        EXPECT_EQ(Mix_VolumeMusic(-1), static_cast<int>(std::lround(c.kept * MIX_MAX_VOLUME)));
    }
    audio.setEffectsVolume(0.5f);
    unsigned id = audio.playEffect("tone.wav", false, 1.0f, 0.0f, 0.5f);
    ASSERT_TRUE(audio.isEffectPlaying(id));
    // Master volume and gain multiply: 0.5 x 0.5 x 128 = 32. Channel 0 is the one taken by the
    // first effect of this backend.
    EXPECT_EQ(Mix_Volume(0, -1), 32);
}

// Two different pitches give one line between them, and the effect is played all the same.
TEST_F(MixerAudioTest, PitchIsIgnoredAndLoggedOnce) {
    eng::SdlMixerAudio audio;
    eng::LogCapture log;
    unsigned id = audio.playEffect("tone.wav", false, 1.5f);
    audio.playEffect("tone.wav", false, 0.5f);
    EXPECT_TRUE(audio.isEffectPlaying(id));
    EXPECT_EQ(log.count("audio: pitch"), 1);
}

TEST_F(MixerAudioTest, WithoutADeviceTheGameRunsSilentAndSaysSoOnce) {
    // Replaces the dummy driver chosen in SetUp, before the backend exists.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    eng::LogCapture log;
    eng::SdlMixerAudio audio;
    EXPECT_FALSE(audio.init());
    unsigned a = audio.playEffect("tone.wav");
    audio.playBackgroundMusic("tone.wav", true);
    audio.setEffectsVolume(1.2f);
    EXPECT_NE(a, 0u);
    EXPECT_FALSE(audio.isEffectPlaying(a));
    EXPECT_EQ(audio.effectsVolume(), 1.0f);
    EXPECT_EQ(log.count("audio: no sound device"), 1);
    // One line in total: the plays after the failed init must neither report the missing device
    // again nor complain about the file. Volumes are still kept and clamped.
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(MixerAudioTest, WithoutASoundCardTheSoundLibraryPrintsNothingOfItsOwn) {
    // Through ALSA, as on a desktop: with no card it used to print its own lines before the game's one.
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    fs::path err = dir_ / "stderr.txt";
    // Text already buffered has to go to the real stderr before descriptor 2 is switched.
    std::fflush(stderr);
    // The redirection is done on the descriptor because a C library writes there directly, past
    // any C++ stream. The copy is what restores stderr at the end.
    int saved = dup(2);
    int file = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(file, 0);
    dup2(file, 2);
    // Descriptor 2 now refers to the file by itself, so the first one is no longer needed.
    close(file);
    {
        eng::LogCapture log;  // the game's own line goes to the log, not to stderr
        eng::SdlMixerAudio audio;
        // The result is not checked, as it depends on whether the machine has a sound card.
        audio.init();
    }
    // The backend is destroyed by now, so anything printed on closing is caught too. Flushing
    // before the switch back sends the buffered text to the file.
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::ifstream in(err);
    std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Looks for the prefix ALSA puts on its own messages; other output on stderr does not fail the
    // test, and a failure shows all that was printed.
    EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
}

}  // namespace
