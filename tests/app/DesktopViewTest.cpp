// The desktop host's view over the game: placeholder adverts drawn from the host's board (only
// with adverts on), the parental gate in front of links out, both above every node of the running
// scene, taking the touches that land on them and moving with each new scene.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "app/DesktopView.h"
#include "app/DesktopViewGate.h"
#include "engine/Engine.h"
#include "engine/host/HostClasses.h"
#include "engine/scene/DrawList.h"
#include "game/screens/ExitPopup.h"
#include "game/screens/Loading_Screen.h"
#include "support/GameHarness.h"
#include "tests/game/PanelFixture.h"

using namespace eng;

namespace {

// A scene whose layer claims every touch that reaches it, as a game screen does.
struct GameStandIn {
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    int touches = 0;
    // The popup's global draw order is a parameter, so that a test can lift it above the game's
    // ordinary nodes. The listener below captures this, so an instance must stay at its address
    // while its scene can get touches.
    explicit GameStandIn(float topDrawOrder = 0) {
        scene->addChild(layer);
        LayerColor* popup = LayerColor::create({0, 0, 0, 150});
        popup->setGlobalZOrder(topDrawOrder);  // the game's own popups draw high too
        popup->setName("game popup");
        layer->addChild(popup);
        TouchListener* l = TouchListener::create();
        l->onTouchBegan = [this](Touch*) {
            ++touches;
            // Returning true claims the touch, so a tap that reaches the game adds exactly one to
            // the count.
            return true;
        };
        EventDispatcher::instance().addListener(l, layer);
    }
};

// Gives the first node of that name in walk order, or null. The walk itself runs on to the end;
// later matches are ignored.
Node* findIn(Node* root, const std::string& name) {
    Node* found = nullptr;
    GameHarness::walk(root, [&](Node* n) {
        if (!found && n->getName() == name) found = n;
    });
    return found;
}

// A label counts when it reads exactly "AD" or begins with "Advert"; rfind from position 0 tests
// for the prefix. One such label anywhere under the node is enough.
bool marksItselfAnAdvert(Node* advert) {
    bool marked = false;
    GameHarness::walk(advert, [&](Node* n) {
        if (auto* label = dynamic_cast<Label*>(n))
            marked = marked || label->getString() == "AD" || label->getString().rfind("Advert", 0) == 0;
    });
    return marked;
}

// The world rectangle a node covers.
Rect worldBox(Node* n) {
    // Two opposite corners are enough only for a node that is neither rotated nor mirrored. The
    // size comes from their difference, so the scale of the parents is included.
    Vec2 a = n->convertToWorldSpace({0, 0});
    Vec2 b = n->convertToWorldSpace({n->getContentSize().width, n->getContentSize().height});
    return {a, Size{b.x - a.x, b.y - a.y}};
}

Vec2 centreOfBox(Node* n) {
    Rect r = worldBox(n);
    return {r.midX(), r.midY()};
}

// "Grown-ups: press seven, then one, then four." -> {7, 1, 4}
std::vector<int> orderIn(const std::string& sentence) {
    // Lower-case number words only. Any other word, such as "Grown-ups:" or "then", finds no entry
    // and is skipped.
    static const std::map<std::string, int> kWords = {{"one", 1},   {"two", 2},   {"three", 3},
                                                      {"four", 4},  {"five", 5},  {"six", 6},
                                                      {"seven", 7}, {"eight", 8}, {"nine", 9}};
    std::vector<int> order;
    std::istringstream words(sentence);
    // Splits at white space and strips trailing commas and full stops, so that "seven," still
    // matches "seven".
    for (std::string w; words >> w;) {
        while (!w.empty() && (w.back() == ',' || w.back() == '.')) w.pop_back();
        if (auto it = kWords.find(w); it != kWords.end()) order.push_back(it->second);
    }
    return order;
}

class DesktopViewTest : public ::testing::Test {
protected:
    void SetUp() override { useHost(AdMode::Demo); }

