#include "engine/host/AdBoard.h"

namespace eng {
namespace {

// Counts a timer down; true when it ran out during this step.
bool countDown(float& left, float dt) {
    if (left <= 0) return false;
    left -= dt;
    if (left > 0) return false;
    left = 0;
    return true;
}

}  // namespace

void AdBoard::showIcon(PixelRect rect) {
    if (rect.width <= 0 || rect.height <= 0)
        icon_.reset();
    else
        icon_ = rect;
}

bool AdBoard::advance(float dt) {
    bool interstitialGone = countDown(interstitialLeft_, dt);
    bool overlayGone = countDown(overlayLeft_, dt);
    bool rewardGone = countDown(rewardLeft_, dt);
    return interstitialGone || overlayGone || rewardGone;
}

}  // namespace eng
