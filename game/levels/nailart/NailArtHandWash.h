// The first scene of the nail art level: a dirty hand on the salon table and four tools lit one at
// a time in the panel on the left. The scrub bottle is dropped on the hand once and lathers it;
// the bubble brush rubs it into foam (dirt and lather go); the shower rinses the foam off until
// water drops cover the hand; the towel dries them. Then a cheer burst, and the scene fades into
// the nail hand scene.
//
// Progress lives in the overlays' opacities: the foam, the water drops and the dirt over the hand,
// and the lather. Lifting the finger before a step is done puts the tool back, lit, and the
// overlays keep what they reached.
#pragma once

#include <array>
#include <vector>

#include "game/frame/LevelFrame.h"
#include "game/toolkit/DraggedTool.h"
#include "game/toolkit/RubRule.h"

class HintAnimation;

class NailArtHandWash : public LevelFrame {
public:
    enum Tool { kScrub = 0, kBrush = 1, kShower = 2, kTowel = 3, kToolCount = 4 };
    static constexpr int kArrowHintCount = 20;

    static eng::Scene* createScene();
    bool init() override;

    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;

    // Lights tool k after delay seconds and shows the tapping hand on it.
    void ToolEnable(int k, float delay);
    // The arrow over the hand, for tools 0 to 3.
    void ShowArrowHint(int i);
    void HideAllArrowHint();
    // The end of the scene: the cheer burst, then the fade to the nail hand scene.
    void ToolOpenInBunch(int);

    eng::Sprite* getTool(int k) const { return tools[k]; }
    eng::Sprite* getHand() const { return hand; }
    eng::Sprite* getLather() const { return lather; }
    eng::Sprite* getDirt() const { return dirt; }
    eng::Sprite* getBubbles() const { return bubbles; }
    eng::Sprite* getDrops() const { return drops; }
    const DraggedTool& getDraggedTool() const { return draggedTool; }

private:
    static const RubRule<NailArtHandWash> kRubs[];

    void buildTools();
    void pick(int k);
    void dropScrub();
    void pourSoap();
    void rubbed(int k);
    void brushDone();
    void showerDone();
    void towelDone();
    // What every rubbing step does at its end: the tool back in its slot, dimmed and taken for
    // good; the burst at the target and praise; input held for 2 s; the held copy flies off.
    void finishRub(int k, eng::Vec2 burstAt, LogDone done);

    std::vector<eng::Sprite*> tools;                 // children of this layer, in panel order...
    std::vector<eng::RefPtr<eng::Sprite>> retained;  // ...and retained as the scene's tool list
    DraggedTool draggedTool;
    // Children of this layer; these members only point.
    eng::Sprite* hand = nullptr;
    eng::Sprite* lather = nullptr;
    eng::Sprite* dirt = nullptr;
    eng::Sprite* bubbles = nullptr;
    eng::Sprite* drops = nullptr;
    HintAnimation* mainHint = nullptr;
    std::array<HintAnimation*, kArrowHintCount> arrowHints{};
};
