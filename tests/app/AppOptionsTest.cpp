// The desktop program's command line: what is accepted and what is refused with which message.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/Options.h"

using namespace app;

namespace {

// The list holds the arguments alone, without a program name.
OptionsResult parse(std::vector<std::string> args) { return parseOptions(args); }

TEST(AppOptionsTest, DefaultsAreAPhoneShapedWindowWithNothingElse) {
    OptionsResult r = parse({});
    // ASSERT ends the test on a refusal, before the lines below dereference the options.
    ASSERT_TRUE(r);
    EXPECT_EQ(r.options->windowWidth, 540);
    EXPECT_EQ(r.options->windowHeight, 960);
    EXPECT_FALSE(r.options->headless);
    // Seconds, seed and level must stay unset, which differs from 0: level 0 is a real choice, as
    // the next test shows.
    EXPECT_FALSE(r.options->seconds);
    EXPECT_FALSE(r.options->seed);
    EXPECT_FALSE(r.options->level);
    EXPECT_EQ(r.options->ads, AdsMode::Off);
    EXPECT_TRUE(r.options->screenshots.empty());
}

// Mixes the two spellings, "--name value" and "--name=value", and repeats --screenshot-at, which
// collects its requests, whereas a repeated --seconds is refused.
TEST(AppOptionsTest, EveryOptionIsRead) {
    OptionsResult r =
        parse({"--window", "1080x1920", "--headless", "--seconds", "2.5", "--seed", "4294967295", "--script",
               "s.txt", "--screenshot-at", "2:title.png", "--screenshot-at=0.5:a:b.png", "--data-dir",
               "/tmp/d", "--assets=/tmp/a", "--ads", "demo", "--level", "7", "--frame-stats", "openings"});
    ASSERT_TRUE(r) << r.error;
    const Options& o = *r.options;
    EXPECT_EQ(o.windowWidth, 1080);
    EXPECT_EQ(o.windowHeight, 1920);
    EXPECT_TRUE(o.headless);
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
    EXPECT_EQ(*o.seed, 4294967295u);
    EXPECT_EQ(o.scriptFile, "s.txt");
    // Only the first colon splits a request, so 0.5:a:b.png is time 0.5 and file a:b.png. The
    // requests stay in the order given, not sorted by time.
    EXPECT_EQ(o.screenshots, (std::vector<ScreenshotRequest>{{2, "title.png"}, {0.5, "a:b.png"}}));
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.assetDir, "/tmp/a");
    EXPECT_EQ(o.ads, AdsMode::Demo);
    EXPECT_EQ(o.frameStats, Options::FrameStats::Openings);
    EXPECT_EQ(*o.level, 7);
    EXPECT_TRUE(parse({"--help"}).options->help);
    EXPECT_EQ(*parse({"--level", "0"}).options->level, 0);
}

// Each row is one refused command line and a text its message must contain. The rows cover unknown
// names, stray words, missing or empty values, numbers with a tail such as 3s, and values out of
// range: 4294967296 is one more than the seed accepted above. The doubled --seconds is matched by
// the word twice rather than by its name.
TEST(AppOptionsTest, WrongOptionsAreRefusedWithOneLineNamingTheOption) {
    const struct {
        std::vector<std::string> args;
        const char* mentions;
    } kCases[] = {
        {{"--windw", "10x10"}, "--windw"},
        {{"extra"}, "extra"},
        {{"-h"}, "-h"},
        {{"--window"}, "--window"},
        {{"--window", "1080"}, "--window"},
        {{"--window", "1080x"}, "--window"},
        {{"--window", "0x1920"}, "--window"},
        {{"--window", "-5x100"}, "--window"},
        {{"--window", "10.5x100"}, "--window"},
        {{"--window", "99999x100"}, "--window"},
        {{"--seconds", "abc"}, "--seconds"},
        {{"--seconds", "-1"}, "--seconds"},
        {{"--seconds", "nan"}, "--seconds"},
        {{"--seconds", "3s"}, "--seconds"},
        {{"--seconds", "1", "--seconds", "2"}, "twice"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "4294967296"}, "--seed"},
        {{"--seed", "1.5"}, "--seed"},
        {{"--screenshot-at", "title.png"}, "--screenshot-at"},
        {{"--screenshot-at", "x:title.png"}, "--screenshot-at"},
        {{"--screenshot-at", "2:"}, "--screenshot-at"},
        {{"--ads", "on"}, "--ads"},
        {{"--frame-stats", "all"}, "--frame-stats"},
        {{"--level", "13"}, "--level"},
        {{"--level", "-1"}, "--level"},
        {{"--level", "one"}, "--level"},
        {{"--headless=yes"}, "--headless"},
        {{"--script", ""}, "--script"},
    };
    for (const auto& c : kCases) {
        OptionsResult r = parse(c.args);
        // The rows have no names, so a failure prints the command line itself.
        std::string joined;
        for (const auto& a : c.args) joined += a + " ";
        EXPECT_FALSE(r) << joined;
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << joined << "-> " << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
    }
}

