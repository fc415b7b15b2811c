// The host bridge: every outgoing call as the host sees it, the answers the game reads back, the
// incoming natives (from other threads, handed to the main thread), the reward flags, and the
// screenshot for sharing.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <filesystem>
#include <thread>

#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/HostClasses.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "game/shell/HostBridge.h"
#include "game/shell/ShareScreenshot.h"

namespace {

namespace fs = std::filesystem;
using eng::HostValue;

// Answers every call with one fixed value (or finds nothing), to feed the game odd host answers.
class AnsweringHost : public eng::HostBackend {
public:
    // An empty optional means that the method was not found; an optional holding std::monostate
    // means that it was found and returned null. The game has to cope with both.
    explicit AnsweringHost(std::optional<HostValue> answer) : answer_(std::move(answer)) {}
    // Class, method and signature are ignored, so one fixed answer reaches every function that
    // asks.
    std::optional<HostValue> callStatic(const std::string&, const std::string&, const std::string&,
                                        const std::vector<HostValue>&) override {
        return answer_;
    }

private:
    std::optional<HostValue> answer_;
};

// Counts the reward events and notes whether one arrived on the wrong thread. The counters are
// atomic, so a stray call from another thread is still recorded without a data race.
struct CountingListener : ZorvaneRewardListener {
    std::atomic<int> loaded = 0, failed = 0, earned = 0;
    std::atomic<bool> offMainThread = false;
    // Taken when the listener is built, so it must be built on the thread that runs the frames.
    std::thread::id mainThread = std::this_thread::get_id();
    // The flag is set and never cleared here, so a single stray call among hundreds still shows at
    // the end.
    void note(std::atomic<int>& n) {
        ++n;
        if (std::this_thread::get_id() != mainThread) offMainThread = true;
    }
    void OnRewardADLoaded() override { note(loaded); }
    void OnRewardAdFailedToLoad() override { note(failed); }
    void OnUserEarnedReward() override { note(earned); }
};

// A 768 x 1300 picture: red rising left to right, green rising top to bottom, blue 7.
CapturedImage syntheticPicture(int width = ShareScreenshot::kWidth, int height = ShareScreenshot::kHeight) {
    // Four bytes a pixel. The cast makes the product a size_t before it can overflow an int.
    CapturedImage image{width, height, std::vector<uint8_t>(size_t(width) * height * 4)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Rows follow one another from the top: in a picture 768 wide, pixel (0, 1) starts at
            // byte 768 * 4 = 3072.
            uint8_t* p = &image.rgba[(size_t(y) * width + x) * 4];
            // Runs from 0 at x = 0 to exactly 255 at x = width - 1, so the corners have known
            // values. Width and height must be at least 2, or the division is by zero.
            p[0] = uint8_t(x * 255 / (width - 1));
            p[1] = uint8_t(y * 255 / (height - 1));
            p[2] = 7;
            // Half transparent on purpose: a writer that blended the alpha in, instead of dropping
            // it, would not give back the 255 and 7 that the screenshot test expects.
            p[3] = 128;
        }
    }
    return image;
}

