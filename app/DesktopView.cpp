#include "app/DesktopView.h"

#ifndef __EMSCRIPTEN__
#include <SDL2/SDL.h>
#endif

#include "engine/event/EventDispatcher.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Scene.h"

namespace app {

namespace {

constexpr int kAdvertZ = 0;
constexpr int kGateZ = 1;

#ifndef __EMSCRIPTEN__
bool isBackKey(const SDL_Event& e) {
    if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP) return false;
    return e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK;
}

// SDL may call the filter from the thread that queues the event: the gate is closed on the main
// thread, at the start of the next frame.
int SDLCALL filterBackKey(void* data, SDL_Event* e) {
    auto* view = static_cast<DesktopView*>(data);
    if (!isBackKey(*e) || !view->gateShowing()) return 1;
    if (e->type == SDL_KEYUP) eng::Director::instance().runOnMainThread([view] { view->backKey(); });
    return 0;
}
#endif

}  // namespace

DesktopView::DesktopView(eng::DesktopHost& host)
    : host_(host),
      layer_(DesktopViewLayer::create()),
      advertRoot_(eng::Node::create()),
      gateRoot_(eng::Node::create()),
      adverts_(advertRoot_),
      gate_(gateRoot_) {
    layer_->addChild(advertRoot_, kAdvertZ);
    layer_->addChild(gateRoot_, kGateZ);
    layer_->onBackKey = [this] { backKey(); };
}

DesktopView::~DesktopView() {
    if (installed_) {
        host_.onAdsChanged = nullptr;
        host_.onGateOpened = nullptr;
        eng::Director& d = eng::Director::instance();
        if (d.getFrameRenderer() == this) d.setFrameRenderer(inner_);
    }
#ifndef __EMSCRIPTEN__
    if (filterInstalled_) SDL_SetEventFilter(nullptr, nullptr);
#endif
    layer_->onBackKey = nullptr;
    layer_->removeFromParent();
}

void DesktopView::install() {
    if (installed_) return;
    installed_ = true;
    host_.onAdsChanged = [this](eng::AdBoard& board) {
        if (host_.config().ads == eng::AdMode::Demo && adverts_.update(board)) layer_->applyDrawOrder();
    };
    host_.onGateOpened = [this](eng::ParentalGate& gate) { showGate(gate); };
    eng::Director& d = eng::Director::instance();
    inner_ = d.getFrameRenderer();
    d.setFrameRenderer(this);
}

void DesktopView::renderFrame(eng::Director& director) {
    update(director.getDeltaTime());
    if (inner_) inner_->renderFrame(director);
}

void DesktopView::update(float dt) {
    attachLayer();
    host_.advance(dt);  // rewards on the game clock
    bool redrawn = false;
    if (host_.config().ads == eng::AdMode::Demo) {
        host_.ads().advance(dt);
        redrawn = adverts_.update(host_.ads());
    }
    gate_.update(host_.gate());
    keepGateTouchable();
    if (redrawn) layer_->applyDrawOrder();
}

bool DesktopView::backKey() {
    bool taken = gate_.cancel();
    keepGateTouchable();
    return taken;
}

void DesktopView::takeWindowBackKey() {
    if (filterInstalled_) return;
#ifndef __EMSCRIPTEN__
    SDL_SetEventFilter(filterBackKey, this);
    filterInstalled_ = true;
#endif
    // In the browser the page's key handler asks backKey() first instead.
}

ScreenCapture DesktopView::shareCapture() {
    return [this](eng::Rect area, int width, int height) -> std::optional<CapturedImage> {
        // On a phone the adverts and the gate are the host's own views, never part of the picture.
        bool shown = layer_->isVisible();
        layer_->setVisible(false);
        eng::Image image = eng::Screenshot::capture(area, width, height);
        layer_->setVisible(shown);
        if (image.empty()) return std::nullopt;
        return CapturedImage{image.width, image.height, std::move(image.rgba)};
    };
}

void DesktopView::attachLayer() {
    // During the first half of a fade the old scene is the one on screen; input is off meanwhile.
    eng::Director& d = eng::Director::instance();
    layer_->attachTo(d.sceneToDraw() ? d.sceneToDraw() : d.getRunningScene());
}

void DesktopView::showGate(eng::ParentalGate& gate) {
    attachLayer();
    gate_.show(gate);
    layer_->applyDrawOrder();
    keepGateTouchable();
}

void DesktopView::keepGateTouchable() {
    eng::EventDispatcher& events = eng::EventDispatcher::instance();
    gateShowing_ = gate_.showing();
    if (gate_.showing() && !events.isEnabled()) {
        events.setEnabled(true);
        forcedTouches_ = true;
    } else if (!gate_.showing() && forcedTouches_) {
        // The game had switched its touches off; they stay off once the gate is gone.
        events.setEnabled(false);
        forcedTouches_ = false;
    }
}

}  // namespace app
