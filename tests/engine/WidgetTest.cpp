// Menus, buttons and scroll views driven by headless touches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputFixture.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/DrawTree.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Button.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"

using namespace eng;

namespace {

using Log = std::vector<std::string>;

// The words that button handlers put in the log. Without a default case the compiler can warn
// about a kind left out; the "?" at the end covers a value outside the enum.
const char* kindName(TouchEventKind k) {
    switch (k) {
        case TouchEventKind::Began:
            return "began";
        case TouchEventKind::Moved:
            return "moved";
        case TouchEventKind::Ended:
            return "ended";
        case TouchEventKind::Cancelled:
            return "cancelled";
    }
    return "?";
}

// Widgets and layer write to one log, so a single comparison shows who heard a touch and in what
// order.
class WidgetTest : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        layer = Layer::create();
        scene->addChild(layer);
        // The layer under the widgets hears every touch that reaches it, as a level does.
        auto* l = TouchListener::create();
        // "layer" in the log means that no widget above swallowed the touch, and its absence that
        // one did.
        l->onTouchBegan = [this](Touch*) {
            log.push_back("layer");
            return true;
        };
        EventDispatcher::instance().addListener(l, layer);
    }

    // The item is 100 x 60 around the point given, so one at (100, 100) covers x 50 to 150 and y
    // 70 to 130. It has no parent yet; the caller puts it in a menu.
    MenuItemImage* item(const std::string& name, Vec2 at) {
        auto* it = MenuItemImage::create(picture(name + ".png", 100, 60),
                                         [this, name](MenuItem*) { log.push_back(name); });
        it->setPosition(at);
        return it;
    }

    // The button reaches 40 units each way from the point given. Its handler logs name and kind,
    // as in "b began".
    Button* button(const std::string& name, Vec2 at, Node* parent) {
        auto* b = Button::create(picture(name + ".png", 80, 80));
        b->setPosition(at);
        b->setTouchHandler(
            [this, name](Button*, TouchEventKind k) { log.push_back(name + " " + kindName(k)); });
        parent->addChild(b);
        return b;
    }

    // A horizontal strip 400 x 100 centred at (384, 300), holding 8 buttons 80 wide with a step of
    // 100: its inner width is 800, so it scrolls by 400.
    ScrollView* strip(std::vector<Button*>* buttons = nullptr) {
        auto* view = ScrollView::create({400, 100}, ScrollDirection::Horizontal);
        view->setAnchorPoint({0.5f, 0.5f});
        view->setPosition(384, 300);
        view->setBounceEnabled(true);
        layer->addChild(view);
        // Centres at 50, 150 and so on to 750 leave gaps of 20 between the buttons, such as 190 to
        // 210, where a touch meets the strip alone.
        for (int i = 0; i < 8; ++i) {
            Button* b = button("thumb" + std::to_string(i), {50.0f + 100 * i, 50}, view);
            if (buttons) buttons->push_back(b);
        }
        view->setInnerContainerSize({800, 100});
        return view;
    }

    Log log;
    Layer* layer = nullptr;
};

// --- menus

TEST_F(WidgetTest, AMenuItemActivatesWhenReleasedOnItAndTheMenuSwallowsTheTouch) {
    MenuItemImage* home = item("home", {100, 100});
    MenuItemImage* next = item("next", {300, 100});
    auto* menu = Menu::create({home, next});
    layer->addChild(menu);
    ASSERT_EQ(home->getContentSize(), Size(100, 60));

    down({110, 90});
    EXPECT_TRUE(home->isSelected());
    move({30, 80});  // off the item: no longer lit
    EXPECT_FALSE(home->isSelected());
    // Back on the item before the lift, the touch counts again: leaving it for a while does not
    // spoil the activation.
    move({120, 110});
    up({120, 110});
    EXPECT_FALSE(home->isSelected());
    EXPECT_EQ(log, (Log{"home"}));

    // Released on another item, or away from all, nothing happens.
    log.clear();
    // The item pressed and the one released on have to be the same, so neither "home" nor "next"
    // is logged.
    down({100, 100});
    up({300, 100});
    down({300, 100});
    up({300, 400});
    EXPECT_TRUE(log.empty());
}

