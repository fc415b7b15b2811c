// The desktop host's placeholder adverts, drawn from its board: a banner strip at the top or the
// bottom, the rectangle box, the icon, the overlay box, the full-screen interstitial and the
// rewarded video's stand-in. Each one is marked "AD" and says it is an advert; nothing moves or
// flashes, and the closable ones have a large close button. They take the touches landing on
// them, so the game below never hears a tap on an advert.
#pragma once

#include <optional>

#include "engine/host/AdBoard.h"
#include "engine/scene/Node.h"

namespace app {

class DesktopViewAdverts {
public:
    // Rectangle box size in design units (a phone's 300 x 250 box).
    static constexpr float kRectangleWidth = 540;
    static constexpr float kRectangleHeight = 450;

    // The adverts are drawn as children of root (owned by the view's layer; this only points).
    explicit DesktopViewAdverts(eng::Node* root) : root_(root) {}

    // Draws the board afresh when what it shows, or the screen, changed since the last call.
    // The close buttons act on the board. True when it redrew.
    bool update(eng::AdBoard& board);
    // Takes every advert off the screen.
    void clear();

private:
    struct Shown {
        eng::BannerPlace banner = eng::BannerPlace::None;
        std::optional<int> rectangle;
        std::optional<eng::PixelRect> icon;
        bool interstitial = false;
        bool overlay = false;
        bool rewardVideo = false;
        eng::Size visible;
        float pixelsPerUnit = 1;
        bool operator==(const Shown&) const = default;
    };
    static Shown shownBy(const eng::AdBoard& board);

    void build(eng::AdBoard& board, const Shown& shown);
    void addBanner(eng::BannerPlace place, eng::Size visible);
    void addRectangle(eng::Size visible);
    void addIcon(const eng::PixelRect& pixels, float pixelsPerUnit);
    void addOverlay(eng::AdBoard& board, eng::Size visible);
    void addInterstitial(eng::AdBoard& board, eng::Size visible);
    void addRewardVideo(eng::Size visible);

    eng::Node* root_;
    std::optional<Shown> shown_;
};

}  // namespace app
