/*
 * Encodes a whole sound in memory with LAME and then writes it in one go. The steps depend on each
 * other: settings, lame_init_params, encode, flush, write. Failures return false with a sentence
 * in error, and nothing is opened on disk until encoding has succeeded.
 */
#include "generator/Mp3Encoder.h"

#include <lame/lame.h>

#include <fstream>
#include <memory>
#include <vector>

namespace assetgen {

bool writeMp3(const SoundBuffer& sound, int kbps, const std::filesystem::path& path, std::string& error) {
    // The deleter closes the encoder on each return path below.
    std::unique_ptr<lame_global_flags, decltype(&lame_close)> gf(lame_init(), &lame_close);
    if (!gf) {
        error = "libmp3lame would not start";
        return false;
    }
    lame_set_num_channels(gf.get(), 1);
    lame_set_in_samplerate(gf.get(), sound.rate);
    lame_set_mode(gf.get(), MONO);
    lame_set_brate(gf.get(), kbps);
    lame_set_quality(gf.get(), 5);
    // With the tag on, LAME reserves a first frame that has to be rewritten after encoding.
    lame_set_bWriteVbrTag(gf.get(), 0);
    if (lame_init_params(gf.get()) < 0) {
        error = "libmp3lame rejected the settings";
        return false;
    }
    const int n = static_cast<int>(sound.samples.size());
    // LAME's documented worst case is 1.25 * n + 7200 bytes; the second 7200 leaves room for the
    // flush. For n = 44100 that makes 55125 + 14400 = 69525.
    std::vector<unsigned char> mp3(static_cast<size_t>(n * 5 / 4 + 7200 * 2));
    int bytes = lame_encode_buffer_ieee_float(gf.get(), sound.samples.data(), sound.samples.data(), n,
                                              mp3.data(), static_cast<int>(mp3.size()));
    if (bytes < 0) {
        error = "libmp3lame failed to encode";
        return false;
    }
    // The encoder holds back samples until a frame is full, so without the flush the end of the
    // sound would be lost.
    int tail = lame_encode_flush(gf.get(), mp3.data() + bytes, static_cast<int>(mp3.size()) - bytes);
    if (tail < 0) {
        error = "libmp3lame failed to finish";
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(mp3.data()), bytes + tail);
    // A failed open also leaves the stream in a failed state, so one test covers opening and
    // writing.
    if (!out) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace assetgen
