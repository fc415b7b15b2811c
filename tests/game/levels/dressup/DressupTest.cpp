// Dress-up: six categories of things to wear on the decorator; opening all six and tapping one
// more item ends the level.
#include <gtest/gtest.h>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Button.h"
#include "game/frame/Routing.h"
#include "game/levels/dressup/Dressup.h"
#include "game/screens/SettingPanel.h"
#include "game/shell/Globals.h"
#include "support/GameHarness.h"

using namespace eng;

namespace {

class DressupTest : public ::testing::Test {
protected:
    DressupTest() {
        WhichLevel = 7;
        RedirectView(7);
        h.frames(1);
        level = h.find<Dressup>();
        deco = level ? level->getDecorator() : nullptr;
        h.advance(1.8);  // the first strip's preview
    }

    void openCategory(int c) {
        h.tapNode(deco->mainThumbs()[c].get());
        h.advance(1.3);
    }
    void tapItem(int c, int i) {
        h.tapNode(deco->subThumbs(c)[i].get());
        h.advance(0.5);
    }
    bool nextShown() const { return level->getSettingPanel()->getNextButton()->isVisible(); }
    int emitters() const {
        int n = 0;
        GameHarness::walk(h.scene(), [&](Node* node) { n += dynamic_cast<ParticleSystem*>(node) ? 1 : 0; });
        return n;
    }

    GameHarness h{{.width = 1080, .height = 1920}};
    Dressup* level = nullptr;
    ThumbDecorator* deco = nullptr;
};

}  // namespace

TEST_F(DressupTest, SomeThingsAreWornFromTheStartAndTheOthersOnlyWhenChosen) {
    ASSERT_NE(deco, nullptr);
    const bool wornAtStart[Dressup::kCategories] = {true, true, false, false, true, false};
    for (int c = 0; c < Dressup::kCategories; ++c) {
        EXPECT_EQ(deco->useItem(c)->isVisible(), wornAtStart[c]) << "category " << c;
        EXPECT_EQ(deco->subThumbs(c).size(), 6u);
    }
    EXPECT_EQ(deco->useItem(0)->getFileName(), "DV_UseItem_1_1.png");
    // The top and the necklace lie under the hair.
    EXPECT_LT(deco->useItem(1)->getLocalZOrder(), deco->useItem(0)->getLocalZOrder());
    EXPECT_LT(deco->useItem(2)->getLocalZOrder(), deco->useItem(0)->getLocalZOrder());

    openCategory(5);
    tapItem(5, 2);
    EXPECT_TRUE(deco->useItem(5)->isVisible());
    EXPECT_EQ(deco->useItem(5)->getFileName(), "DV_UseItem_6_3.png");
    tapItem(5, 4);
    EXPECT_EQ(deco->useItem(5)->getFileName(), "DV_UseItem_6_5.png");  // the same item, a new picture
}

TEST_F(DressupTest, TheLevelEndsOnTheFirstItemAfterEveryCategoryWasOpened) {
    ASSERT_NE(deco, nullptr);
    for (int c = 1; c < Dressup::kCategories; ++c) {
        tapItem(c - 1, 1);
        EXPECT_FALSE(nextShown()) << "after category " << c - 1;
        openCategory(c);
    }
    EXPECT_FALSE(nextShown());  // all six opened, no item tapped since
    tapItem(5, 1);
    EXPECT_TRUE(nextShown());
    EXPECT_EQ(h.log().count("Done"), 0);
}

TEST_F(DressupTest, TappingItemsForLongLeavesNoIdleBursts) {
    ASSERT_NE(deco, nullptr);
    h.advance(3.0);
    int start = emitters();
    for (int i = 0; i < 20; ++i) tapItem(0, i % 6);
    EXPECT_GT(emitters(), start);
    h.advance(5.0);
    EXPECT_EQ(emitters(), start);
}
