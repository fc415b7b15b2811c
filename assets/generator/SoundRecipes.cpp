/*
 * Synthesises sounds as mono samples by mixing sines, noise and decaying notes into one buffer.
 * Except for speech, a make function reads its parameters, sizes out.samples, adds its voices on
 * top of one another and only then calls normalise, because the raw sum can pass 1. The tick and
 * the melody stop there, while the other synthesised sounds also fade their edges. Random details
 * come from a Dice started with the asset's seed. The synthesisers leave out.rate at its default,
 * which equals kRate; speech hands the buffer to speak(), which takes the rate from the WAV file.
 */
#include "generator/SoundRecipes.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "generator/Painter.h"
#include "generator/Speech.h"

namespace assetgen {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Turns seconds into sample positions throughout, so it must stay equal to SoundBuffer's default
// rate, or sounds would play at the wrong pitch and length.
constexpr int kRate = 44100;

// Splits on whitespace; repeated spaces give no empty words, and blank text gives an empty list.
std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// Phase counts cycles, not radians, and only its fraction matters, so callers may let it grow. An
// unknown shape falls through to a plain sine. The soft shape goes slightly over 1: at x = 1/6 it
// gives 0.866 + 0.217 + 0 = 1.083, which normalise later scales.
double wave(const std::string& shape, double phase) {
    double x = phase - std::floor(phase);
    if (shape == "square") return x < 0.5 ? 0.6 : -0.6;
    if (shape == "triangle") return 4 * std::fabs(x - 0.5) - 1;
    if (shape == "soft")
        return std::sin(2 * kPi * x) + 0.25 * std::sin(4 * kPi * x) + 0.1 * std::sin(6 * kPi * x);
    return std::sin(2 * kPi * x);
}

// A bell-like note (a few inharmonic partials) added into the buffer at time t0.
void addBell(std::vector<float>& s, double t0, double freq, double decay, double gain) {
    // Each row is a multiple of the note's frequency and its level. The multiples are not whole
    // numbers, which gives the metallic ring.
    const double partials[][2] = {{1.0, 1.0}, {2.76, 0.35}, {5.4, 0.12}};
    size_t start = static_cast<size_t>(t0 * kRate);
    size_t len = static_cast<size_t>(decay * 6 * kRate);
    for (size_t i = 0; i < len && start + i < s.size(); ++i) {
        double t = i / static_cast<double>(kRate);
        // The 3 ms ramp starts the note from zero, so it does not click. In the sum below, higher
        // partials also fade faster, so the note begins bright and ends nearly pure.
        double env = std::exp(-t / decay) * std::min(1.0, t / 0.003);
        double v = 0;
        for (const auto& pr : partials)
            v += pr[1] * std::sin(2 * kPi * freq * pr[0] * t) * std::exp(-t * pr[0] * 0.6 / decay);
        s[start + i] += static_cast<float>(gain * env * v);
    }
}

// A mellow plucked note (sine with a soft second harmonic) for the melody and arpeggios.
void addPluck(std::vector<float>& s, double t0, double freq, double decay, double gain, bool wrap) {
    size_t start = static_cast<size_t>(t0 * kRate);
    // After five decays the envelope is down to e^-5, under 1%, so stopping there is hardly heard.
    size_t len = static_cast<size_t>(decay * 5 * kRate);
    for (size_t i = 0; i < len; ++i) {
        size_t at = start + i;
        // With wrap, a tail past the end is added at the start: in a buffer of 1,000 samples,
        // position 1,003 becomes 3. The buffer must not be empty then, as its size is the divisor.
        // Without wrap the tail is cut off.
        if (at >= s.size()) {
            if (!wrap) break;
            at %= s.size();
        }
        double t = i / static_cast<double>(kRate);
        double env = std::exp(-t / decay) * std::min(1.0, t / 0.006);
        double v = std::sin(2 * kPi * freq * t) + 0.3 * std::sin(4 * kPi * freq * t) * std::exp(-t * 4);
        s[at] += static_cast<float>(gain * env * v);
    }
}

// One water bubble: a sine whose pitch rises quickly as it fades.
void addBubble(std::vector<float>& s, double t0, double freq, double length, double gain) {
    size_t start = static_cast<size_t>(t0 * kRate);
    size_t len = static_cast<size_t>(length * kRate);
    double phase = 0;
    for (size_t i = 0; i < len && start + i < s.size(); ++i) {
        double t = i / static_cast<double>(kRate);
        // The pitch climbs to 3.5 times its start, so 600 Hz ends near 2,100 Hz. Phase is summed
        // sample by sample because multiplying a changing frequency by t would bend the pitch too
        // far.
        double f = freq * (1 + 2.5 * t / length);
        phase += f / kRate;
        // Rises over the first 15% of the length as a quarter sine, while the exponential brings
        // it down to about 2% by the end.
        double env = std::sin(kPi * std::min(1.0, t / (length * 0.15)) / 2) * std::exp(-4 * t / length);
        s[start + i] += static_cast<float>(gain * env * std::sin(2 * kPi * phase));
    }
}

// Reads words such as "C4:2 R G4", giving (261.6, 2), (0, 1) and (392, 1). A bad word sets error
// and returns an empty list, but blank text also returns an empty list, with error untouched.
// Callers therefore need error to be empty beforehand to tell the two apart.
std::vector<std::pair<double, double>> parseNotes(const std::string& text, std::string& error) {
    std::vector<std::pair<double, double>> notes;  // frequency (0 = rest), beats
    for (const auto& w : words(text)) {
        size_t colon = w.find(':');
        std::string name = w.substr(0, colon);
        double beats = 1;
        if (colon != std::string::npos) {
            try {
                beats = std::stod(w.substr(colon + 1));
            } catch (...) {
                // Text that is no number takes the same error path as a length out of range.
                beats = -1;
            }
        }
        if (beats <= 0 || beats > 64) {
            error = "bad note length in '" + w + "'";
            return {};
        }
        if (name == "R") {
            notes.push_back({0, beats});
            continue;
        }
        auto f = noteFrequency(name);
        if (!f) {
            error = "bad note '" + name + "'";
            return {};
        }
        notes.push_back({*f, beats});
    }
    return notes;
}

// The triad of a chord name: "C", "Am", "F#", "Bbm"; root in octave 3.
std::optional<std::vector<double>> chordNotes(const std::string& name) {
    // The length test keeps a lone "m" from becoming an empty root. "Am" looks up "A3", 220 Hz,
    // and adds the notes 3 and 7 semitones above, about 261.6 and 329.6 Hz; a major chord uses 4
    // and 7.
    bool minor = name.size() > 1 && name.back() == 'm';
    std::string root = minor ? name.substr(0, name.size() - 1) : name;
    auto f = noteFrequency(root + "3");
    if (!f) return std::nullopt;
    double third = std::pow(2.0, (minor ? 3 : 4) / 12.0), fifth = std::pow(2.0, 7 / 12.0);
    return std::vector<double>{*f, *f * third, *f * fifth};
}

}  // namespace

