// The back hair spa, played by touch: two wash cycles (pour, brush, shower, dryer), the mask, five
// comb taps and an ornament that ends the level.
#include <gtest/gtest.h>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Button.h"
#include "game/levels/backhairspa/BackHairSpa.h"
#include "game/screens/SettingPanel.h"
#include "game/toolkit/HitTest.h"
#include "game/toolkit/LoopingSounds.h"
#include "game/toolkit/ToolSlot.h"
#include "support/LevelTest.h"

using namespace eng;

namespace {

using Spa = BackHairSpa;

class BackHairSpaTest : public LevelTest {
protected:
    void SetUp() override {
        openLevel(3);
        spa = game().find<BackHairSpa>();
        ASSERT_NE(spa, nullptr);
    }

    Sprite* tool(int k) const { return spa->getTool(k); }
    bool lit(int k) const { return ToolSlot::isPickable(tool(k)); }
    bool waitLit(int k, double seconds = 6) { return until([&] { return lit(k); }, seconds); }
    Vec2 slot(int k) const { return GameHarness::centreOf(tool(k)); }

    // Where the finger goes so that the dragged tool works on its target (the tool hangs 50
    // above the finger; every test point of this level lies inside the target from there).
    Vec2 workPoint(int k) const {
        const Node* target = k == Spa::kMask ? spa->getHair()
                             : k == Spa::kShower || k == Spa::kDryer ? spa->getDrops()
                                                                     : spa->getFoam();
        return worldPosition(target) - Vec2{0, 50};
    }
    // Takes tool k from its slot and makes n moves over its target, the finger still down.
    void takeAndWork(int k, int n) {
        ASSERT_TRUE(waitLit(k)) << "tool " << k << " never lit";
        game().press(slot(k));
        game().frames(1);
        work(k, n);
    }
    void work(int k, int n) {
        for (int i = 0; i < n; ++i) {
            game().move(workPoint(k) + Vec2{i % 2 ? 8.0f : -8.0f, 0});
            game().frames(1);
        }
    }
    void lift(int k) {
        game().release(workPoint(k));
        game().frames(1);
    }
    void pour(int k) {
        takeAndWork(k, 1);
        lift(k);
    }
    void rubTool(int k, int n) {
        takeAndWork(k, n);
        lift(k);
    }
    void washCycle(int lather) {
        pour(lather);
        rubTool(Spa::kBrush, 241);
        rubTool(Spa::kShower, 251);
        rubTool(Spa::kDryer, 123);
    }
    void combAll() {
        ASSERT_TRUE(waitLit(Spa::kComb, 8));
        tap(slot(Spa::kComb));
        for (int s = 0; s < Spa::kCombStrokes; ++s) {
            game().advance(0.3);
            tap(GameHarness::centreOf(spa->getComb()));
            game().advance(2.0);
        }
    }
    int heldCopies() const {
        int n = 0;
        for (Node* child : spa->getChildren())
            if (child->getLocalZOrder() == 100 && child->getTag() >= 0 && child->getTag() <= Spa::kMask) ++n;
        return n;
    }
    int emitters() {
        int n = 0;
        GameHarness::walk(game().scene(), [&](Node* node) { n += dynamic_cast<ParticleSystem*>(node) ? 1 : 0; });
        return n;
    }
    bool nextShown() const { return spa->getSettingPanel()->getNextButton()->isVisible(); }

