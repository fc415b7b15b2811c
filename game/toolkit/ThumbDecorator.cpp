/*
 * Builds a scrolling strip of category thumbnails and one strip of item thumbnails per category,
 * then turns taps into picture changes on the screen's sprites. build() must come before any tap;
 * it fills the lists in category order, so one index serves them all, and a lookup outside the
 * range gives null or an empty list. A main tap sets current_, which a later item tap reads to
 * know its category. Hidden strips are moved far away rather than made invisible, and a strip's
 * node name records that it has been opened. Choosing an item ends with the completion check.
 */
#include "game/toolkit/ThumbDecorator.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "game/screens/SettingPanel.h"
#include "game/toolkit/Helpers.h"

using namespace eng;

namespace {

bool vertical(const ThumbStrip& shape) { return shape.direction == ScrollDirection::Vertical; }

// A thumbnail's length along the strip and the strip's length and thickness.
float along(const ThumbStrip& shape, Size s) { return vertical(shape) ? s.height : s.width; }
float across(const ThumbStrip& shape, Size s) { return vertical(shape) ? s.width : s.height; }

Button* makeThumb(const std::string& file, int tag) {
    Button* thumb = Button::create(file, file, file);
    thumb->setTag(tag);
    return thumb;
}

}  // namespace

ThumbDecorator::ThumbDecorator(ThumbDecoratorConfig config) : config_(std::move(config)) {}