void normalise(std::vector<float>& s, double peak) {
    float top = 0;
    for (float v : s) top = std::max(top, std::fabs(v));
    // Silent or empty buffers are left alone, since there is no peak to divide by.
    if (top <= 0) return;
    const float k = static_cast<float>(peak / top);
    for (float& v : s) v *= k;
}

// Short fades at both ends so no effect starts or stops with a click.
void fadeEdges(std::vector<float>& s, double seconds) {
    // Limited to half the buffer so the two fades never overlap. When n is 0 the loop does not
    // run, so nothing is divided by zero.
    size_t n = std::min(s.size() / 2, static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < n; ++i) {
        float g = static_cast<float>(i) / static_cast<float>(n);
        s[i] *= g;
        s[s.size() - 1 - i] *= g;
    }
}

double noiseSample(Dice& dice) { return dice.next() * 2 - 1; }

std::optional<double> noteFrequency(const std::string& note) {
    // Semitones above C, because octave numbers change at C and not at A.
    static const int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') return std::nullopt;
    int semi = kSemis[note[0] - 'A'];
    size_t i = 1;
    if (note[i] == '#')
        semi += 1, ++i;
    else if (note[i] == 'b')
        semi -= 1, ++i;
    // Exactly one octave digit must remain. The size test comes first, so "F#" is refused before
    // the missing digit is read.
    if (i + 1 != note.size() || note[i] < '0' || note[i] > '8') return std::nullopt;
    // MIDI numbering, where A4 is 69: "Bb3" gives 12 * 4 + 10 = 58, eleven semitones below 440 Hz,
    // or about 233.1 Hz.
    int midi = 12 * (note[i] - '0' + 1) + semi;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

bool makeTone(const Params& p, SoundBuffer& out, std::string&) {
    const double dur = p.number("dur"), f0 = p.number("freq");
    // A "to" of zero or less means no glide.
    const double f1 = p.number("to") > 0 ? p.number("to") : f0;
    const double attack = p.number("attack");
    const std::string shape = p.text("wave");
    out.samples.assign(static_cast<size_t>(dur * kRate), 0);
    double phase = 0;
    for (size_t i = 0; i < out.samples.size(); ++i) {
        double t = i / static_cast<double>(kRate), u = t / dur;
        // Glides by equal ratios, so the pitch moves evenly to the ear: from 440 to 880 Hz the
        // midpoint is about 622 Hz, not 660. Both frequencies must be above zero.
        double f = f0 * std::pow(f1 / f0, u);
        phase += f / kRate;
        // The floor on attack avoids dividing by zero when the parameter is 0.
        double env = std::min(1.0, t / std::max(attack, 1e-4)) * std::pow(1 - u, 2.2);
        out.samples[i] = static_cast<float>(env * wave(shape, phase));
    }
    normalise(out.samples, p.number("volume"));
    fadeEdges(out.samples, 0.002);
    return true;
}

bool makeWhoosh(const Params& p, SoundBuffer& out, std::string&) {
    const double dur = p.number("dur"), f0 = p.number("from"), f1 = p.number("to");
    Dice dice(p.seed());
    out.samples.assign(static_cast<size_t>(dur * kRate), 0);
    double low = 0, band = 0, phase = 0;
    for (size_t i = 0; i < out.samples.size(); ++i) {
        double u = i / static_cast<double>(out.samples.size());
        double cutoff = f0 * std::pow(f1 / f0, u);
        // Smoothing factor of a one-pole low-pass filter at this cutoff: 1,000 Hz gives about
        // 0.13. The noise passes through two such filters in a row, low and then band, for a
        // steeper cut.
        double k = 1 - std::exp(-2 * kPi * cutoff / kRate);
        low += k * (noiseSample(dice) - low);
        band += k * (low - band);
        phase += cutoff * 0.5 / kRate;
        // Zero at the start and near zero at the end; the power moves the loudest point forward to
        // about 37% of the way through.
        double env = std::sin(kPi * std::pow(u, 0.7));
        out.samples[i] =
            static_cast<float>(env * (band * 3.0 + p.number("tone") * std::sin(2 * kPi * phase)));
    }
    normalise(out.samples, p.number("volume"));
    fadeEdges(out.samples, 0.005);
    return true;
}

bool makeBubbles(const Params& p, SoundBuffer& out, std::string&) {
    const double dur = p.number("dur");
    const int count = p.integer("count");
    Dice dice(p.seed());
    out.samples.assign(static_cast<size_t>(dur * kRate), 0);
    for (int i = 0; i < count; ++i) {
        // Starts are spread over the first 70% of the sound, each with a little jitter. A single
        // bubble starts at 0, which also avoids dividing by count - 1.
        double t0 = count == 1 ? 0 : dur * 0.7 * i / (count - 1) + dice.range(0, 0.02);
        double f = p.number("freq") * dice.range(1 - p.number("spread"), 1 + p.number("spread"));
        addBubble(out.samples, t0, f, std::min(dur - t0, dice.range(0.05, 0.1)), dice.range(0.6, 1.0));
    }
    normalise(out.samples, p.number("volume"));
    fadeEdges(out.samples, 0.002);
    return true;
}

bool makeSparkle(const Params& p, SoundBuffer& out, std::string&) {
    const double dur = p.number("dur");
    const int count = p.integer("count");
    Dice dice(p.seed());
    out.samples.assign(static_cast<size_t>(dur * kRate), 0);
    for (int i = 0; i < count; ++i) {
        double u = i / static_cast<double>(std::max(1, count - 1));
        double t0 = u * dur * 0.6 + dice.range(0, 0.03);
        // The exponent is the position's share, up to 0.7, plus a random share, up to 0.3. The
        // sparkles thus tend upwards without passing the high pitch.
        double f =
            p.number("low") * std::pow(p.number("high") / p.number("low"), u * 0.7 + dice.range(0, 0.3));
        addBell(out.samples, t0, f, dice.range(0.08, 0.2), dice.range(0.4, 1.0));
    }
    normalise(out.samples, p.number("volume"));
    fadeEdges(out.samples, 0.003);
    return true;
}

bool makeChime(const Params& p, SoundBuffer& out, std::string& error) {
    auto notes = parseNotes(p.text("notes"), error);
    // Covers both a bad note, whose message is kept, and blank text, which has none yet.
    if (notes.empty()) {
        if (error.empty()) error = "no notes";
        return false;
    }
    const double step = p.number("step"), decay = p.number("decay");
    out.samples.assign(static_cast<size_t>((step * notes.size() + decay * 5) * kRate), 0);
    double t = 0;
    for (const auto& [f, beats] : notes) {
        if (f > 0) addBell(out.samples, t, f, decay, 1.0);
        t += step * beats;
    }
    normalise(out.samples, p.number("volume"));
    fadeEdges(out.samples, 0.003);
    return true;
}

bool makeCheer(const Params& p, SoundBuffer& out, std::string& error) {
    // A little fanfare over a patter of applause (many short bright claps).
    auto notes = parseNotes(p.text("notes"), error);
    // Tests error and not the list, so blank notes are allowed and give applause alone.
    if (!error.empty()) return false;
    const double dur = p.number("dur");
    Dice dice(p.seed());
    out.samples.assign(static_cast<size_t>(dur * kRate), 0);
    const int claps = static_cast<int>(dur * 90);
    for (int c = 0; c < claps; ++c) {
        double t0 = dice.range(0.05, dur * 0.85);
        // Claps are loudest around the middle of the sound.
        double gain = 0.25 * std::sin(kPi * t0 / dur) * dice.range(0.5, 1.0);
        size_t start = static_cast<size_t>(t0 * kRate), len = static_cast<size_t>(0.012 * kRate);
        double hp = 0, prev = 0;
        for (size_t i = 0; i < len && start + i < out.samples.size(); ++i) {
            double n = noiseSample(dice);
            // A simple high-pass filter: it follows the change between noise samples, which
            // removes the low rumble and leaves a bright clap.
            hp = 0.7 * (hp + n - prev);
            prev = n;
            out.samples[start + i] += static_cast<float>(gain * hp * std::exp(-(i / double(len)) * 4));
        }
    }
    double t = 0;
    for (const auto& [f, beats] : notes) {
        // The comma keeps both calls under the if, so a rest plays neither the pluck nor the bell
        // an octave above it.
        if (f > 0) addPluck(out.samples, t, f, 0.35, 0.5, false), addBell(out.samples, t, f * 2, 0.2, 0.2);
        t += 0.11 * beats;
    }
    normalise(out.samples, p.number("volume"));
    fadeEdges(out.samples, 0.01);
    return true;
}

bool makeTick(const Params& p, SoundBuffer& out, std::string&) {
    // Tick and tock of a toy clock: two wooden knocks per loop.
    const double dur = p.number("dur");
    out.samples.assign(static_cast<size_t>(dur * kRate), 0);
    Dice dice(p.seed());
    for (int k = 0; k < 2; ++k) {
        // The tock is the second knock, lower by a quarter and half a loop later.
        double f = k == 0 ? p.number("freq") : p.number("freq") * 0.75;
        size_t start = static_cast<size_t>(k * dur / 2 * kRate);
        size_t len = static_cast<size_t>(0.05 * kRate);
        for (size_t i = 0; i < len && start + i < out.samples.size(); ++i) {
            double t = i / static_cast<double>(kRate);
            double env = std::exp(-t / 0.008);
            double v = std::sin(2 * kPi * f * t) * env + 0.3 * noiseSample(dice) * std::exp(-t / 0.002);
            out.samples[start + i] += static_cast<float>(v);
        }
    }
    normalise(out.samples, p.number("volume"));
    return true;
}

bool makeMelody(const Params& p, SoundBuffer& out, std::string& error) {
    const double beat = 60.0 / p.number("tempo");
    auto melody = parseNotes(p.text("melody"), error);
    if (!error.empty()) return false;
    const auto chordNames = words(p.text("chords"));
    const double barBeats = 4;
    double melodyBeats = 0;
    for (const auto& n : melody) melodyBeats += n.second;
    // The longer part sets the loop: 14 beats of melody against 4 chords gives 16 beats, which at
    // tempo 120 is 8 seconds.
    const double loopBeats = std::max(melodyBeats, chordNames.size() * barBeats);
    if (loopBeats <= 0) {
        error = "melody and chords are both empty";
        return false;
    }
    out.samples.assign(static_cast<size_t>(loopBeats * beat * kRate), 0);
    // Tails that run past the loop's end wrap round to its start, so the loop joins without a seam.
    double t = 0;
    for (const auto& [f, beats] : melody) {
        if (f > 0) addPluck(out.samples, t * beat, f, 0.45, 0.55, true);
        t += beats;
    }
    for (size_t c = 0; c < chordNames.size(); ++c) {
        auto triad = chordNotes(chordNames[c]);
        if (!triad) {
            error = "bad chord '" + chordNames[c] + "'";
            return false;
        }
        double bar = c * barBeats;
        for (int b = 0; b < 4; b += 2)
            addPluck(out.samples, (bar + b) * beat, (*triad)[0] / 2, 0.5, 0.45, true);
        // Indexes into the triad: root, third, fifth, third, twice a bar in half beats and an
        // octave up, over a bass root on beats 0 and 2.
        static const int kArp[] = {0, 1, 2, 1, 0, 1, 2, 1};
        for (int e = 0; e < 8; ++e)
            addPluck(out.samples, (bar + e * 0.5) * beat, (*triad)[kArp[e]] * 2, 0.22, 0.16, true);
    }
    Dice dice(p.seed());
    // Bubbles do not wrap, so they start at least 0.2 s before the end, longer than their 0.08 s.
    // A loop too short for that range gets a count of 0.
    const double loopSeconds = loopBeats * beat;
    for (int b = 0; b < static_cast<int>(loopSeconds * 1.2); ++b)
        addBubble(out.samples, dice.range(0, loopSeconds - 0.2), dice.range(500, 900), 0.08, 0.06);
    // Fading the edges here would put a dip in the sound at each repeat.
    normalise(out.samples, p.number("volume"));
    return true;
}

bool makeSpeech(const Params& p, SoundBuffer& out, std::string& error) {
    return speak(p.text("text"), p.text("voice"), p.integer("speed"), p.integer("pitch"), out, error);
}

}  // namespace assetgen
