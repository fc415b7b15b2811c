// UTF-8 <-> UTF-16 for Java strings. Java's own "modified UTF-8" (NewStringUTF) mangles characters
// outside the basic plane and misreads malformed input, so strings cross the boundary as UTF-16.
#pragma once

#include <string>
#include <string_view>

namespace eng {

// Malformed or overlong sequences become U+FFFD, one per offending byte.
std::u16string utf8ToUtf16(std::string_view text);
// Unpaired surrogates become U+FFFD.
std::string utf16ToUtf8(std::u16string_view text);

}  // namespace eng
