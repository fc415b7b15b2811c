// The desktop host's placeholder adverts: which of them would be on screen now. The board only
// decides; a view supplied by the desktop program draws it (see DesktopHost::onAdsChanged).
#pragma once

#include <optional>

namespace eng {

enum class BannerPlace { None, Top, Bottom };

// A rectangle in whole screen pixels, origin bottom left.
struct PixelRect {
    int left = 0;
    int bottom = 0;
    int width = 0;
    int height = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

class AdBoard {
public:
    // How long a full-screen advert stays before it goes by itself.
    static constexpr float kFullScreenSeconds = 3;
    // Height of the banner strip in design units.
    static constexpr int kBannerHeight = 100;

    void showBanner(BannerPlace place) { banner_ = place; }
    void hideBanner() { banner_ = BannerPlace::None; }
    BannerPlace banner() const { return banner_; }

    // The rectangle box; the code says where (the game only uses 1).
    void showRectangle(int position) { rectangle_ = position; }
    void hideRectangle() { rectangle_.reset(); }
    std::optional<int> rectangle() const { return rectangle_; }

    // The full-screen interstitial: closable, gone after kFullScreenSeconds.
    void showInterstitial() { interstitialLeft_ = kFullScreenSeconds; }
    void closeInterstitial() { interstitialLeft_ = 0; }
    bool interstitialShowing() const { return interstitialLeft_ > 0; }

    // The overlay ("alert") advert: a closable box, gone after kFullScreenSeconds.
    void showOverlay() { overlayLeft_ = kFullScreenSeconds; }
    void closeOverlay() { overlayLeft_ = 0; }
    bool overlayShowing() const { return overlayLeft_ > 0; }

    // The icon advert over the given pixels; an empty rectangle hides it.
    void showIcon(PixelRect rect);
    std::optional<PixelRect> icon() const { return icon_; }

    // The rewarded video's placeholder, shown for the given seconds.
    void showRewardVideo(float seconds) { rewardLeft_ = seconds; }
    bool rewardVideoShowing() const { return rewardLeft_ > 0; }

    // Lets dt seconds of game time pass; true when something went away.
    bool advance(float dt);

private:
    BannerPlace banner_ = BannerPlace::None;
    std::optional<int> rectangle_;
    std::optional<PixelRect> icon_;
    float interstitialLeft_ = 0;
    float overlayLeft_ = 0;
    float rewardLeft_ = 0;
};

}  // namespace eng
