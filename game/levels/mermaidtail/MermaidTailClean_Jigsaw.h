// The tail jigsaw the X-ray opens: a board with three empty places and a tray with three pieces.
// Each piece fits only its own place; when all three are in, the popup closes itself and the
// level goes on with its second row of tools (ToolsEntry(3)).
//
// The popup owns its pieces and hints; the lists retain their sprites as well. A piece in the
// hand is a child of the popup and is removed when it is placed or let go.
#pragma once

#include <array>
#include <vector>

#include "game/toolkit/LevelPopup.h"

class HintAnimation;

class MermaidTailClean_Jigsaw : public LevelPopup {
public:
    static constexpr int kPieceCount = 3;
    static constexpr int kArrowCount = 30;

    ~MermaidTailClean_Jigsaw() override;
    bool init() override;

    // The closing: hints off, then 1.0 s later the popup shrinks away and hands back to the level.
    void ViewDone();
    // The arrow over the place of the piece in the hand.
    void ShowHint(int piece);
    void HideAllHint();
    void HideArrowAllHint();

    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;

    // --- for tests
    const std::vector<eng::Sprite*>& getThumbnails() const { return thumbnails; }
    const std::vector<eng::Sprite*>& getPlacedPieces() const { return placedPieces; }
    eng::Sprite* getDraggedPiece() const { return dragged; }
    HintAnimation* getMainHint() const { return mainHint; }
    HintAnimation* getArrowHint(int i) const { return arrowHints[i]; }

private:
    void takePiece(int piece);
    void placePiece(int piece);
    void showTapHandOn(int piece);
    int firstPieceInTray() const;

    std::vector<eng::Sprite*> thumbnails;    // in the tray; opacity 0 once placed
    std::vector<eng::Sprite*> placedPieces;  // hidden until placed; their positions are the places
    std::array<HintAnimation*, kArrowCount> arrowHints{};
    HintAnimation* mainHint = nullptr;
    eng::Sprite* dragged = nullptr;  // the piece in the hand, or null
};
