// What every fuzz target shares: a check that stops the run like a crash, so the fuzzer keeps the
// input, and a scratch directory for targets whose parser reads files.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

// A property of the parser's output that must hold for every input.
#define FUZZ_CHECK(cond, what)                                                            \
    do {                                                                                  \
        if (!(cond)) {                                                                    \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", what, __FILE__, __LINE__); \
            std::abort();                                                                 \
        }                                                                                 \
    } while (0)

// A directory of this process's own, made on first use.
inline const std::filesystem::path& fuzzScratchDir() {
    static const std::filesystem::path dir = [] {
        std::filesystem::path p = std::filesystem::temp_directory_path() /
                                  ("pelorin-fuzz-" + std::to_string(static_cast<long>(getpid())));
        std::filesystem::create_directories(p);
        return p;
    }();
    return dir;
}
