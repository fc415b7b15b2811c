/*
 * Maps asset names to paths and settles where user data goes. Asset lookup is string work in
 * fullPath; assetExists then asks the disk about the result. The data directory is chosen lazily
 * by writableDir and kept for later calls. Two mutexes guard separate state: one the reported
 * names, the other the data directory and its last warning.
 */
#include "engine/storage/FileUtils.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"

namespace eng {

FileUtils& FileUtils::instance() {
    static FileUtils fu;
    return fu;
}

void FileUtils::setAssetDir(const std::string& dir) {
    assetDir_ = dir;
    std::lock_guard<std::mutex> lock(reportedMutex_);
    reported_.clear();
}

bool FileUtils::reportOnce(const std::string& name) {
    std::lock_guard<std::mutex> lock(reportedMutex_);
    return reported_.insert(name).second;
}

std::string FileUtils::fullPath(const std::string& name) const {
    // Two dots anywhere are refused, so "a..b.png" gives "" just as "../b.png" does; assetExists
    // takes "" as not found.
    if (name.empty() || name[0] == '/' || name.find("..") != std::string::npos) return {};
    if (assetDir_.empty()) return name;
    return assetDir_ + "/" + name;
}

bool FileUtils::assetExists(const std::string& name) const {
    std::string path = fullPath(name);
    if (path.empty()) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

void FileUtils::setWritableDir(const std::string& dir) {
    std::lock_guard<std::mutex> lock(writableMutex_);
    writableDir_ = dir;
}

std::string FileUtils::writableDir() {
    std::lock_guard<std::mutex> lock(writableMutex_);
    // Empty means not chosen yet, and a variable set to nothing counts as unset.
    if (writableDir_.empty()) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        if (xdg && *xdg)
            writableDir_ = std::string(xdg) + "/pelorin";
        else if (home && *home)
            writableDir_ = std::string(home) + "/.local/share/pelorin";
        else
            writableDir_ = "./pelorin-data";
    }
    // Runs on every call, so a directory deleted meanwhile is made again. An existing one sets no
    // error, and on failure the path is still returned.
    std::error_code ec;
    std::filesystem::create_directories(writableDir_, ec);
    if (ec && warnedFor_ != writableDir_) {
        warnedFor_ = writableDir_;
        logf("storage: cannot create the data directory '%s': %s (--data-dir DIR chooses another)",
             writableDir_.c_str(), ec.message().c_str());
    }
    return writableDir_;
}

}  // namespace eng
