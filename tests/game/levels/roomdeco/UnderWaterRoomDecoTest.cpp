// Room decoration: eight categories of furnishings on the decorator; every category opened and
// one more item tapped ends the level, and the floor's and the wall's bursts land where a child
// looks.
#include "game/levels/roomdeco/UnderWaterRoomDeco.h"
#include "tests/game/levels/DecoratorLevelFixture.h"

using namespace eng;

namespace {

class UnderWaterRoomDecoTest : public DecoratorLevelFixture<UnderWaterRoomDeco> {
protected:
    UnderWaterRoomDecoTest() : DecoratorLevelFixture(9, {.width = 768, .height = 1300}) {}
};

}  // namespace

TEST_F(UnderWaterRoomDecoTest, TheRoomIsFurnishedFromTheStartAndEveryMainThumbnailShows) {
    ASSERT_NE(deco, nullptr);
    for (int c = 0; c < UnderWaterRoomDeco::kCategories; ++c) {
        EXPECT_TRUE(deco->useItem(c)->isVisible());
        EXPECT_EQ(deco->useItem(c)->getFileName(), "UWRD_UseItem_" + std::to_string(c + 1) + "_1.png");
        // All eight categories can be reached without scrolling the main strip.
        EXPECT_TRUE(deco->mainStrip()->isPointInView(GameHarness::centreOf(deco->mainThumbs()[c].get())))
            << "category " << c;
    }
    EXPECT_LT(deco->useItem(6)->getLocalZOrder(), deco->useItem(5)->getLocalZOrder());  // wall under floor
    EXPECT_EQ(deco->useItem(7)->getLocalZOrder(), 20);
}

TEST_F(UnderWaterRoomDecoTest, TheFirstItemAfterEveryCategoryWasOpenedEndsTheLevelOnce) {
    ASSERT_NE(deco, nullptr);
    for (int c = 1; c < UnderWaterRoomDeco::kCategories; ++c) {
        tapItem(c - 1, 0);
        EXPECT_FALSE(nextShown());
        openCategory(c);
    }
    tapItem(7, 1);
    EXPECT_TRUE(nextShown());
    EXPECT_EQ(deco->useItem(7)->getFileName(), "UWRD_UseItem_8_2.png");
    int cheers = h.audio().playCount("cheer.mp3");
    tapItem(7, 2);  // still changes the room, no second ending
    EXPECT_EQ(deco->useItem(7)->getFileName(), "UWRD_UseItem_8_3.png");
    EXPECT_EQ(h.audio().playCount("cheer.mp3"), cheers);
}

TEST_F(UnderWaterRoomDecoTest, FloorAndWallBurstAwayFromTheirMiddleAndBurstsCleanUp) {
    ASSERT_NE(deco, nullptr);
    h.advance(3.0);
    size_t start = emitters().size();
    const struct {
        int category;
        Vec2 offset;
    } cases[] = {{5, {0, -250}}, {6, {0, 250}}, {0, {0, 0}}};
    for (const auto& c : cases) {
        openCategory(c.category);
        tapItem(c.category, 1);
        ParticleSystem* burst = emitters().back();
        Vec2 want = deco->useItem(c.category)->getPosition() + c.offset;
        EXPECT_FLOAT_EQ(burst->getPositionX(), want.x) << "category " << c.category;
        EXPECT_FLOAT_EQ(burst->getPositionY(), want.y) << "category " << c.category;
    }
    h.advance(6.0);
    EXPECT_EQ(emitters().size(), start);
}
