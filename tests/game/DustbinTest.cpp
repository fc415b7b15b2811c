// The dustbin of the tail care and room cleaning levels, on a small scene of its own: three loose
// items, their arrows and a main hint, driven through the bin's touch handling.
#include <gtest/gtest.h>

#include "engine/event/EventDispatcher.h"
#include "game/frame/SceneFrame.h"
#include "game/toolkit/Dustbin.h"
#include "game/toolkit/HintAnimation.h"
#include "support/GameHarness.h"

using namespace eng;

namespace {

class BinScene : public SceneFrame {
public:
    bool init() override { return SceneFrame::init(); }
};

class DustbinTest : public ::testing::Test {
protected:
    DustbinTest() : h({.width = 768, .height = 1300, .launch = false}) { freshScene(); }

    // A new running scene with nothing in it yet.
    void freshScene() {
        Scene* scene = Scene::create();
        level = SceneFrame::makeLayer<BinScene>();
        scene->addChild(level);
        h.open(scene);
        bin = Dustbin{};
        items.clear();
        arrows.clear();
        counter = 0;
    }
    ~DustbinTest() override { EventDispatcher::instance().setEnabled(true); }

    // Builds the bin of a level over three items (the last two overlap), at opacity 254 as the
    // tail care level lays them out.
    void setUp(int levelNumber, Node* hintParent = nullptr) {
        const Vec2 spots[] = {{348, 351}, {107, 537}, {140, 560}};
        for (Vec2 p : spots) {
            Sprite* item = Sprite::create("MTC_Injury_1_2.png");  // 100 x 100
            item->setPosition(p);
            item->setOpacity(254);
            level->addChild(item, 5);
            items.push_back(item);
            HintAnimation* arrow = HintAnimation::create();
            level->addChild(arrow, 1000);
            arrows.push_back(arrow);
        }
        mainHint = HintAnimation::create();
        (hintParent ? hintParent : level)->addChild(mainHint, 1000);
        bin.SetupDustbin(*DustbinRules::forLevel(levelNumber),
                         {.scene = level,
                          .items = items,
                          .arrows = arrows,
                          .mainHint = mainHint,
                          .dropCounter = &counter,
                          .hideAllHint = [this] { hideAllHint(); },
                          .toolsEntry = [this](int phase) { phases.push_back(phase); }});
    }

    // What a scene's HideAllHint does.
    void hideAllHint() {
        ++hideAllCalls;
        for (HintAnimation* a : arrows) a->HideArrowHint();
        mainHint->HideHint();
    }

    // Whether a hint's arrow bounces at pos (it moves up to 15 below it and back).
    static bool arrowAt(HintAnimation* hint, Vec2 pos) {
        Vec2 a = hint->getArrow()->getPosition();
        return a.x == pos.x && a.y <= pos.y && a.y >= pos.y - 15;
    }

    // Hints take their place on the next frame.
    bool arrowShown(int i) const { return arrows[i]->getArrow()->getPosition() != HintAnimation::kParked; }

    // Drags the picked item until its box meets the drop circle (the copy is 100 x 100 and sits
    // 50 above the finger, so its bottom edge is the finger's height).
    void dropPicked() {
        Vec2 d = bin.dropPoint();
        bin.touchMoved({d.x, d.y});
    }

    GameHarness h;
    BinScene* level = nullptr;
    Dustbin bin;
    std::vector<Sprite*> items;
    std::vector<HintAnimation*> arrows;
    HintAnimation* mainHint = nullptr;
    int counter = 0;
    int hideAllCalls = 0;
    std::vector<int> phases;
};

}  // namespace

