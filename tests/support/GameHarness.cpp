/*
 * Sets up the game headless for a test, drives it with touches and frames, and looks into its
 * state. The game lives in process-wide singletons, which the constructor resets and configures
 * before launching the app, so two harnesses must not be alive at once. Touch helpers take design
 * coordinates and pass them through toView to the headless platform, while tapPixels takes window
 * pixels directly. Game time moves only when frames are stepped, so a test sends input, steps,
 * then queries the running scene, the log or the recorded host calls.
 */
#include "support/GameHarness.h"

#include <cstdlib>
#include <filesystem>

#include "app/Script.h"
#include "engine/audio/MixerAudio.h"
#include "engine/host/HostClasses.h"
#include "engine/platform/Headless.h"
#include "engine/platform/OffscreenGl.h"
#include "engine/storage/SettingsStore.h"
#include "game/frame/Routing.h"
#include "game/shell/AppShell.h"
#include "game/shell/Globals.h"
#include "game/shell/HostBridge.h"

using namespace eng;

GameHarness::GameHarness() : GameHarness(Options{}) {}

GameHarness::GameHarness(Options o) {
    // Capture starts before the resets and the launch, so that what they log can be checked too.
    // Setting the variable to any value, even an empty one, turns the flag on.
    log_ = std::make_unique<LogCapture>(std::getenv("PELORIN_TEST_ECHO") != nullptr);
    Director& d = Director::instance();
    // The director is reset before the pool is drained, so that whatever the reset leaves in the
    // pool goes as well.
    d.reset();
    ReleasePool::instance().drain();
    TextureCache::instance().clear();
    ResetGlobals();
    // Seeded before the launch, so that random draws made while the app starts follow the seed
    // too.
    seedRandom(o.seed);
    d.setFrameSize(static_cast<float>(o.width), static_cast<float>(o.height));
    d.setDesignResolutionSize(768, 1300, ResolutionPolicy::FixedHeight);

    char tmpl[] = "/tmp/pelorin-test-XXXXXX";
    dataDir_ = mkdtemp(tmpl) ? tmpl : "/tmp";
    FileUtils::instance().setAssetDir(o.assetDir.empty() ? std::string(PELORIN_ASSET_DIR) : o.assetDir);
    FileUtils::instance().setWritableDir(dataDir_);
    SettingsStore::instance().clear();
    SettingsStore::instance().open(dataDir_ + "/settings.txt");

    if (o.mixerAudio) {
        Audio::setBackend(std::make_unique<SdlMixerAudio>());
    } else {
        auto audio = std::make_unique<RecordingAudio>([] { return Director::instance().getTotalTime(); });
        // The raw pointer is taken before the move, because ownership passes to Audio. It is good
        // only until the backend is replaced, and stays unset here with the mixer backend.
        audio_ = audio.get();
        Audio::setBackend(std::move(audio));
    }

    // Render targets draw and read back as in any run: on offscreen GL, made when a test first
    // draws into one (the tests that draw nothing do not pay for a context).
    OffscreenGl::makeOnDemand();

    host_ = &DesktopHost::install({.ads = o.ads, .rewardDelayMs = o.rewardDelayMs});
    // Routes calls from the host back into the game. This is wired before the launch so that it is
    // in place for anything the app asks of the host while starting.
    host_->natives = [](const std::string& cls, const std::string& method,
                        const std::vector<HostValue>& args) { HostBridge::callNative(cls, method, args); };

    if (o.launch) {
        app_ = std::make_unique<AppShell>();
        app_->applicationDidFinishLaunching();
        ReleasePool::instance().drain();
    }
}

GameHarness::~GameHarness() {
    // The scenes go while the audio and host backends still stand, so that nodes being torn down
    // can still reach them.
    Director::instance().reset();
    ReleasePool::instance().drain();
    Audio::setBackend(nullptr);
    Host::setBackend(nullptr);  // joins reward threads still waiting
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}

void GameHarness::frames(int n) { Headless::stepFrames(n); }
void GameHarness::advance(double seconds) { Headless::stepSeconds(seconds); }
double GameHarness::time() const { return Director::instance().getTotalTime(); }

namespace {
Vec2 toView(Vec2 design) { return Director::instance().convertToUI(design); }
}  // namespace

void GameHarness::press(Vec2 p, int finger) { Headless::touchDown(finger, toView(p)); }
void GameHarness::move(Vec2 p, int finger) { Headless::touchMove(finger, toView(p)); }
void GameHarness::release(Vec2 p, int finger) { Headless::touchUp(finger, toView(p)); }
void GameHarness::cancel(Vec2 p, int finger) { Headless::touchCancel(finger, toView(p)); }

// The frame in between puts the down and the up in different frames. None is stepped after the
// release, so a caller must step before it looks for effects that take a frame.
void GameHarness::tap(Vec2 p, int finger) {
    press(p, finger);
    frames(1);
    release(p, finger);
}

void GameHarness::drag(Vec2 from, Vec2 to, double seconds, int finger) {
    press(from, finger);
    // Rounded to whole frames and at least one, which also keeps the division by steps valid: 0.5
    // s gives 30 moves. With the extra frame before the release, that drag lasts 31 frames.
    int steps = std::max(1, static_cast<int>(seconds * 60 + 0.5));
    for (int i = 1; i <= steps; ++i) {
        frames(1);
        float t = static_cast<float>(i) / steps;
        move(from + (to - from) * t, finger);
    }
    frames(1);
    release(to, finger);
}

void GameHarness::dragPath(const std::vector<Vec2>& points, double seconds, int finger) {
    // An empty list sends no touch at all; front and back below need at least one point.
    if (points.empty()) return;
    press(points.front(), finger);
    int steps = std::max(1, static_cast<int>(seconds * 60 + 0.5));
    for (int i = 1; i <= steps; ++i) {
        frames(1);
        move(app::alongPath(points, static_cast<double>(i) / steps), finger);
    }
    frames(1);
    release(points.back(), finger);
}

