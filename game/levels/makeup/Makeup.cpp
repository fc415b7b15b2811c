/*
 * Builds the make-up scene and hands the play to a ThumbDecorator, which gets the two panels, the
 * file name patterns and the sprites on the face. The decorator has to exist before the items are
 * made, since buildUseItems asks it for the start pictures and then gives it the sprites in
 * category order. Touch handling here is limited to storing the touch point.
 */
#include "game/levels/makeup/Makeup.h"

#include "game/shell/Globals.h"
#include "game/toolkit/Helpers.h"

using namespace eng;

namespace {

// Where each category's make-up sits on the face; the face picture (z 2) lies over the eye
// colours (also z 2, added first), so they show only through its eye holes.
struct UseItem {
    Vec2 pos;
    int z;
    bool visibleAtStart;
};
// The row index is the category number, so the rows must stay in the order of the decorator's
// categories.
constexpr UseItem kUseItems[Makeup::kCategories] = {
    {{393, 582}, 2, true},  {{388, 405}, 3, true}, {{393, 592}, 4, true},  {{398, 584}, 3, false},
    {{392, 471}, 6, false}, {{382, 421}, 7, true}, {{395, 423}, 8, false}, {{383, 133}, 6, false},
};

}  // namespace

Scene* Makeup::createScene() { return makeScene<Makeup>(); }

bool Makeup::init() {
    if (!LevelFrame::init()) return false;
    background = setUpLevel({.family = InputFamily::A, .background = "MV_BG.png"});
    Sprite* mainPanel = createSprite(this, "MV_MainThumb_Panle.png", {388, -2 - HeightAdjust / 1.3f}, 15);
    // With the anchor at the bottom centre, y is the panel's lower edge: a HeightAdjust of 130
    // puts it at -102.
    mainPanel->setAnchorPoint({0.5f, 0});
    Sprite* subPanel = createSprite(this, "DV_SubThumb_Panle.png", {117, 650}, 15);
    decorator = std::make_unique<ThumbDecorator>(ThumbDecoratorConfig{
        .categories = kCategories,
        .screen = this,
        .timerNode = background,
        .settingPanel = settingPanel,
        .mainPanel = mainPanel,
        .subPanel = subPanel,
        .mainStrip = ThumbStrips::kMakeupMain,
        .subStrip = ThumbStrips::kSideSub,
        .mainPattern = "MV_MainThumb_%d.png",
        .subPattern = "MV_SubThumb_%d_%d.png",
        .usePattern = "MV_UseItem_%d_%d.png",
    });
    decorator->build();
    createSprite(this, "MV_Characer_Eye-W-2.png", {289, 584});
    createSprite(this, "MV_Characer_eye-W1.png", {500, 584});
    buildUseItems();
    // Must follow buildUseItems: category 0 and the face share z 2, and the later child is drawn
    // on top.
    buildFace();
    shiftUp();
    return true;
}

void Makeup::buildUseItems() {
    std::vector<Sprite*> items;
    for (int c = 0; c < kCategories; ++c) {
        // The z given here is replaced by the table's two lines below: category 7 is created at 9
        // and ends at 6.
        Sprite* item = createSprite(this, decorator->startPicture(c), {0, 0}, c + 2);
        item->setPosition(kUseItems[c].pos);
        item->setLocalZOrder(kUseItems[c].z);
        item->setVisible(kUseItems[c].visibleAtStart);
        items.push_back(item);
    }
    decorator->setUseItems(items);
}

void Makeup::buildFace() {
    createSprite(this, "MV_Characer_Character.png", {384, 512}, 2);
    createSprite(this, "MV_Characer_EyeBrow.png", {388, 653}, 2);
    // At z 5 the closed lids cover the make-up up to z 4 and stay under that from 6 up; one blink
    // cycle lasts 2.1 s.
    Sprite* blink = createSprite(this, "BV_Eyeblink.png", {392, 583}, 5);
    blink->runAction(RepeatForever::create(
        Sequence::create({Show::create(), DelayTime::create(0.1f), Hide::create(), DelayTime::create(2.0f)})));
}

bool Makeup::onTouchBegan(Touch* touch) {
    storeTouch(touch);
    return true;
}
