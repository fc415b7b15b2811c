// The sound recipes: synthesised effects, the background melody and spoken praise.
#pragma once

#include <vector>

#include "generator/Painter.h"
#include "generator/Recipes.h"

namespace assetgen {

bool makeTone(const Params& p, SoundBuffer& out, std::string& error);
bool makeWhoosh(const Params& p, SoundBuffer& out, std::string& error);
bool makeBubbles(const Params& p, SoundBuffer& out, std::string& error);
bool makeSparkle(const Params& p, SoundBuffer& out, std::string& error);
bool makeChime(const Params& p, SoundBuffer& out, std::string& error);
bool makeCheer(const Params& p, SoundBuffer& out, std::string& error);
bool makeTick(const Params& p, SoundBuffer& out, std::string& error);
bool makeMelody(const Params& p, SoundBuffer& out, std::string& error);
bool makeSpeech(const Params& p, SoundBuffer& out, std::string& error);

// Helpers the levels' own sound recipes share (44,100 samples a second): scales the samples so
// the loudest is at peak; fades both ends in over the seconds; a noise sample in -1..1.
void normalise(std::vector<float>& samples, double peak);
void fadeEdges(std::vector<float>& samples, double seconds);
double noiseSample(Dice& dice);

// Frequency in Hz of a note name such as "C4", "F#5", "Bb3"; nothing for a bad name.
std::optional<double> noteFrequency(const std::string& note);

}  // namespace assetgen