void GameHarness::rub(Vec2 centre, float radius, int moves, int finger) {
    press(centre, finger);
    // Remembers where the finger is, so the release matches the last move. With no moves it is
    // released at the centre after one frame.
    Vec2 last = centre;
    for (int i = 1; i <= moves; ++i) {
        frames(1);
        last = centre + app::rubOffset(i, radius);
        move(last, finger);
    }
    frames(1);
    release(last, finger);
}

void GameHarness::tapPixels(Vec2 px, int finger) {
    Headless::touchDown(finger, px);
    frames(1);
    Headless::touchUp(finger, px);
}

void GameHarness::back() { Headless::backKey(); }

Vec2 GameHarness::at(Node* node, Vec2 local) { return node->convertToWorldSpace(local); }

// Takes the anchor point, which is the middle only for an anchor of (0.5, 0.5): a 100 by 40 node
// then gives local (50, 20). With anchor (0, 0) the result is the node's local origin.
Vec2 GameHarness::centreOf(Node* node) {
    Size s = node->getContentSize();
    Vec2 a = node->getAnchorPoint();
    return node->convertToWorldSpace({a.x * s.width, a.y * s.height});
}

Vec2 GameHarness::inLayer(Vec2 local) const {
    Layer* l = layer();
    return l ? at(l, local) : local;
}

Vec2 GameHarness::layoutPoint(Vec2 p) { return {p.x, p.y + HeightAdjust}; }

// k must not be zero. With k = 1 the point comes back unchanged; with k = 2 and a HeightAdjust of
// 100, y = 300 becomes 300 - 50 + 100 = 350.
Vec2 GameHarness::inPanel(Vec2 p, float k) { return {p.x, p.y - HeightAdjust / k + HeightAdjust}; }

bool GameHarness::openLevel(int level) {
    // Remembered so the wait can tell the new scene from the old by its address. True means that
    // another scene runs within a second, not that it was checked to be the level's own.
    Scene* before = scene();
    WhichLevel = level;
    RedirectView(level);
    return until([&] { return scene() && scene() != before; }, 1.0);
}

bool GameHarness::until(const std::function<bool()>& done, double maxSeconds) {
    int frameBudget = static_cast<int>(maxSeconds * 60 + 0.5);
    // The condition is tested before each frame and once more after the last, so one that already
    // holds costs no frame, and a limit of 0 is a single test.
    for (int i = 0; i < frameBudget; ++i) {
        if (done()) return true;
        frames(1);
    }
    return done();
}

int GameHarness::logLines(const std::string& line) const {
    int n = 0;
    // The whole line must match; a line that merely contains the text is not counted.
    for (const std::string& l : log_->lines()) n += l == line ? 1 : 0;
    return n;
}

Scene* GameHarness::scene() const { return Director::instance().getRunningScene(); }

void GameHarness::open(Scene* next) {
    Director& d = Director::instance();
    if (d.getRunningScene()) {
        d.replaceScene(next);
    } else {
        d.runWithScene(next);
    }
    // Gives the director a frame to carry out the switch before the caller looks at the scene.
    frames(1);
}

Layer* GameHarness::layer() const {
    Scene* s = scene();
    if (!s) return nullptr;
    // Looks at direct children only and takes the first Layer among them, so a layer nested deeper
    // is not found.
    for (Node* child : s->getChildren()) {
        if (auto* l = dynamic_cast<Layer*>(child)) return l;
    }
    return nullptr;
}

int GameHarness::hostCalls(const std::string& method) const {
    int n = 0;
    // Compares the method name alone, so calls to different host classes with the same method add
    // up.
    for (const HostCall& c : host_->calls) n += c.method == method ? 1 : 0;
    return n;
}

std::vector<std::string> GameHarness::hostMethods() const {
    std::vector<std::string> out;
    for (const HostCall& c : host_->calls) out.push_back(c.method);
    return out;
}

// Calls the game's native entry directly, the same one the host's natives hook uses, so no reward
// delay has to pass.
void GameHarness::earnReward() { HostBridge::callNative(kRewardVideoClass, "ZorvaneOnUserEarnedReward", {}); }

void GameHarness::walk(Node* root, const std::function<void(Node*)>& fn) {
    if (!root) return;
    fn(root);
    // Copied after fn has run on the parent, so children that fn adds there are visited, and later
    // changes to the list do not disturb the loop. The copy holds plain pointers, so fn must not
    // destroy nodes still to be visited.
    std::vector<Node*> kids = root->getChildren();
    for (Node* c : kids) walk(c, fn);
}

Sprite* GameHarness::findSprite(const std::string& file) const {
    auto all = findSprites(file);
    return all.empty() ? nullptr : all.front();
}

std::vector<Sprite*> GameHarness::findSprites(const std::string& file) const {
    std::vector<Sprite*> out;
    walk(scene(), [&](Node* n) {
        if (auto* s = dynamic_cast<Sprite*>(n); s && s->getFileName() == file) out.push_back(s);
    });
    return out;
}

Node* GameHarness::findByTag(int tag) const {
    Node* found = nullptr;
    walk(scene(), [&](Node* n) {
        // walk cannot stop early, so this test keeps the first match, parents before children,
        // while the rest of the tree is still passed over.
        if (!found && n->getTag() == tag) found = n;
    });
    return found;
}

Node* GameHarness::findByName(const std::string& name) const {
    Node* found = nullptr;
    walk(scene(), [&](Node* n) {
        if (!found && n->getName() == name) found = n;
    });
    return found;
}
