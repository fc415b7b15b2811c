// The sound recipes: synthesised effects, the background melody and spoken praise.
#pragma once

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

// Frequency in Hz of a note name such as "C4", "F#5", "Bb3"; nothing for a bad name.
std::optional<double> noteFrequency(const std::string& note);

}  // namespace assetgen
