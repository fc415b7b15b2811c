// The face spa: the six rubs and their thresholds, the strip and the pads with the clock, the
// tweezers on both brows, the sponge on the pimples, the steamer's end, and the faults it mends
// (a second pick while a tool is held, the hand after the first pad, a brow bursting twice).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/storage/FileUtils.h"
#include "game/levels/spa/SpaDriver.h"
#include "game/screens/Loading_Screen.h"
#include "game/screens/SettingPanel.h"
#include "game/screens/TimerScreen.h"
#include "game/toolkit/HintAnimation.h"
#include "game/toolkit/LoopingSounds.h"
#include "support/LevelTest.h"

using namespace eng;

namespace {

// Each test opens the level on the design-shaped screen and plays it with the driver.
class SpaViewTest : public LevelTest {
protected:
    void SetUp() override { start({768, 1300}); }
    void start(PlayScreen screen) {
        openLevel(1, screen);
        play = std::make_unique<SpaDriver>(game());
        view = play->view;
        ASSERT_NE(view, nullptr);
    }
    GameHarness& h() { return game(); }

    int plays(const char* file) { return h().audio().playCount(file); }
    bool slotIsBack(int step) const {
        Sprite* slot = view->getTool(step);
        return slot->isVisible() && slot->getTag() != ToolSlot::kTakenTag;
    }
    Vec2 tapHandAt() const { return view->getMainHint()->getTapHand()->getPosition(); }

