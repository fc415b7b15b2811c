/*
 * Stands in for the phone side of the game on a desktop by answering the static Java calls the
 * game makes. callStatic records each call, looks it up in a table and runs the matching member
 * function. Adverts become state on an AdBoard, links wait behind a parental gate, and a rewarded
 * video reports back through natives after a delay. That delay runs either on game time, counted
 * by advance, or on a thread of its own, where rewardMutex_ guards the pending count and the stop
 * flag.
 */
#include "engine/host/DesktopHost.h"

#include <chrono>
#include <cstdio>
#include <random>

#include "engine/base/Log.h"
#include "engine/host/HostClasses.h"
#include "engine/storage/FileUtils.h"

namespace eng {
namespace {

// Text from the game goes to the log with control characters spelt out, so a string cannot
// forge or break log lines.
std::string printable(const std::string& text) {
    std::string out;
    // Reading bytes as unsigned keeps UTF-8 text whole, since a signed byte above 0x7F would be
    // negative and count as a control character. A newline comes out as \x0A.
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7F) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\x%02X", c);
            out += esc;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Quotes set the string "5" apart from the integer 5 in the log. A value of none of the tested
// types prints as null.
std::string describe(const HostValue& v) {
    if (auto* s = std::get_if<std::string>(&v)) {
        // Appended piecewise: GCC 12 warns falsely (-Wrestrict) on "\"" + str + "\"".
        std::string quoted = "\"";
        quoted += printable(*s);
        quoted += '"';
        return quoted;
    }
    if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    if (auto* i = std::get_if<int>(&v)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&v)) return std::to_string(*f);
    if (auto* d = std::get_if<double>(&v)) return std::to_string(*d);
    return "null";
}

std::string describe(const std::vector<HostValue>& args) {
    std::string out;
    // An empty out can mark the first argument because describe never returns an empty string. The
    // values "a" and 3 give "a", 3.
    for (const HostValue& v : args) out += (out.empty() ? "" : ", ") + describe(v);
    return out;
}

std::string stringArg(const std::vector<HostValue>& args, size_t i) {
    // A missing argument or one of another type reads as an empty string, so the answers need no
    // checks of their own.
    auto* s = i < args.size() ? std::get_if<std::string>(&args[i]) : nullptr;
    return s ? *s : std::string();
}

int intArg(const std::vector<HostValue>& args, size_t i) {
    // There is no conversion: a float 1.0 reads as 0, just like a missing argument.
    auto* n = i < args.size() ? std::get_if<int>(&args[i]) : nullptr;
    return n ? *n : 0;
}

}  // namespace

DesktopHost::DesktopHost(DesktopHostConfig config) : config_(config) {}

DesktopHost::~DesktopHost() {
    {
        // The flag is set under the mutex so that a thread about to wait cannot miss it. Waiting
        // threads then wake and skip their native, while one already inside its native is waited
        // for by the join. Since the threads use this object's members, all must be joined before
        // those go.
        std::lock_guard<std::mutex> lock(rewardMutex_);
        stopping_ = true;
    }
    rewardChanged_.notify_all();
    for (RewardThread& t : rewardThreads_) t.thread.join();
}

DesktopHost& DesktopHost::install(DesktopHostConfig config) {
    auto host = std::make_unique<DesktopHost>(config);
    DesktopHost& ref = *host;
    // Ownership passes to Host, so the returned reference is good only while Host keeps this
    // backend.
    Host::setBackend(std::move(host));
    return ref;
}