TEST(AppOptionsTest, MissingScriptOrAssetsAreRefusedAndTheDataDirIsMade) {
    namespace fs = std::filesystem;
    // The process id keeps simultaneous runs apart; remove_all then clears what an earlier run
    // with the same id left.
    fs::path dir = fs::temp_directory_path() / ("pelorin-options-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    Options o;
    o.scriptFile = (dir / "none.txt").string();
    EXPECT_NE(checkPaths(o).find("--script"), std::string::npos);
    // Each bad path is cleared before the next is set, so a message can come from only one option.
    o.scriptFile.clear();
    o.assetDir = (dir / "no-assets").string();
    EXPECT_NE(checkPaths(o).find("--assets"), std::string::npos);
    o.assetDir.clear();
    // Neither data nor deep exists, nor does dir itself, so the check has to make the whole chain.
    o.dataDir = (dir / "data" / "deep").string();
    EXPECT_EQ(checkPaths(o), "");
    EXPECT_TRUE(fs::is_directory(o.dataDir));
    // Writing this file relies on the check above having made dir, since a stream creates no
    // directories. The temporary stream closes at the end of the statement.
    std::ofstream(dir / "file") << "x";
    o.dataDir = (dir / "file").string();
    EXPECT_NE(checkPaths(o).find("--data-dir"), std::string::npos);
    fs::remove_all(dir);
}

// A screenshot that could not be saved is refused before the run, not found out at its time.
TEST(AppOptionsTest, AScreenshotFileThatCannotBeWrittenIsRefused) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("pelorin-shots-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "shots");
    fs::create_directories(dir / "locked");
    std::ofstream(dir / "plain") << "x";
    std::ofstream(dir / "old.png") << "x";
    std::ofstream(dir / "kept.png") << "x";
    fs::permissions(dir / "kept.png", fs::perms::owner_read);
    // Read and execute without write: the directory can be entered, but no file can be made in it.
    fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    const bool root = ::geteuid() == 0;  // root writes into read-only directories anyway
    const struct {
        fs::path file;
        const char* refusal;  // nullptr: accepted
    } cases[] = {
        {dir / "shots" / "new.png", nullptr},
        {dir / "old.png", nullptr},  // overwritten
        {dir / "missing" / "a.png", "there is no directory"},
        {dir / "shots", "it is a directory"},
        {dir / "plain" / "a.png", "is not a directory"},
        {dir / "locked" / "a.png", root ? nullptr : "its directory"},
        {dir / "kept.png", root ? nullptr : "Permission denied"},  // a read-only file
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Options o;
        // A good request stands first, so a refusal shows that later requests are checked too.
        o.screenshots = {{0.5, (dir / "shots" / "first.png").string()}, {1, c.file.string()}};
        std::string error = checkPaths(o);
        if (!c.refusal) {
            EXPECT_EQ(error, "");
            continue;
        }
        // rfind with position 0 looks only at the start, so the message must begin with the option
        // and the exact path; the reason may stand anywhere in it.
        EXPECT_EQ(error.rfind("--screenshot-at: cannot write '" + c.file.string() + "' (", 0), 0u) << error;
        EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
    }
    EXPECT_FALSE(fs::exists(dir / "shots" / "new.png")) << "the check writes nothing";
    // Write permission comes back first, so that remove_all could also delete entries inside
    // locked.
    fs::permissions(dir / "locked", fs::perms::owner_all);
    fs::remove_all(dir);
}

// Names are searched as plain substrings, so the wording and order of the help may change.
TEST(AppOptionsTest, HelpNamesEveryOption) {
    std::string help = usageText("pelorin");
    for (const char* name : {"--window", "--headless", "--seconds", "--seed", "--script", "--screenshot-at",
                             "--data-dir", "--assets", "--ads", "--level", "--help"})
        EXPECT_NE(help.find(name), std::string::npos) << name;
}

}  // namespace