TEST_F(DustbinTest, EachLevelsBinWaitsOffScreenAndSlidesInAndOutInHalfASecond) {
    const struct {
        int level;
        Vec2 in, out;
        float dropAboveTop;
    } cases[] = {{6, {636, 383}, {1136, 383}, 5}, {8, {110, 122}, {-390, 122}, 0}};
    for (const auto& c : cases) {
        freshScene();
        setUp(c.level);
        Sprite* s = bin.bin();
        EXPECT_EQ(s->getPosition(), c.out) << c.level;
        // The drop point is measured where the bin stands: the top centre of its 220-high box.
        EXPECT_EQ(bin.dropPoint(), Vec2(c.in.x, c.in.y + 110 + c.dropAboveTop)) << c.level;

        EXPECT_FLOAT_EQ(bin.EnterDustbin(0.2f), 0.7f);
        h.advance(0.65);
        EXPECT_NE(s->getPosition(), c.in) << c.level;
        h.advance(0.06);
        EXPECT_EQ(s->getPosition(), c.in) << c.level;
        EXPECT_FLOAT_EQ(bin.ExitDustbin(0.2f), 0.7f);
        h.advance(0.71);
        EXPECT_EQ(s->getPosition(), c.out) << c.level;
    }
}

TEST_F(DustbinTest, TailCareItemsWaitForTheBinToComeInThenShowTheirArrows) {
    setUp(6);
    EXPECT_FALSE(bin.touchBegan({348, 351}));  // opacity 254: the bin is not in yet
    EXPECT_FALSE(arrowShown(0));

    bin.EnterDustbin(0.2f);
    h.frames(1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(items[i]->getOpacity(), 255);
        EXPECT_TRUE(arrowShown(i));
        EXPECT_TRUE(arrowAt(arrows[i], items[i]->getPosition() + Vec2(0, 55))) << i;
    }
    // Pickable at once, before the bin stands.
    EXPECT_TRUE(bin.touchBegan({348, 351}));
}

TEST_F(DustbinTest, HintsHandedOverAfterTheBinAreTheOnesItUses) {
    // A scene that builds its bin before its hints: until they come, the bin shows none.
    std::vector<HintAnimation*> later = {HintAnimation::create()};
    setUp(6);
    level->addChild(later[0], 1000);
    HintAnimation* main = mainHint;
    bin.bindHints({}, nullptr);
    bin.EnterDustbin(0);
    h.frames(1);
    EXPECT_FALSE(arrowShown(0));
    bin.bindHints(later, main);
    bin.showItemArrows();
    h.frames(1);
    EXPECT_TRUE(arrowAt(later[0], items[0]->getPosition() + Vec2(0, 55)));
    ASSERT_TRUE(bin.touchBegan({348, 351}));
    h.frames(1);
    EXPECT_TRUE(arrowAt(main, bin.dropPoint() + Vec2(0, 30)));
}

TEST_F(DustbinTest, APickHidesTheItemAndPutsItsCopyAboveTheFingerWithAnArrowOnTheBin) {
    setUp(6);
    bin.EnterDustbin(0);
    hideAllCalls = 0;
    ASSERT_TRUE(bin.touchBegan({120, 550}));  // items 1 and 2 both lie under the finger
    Sprite* copy = bin.dragged();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getTag(), 1);  // the first in list order
    EXPECT_EQ(copy->getPosition(), Vec2(120, 600));
    EXPECT_EQ(copy->getLocalZOrder(), 100);
    EXPECT_FALSE(items[1]->isVisible());
    EXPECT_EQ(items[1]->getTag(), Dustbin::kInUseTag);
    EXPECT_TRUE(items[2]->isVisible());
    EXPECT_EQ(hideAllCalls, 1);
    EXPECT_EQ(h.audio().playCount("TapSound.mp3"), 1);
    h.frames(1);
    EXPECT_TRUE(arrowAt(mainHint, bin.dropPoint() + Vec2(0, 30)));

    // A second finger on another item picks nothing while the first is in the hand: no item is
    // left hidden and tagged without a copy.
    EXPECT_FALSE(bin.touchBegan({348, 351}));
    EXPECT_EQ(bin.dragged(), copy);
    EXPECT_TRUE(items[0]->isVisible());
    EXPECT_NE(items[0]->getTag(), Dustbin::kInUseTag);
}

TEST_F(DustbinTest, RoomItemsArePickableAtAnyOpacityAndTheArrowLandsInTheHintsOwnPanel) {
    Node* panel = Node::create();
    panel->setPosition(0, -40);
    level->addChild(panel, 15);
    setUp(8, panel);
    EXPECT_TRUE(bin.touchBegan({348, 351}));  // opacity 254, no bin entrance needed
    h.frames(1);
    Vec2 arrow = bin.dropPoint() + Vec2(0, 30);
    EXPECT_TRUE(arrowAt(mainHint, Vec2(arrow.x, arrow.y + 40)));
}

