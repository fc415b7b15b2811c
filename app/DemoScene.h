// The engine demo the desktop program shows with --demo: a strip of buttons to scroll, a menu, a
// sound and a burst of stars on every tap, a label saying what happened, and pictures from the
// built assets. It is for seeing the engine work with the mouse, apart from the game.
#pragma once

#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ScrollView.h"

namespace app {

class DemoScene : public eng::Layer {
public:
    static constexpr const char* kTapSound = "TapSound.mp3";
    static constexpr const char* kBurst = "ToolCompleteParti4.plist";
    static constexpr const char* kBurstName = "burst";
    static constexpr int kStripButtons = 12;

    // The demo layer in a scene of its own.
    static eng::Scene* createScene();
    static DemoScene* create();

    // What the status line says now.
    std::string status() const { return status_ ? status_->getString() : std::string(); }
    // The scene owns these; the members only point.
    eng::ScrollView* strip() const { return strip_; }
    eng::Menu* menu() const { return menu_; }

    // Plays the tap sound, bursts at a point of the layer and tells the status line what it was.
    void celebrate(eng::Vec2 at, const std::string& what);

private:
    DemoScene() = default;
    bool init() override;
    void addPictures();
    void addLabels();
    void addStrip();
    void addMenu();
    void listenForTaps();

    eng::Label* status_ = nullptr;
    eng::ScrollView* strip_ = nullptr;
    eng::Menu* menu_ = nullptr;
    bool soundOn_ = true;
};

}  // namespace app
