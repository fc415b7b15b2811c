// Level 6: the mermaid's tail is caught in a net and hurt. Seven tools come one after another:
// scissors cut the net, three bits of rubbish go into the dustbin, tweezers pull out three glass
// shards, a spray kills four germs, the X-ray opens the tail jigsaw, cream soothes four rashes, a
// cotton ball wipes four stains and the mask spray heals six bruises and cuts.
//
// The scene owns everything it shows; the lists below retain their sprites as well and the
// members only point. A tool's copy in the hand is a child of the scene: once the tool acts it
// runs its own show and removes itself, and the scene forgets it at once.
#pragma once

#include <array>
#include <vector>

#include "game/frame/LevelFrame.h"
#include "game/toolkit/DraggedTool.h"
#include "game/toolkit/Dustbin.h"

class HintAnimation;

class MermaidTailClean : public LevelFrame {
public:
    static constexpr int kToolCount = 7;
    static constexpr int kArrowCount = 20;
    static constexpr int kLayerTag = 900;

    static eng::Scene* createScene();
    static MermaidTailClean* create();
    ~MermaidTailClean() override;
    bool init() override;

    // Panel transitions between tools (0 to 7); the jigsaw calls ToolsEntry(3) when it is solved.
    void ToolsEntry(int phase);
    // Arrows over what the tool still has to treat.
    void ShowHint(int tool);
    void HideAllHint();
    void HideArrowAllHint();

    void SetupDustbin();
    float EnterDustbin(float delay) { return dustbin.EnterDustbin(delay); }
    float ExitDustbin(float delay) { return dustbin.ExitDustbin(delay); }
    void ItemDropInDustBin(eng::Node* node) { dustbin.ItemDropInDustBin(node); }

    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;

    // --- for tests and the bench
    eng::Sprite* getNet() const { return net; }
    eng::Node* getToolPanel() const { return toolPanel; }
    const std::vector<eng::Sprite*>& getThumbnails() const { return thumbnails; }
    const std::vector<eng::Sprite*>& getBinItems() const { return binItems; }
    const std::vector<eng::Sprite*>& getGlassShards() const { return glassShards; }
    const std::vector<eng::Sprite*>& getSprayTargets() const { return sprayTargets; }
    const std::vector<eng::Sprite*>& getMaskTargets() const { return maskTargets; }
    const std::vector<eng::Sprite*>& getRubTargets() const { return rubTargets; }
    const std::vector<eng::Sprite*>& getCreamTargets() const { return creamTargets; }
    const Dustbin& getDustbin() const { return dustbin; }
    HintAnimation* getMainHint() const { return mainHint; }
    HintAnimation* getArrowHint(int i) const { return arrowHints[i]; }
    eng::Sprite* getDraggedSprite() const { return draggedTool.sprite(); }
    bool isToolInHand() const { return draggedTool.isHolding(); }

private:
    struct SprayRule;
    using Act = void (MermaidTailClean::*)();
    static const Act kActs[kToolCount];
    static const SprayRule kSpray;
    static const SprayRule kMask;

    // --- set-up
    void createTargets();
    void createToolPanel();
    void createHints();
    eng::Sprite* addTarget(std::vector<eng::Sprite*>& list, const char* file, eng::Vec2 pos, int z);

    // --- tools
    void pickTool(int tool);
    void actWithTool(int tool);
    void cutNet();
    void pullShard();
    void spray(const SprayRule& rule);
    void sprayGerms() { spray(kSpray); }
    void sprayMask() { spray(kMask); }
    void scan();
    void openJigsaw();
    void applyCream();
    void rubStains();
    // Lets go of the copy in the hand: it keeps running its own show and removes itself.
    eng::Sprite* letGo();
    // A used tool comes back to its slot by itself, with the tap hand on it.
    void toolReturns(int tool);
    // The lifted tool goes back to its slot.
    void dropTool();

    // --- panel
    void dim(int tool);
    void light(int tool);
    eng::Vec2 thumbnailInScene(int tool) const;
    // The first target in list order, at opacity 255, whose box meets the copy's; or -1.
    int firstTargetHit(const std::vector<eng::Sprite*>& targets) const;

    eng::Sprite* background = nullptr;
    eng::Sprite* net = nullptr;
    eng::Node* toolPanel = nullptr;
    std::vector<eng::Sprite*> binItems, glassShards, sprayTargets, maskTargets, rubTargets, creamTargets,
        thumbnails;
    Dustbin dustbin;
    std::array<HintAnimation*, kArrowCount> arrowHints{};
    HintAnimation* mainHint = nullptr;

    DraggedTool draggedTool;  // the copy in the hand; none once it acted or went back
    int glassCount = 0;
    int sprayCount = 0;  // spray targets, then (from 0 again) mask targets
    int creamCount = 0;
    std::array<int, 10> progress{};  // [5]: stains wiped, [7]: rubbish in the bin
};
