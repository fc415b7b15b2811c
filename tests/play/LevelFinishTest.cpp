// The soak's "still finishable" check: it finishes a level by touch from wherever the level
// stands, and says why when it cannot.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "game/frame/LevelFrame.h"
#include "game/levels/dressup/Dressup.h"
#include "game/screens/SettingPanel.h"
#include "support/LevelFinish.h"
#include "support/LevelTest.h"

namespace {

class LevelFinishTest : public LevelTest {};

TEST_F(LevelFinishTest, FinishesALevelFromHalfWayByTouch) {
    openLevel(7);
    game().advance(2.0);
    // Two categories opened by hand first: the check carries on from there.
    ThumbDecorator* d = game().find<Dressup>()->getDecorator();
    game().tapNode(d->mainThumbs()[3].get());
    game().advance(1.5);
    FinishResult r = finishByTouch(game());
    EXPECT_TRUE(r.finished) << r.why;
    EXPECT_EQ(r.moves, 5);  // the four categories left and one item
    EXPECT_TRUE(game().find<LevelFrame>()->getSettingPanel()->getNextButton()->isVisible());
}

TEST_F(LevelFinishTest, SaysWhyALevelCannotBeFinished) {
    openLevel(7);
    game().advance(2.0);
    eng::EventDispatcher::instance().setEnabled(false);  // as if an input hold never ended
    FinishResult r = finishByTouch(game(), 80, 5);
    EXPECT_FALSE(r.finished);
    EXPECT_NE(r.why.find("stuck on 'input is off'"), std::string::npos) << r.why;
    EXPECT_NE(r.why.find("dispatcher off"), std::string::npos) << r.why;
    eng::EventDispatcher::instance().setEnabled(true);

    // A level that takes taps and does nothing with them is stuck on its step.
    openLevel(7);
    game().advance(2.0);
    ThumbDecorator* d = game().find<Dressup>()->getDecorator();
    for (const auto& thumb : d->mainThumbs()) thumb->setTouchHandler(nullptr);
    r = finishByTouch(game());
    EXPECT_FALSE(r.finished);
    EXPECT_NE(r.why.find("stuck on 'open category 2 of 6'"), std::string::npos) << r.why;
}

}  // namespace
