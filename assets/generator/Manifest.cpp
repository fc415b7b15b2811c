/*
 * Turns manifest text into a flat list of checked entries, collecting errors instead of stopping
 * at the first. Each line is split into tokens, then either leads into another file or declares a
 * family of names, which is expanded, filled with its indices and validated one by one. Files are
 * read depth first, so entries and errors keep reading order. The reader's maps of included files
 * and declared names span the whole run, which is how repeats are found across files; read()
 * clears them before it starts.
 */
#include "generator/Manifest.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>

namespace assetgen {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxIncludeDepth = 8;
constexpr int kMaxPictureSide = 4096;
constexpr int kMaxFamilyIndex = 9999;
constexpr long long kMaxFamilySize = 10000;  // names one line may declare

// The identity of a manifest file, whatever path it was reached by (links, "./" and the like).
fs::path fileKey(const fs::path& path) {
    // The path need not exist for weakly_canonical. If resolving fails, the absolute path with its
    // dots folded serves as the key, so a key comes back either way.
    std::error_code ec;
    fs::path key = fs::weakly_canonical(path, ec);
    return ec ? fs::absolute(path, ec).lexically_normal() : key;
}

// The quoted flag lets parseLine tell a quoted "1..3" from a real range.
struct Token {
    std::string text;
    bool quoted = false;
};

// Splits a line into tokens; double quotes keep spaces ("popup in.mp3", text="Well done"),
// a backslash escapes a quote or a backslash inside them, and '#' outside quotes starts a comment.
bool tokenize(const std::string& line, std::vector<Token>& tokens, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        // This test runs only between tokens, so a value such as fill=#ff8fa3 keeps its '#'.
        if (line[i] == '#') break;
        Token tok;
        // A quote may open in the middle of a token: text="Well done" becomes the single token
        // text=Well done, flagged as quoted.
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) {
            if (line[i] != '"') {
                tok.text += line[i++];
                continue;
            }
            tok.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) c = line[i++];
                tok.text += c;
            }
            if (!closed) {
                error = "unterminated quote";
                return false;
            }
        }
        tokens.push_back(tok);
    }
    return true;
}

bool parseInt(const std::string& s, int& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole string must be used up: "12x" stops at the x and fails, and so does a number too
    // large for int.
    return ec == std::errc() && p == s.data() + s.size();
}

bool parseRange(const std::string& s, std::pair<int, int>& out) {
    size_t dots = s.find("..");
    if (dots == std::string::npos) return false;
    return parseInt(s.substr(0, dots), out.first) && parseInt(s.substr(dots + 2), out.second);
}

// Deliberately looser than parseRange: "1..x" still counts as a range here, so the user hears of a
// bad range rather than of a missing size or recipe.
bool looksLikeRange(const std::string& s) {
    return !s.empty() && std::isdigit(static_cast<unsigned char>(s[0])) && s.find("..") != std::string::npos;
}

// Counts "%d" placeholders; -1 when the pattern holds any other '%' directive.
int countPlaceholders(const std::string& pattern) {
    int count = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') continue;
        if (i + 1 < pattern.size() && pattern[i + 1] == 'd') {
            ++count;
            // Steps over the 'd', so the loop resumes after the placeholder.
            ++i;
        } else {
            return -1;
        }
    }
    return count;
}

// A name is written straight into the asset directory, so it must stay a plain file name there.
std::string checkFileName(const std::string& name, const char* extension) {
    if (name.empty()) return "empty file name";
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos)
        return "file name '" + name + "' must not contain a path separator";
    if (name[0] == '.') return "file name '" + name + "' must not start with a dot";
    // Read as unsigned char, so that UTF-8 bytes of 0x80 and above do not turn negative and fall
    // under 0x20.
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f) return "file name '" + name + "' contains a control character";
    }
    const std::string ext = extension;
    // The "<=" also refuses a name that is nothing but the extension.
    if (name.size() <= ext.size() || name.compare(name.size() - ext.size(), ext.size(), ext) != 0)
        return "file name '" + name + "' must end in " + ext;
    return "";
}

bool parseSize(const std::string& s, int& w, int& h) {
    size_t x = s.find('x');
    if (x == std::string::npos) return false;
    if (!parseInt(s.substr(0, x), w) || !parseInt(s.substr(x + 1), h)) return false;
    // The limits are checked after parsing, since parseInt accepts zero and negative numbers.
    return w >= 1 && h >= 1 && w <= kMaxPictureSide && h <= kMaxPictureSide;
}

