// Boots the whole game headless at a chosen screen size and seed, with a fresh data directory,
// the recording audio and the recording desktop host, and drives it like a child would.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/host/DesktopHost.h"

class AppShell;

class GameHarness {
public:
    struct Options {
        int width = 768;  // device screen in pixels
        int height = 1300;
        uint32_t seed = 1;
        bool launch = true;     // run the start-up sequence (title screen first)
        int rewardDelayMs = 0;  // how long the desktop host's rewarded video runs before paying
        eng::AdMode ads = eng::AdMode::Off;  // Demo puts the host's adverts on its board for a view
        std::string assetDir = {};  // where the assets are read from ("": the built assets)
        // The SDL_mixer backend (on SDL's dummy audio driver under the tests) instead of the
        // recording one, so sound files are really read and decoded; audio() is then unusable.
        bool mixerAudio = false;
    };
    GameHarness();
    explicit GameHarness(Options options);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // --- time (1/60 s frames)
    void frames(int n = 1);
    void advance(double seconds);
    double time() const;

    // --- input in design units (the design area's own coordinates, y up)
    void tap(eng::Vec2 p, int finger = 0);  // down, one frame, up
    void press(eng::Vec2 p, int finger = 0);
    void move(eng::Vec2 p, int finger = 0);
    void release(eng::Vec2 p, int finger = 0);
    void cancel(eng::Vec2 p, int finger = 0);
    // Down at from, a move every frame for the given seconds, up at to.
    void drag(eng::Vec2 from, eng::Vec2 to, double seconds, int finger = 0);
    // Down at the first point, a move every frame along the points at an even pace for the given
    // seconds, up at the last point (a script's `path`).
    void dragPath(const std::vector<eng::Vec2>& points, double seconds, int finger = 0);
    // Down at the centre, then `moves` moves back and forth within the radius, one a frame (the
    // pattern of a script's `rub`: out to +radius, back through the centre to -radius, in steps of
    // radius / 2 along x), then up where the last move was.
    void rub(eng::Vec2 centre, float radius, int moves, int finger = 0);
    // The same in window pixels (origin top left), as a touch screen reports them.
    void tapPixels(eng::Vec2 px, int finger = 0);
    void back();
    // A point of a node's own space (a layer moved up by HeightAdjust) in design units.
    static eng::Vec2 at(eng::Node* node, eng::Vec2 local);
    // The world position of a node's anchor point (where a tap lands on it).
    static eng::Vec2 centreOf(eng::Node* node);
    void tapNode(eng::Node* node, int finger = 0) { tap(centreOf(node), finger); }
    // A point of the running scene's main layer (its first layer) in design units: screens are
    // laid out in their layer's space, which is moved up by HeightAdjust.
    eng::Vec2 inLayer(eng::Vec2 local) const;
    // A layout point of a layer moved up by HeightAdjust, in design units: (x, y + HeightAdjust).
    static eng::Vec2 layoutPoint(eng::Vec2 p);
    // A point of a tool panel that its layer (itself moved up by HeightAdjust) lowers by
    // HeightAdjust / k: (x, y - HeightAdjust / k + HeightAdjust), as a script's `coords panel k`.
    static eng::Vec2 inPanel(eng::Vec2 p, float k);

    // --- levels and waiting
    // Sets WhichLevel to n and routes through RedirectView, as the level ring does, then steps
    // frames until the new scene runs (at most a second); whether it does.
    bool openLevel(int level);
    // Steps frames until done() holds (asked before every frame) or maxSeconds of game time have
    // passed; whether it held.
    bool until(const std::function<bool()>& done, double maxSeconds);

    // --- the running scene
    eng::Scene* scene() const;
    // Replaces the running scene (or runs it when there is none) and steps one frame so it shows.
    void open(eng::Scene* scene);
    // The running scene's first layer (the screen or level itself), or null.
    eng::Layer* layer() const;
    // The first node of type T in the running scene (depth first, tree order).
    template <class T>
    T* find() const {
        T* found = nullptr;
        walk(scene(), [&](eng::Node* n) {
            if (!found) found = dynamic_cast<T*>(n);
        });
        return found;
    }
    eng::Sprite* findSprite(const std::string& file) const;
    std::vector<eng::Sprite*> findSprites(const std::string& file) const;
    eng::Node* findByTag(int tag) const;
    eng::Node* findByName(const std::string& name) const;
    // Every node of type T in the running scene, in tree order.
    template <class T>
    std::vector<T*> findAll() const {
        std::vector<T*> out;
        walk(scene(), [&](eng::Node* n) {
            if (T* t = dynamic_cast<T*>(n)) out.push_back(t);
        });
        return out;
    }
    static void walk(eng::Node* root, const std::function<void(eng::Node*)>& fn);

    // --- what the game did
    eng::LogCapture& log() const { return *log_; }
    // How many log lines read exactly this ("Done", "WhichLevel==4"); log().count counts lines
    // that contain a text.
    int logLines(const std::string& line) const;
    eng::RecordingAudio& audio() const { return *audio_; }  // not with Options::mixerAudio
    const std::string& dataDir() const { return dataDir_; }
    // The desktop host: every host call the game made is in host().calls.
    eng::DesktopHost& host() const { return *host_; }
    // How many calls of a host method ("interstitialAd", "RewardVideoAD", ...) were made.
    int hostCalls(const std::string& method) const;
    // The host methods called so far, in order.
    std::vector<std::string> hostMethods() const;
    void clearHostCalls() { host_->calls.clear(); }
    // Waits until every rewarded video asked for so far has reported its reward (the host reports
    // from a thread of its own; the game sees the reward flag on its next frame).
    void waitForRewards() { host_->waitForRewards(); }
    // The ad SDK reports a rewarded video that paid out, as its Java side would.
    void earnReward();

private:
    std::unique_ptr<eng::LogCapture> log_;
    eng::RecordingAudio* audio_ = nullptr;  // owned by eng::Audio
    eng::DesktopHost* host_ = nullptr;      // owned by eng::Host
    std::unique_ptr<AppShell> app_;
    std::string dataDir_;
};
