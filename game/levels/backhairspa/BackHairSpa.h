// Level 3, the back hair spa. The mermaid is seen from behind: shampoo is poured on her hair,
// brushed into foam, rinsed with the shower and dried; the conditioner goes through the same
// brush, shower and dryer cycle; then a mask is sprayed on, the hair is combed in five guided
// taps on the comb, and the first hair ornament chosen from the strip at the left ends the level.
//
// Exactly one tool on the panel is lit at a time (ToolEnable). Tools 0 to 5 are dragged onto the
// hair; the comb (6) and the ornaments (7) are only tapped and start their own play. The scene
// owns its children; the members below only point at them.
#pragma once

#include <array>
#include <memory>

#include "game/frame/LevelFrame.h"
#include "game/toolkit/DraggedTool.h"
#include "game/toolkit/RubRule.h"
#include "game/toolkit/ThumbDecorator.h"

class HintAnimation;

class BackHairSpa : public LevelFrame {
public:
    static constexpr int kToolCount = 8;
    static constexpr int kArrowHintCount = 20;
    // Tools by index.
    static constexpr int kShampoo = 0, kBrush = 1, kShower = 2, kDryer = 3, kConditioner = 4, kMask = 5,
                         kComb = 6, kOrnaments = 7;
    static constexpr int kCombStrokes = 5;

    static eng::Scene* createScene();
    bool init() override;

    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;

    // Lights tool k after delay seconds and shows the tapping hand on it.
    void ToolEnable(int k, float delay);
    void HideAllArrowHint();
    // The arrow above the foam, for the dragged tools 0 to 5; other k show nothing.
    void ShowArrowHint(int k);

    // --- what tests and the bench look at
    eng::Sprite* getTool(int k) const { return tools[k]; }
    eng::Sprite* getBackground() const { return background; }
    eng::Sprite* getHair() const { return hair; }
    eng::Sprite* getHairExtra() const { return hairExtra; }
    eng::Sprite* getLather() const { return lather; }
    eng::Sprite* getFoam() const { return foam; }
    eng::Sprite* getDrops() const { return drops; }
    eng::Sprite* getComb() const { return comb; }
    eng::Sprite* getGuideArrow() const { return guideArrow; }
    eng::Sprite* getOrnament() const { return ornament; }
    eng::Sprite* getOrnamentPanel() const { return ornamentPanel; }
    ThumbDecorator* getDecorator() const { return decorator.get(); }
    const DraggedTool& getDraggedTool() const { return draggedTool; }
    HintAnimation* getTapHint() const { return tapHint; }

private:
    struct PhaseEnd;
    static const RubRule<BackHairSpa> kRubs[];
    static const PhaseEnd kPhaseEnds[];

    void buildCharacter();
    void buildOrnamentStrip();
    void buildTools();

    // Touch began, once no hold runs and no tool is held.
    bool combTap();
    void pickTool(int k);
    void openOrnaments();
    void startCombing();

    // What a move of each dragged tool does.
    void pourIfOverFoam();
    void rubWith(int k);
    void sprayMask();

    void pour(int k);
    void dropAnimation();
    void endPhase(int k);
    // After the dryer: the conditioner's turn, or the panel changes to the mask, comb and ornaments.
    void switchCycle();
    void runCombStroke(int stroke);

    eng::Sprite* background = nullptr;  // the tap guard; also the clock of the strip's preview
    std::array<eng::Sprite*, kToolCount> tools{};  // children of the level for its whole life
    DraggedTool draggedTool;
    eng::Sprite* hair = nullptr;  // its tag counts the mask's sprays
    eng::Sprite* hairExtra = nullptr;
    eng::Sprite* lather = nullptr;
    eng::Sprite* foam = nullptr;
    eng::Sprite* drops = nullptr;
    eng::Sprite* comb = nullptr;  // its tag counts the strokes done
    eng::Sprite* guideArrow = nullptr;
    eng::Sprite* ornament = nullptr;
    eng::Sprite* ornamentPanel = nullptr;
    std::unique_ptr<ThumbDecorator> decorator;
    HintAnimation* tapHint = nullptr;
    std::array<HintAnimation*, kArrowHintCount> arrowHints{};
};