// Each row holds the class, the method, its JNI signature, the wording for the log and the member
// that answers. All three names must match exactly, so a signature such as (IIII)V, four ints and
// no result, is part of the key.
const std::vector<DesktopHost::Method>& DesktopHost::methods() {
    static const std::vector<Method> table = {
        {kHostActivityClass, "ShareDialog", "(Ljava/lang/String;)V", "share sheet requested",
         &DesktopHost::shareDialog},
        {kHostActivityClass, "openRateGame", "()V", "rating page requested", &DesktopHost::openRateGame},
        {kHostActivityClass, "openURL", "(Ljava/lang/String;)V", "web page requested", &DesktopHost::openURL},
        {kHostActivityClass, "keyBackPressed", "()V", "back key passed on", &DesktopHost::keyBackPressed},
        {kAdActivityClass, "ShowRewardAd", "(Ljava/lang/String;)V", "rewarded video requested",
         &DesktopHost::showRewardAd},
        {kAdActivityClass, "ShowFullScreenAd", "()V", "full-screen advert requested",
         &DesktopHost::showFullScreenAd},
        {kAdBridgeClass, "bannerAdTop", "()V", "top banner requested", &DesktopHost::bannerAdTop},
        {kAdBridgeClass, "bannerAdBottom", "()V", "bottom banner requested", &DesktopHost::bannerAdBottom},
        {kAdBridgeClass, "hideBanner", "()V", "banner hidden", &DesktopHost::hideBanner},
        {kAdBridgeClass, "interstitialAd", "()V", "full-screen advert requested",
         &DesktopHost::interstitialAd},
        {kAdBridgeClass, "showRectangleBanner", "(I)V", "rectangle advert requested",
         &DesktopHost::showRectangleBanner},
        {kAdBridgeClass, "rectangleBannerHide", "()V", "rectangle advert hidden",
         &DesktopHost::rectangleBannerHide},
        {kAdBridgeClass, "RewardVideoAD", "()V", "rewarded video requested", &DesktopHost::rewardVideoAD},
        {kAdBridgeClass, "moreApps", "()V", "more-apps page requested", &DesktopHost::moreApps},
        {kAdBridgeClass, "bannerHeight", "()Ljava/lang/String;", "banner height asked",
         &DesktopHost::bannerHeight},
        {kAdBridgeClass, "isIconLoaded", "()Ljava/lang/String;", "icon advert asked whether ready",
         &DesktopHost::isIconLoaded},
        {kAdBridgeClass, "isAlertLoaded", "()Ljava/lang/String;", "overlay advert asked whether ready",
         &DesktopHost::isAlertLoaded},
        {kAdBridgeClass, "ShowAlertAD", "()V", "overlay advert requested", &DesktopHost::showAlertAD},
        {kAdBridgeClass, "showIconAd", "(IIII)V", "icon advert requested", &DesktopHost::showIconAd},
    };
    return table;
}

std::optional<HostValue> DesktopHost::callStatic(const std::string& className, const std::string& method,
                                                 const std::string& signature,
                                                 const std::vector<HostValue>& args) {
    // Recorded as answered before the lookup, so an answer that looks at calls already finds its
    // own entry. If no row matches, no answer has run and the last entry is still this one.
    calls.push_back({className, method, signature, args, true});
    for (const Method& m : methods()) {
        if (className == m.className && method == m.name && signature == m.signature) {
            // As a person would say it, with the method for whoever greps the log.
            std::string detail = args.empty() ? method : method + " " + describe(args);
            logf("host: %s (%s)", m.what, detail.c_str());
            return (this->*m.answer)(args);
        }
    }
    // As on a phone: a method that is not there makes the call do nothing, silently.
    calls.back().answered = false;
    // Differs from the monostate that void methods return: an empty optional means no such method
    // exists.
    return std::nullopt;
}

void DesktopHost::advance(float dt) {
    // A hair of slack: ninety float steps of 1/60 s may fall just short of 1.5 s.
    constexpr double kSlack = 1e-4;
    for (GameClockReward& r : gameClockRewards_) r.left -= dt;
    // Rewards that are due leave the list before any native runs, because a native may request
    // another video and so append to gameClockRewards_. Such a new reward starts counting at the
    // next step.
    std::vector<GameClockReward> due;
    std::erase_if(gameClockRewards_, [&](GameClockReward& r) {
        if (r.left > kSlack) return false;
        due.push_back(std::move(r));
        return true;
    });
    for (GameClockReward& r : due) r.caller(r.nativeClass, r.native, r.args);
}

void DesktopHost::waitForRewards() {
    // Waits only for rewards on threads; those on the game clock are not counted. A native must
    // not call this from a reward thread, whose own count drops only after the native returns.
    std::unique_lock<std::mutex> lock(rewardMutex_);
    rewardChanged_.wait(lock, [this] { return rewardsPending_ == 0; });
}

// --- the host activity

std::optional<HostValue> DesktopHost::shareDialog(const std::vector<HostValue>& args) {
    std::string path = FileUtils::instance().writableDir() + "/" + stringArg(args, 0);
    // Only the log text is escaped. The link target keeps the path exactly as built.
    openThroughGate("the share sheet for " + printable(path), {HostLink::Kind::Share, path});
    return std::monostate{};
}

