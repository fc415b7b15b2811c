// The thumbnail decorator, over the five strip layouts the game uses: the nail popup, make-up,
// dress-up, the room decoration and the back hair spa's single ornament strip. Every category must
// be opened before the next item tap finishes the screen, and it finishes once; a strip opened
// again keeps its scroll offset and gets no second preview; thumbnails exist only where their
// files do and keep their numbers as tags; item bursts clean up after themselves.
//
// The pictures are fixture files in a scratch asset folder that also links every built asset.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "game/frame/SceneFrame.h"
#include "game/screens/SettingPanel.h"
#include "game/toolkit/ThumbDecorator.h"
#include "support/GameHarness.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

struct Row {
    const char* name;
    int categories;
    Size mainPanel;  // zero: no main strip
    Size subPanel;
    Vec2 subPanelAt;
    ThumbStrip mainStrip;
    ThumbStrip subStrip;
    const char* subPattern;
    const char* usePattern;
    bool frame;
};

const Row kRows[] = {
    {"Nail", 4, {720, 160}, {720, 160}, {384, 300}, ThumbStrips::kNailMain, ThumbStrips::kNailSub,
     "T_Sub_%d_%d.png", "T_Use_%d_%d.png", true},
    {"Makeup", 8, {760, 150}, {230, 1100}, {117, 650}, ThumbStrips::kMakeupMain, ThumbStrips::kSideSub,
     "T_Sub_%d_%d.png", "T_Use_%d_%d.png", false},
    {"Dressup", 6, {768, 190}, {230, 1100}, {117, 650}, ThumbStrips::kDressupMain, ThumbStrips::kSideSub,
     "T_Sub_%d_%d.png", "T_Use_%d_%d.png", true},
    {"Room", 8, {768, 190}, {768, 190}, {384, 300}, ThumbStrips::kRoomMain, ThumbStrips::kRoomSub,
     "T_Sub_%d_%d.png", "T_Use_%d_%d.png", true},
    {"Ornaments", 1, {0, 0}, {230, 1100}, {117, 650}, {}, ThumbStrips::kSideSub, "T_Orn_%d.png",
     "T_Use_%d.png", false},
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

// A scratch asset folder: every built asset, plus thumbnails and use items under fixture names.
// Category 1 has items 0, 2 and 5; category 2 has ten, enough to scroll; the others one each.
class FixtureAssets {
public:
    FixtureAssets() {
        char tmpl[] = "/tmp/pelorin-thumbs-XXXXXX";
        dir_ = mkdtemp(tmpl) ? tmpl : "/tmp/pelorin-thumbs";
        for (const auto& e : fs::directory_iterator(PELORIN_ASSET_DIR))
            fs::create_symlink(e.path(), dir_ / e.path().filename());
        for (int c = 1; c <= 8; ++c) link("T_Main_" + std::to_string(c) + ".png", "Setting_Menu.png");
        link("T_Frame.png", "Setting_Setting.png");
        for (int j : {0, 2, 5}) {
            link("T_Sub_1_" + std::to_string(j) + ".png", "LS_Level1.png");
            link("T_Orn_" + std::to_string(j) + ".png", "LS_Level1.png");
        }
        for (int j = 0; j < 10; ++j) link("T_Sub_2_" + std::to_string(j) + ".png", "LS_Level2.png");
        for (int c = 3; c <= 8; ++c) link("T_Sub_" + std::to_string(c) + "_1.png", "LS_Level3.png");
        for (int c = 1; c <= 8; ++c)
            for (int j = 0; j < 10; ++j) {
                if (c == 3 && j == 0) continue;  // category 3 starts from its "_1" picture
                link("T_Use_" + std::to_string(c) + "_" + std::to_string(j) + ".png", "Setting_Next.png");
            }
        for (int j = 0; j < 10; ++j) link("T_Use_" + std::to_string(j) + ".png", "Setting_Next.png");
        FileUtils::instance().setAssetDir(dir_.string());
    }
    ~FixtureAssets() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

private:
    void link(const std::string& name, const std::string& target) {
        fs::create_symlink(fs::path(PELORIN_ASSET_DIR) / target, dir_ / name);
    }
    fs::path dir_;
};

// A plain screen carrying one decorator laid out as the row says, with a use item per category.
class DecoratorScreen : public SceneFrame {
public:
    explicit DecoratorScreen(const Row& row) : row(row) {}

    bool init() override {
        if (!SceneFrame::init()) return false;
        settingPanel = SettingPanel::create();
        addChild(settingPanel, SettingPanel::kZOrder);
        registerTouchListener(false);
        timer = Sprite::create();
        timer->setPosition(384, 650);
        addChild(timer);
        Node* mainPanel = nullptr;
        if (row.mainPanel.width > 0) mainPanel = panel(row.mainPanel, {384, 100});
        Node* subPanel = panel(row.subPanel, row.subPanelAt);
        decorator = std::make_unique<ThumbDecorator>(ThumbDecoratorConfig{
            .categories = row.categories,
            .screen = this,
            .timerNode = timer,
            .settingPanel = settingPanel,
            .mainPanel = mainPanel,
            .subPanel = subPanel,
            .mainStrip = row.mainStrip,
            .subStrip = row.subStrip,
            .mainPattern = "T_Main_%d.png",
            .mainFrame = row.frame ? "T_Frame.png" : "",
            .subPattern = row.subPattern,
            .usePattern = row.usePattern,
            .openFirstAtSetUp = mainPanel != nullptr,
        });
        decorator->build();
        // A single strip shows on its panel from the start; it is opened when the panel comes in.
        if (!mainPanel) decorator->subStrip(0)->setPosition(decorator->subStripShownAt());
        std::vector<Sprite*> items;
        for (int c = 0; c < row.categories; ++c) {
            Sprite* item = Sprite::create(decorator->startPicture(c));
            item->setPosition(500, 600 + 20 * c);
            item->setVisible(false);
            addChild(item, 2 + c);
            items.push_back(item);
        }
        decorator->setUseItems(items);
        return true;
    }
    bool onTouchBegan(Touch* touch) override {
        storeTouch(touch);
        return true;
    }
    Node* panel(Size size, Vec2 at) {
        Node* p = Node::create();
        p->setContentSize(size);
        p->setAnchorPoint({0.5f, 0.5f});
        p->setPosition(at);
        addChild(p, 40);
        return p;
    }

    Row row;
    Sprite* timer = nullptr;
    std::unique_ptr<ThumbDecorator> decorator;
    SettingPanel* panelOf() const { return settingPanel; }
};

class ThumbDecoratorTest : public ::testing::TestWithParam<Row> {
protected:
    void SetUp() override {
        Scene* scene = Scene::create();
        screen = new DecoratorScreen(GetParam());
        ASSERT_TRUE(screen->init());
        scene->addChild(screen);
        h.open(scene);
        dec = screen->decorator.get();
        h.advance(1.8);  // the set-up preview is over
    }
    bool hasMainStrip() const { return dec->mainStrip() != nullptr; }

    // Scrolls a thumbnail's strip so that the thumbnail stands in the middle of the view, and taps it.
    void tapThumb(Button* thumb) {
        ScrollView* strip = ScrollView::enclosing(thumb);
        Size view = strip->getContentSize(), inner = strip->getInnerContainerSize();
        bool vertical = strip->getDirection() == ScrollDirection::Vertical;
        Vec2 p = thumb->getPosition();
        float along = vertical ? view.height / 2 - p.y : view.width / 2 - p.x;
        float lowest = vertical ? view.height - inner.height : view.width - inner.width;
        along = std::clamp(along, lowest, 0.f);
        strip->setInnerContainerPosition(vertical ? Vec2{0, along} : Vec2{along, 0});
        h.tapNode(thumb);
        h.frames(2);
    }
    void openCategory(int c) {
        if (hasMainStrip()) {
            tapThumb(dec->mainThumbs()[c].get());
        } else {
            dec->preview(c, ThumbStrips::kSetUpPreview);  // the strip's panel came in
            dec->markOpened(c);
        }
        h.advance(1.3);
    }
    void tapFirstItem() { tapThumb(dec->subThumbs(dec->currentCategory()).front().get()); }
    int emitters() const { return static_cast<int>(h.findAll<ParticleSystem>().size()); }

    GameHarness h{{.launch = false}};
    FixtureAssets assets;
    DecoratorScreen* screen = nullptr;
    ThumbDecorator* dec = nullptr;
};

TEST_P(ThumbDecoratorTest, TheFirstItemAfterTheLastCategoryOpensFinishesTheScreenOnce) {
    int n = dec->categoryCount();
    for (int c = 1; c < n - 1; ++c) openCategory(c);
    tapFirstItem();  // N - 1 categories opened (none for a single strip)
    EXPECT_FALSE(dec->isDone());
    EXPECT_FALSE(screen->panelOf()->getNextButton()->isVisible());

    openCategory(n - 1);
    EXPECT_FALSE(dec->isDone()) << "opening alone does not finish";
    tapFirstItem();
    EXPECT_TRUE(dec->isDone());
    EXPECT_TRUE(screen->panelOf()->getNextButton()->isVisible());
    EXPECT_EQ(h.audio().playCount("cheer.mp3"), 1);
    Sprite* item = dec->useItem(n - 1);
    EXPECT_TRUE(item->isVisible());

    // Later taps still change the item, but the screen does not finish again.
    Button* other = dec->subThumbs(n - 1).back().get();
    tapThumb(other);
    h.advance(3);
    std::string want = ThumbDecorator::fileName(GetParam().usePattern, {n, other->getTag()});
    EXPECT_EQ(item->getFileName(), want);
    EXPECT_EQ(h.audio().playCount("cheer.mp3"), 1);
}

TEST_P(ThumbDecoratorTest, OpeningACategoryPreviewsItOnceAndOpeningItAgainKeepsItsOffset) {
    if (!hasMainStrip()) GTEST_SKIP() << "one strip, opened by its screen";
    ScrollView* strip = dec->subStrip(1);
    ASSERT_FALSE(dec->isOpened(1));
    tapThumb(dec->mainThumbs()[1].get());
    EXPECT_TRUE(dec->isOpened(1));
    EXPECT_EQ(strip->getPosition(), dec->subStripShownAt());
    EXPECT_EQ(dec->subStrip(0)->getPosition(), ThumbDecorator::kParked);
    EXPECT_GT(screen->timer->getNumberOfRunningActions(), 0) << "the way back waits on the timer node";
    h.advance(0.1);
    Vec2 far = strip->getInnerContainerPosition();
    h.advance(1.2);
    Vec2 start = strip->getInnerContainerPosition();
    EXPECT_NE(far, start) << "the preview went to the far end and came back";

    Vec2 offset = strip->getDirection() == ScrollDirection::Vertical ? Vec2{0, start.y + 140} : Vec2{start.x - 140, 0};
    strip->setInnerContainerPosition(offset);  // the child scrolled it
    tapThumb(dec->mainThumbs()[0].get());
    tapThumb(dec->mainThumbs()[1].get());
    EXPECT_EQ(screen->timer->getNumberOfRunningActions(), 0) << "no second preview";
    h.advance(1.5);
    EXPECT_EQ(strip->getInnerContainerPosition(), offset);
    EXPECT_EQ(strip->getPosition(), dec->subStripShownAt());
}

TEST_P(ThumbDecoratorTest, ThumbnailsStandWhereTheirFilesExistAndKeepTheirNumbers) {
    const auto& thumbs = dec->subThumbs(0);
    ASSERT_EQ(thumbs.size(), 3u);
    const ThumbStrip& shape = GetParam().subStrip;
    bool vertical = shape.direction == ScrollDirection::Vertical;
    const int kTags[] = {0, 2, 5};
    float along = std::trunc(120 / 2 + shape.first);  // fixture thumbnails are 120 square
    for (size_t i = 0; i < thumbs.size(); ++i) {
        EXPECT_EQ(thumbs[i]->getTag(), kTags[i]);
        Vec2 p = thumbs[i]->getPosition();
        EXPECT_FLOAT_EQ(vertical ? p.y : p.x, along) << i;
        along = std::trunc(along + 120 + shape.gap);
    }
    if (hasMainStrip()) {
        for (int c = 0; c < dec->categoryCount(); ++c) EXPECT_EQ(dec->mainThumbs()[c]->getTag(), c);
        EXPECT_EQ(dec->mainThumbs()[0]->getPositionX(), GetParam().mainStrip.first);
    }
}

TEST_P(ThumbDecoratorTest, ItemBurstsRemoveThemselvesWhenTheyHaveFinished) {
    if (!hasMainStrip()) openCategory(0);
    int before = emitters();
    for (int i = 0; i < 20; ++i) tapFirstItem();
    EXPECT_GT(emitters(), before);
    h.advance(4);
    EXPECT_EQ(emitters(), before + (dec->isDone() ? 1 : 0)) << "only the completion burst stays";
}

INSTANTIATE_TEST_SUITE_P(FiveScreens, ThumbDecoratorTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ThumbDecoratorFiles, UseItemsStartFromTheirZeroPictureOrElseTheFirst) {
    GameHarness h{{.launch = false}};
    FixtureAssets assets;
    ThumbDecorator dec({.categories = 3, .usePattern = "T_Use_%d_%d.png"});
    EXPECT_EQ(dec.startPicture(0), "T_Use_1_0.png");
    EXPECT_EQ(dec.startPicture(2), "T_Use_3_1.png");
    EXPECT_EQ(ThumbDecorator::fileName("BHS_HairPinUse_%d.png", {1, 7}), "BHS_HairPinUse_7.png");
}

}  // namespace
