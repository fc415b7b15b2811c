// The hair salon's tables: the tools on the tray, the dye swatches, and what each tool's strokes
// do to the hair.
#pragma once

#include <array>

#include "engine/Engine.h"
#include "game/toolkit/RubRule.h"

namespace salon {

constexpr int kToolCount = 16;
constexpr int kColourTool = 4;
constexpr int kDryer = 5;
constexpr int kSpray = 6;
constexpr int kScissors = 3;
constexpr int kFirstSwatch = 7;
constexpr bool isSwatch(int tool) { return tool >= kFirstSwatch && tool < kToolCount; }

struct ToolRow {
    const char* picture;
    eng::Vec2 pos;     // in the tool panel
    const char* held;  // the picture while dragged, or null to keep the tool's own
};

// Tools 0 to 2 care for the hair, 3 cuts it, 4 opens the dyes, 5 dries and 6 sprays.
constexpr ToolRow kTools[kFirstSwatch] = {
    {"HS_Tool_1.png", {131, 122}, nullptr},
    {"HS_Tool_2.png", {398, 128}, nullptr},
    {"HS_Tool_3.png", {645, 135}, nullptr},
    {"HS_Tool_scissors.png", {118, 108}, "UWRC_UseTool_scissors_open.png"},
    {"HS_Tool_Hair Colors.png", {329, 161}, nullptr},
    {"HS_Tool_Hair Dray.png", {514, 143}, "HS_Tool_Hair Dray2.png"},
    {"HS_Tool_Hair Grow.png", {694, 173}, nullptr},
};
constexpr const char* kSwatchPicture = "S_PanelTool3.png";
// Swatch i stands at (50 + 80 i, 150), i from 0.
constexpr eng::Vec2 swatchPosition(int i) { return {50.0f + 80.0f * static_cast<float>(i), 150}; }
constexpr eng::Color3B kSwatchColours[kToolCount - kFirstSwatch] = {
    {86, 233, 97},   {218, 57, 57},   {218, 57, 163},  {239, 103, 255}, {173, 144, 255},
    {144, 141, 255}, {146, 255, 243}, {111, 220, 144}, {241, 191, 132},
};

// The hair: the main picture, the three care stages and the dyed set.
enum class Hair { Main, Set3, Set2, Set1, Colour };
constexpr int kHairSetCount = 5;
constexpr eng::Vec2 kHairPosition{380, 768};
constexpr eng::Color3B kYellow{255, 255, 0};

struct HairPictures {
    Hair set;
    const char* back;
    const char* left;  // null for the main hair, a single picture
    const char* right;
};
// In creation order: the main hair, then the sets from the last stage to the dye.
constexpr HairPictures kHairPictures[kHairSetCount] = {
    {Hair::Main, "HS_Hair_Main_4.png", nullptr, nullptr},
    {Hair::Set3, "HS_Hair_Back_3_4.png", "HS_Hair_Front_3_L4.png", "HS_Hair_Front_3_R4.png"},
    {Hair::Set2, "HS_Hair_Back_2_4.png", "HS_Hair_Front_2_L4.png", "HS_Hair_Front_2_R4.png"},
    {Hair::Set1, "HS_Hair_Back_1_4.png", "HS_Hair_Front_1_L4.png", "HS_Hair_Front_1_R4.png"},
    {Hair::Colour, "HS_Hair_Back_2_3.png", "HS_Hair_Front_2_L3.png", "HS_Hair_Front_2_R3.png"},
};
// The cut hair that hair set 2 shows once the care is done, and the finished hairdo.
constexpr HairPictures kCutHair = kHairPictures[4];
constexpr const char* kFinishedHair = "HS_Hair_Main_3.png";

enum class StrokeSound {
    None,
    Butter,    // "butter apply .mp3", at most every 1.26 s (the main hair is the clock)
    Snip,      // the scissors snip, at most every 0.58 s (the main hair is the clock)
    Spray,     // "spray short 2.mp3", at most every 1.0 s (the level is the clock)
    DyeSpray,  // "spray short 2.mp3", kept to stop it, at most every 0.94 s (the level is the clock)
};

struct SetOpacity {
    Hair set;
    int opacity;
};

// What the strokes of one tool do. A stroke is a touch move with the dragged tool's position in
// the target's box and the target not yet at `untouched`; it moves `from` by fromStep and `to` by
// toStep. The spray counts on the main hair's tag instead (see `counts`).
struct PhaseRule {
    Hair target;    // its back picture is the one the tool must be over
    int untouched;  // a stroke needs the target's opacity (or the count) to differ from this...
    bool counts;    // ...or, for the spray, the main hair's tag to be at most 249
    Hair from;
    int fromStep;
    Hair to;
    int toStep;
    StrokeSound sound;
    RubEnd end;
    int threshold;
    std::array<SetOpacity, 3> finals;  // set in this order when the phase ends
    int finalCount;
    float hold;  // input held off this long when the phase ends
};

constexpr int kSprayCountLimit = 249;
constexpr int kSprayDone = 91;

// Row by dragged tool: 0 to 6 (4 is never dragged), then the swatches' row.
// clang-format off
constexpr PhaseRule kPhases[8] = {
    // target     untouched counts  from        step  to           step  sound                 end              at   set when done                                                 hold
    {Hair::Main,   0,   false, Hair::Main,   -1, Hair::Set3,   +1, StrokeSound::Butter,   RubEnd::AtMost,    4, {{{Hair::Main, 0}, {Hair::Set3, 255}}},                     2, 3.0f},
    {Hair::Set3,   0,   false, Hair::Set3,   -1, Hair::Set2,   +1, StrokeSound::Butter,   RubEnd::AtMost,    4, {{{Hair::Main, 0}, {Hair::Set3, 0}, {Hair::Set2, 255}}},    3, 2.0f},
    {Hair::Set2,   0,   false, Hair::Set2,   -1, Hair::Set1,   +1, StrokeSound::Butter,   RubEnd::AtMost,    4, {{{Hair::Main, 0}, {Hair::Set2, 0}, {Hair::Set1, 255}}},    3, 2.0f},
    {Hair::Set2,   255, false, Hair::Set2,   +1, Hair::Set1,   -1, StrokeSound::Snip,     RubEnd::AtLeast, 251, {{{Hair::Main, 0}, {Hair::Set2, 255}, {Hair::Set1, 0}}},    3, 2.0f},
    {},  // the colour tool is tapped, never dragged
    // The dryer brings the main hair back twice as fast as the dye fades: it is full after 128
    // strokes and stays so while the dyed set goes on fading. Its last row ends at 255.
    {Hair::Colour, 0,   false, Hair::Colour, -1, Hair::Main,   +2, StrokeSound::None,     RubEnd::AtMost,    4, {{{Hair::Main, 0}, {Hair::Colour, 0}, {Hair::Main, 255}}}, 3, 2.0f},
    {Hair::Main,   0,   true,  Hair::Main,    0, Hair::Main,    0, StrokeSound::Spray,    RubEnd::AtLeast, kSprayDone, {},                                                 0, 2.0f},
    {Hair::Set2,   0,   false, Hair::Set2,   -1, Hair::Colour, +1, StrokeSound::DyeSpray, RubEnd::AtMost,    9, {{{Hair::Set2, 0}, {Hair::Colour, 255}}},                   2, 2.0f},
};
// clang-format on
constexpr const PhaseRule& phaseOf(int tool) { return kPhases[isSwatch(tool) ? 7 : tool]; }

}  // namespace salon
