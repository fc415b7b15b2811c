// The game's side of the host boundary: what the host's Java classes may call back (the incoming
// natives, exported for the JVM in HostBridgeJni.cpp), and everything the game calls out.
//
// The host calls the natives from threads of its own. Their settings work runs at once (the store
// is thread-safe); pausing, resuming and the reward listener are handed to the engine's main
// thread and run at the start of the next frame.
#pragma once

#include <string>
#include <vector>

#include "engine/host/Host.h"
#include "game/shell/Zorvane.h"
#include "game/shell/ZorvaneRewardListener.h"
#include "game/shell/demoClass.h"

// Set when a rewarded video ended with its reward; the level screen consumes it.
inline constexpr const char* kWatchAdShowSuccessFully = "WatchAdShowSuccessFully";

class HostBridge {
public:
    // --- the ad activity
    static void Pause();
    static void Resume();
    // --- the host activity: stores the named reward flag (a null or empty key is ignored)
    static void RewardPurchased(const char* key);
    // --- the ad SDK's rewarded video
    static void ZorvaneOnRewardADLoaded();
    static void ZorvaneOnRewardAdFailedToLoad();
    static void ZorvaneOnUserEarnedReward();

    // Calls the native of that host class by name, as the JVM would (the desktop host's way in).
    // False when the class has no such native.
    static bool callNative(const std::string& className, const std::string& method,
                           const std::vector<eng::HostValue>& args);
};
