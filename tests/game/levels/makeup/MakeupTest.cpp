// Make-up: eight categories on the decorator; the last ones are reached by scrolling the
// category strip, and the first item after every category was opened ends the level.
#include "game/levels/makeup/Makeup.h"
#include "tests/game/levels/DecoratorLevelFixture.h"

using namespace eng;

namespace {

class MakeupTest : public DecoratorLevelFixture<Makeup> {
protected:
    MakeupTest() : DecoratorLevelFixture(4) {}

    // Drags the category strip left until category c's thumbnail can be tapped.
    void bringIntoView(int c) {
        ScrollView* strip = deco->mainStrip();
        for (int tries = 0; tries < 6; ++tries) {
            if (strip->isPointInView(GameHarness::centreOf(deco->mainThumbs()[c].get()))) return;
            Vec2 from = GameHarness::centreOf(strip);
            h.drag(from, from - Vec2{250, 0}, 0.3);
            h.advance(0.8);
        }
    }
};

}  // namespace

TEST_F(MakeupTest, SomeMakeUpIsOnFromTheStartAndTheRestOnlyWhenChosen) {
    ASSERT_NE(deco, nullptr);
    const bool onAtStart[Makeup::kCategories] = {true, true, true, false, false, true, false, false};
    for (int c = 0; c < Makeup::kCategories; ++c) {
        EXPECT_EQ(deco->useItem(c)->isVisible(), onAtStart[c]) << "category " << c;
        // No "_0" pictures are shipped: every category starts from its first item.
        EXPECT_EQ(deco->useItem(c)->getFileName(), "MV_UseItem_" + std::to_string(c + 1) + "_1.png");
    }
    // The category strip does not show all eight at once: a child sees there are more.
    EXPECT_FALSE(deco->mainStrip()->isPointInView(GameHarness::centreOf(deco->mainThumbs()[7].get())));
}

TEST_F(MakeupTest, EveryCategoryOpenedAndOneMoreItemEndsTheLevel) {
    ASSERT_NE(deco, nullptr);
    for (int c = 1; c < Makeup::kCategories; ++c) {
        bringIntoView(c);
        openCategory(c);
        EXPECT_TRUE(deco->isOpened(c)) << "category " << c;
        EXPECT_FALSE(nextShown());
    }
    tapItem(7, 3);
    EXPECT_TRUE(nextShown());
    EXPECT_TRUE(deco->useItem(7)->isVisible());
    EXPECT_EQ(h.log().count("Done"), 0);
}

TEST_F(MakeupTest, TappingItemsForLongLeavesNoIdleBursts) {
    ASSERT_NE(deco, nullptr);
    h.advance(3.0);
    size_t start = emitters().size();
    for (int i = 0; i < 20; ++i) tapItem(0, 2 + i % 3);
    EXPECT_GT(emitters().size(), start);
    h.advance(5.0);
    EXPECT_EQ(emitters().size(), start);
}
