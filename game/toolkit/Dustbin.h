// The dustbin of the tail care and room cleaning levels: loose items lying in the scene are
// dragged one at a time into a bin that slides in from the edge of the screen; each item that
// reaches the opening jumps in with a full turn, and when all are in the bin slides out again and
// the scene moves on to its next tool.
//
// A level keeps one Dustbin as a plain member and forwards its own SetupDustbin, EnterDustbin,
// ExitDustbin and ItemDropInDustBin to it; its touch handlers call touchBegan / touchMoved /
// touchEnded before their tool handling. What differs between the two levels is one row of the
// table below (DustbinRules::forLevel).
//
//     dustbin.SetupDustbin(*DustbinRules::forLevel(6),
//                          {.scene = this, .items = binItems, .arrows = arrowHints, .mainHint = mainHint,
//                           .dropCounter = &progress[7], .hideAllHint = [this] { HideAllHint(); },
//                           .toolsEntry = [this](int phase) { ToolsEntry(phase); }});
//
// The scene owns the bin, the items and the copies (all children of the scene layer); the Dustbin
// only points at them. A dropped copy stays parked far off screen; a released copy is removed.
#pragma once

#include <functional>
#include <vector>

#include "engine/Engine.h"

class HintAnimation;
class SceneFrame;

// One level's dustbin.
struct DustbinRules {
    int level = 0;
    eng::Vec2 in;                       // where the bin stands
    eng::Vec2 out;                      // where it waits, off screen
    int z = 10;                         // its z in the scene layer
    float dropLift = 0;                 // drop point: the top centre of the bin's box, this much higher
    bool pickNeedsFullOpacity = false;  // items are pickable only at opacity 255 (raised by EnterDustbin)
    bool enterLightsItems = false;      // EnterDustbin shows the items' arrows and makes them pickable
    int phaseAfterLastDrop = 0;         // the scene's ToolsEntry after the last item

    // The row of a level (6 or 8), or null.
    static const DustbinRules* forLevel(int level);
};

class Dustbin {
public:
    static constexpr const char* kBinPicture = "UWRC_Dustbin_trash.png";
    static constexpr const char* kBinFrontPicture = "UWRC_Dustbin_trash_up.png";
    static constexpr const char* kThrowSound = "Classroom_dustbin throw.mp3";
    static constexpr int kInUseTag = 10;
    static constexpr float kDropRadius = 20;
    static constexpr eng::Vec2 kCopyOffset{0, 50};   // the copy sits above the finger
    static constexpr eng::Vec2 kArrowOffset{0, 55};  // an item's arrow, above it
    static constexpr eng::Vec2 kDropArrowOffset{0, 30};
    static constexpr eng::Vec2 kParked{100000, 100000};  // where a dropped item stays

    // What of the scene the bin works with. Items, arrows and the main hint are copied as
    // pointers: create them before SetupDustbin, or hand the hints over later with bindHints.
    struct Binding {
        SceneFrame* scene = nullptr;          // parent of the bin and the copies; holds input off
        std::vector<eng::Sprite*> items;      // retained by the scene; index = arrow index
        std::vector<HintAnimation*> arrows;   // arrow hint i marks item i
        HintAnimation* mainHint = nullptr;    // marks the drop point (in its own parent's space)
        int* dropCounter = nullptr;           // the scene's progress counter (own count when null)
        std::function<void()> hideAllHint;    // the scene's HideAllHint
        std::function<void(int)> toolsEntry;  // the scene's ToolsEntry
    };

    // Creates the bin at its in-position, measures the drop point and parks the bin off screen.
    void SetupDustbin(const DustbinRules& rules, Binding binding);
    // The arrow hints and the main hint, for a scene that creates them after its bin (until then
    // the bin shows no hints).
    void bindHints(std::vector<HintAnimation*> arrows, HintAnimation* mainHint);
    // Slides the bin in after delay seconds; returns when it stands (delay + 0.5).
    float EnterDustbin(float delay);
    // Slides the bin out after delay seconds; returns when it is gone (delay + 0.5).
    float ExitDustbin(float delay);
    // The drop: a jump into the opening with a full turn, then the node is parked out of sight.
    void ItemDropInDustBin(eng::Node* node);

    // Touch began (touch point in the scene layer's space): picks the first pickable item under
    // the finger. Nothing is picked while an item is already in the hand. Returns whether it picked.
    bool touchBegan(eng::Vec2 touch);
    // Touch moved: while an item is dragged it follows the finger and may drop. Returns whether
    // the move belonged to the bin (the scene then does nothing else with it).
    bool touchMoved(eng::Vec2 touch);
    // Touch ended or cancelled: a dragged item goes back to its place. Returns whether one did.
    bool touchEnded();

    // Arrow i over every visible item i.
    void showItemArrows();
    // Whether item i can be picked now.
    bool isPickable(const eng::Sprite* item) const;

    bool isDragging() const { return dragged_ != nullptr; }
    eng::Sprite* dragged() const { return dragged_; }
    eng::Sprite* bin() const { return bin_; }
    eng::Vec2 dropPoint() const { return dropPoint_; }
    int dropped() const { return *counter_; }
    const DustbinRules& rules() const { return rules_; }

private:
    void drop();
    void finish();
    bool meetsDropCircle(const eng::Node* node) const;

    DustbinRules rules_;
    Binding b_;
    eng::Sprite* bin_ = nullptr;
    eng::Sprite* dragged_ = nullptr;  // the copy in the hand, a child of the scene; null otherwise
    eng::Vec2 dropPoint_;
    int ownCount_ = 0;
    int* counter_ = &ownCount_;
};
