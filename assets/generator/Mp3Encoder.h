// Encodes mono samples to an MP3 file with libmp3lame.
#pragma once

#include <filesystem>
#include <string>

#include "generator/Recipes.h"

namespace assetgen {

// Writes the sound as a constant-bit-rate MP3; false with a sentence when it cannot.
bool writeMp3(const SoundBuffer& sound, int kbps, const std::filesystem::path& path, std::string& error);

}  // namespace assetgen