    // A test may call this again to change the advert mode or the clock. The scene is opened the
    // first time only, so a second view installs itself over a scene that is already running.
    void useHost(AdMode ads, RewardClock clock = RewardClock::Wall) {
        // The old view refers to the host that install is about to replace, so it has to go first.
        view_.reset();
        // The seed is fixed, but no test relies on the order it leads to: they read the order from
        // the gate's sentence.
        host_ = &DesktopHost::install({.ads = ads, .rewardClock = clock, .gateSeed = 11});
        view_ = std::make_unique<app::DesktopView>(*host_);
        view_->install();
        if (!harness_.scene()) harness_.open(game_.scene);
    }

    void call(const char* method, const char* signature, std::vector<HostValue> args = {}) {
        // The rate call belongs to the activity class, the others to the advert bridge. The
        // std::string makes this a comparison of text instead of pointers.
        const char* cls = method == std::string("openRateGame") ? kHostActivityClass : kAdBridgeClass;
        host_->callStatic(cls, method, signature, args);
        // The view follows the host's state frame by frame, so a test sees the result of a call
        // only after this frame.
        harness_.frames(1);
    }
    // Searches under the view's layer alone, so a game node of the same name is not mistaken for
    // an advert.
    Node* shown(const std::string& name) const { return findIn(view_->layer(), name); }
    void tapOn(const std::string& name) {
        Node* n = shown(name);
        // A failed ASSERT leaves this helper, not the test that called it.
        ASSERT_TRUE(n) << name;
        harness_.tap(centreOfBox(n));
        harness_.frames(1);
    }