std::optional<HostValue> DesktopHost::openRateGame(const std::vector<HostValue>&) {
    openThroughGate("the store page to rate the game", {HostLink::Kind::Rate, ""});
    return std::monostate{};
}

std::optional<HostValue> DesktopHost::openURL(const std::vector<HostValue>& args) {
    openThroughGate("the web page " + printable(stringArg(args, 0)),
                    {HostLink::Kind::WebPage, stringArg(args, 0)});
    return std::monostate{};
}

std::optional<HostValue> DesktopHost::keyBackPressed(const std::vector<HostValue>&) {
    logf("host: back key: a phone would leave the game");
    return std::monostate{};
}

// --- the ad activity

std::optional<HostValue> DesktopHost::showRewardAd(const std::vector<HostValue>& args) {
    // The text names the reward; after the video the host activity reports it purchased.
    playRewardVideo(kHostActivityClass, "RewardPurchased", {stringArg(args, 0)});
    return std::monostate{};
}

std::optional<HostValue> DesktopHost::showFullScreenAd(const std::vector<HostValue>& args) {
    // Both full-screen requests lead to the same board timer, so a second one restarts the time
    // instead of adding another advert.
    return interstitialAd(args);
}

// --- the ad SDK bridge

std::optional<HostValue> DesktopHost::bannerAdTop(const std::vector<HostValue>&) {
    changeAds([&](AdBoard& board) { board.showBanner(BannerPlace::Top); });
    return std::monostate{};
}

std::optional<HostValue> DesktopHost::bannerAdBottom(const std::vector<HostValue>&) {
    changeAds([&](AdBoard& board) { board.showBanner(BannerPlace::Bottom); });
    return std::monostate{};
}

std::optional<HostValue> DesktopHost::hideBanner(const std::vector<HostValue>&) {
    changeAds([&](AdBoard& board) { board.hideBanner(); });
    return std::monostate{};
}

std::optional<HostValue> DesktopHost::interstitialAd(const std::vector<HostValue>&) {
    changeAds([&](AdBoard& board) { board.showInterstitial(); });
    return std::monostate{};
}

std::optional<HostValue> DesktopHost::showRectangleBanner(const std::vector<HostValue>& args) {
    // A missing position reads as 0, which still shows the box, as only hideRectangle empties it.
    changeAds([&](AdBoard& board) { board.showRectangle(intArg(args, 0)); });
    return std::monostate{};
}

std::optional<HostValue> DesktopHost::rectangleBannerHide(const std::vector<HostValue>&) {
    changeAds([&](AdBoard& board) { board.hideRectangle(); });
    return std::monostate{};
}

std::optional<HostValue> DesktopHost::rewardVideoAD(const std::vector<HostValue>&) {
    // This native takes no arguments, unlike the one for showRewardAd, which is given the reward's
    // name.
    playRewardVideo(kRewardVideoClass, "ZorvaneOnUserEarnedReward", {});
    return std::monostate{};
}

std::optional<HostValue> DesktopHost::moreApps(const std::vector<HostValue>&) {
    openThroughGate("the store's list of more apps by this developer", {HostLink::Kind::MoreApps, ""});
    return std::monostate{};
}

std::optional<HostValue> DesktopHost::bannerHeight(const std::vector<HostValue>&) {
    // The signature promises a string, so the height travels as text: "100" in demo mode,
    // otherwise "0".
    return std::string(config_.ads == AdMode::Demo ? std::to_string(AdBoard::kBannerHeight) : "0");
}

std::optional<HostValue> DesktopHost::isIconLoaded(const std::vector<HostValue>&) {
    // Follows from the advert mode alone; nothing is loaded, so the answer does not change over
    // time.
    return std::string(config_.ads == AdMode::Demo ? "YES" : "NO");
}

std::optional<HostValue> DesktopHost::isAlertLoaded(const std::vector<HostValue>&) {
    return std::string(config_.ads == AdMode::Demo ? "YES" : "NO");
}

std::optional<HostValue> DesktopHost::showAlertAD(const std::vector<HostValue>&) {
    changeAds([&](AdBoard& board) { board.showOverlay(); });
    return std::monostate{};
}

