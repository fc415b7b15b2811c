// The shapes of the thumbnail strips, one row per kind of strip, and the two strip previews.
//
// A strip is a scroll view on its panel, anchored at its middle. Thumbnails stand in one row along
// the strip: the first at `first` (plus half its own length when `firstAfterHalf`), each next one
// a thumbnail length plus `gap` further on, every position truncated to whole units; across the
// strip they stand at half its thickness plus `acrossOffset`. The inner container is as long as
// the position after the last thumbnail less `innerTrim` (the scroll view raises it to the view).
//
// Reachability: a sub strip (first = half + 25, gap 25, trim 74) shows its last thumbnail whole
// only when thumbnails are at least 98 long; the nail popup's main strip (92, 40, 72) needs 64.
#pragma once

#include "engine/Engine.h"
#include "engine/scene/ScrollView.h"

struct ThumbStrip {
    eng::ScrollDirection direction = eng::ScrollDirection::Horizontal;
    eng::Size sizeScale{1, 1};  // view size = panel size × sizeScale + sizeAdd
    eng::Size sizeAdd;
    eng::Vec2 shownOffset;      // where the strip shows: the panel's centre + shownOffset
    float first = 0;            // the first thumbnail's centre along the strip ...
    bool firstAfterHalf = false;  // ... plus half the first thumbnail's length
    float gap = 0;              // next = previous + thumbnail length + gap
    float acrossOffset = 0;     // across the strip: half its thickness + acrossOffset
    float innerTrim = 0;        // inner length = position after the last thumbnail - innerTrim
};

// A strip's first look at its items: to the far end (right, or bottom for a vertical strip), then,
// after `hold` seconds counted from the start on the screen's timer node, back to the start.
struct StripPreview {
    float toFarEnd;
    float hold;
    float back;
};

namespace ThumbStrips {

using eng::ScrollDirection;

// When a screen first shows its first strip, and when a strip is opened for the first time.
inline constexpr StripPreview kSetUpPreview{0.2f, 0.5f, 1.0f};
inline constexpr StripPreview kFirstOpenPreview{0.1f, 0.1f, 1.0f};

// Nail popup: both strips across the two bottom panels.
inline constexpr ThumbStrip kNailMain{ScrollDirection::Horizontal, {1, 1}, {-40, 0}, {0, 0}, 92, false, 40, 0, 72};
inline constexpr ThumbStrip kNailSub{ScrollDirection::Horizontal, {1, 1}, {-40, 0}, {0, 0}, 25, true, 25, 0, 74};

// The tall panel at the left edge (make-up, dress-up, the hair ornaments): items stack upwards.
inline constexpr ThumbStrip kSideSub{ScrollDirection::Vertical, {1, 1}, {0, -136}, {-15, -30}, 25, true, 25, 0, 74};

// Make-up's category strip: twice as tall as its panel, raised 50 above its centre.
inline constexpr ThumbStrip kMakeupMain{ScrollDirection::Horizontal, {1, 2}, {0, 0}, {0, 50}, 160, false, 60, 0, 92};

// Dress-up's category strip.
inline constexpr ThumbStrip kDressupMain{ScrollDirection::Horizontal, {1, 1}, {-120, 0}, {0, -20}, 74, false, 22, 0, 54};

// Room decoration: the category strip's thumbnails sit 20 below its middle; the item strip shows
// 20 below its panel's centre.
inline constexpr ThumbStrip kRoomMain{ScrollDirection::Horizontal, {1, 1}, {-120, 0}, {0, 0}, 74, false, 22, -20, 54};
inline constexpr ThumbStrip kRoomSub{ScrollDirection::Horizontal, {1, 1}, {-120, 0}, {0, -20}, 25, true, 25, 0, 74};

}  // namespace ThumbStrips
