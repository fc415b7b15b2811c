// Text labels: a TrueType font file from the assets, or a system font by name.
#include "engine/scene/Label.h"
#include "game/toolkit/Helpers.h"

using namespace eng;

namespace {

// No fixed box, left and top aligned, anchored a little above its middle, at z-order 1.
Label* placeLabel(Label* label, Node* parent, float x, float y, Color3B rgb, int tag) {
    label->setDimensions(0, 0);
    label->setAlignment(TextHAlignment::Left, TextVAlignment::Top);
    label->setAnchorPoint({0.5f, 0.7f});
    label->setPosition(x, y);
    label->setScale(1, 1);
    label->setTag(tag);
    label->setTextColor(rgb);
    parent->addChild(label, 1);
    return label;
}

}  // namespace

Label* createLabel(Node* parent, const std::string& text, const std::string& fontFile, float x, float y,
                   float size, Color3B rgb, int tag) {
    return placeLabel(Label::create(text, fontFile, size), parent, x, y, rgb, tag);
}

Label* createLabelSystem(Node* parent, const std::string& text, const std::string& fontName, float x, float y,
                         float size, Color3B rgb, int tag) {
    return placeLabel(Label::createWithSystemFont(text, fontName, size), parent, x, y, rgb, tag);
}