std::optional<HostValue> DesktopHost::showIconAd(const std::vector<HostValue>& args) {
    // The arguments are left, bottom, width and height in that order. A missing width or height
    // reads as 0, and the board then hides the icon.
    PixelRect rect{intArg(args, 0), intArg(args, 1), intArg(args, 2), intArg(args, 3)};
    changeAds([&](AdBoard& board) { board.showIcon(rect); });
    return std::monostate{};
}

// --- shared

void DesktopHost::changeAds(const std::function<void(AdBoard&)>& change) {
    // With adverts off nothing would be on screen, so the board stays empty.
    if (config_.ads != AdMode::Demo) return;
    change(ads_);
    // Called after the change and on every request, even one that leaves the board as it was.
    if (onAdsChanged) onAdsChanged(ads_);
}

void DesktopHost::openThroughGate(const std::string& link, HostLink target) {
    if (gate_) gate_->cancel();  // an unanswered earlier gate closes; its link stays shut
    // A configured seed makes the gate repeatable; otherwise each gate draws a new one.
    uint32_t seed = config_.gateSeed ? *config_.gateSeed : std::random_device{}();
    gate_ = std::make_unique<ParentalGate>(seed);
    // The link and target are captured by value because the decision comes after this call may
    // have returned. The gate belongs to this host, so capturing this is enough for the rest.
    gate_->onDecided = [this, link, target = std::move(target)](bool passed) {
        if (passed) {
            opened_.push_back(link);
            logf("host: parental gate passed; a phone would open %s", link.c_str());
            if (onLinkPassed) onLinkPassed(target);
        } else {
            logf("host: parental gate not passed; %s stays closed", link.c_str());
        }
    };
    logf("host: parental gate before %s: \"%s\"", link.c_str(), gate_->sentence().c_str());
    // Comes last, once onDecided is set, so a callback that answers the gate on the spot is still
    // heard.
    if (onGateOpened) onGateOpened(*gate_);
}

void DesktopHost::playRewardVideo(const std::string& nativeClass, const std::string& native,
                                  std::vector<HostValue> nativeArgs) {
    // The board counts in seconds: a delay of 1500 ms shows the placeholder for 1.5. This comes
    // before the check for natives, so the video appears even when no reward can be reported.
    changeAds([&](AdBoard& board) { board.showRewardVideo(config_.rewardDelayMs / 1000.0f); });
    if (!natives) {
        logf("host: no natives are wired; the reward of this video is not reported");
        return;
    }
    if (config_.rewardClock == RewardClock::Game) {
        gameClockRewards_.push_back(
            {natives, nativeClass, native, std::move(nativeArgs), config_.rewardDelayMs / 1000.0});
        return;
    }
    {
        std::lock_guard<std::mutex> lock(rewardMutex_);
        // Counted before the thread starts; otherwise waitForRewards called right after the
        // request could see zero and return too early.
        ++rewardsPending_;
    }
    // Clears out threads that have finished, so the list does not grow with every video watched.
    joinFinishedRewards();
    auto delay = std::chrono::milliseconds(config_.rewardDelayMs);
    auto done = std::make_shared<std::atomic<bool>>(false);
    // The thread keeps its own copies of the native's name and arguments, as the caller's may be
    // gone when the delay ends. The native therefore runs on this thread, not on the one that
    // asked for the video.
    std::thread thread([this, caller = natives, nativeClass, native, nativeArgs, delay, done] {
        std::unique_lock<std::mutex> lock(rewardMutex_);
        // The result is that of the condition: true means the host is stopping, false that the
        // whole delay passed and the reward is due.
        bool stopped = rewardChanged_.wait_for(lock, delay, [this] { return stopping_; });
        // The native runs without the lock, as it may request another video, which takes the same
        // mutex, and a long one would block other threads.
        lock.unlock();
        if (!stopped) caller(nativeClass, native, nativeArgs);
        lock.lock();
        // Counted down after the native has returned, so waitForRewards also covers the native's
        // work. A stopped thread counts down too.
        --rewardsPending_;
        rewardChanged_.notify_all();
        *done = true;
    });
    rewardThreads_.push_back({std::move(thread), std::move(done)});
}

void DesktopHost::joinFinishedRewards() {
    auto finished = [](RewardThread& t) {
        if (!*t.done) return false;
        t.thread.join();  // it has only its return left
        return true;
    };
    // The predicate joins each finished thread before its entry is erased, because destroying a
    // std::thread that is still joinable ends the program.
    std::erase_if(rewardThreads_, finished);
}

}  // namespace eng
