// Spoken praise through espeak-ng, run as a child process with a fixed argument list.
#pragma once

#include <string>

#include "generator/Recipes.h"

namespace assetgen {

// Speaks the text into out (mono, espeak-ng's own rate). The text reaches espeak-ng through a
// file, never the command line, so it cannot act as an option. Returns false with a sentence.
bool speak(const std::string& text, const std::string& voice, int speed, int pitch, SoundBuffer& out,
           std::string& error);

}  // namespace assetgen