std::optional<AssetKind> kindOf(const std::string& word) {
    if (word == "picture") return AssetKind::Picture;
    if (word == "sound") return AssetKind::Sound;
    if (word == "particle") return AssetKind::Particle;
    if (word == "font") return AssetKind::Font;
    return std::nullopt;
}

const char* extensionOf(AssetKind kind) {
    switch (kind) {
        case AssetKind::Picture:
            return ".png";
        case AssetKind::Sound:
            return ".mp3";
        case AssetKind::Particle:
            return ".plist";
        case AssetKind::Font:
            return ".ttf";
    }
    return "";
}

bool isKey(const std::string& key) {
    // An empty key is refused, so "=5" is not taken for a parameter.
    if (key.empty()) return false;
    for (unsigned char c : key) {
        if (!std::islower(c) && !std::isdigit(c) && c != '_') return false;
    }
    return true;
}

}  // namespace

std::vector<Expanded> expandFamily(const std::string& pattern,
                                   const std::vector<std::pair<int, int>>& ranges) {
    // Starts from one empty name, which each range multiplies. For "A_%d_%d.png" with 1..2 and
    // 1..3 the first round gives A_1 and A_2, the second A_1_1 to A_2_3, and the tail ".png" is
    // added last. Without ranges the pattern itself is the only result.
    std::vector<Expanded> out{{"", {}}};
    size_t pos = 0;
    for (const auto& range : ranges) {
        // There must be a "%d" for each range; parseLine compares the two counts before it calls
        // this.
        size_t at = pattern.find("%d", pos);
        std::string literal = pattern.substr(pos, at - pos);
        std::vector<Expanded> next;
        for (const auto& e : out) {
            for (int i = range.first; i <= range.second; ++i) {
                Expanded grown = e;
                grown.name += literal + std::to_string(i);
                grown.indices.push_back(i);
                next.push_back(std::move(grown));
            }
        }
        out = std::move(next);
        pos = at + 2;
    }
    // Adds what follows the last placeholder, or the whole pattern when there were no ranges.
    for (auto& e : out) e.name += pattern.substr(pos);
    return out;
}

std::string substituteIndices(const std::string& value, const std::vector<int>& indices, std::string& error) {
    std::string out;
    size_t i = 0;
    while (i < value.size()) {
        if (value[i] != '{') {
            out += value[i++];
            continue;
        }
        size_t close = value.find('}', i);
        if (close == std::string::npos) {
            // On failure the value comes back unchanged and error is set, so callers have to test
            // error and not the result.
            error = "unclosed '{' in '" + value + "'";
            return value;
        }
        std::string body = value.substr(i + 1, close - i - 1);
        size_t colon = body.find(':');
        int which = 0;
        // Without a colon, substr(0, npos) takes the whole body as the number. Indices count from
        // 1, hence the refusal of 0.
        if (!parseInt(body.substr(0, colon), which) || which < 1 ||
            which > static_cast<int>(indices.size())) {
            error = "'{" + body + "}' names no family index (this line has " +
                    std::to_string(indices.size()) + ")";
            return value;
        }
        int index = indices[which - 1];
        if (colon == std::string::npos) {
            out += std::to_string(index);
        } else {
            std::vector<std::string> items;
            std::string rest = body.substr(colon + 1);
            size_t start = 0;
            while (true) {
                size_t comma = rest.find(',', start);
                // Empty items are kept, so "{1:a,,c}" gives nothing for index 2. At least one item
                // is always pushed, so n below is not zero.
                items.push_back(rest.substr(start, comma - start));
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
            int n = static_cast<int>(items.size());
            // Wraps in both directions: with a,b,c index 5 gives 4 % 3 = 1, so b, and index 0
            // gives -1 + 3 = 2, so c.
            out += items[static_cast<size_t>((((index - 1) % n) + n) % n)];
        }
        i = close + 1;
    }
    return out;
}

ManifestReader::ManifestReader(std::filesystem::path particleDir) : particleDir_(std::move(particleDir)) {}

Manifest ManifestReader::read(const std::filesystem::path& path) {
    // Clears what an earlier read left behind, so one reader can serve several manifests.
    out_ = Manifest{};
    firstSeen_.clear();
    reading_.clear();
    included_.clear();
    // The top file is registered like an included one.
    included_.emplace(fileKey(path), path.string());
    readFile(path, path.string(), 0);
    return std::move(out_);
}

void ManifestReader::readFile(const std::filesystem::path& path, const std::string& shownName, int depth) {
    std::ifstream in(path);
    if (!in) {
        out_.errors.push_back(shownName + ": cannot read the manifest file");
        return;
    }
    // Recorded only once the file has opened, so an unreadable one yields an error and no input.
    out_.inputs.push_back(path);
    reading_.push_back({fileKey(path), shownName});
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Drops the carriage return of files with Windows line ends, which getline leaves in
        // place.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        currentFile_ = path;  // again after each line: an include read another file
        parseLine(line, shownName + ":" + std::to_string(number), path.parent_path(), depth);
    }
    // Leaving the stack here keeps reading_ equal to the chain of files still open, which the
    // cycle check depends on.
    reading_.pop_back();
}

