// Room decoration: eight categories of furnishings on the decorator; every category opened and
// one more item tapped ends the level, and the floor's and the wall's bursts land where a child
// looks.
#include <gtest/gtest.h>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Button.h"
#include "game/frame/Routing.h"
#include "game/levels/roomdeco/UnderWaterRoomDeco.h"
#include "game/screens/SettingPanel.h"
#include "game/shell/Globals.h"
#include "support/GameHarness.h"

using namespace eng;

namespace {

class UnderWaterRoomDecoTest : public ::testing::Test {
protected:
    UnderWaterRoomDecoTest() {
        WhichLevel = 9;
        RedirectView(9);
        h.frames(1);
        level = h.find<UnderWaterRoomDeco>();
        deco = level ? level->getDecorator() : nullptr;
        h.advance(1.8);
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
    std::vector<ParticleSystem*> emitters() const { return h.findAll<ParticleSystem>(); }

    GameHarness h{{.width = 768, .height = 1300}};
    UnderWaterRoomDeco* level = nullptr;
    ThumbDecorator* deco = nullptr;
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
