// The play runner: plays one script file through the real desktop program at one screen size
// and checks what the script says it expects (its `level`, `seconds` and `expect` lines).
#pragma once

#include <string>
#include <vector>

#include "app/Script.h"

namespace play {

// One run of the desktop program.
struct PlayRun {
    std::string program;  // the pelorin executable
    std::string script;   // the script file
    int width = 768;      // the screen in pixels
    int height = 1300;
    std::string dataDir;  // a fresh data directory
};

// The program's arguments (without the program name): headless, the screen, seed 1, the script,
// the data directory, and --level / --seconds when the script names them.
std::vector<std::string> playArguments(const PlayRun& run, const app::ScriptPlay& play);

// What a finished run did: its exit status (-1: it did not end normally) and its output.
struct PlayOutcome {
    int status = 0;
    std::string output;  // stdout and stderr as they came
};

// One expectation as checked: the line it was written on, what was asked and what was seen.
struct PlayCheck {
    int line = 0;
    std::string what;  // `expect log "Done" 5`, `expect next ("WhichLevel==4" once)`
    int wanted = 0;
    int seen = 0;
    bool passed() const { return wanted == seen; }
};

// Log lines that read exactly this text (a trailing carriage return ignored).
int countLines(const std::string& output, const std::string& line);
// Every expectation of the script against the output, in file order.
std::vector<PlayCheck> checkExpectations(const app::ScriptPlay& play, const std::string& output);
// "" when the run passed; else what failed, one fault a line.
std::string judge(const app::ScriptPlay& play, const PlayOutcome& outcome);

// Starts the program with the arguments, collects its output and waits for it; a run still going
// after timeoutSeconds of wall time is killed (status -1 and a note in the output).
PlayOutcome runProgram(const std::string& program, const std::vector<std::string>& args,
                       double timeoutSeconds);

}  // namespace play
