// The watch-a-video popup over the level ring: a watch button that asks the host for a rewarded
// video, and a close button. It never learns whether the video paid out: the level ring polls the
// reward flag in the settings store.
#pragma once

#include "game/frame/SceneFrame.h"

class WatchAdPopup : public SceneFrame {
public:
    bool init() override;
    bool onTouchBegan(eng::Touch* touch) override;

    eng::Sprite* getPanel() const { return panel; }
    eng::Sprite* getCloseButton() const { return closeButton; }
    eng::Sprite* getWatchButton() const { return watchButton; }

private:
    void close();
    void requestVideo();

    eng::Sprite* panel = nullptr;  // also the tap guard
    eng::Sprite* closeButton = nullptr;
    eng::Sprite* watchButton = nullptr;
};