TEST_F(WidgetTest, AMenuIgnoresDisabledAndHiddenItemsAndAHiddenMenuAndLetsTheTouchThrough) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, as the lambdas below capture nothing.
        void (*prepare)(Menu*, MenuItem*);
    };
    const Case cases[] = {
        {"disabled item", [](Menu*, MenuItem* it) { it->setEnabled(false); }},
        {"hidden item", [](Menu*, MenuItem* it) { it->setVisible(false); }},
        {"hidden menu", [](Menu* m, MenuItem*) { m->setVisible(false); }},
        {"menu under a hidden parent", [](Menu* m, MenuItem*) { m->getParent()->setVisible(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        // A parent for each case: hiding it leaves the layer visible, whose listener must still
        // hear the tap, and removing it at the end keeps this menu out of the next case.
        auto* holder = Node::create();
        layer->addChild(holder);
        MenuItemImage* home = item("home", {100, 100});
        auto* menu = Menu::create({home});
        holder->addChild(menu);
        c.prepare(menu, home);
        tap({100, 100});
        EXPECT_EQ(log, (Log{"layer"}));
        holder->removeFromParent();
    }
}

TEST_F(WidgetTest, AnItemSwitchedOffOrRemovedWhileHeldIsNotActivated) {
    MenuItemImage* home = item("home", {100, 100});
    auto* menu = Menu::create({home});
    layer->addChild(menu);
    down({100, 100});
    home->setEnabled(false);
    up({100, 100});
    // Switched on again after the lift, the item must not be activated late.
    home->setEnabled(true);
    down({100, 100});
    // The menu already holds this touch, so the lift reaches neither the removed item nor the
    // layer.
    home->removeFromParent();
    up({100, 100});
    EXPECT_TRUE(log.empty());
}

TEST_F(WidgetTest, AnItemsCallbackMayRemoveItsOwnMenu) {
    // Created empty, since the item's callback has to capture the menu's pointer.
    auto* menu = Menu::create();
    layer->addChild(menu);
    auto* close = MenuItemImage::create(picture("close.png", 50, 50), [this, menu](MenuItem* self) {
        // The parent is looked up before the removal, while the item is still in the menu.
        log.push_back(self->getParent() == menu ? "close" : "?");
        menu->removeFromParent();
    });
    close->setPosition(200, 200);
    menu->addChild(close);
    tap({200, 200});
    // The same point again: with the menu gone, the tap falls through to the layer.
    tap({200, 200});
    EXPECT_EQ(log, (Log{"close", "layer"}));
}

// --- buttons

TEST_F(WidgetTest, AButtonEndsWhenReleasedInsideAndCancelsOtherwise) {
    struct Case {
        const char* what;
        Vec2 releaseAt;
        bool cancelTouch;
        Log expected;
    };
    // The button covers 160 to 240 both ways, so 205 is inside and 400 outside. The third case
    // cancels at an inside point, which shows that the kind of event decides and not the place
    // alone. A move outside is still reported as "moved".
    const Case cases[] = {
        {"released inside", {205, 205}, false, {"b began", "b moved", "b ended"}},
        {"released outside", {400, 400}, false, {"b began", "b moved", "b cancelled"}},
        {"touch cancelled", {205, 205}, true, {"b began", "b moved", "b cancelled"}},
    };
    Button* b = button("b", {200, 200}, layer);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        down({200, 200});
        EXPECT_TRUE(b->isPressed());
        move(c.releaseAt);
        if (c.cancelTouch)
            cancel(c.releaseAt);
        else
            up(c.releaseAt);
        EXPECT_FALSE(b->isPressed());
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(WidgetTest, ADisabledHiddenOrShrunkenButtonCannotBeHit) {
    // The third picture is the one shown while the button is disabled.
    Button* b = Button::create(picture("on.png", 80, 80), "", picture("off.png", 60, 60));
    b->setPosition(200, 200);
    layer->addChild(b);
    b->setEnabled(false);
    EXPECT_EQ(b->getShownPicture()->getFileName(), "off.png");
    tap({200, 200});
    b->setEnabled(true);
    EXPECT_EQ(b->getShownPicture()->getFileName(), "on.png");
    b->setVisible(false);
    tap({200, 200});
    b->setVisible(true);
    b->setScale(0);  // a popup's first frame as it grows: no point lies on it
    tap({200, 200});
    // (40, 40) lies inside the button's own 80 x 80 box, so a point that zero scale left
    // unconverted would count as a hit.
    tap({40, 40});
    EXPECT_EQ(log, (Log{"layer", "layer", "layer", "layer"}));
}

TEST_F(WidgetTest, WidgetsHeldWhileInputWasSwitchedOffWorkAgainAfterwards) {
    Button* b = button("b", {100, 600}, layer);
    auto* menu = Menu::create({item("home", {300, 600})});
    layer->addChild(menu);
    ScrollView* view = strip();
    // Three fingers, ids 0 to 2: one on the button, one on the menu item, one in a gap of the
    // strip. Menu and strip log nothing on a press, so "b began" stands alone.
    down({100, 600}, 0);
    down({300, 600}, 1);
    down({384, 340}, 2);
    // The lifts are not heard while the dispatcher is off (a level holding input for a moment);
    // back on, each widget hears its touch cancelled.
    EventDispatcher::instance().setEnabled(false);
    up({100, 600}, 0);
    up({300, 600}, 1);
    up({384, 340}, 2);
    EXPECT_EQ(log, (Log{"b began"}));
    EventDispatcher::instance().setEnabled(true);
    EXPECT_EQ(log, (Log{"b began", "b cancelled"}));
    EXPECT_FALSE(b->isPressed());

    log.clear();
    // The same three ids again: a widget still bound to its old touch would not answer. The drag
    // goes 100 to the left, and the bound of -50 leaves room for the part used up by the drag
    // threshold.
    tap({100, 600}, 0);
    tap({300, 600}, 1);
    drag({384, 340}, {284, 340}, 4, 2);
    EXPECT_FALSE(b->isPressed());
    EXPECT_EQ(log, (Log{"b began", "b ended", "home"}));
    EXPECT_LT(view->getInnerContainerPosition().x, -50);
}

// What a frame draws: each quad's picture and its bottom-left corner, and the clip steps.
struct RecordingRenderer : Renderer {
    Log calls;
    // A quad without a texture is logged as "solid". The corner is cut to whole numbers so that
    // positions compare as text.
    void drawQuad(const Texture* t, const QuadVertex v[4], BlendFunc) override {
        calls.push_back((t ? t->name() : std::string("solid")) + " at " + std::to_string(int(v[0].x)) + "," +
                        std::to_string(int(v[0].y)));
    }
    void beginClipShape(float) override { calls.push_back("clip"); }
    void endClipShape() override { calls.push_back("clip shape done"); }
    void popClip() override { calls.push_back("unclip"); }
};

TEST_F(WidgetTest, AButtonDrawsThePictureOfItsStateCentredAndAStripClipsItsButtons) {
    Button* b = Button::create(picture("on.png", 80, 80), "", picture("off.png", 60, 60));
    b->setPosition(200, 200);
    layer->addChild(b);
    RecordingRenderer r;
    drawNodeTree(r, b);
    b->setEnabled(false);
    drawNodeTree(r, b);
    // Both pictures stay centred on 200: 200 - 40 = 160 for the one 80 wide and 200 - 30 = 170 for
    // the one 60 wide.
    EXPECT_EQ(r.calls, (Log{"on.png at 160,160", "off.png at 170,170"}));

    auto* view = ScrollView::create({100, 100}, ScrollDirection::Horizontal);
    view->setInnerContainerSize({300, 100});
    button("a", {50, 50}, view);
    // The inner part moves to 100 - 300 = -200, so the button's centre goes from 50 to -150 and
    // its left edge to -190. The clip shape is a plain quad drawn between the two clip calls,
    // before the children, and the clip is popped after them.
    view->jumpToRight();
    r.calls.clear();
    drawNodeTree(r, view);
    EXPECT_EQ(r.calls, (Log{"clip", "solid at 0,0", "clip shape done", "a.png at -190,10", "unclip"}));
}

// --- scroll views

TEST_F(WidgetTest, AScrollViewStartsAtItsStartAndRaisesASmallInnerSize) {
    auto* vertical = ScrollView::create({200, 300}, ScrollDirection::Vertical);
    // The width is raised from 100 to the view's 200, while 1000 stays. With y pointing up, the
    // start is the lowest position, -700, and scrolling down raises it towards 0.
    vertical->setInnerContainerSize({100, 1000});
    EXPECT_EQ(vertical->getInnerContainerSize(), Size(200, 1000));
    EXPECT_EQ(vertical->getInnerContainerPosition(), Vec2(0, 300 - 1000));  // its top shows

    auto* horizontal = ScrollView::create({400, 100}, ScrollDirection::Horizontal);
    // Both sides are too small and become the view's own, so there is nothing to scroll.
    horizontal->setInnerContainerSize({50, 50});
    EXPECT_EQ(horizontal->getInnerContainerSize(), Size(400, 100));
    EXPECT_EQ(horizontal->getInnerContainerPosition(), Vec2(0, 0));
}

TEST_F(WidgetTest, ScrollToReachesItsEndOnTimeEasedToAStop) {
    struct Case {
        ScrollDirection direction;
        void (*scroll)(ScrollView*, float);
        Size inner;
        Vec2 end;
    };
    // Sideways the end is 400 - 800 = -400, reached from 0; the vertical view goes the other way,
    // from -400 up to 0.
    const Case cases[] = {
        {ScrollDirection::Horizontal,
         [](ScrollView* v, float t) { v->scrollToRight(t); },
         {800, 400},
         {-400, 0}},
        {ScrollDirection::Vertical, [](ScrollView* v, float t) { v->scrollToBottom(t); }, {400, 800}, {0, 0}},
    };
    for (const Case& c : cases) {
        auto* view = ScrollView::create({400, 400}, c.direction);
        view->setInnerContainerSize(c.inner);
        layer->addChild(view);
        Vec2 start = view->getInnerContainerPosition();
        c.scroll(view, 0.2f);  // 12 frames
        Headless::stepFrames(6);
        Vec2 half = view->getInnerContainerPosition();
        // Past half way at half time: it slows down towards the end.
        EXPECT_GT((half - start).length(), 0.6f * (c.end - start).length());
        // After 11 of the 12 frames the scroll is still under way; the twelfth has to land on the
        // end exactly.
        Headless::stepFrames(5);
        EXPECT_NE(view->getInnerContainerPosition(), c.end);
        EXPECT_TRUE(view->isAutoScrolling());
        Headless::stepFrames(1);
        EXPECT_EQ(view->getInnerContainerPosition(), c.end);
        EXPECT_FALSE(view->isAutoScrolling());
    }
}

TEST_F(WidgetTest, AScrollPausesWithTheSceneAndStartsWhenTheViewEntersIt) {
    // The RefPtr holds the view while it has no parent.
    RefPtr<ScrollView> view = ScrollView::create({400, 100}, ScrollDirection::Horizontal);
    view->setInnerContainerSize({800, 100});
    // 0.1 s is 6 frames. The 10 frames outside the scene and the 10 during the pause count for
    // none of them, so the 6 after resume() finish the scroll.
    view->scrollToRight(0.1f);  // set up before it is shown
    Headless::stepFrames(10);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
    layer->addChild(view.get());
    Director::instance().pause();
    Headless::stepFrames(10);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
    Director::instance().resume();
    Headless::stepFrames(6);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(-400, 0));
}

TEST_F(WidgetTest, AShortTapOnAButtonInAStripIsATapWhileADragScrollsInstead) {
    std::vector<Button*> thumbs;
    ScrollView* view = strip(&thumbs);
    // The strip's left edge is at x = 184: thumbnail 1 sits at x = 184 + 150 = 334.
    down({334, 300});
    // 4 across and 2 up stays below the drag threshold, so the button keeps the touch and the
    // strip does not move.
    move({338, 302});  // a finger's jitter stays a tap
    up({338, 302});
    EXPECT_EQ(log, (Log{"thumb1 began", "thumb1 moved", "thumb1 ended"}));
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));

    log.clear();
    // 120 to the left in 6 moves of 20. The log below has no "moved", as the first move already
    // passes the threshold and cancels the button.
    drag({334, 300}, {214, 300}, 6);
    Headless::stepSeconds(1.0);
    // The drag took the touch over: no "ended", even though the finger lifted on a button.
    EXPECT_EQ(log, (Log{"thumb1 began", "thumb1 cancelled"}));
    // The threshold may be taken off the 120 dragged, and a glide may carry the strip further, so
    // the result is bounded on both sides; -400 is the end.
    EXPECT_LE(view->getInnerContainerPosition().x, -120 + ScrollView::kDragThreshold);
    EXPECT_GE(view->getInnerContainerPosition().x, -400);
}

