/*
 * Turns text into samples by running espeak-ng and reading back the WAV file it writes. speak()
 * checks the voice name, makes a scratch folder, writes the text there, starts the program, waits
 * for it, then loads and trims the result. Each step depends on the one before, and a failed check
 * sets error and returns false.
 */
#include "generator/Speech.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

// POSIX leaves it to the program to declare this; it passes our environment on to the child.
extern char** environ;

namespace assetgen {
namespace {

namespace fs = std::filesystem;

// Removes the scratch folder however speak() returns.
struct ScratchDir {
    // Stays empty until the folder exists, so an early return removes nothing. The error_code form
    // keeps remove_all from throwing filesystem errors out of the destructor.
    fs::path path;
    ~ScratchDir() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

// Builds the value byte by byte, so neither alignment nor the host's byte order matters. The top
// byte is widened first, as shifting it by 24 could overflow an int.
uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Walks the chunks after the 12-byte header, taking the format from "fmt " and stopping at the
// first "data".
bool readWav(const fs::path& path, SoundBuffer& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (data.size() < 12 || std::memcmp(data.data(), "RIFF", 4) != 0 ||
        std::memcmp(data.data() + 8, "WAVE", 4) != 0) {
        error = "espeak-ng wrote no WAV file";
        return false;
    }
    int channels = 0, bits = 0;
    size_t at = 12;
    while (at + 8 <= data.size()) {
        size_t size = le32(&data[at + 4]);
        const unsigned char* body = &data[at + 8];
        size_t avail = data.size() - at - 8;
        if (std::memcmp(&data[at], "fmt ", 4) == 0 && avail >= 16) {
            channels = le16(body + 2);
            out.rate = static_cast<int>(le32(body + 4));
            bits = le16(body + 14);
        } else if (std::memcmp(&data[at], "data", 4) == 0) {
            // Both are still 0 if no format chunk came first, so such a file is refused too.
            if (channels != 1 || bits != 16) {
                error = "espeak-ng wrote an unexpected WAV format";
                return false;
            }
            size = std::min(size, avail);  // a streamed WAV may carry a placeholder size
            // Drops an odd last byte. Dividing by 32768 maps 16384 to 0.5 and the lowest value to
            // exactly -1.
            for (size_t i = 0; i + 1 < size; i += 2)
                out.samples.push_back(static_cast<int16_t>(le16(body + i)) / 32768.0f);
            return !out.samples.empty() || (error = "espeak-ng produced silence", false);
        }
        // Chunks are padded to even lengths: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    error = "espeak-ng's WAV file has no data";
    return false;
}

// Cuts samples quieter than 1% of full scale from both ends, but gives back 30 ms each side where
// there is that much, so soft consonants survive; at 22,050 Hz that is 661 samples. The peak is
// then scaled to 0.9.
void trimAndNormalise(SoundBuffer& s) {
    const float threshold = 0.01f;
    size_t first = 0, last = s.samples.size();
    while (first < last && std::fabs(s.samples[first]) < threshold) ++first;
    while (last > first && std::fabs(s.samples[last - 1]) < threshold) --last;
    size_t pad = static_cast<size_t>(0.03 * s.rate);
    first = first > pad ? first - pad : 0;
    last = std::min(s.samples.size(), last + pad);
    s.samples = std::vector<float>(s.samples.begin() + static_cast<long>(first),
                                   s.samples.begin() + static_cast<long>(last));
    float top = 0;
    for (float v : s.samples) top = std::max(top, std::fabs(v));
    if (top > 0)
        for (float& v : s.samples) v *= 0.9f / top;
}

// A leading '-' could be taken for an option, and an empty name is refused. "en+f3" passes; "a/b"
// does not.
bool voiceIsPlain(const std::string& voice) {
    if (voice.empty() || voice[0] == '-') return false;
    for (char c : voice) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '_') return false;
    }
    return true;
}

}  // namespace

bool speak(const std::string& text, const std::string& voice, int speed, int pitch, SoundBuffer& out,
           std::string& error) {
    if (!voiceIsPlain(voice)) {
        error = "voice '" + voice + "' may hold only letters, digits, '+', '-' and '_'";
        return false;
    }
    ScratchDir scratch;
    // mkdtemp overwrites the X's in place, so this must be a writable string, and afterwards it
    // holds the real path.
    std::string pattern = (fs::temp_directory_path() / "pelorin-speech-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        error = "cannot make a scratch folder for espeak-ng";
        return false;
    }
    scratch.path = pattern;
    const fs::path textFile = scratch.path / "text.txt", wavFile = scratch.path / "speech.wav";
    // The unnamed stream closes at the end of this statement, so the text is written out before
    // the child opens the file.
    std::ofstream(textFile) << text << "\n";

    // argv only points into these strings, so they must outlive the spawn call.
    std::string speedArg = std::to_string(speed), pitchArg = std::to_string(pitch);
    std::string wavArg = wavFile.string(), textArg = textFile.string();
    std::vector<char*> argv{const_cast<char*>("espeak-ng"),
                            const_cast<char*>("-v"),
                            const_cast<char*>(voice.c_str()),
                            const_cast<char*>("-s"),
                            speedArg.data(),
                            const_cast<char*>("-p"),
                            pitchArg.data(),
                            const_cast<char*>("-w"),
                            wavArg.data(),
                            const_cast<char*>("-f"),
                            textArg.data(),
                            nullptr};
    pid_t pid = 0;
    // Searches PATH and passes the arguments directly, with no shell to interpret them.
    if (posix_spawnp(&pid, "espeak-ng", nullptr, nullptr, argv.data(), environ) != 0) {
        error = "cannot start espeak-ng (is the espeak-ng package installed?)";
        return false;
    }
    int status = 0;
    // A signal can interrupt the wait, which is then simply tried again.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            error = "lost track of espeak-ng";
            return false;
        }
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "espeak-ng failed (voice '" + voice + "')";
        return false;
    }
    // Must happen before returning, because the scratch folder goes when this function ends.
    if (!readWav(wavFile, out, error)) return false;
    trimAndNormalise(out);
    return true;
}

}  // namespace assetgen
