// The desktop program: reads the command line, then runs the game (see --help).
#include <cstdio>
#include <string>

#include "app/Launch.h"
#include "app/Options.h"
#include "app/Script.h"

namespace {

constexpr int kUsageError = 2;

// Returns the exit code so that main can report and leave in one statement.
int fail(const std::string& message) {
    std::fprintf(stderr, "pelorin: %s\n", message.c_str());
    return kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
    app::OptionsResult parsed = app::parseOptions(argc, argv);
    if (!parsed) return fail(parsed.error);
    const app::Options& options = *parsed.options;
    if (options.help) {
        std::fputs(app::usageText("pelorin").c_str(), stdout);
        return 0;
    }
    // Paths are checked before the script is loaded, and checkRun comes last because it needs the
    // loaded script.
    if (std::string error = app::checkPaths(options); !error.empty()) return fail(error);
    // Without a script file this stays default-constructed, and both checkRun and runGame still
    // receive it.
    app::ScriptResult script;
    if (!options.scriptFile.empty()) {
        script = app::loadScript(options.scriptFile);
        if (!script) return fail(script.error);
    }
    if (std::string error = app::checkRun(options, script); !error.empty()) return fail(error);
    return app::runGame(options, std::move(script.events));
}