// Two passes: the first counts the slots, the second fills them. One slot with the numbers 3 and 7
// skips 2 - 1 = 1 number and prints 7; slots beyond the numbers stay as the text %d.
std::string ThumbDecorator::fileName(const std::string& pattern, std::initializer_list<int> numbers) {
    size_t slots = 0;
    for (size_t at = pattern.find("%d"); at != std::string::npos; at = pattern.find("%d", at + 2)) ++slots;
    std::string out;
    out.reserve(pattern.size() + 8);
    // The pattern's slots take the last numbers.
    const int* next = numbers.begin() + (slots < numbers.size() ? numbers.size() - slots : 0);
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern.compare(i, 2, "%d") == 0 && next != numbers.end()) {
            out += std::to_string(*next++);
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

void ThumbDecorator::build() {
    if (config_.mainPanel) buildMainStrip();
    for (int c = 0; c < config_.categories; ++c) buildSubStrip(c);
    if (config_.openFirstAtSetUp && !subStrips_.empty()) {
        subStrips_[0]->setPosition(subStripShownAt());
        preview(0, ThumbStrips::kSetUpPreview);
        // Marked here so that a later tap on category 0 does not run the first-open preview.
        markOpened(0);
    }
}

ScrollView* ThumbDecorator::makeStrip(Node* panel, const ThumbStrip& shape) const {
    Size ps = panel->getContentSize();
    Size view{ps.width * shape.sizeScale.width + shape.sizeAdd.width,
              ps.height * shape.sizeScale.height + shape.sizeAdd.height};
    ScrollView* strip = ScrollView::create(view, shape.direction);
    strip->setAnchorPoint({0.5f, 0.5f});
    strip->setPosition(Vec2{ps.width / 2, ps.height / 2} + shape.shownOffset);
    strip->setBounceEnabled(true);
    strip->setScrollBarEnabled(false);
    panel->addChild(strip, 0);
    return strip;
}

// The variable at is the centre of the next thumbnail. With kNailSub and two thumbnails 100 long
// it is 100 / 2 + 25 = 75, then 75 + 100 + 25 = 200, then 325; the inner length is 325 - 74 = 251,
// just past the last one's edge at 250.
void ThumbDecorator::layOut(ScrollView* strip, const ThumbStrip& shape, const std::vector<RefPtr<Button>>& thumbs) {
    Size view = strip->getContentSize();
    float at = shape.first;
    float side = across(shape, view) / 2 + shape.acrossOffset;
    for (size_t i = 0; i < thumbs.size(); ++i) {
        Button* thumb = thumbs[i].get();
        float length = along(shape, thumb->getContentSize());
        if (i == 0 && shape.firstAfterHalf) at = std::trunc(length / 2 + shape.first);
        thumb->setPosition(vertical(shape) ? Vec2{side, at} : Vec2{at, side});
        // Steps by this thumbnail's length alone, so even spacing needs thumbnails of equal
        // length.
        at = std::trunc(at + length + shape.gap);
    }
    float inner = at - shape.innerTrim;
    strip->setInnerContainerSize(vertical(shape) ? Size{view.width, inner} : Size{inner, view.height});
}

void ThumbDecorator::buildMainStrip() {
    mainStrip_ = makeStrip(config_.mainPanel, config_.mainStrip);
    for (int c = 0; c < config_.categories; ++c) {
        Button* thumb = makeThumb(fileName(config_.mainPattern, {c + 1}), c);
        // The handler keeps a bare this, so the decorator must outlive touches on its thumbnails.
        thumb->setTouchHandler([this](Button* b, TouchEventKind k) { TouchEvent_MainThumb(b, k); });
        if (!config_.mainFrame.empty()) {
            Size s = thumb->getContentSize();
            createSprite(thumb, config_.mainFrame, {s.width / 2, s.height / 2}, kThumbFrameZ);
        }
        mainStrip_->addChild(thumb, 0);
        mainThumbs_.emplace_back(thumb);
    }
    layOut(mainStrip_.get(), config_.mainStrip, mainThumbs_);
}

void ThumbDecorator::buildSubStrip(int c) {
    ScrollView* strip = makeStrip(config_.subPanel, config_.subStrip);
    strip->setPosition(kParked);
    subStrips_.emplace_back(strip);
    // Added even when no item file exists, so that subThumbs_ and subStrips_ share the category
    // index.
    std::vector<RefPtr<Button>>& thumbs = subThumbs_.emplace_back();
    for (int j = 0; j < kMaxItems; ++j) {
        std::string file = fileName(config_.subPattern, {c + 1, j});
        if (!FileUtils::instance().assetExists(file)) continue;
        Button* thumb = makeThumb(file, j);
        thumb->setTouchHandler([this](Button* b, TouchEventKind k) { TouchEvent_SubThumb(b, k); });
        strip->addChild(thumb, 0);
        thumbs.emplace_back(thumb);
    }
    layOut(strip, config_.subStrip, thumbs);
}

void ThumbDecorator::setUseItems(const std::vector<Sprite*>& items) {
    useItems_.assign(items.begin(), items.end());
}

std::string ThumbDecorator::startPicture(int c) const {
    std::string first = fileName(config_.usePattern, {c + 1, 0});
    // The second name is returned without a probe.
    return FileUtils::instance().assetExists(first) ? first : fileName(config_.usePattern, {c + 1, 1});
}

Vec2 ThumbDecorator::subStripShownAt() const {
    Size ps = config_.subPanel->getContentSize();
    return Vec2{ps.width / 2, ps.height / 2} + config_.subStrip.shownOffset;
}

ScrollView* ThumbDecorator::subStrip(int c) const {
    return c >= 0 && c < static_cast<int>(subStrips_.size()) ? subStrips_[c].get() : nullptr;
}

const std::vector<RefPtr<Button>>& ThumbDecorator::subThumbs(int c) const {
    // Static, because the caller gets a reference that must outlive the call.
    static const std::vector<RefPtr<Button>> none;
    return c >= 0 && c < static_cast<int>(subThumbs_.size()) ? subThumbs_[c] : none;
}

Sprite* ThumbDecorator::useItem(int c) const {
    return c >= 0 && c < static_cast<int>(useItems_.size()) ? useItems_[c].get() : nullptr;
}

// ---------------------------------------------------------------- opening a category

void ThumbDecorator::TouchEvent_MainThumb(Button* sender, TouchEventKind kind) {
    if (kind != TouchEventKind::Ended) return;
    TapSound();
    showCategory(sender->getTag());
}

void ThumbDecorator::showCategory(int c) {
    ScrollView* strip = subStrip(c);
    // An unknown category leaves current_ and the shown strip as they were.
    if (!strip) return;
    current_ = c;
    for (auto& s : subStrips_) s->setPosition(kParked);
    if (!isOpened(c)) {
        markOpened(c);
        preview(c, ThumbStrips::kFirstOpenPreview);
    }
    strip->setPosition(subStripShownAt());
}

// The first scroll starts at once and the return is queued on the clock, both counted from the
// same moment. kSetUpPreview arrives after 0.2 s, rests until 0.5 s and is back at 1.5 s;
// kFirstOpenPreview has hold equal to toFarEnd, so it turns without a rest.
void ThumbDecorator::preview(int c, const StripPreview& timing) {
    ScrollView* strip = subStrip(c);
    if (!strip) return;
    bool isVertical = vertical(config_.subStrip);
    if (isVertical) strip->scrollToBottom(timing.toFarEnd);
    else strip->scrollToRight(timing.toFarEnd);
    // The callback runs later, so it captures a counted reference and plain values and does not
    // depend on the decorator still existing.
    RefPtr<ScrollView> keep(strip);
    float back = timing.back;
    Node* clock = config_.timerNode ? config_.timerNode : config_.screen;
    clock->runAction(Sequence::create({DelayTime::create(timing.hold), CallFunc::create([keep, isVertical, back] {
                                           if (isVertical) keep->scrollToTop(back);
                                           else keep->scrollToLeft(back);
                                       })}));
}

void ThumbDecorator::markOpened(int c) {
    if (ScrollView* strip = subStrip(c)) strip->setName(kOpenedMark);
}

bool ThumbDecorator::isOpened(int c) const {
    ScrollView* strip = subStrip(c);
    return strip && strip->getName() == kOpenedMark;
}

bool ThumbDecorator::allOpened() const {
    for (int c = 0; c < config_.categories; ++c)
        if (!isOpened(c)) return false;
    return true;
}

// ---------------------------------------------------------------- choosing an item

void ThumbDecorator::TouchEvent_SubThumb(Button* sender, TouchEventKind kind) {
    if (kind != TouchEventKind::Ended) return;
    TapSound();
    ScaleInOutEffectOnce(sender);
    chooseItem(sender->getTag());
}

// The item number comes from the tag but the category from current_, which works because the other
// strips are parked out of reach. Without a use item the hook still runs, while the default burst
// is skipped.
void ThumbDecorator::chooseItem(int j) {
    int c = current_;
    AppriciationSound(config_.screen);
    Sprite* item = useItem(c);
    if (item) {
        item->setVisible(true);
        item->setTexture(fileName(config_.usePattern, {c + 1, j}));
    }
    if (config_.itemChosen) config_.itemChosen(c, j);
    else if (item) itemBurst(item->getPosition());
    completeOnce();
}

ParticleSystem* ThumbDecorator::itemBurst(Vec2 pos) const {
    return AddParticle(config_.screen, pos, false, true, kBurstZ, true);
}

// Reached only through a chosen item, so opening the last category does not finish the screen; the
// next chosen item does.
void ThumbDecorator::completeOnce() {
    if (done_ || !allOpened()) return;
    // Set before the calls below, so a nested call cannot complete twice.
    done_ = true;
    AddParticle(config_.screen, kCompletionBurstAt, false, false, kBurstZ, false);
    if (config_.settingPanel) config_.settingPanel->OpenSettingPanel();
}
