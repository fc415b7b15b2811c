/*
 * Formats printf-style messages into one line and hands each to a single process-wide destination,
 * which is stderr until a sink is set. The sink and its mutex are function-local statics shared by
 * logf and setLogSink. LogCapture installs itself as that sink and keeps lines under its own
 * mutex, so tests can read them while other threads log.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>

namespace eng {
namespace {

std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}
LogSink& sink() {
    static LogSink s;
    return s;
}

}  // namespace

void logf(const char* fmt, ...) {
    char buffer[2048];
    va_list args;
    va_start(args, fmt);
    int n = std::vsnprintf(buffer, sizeof buffer, fmt, args);
    va_end(args);
    // vsnprintf returns the full length wanted, so 3000 is cut to the 2047 characters that fit. A
    // negative result logs the raw format.
    std::string line = n < 0 ? std::string(fmt) : std::string(buffer, std::min<size_t>(n, sizeof buffer - 1));
    while (!line.empty() && line.back() == '\n') line.pop_back();
    std::lock_guard lock(sinkMutex());
    if (sink()) {
        // The sink runs with the mutex held, so it must not call logf or setLogSink.
        sink()(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

void setLogSink(LogSink s) {
    std::lock_guard lock(sinkMutex());
    sink() = std::move(s);
}

LogCapture::LogCapture(bool echo) {
    setLogSink([this, echo](const std::string& line) {
        {
            std::lock_guard lock(mutex_);
            lines_.push_back(line);
        }
        if (echo) std::fprintf(stderr, "%s\n", line.c_str());
    });
}

LogCapture::~LogCapture() { setLogSink(nullptr); }

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool LogCapture::contains(const std::string& text) const { return count(text) > 0; }

int LogCapture::count(const std::string& text) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& l : lines_)
        if (l.find(text) != std::string::npos) ++n;
    return n;
}

void LogCapture::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace eng
