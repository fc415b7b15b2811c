/*
 * Turns a map of typed settings into text and back. Writing and reading mirror each other:
 * formatValue pairs with parseValue and escape with unescape, so a change to one side needs the
 * same change on the other. Both readers walk the text line by line and compare the number on the
 * end line with the entries they took. The strict one gives up at the first problem, while the
 * lenient one records it and keeps what it could parse. Nothing is shared between calls.
 */
#include "engine/storage/SettingsFormat.h"

#include <charconv>
#include <cmath>

#include "engine/base/FloatChars.h"

namespace eng::settings_format {
namespace {

constexpr const char* kHeader = "pelorin-settings 1";
constexpr char kHex[] = "0123456789ABCDEF";

// Space, '%' and line ends must stay out of this set: the readers split on the first two spaces
// and on '\n', and '%' starts an escape.
bool isPlain(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string formatFloat(float f) {
    if (std::isnan(f)) return "nan";
    if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
    char buf[64];
    // The text in buf is taken up to res.ptr, with no reliance on a terminating NUL.
    auto res = toChars(buf, buf + sizeof buf, f);
    return std::string(buf, res.ptr);
}

template <typename T>
std::optional<T> parseNumber(const std::string& text) {
    T v{};
    const char* end = text.data() + text.size();
    auto res = fromChars(text.data(), end, v);
    // The whole field must be used up, so "42x" is refused although 42 was parsed from its start.
    if (res.ec != std::errc() || res.ptr != end || text.empty()) return std::nullopt;
    return v;
}

std::string formatValue(const Value& v, char* type) {
    // The cases follow the order of the types in Value; reordering that variant would write values
    // under the wrong letter.
    switch (v.index()) {
        case 0:
            *type = 'b';
            return std::get<bool>(v) ? "1" : "0";
        case 1:
            *type = 'i';
            return std::to_string(std::get<int>(v));
        case 2:
            *type = 'f';
            return formatFloat(std::get<float>(v));
        default:
            *type = 's';
            return escape(std::get<std::string>(v));
    }
}

std::optional<Value> parseValue(char type, const std::string& field) {
    switch (type) {
        case 'b':
            if (field == "0" || field == "1") return Value(field == "1");
            return std::nullopt;
        case 'i':
            if (auto n = parseNumber<int>(field)) return Value(*n);
            return std::nullopt;
        case 'f':
            if (auto f = parseNumber<float>(field)) return Value(*f);
            return std::nullopt;
        case 's':
            if (auto s = unescape(field)) return Value(std::move(*s));
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

std::optional<Values> failWith(std::string* error, const std::string& why, size_t line) {
    if (error) *error = why + (line ? " (line " + std::to_string(line) + ")" : "");
    return std::nullopt;
}

}  // namespace

std::string escape(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size());
    // The byte must be unsigned: 0xC3 gives the indexes 12 and 3, hence "%C3", while a negative
    // char would index outside kHex.
    for (unsigned char c : bytes) {
        if (isPlain(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::optional<std::string> unescape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (isPlain(c)) {
            out += static_cast<char>(c);
            continue;
        }
        // Both digits must lie inside the text: "%4" has i + 2 = 2 with size 2 and is refused,
        // "%41" has size 3 and gives 4 * 16 + 1 = 65, 'A'.
        if (c != '%' || i + 2 >= text.size()) return std::nullopt;
        int hi = hexDigit(text[i + 1]), lo = hexDigit(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

std::string write(const Values& values) {
    std::string out = std::string(kHeader) + "\n";
    for (const auto& [key, value] : values) {
        char type = 's';
        // Has to run before the type letter is appended, since it also sets type.
        std::string field = formatValue(value, &type);
        out += type;
        out += ' ';
        out += escape(key);
        out += ' ';
        out += field;
        out += '\n';
    }
    // Map keys are unique, so the size equals the number of lines written; an empty map gives the
    // header and "end 0".
    out += "end " + std::to_string(values.size()) + "\n";
    return out;
}

std::optional<Values> read(const std::string& text, std::string* error) {
    Values values;
    size_t pos = 0, lineNo = 0, entries = 0;
    bool ended = false;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        // lineNo has not been raised for this line yet, hence the + 1.
        if (nl == std::string::npos) return failWith(error, "last line has no end", lineNo + 1);
        std::string line = text.substr(pos, nl - pos);
        pos = nl + 1;
        ++lineNo;
        if (ended) return failWith(error, "text after the end line", lineNo);
        if (lineNo == 1) {
            if (line != kHeader) return failWith(error, "not a settings file (bad first line)", 1);
            continue;
        }
        // Cannot be mistaken for an entry, which has a space as its second character.
        if (line.compare(0, 4, "end ") == 0) {
            auto count = parseNumber<size_t>(line.substr(4));
            if (!count || *count != entries) return failWith(error, "entry count does not match", lineNo);
            ended = true;
            continue;
        }
        size_t s1 = line.find(' ');
        size_t s2 = s1 == std::string::npos ? s1 : line.find(' ', s1 + 1);
        // The type is exactly one character, so the first space sits at 1. In "i a -42" the second
        // is at 3, the key is the one character between them and the value starts at 4. A third
        // space is left in the value, where parseValue refuses it.
        if (s1 != 1 || s2 == std::string::npos) return failWith(error, "malformed entry", lineNo);
        auto key = unescape(line.substr(2, s2 - 2));
        auto value = parseValue(line[0], line.substr(s2 + 1));
        if (!key || !value) return failWith(error, "malformed entry", lineNo);
        values[std::move(*key)] = std::move(*value);
        // Counts lines, not distinct keys, so a repeated key still adds one to the number the end
        // line must match.
        ++entries;
    }
    if (lineNo == 0) return failWith(error, "empty file", 0);
    if (!ended) return failWith(error, "truncated (no end line)", 0);
    return values;
}

LenientRead readLenient(const std::string& text) {
    LenientRead out;
    size_t pos = 0, lineNo = 0, entries = 0;
    bool ended = false;
    auto problem = [&](const std::string& what) { out.problems.push_back("line " + std::to_string(lineNo) + ": " + what); };
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        // A last line without '\n' runs to the end of the text and is still parsed.
        size_t stop = nl == std::string::npos ? text.size() : nl;
        std::string line = text.substr(pos, stop - pos);
        pos = nl == std::string::npos ? text.size() : nl + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (ended) {
            problem("text after the end line");
            break;
        }
        if (lineNo == 1) {
            // A wrong first line is reported but falls through to be tried as an entry, so a file
            // that lost only its header keeps its first setting.
            if (line != kHeader) problem("not a settings file (bad first line)");
            if (line == kHeader) continue;
        }
        if (line.compare(0, 4, "end ") == 0) {
            auto count = parseNumber<size_t>(line.substr(4));
            // Dropped lines are not in entries: with three entries of which one is malformed, "end
            // 3" meets 2 and adds a second problem.
            if (!count || *count != entries) problem("entry count does not match");
            ended = true;
            continue;
        }
        size_t s1 = line.find(' ');
        size_t s2 = s1 == std::string::npos ? s1 : line.find(' ', s1 + 1);
        std::optional<std::string> key;
        std::optional<Value> value;
        if (s1 == 1 && s2 != std::string::npos) {
            key = unescape(line.substr(2, s2 - 2));
            value = parseValue(line[0], line.substr(s2 + 1));
        }
        if (!key || !value) {
            if (lineNo > 1) problem("malformed entry");
            continue;
        }
        out.values[std::move(*key)] = std::move(*value);
        ++entries;
    }
    if (lineNo == 0) out.problems.push_back("empty file");
    else if (!ended) out.problems.push_back("no end line (the file was cut short)");
    return out;
}

}  // namespace eng::settings_format