int levelOf(const Entry& entry, const fs::path& topManifest) {
    constexpr int kLevels = 12;
    // A purely textual comparison, without touching the disk. With top manifest a/manifest.txt, an
    // entry from a/manifest/level3.txt has the relative path manifest/level3.txt and gives 3.
    fs::path rel = entry.file.lexically_normal().lexically_relative(topManifest.parent_path().lexically_normal());
    for (int n = 1; n <= kLevels; ++n) {
        if (rel == fs::path("manifest") / ("level" + std::to_string(n) + ".txt")) return n;
    }
    return 0;
}

void ManifestReader::parseLine(const std::string& line, const std::string& where, const fs::path& dir,
                               int depth) {
    // Returns void, so "return fail(...)" reports and drops the rest of the line; readFile then
    // goes on with the next one. A line thus adds at most one error of its own.
    auto fail = [&](const std::string& sentence) { out_.errors.push_back(where + ": " + sentence); };
    std::vector<Token> tokens;
    std::string error;
    if (!tokenize(line, tokens, error)) return fail(error);
    if (tokens.empty()) return;

    const std::string& word = tokens[0].text;
    if (word == "include") {
        if (tokens.size() != 2) return fail("include takes one file name");
        fs::path rel(tokens[1].text);
        if (rel.is_absolute()) return fail("include path must be relative to the manifest");
        // Looks at whole path components, so a name such as "a..b.txt" passes while "x/../y.txt"
        // does not.
        for (const auto& part : rel) {
            if (part == "..") return fail("include path must not leave the manifest's folder");
        }
        // The top manifest has depth 0, so a file at depth 8 may still declare assets but may not
        // include.
        if (depth >= kMaxIncludeDepth) return fail("includes nest too deeply");
        if (!fs::is_regular_file(dir / rel)) return fail("cannot read included file '" + rel.string() + "'");
        // Cuts the line number off where to get the including file's shown name, then resolves rel
        // beside it: "assets/manifest.txt:12" with "manifest/level1.txt" shows as
        // "assets/manifest/level1.txt".
        std::string shown =
            (fs::path(where.substr(0, where.rfind(':'))).parent_path() / rel).lexically_normal().string();
        // Files still being read are in included_ too, so the cycle test has to precede the
        // emplace below; otherwise a cycle would be reported as a plain repeat.
        fs::path key = fileKey(dir / rel);
        // A file that is being read includes itself through this line: name the whole circle.
        for (size_t i = 0; i < reading_.size(); ++i) {
            if (reading_[i].first != key) continue;
            std::string circle;
            for (size_t j = i; j < reading_.size(); ++j) circle += reading_[j].second + " -> ";
            return fail("include of '" + rel.string() + "' makes a cycle: " + circle + shown);
        }
        // Each file is read once: repeated includes would multiply (and only duplicate its names).
        auto [first, fresh] = included_.emplace(key, where);
        if (!fresh) return fail("'" + rel.string() + "' is already included (at " + first->second + ")");
        return readFile(dir / rel, shown, depth + 1);
    }
    auto kind = kindOf(word);
    if (!kind)
        return fail("unknown line kind '" + word + "' (want picture, sound, particle, font or include)");
    if (tokens.size() < 2) return fail("missing file name after '" + word + "'");

    const std::string pattern = tokens[1].text;
    int placeholders = countPlaceholders(pattern);
    if (placeholders < 0) return fail("file name '" + pattern + "' may only use %d placeholders");
    size_t at = 2;
    std::vector<std::pair<int, int>> ranges;
    // Stops at the first token that is not a range; for a picture that is the size, for a sound
    // the recipe.
    while (at < tokens.size() && !tokens[at].quoted && looksLikeRange(tokens[at].text)) {
        std::pair<int, int> r;
        if (!parseRange(tokens[at].text, r) || r.first < 0 || r.second < r.first ||
            r.second > kMaxFamilyIndex)
            return fail("bad range '" + tokens[at].text + "' (want a..b with 0 <= a <= b <= 9999)");
        ranges.push_back(r);
        ++at;
    }
    if (static_cast<int>(ranges.size()) != placeholders)
        return fail("'" + pattern + "' has " + std::to_string(placeholders) + " %d placeholder(s) but " +
                    std::to_string(ranges.size()) + " range(s)");
    long long familySize = 1;
    // Capping after each factor keeps the product from overflowing however many ranges there are:
    // three ranges of 0..9999 go 10000, 10001, 10001. This runs before expandFamily, which would
    // otherwise build all the names in memory.
    for (const auto& [low, high] : ranges)
        familySize = std::min(familySize * (high - low + 1), kMaxFamilySize + 1);
    if (familySize > kMaxFamilySize)
        return fail("'" + pattern + "' declares more than " + std::to_string(kMaxFamilySize) +
                    " files (its ranges multiply past that)");

    // Holds what the whole family shares; each expanded name starts from a copy.
    Entry base;
    base.kind = *kind;
    base.where = where;
    base.file = currentFile_;
    if (*kind == AssetKind::Picture) {
        if (at >= tokens.size()) return fail("missing size (WxH) for picture '" + pattern + "'");
        if (!parseSize(tokens[at].text, base.width, base.height))
            return fail("bad size '" + tokens[at].text + "' (want WxH, each 1 to 4096)");
        ++at;
    }
    // Particles and fonts skip this, so their recipe stays null and the parameter check below
    // passes them over.
    if (*kind == AssetKind::Picture || *kind == AssetKind::Sound) {
        if (at >= tokens.size()) return fail("missing recipe for '" + pattern + "'");
        base.recipe = findRecipe(*kind, tokens[at].text);
        if (!base.recipe)
            return fail("unknown " + word + " recipe '" + tokens[at].text +
                        "' (known: " + recipeNames(*kind) + ")");
        ++at;
    }
    std::map<std::string, std::string> rawValues;
    for (; at < tokens.size(); ++at) {
        const std::string& t = tokens[at].text;
        // Splits at the first '=', so a value may contain further ones.
        size_t eq = t.find('=');
        if (eq == std::string::npos || !isKey(t.substr(0, eq)))
            return fail("expected key=value, found '" + t + "'");
        // emplace does not overwrite, so a repeated key shows up as a failed insertion.
        if (!rawValues.emplace(t.substr(0, eq), t.substr(eq + 1)).second)
            return fail("parameter '" + t.substr(0, eq) + "' given twice");
    }
    if (*kind == AssetKind::Particle && !rawValues.empty()) return fail("particle lines take no parameters");
    if (*kind == AssetKind::Font) {
        if (rawValues.size() != 1 || !rawValues.count("from"))
            return fail("font lines take exactly one parameter, from=/path/to/font.ttf");
        base.source = rawValues["from"];
        if (!base.source.is_absolute()) return fail("font source must be an absolute path");
        if (!fs::is_regular_file(base.source))
            return fail("font source '" + base.source.string() + "' not found");
        // The path now lives in base.source; clearing keeps "from" out of the entry's values and
        // away from index substitution.
        rawValues.clear();
    }

    // Members are checked and added one at a time, so an error stops the family there while the
    // members before it stay in the list.
    for (const auto& expanded : expandFamily(pattern, ranges)) {
        Entry e = base;
        e.name = expanded.name;
        std::string nameError = checkFileName(e.name, extensionOf(e.kind));
        if (!nameError.empty()) return fail(nameError);
        for (const auto& [key, value] : rawValues) {
            std::string subError;
            e.values[key] = substituteIndices(value, expanded.indices, subError);
            if (!subError.empty()) return fail(subError);
        }
        if (e.recipe) {
            // Validated after substitution, because the values can differ from one member to the
            // next.
            Params params(*e.recipe, e.values, 0);
            if (auto bad = params.validate()) return fail("'" + e.name + "': " + *bad);
        }
        if (e.kind == AssetKind::Particle) {
            e.source = particleDir_ / e.name;
            if (!fs::is_regular_file(e.source))
                return fail("particle file '" + e.name + "' not found in " + particleDir_.string());
        }
        // One table serves all kinds and files, since the names end up in the same directory. It
        // also catches a family that makes a name twice: "A%d%d.png" gives A111.png from 1 and 11
        // as well as from 11 and 1.
        auto [it, fresh] = firstSeen_.emplace(e.name, where);
        if (!fresh) return fail("duplicate name '" + e.name + "' (first declared at " + it->second + ")");
        addEntry(std::move(e));
    }
}

void ManifestReader::addEntry(Entry entry) { out_.entries.push_back(std::move(entry)); }

}  // namespace assetgen
