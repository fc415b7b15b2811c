#include "game/toolkit/LevelPopup.h"

#include "game/toolkit/Helpers.h"

using namespace eng;

bool LevelPopup::init() {
    if (!SceneFrame::init()) return false;
    // A layer scales about its anchor; put the anchor on the grow centre so the content stays put.
    Size size = getContentSize();
    if (size.width > 0 && size.height > 0) {
        setAnchorPoint({kGrowCentre.x / size.width, kGrowCentre.y / size.height});
        setPosition(kGrowCentre);
    }
    return true;
}

void LevelPopup::open(LevelPopup* popup, Node* level, int z) {
    if (!popup || !level) return;
    level->addChild(popup, z);
    popup->setScale(0);
    PopupOpen(popup, {0, 0}, 0);
}

void LevelPopup::closeAndHandBack(float wait, std::function<void()> handBack) {
    runAction(Sequence::create({DelayTime::create(wait), CallFunc::create([this] { PopupClose(this, {0, 0}, 0); }),
                                DelayTime::create(kHandBackDelay), CallFunc::create(std::move(handBack))}));
}
