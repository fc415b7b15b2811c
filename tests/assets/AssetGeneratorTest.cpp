// The asset generator, run as the build runs it: bad manifests are refused with the file and line,
// good ones produce pictures of exactly the declared sizes, families expand in order, and the
// shipped manifest covers the screens' pictures with sizes that keep their buttons apart.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

// Starts the asset generator as a child process and judges it by its exit status, its printed
// output and the files it leaves behind. Most tests go through a fixture that makes a temporary
// folder, writes a manifest and a particle file there, and points the generator at them; a fresh
// folder for each test keeps runs apart. Helpers then read back PNG headers, MP3 starts and name
// lists. The later tests list the shipped manifest instead, check its names and button sizes, and
// compare it with the assets already built, so the generator and those assets must be built before
// the tests run.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// The generator is looked for in a tools folder beside the built assets. PELORIN_ASSET_DIR must
// not end in a slash, because parent_path() would then strip just the slash and stay inside the
// asset folder.
const fs::path kGenerator = fs::path(PELORIN_ASSET_DIR).parent_path() / "tools" / "pelorin_assetgen";
const fs::path kShippedManifest = fs::path(PELORIN_SOURCE_DIR) / "assets" / "manifest.txt";
const fs::path kShippedParticles = fs::path(PELORIN_SOURCE_DIR) / "assets" / "particles";

// A status of -1 means that the generator did not start or did not exit normally; otherwise it is
// the exit code.
struct RunResult {
    int status = -1;
    std::string out, err;
};

