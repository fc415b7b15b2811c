// Level 11, fish care. An injured fish fills the screen and the child treats it with eight tools
// in a fixed order: the tissue box wipes the drop from its nose, the tweezers pull three
// splinters, the medicine fills a spoon that goes to its mouth, the eyedropper opens the eye-drop
// popup, the spray and the perfume treat two spots each, bandages cover three wounds and the
// cream soothes the last two spots. Then the setting panel shows its next button.
//
// The level runs on node states, as the child sees them: a tool can be taken while it is lit
// (opacity 255) and not in use (tag 10); a target is untreated at opacity 255 and leaves it the
// moment it is treated; waiting and finished tools stand dimmed at 100. A family B scene: its
// touch listener comes 2 s after set-up and input holds switch the whole dispatcher off.
//
// The scene owns its children; the members below only point at them. A tool copy that has done
// its work (the tweezers pulling, a bandage lying on a wound) plays its ending on a sprite of its
// own that removes itself, so the copy in the child's hand is free for the next pick at once.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "game/frame/LevelFrame.h"
#include "game/toolkit/DraggedTool.h"

class HintAnimation;
class FishCareView_EyeDropPopup;

class FishCareView : public LevelFrame {
public:
    static constexpr int kToolCount = 9;
    static constexpr int kArrowCount = 20;
    static constexpr int kSceneTag = 900;
    static constexpr int kTissue = 0, kTweezers = 1, kMedicine = 2, kEyedropper = 3, kSpray = 4, kPerfume = 5,
                         kBandage = 6, kCream = 7, kSpoon = 8;
    static constexpr eng::Vec2 kSpoonTarget{498, 543};

    static eng::Scene* createScene();
    bool init() override;

    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;

    // Step k is done: the next tool lights up (k = 3 comes from the eye-drop popup).
    void ToolsEntry(int k);
    // Arrows on the targets of tool i that still need it.
    void ShowHint(int i);
    void HideAllHint();
    void HideArrowAllHint();

    // Read by tests.
    eng::Sprite* getTool(int i) const { return tools[i]; }
    eng::Node* getToolPanel() const { return toolPanel; }
    eng::Sprite* getHeldTool() const { return draggedTool.sprite(); }
    const std::vector<eng::Sprite*>& getSplinters() const { return splinters; }
    const std::vector<eng::Sprite*>& getSpraySpots() const { return spraySpots; }
    const std::vector<eng::Sprite*>& getPerfumeSpots() const { return perfumeSpots; }
    const std::vector<eng::Sprite*>& getWounds() const { return wounds; }
    const std::vector<eng::Sprite*>& getNoseDrops() const { return noseDrops; }
    const std::vector<eng::Sprite*>& getCreamSpots() const { return creamSpots; }
    eng::Sprite* getEyeInjury() const { return eyeInjury; }
    HintAnimation* getMainHint() const { return mainHint; }
    HintAnimation* getArrowHint(int k) const { return arrowHints[k]; }

protected:
    // The eye-drop popup the eyedropper opens (null when its set-up fails).
    virtual FishCareView_EyeDropPopup* createEyeDropPopup();

private:
    struct SprayRule;
    static const SprayRule kSprayRules[2];

    void buildFish();
    void buildTargets();
    void buildTools();
    void buildHints();

    // The hand taps on tool i (shifted 20 to the left, or not when it comes back to the same tool).
    void handOn(int i);
    void handBackOn(int i);
    void putBack(int i);
    eng::Vec2 toolInLevel(int i) const;
    // A fade of tool i to an opacity, then (optionally) the hand on it.
    void fadeTool(int i, float t, int opacity, bool hand);
    // Runs fn after delay as an action of the level layer (so praise waits for it too).
    void onLevel(float delay, std::function<void()> fn);

    void openEyeDrops(int i);
    void pourMedicine();
    void pickToDrag(int i);

    // One touch move with the tool in hand, by tool.
    void wipeNose();
    void pullSplinter();
    void sprayOn(const SprayRule& rule);
    void layBandage();
    void rubCream();
    void feedSpoon();
    // The copy in the hand stops following the finger and goes to work: a sprite of its own in
    // the same place, with the same picture, that the caller animates and that removes itself.
    eng::Sprite* putToWork();

    DraggedTool draggedTool;
    eng::Sprite* background = nullptr;  // its running actions throttle the spray's mist
    eng::Sprite* eyeInjury = nullptr;
    eng::Node* toolPanel = nullptr;
    std::array<eng::Sprite*, kToolCount> tools{};
    std::vector<eng::Sprite*> splinters, spraySpots, perfumeSpots, wounds, noseDrops, creamSpots;
    std::array<HintAnimation*, kArrowCount> arrowHints{};
    HintAnimation* mainHint = nullptr;

    int dropsWiped = 0;
    int splintersPulled = 0;
    int phaseCount = 0;  // targets the current tool treated; every ToolsEntry resets it
    int creamCount = 0;
};
