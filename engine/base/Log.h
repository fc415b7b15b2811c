// The engine's log: printf-style lines to stderr by default; tests capture them.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

// Writes one line (a trailing newline is added when missing). Safe from any thread.
void logf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Receives every line without its trailing newline. Null restores stderr.
using LogSink = std::function<void(const std::string&)>;
void setLogSink(LogSink sink);

// Collects every log line while it lives (and still prints to stderr when echo is true).
class LogCapture {
public:
    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const;
    bool contains(const std::string& text) const;  // any line containing text
    int count(const std::string& text) const;      // lines containing text
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace eng
