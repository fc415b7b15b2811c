// The play runner's own checks: which log lines count, what `expect next` looks for, how a run's
// status and expectations become a verdict, and how the program is run and stopped.
#include <gtest/gtest.h>

#include "app/Script.h"
#include "play/runner/PlayRunner.h"

using namespace play;

namespace {

// A script that does not parse fails the calling test but still hands back its play, because
// EXPECT_TRUE records the failure without leaving the function.
app::ScriptPlay playOf(const std::string& text) {
    app::ScriptResult r = app::parseScript(text, "p.txt");
    EXPECT_TRUE(r) << r.error;
    return r.play;
}

TEST(PlayRunnerTest, OnlyWholeLinesCount) {
    // The three matches are the first line, the one ending in a carriage return, and the last,
    // which has no line break. The blank line before it is the single match for an empty text.
    const std::string out = "Done\nDone twice\nnot Done\r\nDone\r\n\nDone";
    EXPECT_EQ(countLines(out, "Done"), 3);
    EXPECT_EQ(countLines(out, "Done twice"), 1);
    EXPECT_EQ(countLines(out, ""), 1);
    EXPECT_EQ(countLines("", "Done"), 0);
}

TEST(PlayRunnerTest, TheVerdictNamesEveryFailedExpectationAndABadStatus) {
    app::ScriptPlay p =
        playOf("level 12\nexpect next\nexpect log \"Done\" 2\nexpect log \"touch cancelled\" 0\n");
    const std::string good = "final design res\nDone\nWhichLevel==13\nDone\n";
    EXPECT_EQ(judge(p, {0, good}), "");
    // Breaks everything at once: a nonzero status, no WhichLevel==13, one Done where two are
    // wanted, and a cancelled touch where none is allowed.
    std::string faults = judge(p, {134, "Done\ntouch cancelled\nWhichLevel==1\n"});
    EXPECT_NE(faults.find("status 134"), std::string::npos) << faults;
    EXPECT_NE(faults.find("line 2: expect next (\"WhichLevel==13\" once): seen 0"), std::string::npos)
        << faults;
    EXPECT_NE(faults.find("line 3: expect log \"Done\" 2: seen 1"), std::string::npos) << faults;
    EXPECT_NE(faults.find("line 4:"), std::string::npos) << faults;
    // A next seen twice is no pass either: the level was left twice.
    EXPECT_NE(judge(p, {0, good + "WhichLevel==13\n"}), "");
}

TEST(PlayRunnerTest, TheScriptsLevelAndSecondsBecomeOptions) {
    PlayRun run{"pelorin", "s.txt", 1080, 1920, "/tmp/d"};
    std::vector<std::string> plain = playArguments(run, playOf(""));
    EXPECT_EQ(plain, (std::vector<std::string>{"--headless", "--window", "1080x1920", "--seed", "1",
                                               "--script", "s.txt", "--data-dir", "/tmp/d"}));
    // Level 0 must still be passed on: what counts is that the script names a level, not that the
    // number is nonzero.
    std::vector<std::string> both = playArguments(run, playOf("level 0\nseconds 9.5\n"));
    EXPECT_EQ(std::vector<std::string>(both.end() - 4, both.end()),
              (std::vector<std::string>{"--level", "0", "--seconds", "9.5"}));
}

TEST(PlayRunnerTest, AProgramsOutputAndStatusAreCollectedAndAStuckOneIsStopped) {
    // Both streams share one pipe, so the line echoed to stderr is counted in the same output as
    // the one on stdout.
    PlayOutcome ran = runProgram("/bin/sh", {"-c", "echo Done; echo oops >&2; exit 3"}, 10);
    EXPECT_EQ(ran.status, 3);
    EXPECT_EQ(countLines(ran.output, "Done"), 1);
    EXPECT_EQ(countLines(ran.output, "oops"), 1);

    PlayOutcome stuck = runProgram("/bin/sh", {"-c", "sleep 30"}, 0.3);
    EXPECT_EQ(stuck.status, -1);
    EXPECT_NE(stuck.output.find("killed"), std::string::npos);

    // The fork succeeds and only the exec fails, so the message reaches the output through the
    // child's stderr.
    PlayOutcome missing = runProgram("/nonexistent/pelorin", {}, 10);
    EXPECT_NE(missing.status, 0);
    EXPECT_NE(missing.output.find("cannot start"), std::string::npos);
}

}  // namespace
