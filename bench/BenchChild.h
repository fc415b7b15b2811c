// Benchmarks that measure a whole process (peak memory, start-up) run themselves again as a child
// with a mode argument and read what it prints.
#pragma once

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

namespace benchchild {

struct Output {
    std::vector<std::string> lines;
    double firstLineMs = -1;  // from the spawn to the child's first line
    int status = -1;
};

// Runs this program again with the arguments; its stdout comes back line by line.
inline Output run(const std::vector<std::string>& args) {
    Output out;
    int fds[2];
    if (pipe(fds) != 0) return out;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<std::string> all{"/proc/self/exe"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    auto t0 = std::chrono::steady_clock::now();
    int rc = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return out;
    }
    std::string line;
    char c;
    while (read(fds[0], &c, 1) == 1) {
        if (c != '\n') {
            line += c;
            continue;
        }
        if (out.firstLineMs < 0)
            out.firstLineMs =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        out.lines.push_back(line);
        line.clear();
    }
    close(fds[0]);
    waitpid(pid, &out.status, 0);
    return out;
}

// The process's peak resident memory so far, in MB: the high-water mark of its own memory map
// (VmHWM). getrusage's ru_maxrss would not do for a child: posix_spawn's child shares the parent's
// memory until it execs, and the kernel carries that peak over the exec.
inline double peakRssMb() {
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        long kb = -1;
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) break;
        std::fclose(f);
        if (kb >= 0) return kb / 1024.0;
    }
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;
}

}  // namespace benchchild
