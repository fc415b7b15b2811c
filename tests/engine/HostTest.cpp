// The host-call layer: the default backend, the desktop host's answers, record and log, its
// placeholder adverts, rewarded videos from threads of their own, the parental gate, and the
// UTF-16 conversion used for Java strings.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <sstream>
#include <thread>

#include "engine/base/Log.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/HostClasses.h"
#include "engine/host/Utf16.h"

namespace {

using eng::AdMode;
using eng::DesktopHost;
using eng::GateState;
using eng::HostValue;
using eng::ParentalGate;

// The order a gate's sentence asks for, read as a grown-up reads it.
std::vector<int> askedOrder(const ParentalGate& gate) {
    // The position of a word is its number, so the search below gives the digit directly.
    const std::vector<std::string> words = {"zero", "one", "two",   "three", "four",
                                            "five", "six", "seven", "eight", "nine"};
    std::vector<int> order;
    std::istringstream in(gate.sentence());
    for (std::string word; in >> word;) {
        // Strips commas and full stops, so that "three," still matches "three". Words that are not
        // numbers are not found in the list and are passed over.
        word.erase(std::remove_if(word.begin(), word.end(), [](char c) { return c == ',' || c == '.'; }),
                   word.end());
        auto it = std::find(words.begin(), words.end(), word);
        if (it != words.end()) order.push_back(static_cast<int>(it - words.begin()));
    }
    return order;
}

// The arguments as the log shows them.
std::string describe(const std::vector<HostValue>& args) {
    std::string out;
    for (const HostValue& v : args) {
        if (!out.empty()) out += ", ";
        // Strings go in quotes and ints go bare: the four ints of `showIconAd` give 1, 2, 3, 4.
        if (auto* s = std::get_if<std::string>(&v)) out += "\"" + *s + "\"";
        if (auto* n = std::get_if<int>(&v)) out += std::to_string(*n);
    }
    return out;
}

// Answers the gate correctly. The sentence is read once, before the first press, so what a press
// does to the gate cannot change the order being followed.
void pass(ParentalGate& gate) {
    for (int n : askedOrder(gate)) gate.press(n);
}

TEST(HostTest, WithNoBackendInstalledEveryCallFindsNothing) {
    eng::Host::setBackend(nullptr);
    // nullopt means that no such method was found. A void method that was found gives an empty
    // HostValue instead, and the tests below rely on that difference.
    EXPECT_EQ(eng::Host::get().callStatic(eng::kAdBridgeClass, "bannerAdTop", "()V", {}), std::nullopt);
}

// A test calls `make` first, as `call` goes straight to the host it created. A second `make` would
// replace that host and its records.
class DesktopHostTest : public ::testing::Test {
protected:
    DesktopHost& make(eng::DesktopHostConfig config = {}) {
        // A fixed seed overrides whatever the test passed in, so the gates ask for the same orders
        // on every run.
        config.gateSeed = 7;
        host_ = std::make_unique<DesktopHost>(config);
        return *host_;
    }
    std::optional<HostValue> call(const char* cls, const char* method, const char* sig,
                                  std::vector<HostValue> args = {}) {
        return host_->callStatic(cls, method, sig, args);
    }
    std::unique_ptr<DesktopHost> host_;
};

TEST_F(DesktopHostTest, AnswersEveryHostMethodAndRecordsAndLogsEachCall) {
    // One call and the answer expected for it. Void methods have an empty answer, which must still
    // come back as found.
    struct Row {
        const char* cls;
        const char* method;
        const char* sig;
        std::vector<HostValue> args;
        HostValue answer;
    };
    const std::vector<Row> rows = {
        {eng::kHostActivityClass,
         "ShareDialog",
         "(Ljava/lang/String;)V",
         {std::string("Image_Save.png")},
         {}},
        {eng::kHostActivityClass, "openRateGame", "()V", {}, {}},
        {eng::kHostActivityClass,
         "openURL",
         "(Ljava/lang/String;)V",
         {std::string("https://example.org")},
         {}},
        {eng::kHostActivityClass, "keyBackPressed", "()V", {}, {}},
        {eng::kAdActivityClass, "ShowRewardAd", "(Ljava/lang/String;)V", {std::string("pearl")}, {}},
        {eng::kAdActivityClass, "ShowFullScreenAd", "()V", {}, {}},
        {eng::kAdBridgeClass, "bannerAdTop", "()V", {}, {}},
        {eng::kAdBridgeClass, "bannerAdBottom", "()V", {}, {}},
        {eng::kAdBridgeClass, "hideBanner", "()V", {}, {}},
        {eng::kAdBridgeClass, "interstitialAd", "()V", {}, {}},
        {eng::kAdBridgeClass, "showRectangleBanner", "(I)V", {1}, {}},
        {eng::kAdBridgeClass, "rectangleBannerHide", "()V", {}, {}},
        {eng::kAdBridgeClass, "RewardVideoAD", "()V", {}, {}},
        {eng::kAdBridgeClass, "moreApps", "()V", {}, {}},
        {eng::kAdBridgeClass, "bannerHeight", "()Ljava/lang/String;", {}, std::string("0")},
        {eng::kAdBridgeClass, "isIconLoaded", "()Ljava/lang/String;", {}, std::string("NO")},
        {eng::kAdBridgeClass, "isAlertLoaded", "()Ljava/lang/String;", {}, std::string("NO")},
        {eng::kAdBridgeClass, "ShowAlertAD", "()V", {}, {}},
        {eng::kAdBridgeClass, "showIconAd", "(IIII)V", {1, 2, 3, 4}, {}},
    };
    make();
    // Captures the whole run, not one row, so a count of 1 below also shows that no other call
    // logs the same detail.
    eng::LogCapture log;
    for (const Row& row : rows) {
        EXPECT_EQ(call(row.cls, row.method, row.sig, row.args), std::optional(row.answer)) << row.method;
        ASSERT_FALSE(host_->calls.empty());
        // Refers into the host's list of calls, so it is good only until the next call is made.
        const eng::HostCall& rec = host_->calls.back();
        EXPECT_EQ(rec.className, row.cls);
        EXPECT_EQ(rec.method, row.method);
        EXPECT_EQ(rec.signature, row.sig);
        EXPECT_EQ(rec.args, row.args);
        EXPECT_TRUE(rec.answered);
        // "host: top banner requested (bannerAdTop)": words first, then the method, never the signature.
        std::string detail =
            row.args.empty() ? row.method : std::string(row.method) + " " + describe(row.args);
        // The brackets are part of the search, so one method name cannot match inside a longer
        // one. For `showIconAd` the text is " (showIconAd 1, 2, 3, 4)".
        EXPECT_EQ(log.count(" (" + detail + ")"), 1) << row.method;
        for (const std::string& line : log.lines()) {
            // The capture also holds the lines of earlier rows, which have other details and are
            // skipped.
            if (line.find(" (" + detail + ")") == std::string::npos) continue;
            EXPECT_EQ(line.rfind("host: ", 0), 0u) << line;
            // "host: " takes six characters, so a bracket found after position 8 leaves at least
            // three for the words.
            EXPECT_GT(line.find(" (" + detail + ")"), 8u) << "no words before the method: " << line;
            EXPECT_EQ(line.find(row.sig), std::string::npos) << line;
            std::string cls = row.cls;
            // Checks the last part of the class path, which stands for the class even where the
            // full path is not written out.
            EXPECT_EQ(line.find(cls.substr(cls.rfind('/') + 1)), std::string::npos) << line;
        }
    }
    EXPECT_EQ(host_->calls.size(), rows.size());
}

TEST_F(DesktopHostTest, AMethodThatIsNotThereDoesNothingSilently) {
    make();
    eng::LogCapture log;
    // A method is looked up by class, name and signature together. The three calls here each miss
    // on a different one: the name, then the signature, then the class.
    EXPECT_EQ(call(eng::kAdBridgeClass, "noSuchAdvert", "()V"), std::nullopt);
    EXPECT_EQ(call(eng::kAdBridgeClass, "showRectangleBanner", "(F)V", {1.0f}),
              std::nullopt);                                                       // other signature
    EXPECT_EQ(call(eng::kHostActivityClass, "bannerAdTop", "()V"), std::nullopt);  // other class
    // Calls that found nothing are recorded too, marked as not answered, although nothing about
    // them is logged.
    ASSERT_EQ(host_->calls.size(), 3u);
    for (const eng::HostCall& c : host_->calls) EXPECT_FALSE(c.answered);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(host_->ads().banner(), eng::BannerPlace::None);
}

TEST_F(DesktopHostTest, DemoAdvertsAreLoadedAndDrawnOnTheBoard) {
    int changes = 0;
    make({.ads = AdMode::Demo}).onAdsChanged = [&](eng::AdBoard&) { ++changes; };
    // Demo mode gives other answers than the default host, which says "0" and "NO". They come as
    // text because the signature returns a Java string.
    EXPECT_EQ(call(eng::kAdBridgeClass, "bannerHeight", "()Ljava/lang/String;"),
              HostValue(std::string("100")));
    EXPECT_EQ(call(eng::kAdBridgeClass, "isIconLoaded", "()Ljava/lang/String;"),
              HostValue(std::string("YES")));
    call(eng::kAdBridgeClass, "bannerAdTop", "()V");
    call(eng::kAdBridgeClass, "showRectangleBanner", "(I)V", {1});
    call(eng::kAdBridgeClass, "showIconAd", "(IIII)V", {10, 20, 30, 40});
    call(eng::kAdBridgeClass, "interstitialAd", "()V");
    eng::AdBoard& board = host_->ads();
    // One change for each of the four adverts shown; the two questions before them do not touch
    // the board.
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(board.banner(), eng::BannerPlace::Top);
    EXPECT_EQ(board.rectangle(), 1);
    EXPECT_EQ(board.icon(), (eng::PixelRect{10, 20, 30, 40}));
    EXPECT_TRUE(board.interstitialShowing());

    // There is no separate call to hide the icon: a rectangle of zeros takes it away.
    call(eng::kAdBridgeClass, "showIconAd", "(IIII)V", {0, 0, 0, 0});
    call(eng::kAdBridgeClass, "rectangleBannerHide", "()V");
    call(eng::kAdBridgeClass, "hideBanner", "()V");
    EXPECT_EQ(board.icon(), std::nullopt);
    EXPECT_EQ(board.rectangle(), std::nullopt);
    EXPECT_EQ(board.banner(), eng::BannerPlace::None);
}

TEST_F(DesktopHostTest, WithAdvertsOffNothingIsDrawn) {
    int changes = 0;
    make({.ads = AdMode::Off}).onAdsChanged = [&](eng::AdBoard&) { ++changes; };
    call(eng::kAdBridgeClass, "bannerAdTop", "()V");
    call(eng::kAdBridgeClass, "interstitialAd", "()V");
    call(eng::kAdBridgeClass, "ShowAlertAD", "()V");
    // With adverts off the calls are still accepted, but the board is not touched, so the listener
    // hears nothing.
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(host_->ads().banner(), eng::BannerPlace::None);
    EXPECT_FALSE(host_->ads().interstitialShowing());
    EXPECT_FALSE(host_->ads().overlayShowing());
}

TEST(AdBoardTest, FullScreenAdvertsGoAfterThreeSecondsOrWhenClosed) {
    eng::AdBoard board;
    board.showInterstitial();
    board.showOverlay();
    // 179 frames come to about 2.98 s, just under the limit. `advance` returns true only when it
    // changes something, which is why it has to be false on each of these.
    for (int frame = 0; frame < 179; ++frame) EXPECT_FALSE(board.advance(1.0f / 60));
    EXPECT_TRUE(board.interstitialShowing());
    // The extra millisecond makes up for rounding in the sum of 180 float steps, which might
    // otherwise fall a hair short of 3 s. Both adverts were shown together, so both go in this
    // step.
    EXPECT_TRUE(board.advance(1.0f / 60 + 0.001f));  // 3 s reached
    EXPECT_FALSE(board.interstitialShowing());
    EXPECT_FALSE(board.overlayShowing());

    board.showInterstitial();
    board.closeInterstitial();
    EXPECT_FALSE(board.interstitialShowing());
    // Closing early also ends the countdown: there is nothing left to take down, so no change is
    // reported.
    EXPECT_FALSE(board.advance(1));
}

TEST_F(DesktopHostTest, ARewardedVideoReportsItsRewardFromAThreadOfItsOwn) {
    struct Native {
        std::string cls, method;
        std::vector<HostValue> args;
        std::thread::id thread;
    };
    std::vector<Native> received;
    // The host calls `natives` from the reward threads, and the two videos may finish at the same
    // moment, so the list needs a lock.
    std::mutex m;
    DesktopHost& host = make({.ads = AdMode::Demo, .rewardDelayMs = 20});
    host.natives = [&](const std::string& cls, const std::string& method,
                       const std::vector<HostValue>& args) {
        std::lock_guard<std::mutex> lock(m);
        received.push_back({cls, method, args, std::this_thread::get_id()});
    };
    call(eng::kAdBridgeClass, "RewardVideoAD", "()V");
    call(eng::kAdActivityClass, "ShowRewardAd", "(Ljava/lang/String;)V", {std::string("pearl")});
    EXPECT_TRUE(host.ads().rewardVideoShowing());
    // Blocks until both rewards are reported; only after that may the list be read without the
    // lock.
    host.waitForRewards();

    ASSERT_EQ(received.size(), 2u);
    // The two threads may report in either order. Sorting by method name, last letter of the
    // alphabet first, puts the bridge's reward ahead of "RewardPurchased" every time.
    std::sort(received.begin(), received.end(), [](auto& a, auto& b) { return a.method > b.method; });
    EXPECT_EQ(received[0].cls, eng::kRewardVideoClass);
    EXPECT_EQ(received[0].method, "ZorvaneOnUserEarnedReward");
    EXPECT_TRUE(received[0].args.empty());
    EXPECT_EQ(received[1].cls, eng::kHostActivityClass);
    EXPECT_EQ(received[1].method, "RewardPurchased");
    // The name given to `ShowRewardAd` comes back with the reward, while the other video's reward
    // carries no argument.
    EXPECT_EQ(received[1].args, std::vector<HostValue>{std::string("pearl")});
    for (const Native& n : received) EXPECT_NE(n.thread, std::this_thread::get_id());
}

TEST_F(DesktopHostTest, OnTheGameClockRewardsComeFromAdvanceOnceTheDelayOfGameTimeHasPassed) {
    std::vector<std::string> received;
    DesktopHost& host = make({.rewardDelayMs = 1500, .rewardClock = eng::RewardClock::Game});
    host.natives = [&](const std::string&, const std::string& method, const std::vector<HostValue>&) {
        // No lock is needed here: on the game clock the reward is delivered inside `advance`, on
        // the test's own thread.
        received.push_back(method);
    };
    call(eng::kAdBridgeClass, "RewardVideoAD", "()V");
    // Sets the videos half a second apart, so the first is due at 1.5 s of game time and the
    // second at 2.0 s.
    host.advance(0.5f);
    call(eng::kAdActivityClass, "ShowRewardAd", "(Ljava/lang/String;)V", {std::string("pearl")});
    host.waitForRewards();  // nothing on the wall clock to wait for
    // 0.5 s and 59 frames make about 1.48 s, one frame before the first reward. The next frame
    // completes its 1.5 s, when the second video has had only 1.0 s.
    for (int frame = 0; frame < 59; ++frame) host.advance(1.0f / 60);
    EXPECT_TRUE(received.empty()) << "paid before 1.5 s of game time";
    host.advance(1.0f / 60);  // the first video's 1.5 s
    EXPECT_EQ(received, std::vector<std::string>{"ZorvaneOnUserEarnedReward"});
    // Another 30 frames bring the second video to its own 1.5 s.
    for (int frame = 0; frame < 30; ++frame) host.advance(1.0f / 60);
    EXPECT_EQ(received, (std::vector<std::string>{"ZorvaneOnUserEarnedReward", "RewardPurchased"}));
    // A long step with nothing pending: rewards already paid must have left the queue.
    host.advance(60);
    EXPECT_EQ(received.size(), 2u) << "a reward was paid twice";
}

TEST_F(DesktopHostTest, ClosingTheHostDropsRewardsNotYetReported) {
    // Atomic because a reward that did slip through would be counted from another thread.
    std::atomic<int> delivered = 0;
    DesktopHost& host = make({.rewardDelayMs = 60'000});
    host.natives = [&](const std::string&, const std::string&, const std::vector<HostValue>&) {
        ++delivered;
    };
    call(eng::kAdBridgeClass, "RewardVideoAD", "()V");
    auto start = std::chrono::steady_clock::now();
    // Destroying the host has to wake and end the waiting reward rather than sit out its 60 s; the
    // limit of 10 s below tells the two apart, with room for a slow machine.
    host_.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(delivered, 0);
}

// Follows each way out of the game: the call opens a gate, nothing leaves before the gate is
// passed, and then the link is both noted in `opened` and told to `onLinkPassed`.
TEST_F(DesktopHostTest, LinksOutOpenOnlyThroughTheParentalGate) {
    using Kind = eng::HostLink::Kind;
    struct Link {
        const char* method;
        const char* sig;
        std::vector<HostValue> args;
        const char* opens;
        Kind kind;           // what a platform that opens links is told once the gate is passed
        const char* target;  // the end of what it is told to open
    };
    const Link links[] = {
        {"openRateGame", "()V", {}, "rate the game", Kind::Rate, ""},
        {"openURL",
         "(Ljava/lang/String;)V",
         {std::string("https://example.org/shells")},
         "https://example.org/shells",
         Kind::WebPage,
         "https://example.org/shells"},
        {"ShareDialog",
         "(Ljava/lang/String;)V",
         {std::string("Image_Save.png")},
         "Image_Save.png",
         Kind::Share,
         "/Image_Save.png"},
    };
    DesktopHost& host = make();
    int gatesShown = 0;
    host.onGateOpened = [&](ParentalGate&) { ++gatesShown; };
    std::vector<eng::HostLink> passed;
    host.onLinkPassed = [&](const eng::HostLink& link) { passed.push_back(link); };
    for (const Link& link : links) {
        eng::LogCapture log;
        call(eng::kHostActivityClass, link.method, link.sig, link.args);
        ASSERT_NE(host.gate(), nullptr);
        EXPECT_EQ(host.gate()->state(), GateState::Waiting);
        // `opened` and `passed` grow together by one for each link, so one count taken before the
        // gate serves for both.
        size_t before = host.opened().size();
        EXPECT_EQ(passed.size(), before) << "told before the gate was passed";
        pass(*host.gate());
        ASSERT_EQ(host.opened().size(), before + 1) << link.method;
        EXPECT_NE(host.opened().back().find(link.opens), std::string::npos) << host.opened().back();
        EXPECT_TRUE(log.contains("a phone would open"));
        ASSERT_EQ(passed.size(), before + 1) << link.method;
        EXPECT_EQ(passed.back().kind, link.kind) << link.method;
        // Compares only the end, because the shared picture's target may have a directory in front
        // of it. An empty expected target matches whatever comes.
        EXPECT_TRUE(passed.back().target.ends_with(link.target)) << passed.back().target;
    }
    call(eng::kAdBridgeClass, "moreApps", "()V");
    // The second number asked for is pressed first. The numbers on a gate do not repeat, so this
    // is sure to be wrong and the link stays shut.
    host.gate()->press(askedOrder(*host.gate())[1]);  // out of order
    EXPECT_EQ(host.opened().size(), 3u);
    EXPECT_EQ(passed.size(), 3u);
    // Three gates from the loop and one for the failed attempt: a gate counts when it is shown,
    // whatever its outcome.
    EXPECT_EQ(gatesShown, 4);
    // A failed gate does not block the link for good; asking again brings a new gate that can be
    // passed.
    call(eng::kAdBridgeClass, "moreApps", "()V");
    pass(*host.gate());
    ASSERT_EQ(passed.size(), 4u);
    EXPECT_EQ(passed.back().kind, Kind::MoreApps);
}

TEST_F(DesktopHostTest, ANewLinkClosesAnUnansweredGate) {
    DesktopHost& host = make();
    call(eng::kHostActivityClass, "openRateGame", "()V");
    // The capture starts after the first call, so the message must come from the second one, which
    // turns the waiting gate away.
    eng::LogCapture log;
    call(eng::kAdBridgeClass, "moreApps", "()V");
    EXPECT_TRUE(log.contains("stays closed"));
    pass(*host.gate());
    // Passing the new gate opens its own link alone; the rating link behind the first gate is
    // lost, not queued.
    ASSERT_EQ(host.opened().size(), 1u);
    EXPECT_NE(host.opened()[0].find("more apps"), std::string::npos);
}

// Tries all six orders of the three numbers for each seed and expects exactly one to pass.
TEST(ParentalGateTest, PassesOnlyTheOrderTheSentenceAsks) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        ParentalGate probe(seed);
        std::vector<int> asked = askedOrder(probe);
        ASSERT_EQ(asked.size(), 3u) << probe.sentence();
        std::array<int, 3> order = probe.buttons();
        // next_permutation visits every order only when it starts from the sorted one. The sorted
        // list also puts equal numbers side by side for the check that follows.
        std::sort(order.begin(), order.end());
        EXPECT_TRUE(std::adjacent_find(order.begin(), order.end()) == order.end()) << "numbers repeat";
        int passes = 0;
        do {
            // The same seed builds the same gate again, so each order is tried on a fresh copy of
            // the puzzle that `probe` showed.
            ParentalGate gate(seed);
            int decided = 0;
            gate.onDecided = [&](bool) { ++decided; };
            // All three numbers are pressed even after a wrong one, which shows that later presses
            // neither change the outcome nor announce it a second time.
            for (int n : order) gate.press(n);
            bool right = std::equal(order.begin(), order.end(), asked.begin());
            EXPECT_EQ(gate.state(), right ? GateState::Passed : GateState::Failed) << gate.sentence();
            EXPECT_EQ(decided, 1);
            passes += right;
        } while (std::next_permutation(order.begin(), order.end()));
        EXPECT_EQ(passes, 1);
    }
}

TEST(ParentalGateTest, OneWrongPressClosesItForGood) {
    ParentalGate gate(3);
    std::vector<int> asked = askedOrder(gate);
    EXPECT_EQ(gate.press(asked[1]), GateState::Failed);
    // The right order, pressed after the mistake, must not bring the gate back.
    for (int n : asked) EXPECT_EQ(gate.press(n), GateState::Failed);
    ParentalGate other(3);
    // Cancelling counts as failing; there is no separate state for it.
    other.cancel();
    EXPECT_EQ(other.state(), GateState::Failed);
    // A press of a number that is on no button is a wrong press too.
    ParentalGate third(3);
    EXPECT_EQ(third.press(0), GateState::Failed);
}

TEST(ParentalGateTest, TheButtonsDoNotReadInTheAskedOrder) {
    for (uint32_t seed = 1; seed <= 50; ++seed) {
        ParentalGate gate(seed);
        std::vector<int> asked = askedOrder(gate);
        // If the buttons stood in the order asked for, pressing them from left to right would pass
        // without reading the sentence.
        EXPECT_FALSE(std::equal(asked.begin(), asked.end(), gate.buttons().begin())) << gate.sentence();
    }
}

// Checks each direction by itself, since text that was broken on the way in cannot come back as it
// was.
TEST(Utf16Test, ConvertsBothWaysAndReplacesWhatIsBroken) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
        std::string back;  // what the UTF-16 turns back into
    };
    // Broken input gives one U+FFFD for each byte that cannot be used, not one for the whole
    // sequence: the two bytes left of a three-byte character become two of them. The literal with
    // \xFF is split because a hex escape would take the following b as another digit.
    const Case cases[] = {
        {"plain", u"plain", "plain"},
        {"n\xC3\xB1 \xE6\xB5\xB7", u"n\u00F1 \u6D77", "n\xC3\xB1 \xE6\xB5\xB7"},
        {"\xF0\x9F\x90\x9A", u"\U0001F41A", "\xF0\x9F\x90\x9A"},  // outside the basic plane
        {"a\xFF"
         "b",
         u"a\uFFFDb",
         "a\xEF\xBF\xBD"
         "b"},                                                                            // not UTF-8
        {"\xC0\xAF", u"\uFFFD\uFFFD", "\xEF\xBF\xBD\xEF\xBF\xBD"},                        // overlong
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
        {"end\xE6\xB5", u"end\uFFFD\uFFFD", "end\xEF\xBF\xBD\xEF\xBF\xBD"},               // cut short
    };
    for (const Case& c : cases) {
        EXPECT_EQ(eng::utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
        // Starts from the expected UTF-16, not from the result above, so a fault in one direction
        // does not show up as a failure of the other.
        EXPECT_EQ(eng::utf16ToUtf8(c.utf16), c.back) << c.utf8;
    }
    // Half of a surrogate pair stands for no character, so it too becomes U+FFFD, which is EF BF
    // BD in UTF-8.
    EXPECT_EQ(eng::utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");  // unpaired
}

}  // namespace
