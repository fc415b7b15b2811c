// The fish-feeding level opened through the router, and the moves a child makes in it: taps,
// foods dragged to the plate and to the mouth, the juice made in the popup, the stain rubbed.
// Points are design units of the screen; the level's own points go through world().
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "game/frame/Routing.h"
#include "game/levels/fisheating/FishEatingView.h"
#include "game/levels/fisheating/FishEatingView_JuicePopup.h"
#include "game/shell/Globals.h"
#include "game/toolkit/ToolSlot.h"
#include "support/GameHarness.h"

class FishEatingFixture : public ::testing::Test {
protected:
    using Vec2 = eng::Vec2;
    using Popup = FishEatingView_JuicePopup;

    explicit FishEatingFixture(GameHarness::Options options = {.width = 1080, .height = 1920}) : h(options) {
        WhichLevel = 10;
        RedirectView(10);
        h.frames(2);
        level = h.find<FishEatingView>();
    }

    void SetUp() override { ASSERT_NE(level, nullptr); }

    // --- time
    bool until(const std::function<bool()>& done, double maxSeconds) {
        for (int i = 0; i < static_cast<int>(maxSeconds * 60) && !done(); ++i) h.frames(1);
        return done();
    }
    // Waits until tool t can be picked and the level takes touches.
    void waitForTool(int t) {
        ASSERT_TRUE(until([&] { return ToolSlot::isPickable(level->getTool(t)) && !level->guardRunning(); }, 15))
            << "tool " << t << " never became pickable";
    }
    void waitForTap(eng::Sprite* s) {
        ASSERT_TRUE(until([&] { return s->getOpacity() == 255 && !level->guardRunning(); }, 15));
    }

    // --- the level
    Vec2 world(Vec2 levelPoint) const { return GameHarness::at(level, levelPoint); }
    Vec2 slotOf(int t) const { return GameHarness::centreOf(level->getTool(t)); }
    // The finger that puts the copy (50 above it) on a point of the level.
    Vec2 fingerFor(Vec2 levelPoint) const { return world(levelPoint - Vec2{0, 50}); }
    void toPlate(int t) {
        waitForTool(t);
        h.drag(slotOf(t), fingerFor(FishEatingView::kPlateDrop), 0.3);
    }
    void toMouth(int t) {
        waitForTool(t);
        h.drag(slotOf(t), fingerFor(FishEatingView::kMouth), 0.3);
    }
    void feed(int t) {
        toPlate(t);
        toMouth(t);
    }
    void firstRow() {
        h.tapNode(level->getFruitBasket());
        for (int t : {0, 2, 3}) feed(t);
    }
    void secondRow() {
        waitForTap(level->getSweet());
        h.tapNode(level->getSweet());
        for (int t : {5, 7}) feed(t);
    }
    Popup* openJuice() {
        waitForTap(level->getJuiceGlass());
        h.tapNode(level->getJuiceGlass());
        popup = h.find<Popup>();
        EXPECT_NE(popup, nullptr);
        until([&] { return popup->getScaleX() >= 1; }, 1);
        return popup;
    }
    // The tissue pressed at its slot, `moves` moves to and fro over the stain, lifted far away.
    void wipe(int moves) {
        waitForTool(FishEatingView::kTissueTool);
        h.press(slotOf(FishEatingView::kTissueTool));
        rubStain(moves);
        h.frames(1);
        h.release(world({740, 700}));
    }
    void rubStain(int moves) {
        Vec2 over = fingerFor(level->getStain()->getPosition());
        for (int i = 0; i < moves; ++i) {
            h.frames(1);
            h.move(over + Vec2{i % 2 ? 8.0f : -8.0f, 0});
        }
    }

    // --- the juice popup
    Vec2 itemAt(int i) const { return GameHarness::centreOf(popup->getItem(i)); }
    // The lid and the jar are tapped where they are drawn, high on their pictures.
    Vec2 topOf(int i) const { return itemAt(i) + Vec2{0, 200}; }
    Vec2 dropPoint() const { return GameHarness::at(popup, Popup::kDropCentre); }
    bool popupReady() const { return !popup->guardRunning(); }
    void waitForItem(int i) {
        ASSERT_TRUE(until([&] { return ToolSlot::isPickable(popup->getItem(i)) && popupReady(); }, 10))
            << "item " << i << " never became pickable";
    }
    void jarOpen() {
        ASSERT_TRUE(until([&] { return popupReady(); }, 3));
        h.tap(topOf(Popup::kJar));
    }
    void fruitIn(int fruit) {
        waitForItem(fruit);
        h.drag(itemAt(fruit), dropPoint(), 0.3);
    }
    void milkIn() {
        waitForItem(Popup::kMilk);
        h.drag(itemAt(Popup::kMilk), dropPoint(), 0.3);
    }
    void lidOn() {
        waitForItem(Popup::kLid);
        h.drag(topOf(Popup::kLid), dropPoint(), 0.3);
    }
    void blend() {
        ASSERT_TRUE(until([&] { return popup->getBlenderSwitch()->getOpacity() == 255 && popupReady(); }, 5));
        h.tapNode(popup->getBlenderSwitch());
    }
    void pour() {
        ASSERT_TRUE(until([&] { return popup->getJar()->getOpacity() == Popup::kJarBlended && popupReady(); }, 5));
        h.tap(topOf(Popup::kJar));
    }
    // The whole popup with one fruit, until the level's glass may go to the fish.
    void makeJuice(int fruit) {
        openJuice();
        jarOpen();
        fruitIn(fruit);
        milkIn();
        lidOn();
        blend();
        pour();
        ASSERT_TRUE(until([&] { return h.find<Popup>() == nullptr; }, 10));
    }

    GameHarness h;
    FishEatingView* level = nullptr;
    Popup* popup = nullptr;
};