TEST_F(WidgetTest, AStripSwallowsTouchesInsideItAndItsHiddenPartCannotBeHit) {
    ScrollView* view = strip();
    // x = 384 is 200 inside the strip, in the gap between thumb1, ending at 190, and thumb2,
    // starting at 210.
    tap({384, 340});  // inside the strip, between thumbnails' tops and its edge
    EXPECT_TRUE(log.empty());
    // Thumbnail 5 (x = 184 + 550) lies beyond the strip's right edge at 584.
    tap({734, 300});
    EXPECT_EQ(log, (Log{"layer"}));

    // Parked far away, the strip and its thumbnails are out of reach.
    log.clear();
    view->setPosition(100000, 100000);
    tap({334, 300});
    EXPECT_EQ(log, (Log{"layer"}));
}

TEST_F(WidgetTest, AStripBouncesBackFromItsEndsAndClampsWithoutBounce) {
    ScrollView* view = strip();
    // Dragging right at the start pulls the content beyond it, so x rises above 0 until the bounce
    // brings it back.
    drag({300, 300}, {500, 300}, 5);  // pulls the left end inwards
    EXPECT_GT(view->getInnerContainerPosition().x, 0);
    Headless::stepSeconds(ScrollView::kBounceBackSeconds + 0.1);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));

    view->setBounceEnabled(false);
    // Checked without waiting: with bounce off, the content is held at 0 during the drag itself.
    drag({300, 300}, {500, 300}, 5);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
    // Two drags of 300 ask for 600, more than the 400 there is to scroll.
    drag({500, 300}, {200, 300}, 3);
    drag({500, 300}, {200, 300}, 3);
    Headless::stepSeconds(2);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(-400, 0));
}

