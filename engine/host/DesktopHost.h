// The desktop stand-in for the Android Java side. It answers every host method the game calls,
// records each call (tests read `calls`) and logs one line per call. Adverts are placeholders,
// kind to children: with AdMode::Demo they go on the board for a view to draw; with AdMode::Off
// the board stays empty and the calls are only recorded. A rewarded video reports its reward after a delay:
// on the wall clock from a thread of its own, as a Java thread would (a window), or on the game clock from
// advance() (headless runs, so a script gets its reward at the same game time on every screen). Links out
// of the game first pass a parental gate, then only log what a phone would open; no browser is started.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/host/AdBoard.h"
#include "engine/host/Host.h"
#include "engine/host/ParentalGate.h"

namespace eng {

enum class AdMode { Off, Demo };
// What the rewarded video's delay counts in.
enum class RewardClock { Wall, Game };

struct DesktopHostConfig {
    AdMode ads = AdMode::Off;                         // = Off (--ads off)
    int rewardDelayMs = 1500;                         // = 1500: the rewarded placeholder runs this long
    RewardClock rewardClock = RewardClock::Wall;      // = Wall; Game counts the delay in advance()
    std::optional<uint32_t> gateSeed = std::nullopt;  // = a fresh random seed for each gate
};

// A link out of the game that passed its parental gate: what a platform that can open it needs.
struct HostLink {
    enum class Kind { Share, Rate, MoreApps, WebPage };
    Kind kind;
    std::string target;  // the picture's path (Share), the address (WebPage), else ""
};

// One call the game made.
struct HostCall {
    std::string className;
    std::string method;
    std::string signature;
    std::vector<HostValue> args;
    bool answered = true;  // false when no such method: the call did nothing
};

// Delivers an incoming native call (class, native method, arguments) to the game, standing in for
// the JVM's lookup of exported natives. Called from the host's own threads.
using NativeCaller = std::function<void(const std::string& className, const std::string& method,
                                        const std::vector<HostValue>& args)>;

class DesktopHost : public HostBackend {
public:
    explicit DesktopHost(DesktopHostConfig config = {});
    // Rewards not yet reported are dropped and their threads joined.
    ~DesktopHost() override;

    // Installs a new desktop host as the host backend and returns it (Host owns it).
    static DesktopHost& install(DesktopHostConfig config = {});

    std::optional<HostValue> callStatic(const std::string& className, const std::string& method,
                                        const std::string& signature,
                                        const std::vector<HostValue>& args) override;

    // Every call so far, in order (main thread only).
    std::vector<HostCall> calls;

    // Where the reward natives go. Set it before the first rewarded video.
    NativeCaller natives;
    // Drawing hooks, set by the desktop program once it has a window; nothing is drawn without
    // them. The adverts hook is told whenever the board changes (Demo only); its view calls
    // ads().advance(dt) each frame and the close buttons. The gate hook is told of each new gate;
    // its view shows it until gate->state() is no longer Waiting, and presses its buttons.
    std::function<void(AdBoard&)> onAdsChanged;
    std::function<void(ParentalGate&)> onGateOpened;
    // Told of each link once its gate is passed (the browser opens it); without it the link is
    // only logged.
    std::function<void(const HostLink&)> onLinkPassed;

    AdBoard& ads() { return ads_; }
    const DesktopHostConfig& config() const { return config_; }
    // The latest parental gate (decided or not), or null before the first link.
    ParentalGate* gate() { return gate_.get(); }
    // The links let through the gate so far, as the log names them.
    const std::vector<std::string>& opened() const { return opened_; }

    // Lets dt seconds of game time pass: on the game clock, the rewards that are due are reported
    // here, on the calling thread, in the order their videos started.
    void advance(float dt);
    // Blocks until every rewarded video started so far on the wall clock has reported its reward.
    void waitForRewards();

private:
    using Answer = std::optional<HostValue> (DesktopHost::*)(const std::vector<HostValue>&);
    struct Method {
        const char* className;
        const char* name;
        const char* signature;
        const char* what;  // the log's words for the call: "top banner requested"
        Answer answer;
    };
    static const std::vector<Method>& methods();

    // --- the host activity
    std::optional<HostValue> shareDialog(const std::vector<HostValue>& args);
    std::optional<HostValue> openRateGame(const std::vector<HostValue>& args);
    std::optional<HostValue> openURL(const std::vector<HostValue>& args);
    std::optional<HostValue> keyBackPressed(const std::vector<HostValue>& args);
    // --- the ad activity
    std::optional<HostValue> showRewardAd(const std::vector<HostValue>& args);
    std::optional<HostValue> showFullScreenAd(const std::vector<HostValue>& args);
    // --- the ad SDK bridge
    std::optional<HostValue> bannerAdTop(const std::vector<HostValue>& args);
    std::optional<HostValue> bannerAdBottom(const std::vector<HostValue>& args);
    std::optional<HostValue> hideBanner(const std::vector<HostValue>& args);
    std::optional<HostValue> interstitialAd(const std::vector<HostValue>& args);
    std::optional<HostValue> showRectangleBanner(const std::vector<HostValue>& args);
    std::optional<HostValue> rectangleBannerHide(const std::vector<HostValue>& args);
    std::optional<HostValue> rewardVideoAD(const std::vector<HostValue>& args);
    std::optional<HostValue> moreApps(const std::vector<HostValue>& args);
    std::optional<HostValue> bannerHeight(const std::vector<HostValue>& args);
    std::optional<HostValue> isIconLoaded(const std::vector<HostValue>& args);
    std::optional<HostValue> isAlertLoaded(const std::vector<HostValue>& args);
    std::optional<HostValue> showAlertAD(const std::vector<HostValue>& args);
    std::optional<HostValue> showIconAd(const std::vector<HostValue>& args);

    // Opens a gate in front of a link; passing it logs what a phone would open and tells
    // onLinkPassed.
    void openThroughGate(const std::string& link, HostLink target);
    // Applies a change to the board and tells the view (adverts in Demo only).
    void changeAds(const std::function<void(AdBoard&)>& change);
    // Shows the rewarded placeholder, then calls the native after the delay: from a new thread on
    // the wall clock, from advance() on the game clock.
    void playRewardVideo(const std::string& nativeClass, const std::string& native,
                         std::vector<HostValue> nativeArgs);
    // Joins the reward threads that have finished, so a long session does not pile them up.
    void joinFinishedRewards();

    DesktopHostConfig config_;
    AdBoard ads_;
    std::unique_ptr<ParentalGate> gate_;
    std::vector<std::string> opened_;

    // Reward threads: the count of rewards not yet reported, and a stop flag for the destructor.
    std::mutex rewardMutex_;
    std::condition_variable rewardChanged_;
    int rewardsPending_ = 0;
    bool stopping_ = false;
    struct RewardThread {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::vector<RewardThread> rewardThreads_;

    // Rewards on the game clock (main thread only).
    struct GameClockReward {
        NativeCaller caller;
        std::string nativeClass, native;
        std::vector<HostValue> args;
        double left;  // seconds of game time
    };
    std::vector<GameClockReward> gameClockRewards_;
};

}  // namespace eng
