// The engine demo of --demo: what a person can do with the mouse, played headless.
#include <gtest/gtest.h>

#include "app/DemoScene.h"
#include "app/Launch.h"
#include "app/Options.h"
#include "engine/Engine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Button.h"
#include "support/GameHarness.h"

using namespace eng;

namespace {

// Fixture that opens the demo scene in a headless harness. The tests below act through taps and
// drags, then read the effects back from the status text, the count of tap sounds and the bursts
// in the scene tree.
class DemoSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene* scene = app::DemoScene::createScene();
        // The scene's first child has to be the DemoScene; with another node in front the cast
        // gives null.
        demo_ = dynamic_cast<app::DemoScene*>(scene->getChildren().front());
        h_.open(scene);
    }
    // Counts burst particle systems by walking the whole scene. One that failed to load is left
    // out, so a missing effect fails the tests even though its node exists.
    int bursts() const {
        int n = 0;
        GameHarness::walk(h_.scene(), [&](Node* node) {
            auto* p = dynamic_cast<ParticleSystem*>(node);
            n += p && p->getName() == app::DemoScene::kBurstName && p->isLoaded();
        });
        return n;
    }
    int tapSounds() const { return h_.audio().playCount(app::DemoScene::kTapSound); }

    GameHarness h_{{.launch = false}};
    app::DemoScene* demo_ = nullptr;  // owned by the scene
};

TEST_F(DemoSceneTest, ItHasAStripOfButtonsAMenuALabelAndPictures) {
    ASSERT_TRUE(demo_->strip());
    EXPECT_EQ(demo_->strip()->getDirection(), ScrollDirection::Horizontal);
    int buttons = 0;
    GameHarness::walk(demo_->strip()->getInnerContainer(),
                      [&](Node* n) { buttons += dynamic_cast<Button*>(n) != nullptr; });
    EXPECT_EQ(buttons, app::DemoScene::kStripButtons);
    // The strip can scroll only while its inner container is wider than its view.
    EXPECT_GT(demo_->strip()->getInnerContainerSize().width, demo_->strip()->getContentSize().width)
        << "nothing to scroll";
    ASSERT_TRUE(demo_->menu());
    EXPECT_EQ(h_.findAll<MenuItemImage>().size(), 3u);
    EXPECT_TRUE(h_.findSprite("LS_BG.png"));
    EXPECT_TRUE(h_.findSprite("MS_Char1.png"));
    EXPECT_FALSE(demo_->status().empty());
}

TEST_F(DemoSceneTest, ATapAnywherePlaysTheTapSoundAndBurstsThatRunsOut) {
    h_.tap({100, 1000});
    EXPECT_EQ(tapSounds(), 1);
    EXPECT_EQ(bursts(), 1);
    EXPECT_NE(demo_->status().find("a tap"), std::string::npos);
    // Four seconds outlast the burst; the count returns to 0 once its node has left the scene.
    h_.advance(4);
    EXPECT_EQ(bursts(), 0) << "a finished burst stays in the scene";
}

TEST_F(DemoSceneTest, AStripButtonAnswersATapButNotADragThatScrolls) {
    Node* first = demo_->strip()->getChildByName("strip 1");
    ASSERT_TRUE(first);
    h_.tapNode(first);
    EXPECT_NE(demo_->status().find("strip button 1"), std::string::npos) << demo_->status();
    EXPECT_EQ(tapSounds(), 1);
    // One sound and one burst mean that the tap was answered once, not by the button and again by
    // the scene behind it.
    EXPECT_EQ(bursts(), 1);

    // The drag starts on the second button's centre, so the button gets the touch first and has to
    // give it up when the strip scrolls.
    Vec2 from = GameHarness::centreOf(demo_->strip()->getChildByName("strip 2"));
    h_.drag(from, from - Vec2{300, 0}, 0.3);
    h_.advance(1);
    // Scrolling to the right-hand content moves the inner container to negative x. The limit of
    // -100 leaves slack against the 300 units dragged.
    EXPECT_LT(demo_->strip()->getInnerContainerPosition().x, -100) << "the strip did not scroll";
    EXPECT_EQ(demo_->status().find("strip button 2"), std::string::npos) << "a drag pressed the button";
}

TEST_F(DemoSceneTest, TheMenuSwitchesTheSoundPictureAndStarsAnswerToo) {
    Node* sound = h_.findByName("menu sound");
    ASSERT_TRUE(sound);
    h_.tapNode(sound);
    EXPECT_NE(demo_->status().find("sound off"), std::string::npos) << demo_->status();
    EXPECT_TRUE(h_.findSprite("MS_SoundOff.png"));
    h_.tapNode(h_.findByName("menu star"));
    EXPECT_NE(demo_->status().find("menu: star"), std::string::npos);
    // One burst for each of the two menu taps; the first must still be running when the second
    // appears.
    EXPECT_EQ(bursts(), 2);
}

TEST(DemoOptionTest, DemoIsAnOptionOfItsOwnAndTakesNoLevel) {
    app::OptionsResult r = app::parseOptions(std::vector<std::string>{"--demo"});
    ASSERT_TRUE(r) << r.error;
    EXPECT_TRUE(r.options->demo);
    EXPECT_FALSE(app::parseOptions(std::vector<std::string>{}).options->demo);
    EXPECT_FALSE(app::parseOptions(std::vector<std::string>{"--demo=yes"}));
    EXPECT_NE(app::usageText("pelorin").find("--demo"), std::string::npos);
    // The level is set on options that already parsed, so it is checkRun that has to refuse the
    // pair.
    r.options->level = 3;
    EXPECT_NE(app::checkRun(*r.options, {}).find("--demo"), std::string::npos);
}

}  // namespace

// The status line keeps clear of the screen's edges on a narrow phone, whatever it says.
TEST(DemoSceneLayoutTest, TheStatusLineKeepsClearOfBothEdgesAt540Wide) {
    GameHarness h({.width = 540, .height = 960, .launch = false});
    Director::instance().setDesignResolutionSize(768, 1300, ResolutionPolicy::FixedHeight);
    Scene* scene = app::DemoScene::createScene();
    auto* demo = dynamic_cast<app::DemoScene*>(scene->getChildren().front());
    h.open(scene);
    // Read from the director, because with the height fixed the visible width follows the window's
    // shape.
    float width = Director::instance().getVisibleSize().width;
    Label* status = nullptr;
    GameHarness::walk(scene, [&](Node* n) {
        auto* l = dynamic_cast<Label*>(n);
        if (l && l->getString() == demo->status()) status = l;
    });
    ASSERT_TRUE(status);
    ASSERT_TRUE(status->hasFont());
    // The first round measures the opening text and the second the longer report left by the tap
    // at the end of round one. The label is found once, so it must be the same node with new text.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(status->getString());
        Rect box = status->getBoundingBox();
        EXPECT_GE(box.minX(), 40) << box.size.width;
        EXPECT_LE(box.maxX(), width - 40) << box.size.width;
        h.tap({width - 30, 40});  // a long report: "a tap at (738, 40)"
    }
}
