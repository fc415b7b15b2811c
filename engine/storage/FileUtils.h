// Where files live: the asset directory (read-only, found by file name) and the per-user
// writable directory.
#pragma once

#include <mutex>
#include <set>
#include <string>

namespace eng {

class FileUtils {
public:
    static FileUtils& instance();

    // The directory assets are looked up in. Set at start (the --assets option or the built tree).
    // A new directory also forgets which of its files were reported (see reportOnce).
    void setAssetDir(const std::string& dir);
    const std::string& assetDir() const { return assetDir_; }
    // Full path of an asset by file name (names may contain spaces; no lookup outside the dir:
    // a name with "/.." or an absolute path is refused and gives "").
    std::string fullPath(const std::string& name) const;
    // Whether an asset of that file name exists.
    bool assetExists(const std::string& name) const;
    // Whether a missing or broken asset is reported for the first time since the asset directory
    // was set: every loader logs such a file once, however often the game asks for it again (a
    // picture the cache let go of, an emitter made for every burst). Safe from any thread.
    bool reportOnce(const std::string& name);

    // The writable directory; created when missing (when it cannot be, one log line says why,
    // once for each directory). Defaults to $XDG_DATA_HOME/pelorin or ~/.local/share/pelorin.
    // Safe from any thread (the settings store asks for it from the host's threads).
    void setWritableDir(const std::string& dir);
    std::string writableDir();

private:
    std::string assetDir_;
    std::mutex reportedMutex_;
    std::set<std::string> reported_;
    std::mutex writableMutex_;
    std::string warnedFor_;  // the last directory that could not be made (said once)
    std::string writableDir_;
};

}  // namespace eng
