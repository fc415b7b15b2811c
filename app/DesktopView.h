// What the desktop host shows over the game: its placeholder adverts (with --ads demo) and the
// parental gate in front of every link out. The view sits between the director and the platform's
// frame renderer, so in every frame, right after any scene change and before drawing, it moves
// its layer into the running scene, lets the adverts' time pass and redraws what changed.
#pragma once

#include <atomic>

#include "app/DesktopViewAdverts.h"
#include "app/DesktopViewGate.h"
#include "app/DesktopViewLayer.h"
#include "engine/host/DesktopHost.h"
#include "engine/scene/Director.h"
#include "game/shell/ShareScreenshot.h"

namespace app {

class DesktopView : public eng::FrameRenderer {
public:
    explicit DesktopView(eng::DesktopHost& host);
    // Unhooks the host and the director.
    ~DesktopView() override;
    DesktopView(const DesktopView&) = delete;
    DesktopView& operator=(const DesktopView&) = delete;

    // Hooks the host's drawing calls and puts the view in front of the director's frame renderer
    // (or alone, when nothing draws). Call once the platform has set its renderer.
    void install();
    // One frame: the view's update, then the platform's drawing.
    void renderFrame(eng::Director& director) override;
    // Moves the layer into the running scene, lets dt seconds of advert and reward time pass and
    // redraws.
    void update(float dt);

    // The back key: closes a gate that is up (true), else leaves the key to the game (false).
    bool backKey();
    bool gateShowing() const { return gateShowing_; }
    // While a gate is up the window's back key goes to the gate alone (the game never hears it).
    void takeWindowBackKey();

    // The capture for the share screenshot: the game's picture without the host's adverts or gate.
    ScreenCapture shareCapture();

    DesktopViewLayer* layer() const { return layer_.get(); }

private:
    // Into the scene on screen.
    void attachLayer();
    void showGate(eng::ParentalGate& gate);
    // Touches must reach the gate even when the game switched the whole dispatcher off.
    void keepGateTouchable();

    eng::DesktopHost& host_;
    eng::RefPtr<DesktopViewLayer> layer_;
    eng::Node* advertRoot_;  // children of layer_
    eng::Node* gateRoot_;
    DesktopViewAdverts adverts_;
    DesktopViewGate gate_;
    eng::FrameRenderer* inner_ = nullptr;  // the platform's renderer, or null
    bool installed_ = false;
    bool forcedTouches_ = false;
    bool filterInstalled_ = false;
    std::atomic<bool> gateShowing_ = false;  // read by the window's event filter
};

}  // namespace app
