// The persistent key-value settings store: bool, int, float and string values by key.
//
// Reading an absent key, or a key holding another type, gives the caller's default. Keys and
// string values are arbitrary bytes. `flush` makes every value written so far durable atomically
// (temporary file, fsync, rename, fsync of the directory). Safe to call from any thread.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

namespace eng {

class SettingsStore {
public:
    // The process-wide store (opened on first use from FileUtils' writable directory, or the
    // file given to `open`).
    static SettingsStore& instance();

    // A store of its own (tests, tools); with no path it opens "settings.txt" in the writable
    // directory on first use.
    SettingsStore() = default;
    explicit SettingsStore(const std::string& path) { open(path); }
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The file name used in the writable directory when `open` was never called.
    static constexpr const char* kDefaultFileName = "settings.txt";

    // Loads the store from a file. A missing file is an empty store. Every entry that reads is
    // kept; when some lines do not read, a copy of the file is set aside and one log line names
    // both paths and the bad lines. A directory or a read-only file (one that cannot be written,
    // or has no write permission bit, which holds for root too) in its place is left alone, with
    // no copy set aside: one log line says settings will not be saved. Waits for a flush in
    // progress.
    void open(const std::string& path);
    std::string path() const;

    bool getBool(const std::string& key, bool def = false) const;
    int getInt(const std::string& key, int def = 0) const;
    float getFloat(const std::string& key, float def = 0) const;
    std::string getString(const std::string& key, const std::string& def = "") const;
    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);
    bool has(const std::string& key) const;
    void remove(const std::string& key);
    // Writes to disk atomically. Under an exclusive lock on the file's lock file it re-reads what
    // is there (another process may have flushed) and writes it back with this store's changes
    // since its last flush on top, so two processes on one data directory lose nothing of each
    // other. A settings file that is a symbolic link (or a chain of them) is written through to
    // its final target. A file there that cannot be read back is not overwritten. Returns false
    // (and logs) when it could not save.
    bool flush();
    // Forgets every value in memory (tests); the file is untouched until the next flush.
    void clear();

private:
    using Value = std::variant<bool, int, float, std::string>;

    void ensureLoadedLocked() const;
    void loadLocked(const std::string& path) const;
    template <typename T>
    T getValue(const std::string& key, const T& def) const;
    void setValue(const std::string& key, Value value);

    using Changes = std::map<std::string, std::optional<Value>>;  // nullopt: removed

    // The file a flush writes: the settings path, or the target of a symbolic link at it.
    std::string writePathLocked() const;
    bool writeMerged(const std::string& path, const Changes& changes, bool cleared,
                     std::map<std::string, Value>* merged, std::string* error);

    mutable std::mutex mutex_;  // guards everything below
    std::mutex flushMutex_;     // one flush at a time, in the order their snapshots were taken
    mutable bool loaded_ = false;
    mutable bool unsaveable_ = false;  // a directory or a read-only file stands at the path
    mutable std::string path_;
    mutable std::map<std::string, Value> values_;
    mutable Changes changes_;     // what this store changed since its last flush
    mutable bool cleared_ = false;  // clear() since the last flush: the file's values go too
};

}  // namespace eng
