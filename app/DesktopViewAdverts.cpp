/*
 * Keeps the nodes under one root in step with the advert board by comparing snapshots. update()
 * reads the board and the screen into a Shown value and, when it differs from the last one,
 * build() throws all the nodes away and draws them anew. Nothing is patched in place, so no
 * pointer to an advert node may be kept across an update. The close buttons change the board first
 * and then call update(), which makes the advert disappear through the same path.
 */
#include "app/DesktopViewAdverts.h"

#include <algorithm>

#include "app/DesktopViewParts.h"
#include "engine/scene/Director.h"

namespace app {

using namespace parts;

namespace {

constexpr float kBadgeHeight = 56;
constexpr float kMargin = 20;
constexpr float kOverlayWidth = 600;
constexpr float kOverlayHeight = 460;
// The rectangle's top edge below the screen's top. The game shows it over its exit popup and its
// loading screen, whose text, buttons and bar all lie in the lower part of the screen.
constexpr float kRectangleTop = 40;
constexpr eng::Color4B kVideoBack{70, 110, 140, 255};

eng::Rect centred(eng::Size visible, float width, float height) {
    return {(visible.width - width) / 2, (visible.height - height) / 2, width, height};
}

// A framed advert panel: the badge top left and "Advert" under it.
DesktopViewTapArea* addPanel(eng::Node* root, eng::Rect rect, const char* body) {
    // Children are placed relative to the frame, not the screen. The inner box is 8 units smaller
    // on each side, and what stays visible of the frame forms the border.
    DesktopViewTapArea* frame = addBox(root, kAdvertBack, rect);
    addBox(frame, kPanel, {8, 8, rect.size.width - 16, rect.size.height - 16});
    // In a panel 450 high the badge's lower edge is at 450 - 20 - 56 = 374, which leaves 20 units
    // above it.
    addBadge(frame, {kMargin, rect.size.height - kMargin - kBadgeHeight}, kBadgeHeight);
    addText(frame, "Advert", 48, {rect.size.width / 2, rect.size.height * 0.62f});
    addText(frame, body, 30, {rect.size.width / 2, rect.size.height * 0.32f}, kInk,
            rect.size.width - 2 * kMargin);
    return frame;
}

}  // namespace

// The values must follow the order of Shown's fields: the three flags in a row are all bool, so
// swapping two would still compile. Visible size and scale belong to the snapshot because the
// layout is computed from them; a resized window thus causes a redraw even when the board is
// unchanged.
DesktopViewAdverts::Shown DesktopViewAdverts::shownBy(const eng::AdBoard& board) {
    eng::Director& d = eng::Director::instance();
    return {
        board.banner(),         board.rectangle(),          board.icon(),       board.interstitialShowing(),
        board.overlayShowing(), board.rewardVideoShowing(), d.getVisibleSize(), d.getContentScale()};
}

bool DesktopViewAdverts::update(eng::AdBoard& board) {
    Shown now = shownBy(board);
    // shown_ is empty before the first call, so that call builds even for a board with nothing on
    // it. A true result tells DesktopView to apply the draw order, which fresh nodes do not
    // inherit.
    if (shown_ && *shown_ == now) return false;
    build(board, now);
    return true;
}

void DesktopViewAdverts::clear() {
    root_->removeAllChildren();
    // The snapshot becomes a default one rather than an empty optional, so the next update()
    // compares the board with "no adverts" and draws again whatever it still shows.
    shown_ = Shown{};
}

void DesktopViewAdverts::build(eng::AdBoard& board, const Shown& s) {
    root_->removeAllChildren();
    shown_ = s;
    // The order of these calls is the stacking order, as later siblings are drawn over earlier
    // ones: the full-screen adverts come last and cover the banner, rectangle and icon.
    if (s.banner != eng::BannerPlace::None) addBanner(s.banner, s.visible);
    if (s.rectangle) addRectangle(s.visible);
    if (s.icon) addIcon(*s.icon, s.pixelsPerUnit);
    if (s.overlay) addOverlay(board, s.visible);
    if (s.interstitial) addInterstitial(board, s.visible);
    if (s.rewardVideo) addRewardVideo(s.visible);
}

void DesktopViewAdverts::addBanner(eng::BannerPlace place, eng::Size visible) {
    float h = eng::AdBoard::kBannerHeight;
    // Anything but Top lands at the bottom; None never gets here because build() filters it out.
    float y = place == eng::BannerPlace::Top ? visible.height - h : 0;
    DesktopViewTapArea* strip = addBox(root_, kAdvertBack, {0, y, visible.width, h});
    strip->setName(place == eng::BannerPlace::Top ? "banner top" : "banner bottom");
    addBadge(strip, {kMargin, (h - kBadgeHeight) / 2}, kBadgeHeight);
    // The text is moved right of the middle by the badge's height, to make room for the badge at
    // the left end.
    addText(strip, "Advert: a banner would show here", 28, {visible.width / 2 + kBadgeHeight, h / 2});
}

void DesktopViewAdverts::addRectangle(eng::Size visible) {
    // The game only ever asks for position 1; every code is drawn at the top, in the middle.
    eng::Rect rect{(visible.width - kRectangleWidth) / 2, visible.height - kRectangleTop - kRectangleHeight,
                   kRectangleWidth, kRectangleHeight};
    DesktopViewTapArea* box = addPanel(root_, rect, "A rectangle advert would show here.");
    box->setName("rectangle");
}

void DesktopViewAdverts::addIcon(const eng::PixelRect& px, float pixelsPerUnit) {
    // The board gives the icon in pixels, the nodes use design units: 120 pixels at a scale of 1.5
    // become 80 units. A scale of zero or less counts as 1, which avoids dividing by zero.
    float scale = pixelsPerUnit > 0 ? pixelsPerUnit : 1;
    eng::Rect rect{px.left / scale, px.bottom / scale, px.width / scale, px.height / scale};
    DesktopViewTapArea* icon = addBox(root_, kBadge, rect);
    icon->setName("icon");
    float side = std::min(rect.size.width, rect.size.height);
    // The lettering follows the shorter side but never drops below 12: a side of 80 gives 32, a
    // side of 20 would give 8 and gets 12.
    addText(icon, "AD", std::max(12.0f, side * 0.4f), {rect.size.width / 2, rect.size.height / 2});
}

void DesktopViewAdverts::addOverlay(eng::AdBoard& board, eng::Size visible) {
    DesktopViewTapArea* shade = addBox(root_, kShade, {0, 0, visible.width, visible.height});
    shade->setName("overlay");
    // The shade starts at the screen's origin, so a rectangle worked out for the screen also fits
    // as its child. On 768 x 1024 the box starts at (84, 282).
    DesktopViewTapArea* box = addPanel(shade, centred(visible, kOverlayWidth, kOverlayHeight),
                                       "An overlay advert would show here.");
    // update() deletes this very button while its handler runs; DesktopViewLayer::touchEnded()
    // holds a reference to the area until tap() returns. The board is captured by reference and
    // must outlive the nodes.
    addCloseButton(box, [this, &board] {
        board.closeOverlay();
        update(board);
    });
}

void DesktopViewAdverts::addInterstitial(eng::AdBoard& board, eng::Size visible) {
    DesktopViewTapArea* page = addBox(root_, kAdvertBack, {0, 0, visible.width, visible.height});
    page->setName("interstitial");
    addBox(page, kPanel, {kMargin, kMargin, visible.width - 2 * kMargin, visible.height - 2 * kMargin});
    addBadge(page, {2 * kMargin, visible.height - 2 * kMargin - kBadgeHeight}, kBadgeHeight);
    addText(page, "Advert", 72, {visible.width / 2, visible.height * 0.6f});
    addText(page, "A full-screen advert would show here. It goes by itself after 3 seconds, or tap the X.",
            32, {visible.width / 2, visible.height * 0.45f}, kInk, visible.width - 8 * kMargin);
    DesktopViewTapArea* close = addCloseButton(page, [this, &board] {
        board.closeInterstitial();
        update(board);
    });
    // The button was placed against the page's corner, but the light panel is inset by kMargin.
    // Moving it by the same amount puts it inside the panel's corner.
    close->setPosition(close->getPosition() - eng::Vec2{kMargin, kMargin});
}

void DesktopViewAdverts::addRewardVideo(eng::Size visible) {
    // There is no close button here: the page goes when an update() finds that the board no longer
    // shows the video.
    DesktopViewTapArea* page = addBox(root_, kVideoBack, {0, 0, visible.width, visible.height});
    page->setName("reward video");
    addBadge(page, {2 * kMargin, visible.height - 2 * kMargin - kBadgeHeight}, kBadgeHeight);
    addText(page, "Advert", 72, {visible.width / 2, visible.height * 0.6f}, kWhite);
    addText(page, "A short video would play here. The reward comes when it ends.", 32,
            {visible.width / 2, visible.height * 0.45f}, kWhite, visible.width - 8 * kMargin);
}

}  // namespace app
