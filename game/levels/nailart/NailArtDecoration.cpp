#include "game/levels/nailart/NailArtDecoration.h"

#include <iterator>

#include "game/shell/Globals.h"
#include "game/toolkit/Helpers.h"
#include "game/toolkit/HitTest.h"

using namespace eng;

namespace {

// Where the nail sits, before the popup's content is moved down by HeightAdjust / 1.3.
constexpr Vec2 kNailAt{383, 711};
constexpr Vec2 kGrowCentre{384, 650};

struct UseItemRow {
    const char* picture;
    Vec2 at;
    int z;
};
// Use item 0 (the colour category) is never shown: a colour tints the nail instead. Use item 1 is
// the pattern, placed inside the nail's clip rather than here.
constexpr UseItemRow kUseItems[NailArtDecoration::kCategoryCount] = {
    {"NAV_PopupUse_1_1.png", kNailAt, 0},
    {"NAV_PopupUse_2_1.png", {0, 0}, 2},
    {"NAV_PopupUse_3_1.png", {384, 641}, 4},
    {"NAV_PopupUse_4_1.png", {384, 781}, 6},
};

Vec2 down(Vec2 p, float delta) { return {p.x, p.y - delta}; }

}  // namespace

Scene* NailArtDecoration::createScene() { return makeScene<NailArtDecoration>(); }

bool NailArtDecoration::init() {
    if (!LevelFrame::init()) return false;
    setUpLevel({.family = InputFamily::A,
                .background = "MV_Transparent.png",
                .backgroundGuardsTaps = false,
                .bubbles = false,
                .swallowTouches = true});
    // A layer scales about its anchor: the popup grows from the middle of the design area.
    Size size = getContentSize();
    if (size.width > 0 && size.height > 0) {
        setAnchorPoint({kGrowCentre.x / size.width, kGrowCentre.y / size.height});
        setPosition(kGrowCentre);
    }
    const float delta = HeightAdjust / 1.3f;
    popupFrame = createSprite(this, "NAV_Popup.png", down({409, 752}, delta));
    tapGuard = popupFrame;
    buildFinger(delta);
    subPanel = createSprite(this, "NAV_PopupIcon_Panel.png", down({395, 245}, delta), 40);
    mainPanel = createSprite(this, "NAV_PopupIcon_Panel.png", down({395, 72}, delta), 40);

    decorator = std::make_unique<ThumbDecorator>(ThumbDecoratorConfig{
        .categories = kCategoryCount,
        .screen = this,
        .timerNode = popupFrame,
        .settingPanel = settingPanel,
        .mainPanel = mainPanel,
        .subPanel = subPanel,
        .mainStrip = ThumbStrips::kNailMain,
        .subStrip = ThumbStrips::kNailSub,
        .mainPattern = "NAV_PopupIcon_%d.png",
        .mainFrame = "NAV_PopupIcon_Icon.png",
        .subPattern = "NAV_PopupThumb_%d_%d.png",
        .usePattern = "NAV_PopupUse_%d_%d.png",
        .itemChosen = [this](int c, int j) { itemChosen(c, j); },
    });
    decorator->build();
    buildUseItems(delta);
    layoutProbe = nailPattern;
    return true;
}

void NailArtDecoration::buildFinger(float delta) {
    nailColour = createSprite(this, "NAV_PopupFinger_grayscale.png", down(kNailAt, delta));
    nailColour->setColor(kColours[0]);
    createSprite(this, "NAV_PopupFinger_Nail_up.png", down(kNailAt, delta));
    createSprite(this, "NAV_PopupFinger_Finger.png", down({376, 582}, delta));
}

void NailArtDecoration::buildUseItems(float delta) {
    nailStencil = Sprite::create("NAV_PopupFinger_Nail.png");
    nailClip = ClippingNode::create(nailStencil);
    nailClip->setAlphaThreshold(0);
    nailClip->setPosition(down(kNailAt, delta));
    for (int c = 0; c < kCategoryCount; ++c) {
        const UseItemRow& row = kUseItems[c];
        Node* parent = c == kPattern ? static_cast<Node*>(nailClip) : this;
        Vec2 at = c == kPattern ? row.at : down(row.at, delta);
        useItems[c] = createSprite(parent, row.picture, at, row.z);
        useItems[c]->setVisible(false);
        if (c == kPattern) addChild(nailClip, 2);  // the clip takes the pattern's place in the order
    }
    nailPattern = useItems[kPattern];
    decorator->setUseItems({useItems, useItems + kCategoryCount});
}

// ---------------------------------------------------------------- items

void NailArtDecoration::itemChosen(int c, int j) {
    switch (c) {
    case kColour:
        useItems[kColour]->setVisible(false);
        tintNail(j);
        break;
    case kPattern:
        bringPatternBack();
        decorator->itemBurst(useItems[kColour]->getPosition());
        break;
    default: decorator->itemBurst(useItems[c]->getPosition()); break;
    }
}

void NailArtDecoration::tintNail(int j) {
    // Colour thumbnails are numbered 1 to 10; any other number has no colour and leaves the nail
    // as it was (the tap still counts).
    if (j >= 1 && j <= static_cast<int>(std::size(kColours))) nailColour->setColor(kColours[j - 1]);
}

void NailArtDecoration::bringPatternBack() {
    Rect pattern = nailPattern->getBoundingBox(), nail = nailStencil->getBoundingBox();
    if (!pattern.intersectsRect(nail)) nailPattern->setPosition(0, 0);
}

// ---------------------------------------------------------------- touches

bool NailArtDecoration::onTouchBegan(Touch* touch) {
    storeTouch(touch);
    return true;  // every touch that reaches the popup stays in it
}

void NailArtDecoration::onTouchMoved(Touch* touch) {
    storeTouch(touch);
    // While the popup grows from nothing its space maps a finger far off the nail.
    if (getScale() < 1) return;
    moveLayoutProbe();
}
