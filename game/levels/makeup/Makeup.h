// Level 4, make-up: a strip of eight make-up categories along the bottom, the chosen category's
// items in a tall strip at the left, and every tapped item put on the face. Opening all eight
// categories and tapping one more item ends the level.
#pragma once

#include <memory>

#include "game/frame/LevelFrame.h"
#include "game/toolkit/ThumbDecorator.h"

class Makeup : public LevelFrame {
public:
    static constexpr int kCategories = 8;

    static eng::Scene* createScene();
    bool init() override;
    bool onTouchBegan(eng::Touch* touch) override;

    ThumbDecorator* getDecorator() const { return decorator.get(); }

private:
    void buildUseItems();
    void buildFace();

    eng::Sprite* background = nullptr;  // also the timer node of the strip previews
    std::unique_ptr<ThumbDecorator> decorator;
};
