#include "engine/storage/SettingsStore.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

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

void moveAside(const std::string& path, const std::string& why) {
    std::string aside = asideName(path);
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        logf("settings: cannot read '%s': %s; could not move it to '%s' (%s); starting empty", path.c_str(),
             why.c_str(), aside.c_str(), ec.message().c_str());
    } else {
        logf("settings: cannot read '%s': %s; moved it to '%s'; starting empty", path.c_str(), why.c_str(),
             aside.c_str());
    }
}

}  // namespace

SettingsStore& SettingsStore::instance() {
    static SettingsStore store;
    return store;
}

void SettingsStore::open(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    path_ = path;
    loadLocked(path);
}

const std::string& SettingsStore::path() const {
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
    values_.clear();
    removeStaleTemporaries(path);
    std::string text, error;
    switch (readWholeFile(path, &text, &error)) {
        case ReadResult::Missing:
            return;
        case ReadResult::Failed:
            moveAside(path, error);
            return;
        case ReadResult::Ok:
            break;
    }
    if (auto values = settings_format::read(text, &error))
        values_ = std::move(*values);
    else
        moveAside(path, error);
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
}

bool SettingsStore::flush() {
    // The snapshot is taken under the flush lock, so flushes reach the disk in the order their
    // snapshots were taken and a later flush never puts older values back.
    std::lock_guard<std::mutex> flushLock(flushMutex_);
    std::string text, path;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ensureLoadedLocked();
        text = settings_format::write(values_);
        path = path_;
    }
    std::string error;
    if (writeFileAtomically(path, text, &error)) return true;
    logf("settings: cannot save '%s': %s", path.c_str(), error.c_str());
    return false;
}

void SettingsStore::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoadedLocked();
    values_.clear();
}

}  // namespace eng
