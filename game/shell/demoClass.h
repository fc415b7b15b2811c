// The host activity and the ad activity: share, rate, links, the back key, the rewarded video and
// the full-screen advert, and the reward flags the host names. Main thread only.
#pragma once

class demoClass {
public:
    // Saves the shared screenshot ("Image_Save.png" in the writable directory), then asks the
    // host to share it by that file name, even when the picture could not be saved.
    static void ShareScreen();
    static void openRateGame();
    static void openURL(const char* url);
    static void keyBackPressed();
    // The rewarded video of the ad activity; the text names the reward.
    static void ShowRewardVideo(const char* text);
    static void ShowFullScreenAd();
    // The reward flag the host stored under key; false when absent.
    static bool checkReward(const char* key);
};
