/*
 * Shows the room as eight furnishing sprites and leaves the choosing to a ThumbDecorator, which is
 * given the two panels, the strips and the picture patterns. The decorator is built before the
 * furnishings, because their opening pictures come from it, and then receives them in category
 * order. Each choice comes back through the itemChosen callback, which sets off a burst at that
 * category's sprite.
 */
#include "game/levels/roomdeco/UnderWaterRoomDeco.h"

#include "engine/particles/ParticleSystem.h"
#include "game/shell/Globals.h"
#include "game/toolkit/Helpers.h"

using namespace eng;

namespace {

// Where each category's furnishing stands; each is created at z 30 - 2c. The wall (6) lies under
// everything, the floor (5) on it; category 7's lamp is raised from 16 to 20.
struct Placement {
    Vec2 pos;
    int z;
    float scale;
};
// The row number is the category, so a new furnishing needs its row at the matching index and a
// higher kCategories.
constexpr Placement kPlacements[UnderWaterRoomDeco::kCategories] = {
    {{613, 656}, 30, 1.0f}, {{171, 549}, 28, 0.9f}, {{640, 506}, 26, 1.0f}, {{458, 915}, 24, 1.0f},
    {{396, 311}, 22, 0.8f}, {{384, 650}, 20, 1.0f}, {{384, 650}, 18, 1.0f}, {{94, 877}, 20, 1.0f},
};

// The floor's and the wall's bursts go where a child looks, not at the picture's middle.
Vec2 burstOffset(int category) {
    // Floor and wall both stand at (384, 650) in the table, so the floor's burst lands at y 400
    // and the wall's at y 900.
    if (category == 5) return {0, -250};
    if (category == 6) return {0, 250};
    return {0, 0};
}

}  // namespace

Scene* UnderWaterRoomDeco::createScene() { return makeScene<UnderWaterRoomDeco>(); }

bool UnderWaterRoomDeco::init() {
    if (!LevelFrame::init()) return false;
    setUpLevel({.family = InputFamily::A, .bubbles = false});
    timerNode = sprite1("", {384, 650}, this, 0);
    tapGuard = timerNode;
    const float drop = HeightAdjust / 1.3f;
    Sprite* subPanel = createSprite(this, "UWRD_MainPanle.png", {383, 270 - drop}, 40);
    Sprite* mainPanel = createSprite(this, "UWRD_MainPanle.png", {383, 96 - drop}, 40);
    decorator = std::make_unique<ThumbDecorator>(ThumbDecoratorConfig{
        .categories = kCategories,
        .screen = this,
        .timerNode = timerNode,
        .settingPanel = settingPanel,
        .mainPanel = mainPanel,
        .subPanel = subPanel,
        .mainStrip = ThumbStrips::kRoomMain,
        .subStrip = ThumbStrips::kRoomSub,
        .mainPattern = "UWRD_MainThumb_%d.png",
        .mainFrame = "UWRD_MainThumb.png",
        .subPattern = "UWRD_SubThumb_%d_%d.png",
        .usePattern = "UWRD_UseItem_%d_%d.png",
        .itemChosen = [this](int c, int j) { itemChosen(c, j); },
    });
    decorator->build();
    // Has to follow build(): the sprites are created from the decorator's startPicture.
    buildUseItems();
    shiftUp();
    return true;
}

void UnderWaterRoomDeco::buildUseItems() {
    std::vector<Sprite*> items;
    for (int c = 0; c < kCategories; ++c) {
        Sprite* item = createSprite(this, decorator->startPicture(c), {0, 0}, 30 - 2 * c);
        const Placement& p = kPlacements[c];
        item->setPosition(p.pos);
        item->setScale(p.scale);
        item->setLocalZOrder(p.z);
        // Pushed in category order, since itemChosen later asks for the sprite by category.
        items.push_back(item);
    }
    decorator->setUseItems(items);
}

void UnderWaterRoomDeco::itemChosen(int category, int) {
    decorator->itemBurst(decorator->useItem(category)->getPosition() + burstOffset(category));
}

bool UnderWaterRoomDeco::onTouchBegan(Touch* touch) {
    storeTouch(touch);
    return true;
}
