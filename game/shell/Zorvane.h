// The ad SDK's bridge class on the host: banners, interstitials, the rectangle banner, the rewarded
// video, the more-apps page, icon and overlay adverts, and the slot of the reward listener.
// Every call is fire-and-forget from the main thread; a host without the method ignores it.
#pragma once

#include <string>

#include "game/shell/ZorvaneRewardListener.h"

// Where the rectangle banner goes, as the host reads the code (the game only uses 1).
using rectangleBannerPostion = int;

class Zorvane {
public:
    static void showBannerAdsTop();
    static void showBannerAdsBottom();
    static void hideBannerAds();
    static void showInterstitialAds();
    static void showRectangleBanner(rectangleBannerPostion pos);
    static void hideRectangleBanner();
    static void showRewardAds();
    static void showMoreApps();
    // The banner's height as the host reports it; 0 when its answer is not a number.
    static int getBannerHeight();
    static bool isIconADLoaded();
    static bool isOverlayADLoaded();
    static void ShowOverlayAD();
    // Shows the icon advert over the design rectangle (x, y, width, height) and puts an invisible
    // placeholder there that swallows the touches the advert covers.
    static void showIconAd(float x, float y, float width, float height);
    // Takes the icon advert and its placeholder away.
    static void hideIconAd();

    static void setZorvaneRewardListener(ZorvaneRewardListener* listener);
    static void removeZorvaneRewardListener();

    // The host's answers, read as the game reads them: a decimal number after leading white
    // space (0 when there is none), and a status that is loaded exactly when it is "YES".
    static int parseBannerHeight(const std::string& text);
    static bool isYes(const std::string& status);
};
