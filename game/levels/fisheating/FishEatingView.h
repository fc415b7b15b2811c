// Level 10, fish feeding. A big fish thinks of the food it wants; the child taps the fruit
// basket, drags each wanted food from the tool panel onto the plate and from the plate to the
// fish's mouth. After three fruits the sweet jar brings a second row (two sweets wanted), then
// the juice glass opens the juice popup; the child feeds the juice to the fish and wipes the
// stain off its mouth with a tissue, which ends the level.
//
// Opacity 255 marks whatever may be tapped or picked now (everything waiting is at 254 or 0);
// a food named "isPlatePutDone" waits on the plate and may go to the mouth; the background's
// running actions hold taps off. The scene graph owns every sprite; the members only point.
#pragma once

#include <array>
#include <vector>

#include "game/frame/LevelFrame.h"
#include "game/toolkit/DraggedTool.h"

class HintAnimation;

class FishEatingView : public LevelFrame {
public:
    static constexpr int kToolCount = 11;
    static constexpr int kJuiceTool = 9;
    static constexpr int kTissueTool = 10;
    static constexpr int kArrowHintCount = 20;
    static constexpr int kOnPlateTag = 1;
    static constexpr const char* kOnPlate = "isPlatePutDone";
    static constexpr eng::Vec2 kMouth{435, 742};
    static constexpr eng::Vec2 kPlateDrop{426, 474};
    static constexpr float kPlateRadius = 20;

    static eng::Scene* createScene();
    bool init() override;

    // Shows food `item` (a tool index, 0 to 8) in the thinking bubble and makes it pickable.
    void ShowThinkingItem(int item, float delay);
    // k = 9: the juice popup has closed and the glass may go to the fish. Other k do nothing.
    void ToolsEntry(int k);
    // The arrow for picked tool i: at the plate or the mouth, or at each stain for the tissue.
    void ShowHint(int i);
    void HideAllArrowHint();

    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;

    // What the juice popup fills when it closes.
    eng::Sprite* getJuiceFill() const { return juiceFill; }

    // --- for tests and the playthrough
    eng::Sprite* getTool(int i) const { return tools.at(i); }
    eng::Node* getToolPanel() const { return toolPanel; }
    eng::Sprite* getFruitBasket() const { return fruitBasket; }
    eng::Sprite* getSweet() const { return sweet; }
    eng::Sprite* getJuiceGlass() const { return juiceGlass; }
    eng::Sprite* getPlate() const { return plate; }
    eng::Sprite* getStain() const { return stains.front(); }
    eng::Sprite* getThinkingBubble() const { return thinkingBubble; }
    eng::Sprite* getThoughtItem() const { return thoughtItem; }
    eng::Sprite* getDragged() const { return draggedTool.sprite(); }
    HintAnimation* getMainHint() const { return mainHint; }

private:
    void buildFish();
    void buildTable();
    void buildToolPanel();

    // Touch began: the three taps and the pick.
    bool tapped(const eng::Sprite* sprite) const;
    void openFirstRow();
    void openSecondRow();
    void openJuicePopup();
    void pickTool();
    void dressDragged(int i);

    // Touch moved: a food to the plate or the mouth, the tissue over the stain.
    void tryPlate(int t);
    void tryMouth(int t);
    void wipeStains();
    void finishLevel();

    // The food at the mouth goes on with the eating sequence of its own.
    void eat(int t);
    void afterEating(int t);
    void endRow(int t);
    void reveal(int item);

    void hold(float seconds) { holdInput(seconds); }
    void panelBy(float dy);
    void tapHandOn(const eng::Node* node, float delay);
    eng::Vec2 inLevel(const eng::Node* node) const;

    eng::Sprite* background = nullptr;  // also the tap guard
    eng::Node* toolPanel = nullptr;
    std::vector<eng::Sprite*> tools;  // children of the tool panel, never removed
    eng::Sprite* fruitBasket = nullptr;
    eng::Sprite* sweet = nullptr;
    eng::Sprite* juiceGlass = nullptr;
    eng::Sprite* juiceFill = nullptr;  // a child of tool 9
    eng::Sprite* plate = nullptr;
    std::vector<eng::Sprite*> stains;  // one stain, at the mouth
    eng::Sprite* thinkingBubble = nullptr;  // made by the first ShowThinkingItem
    eng::Sprite* thoughtItem = nullptr;
    HintAnimation* mainHint = nullptr;
    std::array<HintAnimation*, kArrowHintCount> arrowHints{};
    DraggedTool draggedTool;  // holding: the tool-in-hand flag
    int stainsWiped = 0;
};
