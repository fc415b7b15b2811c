/*
 * Builds the dress-up scene once, from back to front: background, panels, the decorator's strips,
 * the mermaid, then one worn sprite for each category, and at the end shifts the layout up. The
 * decorator has to exist before the worn sprites, because it names their first pictures, and it
 * receives the finished list afterwards. A touch is merely stored and claimed here.
 */
#include "game/levels/dressup/Dressup.h"

#include "game/shell/Globals.h"
#include "game/toolkit/Helpers.h"

using namespace eng;

namespace {

// The mermaid's pieces, in the order they are laid on each other.
struct Piece {
    const char* file;
    Vec2 pos;
};
constexpr Piece kCharacter[] = {
    {"DV_Character_White1.png", {420, 855}},    {"DV_Character_White2.png", {468, 855}},
    {"DV_Character_Eye1.png", {443, 855}},      {"DV_Character_Character.png", {477, 707}},
    {"DV_Makeup_Use_2_1.png", {443, 812}},      {"DV_Character_MV_eyebrow.png", {445, 871}},
    {"DV_Makeup_Use_3_1.png", {444, 859}},
};

// Where each category's item sits on her, above her pictures (z 0).
struct UseItem {
    Vec2 pos;
    int z;
    bool visibleAtStart;
};
constexpr UseItem kUseItems[Dressup::kCategories] = {
    {{447, 805}, 2, true},  {{449, 726}, 1, true}, {{451, 757}, 1, false},
    {{446, 816}, 5, false}, {{369, 328}, 6, true}, {{651, 509}, 7, false},
};

}  // namespace

Scene* Dressup::createScene() { return makeScene<Dressup>(); }

bool Dressup::init() {
    if (!LevelFrame::init()) return false;
    background = setUpLevel({.family = InputFamily::A, .background = "DV_BG.png"});
    // Lowers the bottom panel by part of HeightAdjust: with 130 the drop is 100, so the panel's y
    // is 96 - 100 = -4.
    const float panelDrop = HeightAdjust / 1.3f;
    mainPanel = createSprite(this, "UWRD_MainPanle.png", {383, 96 - panelDrop}, 15);
    subPanel = createSprite(this, "DV_SubThumb_Panle.png", {117, 650}, 15);
    decorator = std::make_unique<ThumbDecorator>(ThumbDecoratorConfig{
        .categories = kCategories,
        .screen = this,
        .timerNode = background,
        .settingPanel = settingPanel,
        .mainPanel = mainPanel,
        .subPanel = subPanel,
        .mainStrip = ThumbStrips::kDressupMain,
        .subStrip = ThumbStrips::kSideSub,
        .mainPattern = "DV_MainThumb_%d.png",
        .mainFrame = "DV_MainThumb.png",
        .subPattern = "DV_SubThumb_%d_%d.png",
        .usePattern = "DV_UseItem_%d_%d.png",
    });
    decorator->build();
    buildCharacter();
    buildUseItems();
    shiftUp();
    return true;
}

void Dressup::buildCharacter() {
    for (const Piece& p : kCharacter) createSprite(this, p.file, p.pos);
    // Added after the pieces at the same depth, so the closed lids cover the eyes, for 0.1 s in a
    // cycle of 2.1 s.
    Sprite* blink = createSprite(this, "DV_Character_EB.png", {446, 857});
    blink->runAction(RepeatForever::create(
        Sequence::create({Show::create(), DelayTime::create(0.1f), Hide::create(), DelayTime::create(2.0f)})));
}

void Dressup::buildUseItems() {
    std::vector<Sprite*> items;
    for (int c = 0; c < kCategories; ++c) {
        Sprite* item = createSprite(this, decorator->startPicture(c), {0, 0}, c + 2);
        item->setVisible(false);
        item->setPosition(kUseItems[c].pos);
        // Replaces the c + 2 given at creation: category 1 starts at 3 and ends at 1, beneath
        // category 0 at 2.
        item->setLocalZOrder(kUseItems[c].z);
        item->setVisible(kUseItems[c].visibleAtStart);
        // Pushed in category order, so the index in the list is the category number.
        items.push_back(item);
    }
    decorator->setUseItems(items);
}

bool Dressup::onTouchBegan(Touch* touch) {
    storeTouch(touch);
    return true;
}