    std::unique_ptr<SpaDriver> play;
    SpaView* view = nullptr;
};

// ------------------------------------------------------------------ the rubs

struct RubCase {
    int step;
    Sprite* (SpaView::*target)() const;
    int beforeEnd;                       // the target's opacity one move short of the end
    Sprite* (SpaView::*washed)() const;  // the covering the shower rinses, or null
    int washedBeforeEnd;
    int endValue;
    bool logsDone;
};

TEST_F(SpaViewTest, EachRubEndsOnItsLastMoveAndNotBefore) {
    const RubCase cases[] = {
        {SpaView::kSoap, &SpaView::getSoapFoam, 240, nullptr, 0, 255, true},
        {SpaView::kShower1, &SpaView::getShowerWater, 250, &SpaView::getSoapFoam, 5, 255, false},
        {SpaView::kTowel1, &SpaView::getShowerWater, 11, nullptr, 0, 0, true},
        {SpaView::kFacePack, &SpaView::getFacePack, 240, nullptr, 0, 255, true},
        {SpaView::kShower2, &SpaView::getShowerWater, 250, &SpaView::getFacePack, 5, 255, false},
        {SpaView::kTowel2, &SpaView::getShowerWater, 11, nullptr, 0, 0, true},
    };
    for (const RubCase& c : cases) {
        SCOPED_TRACE(c.step);
        Sprite* target = (view->*c.target)();
        ASSERT_TRUE(play->waitForTool(c.step));
        play->pick(c.step);
        const int done = doneCount();
        play->rubOver(target, SpaDriver::kRubMoves[c.step] - 1);
        EXPECT_EQ(target->getOpacity(), c.beforeEnd);
        if (c.washed) {
            EXPECT_EQ((view->*c.washed)()->getOpacity(), c.washedBeforeEnd);
        }
        EXPECT_TRUE(view->getDraggedTool().isHolding());

        play->rubOver(target, 1);
        EXPECT_FALSE(view->getDraggedTool().isHolding());
        EXPECT_EQ(target->getOpacity(), c.endValue);
        if (c.washed) {
            EXPECT_EQ((view->*c.washed)()->getOpacity(), 0);
        }
        EXPECT_EQ(doneCount(), done + (c.logsDone ? 1 : 0));
        play->lift();
    }
    // The second shower rinsed the face pack: the foam was already gone.
    EXPECT_EQ(view->getSoapFoam()->getOpacity(), 0);
    EXPECT_FALSE(view->getSoapDirt()->isVisible());
    EXPECT_FALSE(view->getPackDirt()->isVisible());
    EXPECT_TRUE(play->waitForTool(SpaView::kNoseStrip, 3));
}

TEST_F(SpaViewTest, LiftingHalfWayKeepsTheFoamAndPutsTheSoapBack) {
    play->pick(SpaView::kSoap);
    play->rubOver(view->getSoapFoam(), 100);
    play->lift();
    EXPECT_EQ(view->getSoapFoam()->getOpacity(), 100);
    EXPECT_EQ(view->getDraggedTool().sprite(), nullptr);
    EXPECT_TRUE(slotIsBack(SpaView::kSoap));
    ASSERT_TRUE(play->waitForTool(SpaView::kSoap, 0.1));

    play->pick(SpaView::kSoap);
    play->rubOver(view->getSoapFoam(), 141);
    EXPECT_FALSE(view->getDraggedTool().isHolding());
    EXPECT_EQ(doneCount(), 1);
}

TEST_F(SpaViewTest, RubSoundsWaitForTheirCoolDown) {
    play->pick(SpaView::kSoap);
    play->rubOver(view->getSoapFoam(), 241);  // four seconds of moves
    const auto rubs = h().audio().effectPlays("shampoo rub.mp3");
    ASSERT_EQ(rubs.size(), 3u);  // on the first move, 2 s and 4 s later
    for (size_t i = 1; i < rubs.size(); ++i) EXPECT_GE(rubs[i].time - rubs[i - 1].time, 2.0 - 1e-6);
}

TEST_F(SpaViewTest, TheShowerLoopPlaysOnlyWhileItIsHeld) {
    play->rubStep(SpaView::kSoap, view->getSoapFoam());
    ASSERT_TRUE(play->waitForTool(SpaView::kShower1));
    play->pick(SpaView::kShower1);
    EXPECT_EQ(PlayingLoopCount(), 1);
    play->lift();
    EXPECT_EQ(PlayingLoopCount(), 0);

    play->pick(SpaView::kShower1);
    EXPECT_EQ(PlayingLoopCount(), 1);
    ASSERT_TRUE(h().openLevel(2));  // leaving with the shower in hand
    EXPECT_EQ(PlayingLoopCount(), 0);
}

// ------------------------------------------------------------------ strip, pads and the clock

TEST_F(SpaViewTest, TheClockWaitsOutTheNoseStrip) {
    play->playUpTo(SpaView::kNoseStrip);
    ASSERT_TRUE(play->waitForTool(SpaView::kNoseStrip));
    play->pick(SpaView::kNoseStrip);
    play->holdAt(worldPosition(view->getNoseStrip()) + Vec2{0, 120});  // not on the nose yet
    EXPECT_FALSE(view->getNoseStrip()->isVisible());
    play->holdAt(worldPosition(view->getNoseStrip()));
    EXPECT_TRUE(view->getNoseStrip()->isVisible());
    EXPECT_EQ(view->getDraggedTool().sprite(), nullptr);
    play->lift();

    h().advance(0.45);
    EXPECT_EQ(h().find<TimerScreen>(), nullptr);
    h().advance(0.1);
    EXPECT_NE(h().find<TimerScreen>(), nullptr);
    EXPECT_FALSE(view->getNoseDirt()->isVisible());
    EXPECT_EQ(plays("timer.mp3"), 1);
    h().advance(4.9);
    ASSERT_NE(h().find<TimerScreen>(), nullptr);
    EXPECT_FALSE(h().find<TimerScreen>()->isTicking());  // the ticking ends before the clock goes
    h().advance(0.1);
    EXPECT_EQ(h().find<TimerScreen>(), nullptr);
    EXPECT_TRUE(play->waitForTool(SpaView::kEyePad1, 0.6));
    EXPECT_TRUE(ToolSlot::isPickable(view->getTool(SpaView::kEyePad2)));
}

TEST_F(SpaViewTest, PadsComeOffOnlyOnceTheClockIsDone) {
    play->playUpTo(SpaView::kEyePad1);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(play->waitForTool(SpaView::kEyePad1 + i));
        play->pick(SpaView::kEyePad1 + i);
        play->holdAt(worldPosition(view->getEyePad(i)));
        play->lift();
    }
    h().advance(4.0);  // the guard is over, the clock still up
    ASSERT_NE(h().find<TimerScreen>(), nullptr);
    const Vec2 padAt = view->getEyePad(0)->getPosition();
    h().tap(worldPosition(view->getEyePad(0)));
    h().advance(0.6);
    EXPECT_EQ(view->getEyePad(0)->getPosition(), padAt);

