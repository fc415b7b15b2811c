// The settings store: a flush of 50 keys (what start-up does three times), and reads by key.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/storage/SettingsFormat.h"
#include "engine/storage/SettingsStore.h"

namespace {

// The process id in the folder name keeps two runs going at once out of each other's files. The
// folder is created here, and each caller removes it when its loop is done.
std::string benchPath() {
    auto dir = std::filesystem::temp_directory_path() / ("pelorin-bench-storage-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return (dir / "settings.txt").string();
}

void fill(eng::SettingsStore& store) {
    for (int i = 0; i < 50; ++i) {
        std::string key = "WatchAdLevel" + std::to_string(i);
        // The remainder spreads the four types over the 50 keys: 13 bools, 13 ints, 12 floats and
        // 12 strings. Key 7, for example, gives 3 and becomes a string.
        switch (i % 4) {
            case 0:
                store.setBool(key, true);
                break;
            case 1:
                store.setInt(key, i * 1000);
                break;
            case 2:
                store.setFloat(key, i * 0.1f);
                break;
            default:
                store.setString(key, "a value with \"quotes\" and <brackets> " + std::to_string(i));
        }
    }
}

// Includes both fsyncs, so it measures the disk as much as the code.
void BM_Flush50Keys(benchmark::State& state) {
    std::string path = benchPath();
    eng::SettingsStore store(path);
    fill(store);
    for (auto _ : state) benchmark::DoNotOptimize(store.flush());
    // Takes the whole per-process folder, not just settings.txt, so nothing written beside it
    // stays behind.
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}
BENCHMARK(BM_Flush50Keys)->Unit(benchmark::kMicrosecond);

// The text alone, without the disk.
void BM_Write50KeysToText(benchmark::State& state) {
    eng::settings_format::Values values;
    // Built once before the timed loop; every value here is a float, unlike the mix from fill().
    for (int i = 0; i < 50; ++i) values["WatchAdLevel" + std::to_string(i)] = i * 0.1f;
    for (auto _ : state) benchmark::DoNotOptimize(eng::settings_format::write(values));
}
BENCHMARK(BM_Write50KeysToText);

void BM_GetBool(benchmark::State& state) {
    std::string path = benchPath();
    eng::SettingsStore store(path);
    fill(store);
    // 12 % 4 is 0, so fill() stored this key as a bool; a new key here must also be a multiple of
    // 4 below 50.
    for (auto _ : state) benchmark::DoNotOptimize(store.getBool("WatchAdLevel12"));
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}
BENCHMARK(BM_GetBool);

}  // namespace

BENCHMARK_MAIN();
