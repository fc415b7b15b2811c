/*
 * Small builders shared by the adverts and the gate. Each one adds its node to the given parent,
 * and positions count from that parent's lower left corner. Boxes take the default depth, text and
 * badges 1 and close buttons 2, so the layers stack rightly whatever the order of the calls.
 */
#include "app/DesktopViewParts.h"

namespace app::parts {

namespace {

constexpr const char* kFont = "DejaVuSans-Bold.ttf";
constexpr float kCloseMargin = 12;

}  // namespace

eng::Label* addText(eng::Node* parent, const std::string& text, float size, eng::Vec2 centre,
                    eng::Color3B colour, float wrapWidth) {
    eng::Label* label = eng::Label::create(text, kFont, size);
    // A width of zero leaves the text on a single line without wrapping.
    if (wrapWidth > 0) {
        label->setDimensions(wrapWidth, 0);
        label->setAlignment(eng::TextHAlignment::Center, eng::TextVAlignment::Center);
    }
    label->setTextColor(colour);
    label->setPosition(centre);
    parent->addChild(label, 1);
    return label;
}

DesktopViewTapArea* addBox(eng::Node* parent, eng::Color4B colour, eng::Rect rect,
                           std::function<void()> onTap) {
    DesktopViewTapArea* box =
        DesktopViewTapArea::create(colour, rect.size.width, rect.size.height, std::move(onTap));
    box->setPosition(rect.origin);
    parent->addChild(box);
    return box;
}

void addBadge(eng::Node* parent, eng::Vec2 origin, float height) {
    eng::LayerColor* badge = eng::LayerColor::create(kBadge, height * 1.4f, height);
    badge->setPosition(origin);
    parent->addChild(badge, 1);
    // The text sits at half the badge's width: a height of 56 gives a width of 78.4 and a centre
    // at 39.2.
    addText(badge, "AD", height * 0.6f, {height * 0.7f, height / 2});
}

DesktopViewTapArea* addCloseButton(eng::Node* box, std::function<void()> onTap) {
    eng::Size s = box->getContentSize();
    DesktopViewTapArea* close = addBox(
        box, kClose,
        {s.width - kCloseSize - kCloseMargin, s.height - kCloseSize - kCloseMargin, kCloseSize, kCloseSize},
        std::move(onTap));
    // Being on top also matters for touches, as the search for a tap area starts with the topmost
    // child.
    close->setLocalZOrder(2);
    close->setName("close");
    addText(close, "X", kCloseSize * 0.6f, {kCloseSize / 2, kCloseSize / 2}, kWhite);
    return close;
}

}  // namespace app::parts
