// The nail decoration popup: one big finger over the nail hand scene, and two panels at the
// bottom, a strip of four categories (nail colour, nail pattern, base gems, tip charms) and a strip
// of the chosen category's items. Each item shows on the finger at once; when every category has
// been looked at, the next item ends the level with a burst and the setting panel's next button.
//
// The colour tints the grey nail; the pattern lies inside a clip cut to the nail, and follows the
// finger wherever the child drags on the popup (it shows only over the nail). A pattern dragged
// wholly off the nail comes back to the nail's middle when a pattern is chosen.
#pragma once

#include <memory>

#include "game/frame/LevelFrame.h"
#include "game/toolkit/ThumbDecorator.h"

class NailArtDecoration : public LevelFrame {
public:
    static constexpr int kCategoryCount = 4;
    enum Category { kColour = 0, kPattern = 1, kBaseGems = 2, kTipCharm = 3 };
    // The nail colours, one per colour thumbnail numbered 1 to 10.
    static constexpr eng::Color3B kColours[10] = {
        {200, 1, 109}, {255, 0, 0},   {161, 4, 206}, {110, 0, 246}, {0, 72, 199},
        {0, 111, 115}, {0, 129, 11}, {0, 193, 163}, {244, 154, 0}, {247, 165, 0},
    };

    // A scene of its own (the level opens the popup as a child layer instead).
    static eng::Scene* createScene();
    bool init() override;

    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;

    ThumbDecorator& getDecorator() const { return *decorator; }
    eng::Sprite* getPopupFrame() const { return popupFrame; }
    eng::Sprite* getNailColour() const { return nailColour; }
    eng::ClippingNode* getNailClip() const { return nailClip; }
    eng::Sprite* getNailPattern() const { return nailPattern; }

private:
    void buildFinger(float delta);
    void buildUseItems(float delta);
    // The popup's own effect of an item: a colour tints the nail, a pattern bursts on the nail.
    void itemChosen(int category, int item);
    void tintNail(int item);
    void bringPatternBack();

    std::unique_ptr<ThumbDecorator> decorator;
    // Children of this layer (the pattern a child of the clip); these members only point.
    eng::Sprite* popupFrame = nullptr;
    eng::Sprite* nailColour = nullptr;
    eng::Sprite* subPanel = nullptr;
    eng::Sprite* mainPanel = nullptr;
    eng::ClippingNode* nailClip = nullptr;
    eng::Sprite* nailStencil = nullptr;  // owned by the clip
    eng::Sprite* nailPattern = nullptr;
    eng::Sprite* useItems[kCategoryCount] = {};
};