TEST_F(DustbinTest, AnItemJustShortOfTheOpeningGoesBackWhenLetGo) {
    setUp(6);
    bin.EnterDustbin(0);
    h.advance(0.6);
    ASSERT_TRUE(bin.touchBegan({348, 351}));
    // The copy's box is 100 wide: its right edge 21 left of the drop point misses the radius-20 circle.
    Vec2 d = bin.dropPoint();
    EXPECT_TRUE(bin.touchMoved({d.x - 71, d.y}));
    EXPECT_TRUE(bin.isDragging());
    EXPECT_EQ(counter, 0);
    hideAllCalls = 0;

    EXPECT_TRUE(bin.touchEnded());
    EXPECT_FALSE(bin.isDragging());
    EXPECT_TRUE(items[0]->isVisible());
    EXPECT_EQ(items[0]->getTag(), 0);
    EXPECT_EQ(hideAllCalls, 1);
    h.frames(1);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(arrowShown(i)) << i;
    EXPECT_TRUE(h.findSprites("MTC_Injury_1_2.png").size() == 3);  // the copy is gone
    EXPECT_FALSE(bin.touchEnded());                                // nothing in the hand now
    EXPECT_FALSE(bin.touchMoved({300, 300}));
}

TEST_F(DustbinTest, AnItemThatReachesTheOpeningJumpsInAndTheOthersKeepTheirArrows) {
    setUp(6);
    bin.EnterDustbin(0);
    h.advance(0.6);
    ASSERT_TRUE(bin.touchBegan({348, 351}));
    Sprite* copy = bin.dragged();
    Vec2 d = bin.dropPoint();
    bin.touchMoved({d.x - 70, d.y});  // the right edge 20 from the centre: on the circle
    EXPECT_FALSE(bin.isDragging());
    EXPECT_EQ(counter, 1);
    EXPECT_EQ(h.audio().playCount("Classroom_dustbin throw.mp3"), 1);
    EXPECT_EQ(h.audio().playCount("PARTICLE.mp3"), 1);
    h.frames(1);
    EXPECT_FALSE(arrowShown(0));  // its item stays hidden
    EXPECT_TRUE(arrowShown(1));
    EXPECT_TRUE(arrowShown(2));
    EXPECT_FALSE(bin.touchEnded());  // a lift after the drop puts nothing back
    EXPECT_FALSE(items[0]->isVisible());
    EXPECT_EQ(items[0]->getTag(), Dustbin::kInUseTag);

    h.advance(0.43);
    EXPECT_NEAR(copy->getRotation(), 360 * 0.45 / 0.5, 8);
    h.advance(0.1);
    EXPECT_EQ(copy->getPosition(), Dustbin::kParked);
    EXPECT_TRUE(phases.empty());
}

TEST_F(DustbinTest, AfterTheLastItemInputIsOffTheBinLeavesAndTheNextPhaseComes) {
    setUp(6);
    bin.EnterDustbin(0);
    h.advance(0.6);
    for (Vec2 at : {Vec2{348, 351}, Vec2{107, 537}, Vec2{170, 580}}) {
        ASSERT_TRUE(bin.touchBegan(at));
        dropPicked();
        ASSERT_FALSE(bin.isDragging());
    }
    EXPECT_EQ(counter, 3);
    EXPECT_FALSE(EventDispatcher::instance().isEnabled());
    h.advance(1.19);
    EXPECT_EQ(bin.bin()->getPosition(), Vec2(636, 383));  // still in
    EXPECT_TRUE(phases.empty());
    h.advance(0.32);  // 1.51 s after the drop
    EXPECT_EQ(phases, std::vector<int>{7});
    EXPECT_NE(bin.bin()->getPosition(), Vec2(636, 383));  // on its way out
    h.advance(0.2);
    EXPECT_EQ(bin.bin()->getPosition(), Vec2(1136, 383));
    EXPECT_FALSE(EventDispatcher::instance().isEnabled());
    h.advance(0.5);  // 2.21 s
    EXPECT_TRUE(EventDispatcher::instance().isEnabled());
}
