#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef __EMSCRIPTEN__
#include <emscripten/em_asm.h>
#endif

namespace eng {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTempInfix = ".tmp-";

std::string parentDir(const std::string& path) {
    fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// Temporary names carry the pid (so a later run can tell a dead writer's leftovers) and a
// counter (so two stores of one process never share a temporary).
std::string temporaryName(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    return path + kTempInfix + std::to_string(getpid()) + "-" + std::to_string(counter++);
}

bool fail(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
    return false;
}

bool writeAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool fsyncDir(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

bool writeFileAtomically(const std::string& path, const std::string& data, std::string* error) {
    std::string dir = parentDir(path);
    std::error_code ec;
    fs::create_directories(dir, ec);
    std::string tmp = temporaryName(path);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return fail(error, "cannot create '" + tmp + "'");
    if (!writeAll(fd, data) || ::fsync(fd) != 0) {
        bool result = fail(error, "cannot write '" + tmp + "'");
        ::close(fd);
        ::unlink(tmp.c_str());
        return result;
    }
    if (::close(fd) != 0) {
        bool result = fail(error, "cannot close '" + tmp + "'");
        ::unlink(tmp.c_str());
        return result;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        bool result = fail(error, "cannot rename '" + tmp + "' to '" + path + "'");
        ::unlink(tmp.c_str());
        return result;
    }
    // Without this the rename itself may not survive a power loss.
    if (!fsyncDir(dir)) return fail(error, "cannot sync directory '" + dir + "'");
#ifdef __EMSCRIPTEN__
    // In the browser the files live in memory; the page copies them to its persistent storage
    // (IndexedDB), on the main thread, where the file system is.
    MAIN_THREAD_ASYNC_EM_ASM({
        if (Module["pelorinPersist"]) Module["pelorinPersist"]();
    });
#endif
    return true;
}

void removeStaleTemporaries(const std::string& path) {
    fs::path target(path);
    std::string prefix = target.filename().string() + kTempInfix;
    std::error_code ec;
    fs::directory_iterator it(parentDir(path), ec);
    if (ec) return;
    for (const fs::directory_entry& entry : it) {
        std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        pid_t pid = static_cast<pid_t>(std::atol(name.c_str() + prefix.size()));
        if (pid <= 0 || pid == getpid()) continue;
        if (::kill(pid, 0) == 0 || errno != ESRCH) continue;  // its writer may still be at work
        fs::remove(entry.path(), ec);
    }
}

}  // namespace eng
