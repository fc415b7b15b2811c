// The juice popup of the fish-feeding level: the child taps the jar (its lid jumps off), drops one
// fruit into it, pours in the milk, puts the lid back, switches the blender on and taps the jar
// again to pour the juice into a glass. The popup then closes and hands the juice to the level.
//
// The jar's opacity is the popup's phase (254 closed, 253 open, 252 blended, 251 pouring); the
// other items follow the level's rule: picked only when visible, not in use (tag 10) and at 255.
// The popup does not swallow touches: the level below gets them too, with nothing to pick.
#pragma once

#include <array>
#include <vector>

#include "game/toolkit/DraggedTool.h"
#include "game/toolkit/LevelPopup.h"

class HintAnimation;

class FishEatingView_JuicePopup : public LevelPopup {
public:
    static constexpr int kFruitCount = 5;
    static constexpr int kJar = 5;
    static constexpr int kLid = 6;
    static constexpr int kMilk = 7;
    static constexpr int kItemCount = 8;
    static constexpr int kArrowHintCount = 20;
    enum JarPhase : int { kJarClosed = 254, kJarOpen = 253, kJarBlended = 252, kJarPouring = 251 };
    static constexpr eng::Vec2 kDropCentre{409, 883};
    static constexpr float kDropRadius = 40;

    // The popup as a scene of its own (never used by the game: the level adds the layer).
    static eng::Scene* createScene();
    bool init() override;

    // Arrow hint 0 above the jar, for any item but the jar.
    void ShowHint(int i);
    void HideAllArrowHint();
    void ToolsEntry(int) {}

    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;

    // --- for tests and the playthrough
    eng::Sprite* getItem(int i) const { return items.at(i); }
    eng::Sprite* getJar() const { return items.at(kJar); }
    eng::Sprite* getBlenderSwitch() const { return blenderSwitch; }
    eng::Sprite* getJuiceLayer() const { return juiceLayer; }
    eng::Sprite* getMilkLayer() const { return milkLayer; }
    eng::Sprite* getPopupJuice() const { return popupJuice; }
    eng::Sprite* getPopupGlass() const { return popupGlass; }
    eng::Node* getToolPanel() const { return toolPanel; }
    eng::Sprite* getDragged() const { return draggedTool.sprite(); }
    unsigned getBlenderSound() const { return blenderSound; }

private:
    void buildBlender();
    void buildJar();

    void tapJarFirst();
    void tapJarSecond();
    void tapSwitch();
    void pickItem();

    void dropFruit(int fruit);
    void dropLid();
    void dropMilk();
    void pourIntoGlass();
    void handOver();
    // A pour stream at pos that plays its three pictures over and over.
    eng::Sprite* pourStream(eng::Vec2 pos);

    bool tapped(const eng::Sprite* sprite, int opacity) const;
    void burstAtJar();
    void hold(float seconds) { Touch_Method(seconds); }
    void tapHand(eng::Vec2 pos, float delay);

    eng::Sprite* backdrop = nullptr;  // also the tap guard
    eng::Node* toolPanel = nullptr;
    std::vector<eng::Sprite*> items;  // children of the tool panel, never removed
    eng::Sprite* fruitInJar = nullptr;
    eng::Sprite* milkLayer = nullptr;
    eng::Sprite* juiceLayer = nullptr;
    eng::Sprite* blenderSwitch = nullptr;
    eng::Sprite* popupGlass = nullptr;
    eng::Sprite* popupJuice = nullptr;
    HintAnimation* mainHint = nullptr;
    std::array<HintAnimation*, kArrowHintCount> arrowHints{};
    DraggedTool draggedTool;  // holding: the tool-in-hand flag
    unsigned blenderSound = 0;  // the motor loop; it ends with the popup at the latest
};
