// play_runner --program PELORIN --window WxH [--measure every|openings] SCRIPT
//
// Plays a script through the desktop program (headless, seed 1, a fresh data directory) and
// checks its `expect` lines; exit status 0 when everything held, 1 when not, 2 for a bad call.
// --measure runs the program with --frame-stats (frames drawn and timed: every one, or those just
// after each level opens) and prints its figures: the longest frames and the peak memory.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/Options.h"
#include "play/runner/PlayRunner.h"

namespace {

constexpr double kWallTimeout = 900;  // a run this slow is stuck
constexpr size_t kOutputTail = 80;    // lines of the program's output shown on a failure

int usage(const std::string& why) {
    std::fprintf(stderr, "play_runner: %s\nusage: play_runner --program PELORIN --window WxH [--measure every|openings] SCRIPT\n",
                 why.c_str());
    return 2;
}

std::string tail(const std::string& text, size_t lines) {
    size_t start = text.size();
    size_t seen = 0;
    // Back from the end over `lines` line breaks (a final one ends the last line).
    while (start > 0) {
        if (text[start - 1] == '\n' && start != text.size() && ++seen == lines) break;
        --start;
    }
    return text.substr(start);
}

std::string commandLine(const std::string& program, const std::vector<std::string>& args) {
    std::string line = program;
    for (const std::string& a : args) line += " " + a;
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    play::PlayRun run;
    std::string measure;  // "": no --frame-stats
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--program" && i + 1 < argc) {
            run.program = argv[++i];
        } else if (a == "--window" && i + 1 < argc) {
            std::string v = argv[++i];
            if (std::string e = app::parseWindowSize(v, run.width, run.height); !e.empty())
                return usage("--window " + app::quoteToken(v) + " " + e);
        } else if (a == "--measure" && i + 1 < argc) {
            measure = argv[++i];
            if (measure != "every" && measure != "openings") return usage("--measure wants every or openings");
        } else if (run.script.empty() && !a.empty() && a[0] != '-') {
            run.script = a;
        } else {
            return usage("unexpected " + app::quoteToken(a));
        }
    }
    if (run.program.empty() || run.script.empty()) return usage("needs --program and a script");

    app::ScriptResult script = app::loadScript(run.script);
    if (!script) {
        std::fprintf(stderr, "play_runner: %s\n", script.error.c_str());
        return 1;
    }

    namespace fs = std::filesystem;
    std::string tmpl = (fs::temp_directory_path() / "pelorin-play-XXXXXX").string();
    if (!mkdtemp(tmpl.data()))
        return usage("cannot make a data directory in " + fs::temp_directory_path().string());
    run.dataDir = tmpl;

    std::vector<std::string> args = play::playArguments(run, script.play);
    if (!measure.empty()) {
        args.push_back("--frame-stats");
        args.push_back(measure);
    }
    std::printf("play: %s\n", commandLine(run.program, args).c_str());
    play::PlayOutcome outcome = play::runProgram(run.program, args, kWallTimeout);
    std::error_code ec;
    fs::remove_all(run.dataDir, ec);

    for (const play::PlayCheck& c : play::checkExpectations(script.play, outcome.output))
        std::printf("  line %d: %s: seen %d  %s\n", c.line, c.what.c_str(), c.seen,
                    c.passed() ? "ok" : "FAILED");
    if (!measure.empty()) {
        for (size_t pos = 0; (pos = outcome.output.find("frame stats:", pos)) != std::string::npos;) {
            size_t end = outcome.output.find('\n', pos);
            std::printf("  %s\n", outcome.output.substr(pos, end - pos).c_str());
            pos = end == std::string::npos ? outcome.output.size() : end;
        }
    }
    std::string faults = play::judge(script.play, outcome);
    if (faults.empty()) {
        std::printf("play: passed\n");
        return 0;
    }
    std::printf("--- the program's output (last %zu lines)\n%s\n--- play: FAILED\n%s", kOutputTail,
                tail(outcome.output, kOutputTail).c_str(), faults.c_str());
    return 1;
}