    GameHarness harness_{{.launch = false}};
    GameStandIn game_;
    DesktopHost* host_ = nullptr;  // owned by Host
    std::unique_ptr<app::DesktopView> view_;
};

TEST_F(DesktopViewTest, TheBannerSitsWhereTheBoardSaysAndKeepsItsTapsFromTheGame) {
    call("bannerAdTop", "()V");
    Node* top = shown("banner top");
    ASSERT_TRUE(top);
    // This harness shows 768 x 1300 units, so 1300 is the top edge and 650 the middle.
    EXPECT_FLOAT_EQ(worldBox(top).maxY(), 1300);
    EXPECT_FLOAT_EQ(worldBox(top).size.height, AdBoard::kBannerHeight);
    EXPECT_TRUE(marksItselfAnAdvert(top));

    harness_.tap({384, 1250});
    EXPECT_EQ(game_.touches, 0) << "a tap on the banner reached the game";
    harness_.tap({384, 650});
    // The count is cumulative: still 0 after the tap on the banner, 1 after the tap in the middle.
    EXPECT_EQ(game_.touches, 1);

    call("bannerAdBottom", "()V");
    // There is one banner at a time: asking for the bottom one takes the top one away.
    EXPECT_FALSE(shown("banner top"));
    ASSERT_TRUE(shown("banner bottom"));
    EXPECT_FLOAT_EQ(worldBox(shown("banner bottom")).minY(), 0);
    call("hideBanner", "()V");
    EXPECT_FALSE(shown("banner bottom"));
}

TEST_F(DesktopViewTest, TheInterstitialCoversTheGameUntilItsXOrThreeSeconds) {
    call("interstitialAd", "()V");
    ASSERT_TRUE(shown("interstitial"));
    EXPECT_TRUE(marksItselfAnAdvert(shown("interstitial")));
    harness_.tap({100, 100});
    EXPECT_EQ(game_.touches, 0);
    tapOn("close");
    // The X has to close the advert on the host's board as well as on the screen, since the view
    // draws from the board.
    EXPECT_FALSE(host_->ads().interstitialShowing());
    EXPECT_FALSE(shown("interstitial"));

    call("interstitialAd", "()V");
    // 2.8 s and then 3.1 s lie on either side of the three-second limit, so the test does not
    // depend on the exact frame of closing.
    harness_.advance(2.8);
    EXPECT_TRUE(shown("interstitial")) << "gone before its three seconds";
    harness_.advance(0.3);
    EXPECT_FALSE(shown("interstitial"));
    harness_.tap({100, 100});
    // Exactly 1: neither the tap on the advert nor the one on its X was passed on.
    EXPECT_EQ(game_.touches, 1);
}

TEST_F(DesktopViewTest, TheOtherAdvertsAreDrawnMarkedAndTheClosableOnesClose) {
    call("showRectangleBanner", "(I)V", {1});
    call("showIconAd", "(IIII)V", {10, 20, 100, 50});
    call("ShowAlertAD", "()V");
    call("RewardVideoAD", "()V");
    for (const char* name : {"rectangle", "icon", "overlay", "reward video"}) {
        // Asserted before use, because the marking check walks the node.
        ASSERT_TRUE(shown(name)) << name;
        EXPECT_TRUE(marksItselfAnAdvert(shown(name))) << name;
    }
    Rect box = worldBox(shown("rectangle"));
    // 384 is half of the 768 units of width.
    EXPECT_FLOAT_EQ(box.midX(), 384);
    EXPECT_GT(box.minY(), 650) << "the rectangle belongs in the upper half";
    EXPECT_LE(box.maxY(), 1300);
    // The four integers of showIconAd are x, y, width and height, measured from the lower left
    // corner.
    EXPECT_EQ(worldBox(shown("icon")), Rect(10, 20, 100, 50));  // one pixel per unit here

    harness_.advance(2);  // the reward video's stand-in runs 1.5 s
    EXPECT_FALSE(shown("reward video"));
    Node* overlay = shown("overlay");
    ASSERT_TRUE(overlay);
    // Looked up inside the overlay, because other adverts name their X "close" too and a search of
    // the whole view gives the first one it meets.
    Node* close = findIn(overlay, "close");
    harness_.tap(centreOfBox(close));
    harness_.frames(1);
    EXPECT_FALSE(shown("overlay"));
    // An icon with no size is how the game takes the icon away.
    call("showIconAd", "(IIII)V", {0, 0, 0, 0});
    EXPECT_FALSE(shown("icon"));
    call("rectangleBannerHide", "()V");
    EXPECT_FALSE(shown("rectangle"));
}

TEST_F(DesktopViewTest, EveryButtonOfTheHostIsAtLeastAHundredUnitsSquare) {
    call("ShowAlertAD", "()V");
    call("interstitialAd", "()V");
    call("openRateGame", "()V");
    int buttons = 0;
    GameHarness::walk(view_->layer(), [&](Node* n) {
        auto* area = dynamic_cast<app::DesktopViewTapArea*>(n);
        // Tap areas that are not buttons are passed over; the size rule is for what a person has
        // to hit.
        if (!area || !area->isButton()) return;
        ++buttons;
        Rect box = worldBox(area);
        EXPECT_GE(box.size.width, 100) << area->getName();
        EXPECT_GE(box.size.height, 100) << area->getName();
    });
    EXPECT_EQ(buttons, 6);  // the overlay's and the interstitial's X, the gate's three and its X
}

TEST_F(DesktopViewTest, OnTheGameClockTheViewsFramesBringTheReward) {
    useHost(AdMode::Off, RewardClock::Game);
    int rewards = 0;
    // Set after useHost, which installs a new host; a hook on the old one would never be called.
    host_->natives = [&](const std::string&, const std::string&, const std::vector<HostValue>&) {
        ++rewards;
    };
    call("RewardVideoAD", "()V");
    harness_.advance(1.4);
    EXPECT_EQ(rewards, 0);
    harness_.advance(0.15);
    EXPECT_EQ(rewards, 1);
}

TEST_F(DesktopViewTest, WithAdvertsOffNothingIsDrawnAndTheGameHearsEveryTap) {
    // Replaces the host with adverts that SetUp installed.
    useHost(AdMode::Off);
    call("bannerAdTop", "()V");
    call("interstitialAd", "()V");
    call("showRectangleBanner", "(I)V", {1});
    int nodes = 0;
    // Counts tap areas rather than nodes, as the view's layer itself may exist with nothing on it.
    GameHarness::walk(view_->layer(),
                      [&](Node* n) { nodes += dynamic_cast<app::DesktopViewTapArea*>(n) != nullptr; });
    EXPECT_EQ(nodes, 0);
    harness_.tap({384, 1250});
    harness_.tap({384, 650});
    // The first of the two taps lands where the top banner would be.
    EXPECT_EQ(game_.touches, 2);
}

TEST_F(DesktopViewTest, TheAdvertsDrawAboveTheGameAndMoveWithEachNewScene) {
    call("bannerAdTop", "()V");
    // A popup at draw order 10 is the hard case: the view has to draw above that too.
    GameStandIn next(10);
    harness_.open(next.scene);
    ASSERT_EQ(view_->layer()->getParent(), next.scene);

    // Visiting the scene by hand fills the list, and sorting puts it in drawing order, so a later
    // index means nearer to the viewer.
    DrawList list;
    next.scene->visit(list, Affine(), 255, Color3B::white());
    list.sort();
    // A node belongs to the view when the view's layer is the node itself or one of its ancestors.
    auto underView = [&](Node* n) {
        for (; n; n = n->getParent())
            if (n == view_->layer()) return true;
        return false;
    };
    size_t firstOfView = list.entries.size(), lastOfGame = 0;
    // Finds the view's lowest entry and the game's highest. If the second is below the first, no
    // part of the game can lie over any part of the view.
    for (size_t i = 0; i < list.entries.size(); ++i) {
        if (underView(list.entries[i].node))
            firstOfView = std::min(firstOfView, i);
        else
            lastOfGame = i;
    }
    EXPECT_LT(lastOfGame, firstOfView) << "part of the game, its high popup included, draws over the view";

    harness_.tap({384, 1250});
    EXPECT_EQ(next.touches, 0) << "the banner lost its touches with the scene change";
    harness_.tap({384, 650});
    EXPECT_EQ(next.touches, 1);
}

TEST_F(DesktopViewTest, DuringAFadeTheAdvertsStayOnTheSceneOnScreen) {
    call("bannerAdTop", "()V");
    GameStandIn next;
    Director::instance().replaceSceneWithFade(1, next.scene);
    // Six frames are early in the one-second fade, while the old scene is still the one drawn.
    harness_.frames(6);
    EXPECT_EQ(view_->layer()->getParent(), Director::instance().sceneToDraw());
    EXPECT_EQ(view_->layer()->getParent(), game_.scene) << "the old scene fades out without its banner";
    // Takes the fade past its end, when the view's layer has to hang on the new scene.
    harness_.advance(1);
    EXPECT_EQ(view_->layer()->getParent(), next.scene);
    harness_.tap({384, 1250});
    harness_.tap({384, 650});
    // Two taps and one touch: the banner kept the first, the new scene got the second.
    EXPECT_EQ(next.touches, 1);
}

// Adds the gate to the fixture: opens it through the game's rate call and turns its sentence into
// the numbers to press.
class DesktopViewGateTest : public DesktopViewTest {
protected:
    void openGate() {
        call("openRateGame", "()V");
        ASSERT_TRUE(view_->gateShowing());
        // Read again at each opening, since a new gate may ask for another order.
        order_ = orderIn(host_->gate()->sentence());
        ASSERT_EQ(order_.size(), 3u);
    }
    // The gate's buttons are named after their number, so no test needs to know where they stand.
    void press(int number) { tapOn("gate " + std::to_string(number)); }
    std::vector<int> order_;
};

TEST_F(DesktopViewGateTest, OnlyTheOrderOfTheSentencePassesTheGate) {
    // Positions are indexes into the asked order: if it is 7, 1, 4, then {0, 2} presses 7 and 4,
    // which is wrong at the second press.
    struct Case {
        const char* what;
        std::vector<int> positions;  // indexes into the asked order
        bool passes;
    };
    const Case kCases[] = {
        {"the asked order", {0, 1, 2}, true},
        {"a wrong first press", {1}, false},
        {"a wrong last press", {0, 2}, false},
        {"the same button twice", {0, 0}, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, or the store line of the first, passing case would still be found
        // in the later ones.
        harness_.log().clear();
        openGate();
        for (int i : c.positions) press(order_[i]);
        // The failing cases stop at their wrong press, so this also checks that one wrong number
        // decides the gate at once.
        EXPECT_FALSE(view_->gateShowing()) << "the gate stayed up once decided";
        EXPECT_EQ(host_->gate()->state(), c.passes ? GateState::Passed : GateState::Failed);
        EXPECT_EQ(harness_.log().contains("a phone would open the store page"), c.passes);
    }
    // The host lives through all four cases, so its list holds just the opening of the case that
    // passed.
    EXPECT_EQ(host_->opened().size(), 1u);
}

TEST_F(DesktopViewGateTest, TheCloseButtonAndTheBackKeyCloseTheGateShut) {
    openGate();
    tapOn("gate close");
    EXPECT_FALSE(view_->gateShowing());
    EXPECT_EQ(host_->gate()->state(), GateState::Failed);

    openGate();
    // True says that the view used the key. The gate node goes with the next frame.
    EXPECT_TRUE(view_->backKey());
    harness_.frames(1);
    EXPECT_FALSE(view_->gateShowing());
    EXPECT_FALSE(view_->backKey()) << "with no gate up the back key belongs to the game";

    openGate();
    harness_.back();  // a back key that reached the dispatcher closes it too
    EXPECT_FALSE(view_->gateShowing());
    EXPECT_TRUE(host_->opened().empty());
}

TEST_F(DesktopViewGateTest, TheWindowsBackKeyGoesToAnOpenGateAloneAndElseToTheGame) {
    // The filter sits in SDL's event queue, which needs the events subsystem but no window.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    view_->takeWindowBackKey();
    // Pushes the release of Escape and returns SDL's answer: 1 when it was queued, 0 when a filter
    // dropped it.
    auto pushEscape = [] {
        SDL_Event e{};
        e.type = SDL_KEYUP;
        e.key.keysym.sym = SDLK_ESCAPE;
        return SDL_PushEvent(&e);  // 0 when the filter dropped it
    };
    openGate();
    EXPECT_EQ(pushEscape(), 0) << "the game would hear the back key meant for the gate";
    harness_.frames(1);
    EXPECT_FALSE(view_->gateShowing());
    EXPECT_EQ(host_->gate()->state(), GateState::Failed);
    // The gate is closed now, so the same key passes the filter and is queued for the game.
    EXPECT_EQ(pushEscape(), 1);
    // Order matters: the view removes its filter while SDL still runs, then the Escape left in the
    // queue is flushed so that no later test reads it.
    view_.reset();  // takes its filter away
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST_F(DesktopViewGateTest, TheGateTakesEveryTouchAndStaysTouchableWhenTheGameSwitchedTouchesOff) {
    // Switched off before the gate opens, so the gate's buttons must work without the dispatcher
    // being enabled.
    EventDispatcher::instance().setEnabled(false);
    openGate();
    harness_.tap({20, 20});
    harness_.tap({384, 650});
    EXPECT_EQ(game_.touches, 0);
    for (int n : order_) press(n);
    EXPECT_EQ(host_->gate()->state(), GateState::Passed);
    // The gate must not leave the switch on: the game turned touches off and still expects them to
    // be off.
    EXPECT_FALSE(EventDispatcher::instance().isEnabled()) << "the game's switch-off was undone";
}

TEST_F(DesktopViewGateTest, AGateOpenedWithAdvertsOffIsShownToo) {
    // With adverts off the view draws none of them, but the gate is not an advert and has to
    // appear.
    useHost(AdMode::Off);
    openGate();
    for (int n : order_) press(n);
    EXPECT_EQ(host_->opened().size(), 1u);
}

// The rectangle advert over the two screens of the game that ask for it: it hides none of the exit
// popup's text and buttons, nor the loading screen's bar and text, on any screen shape.
TEST(DesktopViewRectangleTest, TheRectangleLeavesTheExitPopupAndTheLoadingBarInView) {
    const std::pair<int, int> kScreens[] = {{768, 1300}, {1080, 1920}, {1080, 2340}, {1536, 2048}};
    for (auto [width, height] : kScreens) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        GameHarness h({.width = width, .height = height, .ads = AdMode::Demo});
        // Declared after the harness, so in each round it is destroyed before the host it refers
        // to.
        app::DesktopView view(h.host());
        view.install();
        Size screen = Director::instance().getVisibleSize();
        // Checks that the advert keeps within the screen's sides and top and overlaps none of the
        // named pictures. A failed ASSERT ends this lambda only; the test goes on to the next
        // step.
        auto expectClear = [&](const std::vector<std::string>& pictures) {
            Node* advert = findIn(view.layer(), "rectangle");
            ASSERT_TRUE(advert);
            Rect box = worldBox(advert);
            EXPECT_GE(box.minX(), 0);
            EXPECT_LE(box.maxX(), screen.width);
            EXPECT_LE(box.maxY(), screen.height);
            for (const std::string& picture : pictures) {
                std::vector<Sprite*> found = h.findSprites(picture);
                // A picture that is not on screen would pass the overlap check for nothing, so its
                // absence is a failure.
                ASSERT_FALSE(found.empty()) << picture;
                for (Sprite* s : found) EXPECT_FALSE(box.intersectsRect(worldBox(s))) << picture;
            }
        };

        // The popup is reached as a player reaches it: open the settings, then tap home. The
        // pauses give the panel and the popup time to come in.
        h.open(PanelLevel::createScene());
        SettingPanel* panel = h.find<PanelLevel>()->panel();
        h.tapNode(panel->getSettingsButton());
        h.advance(1.05);
        h.tapNode(panel->getHomeButton());
        h.advance(0.6);
        ASSERT_TRUE(h.find<ExitPopup>());
        // The board carries the question, its icon and its text.
        expectClear({"Exit_Popup.png", "Exit_Yes.png", "Exit_No.png", "Exit_More.png"});

        h.open(Loading_Screen::createScene());
        h.frames(2);
        expectClear({"Loading_ProgressBack.png", "Loading_Text.png"});
    }
}

// The whole game: the title screen's rate button asks a grown-up first.
TEST(DesktopViewTitleTest, TheRateButtonShowsTheGateAndTheRightOrderOpensTheStorePage) {
    // Unlike the fixture, this harness launches the game, so the rate button is the title screen's
    // own.
    GameHarness h({.width = 540, .height = 960});
    app::DesktopView view(h.host());
    view.install();
    h.frames(2);
    Sprite* rate = h.findSprite("MS_Rateus.png");
    ASSERT_TRUE(rate);
    h.tapNode(rate);
    h.frames(1);
    ASSERT_TRUE(view.gateShowing());
    EXPECT_EQ(h.hostCalls("openRateGame"), 1);
    // The numbers are read from the sentence before the first press, so the list does not depend
    // on the gate once pressing begins.
    for (int n : orderIn(h.host().gate()->sentence())) {
        Node* button = findIn(view.layer(), "gate " + std::to_string(n));
        ASSERT_TRUE(button);
        h.tap(centreOfBox(button));
    }
    // The view takes the decided gate down on its next frame.
    h.frames(1);
    EXPECT_FALSE(view.gateShowing());
    EXPECT_TRUE(h.log().contains("parental gate passed; a phone would open the store page to rate the game"));
}

}  // namespace