    h().advance(1.6);
    EXPECT_EQ(view->getEyePad(0)->getOpacity(), 254);
    play->tapPadsOff();
    EXPECT_EQ(view->getEyePad(0)->getOpacity(), 255);
    EXPECT_EQ(view->getEyePad(1)->getOpacity(), 255);
    EXPECT_TRUE(play->waitForTool(SpaView::kTweezers, 0.2));
}

// A second finger on the other pad while one is held picks nothing: the first copy would be
// orphaned, its slot hidden and taken for good, and the level could not be finished.
TEST_F(SpaViewTest, ASecondFingerPicksNothingWhileAToolIsHeld) {
    play->playUpTo(SpaView::kEyePad1);
    ASSERT_TRUE(play->waitForTool(SpaView::kEyePad2));
    play->pick(SpaView::kEyePad1, 0);
    h().press(h().centreOf(view->getTool(SpaView::kEyePad2)), 1);
    h().frames(1);
    EXPECT_EQ(view->getDraggedTool().step(), SpaView::kEyePad1);
    EXPECT_TRUE(slotIsBack(SpaView::kEyePad2));
    EXPECT_EQ(h().findByTag(SpaView::kEyePad2), nullptr);  // no copy of the second pad

    h().release(h().centreOf(view->getTool(SpaView::kEyePad2)), 1);
    h().frames(1);
    play->lift(0);
    EXPECT_TRUE(slotIsBack(SpaView::kEyePad1));
    play->playEyePads();
    EXPECT_TRUE(view->getEyePad(0)->isVisible());
    EXPECT_TRUE(view->getEyePad(1)->isVisible());
}

// After the first pad the hand points at whichever pad is still on the dish.
TEST_F(SpaViewTest, AfterOnePadTheHandPointsAtTheOtherOne) {
    struct Case {
        int used, left;
    };
    play->playUpTo(SpaView::kEyePad1);
    for (Case c : {Case{SpaView::kEyePad1, SpaView::kEyePad2}, Case{SpaView::kEyePad2, SpaView::kEyePad1}}) {
        SCOPED_TRACE(c.used);
        ASSERT_TRUE(play->waitForTool(c.used));
        play->pick(c.used);
        play->holdAt(worldPosition(view->getEyePad(0)));
        play->lift();
        h().frames(2);
        EXPECT_EQ(tapHandAt(), view->getTool(c.left)->getPosition());
        EXPECT_TRUE(ToolSlot::isPickable(view->getTool(c.left)));
        // Start again from both pads on the dish for the other case.
        view->getEyePad(0)->setVisible(false);
        ToolSlot::giveBack(view->getTool(c.used));
    }
}

// ------------------------------------------------------------------ tweezers, sponge, steamer

TEST_F(SpaViewTest, EachBrowIsPluckedOnItsOwnAndBurstsOnce) {
    play->playUpTo(SpaView::kTweezers);
    ASSERT_TRUE(play->waitForTool(SpaView::kTweezers));
    play->pick(SpaView::kTweezers);
    const int bursts = plays("PARTICLE.mp3");
    play->rubOver(view->getBrow(0), SpaDriver::kBrowMoves - 1);
    EXPECT_EQ(view->getBrow(0)->getOpacity(), 12);
    EXPECT_EQ(view->getBrow(1)->getOpacity(), 255);
    EXPECT_EQ(plays("PARTICLE.mp3"), bursts);

    play->rubOver(view->getBrow(0), 1);
    EXPECT_EQ(view->getBrow(0)->getOpacity(), 0);
    EXPECT_EQ(plays("PARTICLE.mp3"), bursts + 1);
    play->rubOver(view->getBrow(0), 30);  // over a brow already done
    EXPECT_EQ(plays("PARTICLE.mp3"), bursts + 1);
    EXPECT_TRUE(view->getDraggedTool().isHolding());  // one brow does not finish the step

    const auto plucks = h().audio().effectPlays("Pimple push.mp3");
    for (size_t i = 1; i < plucks.size(); ++i) EXPECT_GE(plucks[i].time - plucks[i - 1].time, 0.4 - 1e-6);
    const int done = doneCount();
    play->rubOver(view->getBrow(1), SpaDriver::kBrowMoves);
    EXPECT_FALSE(view->getDraggedTool().isHolding());
    EXPECT_EQ(doneCount(), done + 1);
    EXPECT_EQ(plays("PARTICLE.mp3"), bursts + 2);
    EXPECT_TRUE(play->waitForTool(SpaView::kSponge, 2.5));
}

