// The thumbnail decorator: a strip of main thumbnails picks a category, a strip of sub-thumbnails
// shows that category's items, and a tap on an item puts it on the character. The nail popup, the
// make-up and dress-up levels, the room decoration and the back hair spa's ornament strip all play
// this way; each screen owns one decorator and describes itself with one table row.
//
// Using it, in the screen's set-up:
//
//     ThumbDecoratorConfig row{
//         .categories = 4,
//         .screen = this,                // praise clock, parent of the bursts
//         .timerNode = popupFrame,       // runs the delayed half of every strip preview
//         .settingPanel = settingPanel,  // opened at completion
//         .mainPanel = mainThumbPanel,   // null: no main strip (one category, see below)
//         .subPanel = subThumbPanel,
//         .mainStrip = ThumbStrips::kNailMain,
//         .subStrip = ThumbStrips::kNailSub,
//         .mainPattern = "NAV_PopupIcon_%d.png",
//         .mainFrame = "NAV_PopupIcon_Icon.png",  // drawn behind each main thumbnail, or ""
//         .subPattern = "NAV_PopupThumb_%d_%d.png",
//         .usePattern = "NAV_PopupUse_%d_%d.png",
//         .itemChosen = [this](int c, int j) { ... },  // optional, see below
//     };
//     decorator = std::make_unique<ThumbDecorator>(row);
//     decorator->build();                              // strips, thumbnails, first preview
//     decorator->setUseItems({item0, item1, ...});     // the screen makes its own use items
//
// File patterns: each "%d" takes a number, and a pattern with fewer "%d" than numbers takes the
// last ones. Main thumbnails get (category + 1); sub-thumbnails and use items get (category + 1,
// item), so "BHS_HairPinThumb_%d.png" is numbered by the item alone. Sub-thumbnails are probed for
// items 0 to 14 and made only where the file exists; a thumbnail's tag is its item number, so
// gaps in the files leave no gap in the strip.
//
// What it does:
// - a main thumbnail tapped (only a touch that ends on it; a drag scrolls the strip instead): tap
//   sound, that category becomes current, every sub strip is parked at kParked and the category's
//   strip shown; a strip opened for the first time gets the mark "isFirst" (a node name) and the
//   first-open preview, one opened before keeps its scroll offset;
// - a sub-thumbnail tapped: tap sound, a pulse on the thumbnail, praise on the screen (at most once
//   per 3 s), use item c shown with the use pattern's picture for (c + 1, item), then the screen's
//   hook `itemChosen(c, item)` or, without one, a burst at the use item (itemBurst); then, once
//   every category carries the mark, the completion: the phase-complete burst at (384, 650), z 100,
//   and `OpenSettingPanel()`, once only (later taps still change the items).
//
// Per-tap bursts remove themselves when they have finished (a child tapping for long piles up no
// idle emitters); the one completion burst stays.
//
// A screen with a single strip and no main strip (the ornament strip) leaves mainPanel null and
// openFirstAtSetUp false, then, when its strip comes in: preview(0, ThumbStrips::kSetUpPreview)
// and markOpened(0). A screen that uses the "_0 if it exists, else _1" rule for its use items
// creates them from startPicture(c).
//
// Lifetime: the screen owns the decorator (a member) and the scene graph owns every node; the
// decorator only points at them, and retains its strips and thumbnails as the lists a scene keeps.
// The delayed half of a preview runs on the timer node and holds its own reference to its strip.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/toolkit/ThumbDecoratorStrips.h"

class SettingPanel;

struct ThumbDecoratorConfig {
    int categories = 1;                      // N
    eng::Node* screen = nullptr;             // praise clock, parent of the bursts
    eng::Node* timerNode = nullptr;          // runs the delayed half of the previews
    SettingPanel* settingPanel = nullptr;    // opened at completion (may be null in tests)
    eng::Node* mainPanel = nullptr;          // holds the main strip; null: no main strip
    eng::Node* subPanel = nullptr;           // holds the sub strips
    ThumbStrip mainStrip{};
    ThumbStrip subStrip{};
    std::string mainPattern{};                 // main thumbnail, (category + 1)
    std::string mainFrame{};                   // behind each main thumbnail at its centre, z -2; "" none
    std::string subPattern{};                  // sub-thumbnail, (category + 1, item)
    std::string usePattern{};                  // use item after a tap, (category + 1, item)
    bool openFirstAtSetUp = true;            // sub strip 0 shown, previewed and marked by build()
    // The screen's own effect of an item tap, run after the use item got its new picture, in place
    // of the default burst at the use item. Empty: the default.
    std::function<void(int category, int item)> itemChosen{};
};

