// The window's input: SDL events become touches in design units through the letterbox, the
// mouse is touch 0, fingers have their own ids, focus loss cancels held touches, Escape is the
// back key (when let go), and minimise / restore call the background / foreground hooks once each.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/platform/SdlInput.h"
#include "engine/platform/WindowFit.h"

namespace {

class RenderWindowInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director& d = eng::Director::instance();
        d.reset();
        // The design was fitted to a 400 x 800 frame.
        d.setFrameSize(400, 800);
        d.setDesignResolutionSize(768, 1300, eng::ResolutionPolicy::FixedHeight);
        scene_ = eng::Scene::create();
        d.runWithScene(scene_);
        auto* l = eng::TouchListener::create();
        l->onTouchBegan = [this](eng::Touch* t) { return record("began", t), true; };
        l->onTouchMoved = [this](eng::Touch* t) { record("moved", t); };
        l->onTouchEnded = [this](eng::Touch* t) { record("ended", t); };
        l->onTouchCancelled = [this](eng::Touch* t) { record("cancelled", t); };
        eng::EventDispatcher::instance().addListener(l, scene_);
        auto* k = eng::KeyboardListener::create();
        k->onKeyPressed = [this](eng::KeyCode) { log_.push_back("key pressed"); };
        k->onKeyReleased = [this](eng::KeyCode) { log_.push_back("key released"); };
        eng::EventDispatcher::instance().addListener(k, scene_);
        // The window was made twice as wide: bars of 400 pixels on each side.
        input_.setGeometry(1200, 800, 1200, 800, d.getFrameSize());
    }
    void TearDown() override { eng::Director::instance().reset(); }

    void record(const char* what, eng::Touch* t) {
        log_.push_back(std::string(what) + " " + std::to_string(t->getId()));
        where_.push_back(t->getLocation());
    }
    static SDL_Event mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y, e.motion.which = 0;
        } else {
            e.button.x = x, e.button.y = y, e.button.button = SDL_BUTTON_LEFT, e.button.which = 0;
        }
        return e;
    }
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x, e.tfinger.y = y;
        return e;
    }
    static SDL_Event window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
    static SDL_Event key(Uint32 type, SDL_Keycode sym) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        return e;
    }

    eng::Scene* scene_ = nullptr;
    std::vector<std::string> log_;
    std::vector<eng::Vec2> where_;
    int background_ = 0, foreground_ = 0;
    eng::SdlInput input_{{[this] { ++background_; }, [this] { ++foreground_; }, nullptr}};
};

TEST_F(RenderWindowInputTest, TheMouseIsTouchZeroInDesignUnitsThroughTheLetterbox) {
    input_.handle(mouse(SDL_MOUSEMOTION, 600, 400));      // not held: nothing
    input_.handle(mouse(SDL_MOUSEBUTTONDOWN, 400, 800));  // bottom left corner of the frame
    input_.handle(mouse(SDL_MOUSEMOTION, 600, 400));      // its centre
    input_.handle(mouse(SDL_MOUSEBUTTONUP, 800, 0));      // top right corner
    input_.handle(mouse(SDL_MOUSEMOTION, 700, 400));      // released: nothing
    ASSERT_EQ(log_, (std::vector<std::string>{"began 0", "moved 0", "ended 0"}));
    float w = eng::Director::instance().getVisibleSize().width;
    EXPECT_NEAR(where_[0].x, 0, 0.01);
    EXPECT_NEAR(where_[0].y, 0, 0.01);
    EXPECT_NEAR(where_[1].x, w / 2, 0.01);
    EXPECT_NEAR(where_[1].y, 650, 0.01);
    EXPECT_NEAR(where_[2].x, w, 0.01);
    EXPECT_NEAR(where_[2].y, 1300, 0.01);
}

