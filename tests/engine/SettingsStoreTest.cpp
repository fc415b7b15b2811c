// The settings store: values by key and type, the file on disk, crashes mid-flush, threads.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <thread>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsFormat.h"
#include "engine/storage/SettingsStore.h"

namespace fs = std::filesystem;
using eng::SettingsStore;

namespace {

// Keys that clash with the file format or with C strings: spaces, quotes, line ends, bytes outside
// ASCII, and "s x y", which looks like an entry line. The one with a NUL is built with its length,
// 10 = 3 + 1 + 6, since the constructor that takes just a pointer would stop after "nul". "%41"
// would come back as "A" if the percent sign itself were not escaped on writing.
const std::string kAwkwardKeys[] = {
    "WatchAdLevel1",
    "",
    "with space",
    "quote\"and'apostrophe",
    "<angle>&brackets</angle>",
    "new\nline\r\ntoo",
    "percent %41 sign",
    "perle_\xC3\xA9_\xE6\xB5\xB7_\xF0\x9F\x90\x9A",
    std::string("nul\0inside", 10),
    "end 3",
    "s x y",
};

class SettingsStoreTest : public ::testing::Test {
protected:
    // Process id and test name keep runs side by side apart, and the first remove_all clears what
    // a crashed run under the same id left. path_ is set but no file is made, so a test starts
    // with a missing settings file.
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("pelorin-settings-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = (dir_ / "settings.txt").string();
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Binary mode keeps line ends and NUL bytes as given. The stream is a temporary, so the file
    // is closed when the statement ends, before a store opens it.
    void writeFile(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }
    // Finds the copies set aside by ".broken-" in their names. It looks in dir_ itself and not
    // below it.
    std::vector<std::string> brokenFiles() const {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(dir_))
            if (e.path().filename().string().find(".broken-") != std::string::npos)
                out.push_back(e.path().string());
        return out;
    }

