// A progress bar of the bar type: shows the part of its sprite's picture given by the percentage,
// growing from the mid-point in the direction of the change rate.
#pragma once

#include "engine/scene/Sprite.h"

namespace eng {

class ProgressTimer : public Node {
public:
    static ProgressTimer* create(Sprite* sprite);

    void setPercentage(float p);
    float getPercentage() const { return percentage_; }
    // (0, y) grows from the bottom when midpoint.y is 0; (1, 0) grows horizontally from midpoint.x.
    void setMidpoint(Vec2 m) { midpoint_ = m; }
    Vec2 getMidpoint() const { return midpoint_; }
    void setBarChangeRate(Vec2 r) { changeRate_ = r; }
    Vec2 getBarChangeRate() const { return changeRate_; }
    Sprite* getSprite() const { return sprite_.get(); }
    // The shown part of the content rectangle, in the bar's own space.
    Rect visibleRect() const;

    void draw(Renderer& r, const Affine& world, uint8_t opacity, Color3B color) override;

private:
    ProgressTimer() = default;
    RefPtr<Sprite> sprite_;
    float percentage_ = 0;
    Vec2 midpoint_{0, 0};
    Vec2 changeRate_{1, 0};
};

}  // namespace eng
