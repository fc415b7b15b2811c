// Dress-up: six categories of things to wear on the decorator; opening all six and tapping one
// more item ends the level.
#include "game/levels/dressup/Dressup.h"
#include "tests/game/levels/DecoratorLevelFixture.h"

using namespace eng;

namespace {

class DressupTest : public DecoratorLevelFixture<Dressup> {
protected:
    DressupTest() : DecoratorLevelFixture(7) {}
    int emitterCount() const { return static_cast<int>(emitters().size()); }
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
    int start = emitterCount();
    for (int i = 0; i < 20; ++i) tapItem(0, i % 6);
    EXPECT_GT(emitterCount(), start);
    h.advance(5.0);
    EXPECT_EQ(emitterCount(), start);
}
