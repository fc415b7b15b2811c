// Building blocks shared by the desktop view's adverts and its parental gate: text, boxes, the
// "AD" badge and close buttons, in one soft palette that is easy on children's eyes.
#pragma once

#include <functional>
#include <string>

#include "app/DesktopViewTapArea.h"
#include "engine/scene/Label.h"

namespace app::parts {

// The palette: pale sea colours, dark ink, a sunny badge.
inline constexpr eng::Color4B kPanel{255, 253, 246, 255};
inline constexpr eng::Color4B kAdvertBack{214, 240, 238, 255};
inline constexpr eng::Color4B kShade{20, 40, 60, 150};
inline constexpr eng::Color4B kBadge{255, 214, 102, 255};
inline constexpr eng::Color4B kButton{140, 200, 230, 255};
inline constexpr eng::Color4B kButtonDone{190, 200, 205, 255};
inline constexpr eng::Color4B kClose{120, 130, 150, 255};
inline constexpr eng::Color3B kInk{40, 52, 70};
inline constexpr eng::Color3B kWhite{255, 255, 255};

// Every button of the host's views is at least this big (about 50 dp on a phone).
inline constexpr float kMinButtonSize = 100;
inline constexpr float kCloseSize = kMinButtonSize;

// A label centred at `centre` of the parent; wraps at wrapWidth when it is above 0.
eng::Label* addText(eng::Node* parent, const std::string& text, float size, eng::Vec2 centre,
                    eng::Color3B colour = kInk, float wrapWidth = 0);
// A box with its bottom left corner at `origin`; a button when onTap is given, else a blocker.
DesktopViewTapArea* addBox(eng::Node* parent, eng::Color4B colour, eng::Rect rect,
                           std::function<void()> onTap = {});
// The yellow "AD" badge with its bottom left corner at `origin`.
void addBadge(eng::Node* parent, eng::Vec2 origin, float height);
// An "X" button in the top right corner of the box.
DesktopViewTapArea* addCloseButton(eng::Node* box, std::function<void()> onTap);

}  // namespace app::parts