    fs::path dir_;
    std::string path_;
};

// The first store lives in its own block, so what the second one returns has come through the
// file.
TEST_F(SettingsStoreTest, EveryTypeRoundTripsWithAwkwardKeys) {
    {
        SettingsStore store(path_);
        int n = 0;
        for (const std::string& key : kAwkwardKeys) {
            store.setBool("b" + key, n % 2 == 0);
            // Key 1 takes the smallest int, which has no positive counterpart; the others take
            // -1000 * n, so key 3 holds -3000.
            store.setInt("i" + key, n == 1 ? std::numeric_limits<int>::min() : -1000 * n);
            // The same expression is compared with EXPECT_EQ below, so the text on disk has to
            // carry enough digits to give back the exact float.
            store.setFloat("f" + key, n == 2 ? 0.0000001f : 0.2f * n);
            // The value is the key plus 8 bytes: a NUL, 0xFF, which no valid UTF-8 text holds, and
            // " value".
            store.setString("s" + key, key + std::string("\0\xff value", 8));
            ++n;
        }
        store.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store.setFloat("inf", -std::numeric_limits<float>::infinity());
        store.setString("empty", "");
        ASSERT_TRUE(store.flush());
    }
    // Captures from before the load, so a complaint about a line shows in the last check.
    eng::LogCapture log;
    SettingsStore store(path_);
    int n = 0;
    for (const std::string& key : kAwkwardKeys) {
        SCOPED_TRACE(n);
        // The default is the opposite of the stored value, and the 7 below is a number no key was
        // given, so a lost key cannot pass as a found one.
        EXPECT_EQ(store.getBool("b" + key, n % 2 != 0), n % 2 == 0);
        EXPECT_EQ(store.getInt("i" + key, 7), n == 1 ? std::numeric_limits<int>::min() : -1000 * n);
        EXPECT_EQ(store.getFloat("f" + key, 7), n == 2 ? 0.0000001f : 0.2f * n);
        EXPECT_EQ(store.getString("s" + key, "def"), key + std::string("\0\xff value", 8));
        ++n;
    }
    // NaN is unequal to itself, so isnan has to judge it.
    EXPECT_TRUE(std::isnan(store.getFloat("nan", 1)));
    EXPECT_EQ(store.getFloat("inf", 1), -std::numeric_limits<float>::infinity());
    // has() and the default "def" tell a stored empty string from an absent key.
    EXPECT_TRUE(store.has("empty"));
    EXPECT_EQ(store.getString("empty", "def"), "");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SettingsStoreTest, AbsentKeyOrOtherTypeGivesTheDefault) {
    SettingsStore store(path_);
    EXPECT_FALSE(store.getBool("missing"));
    EXPECT_TRUE(store.getBool("missing", true));
    EXPECT_EQ(store.getInt("missing", 5), 5);
    EXPECT_EQ(store.getFloat("missing", 0.5f), 0.5f);
    EXPECT_EQ(store.getString("missing", "x"), "x");

    store.setBool("flag", true);
    store.setInt("count", 3);
    // The bool is not read as the number 1, nor the int 3 below as true: another type acts like an
    // absent key.
    EXPECT_EQ(store.getInt("flag", 9), 9);
    EXPECT_EQ(store.getFloat("flag", 9), 9);
    EXPECT_EQ(store.getString("count", "d"), "d");
    EXPECT_FALSE(store.getBool("count", false));
    // A write of another type replaces the value and its type.
    store.setString("flag", "yes");
    EXPECT_TRUE(store.getBool("flag", true));
    EXPECT_EQ(store.getString("flag"), "yes");
    store.remove("count");
    EXPECT_FALSE(store.has("count"));
}

TEST_F(SettingsStoreTest, ClearForgetsValuesButNotTheFileUntilFlush) {
    SettingsStore store(path_);
    store.setInt("a", 1);
    ASSERT_TRUE(store.flush());
    store.clear();
    EXPECT_FALSE(store.has("a"));
    // A second store on the same path shows what is on disk, still 1 after clear(). The next flush
    // has to carry the removal to the file rather than merge the old value back in.
    EXPECT_EQ(SettingsStore(path_).getInt("a"), 1);
    ASSERT_TRUE(store.flush());
    EXPECT_FALSE(SettingsStore(path_).has("a"));
}

TEST_F(SettingsStoreTest, MissingFileIsAnEmptyStoreAndFlushCreatesTheDirectory) {
    // SetUp makes dir_ alone, so flush() has two levels, a and b, to create.
    std::string nested = (dir_ / "a" / "b" / "settings.txt").string();
    eng::LogCapture log;
    SettingsStore store(nested);
    EXPECT_FALSE(store.has("x"));
    store.setBool("x", true);
    ASSERT_TRUE(store.flush());
    EXPECT_TRUE(SettingsStore(nested).getBool("x"));
    EXPECT_TRUE(log.lines().empty());
}

// A bad line costs only itself: every entry that reads is kept, a copy of the file is set aside,
// and one log line names both files.
TEST_F(SettingsStoreTest, BadLinesAreDroppedAloneAndTheFileIsCopiedAside) {
    // Made by the real writer, so the cuts below follow its format. Taking off 7 characters
    // removes the line end before "end 2", the 5 characters of that line and its own line end;
    // taking off 2 leaves "end " without its count.
    const std::string good = eng::settings_format::write({{"a", 1}, {"b", std::string("x")}});
    // A dropped "a" does not stop the reading: "b" on the next line is kept. A wrong count or
    // bytes after the end line cost no entry, yet the file still counts as damaged. The last text
    // needs its length, 38 = 19 + 6 + 6 + 6 bytes of lines plus the NUL, or the NUL would be cut
    // off.
    const struct {
        std::string text;
        bool keepsA, keepsB;
    } cases[] = {
        {"", false, false},                                                  // empty
        {"garbage\n", false, false},                                        // not ours
        {good.substr(0, good.size() - 7), true, true},                       // truncated: no end line
        {good.substr(0, good.size() - 2), true, true},                       // last line cut
        {"pelorin-settings 1\ni a 12x\ns b x\nend 2\n", false, true},       // bad number
        {"pelorin-settings 1\nb a 2\ns b x\nend 2\n", false, true},         // bad bool
        {"pelorin-settings 1\ns a bad%4\ns b x\nend 2\n", false, true},     // broken escape
        {"pelorin-settings 1\ns a raw\"quote\ns b x\nend 2\n", false, true},  // raw byte that must be escaped
        {"pelorin-settings 1\nq a 1\ns b x\nend 2\n", false, true},         // unknown type
        {"pelorin-settings 1\ni a 1\ns b x\nend 3\n", true, true},          // count mismatch
        {"pelorin-settings 1\ni a 99999999999\ns b x\nend 2\n", false, true},  // int overflow
        {std::string("pelorin-settings 1\ni a 1\ns b x\nend 2\n\0", 38), true, true},  // trailing bytes
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(n++);
        // A fresh directory for each case, or copies set aside in earlier cases would be counted
        // again.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        writeFile(c.text);
        eng::LogCapture log;
        // Opening alone reads the file, sets the copy aside and logs; the checks before setInt
        // need no flush.
        SettingsStore store(path_);
        EXPECT_EQ(store.has("a"), c.keepsA);
        EXPECT_EQ(store.has("b"), c.keepsB);
        auto broken = brokenFiles();
        // ASSERT, since broken[0] is read below and an empty vector has no such element.
        ASSERT_EQ(broken.size(), 1u);
        EXPECT_TRUE(fs::exists(path_));  // left in place until the next flush rewrites it
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains(path_));
        EXPECT_TRUE(log.contains(broken[0]));
        // The store works on: the next flush writes a good file with what was kept.
        store.setInt("a", 2);
        ASSERT_TRUE(store.flush());
        SettingsStore reread(path_);
        // "a" is 2 even where its old line was dropped, while "b" depends on what the load kept.
        EXPECT_EQ(reread.getInt("a"), 2);
        EXPECT_EQ(reread.has("b"), c.keepsB);
    }
}

