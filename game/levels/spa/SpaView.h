// Level 1, the face spa: a close-up of the mermaid's face that the child cleans in twelve steps,
// one tool at a time from the shelf at the bottom: soap, shower and towel; face pack, shower and
// towel; a nose strip and two cucumber eye pads (each waits for the clock); tweezers for both
// brows; a sponge for the eight pimples; and the steamer, whose end opens the setting panel.
//
// Rubbing tools fade a covering in or out (the foam, the face pack, the water); the strip and the
// pads stick on first contact; the tweezers pluck each brow; the sponge pops each pimple it
// touches; the steamer counts its moves over the face. A family A scene: the background is the
// tap guard, and a touch that begins while it runs is claimed and ignored.
#pragma once

#include <array>

#include "game/frame/LevelFrame.h"
#include "game/toolkit/DraggedTool.h"
#include "game/toolkit/RubRule.h"

class HintAnimation;

class SpaView : public LevelFrame {
public:
    static constexpr int kStepCount = 12;
    static constexpr int kPimpleCount = 8;
    static constexpr int kSteamMoves = 100;
    // The steps, in play order; a step is also its tool slot's index.
    enum Step : int {
        kSoap,
        kShower1,
        kTowel1,
        kFacePack,
        kShower2,
        kTowel2,
        kNoseStrip,
        kEyePad1,
        kEyePad2,
        kTweezers,
        kSponge,
        kSteamer,
    };

    static eng::Scene* createScene();
    bool init() override;

    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;

    // Lights a step's slot after delay and points the tapping hand at it.
    void ToolEnable(int step, float delay);
    // Shows the arrow (or arrows) pointing where the picked tool must go.
    void ShowArrowHint(int step);
    void HideAllArrowHint();
    // Brings in the next group of tools: 1 the face pack's, 2 strip, pads and tweezers, 3 the last.
    void ToolOpenInBunch(int group);

    // Read by tests.
    eng::Sprite* getTool(int step) const { return tools[step]; }
    const std::array<eng::Sprite*, kStepCount>& getTools() const { return tools; }
    const DraggedTool& getDraggedTool() const { return draggedTool; }
    eng::Sprite* getSoapFoam() const { return soapFoam; }
    eng::Sprite* getFacePack() const { return facePack; }
    eng::Sprite* getShowerWater() const { return showerWater; }
    eng::Sprite* getNoseStrip() const { return noseStrip; }
    eng::Sprite* getEyePad(int i) const { return eyePads[i]; }
    eng::Sprite* getBrow(int i) const { return i == 0 ? leftBrow : rightBrow; }
    eng::Sprite* getPimple(int i) const { return pimples[i]; }
    eng::Sprite* getEyePadDish() const { return eyePadDish; }
    eng::Sprite* getSoapDirt() const { return soapDirt; }
    eng::Sprite* getPackDirt() const { return packDirt; }
    eng::Sprite* getNoseDirt() const { return noseDirt; }
    eng::Sprite* getEyeDirt(int i) const { return i == 0 ? eyeDirtLeft : eyeDirtRight; }
    HintAnimation* getMainHint() const { return mainHint; }
    HintAnimation* getArrowHint(int i) const { return arrowHints[i]; }
    int getStepCounter() const { return stepCounter; }

private:
    // What a touch move does with the held tool, by step.
    using MoveRule = void (SpaView::*)(int step);
    static const MoveRule kMoveRules[kStepCount];
    // The six rubs (soap to the second towel), what each leaves behind and what comes next.
    struct RubFinish {
        int targetEnd;                      // the covering's opacity once done
        eng::Sprite* SpaView::*washedAway;  // the covering the shower rinsed off, or null
        eng::Sprite* SpaView::*dirt;        // the dirt the step cleared, or null
        LogDone done;
        int nextStep;   // lit 2 s later, or -1
        int nextGroup;  // brought in 2 s later, or 0
    };
    static const RubRule<SpaView> kRubs[kTowel2 + 1];
    static const RubFinish kRubFinish[kTowel2 + 1];
    static const RubRule<SpaView> kBrowRubs[2];

    void buildFace();
    void buildPanel();
    void buildTargets();

    bool pickTool(eng::Vec2 world);
    bool takeOffEyePad(eng::Vec2 world);

    // --- the move rules
    void rubFace(int step);
    void stickNoseStrip(int step);
    void stickEyePad(int step);
    void pluckBrows(int step);
    void popPimples(int step);
    void steamFace(int step);

    void finishRub(int step);
    void pluck(eng::Vec2 tipWorld);
    void pop(eng::Sprite* pimple);
    void padsReady();
    // The used tool leaves to the right and new tools wait 2 s.
    void sendToolAway(std::function<void()> after = {});
    // The clock that waits out the strip or the pads: shown 0.5 s after they go on, for 5 s.
    void showClock();
    eng::Sprite* firstPimpleLeft() const;

    eng::Sprite* background = nullptr;  // also the tap guard
    // The scene owns its children; these members only point.
    std::array<eng::Sprite*, kStepCount> tools{};
    DraggedTool draggedTool;
    eng::Sprite* soapFoam = nullptr;
    eng::Sprite* facePack = nullptr;
    eng::Sprite* showerWater = nullptr;
    eng::Sprite* noseStrip = nullptr;
    std::array<eng::Sprite*, 2> eyePads{};
    eng::Sprite* leftBrow = nullptr;
    eng::Sprite* rightBrow = nullptr;
    eng::Sprite* soapDirt = nullptr;
    eng::Sprite* packDirt = nullptr;
    eng::Sprite* noseDirt = nullptr;
    eng::Sprite* eyeDirtLeft = nullptr;
    eng::Sprite* eyeDirtRight = nullptr;
    std::array<eng::Sprite*, kPimpleCount> pimples{};
    eng::Sprite* eyePadDish = nullptr;
    int stepCounter = 0;  // pimples popped, later steamer moves
    HintAnimation* mainHint = nullptr;
    // Arrow hints: only two are ever shown at once (the two pads, the two brows).
    std::array<HintAnimation*, 2> arrowHints{};
};
