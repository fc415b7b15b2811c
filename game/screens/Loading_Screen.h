// The interlude between one finished level and the next: a bar fills for 6 s under a rectangle
// advert, then an interstitial shows and the following level opens (after the last, the first).
// It also switches the whole input dispatcher back on, which a level may have left off.
//
// During its 6 s it preloads the pictures of the level that follows (those the asset build lists
// for it in "manifest-levels.txt"): decoded on worker threads, uploaded a few per frame, so the
// bar keeps moving and the level's first frames do not stall. Without the list, or without GL,
// nothing is preloaded and the level loads its pictures on first use.
#pragma once

#include <memory>

#include "game/frame/SceneFrame.h"

namespace eng {
class TexturePreloader;
}

class Loading_Screen : public SceneFrame {
public:
    static constexpr float kLoadSeconds = 6.0f;

    static eng::Scene* createScene();
    // The file of the asset folder that lists each level's pictures.
    static constexpr const char* kLevelPicturesFile = "manifest-levels.txt";
    // The level whose pictures this screen preloads: the one after WhichLevel (after 12, 1).
    static int levelToPreload();

    Loading_Screen();
    ~Loading_Screen() override;

    bool init() override;
    bool onTouchBegan(eng::Touch* touch) override;

    void EnabledKeyBack();
    void DisableKeyBack();
    void TouchOn();
    void TouchOff();
    // Touch listener off now, back on after the given seconds (a pending switch-on is dropped).
    void Touch_Method(float seconds);

    eng::ProgressTimer* getProgressBar() const { return progressBar; }
    // The preload under way, or null when there is none (no list, no GL, no pictures).
    eng::TexturePreloader* getPreloader() const { return preloader.get(); }

private:
    void buildContent();
    void finishLoading();
    void startPreload();

    eng::Sprite* background = nullptr;
    eng::ProgressTimer* progressBar = nullptr;
    std::unique_ptr<eng::TexturePreloader> preloader;
};
