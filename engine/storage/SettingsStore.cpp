#include "engine/storage/SettingsStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "engine/base/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsFormat.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

enum class ReadResult { Ok, Missing, Failed };

ReadResult readWholeFile(const std::string& path, std::string* text, std::string* error) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return ec ? (*error = ec.message(), ReadResult::Failed) : ReadResult::Missing;
    if (!fs::is_regular_file(path, ec)) return *error = "not a regular file", ReadResult::Failed;
    std::ifstream in(path, std::ios::binary);
    if (!in) return *error = std::strerror(errno), ReadResult::Failed;
    std::ostringstream buf;
    buf << in.rdbuf();
    if (in.bad()) return *error = "read error", ReadResult::Failed;
    *text = buf.str();
    return ReadResult::Ok;
}

// "settings.txt.broken-20240131-142501", with a counter when that name is taken.
std::string asideName(const std::string& path) {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::string base = path + ".broken-" + stamp;
    std::string name = base;
    std::error_code ec;
    for (int n = 1; fs::exists(name, ec); ++n) name = base + "-" + std::to_string(n);
    return name;
}

// The first three problems of a file, for its log line.
std::string summary(const std::vector<std::string>& problems) {
    std::string why;
    for (size_t i = 0; i < problems.size() && i < 3; ++i) why += (i ? "; " : "") + problems[i];
    if (problems.size() > 3) why += "; ...";
    return why;
}

// Keeps a copy of a file whose bad lines were dropped, beside it.
void copyAside(const std::string& path, const std::vector<std::string>& problems) {
    std::string aside = asideName(path);
    std::string why = summary(problems);
    std::error_code ec;
    fs::copy_file(path, aside, ec);
    if (ec) {
        logf("settings: '%s' has lines that do not read (%s): kept the rest; could not keep a copy at '%s' (%s)",
             path.c_str(), why.c_str(), aside.c_str(), ec.message().c_str());
    } else {
        logf("settings: '%s' has lines that do not read (%s): kept the rest and a copy at '%s'", path.c_str(),
             why.c_str(), aside.c_str());
    }
}

// An exclusive lock on "<file>.lock" for the time of a flush; other processes flushing the same
// file wait. The lock goes with the process if it dies.
class FileLock {
public:
    explicit FileLock(const std::string& file) {
        fd_ = ::open((file + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ >= 0) {
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
        }
    }
    ~FileLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int fd_ = -1;
};

}  // namespace

SettingsStore& SettingsStore::instance() {
    static SettingsStore store;
    return store;
}

void SettingsStore::open(const std::string& path) {
    // A flush in progress would put the old file's values back over the new ones when it ends.
    std::lock_guard<std::mutex> flushLock(flushMutex_);
    std::lock_guard<std::mutex> lock(mutex_);
    path_ = path;
    loadLocked(path);
}

std::string SettingsStore::path() const {
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoadedLocked();
    return path_;
}

void SettingsStore::ensureLoadedLocked() const {
    if (loaded_) return;
    if (path_.empty()) path_ = FileUtils::instance().writableDir() + "/" + kDefaultFileName;
    loadLocked(path_);
}

void SettingsStore::loadLocked(const std::string& path) const {
    loaded_ = true;
    unsaveable_ = false;
    values_.clear();
    changes_.clear();
    cleared_ = false;
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    if (fs::is_directory(status)) {
        unsaveable_ = true;
        logf("settings: '%s' is a directory, not a settings file; left alone, settings will not be saved",
             path.c_str());
        return;
    }
    // A file without a write bit is read-only for everybody, root included: the user made it so.
    if (fs::exists(status) && (::access(path.c_str(), W_OK) != 0 ||
                               (status.permissions() & (fs::perms::owner_write | fs::perms::group_write |
                                                        fs::perms::others_write)) == fs::perms::none)) {
        unsaveable_ = true;
        logf("settings: '%s' is read-only; left alone, settings will not be saved", path.c_str());
    }
    if (!unsaveable_) removeStaleTemporaries(writePathLocked());
    std::string text, error;
    switch (readWholeFile(path, &text, &error)) {
        case ReadResult::Missing:
            return;
        case ReadResult::Failed:
            logf("settings: cannot read '%s': %s; starting empty", path.c_str(), error.c_str());
            return;
        case ReadResult::Ok:
            break;
    }
    settings_format::LenientRead read = settings_format::readLenient(text);
    values_ = std::move(read.values);
    if (read.problems.empty()) return;
    if (unsaveable_) {
        // Never rewritten, so the file itself keeps what did not read.
        logf("settings: '%s' has lines that do not read (%s): kept the rest", path.c_str(),
             summary(read.problems).c_str());
    } else {
        copyAside(path, read.problems);
    }
}

