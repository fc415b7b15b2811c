// Runs the game as the options ask: sets up files, seed, sound and host, launches the title
// screen, and drives the frame loop (a window, or headless on a fixed 1/60 s clock) with the
// scripted input and the screenshots.
#pragma once

#include <optional>
#include <string>

#include "app/Options.h"
#include "app/Script.h"

namespace app {

// Checks the options against the script and the platform; "" or one line saying what is wrong.
std::string checkRun(const Options& options, const ScriptResult& script);

// Runs the program; returns its exit status.
int runGame(const Options& options, std::vector<ScriptEvent> script);

}  // namespace app