    BackHairSpa* spa = nullptr;
};

TEST_F(BackHairSpaTest, AtTheStartOnlyTheShampooIsLitAndTheLaterToolsWaitUnseen) {
    game().frames(1);
    EXPECT_TRUE(lit(Spa::kShampoo));
    for (int k = 1; k < Spa::kToolCount; ++k) EXPECT_FALSE(lit(k)) << "tool " << k;
    EXPECT_EQ(tool(Spa::kConditioner)->getOpacity(), 0);  // under the shampoo
    for (int k = Spa::kMask; k <= Spa::kOrnaments; ++k) EXPECT_FLOAT_EQ(tool(k)->getScale(), 0) << "tool " << k;
    // Neighbouring tools on the panel never overlap.
    const int row[] = {Spa::kShampoo, Spa::kBrush, Spa::kDryer, Spa::kShower};
    for (int i = 0; i + 1 < 4; ++i) EXPECT_FALSE(boxesMeet(tool(row[i]), tool(row[i + 1]))) << row[i];
    game().back();
    game().frames(2);
    EXPECT_EQ(game().find<BackHairSpa>(), spa);  // the back key does nothing
}

TEST_F(BackHairSpaTest, ThePourPlaysByItselfAndHoldsTapsForThreeSeconds) {
    takeAndWork(Spa::kShampoo, 1);
    EXPECT_FALSE(spa->getDraggedTool().isHolding());  // one touch of the foam was enough
    lift(Spa::kShampoo);
    game().advance(1.0);
    EXPECT_TRUE(spa->getBackground()->getNumberOfRunningActions() > 0);
    game().advance(1.5);
    EXPECT_EQ(spa->getLather()->getOpacity(), 255);
    EXPECT_FALSE(lit(Spa::kBrush));
    ASSERT_TRUE(waitLit(Spa::kBrush, 1.5));
    EXPECT_NEAR(game().time(), 3.8, 0.3);  // 1.8 s of pour, then 2 s
    EXPECT_EQ(tool(Spa::kShampoo)->getOpacity(), ToolSlot::kDimmed);
    EXPECT_TRUE(tool(Spa::kShampoo)->isVisible());
    EXPECT_EQ(doneCount(), 0);  // the pour writes no "Done"
}

// Each rub ends exactly at its threshold: not at N - 1 moves, at N. The second wash starts the
// foam and the drops over from nothing, so it needs as many moves again.
TEST_F(BackHairSpaTest, EachRubEndsAtItsThreshold) {
    struct Rub {
        int tool;
        int moves;
        const char* what;
    };
    const Rub rubs[] = {{Spa::kBrush, 241, "brush"}, {Spa::kShower, 251, "shower"}, {Spa::kDryer, 123, "dryer"}};
    int dones = 0;
    for (int cycle = 0; cycle < 2; ++cycle) {
        pour(cycle == 0 ? Spa::kShampoo : Spa::kConditioner);
        for (const Rub& r : rubs) {
            takeAndWork(r.tool, r.moves - 1);
            EXPECT_TRUE(spa->getDraggedTool().isHolding()) << r.what << " in cycle " << cycle;
            work(r.tool, 1);
            EXPECT_FALSE(spa->getDraggedTool().isHolding()) << r.what << " in cycle " << cycle;
            if (r.tool != Spa::kShower) ++dones;  // the shower writes no "Done"
            EXPECT_EQ(doneCount(), dones) << r.what << " in cycle " << cycle;
            lift(r.tool);
        }
    }
    takeAndWork(Spa::kMask, 200);
    EXPECT_TRUE(spa->getDraggedTool().isHolding());
    EXPECT_EQ(spa->getHair()->getTag(), 200);
    work(Spa::kMask, 1);
    EXPECT_FALSE(spa->getDraggedTool().isHolding());
    EXPECT_EQ(spa->getHair()->getTag(), 255);
    EXPECT_EQ(doneCount(), 5);
}

TEST_F(BackHairSpaTest, EachPhaseLeavesTheHairAsItsEndSays) {
    pour(Spa::kShampoo);
    rubTool(Spa::kBrush, 241);
    EXPECT_EQ(spa->getFoam()->getOpacity(), 255);
    EXPECT_FALSE(spa->getLather()->isVisible());
    game().advance(0.6);
    EXPECT_EQ(spa->getHairExtra()->getOpacity(), 0);  // the tangles are washed out
    rubTool(Spa::kShower, 251);
    EXPECT_EQ(spa->getDrops()->getOpacity(), 255);
    EXPECT_EQ(spa->getFoam()->getOpacity(), 0);
    rubTool(Spa::kDryer, 123);
    EXPECT_EQ(spa->getDrops()->getOpacity(), 0);
    // The first cycle hands over to the conditioner in the shampoo's place.
    ASSERT_TRUE(waitLit(Spa::kConditioner, 2.5));
    game().advance(0.1);
    EXPECT_EQ(tool(Spa::kShampoo)->getOpacity(), 0);
    pour(Spa::kConditioner);
    EXPECT_EQ(spa->getLather()->getFileName(), "BHS_Tool_conditioner1.png");
    EXPECT_TRUE(spa->getLather()->isVisible());
}

TEST_F(BackHairSpaTest, PuttingAToolBackRelightsItAndTheHairKeepsItsProgress) {
    pour(Spa::kShampoo);
    rubTool(Spa::kBrush, 241);
    takeAndWork(Spa::kShower, 100);
    EXPECT_EQ(game().audio().playCount("shower.mp3"), 1);
    EXPECT_EQ(spa->getDrops()->getOpacity(), 100);
    // A second finger picks nothing while the shower is held.
    game().press(slot(Spa::kShower), 1);
    game().frames(1);
    EXPECT_EQ(heldCopies(), 1);
    game().release(slot(Spa::kShower), 1);  // and its lift puts the shower back
    game().frames(2);
    EXPECT_FALSE(spa->getDraggedTool().isHolding());
    EXPECT_EQ(heldCopies(), 0);
    EXPECT_EQ(PlayingLoopCount(), 0);  // the shower sound stopped
    EXPECT_TRUE(lit(Spa::kShower));
    EXPECT_EQ(spa->getDrops()->getOpacity(), 100);
    game().release(workPoint(Spa::kShower));
    game().frames(1);
    takeAndWork(Spa::kShower, 151);  // the rest of the 251
    EXPECT_EQ(game().audio().playCount("shower.mp3"), 2);
    EXPECT_FALSE(spa->getDraggedTool().isHolding());
}

TEST_F(BackHairSpaTest, ACancelledTouchOnlyLogsAndTheToolStaysInHand) {
    takeAndWork(Spa::kShampoo, 0);
    game().cancel(slot(Spa::kShampoo));
    game().frames(1);
    EXPECT_EQ(logCount("touch cancelled"), 1);
    EXPECT_TRUE(spa->getDraggedTool().isHolding());
    tap(layoutPoint({700, 1000}));  // the next touch that ends puts it back
    EXPECT_FALSE(spa->getDraggedTool().isHolding());
    game().frames(1);
    EXPECT_TRUE(lit(Spa::kShampoo));
}

// After the second dryer the panel changes: every washing tool shrinks away while the mask, the
// comb and the ornaments grow in, each tool running one scaling of its own.
TEST_F(BackHairSpaTest, TheSecondCycleSwitchesThePanelWithOneScalingPerTool) {
    washCycle(Spa::kShampoo);
    washCycle(Spa::kConditioner);
    game().advance(0.75 - 1.0 / 60);
    for (int k = 0; k < Spa::kToolCount; ++k) {
        EXPECT_EQ(tool(k)->getNumberOfRunningActions(), k == Spa::kShampoo ? 2 : 1) << "tool " << k;
        EXPECT_NEAR(tool(k)->getScale(), 0.5f, 0.05f) << "tool " << k;
    }
    game().advance(0.5);
    for (int k = 0; k < Spa::kToolCount; ++k) EXPECT_FLOAT_EQ(tool(k)->getScale(), k >= Spa::kMask ? 1 : 0) << k;
    ASSERT_TRUE(waitLit(Spa::kMask, 1.0));
    EXPECT_FALSE(lit(Spa::kConditioner));
}

TEST_F(BackHairSpaTest, FiveCombTapsTidyTheHairAndATapDuringAStrokeDoesNothing) {
    washCycle(Spa::kShampoo);
    washCycle(Spa::kConditioner);
    rubTool(Spa::kMask, 201);
    ASSERT_TRUE(waitLit(Spa::kComb, 8));
    tap(slot(Spa::kComb));
    EXPECT_TRUE(spa->getComb()->isVisible());
    EXPECT_TRUE(spa->getGuideArrow()->isVisible());
    for (int s = 0; s < Spa::kCombStrokes; ++s) {
        game().advance(0.1);
        tap(GameHarness::centreOf(spa->getComb()));
        EXPECT_EQ(spa->getComb()->getTag(), s + 1);
        EXPECT_FALSE(spa->getGuideArrow()->isVisible());
        game().advance(1.0);
        tap(GameHarness::centreOf(spa->getComb()));  // still moving: nothing
        EXPECT_EQ(spa->getComb()->getTag(), s + 1);
        game().advance(1.2);
        EXPECT_EQ(spa->getHair()->getFileName(), "BHS_Hair_" + std::to_string(s + 2) + ".png");
    }
    EXPECT_EQ(spa->getComb()->getOpacity(), 0);
    EXPECT_TRUE(waitLit(Spa::kOrnaments, 2.5));
    EXPECT_EQ(doneCount(), 5);
}

class BackHairSpaOrnamentTest : public BackHairSpaTest {
protected:
    void SetUp() override {
        BackHairSpaTest::SetUp();
        washCycle(Spa::kShampoo);
        washCycle(Spa::kConditioner);
        rubTool(Spa::kMask, 201);
        combAll();
        ASSERT_TRUE(waitLit(Spa::kOrnaments, 4));
    }
    ThumbDecorator* deco() const { return spa->getDecorator(); }
};

TEST_F(BackHairSpaOrnamentTest, TheFirstOrnamentTappedEndsTheLevelAndLaterTapsOnlyChangeIt) {
    EXPECT_FALSE(nextShown());
    EXPECT_LT(worldBox(spa->getOrnamentPanel()).maxX(), 0);  // waiting off screen
    tap(slot(Spa::kOrnaments));
    EXPECT_EQ(tool(Spa::kOrnaments)->getOpacity(), ToolSlot::kDimmed);
    EXPECT_GT(spa->getBackground()->getNumberOfRunningActions(), 0);  // the strip's first look holds taps
    game().advance(1.6);
    EXPECT_FALSE(spa->getOrnament()->isVisible());
    // The strip shows its top: the last ornaments.
    const auto& all = deco()->subThumbs(0);
    ASSERT_GE(all.size(), 2u);
    Button* thumbs[] = {all[all.size() - 1].get(), all[all.size() - 2].get()};
    game().tapNode(thumbs[1]);
    game().advance(0.5);
    EXPECT_TRUE(spa->getOrnament()->isVisible());
    EXPECT_EQ(spa->getOrnament()->getFileName(), "BHS_HairPinUse_" + std::to_string(thumbs[1]->getTag()) + ".png");
    EXPECT_TRUE(nextShown());
    const int cheers = game().audio().playCount("cheer.mp3");
    game().tapNode(thumbs[0]);
    game().advance(0.5);
    EXPECT_EQ(spa->getOrnament()->getFileName(), "BHS_HairPinUse_" + std::to_string(thumbs[0]->getTag()) + ".png");
    EXPECT_EQ(game().audio().playCount("cheer.mp3"), cheers);  // the level ends once
}

TEST_F(BackHairSpaOrnamentTest, TappingOrnamentsForLongLeavesNoIdleBursts) {
    tap(slot(Spa::kOrnaments));
    game().advance(1.6);
    const auto& thumbs = deco()->subThumbs(0);
    game().tapNode(thumbs.back().get());  // the level ends; its finale burst stays
    game().advance(5.0);
    const int start = emitters();
    for (int i = 0; i < 12; ++i) {
        game().tapNode(thumbs[thumbs.size() - 1 - i % 2].get());
        game().advance(0.4);
    }
    EXPECT_GT(emitters(), start);
    game().advance(5.0);
    EXPECT_EQ(emitters(), start);
}

}  // namespace