TEST_F(WidgetTest, AFlingGlidesOnAndComesToRestWithinTheEnds) {
    ScrollView* view = strip();
    drag({500, 300}, {440, 300}, 3);  // 20 units a frame: 1200 units a second
    float released = view->getInnerContainerPosition().x;
    // The finger is already up, so these frames show the glide alone.
    Headless::stepFrames(10);
    float gliding = view->getInnerContainerPosition().x;
    EXPECT_LT(gliding, released - 20);
    Headless::stepSeconds(3);
    float rest = view->getInnerContainerPosition().x;
    EXPECT_LT(rest, gliding);
    EXPECT_GE(rest, -400);
    EXPECT_FALSE(view->isAutoScrolling());

    // A finger that stops before lifting does not fling.
    drag({500, 300}, {440, 300}, 3);
    for (int i = 0; i < 10; ++i) {
        Headless::stepFrames(1);
    }
    float before = view->getInnerContainerPosition().x;
    // This touch catches the strip after its second fling. It then moves 40 and rests for 20
    // frames, so no speed is left at the lift.
    down({440, 300});
    move({400, 300});
    Headless::stepFrames(20);
    up({400, 300});
    float held = view->getInnerContainerPosition().x;
    Headless::stepFrames(30);
    EXPECT_LT(held, before);
    // If the strip was held beyond its end, it bounces back to -400; otherwise it stays where the
    // finger left it.
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, std::max(held, -400.0f));
}

TEST_F(WidgetTest, ATouchOnAGlidingStripStopsIt) {
    ScrollView* view = strip();
    // The scroll would take 60 frames. It is touched after 10, and the 70 frames that follow would
    // be enough to finish it.
    view->scrollToRight(1.0f);
    Headless::stepFrames(10);
    down({384, 340});
    Headless::stepFrames(10);
    float held = view->getInnerContainerPosition().x;
    up({384, 340});
    Headless::stepFrames(60);
    EXPECT_GT(held, -400);
    // The lift neither resumes the scroll nor starts a fling.
    EXPECT_EQ(view->getInnerContainerPosition().x, held);
}

}  // namespace