// A file that cannot be opened reads as an empty string, not as an error. readPng and looksLikeMp3
// turn that into a failed check through their minimum lengths.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the generator with the given arguments, capturing its output.
RunResult runGenerator(const std::vector<std::string>& args, const fs::path& scratch) {
    RunResult run;
    const fs::path outFile = scratch / "stdout.txt", errFile = scratch / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Both streams go to files rather than pipes, so a long listing cannot fill a pipe and block
    // the child. O_TRUNC drops what an earlier run in the same scratch folder printed.
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // argv holds pointers into these strings, so the vector must be complete before the pointers
    // are taken and must outlive the spawn call. The list has to end in a null pointer.
    std::vector<std::string> all{kGenerator.string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn returns an error number, with 0 for success, and takes the path as given without
    // searching PATH. The child gets this process's environment.
    if (posix_spawn(&pid, kGenerator.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        // Waiting comes before the output files are read; otherwise they could still be
        // incomplete.
        waitpid(pid, &status, 0);
        // A generator killed by a signal gives -1, so a crash cannot pass for the exit code 1 that
        // the tests expect of a refused manifest.
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = slurp(outFile);
    run.err = slurp(errFile);
    return run;
}

// The defaults describe a file that is no PNG; ok turns true once the signature and the first
// chunk's name have matched.
struct PngInfo {
    bool ok = false;
    int width = 0, height = 0, colourType = -1;
};

// Reads the size and colour type from a PNG's header chunk.
PngInfo readPng(const fs::path& p) {
    std::string d = slurp(p);
    PngInfo info;
    // The fields needed end at byte 26: signature 8, chunk length 4, "IHDR" 4, width 4, height 4,
    // bit depth 1, colour type 1. That puts the width at offset 16, the height at 20 and the
    // colour type at 25.
    if (d.size() < 26 || d.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || d.compare(12, 4, "IHDR") != 0)
        return info;
    auto be32 = [&](size_t at) {
        // PNG stores numbers with the highest byte first. The casts to uint8_t keep bytes from
        // 0x80 up from turning negative where char is signed. Bytes 0, 0, 3, 0 give 3 << 8 = 768.
        return static_cast<int>((uint8_t(d[at]) << 24) | (uint8_t(d[at + 1]) << 16) |
                                (uint8_t(d[at + 2]) << 8) | uint8_t(d[at + 3]));
    };
    info = {true, be32(16), be32(20), uint8_t(d[25])};
    return info;
}

// An MPEG audio frame starts with eleven set bits: the whole first byte and the top three bits of
// the second. The sound must start with a frame at once; a file that opens with an ID3 tag fails
// here.
bool looksLikeMp3(const fs::path& p) {
    std::string d = slurp(p);
    return d.size() > 400 && uint8_t(d[0]) == 0xff && (uint8_t(d[1]) & 0xe0) == 0xe0;
}

// A shipped particle file with its picture renamed to the test's "Dot.png", some keys taken out
// and extra entries added: the generator must accept it whole and name what is wrong otherwise.
std::string plistWith(const std::vector<std::string>& skip, const std::string& extra = "") {
    // If this file cannot be read, the text is empty and the replace at the end of the function
    // throws std::out_of_range, so a wrong source folder shows up at once.
    std::string text = slurp(fs::path(PELORIN_SOURCE_DIR) / "assets/particles/ToolCompleteParti1.plist");
    // Plain searches: <regex> drags GCC 12's false -Wmaybe-uninitialized warnings into the build.
    for (size_t at = text.find("<string>"); at != std::string::npos; at = text.find("<string>", at + 1)) {
        size_t end = text.find("</string>", at);
        if (end == std::string::npos) break;
        // 8 is the length of "<string>", so the value is what stands between the two tags. Values
        // that do not end in .png are left as they are.
        std::string value = text.substr(at + 8, end - at - 8);
        if (value.size() > 4 && value.compare(value.size() - 4, 4, ".png") == 0)
            text.replace(at + 8, value.size(), "Dot.png");
    }
    for (const std::string& key : skip) {
        // A key that the file does not have is passed over without a word, so a misspelt name in
        // skip leaves the text unchanged. The 11 used below is the length of "<key>" plus
        // "</key>": for "speed" the search for the value starts 16 characters after the key's
        // start.
        size_t at = text.find("<key>" + key + "</key>");
        if (at == std::string::npos) continue;
        // The key's value is the next element: <real>..</real>, <integer>..</integer>, <string>..</string>.
        size_t open = text.find('<', at + key.size() + 11);
        // A failed search for the opening bracket is handed on as npos, so the one test below
        // covers both searches.
        size_t close = open == std::string::npos ? open : text.find('>', open);
        if (close == std::string::npos) continue;
        std::string tag = text.substr(open + 1, close - open - 1);
        size_t end = text.find("</" + tag + ">", close);
        if (end == std::string::npos) continue;
        // Erases from the key's start through the value's closing tag, whose length is the tag
        // name plus 3 for "</" and ">". For "real" that is 7 characters.
        text.erase(at, end + tag.size() + 3 - at);
    }
    // The last "</dict>" closes the outermost dictionary, so the extra entries land at the top
    // level even if the file has nested ones. 7 is the length of that tag.
    text.replace(text.rfind("</dict>"), 7, extra + "</dict>");
    return text;
}

// Gives each test its own folder with particles/ for input and out/ for results. Tests may call
// generate() repeatedly: the manifest is overwritten each time, while out/ keeps what earlier
// calls wrote.
class AssetGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(kGenerator)) << "build the pelorin_assetgen target first: " << kGenerator;
        std::string pattern = (fs::temp_directory_path() / "pelorin-assets-test-XXXXXX").string();
        // mkdtemp replaces the six X characters inside the string itself, so dir may be taken from
        // pattern after this call and not before.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        fs::create_directories(dir / "particles");
        fs::create_directories(dir / "out");
        // This needs dir and its particles folder to exist already, so it comes last.
        write("particles/Good.plist", plistWith({}));
    }
    // GoogleTest runs this even after a failed SetUp; dir may then still be empty and nothing is
    // removed. The error_code form keeps a failed clean-up from throwing.
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // The folder must exist, since ofstream does not create it. The temporary stream closes at the
    // end of the statement, so the text is on file before a generator run starts.
    void write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
    // Extra arguments come after the standard ones; the tests use them for --list and --check.
    RunResult generate(const std::string& manifest, std::vector<std::string> extra = {}) {
        write("manifest.txt", manifest);
        std::vector<std::string> args{
            "--manifest", (dir / "manifest.txt").string(), "--particles", (dir / "particles").string(),
            "--out",      (dir / "out").string(),          "--jobs",      "2"};
        args.insert(args.end(), extra.begin(), extra.end());
        return runGenerator(args, dir);
    }
    fs::path dir;
};

