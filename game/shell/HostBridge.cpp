/*
 * Takes calls from the host platform into the game. callNative looks up a class and method name in
 * a table and runs the matching entry. Pause, resume and listener events are handed to the
 * director for the main thread, while settings are written at once on the calling thread.
 */
#include "game/shell/HostBridge.h"

#include "engine/base/Log.h"
#include "engine/host/HostClasses.h"
#include "engine/scene/Director.h"
#include "engine/storage/SettingsStore.h"

namespace {

void onMainThread(std::function<void()> work) { eng::Director::instance().runOnMainThread(std::move(work)); }

void storeAndFlush(const std::string& key) {
    eng::SettingsStore& store = eng::SettingsStore::instance();
    store.setBool(key, true);
    store.flush();
}

// The listener is read when the work runs, so one removed in the meantime is not called.
void tellListener(void (ZorvaneRewardListener::*event)()) {
    // The member pointer is captured by value, since the work may run after this function has
    // returned.
    onMainThread([event] {
        if (zorvaneRewardListener) (zorvaneRewardListener->*event)();
    });
}

// A missing or non-string first argument gives an empty string, which RewardPurchased logs and
// ignores.
std::string stringArg(const std::vector<eng::HostValue>& args) {
    auto* s = args.empty() ? nullptr : std::get_if<std::string>(&args[0]);
    return s ? *s : std::string();
}

}  // namespace

void HostBridge::Pause() {
    onMainThread([] { eng::Director::instance().pause(); });
}

void HostBridge::Resume() {
    onMainThread([] { eng::Director::instance().resume(); });
}

void HostBridge::RewardPurchased(const char* key) {
    if (!key || !*key) {
        eng::logf("host bridge: RewardPurchased without a key; ignored");
        return;
    }
    storeAndFlush(key);
}

void HostBridge::ZorvaneOnRewardADLoaded() { tellListener(&ZorvaneRewardListener::OnRewardADLoaded); }

void HostBridge::ZorvaneOnRewardAdFailedToLoad() {
    tellListener(&ZorvaneRewardListener::OnRewardAdFailedToLoad);
}

// The flag is stored before the listener is told, so the reward is kept even when no listener is
// set.
void HostBridge::ZorvaneOnUserEarnedReward() {
    // A flag, not a count: two rewards before the level screen looks leave one pending.
    storeAndFlush(kWatchAdShowSuccessFully);
    tellListener(&ZorvaneRewardListener::OnUserEarnedReward);
}

bool HostBridge::callNative(const std::string& className, const std::string& method,
                            const std::vector<eng::HostValue>& args) {
    struct Native {
        const char* className;
        const char* method;
        void (*call)(const std::vector<eng::HostValue>&);
    };
    // The lambdas capture nothing, which lets them convert to the plain function pointer in
    // Native.
    static const Native kNatives[] = {
        {eng::kAdActivityClass, "Pause", [](const auto&) { Pause(); }},
        {eng::kAdActivityClass, "Resume", [](const auto&) { Resume(); }},
        {eng::kHostActivityClass, "RewardPurchased",
         [](const auto& a) { RewardPurchased(stringArg(a).c_str()); }},
        {eng::kRewardVideoClass, "ZorvaneOnRewardADLoaded", [](const auto&) { ZorvaneOnRewardADLoaded(); }},
        {eng::kRewardVideoClass, "ZorvaneOnRewardAdFailedToLoad",
         [](const auto&) { ZorvaneOnRewardAdFailedToLoad(); }},
        {eng::kRewardVideoClass, "ZorvaneOnUserEarnedReward",
         [](const auto&) { ZorvaneOnUserEarnedReward(); }},
    };
    // Both names must match exactly. True means an entry was found and called, not that it had an
    // effect: RewardPurchased with no arguments stores nothing and still returns true.
    for (const Native& n : kNatives) {
        if (className == n.className && method == n.method) {
            n.call(args);
            return true;
        }
    }
    return false;
}
