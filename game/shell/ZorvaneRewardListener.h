// Told of the ad SDK's rewarded-video events. The bridge does not own the listener; it is called
// on the engine's main thread, at the start of the frame after the host reported the event.
#pragma once

class ZorvaneRewardListener {
public:
    virtual ~ZorvaneRewardListener() = default;
    virtual void OnRewardADLoaded() = 0;
    virtual void OnRewardAdFailedToLoad() = 0;
    virtual void OnUserEarnedReward() = 0;
};

// The one installed listener (null at load). Main thread only: set and removed through Zorvane,
// read by the reward events when they run on the main thread.
extern ZorvaneRewardListener* zorvaneRewardListener;