TEST_F(AssetGeneratorTest, BadManifestIsRefusedNamingTheFileAndLine) {
    // The expected line counts from 1 in the manifest text, and keyword is a piece of the message
    // that shows the refusal came for the intended reason.
    struct Case {
        const char* what;
        std::string manifest;
        int line;
        const char* keyword;
    };
    const std::string ok = "picture Dot.png 8x8 particle shape=dot\n";
    // The last two cases lie above the limit of 10000 files in a family: 0..9999 twice is 100
    // million, and 1..73 by 1..137 is 73 * 137 = 10001, just one too many.
    const std::vector<Case> cases{
        {"zero size", ok + "picture A.png 0x40 button\n", 2, "size"},
        {"size without x", ok + "picture A.png 40 button\n", 2, "size"},
        {"oversized", ok + "picture A.png 5000x10 button\n", 2, "size"},
        {"unknown recipe", ok + "picture A.png 10x10 teapot\n", 2, "recipe"},
        {"unknown sound recipe", ok + "sound A.mp3 kazoo\n", 2, "recipe"},
        {"duplicate name", ok + "picture A.png 10x10 button\npicture A.png 10x10 button\n", 3, "duplicate"},
        {"duplicate through a family",
         ok + "picture \"B_%d.png\" 1..3 10x10 button\npicture B_2.png 4x4 ring\n", 3, "duplicate"},
        {"unterminated quote", ok + "picture \"A.png 10x10 button\n", 2, "quote"},
        {"unknown line kind", ok + "image A.png 10x10 button\n", 2, "kind"},
        {"ranges do not match placeholders", ok + "picture \"C_%d_%d.png\" 1..3 10x10 button\n", 2, "range"},
        {"bad range", ok + "picture \"C_%d.png\" 3..1 10x10 button\n", 2, "range"},
        {"unknown parameter", ok + "picture A.png 10x10 button colr=aqua\n", 2, "parameter"},
        {"bad colour", ok + "picture A.png 10x10 button colour=#12345\n", 2, "colour"},
        {"bad choice", ok + "picture A.png 10x10 button icon=teapot\n", 2, "icon"},
        {"number out of range", ok + "sound A.mp3 tone dur=0\n", 2, "dur"},
        {"not key=value", ok + "picture A.png 10x10 button aqua\n", 2, "key=value"},
        {"path in the name", ok + "picture ../A.png 10x10 button\n", 2, "separator"},
        {"wrong extension", ok + "sound A.wav tone\n", 2, ".mp3"},
        {"missing particle file", ok + "particle Missing.plist\n", 2, "not found"},
        {"index beyond the family", ok + "picture \"D_%d.png\" 1..2 10x10 level_button number={2}\n", 2,
         "index"},
        {"include leaving the folder", ok + "include ../other.txt\n", 2, "include"},
        {"include of a missing file", ok + "include nowhere.txt\n", 2, "nowhere.txt"},
        {"family past 10000 files", ok + "picture \"E_%d_%d.png\" 0..9999 0..9999 10x10 ring\n", 2, "10000"},
        {"family one past 10000", ok + "sound \"e%d_%d.mp3\" 1..73 1..137 tone\n", 2, "10000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RunResult run = generate(c.manifest);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("manifest.txt:" + std::to_string(c.line) + ":"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.keyword), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(dir / "out" / "Dot.png")) << "nothing is written for a bad manifest";
    }
}

TEST_F(AssetGeneratorTest, BadParticleFileIsRefusedWithItsManifestLine) {
    struct Case {
        const char* what;
        std::string plist;
        const char* keyword;
    };
    // The "angle" case first takes the real entry out, so the key occurs once, with text as its
    // value, and a duplicate key cannot be the cause of the refusal.
    const std::vector<Case> cases{
        {"missing key", plistWith({"speed"}), "speed"},
        {"unknown key", plistWith({}, "<key>speeed</key><real>1</real>\n"), "speeed"},
        {"text where a number belongs", plistWith({"angle"}, "<key>angle</key><string>up</string>\n"),
         "angle"},
        {"broken XML", "<plist><dict><key>maxParticles</key>", "XML"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write("particles/Bad.plist", c.plist);
        RunResult run = generate("picture Dot.png 8x8 particle\nparticle Bad.plist\n");
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("manifest.txt:2:"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.keyword), std::string::npos) << run.err;
    }
    // The particle file is now valid, but the manifest no longer declares Dot.png, so the same
    // file must be refused for its missing texture.
    write("particles/Bad.plist", plistWith({}));
    RunResult run = generate("particle Bad.plist\n");
    EXPECT_EQ(run.status, 1) << "its texture must be a picture of the manifest";
    EXPECT_NE(run.err.find("Dot.png"), std::string::npos) << run.err;
}

TEST_F(AssetGeneratorTest, GoodManifestWritesEveryAssetAtItsDeclaredSize) {
    // The manifest mixes the awkward forms: a name with spaces, odd sizes, a family whose colour
    // list has two entries for three files, a quoted sound name and a particle file that uses
    // Dot.png.
    RunResult run = generate(
        "# a comment line\n"
        "picture Dot.png 8x8 particle shape=dot\n"
        "picture \"Odd Name .png\" 37x21 button shape=pill colour=#ff8fa3 text=\"Go on\"\n"
        "picture \"Bubble_%d.png\" 1..3 30x40 level_button number={1} colour={1:coral,aqua}\n"
        "sound \"tap tap.mp3\" tone freq=600 dur=0.05\n"
        "particle Good.plist\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::map<std::string, std::pair<int, int>> sizes{{"Dot.png", {8, 8}},
                                                           {"Odd Name .png", {37, 21}},
                                                           {"Bubble_1.png", {30, 40}},
                                                           {"Bubble_2.png", {30, 40}},
                                                           {"Bubble_3.png", {30, 40}}};
    for (const auto& [name, size] : sizes) {
        SCOPED_TRACE(name);
        PngInfo png = readPng(dir / "out" / name);
        ASSERT_TRUE(png.ok);
        EXPECT_EQ(png.width, size.first);
        EXPECT_EQ(png.height, size.second);
        // Colour type 6 in a PNG is true colour with an alpha channel.
        EXPECT_EQ(png.colourType, 6) << "RGBA";
    }
    EXPECT_TRUE(looksLikeMp3(dir / "out" / "tap tap.mp3"));
    // The particle file must arrive unchanged, byte for byte.
    EXPECT_EQ(slurp(dir / "out" / "Good.plist"), slurp(dir / "particles" / "Good.plist"));
    // The names stand in manifest order, with a family's files expanded at the place of its line.
    EXPECT_EQ(slurp(dir / "out" / "manifest-names.txt"),
              "Dot.png\nOdd Name .png\nBubble_1.png\nBubble_2.png\nBubble_3.png\ntap tap.mp3\nGood.plist\n");
}

TEST_F(AssetGeneratorTest, IncludedFilesJoinTheManifestAndReportTheirOwnLines) {
    fs::create_directories(dir / "levels");
    write("levels/one.txt", "# level one\npicture One.png 10x12 ring\n");
    // The include stands first, so One.png must be listed before Two.png: included lines take the
    // place of the include line.
    RunResult run = generate("include levels/one.txt\npicture Two.png 4x4 ring\n", {"--list"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "picture\tOne.png\t10x12\npicture\tTwo.png\t4x4\n");

    write("levels/one.txt", "# level one\npicture One.png 10x12 ring\npicture Two.png 3x3 ring\n");
    run = generate("picture Two.png 4x4 ring\ninclude levels/one.txt\n", {"--list"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("one.txt:3: duplicate name 'Two.png' (first declared at"), std::string::npos)
        << run.err;
}

// Each file is read once: a file that includes itself, directly or round a circle, is refused
// naming the circle, and so is a second include of one file (repeats would multiply the reading).
TEST_F(AssetGeneratorTest, IncludeCyclesAndRepeatsAreRefusedNamingTheLine) {
    fs::create_directories(dir / "levels");
    // The messages are compared as whole lines, so the expected paths are built from the same
    // folder that generate() passes to the generator.
    const std::string top = (dir / "manifest.txt").string(), a = (dir / "levels" / "a.txt").string(),
                      b = (dir / "levels" / "b.txt").string();
    auto selfCycle = [&](int line) {
        return top + ":" + std::to_string(line) + ": include of 'manifest.txt' makes a cycle: " + top +
               " -> " + top;
    };
    // a and b are the texts of levels/a.txt and levels/b.txt; errors holds what the generator must
    // print first.
    struct Case {
        const char* what;
        std::string manifest, a, b;
        std::vector<std::string> errors;  // whole lines, in order
    };
    const std::string self = "include manifest.txt\n";
    const std::vector<Case> cases{
        {"itself", "picture A.png 4x4 ring\n" + self, "", "", {selfCycle(2)}},
        {"six times over",
         self + self + self + self + self + self,
         "",
         "",
         {selfCycle(1), selfCycle(2), selfCycle(3), selfCycle(4), selfCycle(5), selfCycle(6)}},
        {"round a circle, spelt another way",
         "include levels/a.txt\n",
         "picture A.png 4x4 ring\ninclude b.txt\n",
         "include ./a.txt\n",
         {b + ":1: include of './a.txt' makes a cycle: " + a + " -> " + b + " -> " + a}},
        {"one file twice",
         "include levels/a.txt\ninclude levels/b.txt\n",
         "include b.txt\n",
         "",
         {top + ":2: 'levels/b.txt' is already included (at " + a + ":1)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both files are rewritten for each case, even with empty text, so nothing from the case
        // before is left to be included.
        write("levels/a.txt", c.a);
        write("levels/b.txt", c.b);
        RunResult run = generate(c.manifest, {"--check"});
        EXPECT_EQ(run.status, 1);
        std::string expected;
        for (const std::string& e : c.errors) expected += e + "\n";
        // The beginning of the error output must match exactly, in order; further text after it is
        // allowed.
        EXPECT_EQ(run.err.substr(0, expected.size()), expected) << run.err;
    }
}

// A family may declare up to 10000 files (more is refused, see above).
TEST_F(AssetGeneratorTest, AFamilyOfTenThousandFilesIsRead) {
    // 1..100 by 0..99 is 100 * 100 = 10000, exactly the limit, so together with the refused 10001
    // above this pins the boundary.
    RunResult run = generate("sound \"e%d_%d.mp3\" 1..100 0..99 tone\n", {"--list"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 10000);
    EXPECT_NE(run.out.find("sound\te100_99.mp3\n"), std::string::npos);
}

// The loading screen preloads a level's pictures from this list: the pictures that the level's
// own manifest file declares, whatever else it declares or includes.
TEST_F(AssetGeneratorTest, EachLevelsPicturesAreListedFromItsOwnManifestFile) {
    fs::create_directories(dir / "manifest");
    fs::create_directories(dir / "other");
    // The sound is there to be left out: the level list names pictures.
    write("manifest/level3.txt", "picture \"Bath %d.png\" 1..2 4x4 ring\nsound Splash.mp3 tone\n");
    write("manifest/level12.txt", "picture Crayon.png 4x4 ring\n");
    // The file has a level's name but lies in another folder, so its picture must not appear in
    // the list.
    write("other/level5.txt", "picture NotALevel.png 4x4 ring\n");  // not in manifest/
    RunResult run = generate(
        "picture Shared.png 4x4 ring\ninclude manifest/level12.txt\ninclude manifest/level3.txt\n"
        "include other/level5.txt\n");
    ASSERT_EQ(run.status, 0) << run.err;
    std::string list = slurp(dir / "out" / "manifest-levels.txt");
    // The list opens with a comment line. Its wording is left open; the check below compares what
    // follows the first line break.
    ASSERT_EQ(list.rfind("# ", 0), 0u) << list;
    // Level 12 comes before level 3, so readers of the list must not count on numeric order.
    EXPECT_EQ(list.substr(list.find('\n') + 1), "12\tCrayon.png\n3\tBath 1.png\n3\tBath 2.png\n");
}

TEST_F(AssetGeneratorTest, FamiliesExpandFirstIndexSlowest) {
    // Two values by three make six pictures: the second number runs through 0, 1, 2 before the
    // first moves from 1 to 2.
    RunResult run = generate(
        "picture \"MV_SubThumb_%d_%d.png\" 1..2 0..2 50x60 button\n"
        "sound \"pop%d.mp3\" 7..8 tone\n",
        {"--list"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "picture\tMV_SubThumb_1_0.png\t50x60\npicture\tMV_SubThumb_1_1.png\t50x60\n"
              "picture\tMV_SubThumb_1_2.png\t50x60\npicture\tMV_SubThumb_2_0.png\t50x60\n"
              "picture\tMV_SubThumb_2_1.png\t50x60\npicture\tMV_SubThumb_2_2.png\t50x60\n"
              "sound\tpop7.mp3\nsound\tpop8.mp3\n");
    EXPECT_TRUE(fs::is_empty(dir / "out")) << "--list writes nothing";
}

// The shipped manifest, read through --list: name -> "WxH" (empty for non-pictures).
std::map<std::string, std::string> shippedAssets(const fs::path& scratch) {
    RunResult run = runGenerator(
        {"--manifest", kShippedManifest.string(), "--particles", kShippedParticles.string(), "--list"},
        scratch);
    // ASSERT_EQ cannot be used here, because it returns without a value and this function has to
    // return a map. After a failure the tests go on with whatever was listed.
    EXPECT_EQ(run.status, 0) << run.err;
    std::map<std::string, std::string> out;
    std::istringstream in(run.out);
    std::string line;
    while (std::getline(in, line)) {
        // Fields are split at tabs, so names with spaces stay whole. Lines for sounds have no
        // third field, and size then keeps its empty start value.
        std::istringstream fields(line);
        std::string kind, name, size;
        std::getline(fields, kind, '\t');
        std::getline(fields, name, '\t');
        std::getline(fields, size, '\t');
        out[name] = size;
    }
    return out;
}

// An unknown name or an asset without a size gives 0 by 0 and no failure. The names used for the
// button checks are therefore also in the expected list of the navigation test below.
std::pair<double, double> sizeOf(const std::map<std::string, std::string>& assets, const std::string& name) {
    auto it = assets.find(name);
    if (it == assets.end()) return {0, 0};
    int w = 0, h = 0;
    std::sscanf(it->second.c_str(), "%dx%d", &w, &h);
    return {w, h};
}

TEST_F(AssetGeneratorTest, ShippedManifestHasTheNavigationScreensAssets) {
    auto assets = shippedAssets(dir);
    std::vector<std::string> expected{"MainScreen_Backgrouns.png",
                                      "MS_Char1.png",
                                      "HS_Char_EB.png",
                                      "MainScreen_Title.png",
                                      "MainScreen_Title1.png",
                                      "MainScreen_Play.png",
                                      "MS_SoundOn.png",
                                      "MS_SoundOff.png",
                                      "MS_Share.png",
                                      "MS_Rateus.png",
                                      "LS_BG.png",
                                      "LS_home.png",
                                      "LS_Rays.png",
                                      "VideoPopupLock.png",
                                      "VideoPopupPopup.png",
                                      "VideoPopupClose.png",
                                      "VideoPopupWatchButton.png",
                                      "Setting_Setting.png",
                                      "Setting_Menu.png",
                                      "Setting_SoundOn.png",
                                      "Setting_SoundOff.png",
                                      "Setting_MoreApp.png",
                                      "Setting_Next.png",
                                      "Exit_Popup.png",
                                      "Exit_Yes.png",
                                      "Exit_No.png",
                                      "Exit_More.png",
                                      "Loading_Text.png",
                                      "Loading_ProgressBack.png",
                                      "Loading_Progress.png",
                                      "MV_Transparent.png",
                                      "Common_Clock.png",
                                      "Common_ClockPin.png",
                                      "Common_Indication_Hand.png",
                                      "Common_Indication_Round.png",
                                      "Common_ArrowIndication.png",
                                      "MUSIC.mp3",
                                      "TapSound.mp3",
                                      "PARTICLE.mp3",
                                      "cheer.mp3",
                                      "panel_come.mp3",
                                      "pop_up_close.mp3",
                                      "popup in.mp3",
                                      "popup out.mp3",
                                      "popup_open.mp3",
                                      "tap button.mp3",
                                      "timer.mp3",
                                      "amazing.mp3",
                                      "awesome.mp3",
                                      "beautiful.mp3",
                                      "excellent.mp3",
                                      "fantastic.mp3",
                                      "great.mp3",
                                      "perfect.mp3",
                                      "welldone.mp3",
                                      "wonderful.mp3",
                                      "you_are_very_telented.mp3",
                                      "you_have_got_skills.mp3",
                                      "ToolCompleteParti1.plist",
                                      "ToolCompleteParti3.plist",
                                      "ToolCompleteParti4.plist",
                                      "ToolCompleteParti5.plist",
                                      "ToolCompleteParti6.plist",
                                      "PhaseComplete1.plist",
                                      "WaterBubble.plist",
                                      "ToolCompletion.plist",
                                      "ToolFinish_phase1.plist",
                                      "DejaVuSans.ttf"};
    for (int i = 1; i <= 12; ++i) expected.push_back("LS_Level" + std::to_string(i) + ".png");
    // EXPECT rather than ASSERT, so one run reports each missing name.
    for (const auto& name : expected) EXPECT_TRUE(assets.count(name)) << name;
}

// Boxes of sprites centred at design positions (anchor 0.5, 0.5).
struct Box {
    double x0, y0, x1, y1;
};
Box boxAt(std::pair<double, double> size, double x, double y) {
    return {x - size.first / 2, y - size.second / 2, x + size.first / 2, y + size.second / 2};
}
// The comparisons are strict, so boxes that merely touch count as apart: widths of 100 centred at
// 50 and 150 give 0..100 and 100..200, and 100 < 100 is false.
bool overlap(const Box& a, const Box& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

// The positions are literals, so this test reacts to changed picture sizes; a button moved in the
// game has to be moved here by hand.
TEST_F(AssetGeneratorTest, ButtonSizesKeepTheTappableButtonsApart) {
    auto assets = shippedAssets(dir);
    // Title screen: play, sound and rate.
    const Box play = boxAt(sizeOf(assets, "MainScreen_Play.png"), 529, 677);
    // Play and sound share x = 529 and their centres are 677 - 454 = 223 apart, so half of the two
    // heights together may be at most 223.
    const Box sound = boxAt(sizeOf(assets, "MS_SoundOn.png"), 529, 454);
    const Box rate = boxAt(sizeOf(assets, "MS_Rateus.png"), 682, 528);
    EXPECT_FALSE(overlap(play, sound));
    EXPECT_FALSE(overlap(play, rate));
    EXPECT_FALSE(overlap(sound, rate));
    // Level screen: the ring of twelve and the home button, on a 768 x 1300 and on a 9:16 screen.
    const double ring[12][2] = {{391, 1163}, {614, 1091}, {644, 837}, {660, 567}, {643, 329}, {613, 107},
                                {391, 147},  {165, 105},  {135, 329}, {117, 567}, {135, 839}, {163, 1090}};
    // A 9:16 screen 768 wide is 768 * 16 / 9 = 1365.33 high, 65.33 more than 1300, and half of
    // that is 32.67. The ring and the home button shift by half of ha in opposite directions:
    // level 12 goes from 1090 to 1073.665 and home from 1100 to 1116.335.
    for (double ha : {0.0, 32.67}) {
        SCOPED_TRACE(ha);
        std::vector<Box> buttons;
        for (int i = 0; i < 12; ++i)
            buttons.push_back(boxAt(sizeOf(assets, "LS_Level" + std::to_string(i + 1) + ".png"), ring[i][0],
                                    ring[i][1] - 0.5 * ha));
        const Box home = boxAt(sizeOf(assets, "LS_home.png"), 65, 1100 + 0.5 * ha);
        for (int i = 0; i < 12; ++i) {
            EXPECT_FALSE(overlap(home, buttons[i])) << "home and level " << i + 1;
            // Starting j at i + 1 compares each pair once, 12 * 11 / 2 = 66 pairs, and never a
            // button with itself.
            for (int j = i + 1; j < 12; ++j)
                EXPECT_FALSE(overlap(buttons[i], buttons[j])) << i + 1 << "/" << j + 1;
        }
    }
    // Exit popup answers and the watch-ad popup's two buttons.
    const Box more = boxAt(sizeOf(assets, "Exit_More.png"), 204, 290);
    const Box no = boxAt(sizeOf(assets, "Exit_No.png"), 384, 290);
    const Box yes = boxAt(sizeOf(assets, "Exit_Yes.png"), 564, 290);
    // More and yes need no check of their own: the three answers share y = 290 and no stands
    // between them, so if it clears both neighbours, they clear each other.
    EXPECT_FALSE(overlap(more, no));
    EXPECT_FALSE(overlap(no, yes));
    EXPECT_FALSE(overlap(boxAt(sizeOf(assets, "VideoPopupClose.png"), 613, 840),
                         boxAt(sizeOf(assets, "VideoPopupWatchButton.png"), 394, 401)));
}

// Relative luminance of an sRGB pixel, as contrast ratios are reckoned.
double luminance(const uint8_t* px) {
    // Undoes the sRGB curve: stored values are not proportional to light, so they have to be made
    // linear before they can be weighted. Very dark values lie on the curve's straight part.
    auto linear = [](uint8_t c) {
        double v = c / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so black gives 0 and white gives 1. Alpha is not looked at, so
    // callers have to drop see-through pixels themselves.
    return 0.2126 * linear(px[0]) + 0.7152 * linear(px[1]) + 0.0722 * linear(px[2]);
}

TEST_F(AssetGeneratorTest, EveryLevelBubblesNumberStandsOutOnItsBadge) {
    // This test measures the built pictures themselves, so it shows a change of recipe only after
    // the assets have been rebuilt.
    const fs::path built(PELORIN_ASSET_DIR);
    for (int level = 1; level <= 12; ++level) {
        SCOPED_TRACE(level);
        int w = 0, h = 0;
        std::vector<uint8_t> px;
        std::string error;
        ASSERT_TRUE(eng::decodePicture((built / ("LS_Level" + std::to_string(level) + ".png")).string(), w, h,
                                       px, error))
            << error;
        // The badge with the number sits at the lower right of the bubble: the digits are the light
        // pixels there, the badge the dark ones (pale bubbles once carried a white number on yellow).
        std::vector<double> light, dark;
        for (int y = h * 68 / 100; y < h * 86 / 100; ++y) {
            for (int x = w * 68 / 100; x < w * 86 / 100; ++x) {
                const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
                // A see-through pixel would show the background behind the bubble, so its stored
                // colour says nothing about the contrast seen.
                if (p[3] < 250) continue;
                double l = luminance(p);
                (l > 0.5 ? light : dark).push_back(l);
            }
        }
        size_t all = light.size() + dark.size();
        ASSERT_GT(all, 0u);
        // These two checks also make sure that neither list is empty, which median() needs: it
        // reads an element without testing for one.
        ASSERT_GT(light.size(), all / 12) << "no number to be seen";
        ASSERT_GT(dark.size(), all / 4) << "no badge behind the number";
        // nth_element reorders the list, hence the non-const reference. With an even count this
        // takes the upper of the two middle values: index 2 of four. A median keeps a few blended
        // edge pixels from swaying the result.
        auto median = [](std::vector<double>& v) {
            std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
            return v[v.size() / 2];
        };
        // This is the WCAG contrast ratio, with its 4.5 minimum for normal text. White digits of
        // luminance 1.0 on a badge of 0.18 give 1.05 / 0.23 = 4.57 and pass; on 0.19 they give
        // 1.05 / 0.24 = 4.38 and fail.
        EXPECT_GE((median(light) + 0.05) / (median(dark) + 0.05), 4.5);
    }
}

TEST_F(AssetGeneratorTest, BuiltAssetsMatchTheShippedManifest) {
    const fs::path built(PELORIN_ASSET_DIR);
    ASSERT_TRUE(fs::exists(built / "manifest-names.txt")) << "build the pelorin_assets target first";
    auto assets = shippedAssets(dir);
    // This list was written when the assets were built, while the map above comes from the
    // manifest as it stands now. Comparing the two brings out a build that is out of date.
    std::istringstream names(slurp(built / "manifest-names.txt"));
    std::string name;
    size_t listed = 0;
    while (std::getline(names, name)) {
        SCOPED_TRACE(name);
        ++listed;
        ASSERT_TRUE(assets.count(name)) << "listed but not in the manifest";
        ASSERT_TRUE(fs::exists(built / name));
        // A size marks a picture. Sounds are known by their extension, and what remains, such as
        // particle files and the font, is checked for existence alone.
        if (!assets[name].empty()) {
            PngInfo png = readPng(built / name);
            auto [w, h] = sizeOf(assets, name);
            EXPECT_TRUE(png.ok);
            EXPECT_EQ(png.width, w);
            EXPECT_EQ(png.height, h);
        } else if (name.size() > 4 && name.substr(name.size() - 4) == ".mp3") {
            EXPECT_TRUE(looksLikeMp3(built / name));
        }
    }
    // The loop shows that each listed name is in the manifest. Names are unique there, so equal
    // counts also mean that no manifest entry is missing from the build.
    EXPECT_EQ(listed, assets.size()) << "built assets are stale: rebuild pelorin_assets";
}

}  // namespace