class ThumbDecorator {
public:
    // Where hidden sub strips wait.
    static constexpr eng::Vec2 kParked{100000, 100000};
    // The node name of a sub strip that has been shown at least once.
    static constexpr const char* kOpenedMark = "isFirst";
    static constexpr int kMaxItems = 15;  // items 0 to 14 are probed
    static constexpr int kThumbFrameZ = -2;
    static constexpr int kBurstZ = 100;
    static constexpr eng::Vec2 kCompletionBurstAt{384, 650};

    explicit ThumbDecorator(ThumbDecoratorConfig config);
    ThumbDecorator(const ThumbDecorator&) = delete;
    ThumbDecorator& operator=(const ThumbDecorator&) = delete;

    // Builds the main strip and its thumbnails, the sub strips (parked) and their thumbnails, then
    // shows sub strip 0 with the set-up preview and its mark (unless openFirstAtSetUp is false).
    void build();
    // The use items, by category (null where a category has none); retained.
    void setUseItems(const std::vector<eng::Sprite*>& items);
    // The set-up picture of use item c: the use pattern for (c + 1, 0) if that file exists, else
    // for (c + 1, 1).
    std::string startPicture(int category) const;

    // The button handlers; only a tap that ends on the button acts.
    void TouchEvent_MainThumb(eng::Button* sender, eng::TouchEventKind kind);
    void TouchEvent_SubThumb(eng::Button* sender, eng::TouchEventKind kind);

    // What a main thumbnail's tap does, without its sound.
    void showCategory(int category);
    // What a sub-thumbnail's tap does, without its sound and pulse.
    void chooseItem(int item);
    // Scrolls sub strip c to its far end and, after timing.hold on the timer node, back.
    void preview(int category, const StripPreview& timing);
    void markOpened(int category);
    bool isOpened(int category) const;
    // The burst of one item tap: the level's tool-complete particle at pos (the screen's space),
    // z 100, removed when it has finished.
    eng::ParticleSystem* itemBurst(eng::Vec2 pos) const;

    int categoryCount() const { return config_.categories; }
    int currentCategory() const { return current_; }
    bool isDone() const { return done_; }
    eng::ScrollView* mainStrip() const { return mainStrip_.get(); }
    eng::ScrollView* subStrip(int category) const;
    const std::vector<eng::RefPtr<eng::Button>>& mainThumbs() const { return mainThumbs_; }
    const std::vector<eng::RefPtr<eng::Button>>& subThumbs(int category) const;
    eng::Sprite* useItem(int category) const;
    // Where sub strips show on their panel.
    eng::Vec2 subStripShownAt() const;
    const ThumbDecoratorConfig& config() const { return config_; }

    // A pattern's file name for the numbers; the pattern's "%d" take the last numbers.
    static std::string fileName(const std::string& pattern, std::initializer_list<int> numbers);

private:
    eng::ScrollView* makeStrip(eng::Node* panel, const ThumbStrip& shape) const;
    // Places the buttons in a row along the strip and sizes its inner container.
    static void layOut(eng::ScrollView* strip, const ThumbStrip& shape,
                       const std::vector<eng::RefPtr<eng::Button>>& thumbs);
    void buildMainStrip();
    void buildSubStrip(int category);
    void completeOnce();
    bool allOpened() const;

    ThumbDecoratorConfig config_;
    int current_ = 0;
    bool done_ = false;
    eng::RefPtr<eng::ScrollView> mainStrip_;
    std::vector<eng::RefPtr<eng::Button>> mainThumbs_;
    std::vector<eng::RefPtr<eng::ScrollView>> subStrips_;
    std::vector<std::vector<eng::RefPtr<eng::Button>>> subThumbs_;
    std::vector<eng::RefPtr<eng::Sprite>> useItems_;
};