TEST_F(SpaViewTest, TheSpongePopsEachPimpleOnce) {
    play->playUpTo(SpaView::kSponge);
    ASSERT_TRUE(play->waitForTool(SpaView::kSponge));
    play->pick(SpaView::kSponge);
    const int pops = plays("Pimple push.mp3");
    for (int i = 0; i < 3; ++i) play->holdAt(worldPosition(view->getPimple(0)) + Vec2{i * 2.0f, 0});
    EXPECT_EQ(view->getPimple(0)->getScale(), 0);
    EXPECT_EQ(view->getStepCounter(), 1);
    EXPECT_EQ(plays("Pimple push.mp3"), pops + 1);

    for (int i = 1; i < SpaView::kPimpleCount; ++i) play->holdAt(worldPosition(view->getPimple(i)));
    EXPECT_FALSE(view->getDraggedTool().isHolding());
    EXPECT_EQ(view->getStepCounter(), 0);
    play->lift();
    EXPECT_FALSE(play->waitForTool(SpaView::kSteamer, 1.9));
    EXPECT_TRUE(play->waitForTool(SpaView::kSteamer, 0.2));
}

TEST_F(SpaViewTest, TheSteamerEndsTheLevelOnItsHundredthMove) {
    play->playUpTo(SpaView::kSteamer);
    play->playSteamer(SpaView::kSteamMoves - 1);
    EXPECT_TRUE(view->getDraggedTool().isHolding());
    EXPECT_EQ(PlayingLoopCount(), 1);
    play->rubOver(view->getSoapFoam(), 1);
    EXPECT_EQ(PlayingLoopCount(), 0);
    EXPECT_FALSE(view->getSettingPanel()->getNextButton()->isVisible());
    h().advance(0.55);  // the steamer leaves first
    EXPECT_TRUE(view->getSettingPanel()->getNextButton()->isVisible());
    EXPECT_EQ(plays("cheer.mp3"), 1);
}

// ------------------------------------------------------------------ the whole level

// The whole level on every play screen.
class SpaViewPlayTest : public SpaViewTest, public ::testing::WithParamInterface<PlayScreen> {
protected:
    void SetUp() override { start(GetParam()); }
};

bool isWarning(const std::string& line) {
    std::string lower = line;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    for (const char* w : {"cannot", "missing", "not found", "failed", "warning", "error"}) {
        if (lower.find(w) != std::string::npos) return true;
    }
    return false;
}

TEST_P(SpaViewPlayTest, PlaysFromTheSoapToTheNextButton) {
    play->playUpTo(SpaView::kSteamer);
    play->playSteamer();
    play->lift();
    h().advance(1.6);  // the steamer leaves, then the panel's buttons wait a second
    EXPECT_EQ(doneCount(), 5);
    SettingPanel* panel = view->getSettingPanel();
    ASSERT_TRUE(panel->getNextButton()->isVisible());
    h().tapNode(panel->getNextButton());
    h().advance(1.2);
    EXPECT_NE(h().find<Loading_Screen>(), nullptr);

    for (const std::string& line : h().log().lines()) EXPECT_FALSE(isWarning(line)) << line;
    for (const AudioEvent& e : h().audio().events()) {
        if (!e.file.empty()) {
            EXPECT_TRUE(FileUtils::instance().assetExists(e.file)) << e.file;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, SpaViewPlayTest, ::testing::ValuesIn(kPlayScreens), screenName);

}  // namespace
