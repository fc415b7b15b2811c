// Level 8, room cleaning: a messy underwater room that the child tidies. First twelve bits of
// rubbish go into the dustbin that slides in at the bottom left; then the tool panel rises and
// six tools take their turns: the broom sweeps the floor, the mop wipes two puddles, the scissors
// cut three tangles of weed, the sponge scrubs three stains, the dirt cleaner cleans the mud off
// the furniture and the towel wipes the lamp and the wall. A target's opacity is the dirt left
// on it. After the towel the finale bursts and the setting panel shows its next button.
//
// A family B scene: touches are taken from 2 s after set-up, when the dustbin stands in place,
// and input is held off by switching the dispatcher off.
#pragma once

#include <array>
#include <vector>

#include "game/frame/LevelFrame.h"
#include "game/toolkit/DraggedTool.h"
#include "game/toolkit/Dustbin.h"

class HintAnimation;

namespace eng {
class ParticleSystem;
}

class UnderWaterRoomCleaner : public LevelFrame {
public:
    enum Tool { kBroom, kMop, kScissors, kSponge, kCleaner, kTowel, kToolCount };
    static constexpr int kBinItemCount = 12;
    static constexpr int kArrowHintCount = 20;
    static constexpr int kBinCounter = 6;  // progress counter of the bin items dropped
    static constexpr int kLayerTag = 900;
    static constexpr int kPanelRise = 500;  // the tool panel waits this far below its place

    static eng::Scene* createScene();
    bool init() override;

    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;

    // Brings in the tools of a phase: 6 the panel and the broom, 0-4 the next tool (3 also swaps
    // the panel's row of tools), 5 the end of the level. Other values do nothing.
    void ToolsEntry(int phase);
    // Arrows over what a tool still has to clean (6: the rubbish still lying about).
    void ShowHint(int tool);
    void HideAllHint();
    void HideArrowAllHint();
    // The dustbin comes in (one second after set-up).
    void ViewStart();
    void SetupDustbin();
    float EnterDustbin(float delay);
    float ExitDustbin(float delay);
    void ItemDropInDustBin(eng::Node* node);

    // Read by tests.
    eng::Layer* getToolPanel() const { return toolPanel; }
    eng::Sprite* getThumbnail(int tool) const { return thumbnails[tool].get(); }
    const std::vector<eng::RefPtr<eng::Sprite>>& getTargets(int tool) const { return targets[tool]; }
    const std::vector<eng::RefPtr<eng::Sprite>>& getBinItems() const { return binItems; }
    int getProgress(int counter) const { return progress[counter]; }
    eng::Sprite* getHeldTool() const { return dragged.sprite(); }
    HintAnimation* getArrowHint(int i) const { return arrowHints[i]; }
    HintAnimation* getMainHint() const { return mainHint; }
    const Dustbin& getDustbin() const { return dustbin; }

private:
    struct ToolRow;
    static const ToolRow kTools[kToolCount];

    void buildRoom();
    void buildDirt();
    void buildToolPanel();
    void buildEffects();

    // --- the tools
    void pickTool();
    void rubTargets(int tool);
    void rubEffect(const ToolRow& row);
    void targetCleaned(int tool, eng::Sprite* target);
    void toolDone(int tool);
    void tryCut();
    void cut(eng::Sprite* target);
    void cutFinished(eng::Sprite* target, bool last);
    void dropTool();
    // The thumbnail fades in and the tap hand shows on it.
    void lightThumbnail(int tool);
    void tapHandAt(eng::Vec2 panelPoint);
    bool toolHits(const ToolRow& row, const eng::Node* tool, const eng::Node* target) const;

    eng::Layer* toolPanel = nullptr;  // the scene owns its children; these members only point
    HintAnimation* mainHint = nullptr;
    std::array<HintAnimation*, kArrowHintCount> arrowHints{};
    std::array<eng::RefPtr<eng::Sprite>, kToolCount> thumbnails;
    std::array<std::vector<eng::RefPtr<eng::Sprite>>, kToolCount> targets;
    std::vector<eng::RefPtr<eng::Sprite>> binItems;
    enum Emitter { kDust, kMopWater, kWater, kEmitterCount };
    std::array<eng::ParticleSystem*, kEmitterCount> emitters{};
    std::array<int, 10> progress{};
    DraggedTool dragged;
    Dustbin dustbin;
};