TEST_F(RenderWindowInputTest, FingersAreTouchesOfTheirOwnAndLosingFocusCancelsWhatIsHeld) {
    input_.handle(finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
    input_.handle(finger(SDL_FINGERDOWN, 91, 0.5f, 0.25f));
    input_.handle(finger(SDL_FINGERMOTION, 91, 0.5f, 0.3f));
    input_.handle(finger(SDL_FINGERUP, 77, 0.5f, 0.5f));
    input_.handle(finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));  // takes the id set free
    input_.handle(mouse(SDL_MOUSEBUTTONDOWN, 600, 400));
    input_.handle(window(SDL_WINDOWEVENT_FOCUS_LOST));
    input_.handle(finger(SDL_FINGERUP, 91, 0.5f, 0.3f));  // already cancelled: nothing
    input_.handle(mouse(SDL_MOUSEBUTTONUP, 600, 400));
    std::vector<std::string> got = log_;
    ASSERT_GE(got.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + 6),
              (std::vector<std::string>{"began 1", "began 2", "moved 2", "ended 1", "began 1", "began 0"}));
    std::vector<std::string> cancelled(got.begin() + 6, got.end());
    std::sort(cancelled.begin(), cancelled.end());
    EXPECT_EQ(cancelled, (std::vector<std::string>{"cancelled 0", "cancelled 1", "cancelled 2"}));
    EXPECT_NEAR(where_[1].y, 975, 0.01);  // a quarter down from the top
}

TEST_F(RenderWindowInputTest, EscapeIsTheBackKeyAndMinimisingIsGoingToTheBackground) {
    input_.handle(key(SDL_KEYDOWN, SDLK_ESCAPE));
    EXPECT_TRUE(log_.empty()) << "the back key counts when let go";
    input_.handle(key(SDL_KEYUP, SDLK_ESCAPE));
    input_.handle(key(SDL_KEYDOWN, SDLK_a));
    input_.handle(key(SDL_KEYUP, SDLK_a));
    input_.handle(key(SDL_KEYUP, SDLK_AC_BACK));
    EXPECT_EQ(log_, (std::vector<std::string>{"key pressed", "key released", "key pressed", "key released"}));

    input_.handle(window(SDL_WINDOWEVENT_RESTORED));  // not minimised: no foreground call
    input_.handle(window(SDL_WINDOWEVENT_MINIMIZED));
    input_.handle(window(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(input_.minimised());
    input_.handle(window(SDL_WINDOWEVENT_RESTORED));
    input_.handle(window(SDL_WINDOWEVENT_SHOWN));
    EXPECT_EQ(background_, 1);
    EXPECT_EQ(foreground_, 1);
}

}  // namespace

// A device screen larger than the display opens a window of the same shape that fits, leaving
// room for the window's frame; one that fits opens at its own size.
TEST(WindowFitTest, AScreenLargerThanTheDisplayIsScaledDownToFitKeepingItsShape) {
    using eng::WindowSize;
    struct Case {
        WindowSize screen, usable, window;
    };
    const Case kCases[] = {
        {{540, 960}, {1920, 1050}, {540, 960}},     // fits
        {{1080, 1920}, {1920, 1050}, {554, 986}},   // a phone on a 1080p monitor with a panel
        {{1536, 2048}, {1366, 768}, {528, 704}},    // a tablet on a small laptop
        {{3000, 1000}, {1920, 1080}, {1904, 634}},  // too wide rather than too tall
        {{1080, 1920}, {0, 0}, {1080, 1920}},       // the display's area is unknown
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height) + " on " +
                     std::to_string(c.usable.width) + "x" + std::to_string(c.usable.height));
        WindowSize w = eng::fitWindowToDisplay(c.screen, c.usable);
        EXPECT_EQ(w, c.window);
        EXPECT_LE(w.width, std::max(c.screen.width, c.usable.width - eng::kWindowFrameWidth));
        EXPECT_NEAR(double(w.width) / w.height, double(c.screen.width) / c.screen.height, 0.01);
    }
}