TEST_F(SettingsStoreTest, WindowsLineEndsReadAsPlainOnes) {
    std::string text = eng::settings_format::write({{"a", 7}, {"b", std::string("x y")}});
    std::string crlf;
    for (char ch : text) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    writeFile(crlf);
    eng::LogCapture log;
    SettingsStore store(path_);
    EXPECT_EQ(store.getInt("a"), 7);
    // The carriage return belongs to the line end and may not turn up as a fourth character of the
    // string.
    EXPECT_EQ(store.getString("b"), "x y");
    EXPECT_TRUE(brokenFiles().empty());
    EXPECT_TRUE(log.lines().empty());
}

// Two processes on one data directory: each flush re-reads the file under a lock and puts only
// its own changes on top, so neither erases what the other flushed.
TEST_F(SettingsStoreTest, TwoProcessesFlushingOneFileLoseNothingOfEachOther) {
    constexpr int kWrites = 150;
    pid_t children[2];
    for (int p = 0; p < 2; ++p) {
        children[p] = fork();
        ASSERT_GE(children[p], 0);
        // The child leaves through _exit, which skips TearDown; a normal return would delete dir_
        // under the other process.
        if (children[p] == 0) {
            // SIGALRM ends a child stuck for 60 s, and WIFEXITED is then false in the parent, so
            // the test fails rather than hangs.
            alarm(60);
            SettingsStore store(path_);
            for (int i = 0; i < kWrites; ++i) {
                // Keys such as "p0-7" and "p1-7" carry the process number, so the two do not
                // overwrite each other's and a missing key means a lost update.
                store.setInt("p" + std::to_string(p) + "-" + std::to_string(i), i);
                if (!store.flush()) _exit(3);
            }
            _exit(0);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // The default -1 below sets a missing key apart from "p0-0", whose value is 0.
    SettingsStore reread(path_);
    for (int p = 0; p < 2; ++p)
        for (int i = 0; i < kWrites; ++i) EXPECT_EQ(reread.getInt("p" + std::to_string(p) + "-" + std::to_string(i), -1), i);
}

// Through a chain of links, relative ones counted from where each link stands.
TEST_F(SettingsStoreTest, ALinkedSettingsFileIsWrittenThroughToItsTarget) {
    fs::create_directories(dir_ / "real");
    fs::create_directories(dir_ / "hops");
    std::string target = (dir_ / "real" / "mine.txt").string();
    { SettingsStore seed(target); seed.setInt("old", 1); ASSERT_TRUE(seed.flush()); }
    // Counted from hops, where the link stands, this is dir_/real/mine.txt; counted from dir_ it
    // would lead out of the test directory.
    fs::create_symlink("../real/mine.txt", dir_ / "hops" / "hop");
    fs::create_symlink("hops/hop", path_);
    SettingsStore store(path_);
    EXPECT_EQ(store.getInt("old"), 1);
    store.setInt("new", 2);
    ASSERT_TRUE(store.flush());
    // Renaming a new file over path_ would replace the link with a plain file and leave the target
    // as it was.
    EXPECT_TRUE(fs::is_symlink(path_));
    EXPECT_TRUE(fs::is_symlink(dir_ / "hops" / "hop"));
    EXPECT_EQ(SettingsStore(target).getInt("new"), 2);
    EXPECT_EQ(SettingsStore(target).getInt("old"), 1);
}

// A file without a write bit is read-only for root too. It keeps even the lines that do not
// read, so no copy of it is set aside.
TEST_F(SettingsStoreTest, AReadOnlyFileOrADirectoryInItsPlaceIsLeftAlone) {
    {
        writeFile("pelorin-settings 1\ni a 1\nq bad 1\nend 2\n");
        fs::permissions(path_, fs::perms::owner_read | fs::perms::group_read);
        eng::LogCapture log;
        SettingsStore store(path_);
        EXPECT_EQ(store.getInt("a"), 1);
        // The change is accepted in memory; both flushes then refuse it, but the refusal is logged
        // once.
        store.setInt("a", 2);
        EXPECT_FALSE(store.flush());
        EXPECT_FALSE(store.flush());
        EXPECT_EQ(log.count("will not be saved"), 1);
        EXPECT_EQ(log.count("do not read"), 1);
        // Counted before another store opens the file below, as its load could add lines to the
        // same capture.
        EXPECT_EQ(log.lines().size(), 2u);
        EXPECT_EQ(fs::status(path_).permissions(), fs::perms::owner_read | fs::perms::group_read);
        EXPECT_EQ(SettingsStore(path_).getInt("a"), 1);
        EXPECT_TRUE(brokenFiles().empty());
        fs::permissions(path_, fs::perms::owner_all);
        // The name has to be free, since create_directories fails where a plain file stands.
        fs::remove(path_);
    }
    fs::create_directories(path_);
    std::ofstream(path_ + "/keep.txt") << "the user's";
    eng::LogCapture log;
    SettingsStore store(path_);
    store.setInt("a", 2);
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(fs::is_directory(path_));
    EXPECT_TRUE(fs::exists(path_ + "/keep.txt"));
    EXPECT_TRUE(brokenFiles().empty());
    EXPECT_EQ(log.count("will not be saved"), 1);
}

// With no --data-dir and a home that cannot hold the data directory, the log says why.
TEST_F(SettingsStoreTest, ADataDirectoryThatCannotBeMadeIsExplainedOnce) {
    writeFile("a plain file");
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied, because setenv may invalidate the text getenv pointed to. Afterwards old is just
    // tested for null.
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", path_.c_str(), 1);
    eng::FileUtils& files = eng::FileUtils::instance();
    files.setWritableDir("");  // as at launch: found from the environment
    eng::LogCapture log;
    // The path is returned even though the directory cannot be made, and the second call adds no
    // log line.
    EXPECT_EQ(files.writableDir(), path_ + "/pelorin");
    files.writableDir();
    EXPECT_EQ(log.count("cannot create the data directory '" + path_ + "/pelorin': Not a directory"), 1)
        << (log.lines().empty() ? "" : log.lines()[0]);
    EXPECT_EQ(log.lines().size(), 1u);
    // An unset variable differs from an empty one, so the old state comes back by value or by
    // unsetting.
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    files.setWritableDir("");
}

TEST_F(SettingsStoreTest, FlushFailureIsReportedAndLogged) {
    writeFile("not a directory");
    std::string inside = path_ + "/settings.txt";  // its parent is a plain file
    eng::LogCapture log;
    SettingsStore store(inside);
    store.setInt("a", 1);
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(log.contains("settings: cannot save '" + inside + "'"));
    EXPECT_EQ(store.getInt("a"), 1);  // the value stays in memory for a later flush
}

// A writer killed with SIGKILL at an arbitrary moment of its flushes leaves a file that loads
// with one whole generation of values: the old one or a newer one, never a mix.
TEST_F(SettingsStoreTest, KillDuringFlushLeavesOldOrNewFile) {
    constexpr int kKeys = 50;
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE(round);
        // The generation on disk before this round, -1 while there is none. The child counts on
        // from it, so a step back shows.
        int before = SettingsStore(path_).getInt("gen", -1);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            alarm(20);  // never outlive a broken parent
            SettingsStore store(path_);
            // The loop has no way out but a signal, so the child does not fall through to the
            // parent's checks.
            for (int gen = before + 1;; ++gen) {
                for (int k = 0; k < kKeys; ++k) {
                    store.setInt("k" + std::to_string(k), gen);
                    // The runs of x grow from 0 to 49 * 7 = 343 and add up to 8575 bytes, which
                    // gives the kill a longer write to hit.
                    store.setString("s" + std::to_string(k), std::string(k * 7, 'x') + std::to_string(gen));
                }
                store.setInt("gen", gen);
                store.flush();
            }
        }
        // % is worked out before +: round 0 waits 500 microseconds, round 12 waits 500 + 4764 =
        // 5264, and round 13 waits 500 + 5161 % 5000 = 661. The kills so fall at different points
        // of the work.
        std::this_thread::sleep_for(std::chrono::microseconds(500 + round * 397 % 5000));
        kill(pid, SIGKILL);
        int status = 0;
        // Once the child is reaped it can write no more and its file handles are closed, so the
        // load below sees a settled file.
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        eng::LogCapture log;
        SettingsStore store(path_);
        EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
        int gen = store.getInt("gen", -1);
        EXPECT_GE(gen, before);
        if (gen < 0) continue;  // killed before its first flush landed
        for (int k = 0; k < kKeys; ++k) {
            // -2 is neither a generation nor the -1 for none, so a missing key fails.
            ASSERT_EQ(store.getInt("k" + std::to_string(k), -2), gen);
            ASSERT_EQ(store.getString("s" + std::to_string(k)),
                      std::string(k * 7, 'x') + std::to_string(gen));
        }
    }
    // The next open swept the killed writers' temporary files.
    SettingsStore(path_).has("gen");
    for (auto& e : fs::directory_iterator(dir_))
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

TEST_F(SettingsStoreTest, ManyThreadsWriteReadAndFlushAtOnce) {
    // Flushes fall in rounds 0, 4 and so on to 36, so the values of rounds 37 to 39 rely on the
    // flush after the joins.
    constexpr int kThreads = 8, kRounds = 40;
    SettingsStore store(path_);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&store, t] {
            for (int r = 0; r < kRounds; ++r) {
                std::string key = "t" + std::to_string(t);
                store.setInt(key, r);
                store.setString(key + "s", std::to_string(r));
                // No other thread writes this key, so a flush elsewhere may not put an older value
                // from the file over it.
                EXPECT_EQ(store.getInt(key, -1), r);
                store.getBool("shared");
                store.setBool("shared", r % 2);
                if (r % 4 == 0) {
                    EXPECT_TRUE(store.flush());
                }
            }
        });
    }
    for (auto& th : threads) th.join();
    ASSERT_TRUE(store.flush());
    SettingsStore reloaded(path_);
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(reloaded.getInt("t" + std::to_string(t)), kRounds - 1);
        EXPECT_EQ(reloaded.getString("t" + std::to_string(t) + "s"), std::to_string(kRounds - 1));
    }
}

// What open() rewrites under the lock, path() hands out as a copy (ThreadSanitizer's check).
TEST_F(SettingsStoreTest, PathIsReadWhileAnotherThreadOpens) {
    SettingsStore store(path_);
    const std::string other = (dir_ / "other.txt").string();
    // Switches files 200 times, starting with other and ending on path_. The reader may meet
    // either name, but not a mix of the two.
    std::thread opener([&] {
        for (int i = 0; i < 200; ++i) store.open(i % 2 ? path_ : other);
    });
    for (int i = 0; i < 200; ++i) {
        std::string p = store.path();
        EXPECT_TRUE(p == path_ || p == other) << p;
        store.setInt("k", i);
    }
    // The thread uses locals by reference, so it has to end before they go.
    opener.join();
}

}  // namespace
