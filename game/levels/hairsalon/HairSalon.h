// Level 2, the hair salon. The character sits in the middle; the tray at the bottom offers one
// tool at a time. Each stroke of a tool over the hair moves opacity from one hair picture to the
// next: three care tools take the hair through three stages, the scissors cut it, one of nine
// dyes colours it, the dryer blends the colour into the finished hairdo and the spray ends the
// level.
//
// The scene owns every sprite through the tree; the members below only point.
#pragma once

#include <array>
#include <vector>

#include "game/frame/LevelFrame.h"
#include "game/levels/hairsalon/HairSalonTables.h"
#include "game/toolkit/DraggedTool.h"

class HintAnimation;

class HairSalon : public LevelFrame {
public:
    static eng::Scene* createScene();
    bool init() override;

    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;

    // Tool k's phase is over: dims it and brings in the next tool (k = 6 ends the level).
    void ToolsEntry(int k);
    void HideAllArrowHint();
    // The arrow above the hair, as a pick shows it.
    void ShowHint(int);

    // --- what tests look at
    eng::Sprite* getTool(int i) const { return tools[i]; }
    eng::Sprite* getMainHair() const { return hair[static_cast<int>(salon::Hair::Main)][0]; }
    // The back, left front and right front of a hair set (the main hair is one picture).
    const std::vector<eng::Sprite*>& getHair(salon::Hair set) const { return hair[static_cast<int>(set)]; }
    eng::Sprite* getDragged() const { return draggedTool.sprite(); }

private:
    void buildCharacter();
    void buildHair();
    void buildToolPanel();

    // The colour tool opens the swatches instead of being taken.
    void openSwatches();
    void pickTool(int i);
    void pickSwatch(int i);
    void stroke(const salon::PhaseRule& rule);
    void playStrokeSound(const salon::PhaseRule& rule);
    void finishPhase(int tag);
    void finishColouring(int swatch);
    void dropTool();
    void resetPanel();

    eng::Sprite* target(const salon::PhaseRule& rule) const;
    void setHairOpacity(salon::Hair set, int opacity);
    void stepHair(salon::Hair set, int by);
    void tintHair(salon::Hair set, eng::Color3B colour);
    void setFinalOpacities(const salon::PhaseRule& rule);
    void stopEffect();
    void showTapHintOn(int tool, eng::Vec2 shift, float delay);

    eng::Layer* toolPanel = nullptr;
    std::array<eng::Sprite*, salon::kToolCount> tools{};
    std::array<std::vector<eng::Sprite*>, salon::kHairSetCount> hair;
    HintAnimation* tapHint = nullptr;
    std::array<HintAnimation*, 20> arrowHints{};
    DraggedTool draggedTool;
    unsigned effectId = 0;  // the last dye-spray sound, stopped when the swatch is put down
};