std::string SettingsStore::writePathLocked() const {
    // A link to a link is followed to the end; a loop of links is left to fail on write.
    fs::path at = path_;
    constexpr int kMaxLinks = 40;
    for (int i = 0; i < kMaxLinks; ++i) {
        std::error_code ec;
        if (!fs::is_symlink(at, ec)) break;
        fs::path target = fs::read_symlink(at, ec);
        if (ec) break;
        at = target.is_relative() ? at.parent_path() / target : target;
    }
    return at.string();
}

template <typename T>
T SettingsStore::getValue(const std::string& key, const T& def) const {
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoadedLocked();
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const T* v = std::get_if<T>(&it->second);
    return v ? *v : def;
}

void SettingsStore::setValue(const std::string& key, Value value) {
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoadedLocked();
    changes_[key] = value;
    values_[key] = std::move(value);
}

bool SettingsStore::getBool(const std::string& key, bool def) const { return getValue<bool>(key, def); }
int SettingsStore::getInt(const std::string& key, int def) const { return getValue<int>(key, def); }
float SettingsStore::getFloat(const std::string& key, float def) const { return getValue<float>(key, def); }
std::string SettingsStore::getString(const std::string& key, const std::string& def) const {
    return getValue<std::string>(key, def);
}

void SettingsStore::setBool(const std::string& key, bool value) { setValue(key, value); }
void SettingsStore::setInt(const std::string& key, int value) { setValue(key, value); }
void SettingsStore::setFloat(const std::string& key, float value) { setValue(key, value); }
void SettingsStore::setString(const std::string& key, const std::string& value) { setValue(key, value); }

bool SettingsStore::has(const std::string& key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoadedLocked();
    return values_.count(key) != 0;
}

void SettingsStore::remove(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoadedLocked();
    values_.erase(key);
    changes_[key] = std::nullopt;
}

bool SettingsStore::flush() {
    // The snapshot is taken under the flush lock, so flushes reach the disk in the order their
    // snapshots were taken and a later flush never puts older values back.
    std::lock_guard<std::mutex> flushLock(flushMutex_);
    Changes changes;
    bool cleared = false;
    std::string path;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ensureLoadedLocked();
        if (unsaveable_) return false;
        changes.swap(changes_);
        std::swap(cleared, cleared_);
        path = writePathLocked();
    }
    std::map<std::string, Value> merged;
    std::string error;
    bool ok = writeMerged(path, changes, cleared, &merged, &error);
    std::lock_guard<std::mutex> lock(mutex_);
    if (!ok) {
        // Keep the changes for a later flush; newer ones made meanwhile win.
        changes.merge(changes_);
        for (auto& [key, value] : changes_) changes[key] = value;
        changes_.swap(changes);
        cleared_ = cleared_ || cleared;
        logf("settings: cannot save '%s': %s", path.c_str(), error.c_str());
        return false;
    }
    // The store now sees what other processes flushed, under its own changes since the snapshot.
    if (!cleared_) {
        for (const auto& [key, change] : changes_) {
            if (change) merged[key] = *change;
            else merged.erase(key);
        }
        values_ = std::move(merged);
    }
    return true;
}

bool SettingsStore::writeMerged(const std::string& path, const Changes& changes, bool cleared,
                                std::map<std::string, Value>* merged, std::string* error) {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    FileLock lock(path);
    std::string text, readError;
    if (!cleared) {
        switch (readWholeFile(path, &text, &readError)) {
            case ReadResult::Ok:
                *merged = settings_format::readLenient(text).values;
                break;
            case ReadResult::Missing:
                break;
            case ReadResult::Failed:
                // Writing now would erase whatever the file holds that this store never saw.
                *error = "cannot read it back first: " + readError;
                return false;
        }
    }
    for (const auto& [key, change] : changes) {
        if (change) (*merged)[key] = *change;
        else merged->erase(key);
    }
    return writeFileAtomically(path, settings_format::write(*merged), error);
}

void SettingsStore::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoadedLocked();
    values_.clear();
    changes_.clear();
    cleared_ = true;
}

}  // namespace eng
