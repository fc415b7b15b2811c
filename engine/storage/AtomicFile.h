// Writing a whole file so that a crash or power loss at any moment leaves either the old file or
// the new one, never a mix or a torn write.
#pragma once

#include <string>

namespace eng {

// Writes data to a temporary file beside path, fsyncs it, renames it over path and fsyncs the
// directory. Creates the directory when missing. On failure the old file is untouched, the
// temporary file is removed and error (when given) says what went wrong.
bool writeFileAtomically(const std::string& path, const std::string& data, std::string* error = nullptr);

// Removes temporary files that writeFileAtomically left beside path when its process was killed
// mid-write (only those of processes that no longer run).
void removeStaleTemporaries(const std::string& path);

}  // namespace eng
