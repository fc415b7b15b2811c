// The nail hand scene and its decoration popup: a tap on the hand opens the popup (and only a tap
// on the hand), the popup's strips finish the level once every category has been looked at, the
// colour tints the nail, the pattern follows the finger inside the nail, and the level leaves by
// the popup's next button, tapped where the child sees it.
#include <cmath>

#include "engine/particles/ParticleSystem.h"
#include "game/screens/Loading_Screen.h"
#include "game/screens/SettingPanel.h"
#include "game/toolkit/HintAnimation.h"
#include "tests/game/levels/nailart/NailArtFixture.h"

using namespace eng;

namespace {

using Category = NailArtDecoration::Category;

// Drives the nail hand scene and its popup by taps and drags at the places where the nodes are
// drawn, then reads the result from the nodes, the log and the sounds. Most tests begin with
// openPopup, which sets the popup pointer that the helpers here go through; a test that opens the
// popup itself must set it before using them. Thumbnails are tapped through tapThumb, which
// scrolls their strip first. The level counts as done only when every category has been opened and
// an item is chosen after that.
class NailArtTest : public NailArtFixture {
protected:
    ThumbDecorator& dec() const { return popup->getDecorator(); }
    Button* mainThumb(int c) const { return dec().mainThumbs()[c].get(); }
    // Searches by tag, not by index, and gives nullptr when the category has no such number, so
    // callers pass only tags the strip holds.
    Button* item(int c, int tag) const {
        for (const auto& b : dec().subThumbs(c))
            if (b->getTag() == tag) return b.get();
        return nullptr;
    }
    // Taps a thumbnail where the child sees it, scrolling its strip first if it lies out of view.
    void tapThumb(Button* thumb) {
        ScrollView* strip = ScrollView::enclosing(thumb);
        // Aims to centre the thumbnail, then limits the scroll to the strip's ends. In a strip 600
        // wide with contents of 1000, lowest is -400: a thumbnail at 500 gives -200, one at 100
        // would give 200 and is held at 0. The clamp needs contents at least as wide as the strip,
        // or lowest would exceed 0.
        float want = strip->getContentSize().width / 2 - thumb->getPositionX();
        float lowest = strip->getContentSize().width - strip->getInnerContainerSize().width;
        strip->setInnerContainerPosition({std::clamp(want, lowest, 0.f), 0});
        h.tapNode(thumb);
        h.frames(2);
    }
    void openCategory(int c) {
        tapThumb(mainThumb(c));
        h.advance(1.3);
    }
    // Tests compare this with an earlier count, so emitters already in the scene do not matter.
    int emitters() const { return static_cast<int>(h.findAll<ParticleSystem>().size()); }
    // In world coordinates, for aiming the finger; the pattern's own position is measured from the
    // nail, with (0, 0) on it.
    Vec2 nailAt() const { return GameHarness::centreOf(popup->getNailColour()); }
};

TEST_F(NailArtTest, OnlyATapOnTheHandOpensThePopupAndTheHintGoesForGood) {
    openNailArt();
    Sprite* tapHand = nailArt->getMainHint()->getTapHand();
    h.advance(0.5);
    EXPECT_TRUE(tapHand->isVisible());
    h.tap(h.inLayer({700, 1000}));
    h.frames(1);
    EXPECT_EQ(h.find<NailArtDecoration>(), nullptr);
    EXPECT_TRUE(h.log().contains("700")) << "the tap is claimed and logged";
    h.back();
    h.frames(2);
    EXPECT_EQ(h.find<NailArt>(), nailArt) << "the back key does nothing";

    h.tapNode(nailArt->getHand());
    h.frames(1);
    popup = h.find<NailArtDecoration>();
    ASSERT_NE(popup, nullptr);
    EXPECT_LT(popup->getScale(), 0.2f);
    h.advance(0.6);
    EXPECT_FLOAT_EQ(popup->getScale(), 1);
    EXPECT_EQ(h.audio().playCount("panel_come.mp3"), 1);
    EXPECT_EQ(tapHand->getPosition(), HintAnimation::kParked);
    h.advance(5);
    EXPECT_EQ(tapHand->getPosition(), HintAnimation::kParked) << "it does not come back";
    EXPECT_EQ(h.findAll<NailArtDecoration>().size(), 1u);
}

TEST_F(NailArtTest, ThePopupStartsWithTheFirstColourAndTheColourStripOpen) {
    openPopup();
    EXPECT_EQ(popup->getNailColour()->getColor(), (Color3B{200, 1, 109}));
    EXPECT_TRUE(dec().isOpened(Category::kColour));
    EXPECT_EQ(dec().subStrip(Category::kColour)->getPosition(), dec().subStripShownAt());
    EXPECT_FALSE(popup->getNailPattern()->isVisible());
    ASSERT_EQ(dec().subThumbs(Category::kColour).size(), 10u);
    EXPECT_EQ(dec().subThumbs(Category::kColour).front()->getTag(), 1);
}

TEST_F(NailArtTest, AColourThumbnailNumberedJTintsTheNailWithColourJMinusOne) {
    openPopup();
    int before = emitters();
    // Number 1 comes last because its colour is on the nail from the start; tapped first, it would
    // pass even if the tap did nothing.
    for (int j : {2, 6, 10, 1}) {
        tapThumb(item(Category::kColour, j));
        EXPECT_EQ(popup->getNailColour()->getColor(), NailArtDecoration::kColours[j - 1]) << j;
    }
    EXPECT_EQ(emitters(), before) << "a colour adds no burst";
    EXPECT_FALSE(dec().useItem(Category::kColour)->isVisible());
}

TEST_F(NailArtTest, AColourNumberWithoutAnEntryLeavesTheNailAndStillCounts) {
    openPopup();
    for (int c : {1, 2, 3}) openCategory(c);
    dec().showCategory(Category::kColour);
    // The strip's tags run from 1 to 10, so no thumbnail could be tapped for these numbers and the
    // decorator is called directly.
    for (int j : {0, 11}) dec().chooseItem(j);
    EXPECT_EQ(popup->getNailColour()->getColor(), (Color3B{200, 1, 109}));
    EXPECT_TRUE(dec().isDone());
}

TEST_F(NailArtTest, ColoursAloneNeverFinishTheOtherThreeCategoriesThenOneItemDo) {
    openPopup();
    SettingPanel* panel = popup->getSettingPanel();
    for (int j = 1; j <= 10; ++j) tapThumb(item(Category::kColour, j));
    EXPECT_FALSE(panel->getNextButton()->isVisible());
    for (int c : {1, 2, 3}) openCategory(c);
    EXPECT_FALSE(panel->getNextButton()->isVisible());
    // Opening the last category is not enough by itself; the check passes only after this further
    // choice.
    tapThumb(dec().subThumbs(Category::kTipCharm).front().get());
    EXPECT_TRUE(panel->getNextButton()->isVisible());
    EXPECT_TRUE(dec().useItem(Category::kTipCharm)->isVisible());

    // The popup's next button, tapped where it shows (the nail hand's own panel lies above it).
    h.advance(1.1);
    h.tapNode(panel->getNextButton());
    h.advance(1.1);
    EXPECT_NE(h.find<Loading_Screen>(), nullptr);
}

TEST_F(NailArtTest, APatternFollowsTheFingerInsideTheNailAndComesBackWhenLeftOffIt) {
    openPopup();
    Sprite* pattern = popup->getNailPattern();
    Vec2 nail = nailAt();
    // The pattern goes to the finger's place and is not shifted by the length of the drag: the
    // swipe starts 300 above the nail and ends at (30, 20) from it, where a shift would have given
    // (30, -280). It is still hidden at this point, yet keeps the position for later.
    h.drag(nail + Vec2{0, 300}, nail + Vec2{30, 20}, 0.3);  // a swipe on the backdrop
    EXPECT_NEAR(pattern->getPositionX(), 30, 0.5);
    EXPECT_NEAR(pattern->getPositionY(), 20, 0.5);
    EXPECT_TRUE(h.log().contains(" 30,  20")) << "the end of the drag logs where the pattern lies";

    openCategory(Category::kPattern);
    tapThumb(item(Category::kPattern, 3));
    EXPECT_TRUE(pattern->isVisible());
    EXPECT_EQ(pattern->getFileName(), "NAV_PopupUse_2_3.png");
    EXPECT_NEAR(pattern->getPositionX(), 30, 0.5) << "partly on the nail, it stays where it was put";

    h.drag(nail + Vec2{0, 300}, nail + Vec2{400, 300}, 0.3);  // dragged wholly off the nail
    tapThumb(item(Category::kPattern, 4));
    EXPECT_EQ(pattern->getPosition(), Vec2(0, 0)) << "a new pattern comes back to the nail";
}

TEST_F(NailArtTest, DragsWhileThePopupGrowsLeaveThePatternOnTheNail) {
    openNailArt();
    h.tapNode(nailArt->getHand());
    // Only two frames in, the popup is still growing, and the 0.3 s drag falls within that growth.
    h.frames(2);
    popup = h.find<NailArtDecoration>();
    ASSERT_NE(popup, nullptr);
    Vec2 backdrop = h.inLayer({650, 1050});
    h.drag(backdrop, backdrop + Vec2{-40, -40}, 0.3);
    EXPECT_EQ(popup->getNailPattern()->getPosition(), Vec2(0, 0));
}

TEST_F(NailArtTest, ItemBurstsOnTheFingerCleanUpAfterThemselves) {
    openPopup();
    openCategory(Category::kBaseGems);
    int before = emitters();
    // The taps are only a few frames apart, so bursts overlap and the count is above the start
    // when the loop ends.
    for (int i = 0; i < 20; ++i) tapThumb(dec().subThumbs(Category::kBaseGems).front().get());
    EXPECT_GT(emitters(), before);
    h.advance(4);
    EXPECT_EQ(emitters(), before);
}

TEST_F(NailArtTest, AScrollingDragOnTheItemStripChoosesNothing) {
    openPopup();
    Button* first = item(Category::kColour, 1);
    int taps = h.audio().playCount("TapSound.mp3");
    Vec2 from = GameHarness::centreOf(first);
    h.drag(from, from + Vec2{-200, 0}, 0.4);
    h.frames(2);
    // The drag starts on thumbnail 1, whose colour is already on the nail, so the colour check
    // alone could not reveal that it was chosen; the count of tap sounds covers that case.
    EXPECT_EQ(h.audio().playCount("TapSound.mp3"), taps);
    EXPECT_EQ(popup->getNailColour()->getColor(), (Color3B{200, 1, 109}));
}

}  // namespace