// The bridge works through process-wide objects (host backend, settings store, Director,
// dispatcher), so each test starts and ends by resetting them and keeps its files in a directory
// of its own.
class HostBridgeTest : public ::testing::Test {
protected:
    // The directory comes first because the settings store is opened inside it; the host comes
    // last, once all that its callbacks touch is in place.
    void SetUp() override {
        // Process id and test name keep parallel runs apart. Whatever an earlier run left under
        // the same name is deleted before use.
        dir_ = fs::temp_directory_path() / ("pelorin-bridge-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        eng::FileUtils::instance().setWritableDir(dir_.string());
        eng::SettingsStore::instance().open((dir_ / "settings").string());
        eng::Director::instance().reset();
        eng::EventDispatcher::instance().reset();
        // host_ only borrows the installed host, so it must not be used after a test has set
        // another backend. Even with no reward delay, tests call waitForRewards before they read
        // the outcome.
        host_ = &eng::DesktopHost::install({.rewardDelayMs = 0, .gateSeed = 5});
        // Leads the host's callbacks back into the game by class and method name, so a reward
        // granted by the host takes the same way in as any other native call.
        host_->natives = [](const std::string& cls, const std::string& method,
                            const std::vector<HostValue>& args) {
            HostBridge::callNative(cls, method, args);
        };
    }
    // Listeners and captures belong to test bodies that have already returned, so their pointers
    // are dropped first, before the rest is taken down.
    void TearDown() override {
        Zorvane::removeZorvaneRewardListener();
        ShareScreenshot::setCapture(nullptr);
        eng::Host::setBackend(nullptr);
        eng::Director::instance().reset();
        // With an error code, a directory that cannot be deleted does not throw out of the
        // clean-up.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // The reference points into the list of calls, so read it before making the next one.
    const eng::HostCall& lastCall() {
        EXPECT_FALSE(host_->calls.empty());
        return host_->calls.back();
    }
    // One pass of the main loop at 60 frames a second. Work that natives hand to the main thread
    // is carried out here.
    static void frame() { eng::Director::instance().mainLoop(1.0f / 60); }
    static eng::SettingsStore& store() { return eng::SettingsStore::instance(); }
    // The store as a fresh launch would read it from disk.
    static void reload() {
        // Copied first, so the path stays good whatever open does to the store. Values that were
        // set but not flushed are gone afterwards, which is how the tests tell the two apart.
        std::string path = store().path();
        store().open(path);
    }

    fs::path dir_;
    eng::DesktopHost* host_ = nullptr;
};

TEST_F(HostBridgeTest, EveryOutgoingCallReachesTheHostWithItsNameSignatureAndArguments) {
    struct Row {
        std::function<void()> call;
        const char* cls;
        const char* method;
        const char* sig;
        std::vector<HostValue> args;
    };
    const std::string png = "Image_Save.png";
    const std::vector<Row> rows = {
        {demoClass::ShareScreen, eng::kHostActivityClass, "ShareDialog", "(Ljava/lang/String;)V", {png}},
        {demoClass::openRateGame, eng::kHostActivityClass, "openRateGame", "()V", {}},
        {[] { demoClass::openURL("https://example.org/pearls"); },
         eng::kHostActivityClass,
         "openURL",
         "(Ljava/lang/String;)V",
         {std::string("https://example.org/pearls")}},
        {demoClass::keyBackPressed, eng::kHostActivityClass, "keyBackPressed", "()V", {}},
        {[] { demoClass::ShowRewardVideo("shell"); },
         eng::kAdActivityClass,
         "ShowRewardAd",
         "(Ljava/lang/String;)V",
         {std::string("shell")}},
        {demoClass::ShowFullScreenAd, eng::kAdActivityClass, "ShowFullScreenAd", "()V", {}},
        {Zorvane::showBannerAdsTop, eng::kAdBridgeClass, "bannerAdTop", "()V", {}},
        {Zorvane::showBannerAdsBottom, eng::kAdBridgeClass, "bannerAdBottom", "()V", {}},
        {Zorvane::hideBannerAds, eng::kAdBridgeClass, "hideBanner", "()V", {}},
        {Zorvane::showInterstitialAds, eng::kAdBridgeClass, "interstitialAd", "()V", {}},
        {[] { Zorvane::showRectangleBanner(1); }, eng::kAdBridgeClass, "showRectangleBanner", "(I)V", {1}},
        {Zorvane::hideRectangleBanner, eng::kAdBridgeClass, "rectangleBannerHide", "()V", {}},
        {Zorvane::showRewardAds, eng::kAdBridgeClass, "RewardVideoAD", "()V", {}},
        {Zorvane::showMoreApps, eng::kAdBridgeClass, "moreApps", "()V", {}},
        {[] { Zorvane::getBannerHeight(); }, eng::kAdBridgeClass, "bannerHeight", "()Ljava/lang/String;", {}},
        {[] { Zorvane::isIconADLoaded(); }, eng::kAdBridgeClass, "isIconLoaded", "()Ljava/lang/String;", {}},
        {[] { Zorvane::isOverlayADLoaded(); },
         eng::kAdBridgeClass,
         "isAlertLoaded",
         "()Ljava/lang/String;",
         {}},
        {Zorvane::ShowOverlayAD, eng::kAdBridgeClass, "ShowAlertAD", "()V", {}},
        // Two screen pixels a design unit; whole pixels truncated toward zero.
        {[] { Zorvane::showIconAd(10.75f, 20.3f, 100.6f, 50.9f); },
         eng::kAdBridgeClass,
         "showIconAd",
         "(IIII)V",
         {21, 40, 201, 101}},
        {Zorvane::hideIconAd, eng::kAdBridgeClass, "showIconAd", "(IIII)V", {0, 0, 0, 0}},
    };
    // Twice the design size, so the icon row expects 10.75 * 2 = 21.5 -> 21 and 50.9 * 2 = 101.8
    // -> 101. Scaling has to come before truncation: cutting 10.75 to 10 first would give 20. The
    // rows are built earlier but run in the loop, so this is early enough.
    eng::Director::instance().setFrameSize(1536, 2600);
    eng::Director::instance().setDesignResolutionSize(768, 1300, eng::ResolutionPolicy::FixedHeight);
    for (const Row& row : rows) {
        size_t before = host_->calls.size();
        row.call();
        // Exactly one call per function. ASSERT, because otherwise lastCall would compare this row
        // with some other row's call.
        ASSERT_EQ(host_->calls.size(), before + 1) << row.method;
        const eng::HostCall& c = lastCall();
        EXPECT_EQ(c.className, row.cls);
        EXPECT_EQ(c.method, row.method);
        EXPECT_EQ(c.signature, row.sig);
        EXPECT_EQ(c.args, row.args) << row.method;
        // Shows that the desktop host knows the method, not just that the call was recorded.
        EXPECT_TRUE(c.answered) << row.method;
    }
    // Two of the rows start a rewarded video. Their rewards must have come in before TearDown
    // removes the host and the store.
    host_->waitForRewards();
}

TEST_F(HostBridgeTest, TheGameReadsTheHostsAnswersStrictly) {
    struct Case {
        std::optional<HostValue> answer;
        int bannerHeight;
        bool loaded;
    };
    // Heights are read as a leading number: blanks before it are skipped, text after it is
    // ignored, no digits give 0, and a value too large stops at INT_MAX. The loaded answers must
    // be exactly YES, without blanks and in capitals.
    const Case cases[] = {
        {std::string("  42px"), 42, false}, {std::string("abc"), 0, false},
        {std::string("YES"), 0, true},      {std::string("yes"), 0, false},
        {std::string("YES "), 0, false},    {std::string(" YES"), 0, false},
        {std::string("\t-7"), -7, false},   {std::string("99999999999"), INT_MAX, false},
        {std::monostate{}, 0, false},  // a null Java string
        {std::nullopt, 0, false},      // no such method
    };
    // Each answer goes to the number reader and to both yes readers, so every row also shows what
    // the wrong kind of text does to them.
    for (const Case& c : cases) {
        eng::Host::setBackend(std::make_unique<AnsweringHost>(c.answer));
        EXPECT_EQ(Zorvane::getBannerHeight(), c.bannerHeight);
        EXPECT_EQ(Zorvane::isIconADLoaded(), c.loaded);
        EXPECT_EQ(Zorvane::isOverlayADLoaded(), c.loaded);
    }
}

TEST_F(HostBridgeTest, TwoRewardsBeforeThePollLeaveOnePendingReward) {
    CountingListener listener;
    Zorvane::setZorvaneRewardListener(&listener);
    HostBridge::ZorvaneOnUserEarnedReward();
    HostBridge::ZorvaneOnUserEarnedReward();
    // The native writes the flag at once, on the calling thread, while the listener's turn is
    // queued. The flag is a bool, so two rewards collapse into one, yet the listener is told
    // twice.
    EXPECT_TRUE(store().getBool(kWatchAdShowSuccessFully));
    EXPECT_EQ(listener.earned, 0);  // the listener hears of it on the next frame
    frame();
    EXPECT_EQ(listener.earned, 2);
    // The level screen consumes the reward: nothing is left over for a second one.
    store().setBool(kWatchAdShowSuccessFully, false);
    EXPECT_FALSE(store().getBool(kWatchAdShowSuccessFully));
    // The false was set in memory and not flushed, so reading the file again brings back the true
    // that the native had saved.
    reload();
    EXPECT_TRUE(store().getBool(kWatchAdShowSuccessFully)) << "the reward was flushed";
}

TEST_F(HostBridgeTest, AWatchedRewardedVideoSetsTheFlag) {
    // A full round trip: the call goes out, the host grants the reward and comes back through the
    // natives hook. No frame is needed, because the flag does not wait for one.
    Zorvane::showRewardAds();
    host_->waitForRewards();
    EXPECT_TRUE(store().getBool(kWatchAdShowSuccessFully));
}

TEST_F(HostBridgeTest, RewardPurchasedStoresAndFlushesAnyKey) {
    // The host answers by calling RewardPurchased with the same key, so waiting for it is enough
    // to have the key stored.
    demoClass::ShowRewardVideo("never_read_by_the_game");
    host_->waitForRewards();
    // The two escaped bytes are the UTF-8 form of an accented e; such letters and spaces must
    // survive the trip through the settings file.
    HostBridge::RewardPurchased("perle_\xC3\xA9 with space");
    reload();
    EXPECT_TRUE(demoClass::checkReward("never_read_by_the_game"));
    EXPECT_TRUE(demoClass::checkReward("perle_\xC3\xA9 with space"));
}

TEST_F(HostBridgeTest, CheckRewardIsFalseForAnAbsentOrNullKey) {
    EXPECT_FALSE(demoClass::checkReward("absent"));
    // A null key is answered with false before any lookup could build a string from it.
    EXPECT_FALSE(demoClass::checkReward(nullptr));
    store().setInt("counted", 1);  // another type reads as absent
    EXPECT_FALSE(demoClass::checkReward("counted"));
}

TEST_F(HostBridgeTest, ANullOrEmptyRewardKeyDoesNothing) {
    HostBridge::RewardPurchased(nullptr);
    HostBridge::RewardPurchased("");
    // True means that the native exists and was called; the missing argument is then treated like
    // a null key.
    EXPECT_TRUE(HostBridge::callNative(eng::kHostActivityClass, "RewardPurchased", {}));
    EXPECT_FALSE(store().has(""));
    // Opening the store creates no file, so its absence shows that none of the three calls saved
    // anything.
    EXPECT_FALSE(fs::exists(store().path())) << "nothing was flushed";
}

TEST_F(HostBridgeTest, PauseAndResumeWaitForTheNextFrame) {
    // Joined straight away, so Pause has certainly returned before the check, and the Director is
    // still running because the change is only queued.
    std::thread([] { HostBridge::Pause(); }).join();
    EXPECT_FALSE(eng::Director::instance().isPaused());
    frame();
    EXPECT_TRUE(eng::Director::instance().isPaused());
    std::thread([] { HostBridge::Resume(); }).join();
    frame();
    EXPECT_FALSE(eng::Director::instance().isPaused());
}

TEST_F(HostBridgeTest, AListenerRemovedBeforeTheFrameIsNotCalled) {
    CountingListener listener;
    Zorvane::setZorvaneRewardListener(&listener);
    HostBridge::ZorvaneOnRewardADLoaded();
    HostBridge::ZorvaneOnRewardAdFailedToLoad();
    // The two events are already queued. The listener is looked up when the frame delivers them,
    // so a listener that may be destroyed after its removal is not touched.
    Zorvane::removeZorvaneRewardListener();
    frame();
    EXPECT_EQ(listener.loaded + listener.failed, 0);
    // With no listener at all the events still do their settings work only.
    HostBridge::ZorvaneOnUserEarnedReward();
    frame();
    EXPECT_TRUE(store().getBool(kWatchAdShowSuccessFully));
}

TEST_F(HostBridgeTest, UnknownNativesAreNotCalled) {
    // Pause exists, but under the activity class: class and method must both match.
    EXPECT_FALSE(HostBridge::callNative(eng::kAdBridgeClass, "Pause", {}));  // the wrong class
    EXPECT_FALSE(HostBridge::callNative(eng::kAdActivityClass, "Explode", {}));
    // Gives a Pause queued by mistake the chance to take effect before the check.
    frame();
    EXPECT_FALSE(eng::Director::instance().isPaused());
}

TEST_F(HostBridgeTest, NativesFromManyThreadsWhileFramesRun) {
    CountingListener listener;
    Zorvane::setZorvaneRewardListener(&listener);
    constexpr int kThreads = 4;
    constexpr int kRounds = 30;
    // Counts the threads still at work, so the main thread goes on running frames, and emptying
    // the queue, while it is being filled.
    std::atomic<int> running = kThreads;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value, since the loop variable changes while the thread runs; running
        // is shared and therefore a reference.
        threads.emplace_back([t, &running] {
            for (int i = 0; i < kRounds; ++i) {
                HostBridge::ZorvaneOnRewardADLoaded();
                HostBridge::ZorvaneOnRewardAdFailedToLoad();
                HostBridge::ZorvaneOnUserEarnedReward();
                // Six keys a thread, each written five times, 24 keys in all, so the store is
                // under constant writing from several sides. The temporary string lives until the
                // call returns.
                HostBridge::RewardPurchased(
                    ("reward_" + std::to_string(t) + "_" + std::to_string(i % 6)).c_str());
                HostBridge::Pause();
                HostBridge::Resume();
                demoClass::checkReward("reward_0_0");
            }
            --running;
        });
    }
    while (running > 0) frame();
    for (std::thread& t : threads) t.join();
    // Events queued after the loop's last pass are still waiting once the threads have ended; this
    // frame delivers them.
    frame();
    // 4 threads * 30 rounds = 120 of each kind: none lost, none delivered twice.
    EXPECT_EQ(listener.loaded, kThreads * kRounds);
    EXPECT_EQ(listener.failed, kThreads * kRounds);
    EXPECT_EQ(listener.earned, kThreads * kRounds);
    EXPECT_FALSE(listener.offMainThread);
    EXPECT_FALSE(eng::Director::instance().isPaused());  // each thread's last word was Resume
    // Checks the file and not the memory, so every key must have reached the disk despite the
    // competing writes.
    reload();
    for (int t = 0; t < kThreads; ++t)
        for (int k = 0; k < 6; ++k)
            EXPECT_TRUE(store().getBool("reward_" + std::to_string(t) + "_" + std::to_string(k)));
}

TEST_F(HostBridgeTest, TheShareScreenshotIsAnRgbPictureOfTheDesignArea) {
    eng::Director::instance().setFrameSize(1080, 1920);
    // This view is 768 wide but 1365.33 high, taller than the picture, so the test can tell
    // whether the design area or the whole view is captured.
    eng::Director::instance().setDesignResolutionSize(768, 1365.33f, eng::ResolutionPolicy::FixedHeight);
    eng::Rect asked;
    // Keeps the requested area for the checks below and returns a picture of exactly the requested
    // size, as a renderer would.
    ShareScreenshot::setCapture([&](eng::Rect area, int w, int h) -> std::optional<CapturedImage> {
        asked = area;
        return syntheticPicture(w, h);
    });
    demoClass::ShareScreen();

    EXPECT_EQ(asked.origin.x, 0);
    EXPECT_EQ(asked.origin.y, 0);
    EXPECT_EQ(asked.size.width, 768);
    EXPECT_EQ(asked.size.height, 1300);
    std::string path = (dir_ / "Image_Save.png").string();
    int w = 0, h = 0, channels = 0;
    // Reads just the header; if the file is missing, the test ends here, before the pixels are
    // loaded.
    ASSERT_TRUE(stbi_info(path.c_str(), &w, &h, &channels)) << path;
    EXPECT_EQ(w, 768);
    EXPECT_EQ(h, 1300);
    EXPECT_EQ(channels, 3);
    // stb_image allocates the pixels, so they must be handed back with stbi_image_free once the
    // last one has been read.
    unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    // Three bytes a pixel, rows from the top, so a picture written upside down would swap the
    // greens of the corners.
    auto at = [&](int x, int y) { return pixels + (size_t(y) * w + x) * 3; };
    EXPECT_EQ(at(0, 0)[0], 0);  // top left: no red, no green
    EXPECT_EQ(at(0, 0)[1], 0);
    EXPECT_EQ(at(767, 1299)[0], 255);  // bottom right: full red and green
    EXPECT_EQ(at(767, 1299)[1], 255);
    EXPECT_EQ(at(300, 600)[2], 7);
    stbi_image_free(pixels);
    EXPECT_EQ(lastCall().method, "ShareDialog");
    EXPECT_EQ(lastCall().args, std::vector<HostValue>{std::string("Image_Save.png")});
}

TEST_F(HostBridgeTest, AScreenshotThatCannotBeTakenStillAsksTheHostToShare) {
    struct Case {
        const char* what;
        ScreenCapture capture;
    };
    // Three ways to fail: no capture function, a capture that returns nothing, and a picture of 10
    // x 10 where 768 x 1300 was asked for.
    const Case cases[] = {
        {"no renderer", nullptr},
        {"capture failed", [](eng::Rect, int, int) { return std::optional<CapturedImage>(); }},
        {"wrong size", [](eng::Rect, int, int) { return std::optional(syntheticPicture(10, 10)); }},
    };
    for (const Case& c : cases) {
        ShareScreenshot::setCapture(c.capture);
        // Made anew for each case, so a message logged by an earlier one cannot satisfy the check.
        eng::LogCapture log;
        demoClass::ShareScreen();
        EXPECT_FALSE(fs::exists(dir_ / "Image_Save.png")) << c.what;
        EXPECT_TRUE(log.contains("screenshot:")) << c.what;
        EXPECT_EQ(lastCall().method, "ShareDialog") << c.what;
    }
}

TEST_F(HostBridgeTest, APictureOfTheWrongShapeIsNotWritten) {
    CapturedImage broken = syntheticPicture(4, 4);
    // 4 * 4 * 4 = 64 bytes are needed and 63 are left, so a writer that trusted width and height
    // would read past the end.
    broken.rgba.pop_back();
    EXPECT_FALSE(ShareScreenshot::writeRgbPng((dir_ / "broken.png").string(), broken));
    // The parent directory does not exist: the writer reports the failure and does not create the
    // directory.
    EXPECT_FALSE(
        ShareScreenshot::writeRgbPng((dir_ / "no-such-dir" / "x.png").string(), syntheticPicture(4, 4)));
}

TEST_F(HostBridgeTest, TheIconAdvertsPlaceholderSwallowsTheTouchesItCovers) {
    eng::Scene* scene = eng::Scene::create();
    int below = 0;
    eng::TouchListener* listener = eng::TouchListener::create();
    // Counts the touch, then claims it by returning true. The listener belongs to the scene, so
    // below rises only when nothing above has taken the touch.
    listener->onTouchBegan = [&](eng::Touch*) { return ++below, true; };
    eng::EventDispatcher::instance().addListener(listener, scene);
    eng::Director::instance().runWithScene(scene);
    frame();

    Zorvane::showIconAd(100, 100, 200, 100);
    Zorvane::showIconAd(100, 100, 200, 100);  // shown again: still one placeholder
    frame();
    // Began and ended are sent as a pair with the same id, so each tap is complete before the next
    // one starts.
    auto tapAt = [](float x, float y) {  // design units, y up -> view pixels, y down
        eng::Vec2 view = eng::Director::instance().convertToUI({x, y});
        eng::EventDispatcher::instance().touchBegan(0, view);
        eng::EventDispatcher::instance().touchEnded(0, view);
    };
    // The placeholder covers x 100 to 300 and y 100 to 200: (150, 150) is inside and swallowed,
    // (50, 50) is outside and gets through.
    tapAt(150, 150);
    EXPECT_EQ(below, 0);
    tapAt(50, 50);
    EXPECT_EQ(below, 1);
    // One hide has to undo both shows; a second placeholder left behind would still swallow the
    // last tap.
    Zorvane::hideIconAd();
    frame();
    tapAt(150, 150);
    EXPECT_EQ(below, 2);
}

}  // namespace
