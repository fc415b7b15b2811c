// The settings file format.
//
//   pelorin-settings 1
//   b <key> 1              bool, 0 or 1
//   i <key> -42            int, decimal
//   f <key> 0.2            float, shortest decimal that reads back to the same float (or nan, inf)
//   s <key> <value>        string
//   end 4                  the number of entries above; a file without it is truncated
//
// One entry per line, fields separated by exactly one space, lines end in '\n'. Keys and string
// values are arbitrary bytes: every byte other than A-Z a-z 0-9 '.' '_' '-' is written as %XX
// (two upper-case hex digits), so quotes, spaces, newlines, angle brackets, NUL and non-ASCII text
// can never break a line. An empty key or value is an empty field. A later entry for the same key
// replaces an earlier one. `read` refuses anything else; `readLenient` (what the store loads with)
// keeps every entry that reads, accepts "\r\n" line ends, and lists the lines it dropped.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace eng::settings_format {

using Value = std::variant<bool, int, float, std::string>;
using Values = std::map<std::string, Value>;

std::string escape(const std::string& bytes);
// Null when the text holds a byte that is not allowed or a broken %XX.
std::optional<std::string> unescape(const std::string& text);

std::string write(const Values& values);
// Null and the reason in error when the text is not a complete settings file.
std::optional<Values> read(const std::string& text, std::string* error = nullptr);

// Every entry that reads, and one sentence per problem ("line 3: malformed entry", "no end line").
struct LenientRead {
    Values values;
    std::vector<std::string> problems;
};
LenientRead readLenient(const std::string& text);

}  // namespace eng::settings_format
