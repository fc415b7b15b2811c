// Level 7, dress-up: a strip of six categories along the bottom, the chosen category's items in a
// tall strip at the left, and every tapped item put on the mermaid. Opening all six categories
// and tapping one more item ends the level.
#pragma once

#include <memory>

#include "game/frame/LevelFrame.h"
#include "game/toolkit/ThumbDecorator.h"

class Dressup : public LevelFrame {
public:
    static constexpr int kCategories = 6;

    static eng::Scene* createScene();
    bool init() override;
    bool onTouchBegan(eng::Touch* touch) override;

    ThumbDecorator* getDecorator() const { return decorator.get(); }
    eng::Sprite* getBackground() const { return background; }

private:
    void buildCharacter();
    void buildUseItems();

    eng::Sprite* background = nullptr;  // also the timer node of the strip previews
    eng::Sprite* mainPanel = nullptr;
    eng::Sprite* subPanel = nullptr;
    std::unique_ptr<ThumbDecorator> decorator;
};
