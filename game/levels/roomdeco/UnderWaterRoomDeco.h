// Level 9, the room decoration: eight categories of furnishings for the underwater room, chosen
// from two strips at the bottom; every category opened and one more item tapped ends the level.
// All of it is buttons: the scene's own touch listener only logs.
#pragma once

#include <memory>

#include "game/frame/LevelFrame.h"
#include "game/toolkit/ThumbDecorator.h"

class UnderWaterRoomDeco : public LevelFrame {
public:
    static constexpr int kCategories = 8;

    static eng::Scene* createScene();
    bool init() override;
    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch*) override {}

    ThumbDecorator* getDecorator() const { return decorator.get(); }

private:
    void buildUseItems();
    void itemChosen(int category, int item);

    eng::Sprite* timerNode = nullptr;  // runs the delayed half of the strip previews
    std::unique_ptr<ThumbDecorator> decorator;
};
