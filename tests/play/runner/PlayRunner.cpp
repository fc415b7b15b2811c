/*
 * Turns a parsed script into a command line, runs the program as a child process with its output
 * captured, and holds that output against the script's expectations. The arguments from
 * playArguments go to runProgram, whose outcome goes to judge; judge has checkExpectations count
 * matching lines through countLines and words whatever differs. The functions share no state, so
 * an outcome can also be made up by hand and judged without running anything.
 */
#include "play/runner/PlayRunner.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <sstream>

namespace play {

namespace {

// A stream drops trailing zeros, so 9.5 stays "9.5" where std::to_string would give "9.500000". It
// keeps six significant digits: 1234.567 becomes "1234.57".
std::string formatSeconds(double s) {
    std::ostringstream out;
    out << s;
    return out.str();
}

// The line the loading screen logs when the level's next button has led on.
std::string nextLine(int level) { return "WhichLevel==" + std::to_string(level + 1); }

}  // namespace

std::vector<std::string> playArguments(const PlayRun& run, const app::ScriptPlay& play) {
    std::vector<std::string> args = {
        "--headless", "--window",   std::to_string(run.width) + "x" + std::to_string(run.height),
        "--seed",     "1",          "--script",
        run.script,   "--data-dir", run.dataDir};
    // These test whether the script gave a value, not the value itself, so `level 0` still yields
    // --level 0.
    if (play.level) args.insert(args.end(), {"--level", std::to_string(*play.level)});
    if (play.seconds) args.insert(args.end(), {"--seconds", formatSeconds(*play.seconds)});
    return args;
}

// Walks the output line by line; a last line without a break counts, while a final break does not
// open another, empty line: "Done\n" holds no match for "".
int countLines(const std::string& output, const std::string& line) {
    int n = 0;
    size_t pos = 0;
    while (pos < output.size()) {
        size_t end = output.find('\n', pos);
        if (end == std::string::npos) end = output.size();
        size_t len = end - pos;
        if (len > 0 && output[end - 1] == '\r') --len;
        if (output.compare(pos, len, line) == 0 && len == line.size()) ++n;
        pos = end + 1;
    }
    return n;
}

std::vector<PlayCheck> checkExpectations(const app::ScriptPlay& play, const std::string& output) {
    std::vector<PlayCheck> checks;
    for (const app::ScriptExpectation& x : play.expectations) {
        PlayCheck c;
        c.line = x.line;
        if (x.kind == app::ScriptExpectation::Kind::Next) {
            // A script that names no level is treated as level 0, so its `expect next` looks for
            // WhichLevel==1.
            std::string text = nextLine(play.level.value_or(0));
            c.what = "expect next (\"" + text + "\" once)";
            c.wanted = 1;
            c.seen = countLines(output, text);
        } else {
            c.what = "expect log \"" + x.text + "\" " + std::to_string(x.count);
            c.wanted = x.count;
            c.seen = countLines(output, x.text);
        }
        checks.push_back(c);
    }
    return checks;
}

// The status and the expectations are judged independently, so a run that crashed still lists each
// expectation it missed.
std::string judge(const app::ScriptPlay& play, const PlayOutcome& outcome) {
    std::string faults;
    if (outcome.status != 0)
        faults += outcome.status < 0
                      ? "the program did not end normally\n"
                      : "the program ended with status " + std::to_string(outcome.status) + "\n";
    for (const PlayCheck& c : checkExpectations(play, outcome.output))
        if (!c.passed())
            faults += "line " + std::to_string(c.line) + ": " + c.what + ": seen " + std::to_string(c.seen) +
                      " times\n";
    return faults;
}

PlayOutcome runProgram(const std::string& program, const std::vector<std::string>& args,
                       double timeoutSeconds) {
    PlayOutcome outcome;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        outcome.status = -1;
        outcome.output = std::string("play runner: no pipe: ") + std::strerror(errno) + "\n";
        return outcome;
    }
    // The pointers borrow from program and args, which outlive the call. The list is built before
    // the fork, so the child has nothing to allocate before its exec.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    pid_t pid = fork();
    if (pid == 0) {
        // Once both streams point at the pipe, the child drops the original descriptors, leaving
        // its stdout and stderr as its only write ends.
        dup2(pipeFds[1], STDOUT_FILENO);
        dup2(pipeFds[1], STDERR_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        execv(program.c_str(), argv.data());
        // Reached only when execv fails. stderr is already the pipe and unbuffered, so the text
        // arrives before _exit, which skips flushing the stdio buffers copied from the parent.
        std::fprintf(stderr, "play runner: cannot start %s: %s\n", program.c_str(), std::strerror(errno));
        _exit(127);
    }
    // The parent must give up its own write end; otherwise read would never report the end of the
    // output and the loop would run on to the deadline.
    close(pipeFds[1]);
    if (pid < 0) {
        close(pipeFds[0]);
        outcome.status = -1;
        outcome.output = std::string("play runner: cannot fork: ") + std::strerror(errno) + "\n";
        return outcome;
    }

    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    bool killed = false;
    char buffer[65536];
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        // Checked on every pass, so a program that keeps printing is stopped too, not just a
        // silent one.
        if (left.count() <= 0) {
            kill(pid, SIGKILL);
            killed = true;
            break;
        }
        pollfd p{pipeFds[0], POLLIN, 0};
        // Waits no longer than the time left, and at most a second at a time, which also keeps the
        // value within int for long timeouts.
        int ready = poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 1000)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) continue;
        ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // the program closed its output: it is ending
        outcome.output.append(buffer, static_cast<size_t>(n));
    }
    close(pipeFds[0]);
    int status = 0;
    // Collects the child after a kill as well, so no zombie stays behind; a wait interrupted by a
    // signal is repeated.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Asked first because a killed child also counts as ended by a signal and would otherwise be
    // reported as having died by itself.
    if (killed) {
        outcome.status = -1;
        outcome.output += "play runner: killed after " + formatSeconds(timeoutSeconds) + " s of wall time\n";
    } else if (WIFEXITED(status)) {
        outcome.status = WEXITSTATUS(status);
    } else {
        outcome.status = -1;
        if (WIFSIGNALED(status))
            outcome.output +=
                "play runner: the program died of signal " + std::to_string(WTERMSIG(status)) + "\n";
    }
    return outcome;
}

}  // namespace play
