#include "game/levels/roomclean/UnderWaterRoomCleaner.h"

#include <cstdio>
#include <string>

#include "engine/particles/ParticleSystem.h"
#include "engine/storage/FileUtils.h"
#include "game/shell/Globals.h"
#include "game/toolkit/Helpers.h"
#include "game/toolkit/HintAnimation.h"
#include "game/toolkit/HitTest.h"
#include "game/toolkit/RubRule.h"
#include "game/toolkit/ToolSlot.h"

using namespace eng;

namespace {

// How a held tool meets a target.
enum class Hit {
    PointInTarget,  // a point of the tool's box lies in the target's box
    HoldsTarget,    // the tool's box contains the target's position
    BoxesMeet,      // the two boxes meet
};

// The room: the room decoration's furniture at this room's places. Pieces are made in the order
// 8 down to 1 from their first picture; four of them then show another variant.
struct RoomPiece {
    int n;
    Vec2 pos;
    int z;
    const char* picture;  // null: keeps its first picture
};
constexpr RoomPiece kRoom[] = {
    {8, {94, 877}, 1, nullptr},
    {7, {384, 650}, 0, "UWRD_UseItem_7_4.png"},
    {6, {384, 650}, 0, "UWRD_UseItem_6_4.png"},
    {5, {396, 261}, 0, nullptr},
    {4, {458, 915}, 0, nullptr},
    {3, {720, 506}, 0, nullptr},
    {2, {61, 549}, 0, "UWRD_UseItem_2_2.png"},
    {1, {693, 656}, 0, "UWRD_UseItem_1_4.png"},
};

struct Placed {
    const char* picture;
    Vec2 pos;
    int z;
};
constexpr Placed kBinItems[UnderWaterRoomCleaner::kBinItemCount] = {
    {"UWRC_Dustbin_1.png", {716, 216}, 5},         {"UWRC_Dustbin_2.png", {283, 315}, 5},
    {"UWRC_Dustbin_3.png", {271, 419}, 5},         {"UWRC_Dustbin_4.png", {714, 415}, 5},
    {"UWRC_Dustbin_5.png", {513, 398}, 15},        {"UWRC_DurtRedTweezers_1.png", {362, 433}, 5},
    {"UWRC_DurtRedTweezers_2.png", {289, 82}, 5},  {"UWRC_DurtRedTweezers_3.png", {76, 300}, 5},
    {"UWRC_DurtRedTweezers_4.png", {708, 82}, 5},  {"UWRC_DurtRedTweezers_5.png", {504, 116}, 5},
    {"UWRC_DurtRedTweezers_6.png", {697, 339}, 5}, {"UWRC_DurtRedTweezers_7.png", {302, 177}, 5},
};

// What each tool cleans, in the order of its list.
struct Dirt {
    int tool;
    Placed placed;
};
constexpr Dirt kDirt[] = {
    {UnderWaterRoomCleaner::kBroom, {"UWRC_Durt_Flor Drt.png", {384, 169}, 2}},
    {UnderWaterRoomCleaner::kMop, {"UWRC_Durt_Mob_Drt1.png", {201, 191}, 2}},
    {UnderWaterRoomCleaner::kMop, {"UWRC_Durt_Mob_Drt2.png", {568, 106}, 2}},
    {UnderWaterRoomCleaner::kTowel, {"UWRC_Durt_Window.png", {94, 855}, 1}},
    {UnderWaterRoomCleaner::kTowel, {"UWRC_Durt_WallDrt.png", {512, 618}, 1}},
    {UnderWaterRoomCleaner::kCleaner, {"UWRC_Durt_Sofa.png", {118, 585}, 5}},
    {UnderWaterRoomCleaner::kSponge, {"UWRC_DurtClinner_1.png", {71, 524}, 5}},
    {UnderWaterRoomCleaner::kSponge, {"UWRC_DurtClinner_2.png", {712, 553}, 5}},
    {UnderWaterRoomCleaner::kSponge, {"UWRC_DurtClinner_3.png", {143, 662}, 5}},
    {UnderWaterRoomCleaner::kScissors, {"UWRC_Durt_Scissor1.png", {167, 387}, 5}},
    {UnderWaterRoomCleaner::kScissors, {"UWRC_Durt_Scissor2.png", {663, 454}, 5}},
    {UnderWaterRoomCleaner::kScissors, {"UWRC_Durt_Scissor3.png", {203, 717}, 5}},
};

// What each phase of ToolsEntry does: the thumbnail it lights, and its extras.
struct Phase {
    int light;        // the thumbnail to light, or -1
    bool panelRises;  // the tool panel comes up from below the screen
    bool swapRows;    // the first four tools leave their slots to the last two
    bool levelEnds;
};
constexpr Phase kPhases[7] = {
    {UnderWaterRoomCleaner::kMop, false, false, false},       // 0: the floor is swept
    {UnderWaterRoomCleaner::kScissors, false, false, false},  // 1: both puddles are mopped
    {UnderWaterRoomCleaner::kSponge, false, false, false},    // 2: the third tangle is cut
    {UnderWaterRoomCleaner::kCleaner, false, true, false},    // 3: the third stain is gone
    {UnderWaterRoomCleaner::kTowel, false, false, false},     // 4: the furniture is clean
    {-1, false, false, true},                                 // 5: the lamp and the wall shine
    {UnderWaterRoomCleaner::kBroom, true, false, false},      // 6: the rubbish is in the bin
};

constexpr Vec2 kArrowAbove{0, 55};
constexpr Vec2 kFloorArrowAbove{0, 200};  // the floor dust is tall: its arrow stands higher
constexpr Vec2 kTapHandLeft{-20, 0};
constexpr float kFlyOffSeconds = 0.5f;
constexpr float kDoneHold = 2.0f;
constexpr float kNextToolDelay = 1.0f;
constexpr float kCutHold = 3.0f;

std::string roomPicture(int n, int variant) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "UWRD_UseItem_%d_%d.png", n, variant);
    return buf;
}

}  // namespace

// One row per tool, in tool order.
struct UnderWaterRoomCleaner::ToolRow {
    const char* thumb;
    Vec2 slot;         // in the tool panel
    const char* held;  // the picture while held
    Vec2 offset;       // where the held tool hangs from the finger
    Hit hit;
    BoxPoint test;  // for Hit::PointInTarget
    float perMove;  // dirt removed per move
    int below;      // a target is clean when its opacity falls below this
    int emitter;    // the effect of a rub, at most once a throttle period
    float throttle;
    BoxPoint effectAt;  // where the effect shows, on the held tool's box
    const char* sound;
};

const UnderWaterRoomCleaner::ToolRow UnderWaterRoomCleaner::kTools[kToolCount] = {
    {"UWRC_PanelTool_broom.png",
     {160, 101},
     "UWRC_UseTool_broom.png",
     {-50, -75},
     Hit::PointInTarget,
     {0, 0, {67, 19}},
     -1,
     20,
     kDust,
     0.8f,
     {0, 0, {67, 19}},
     "Classroom_broom stick.mp3"},
    {"UWRC_PanelTool_Mob.png",
     {311, 101},
     "UWRC_UseTool_Mob.png",
     {0, 0},
     Hit::PointInTarget,
     {0.5f, 0, {0, 0}},
     -2,
     30,
     kMopWater,
     0.8f,
     {0.5f, 0, {0, 0}},
     "Classroom_mop.mp3"},
    {"UWRC_PanelTool_scissors_open.png",
     {462, 102},
     "UWRC_UseTool_scissors_open.png",
     {0, 50},
     Hit::BoxesMeet,
     box::kCentre,
     0,
     0,
     kEmitterCount,
     0,
     box::kCentre,
     nullptr},
    {"UWRC_PanelTool_sponge.png",
     {613, 101},
     "UWRC_UseTool_sponge.png",
     {0, 50},
     Hit::HoldsTarget,
     box::kCentre,
     -3,
     30,
     kWater,
     0.5f,
     {0.5f, 0.5f, {0, 20}},
     "Classroom_towel clean.mp3"},
    {"UWRC_PanelTool_Drt_cliner.png",
     {160, 101},
     "UWRC_UseTool_Drt_cliner.png",
     {0, 50},
     Hit::HoldsTarget,
     box::kCentre,
     -1.5f,
     30,
     kWater,
     0.5f,
     {0.5f, 0.5f, {0, 20}},
     "Classroom_towel clean.mp3"},
    {"UWRC_PanelTool_towel.png",
     {311, 101},
     "UWRC_UseTool_towel.png",
     {0, 50},
     Hit::BoxesMeet,
     box::kCentre,
     -3,
     30,
     kWater,
     0.5f,
     box::kCentre,
     "Classroom_towel clean.mp3"},
};

Scene* UnderWaterRoomCleaner::createScene() { return makeScene<UnderWaterRoomCleaner>(); }

bool UnderWaterRoomCleaner::init() {
    if (!LevelFrame::init()) return false;
    shiftUp();
    setUpLevel({.family = InputFamily::B, .panelZ = 100000, .bubbles = false});
    buildRoom();
    buildDirt();
    buildToolPanel();
    SetupDustbin();
    after(1.0f, [this] { ViewStart(); });
    buildEffects();
    for (auto& hint : arrowHints) hint = addHint(this, 1000);
    mainHint = addHint(toolPanel, 1000);
    dustbin.bindHints({arrowHints.begin(), arrowHints.end()}, mainHint);
    ShowHint(kBinCounter);
    setTag(kLayerTag);
    return true;
}

void UnderWaterRoomCleaner::buildRoom() {
    for (const RoomPiece& piece : kRoom) {
        const std::string first = roomPicture(piece.n, 0);
        Sprite* sprite = createSprite(
            this, FileUtils::instance().assetExists(first) ? first : roomPicture(piece.n, 1), {0, 0}, 0);
        sprite->setPosition(piece.pos);
        if (piece.picture) sprite->setTexture(piece.picture);
        sprite->setLocalZOrder(piece.z);
    }
}

void UnderWaterRoomCleaner::buildDirt() {
    for (const Placed& item : kBinItems)
        binItems.push_back(createSprite(this, item.picture, item.pos, item.z));
    for (const Dirt& dirt : kDirt)
        targets[dirt.tool].push_back(createSprite(this, dirt.placed.picture, dirt.placed.pos, dirt.placed.z));
    progress.fill(0);
}

void UnderWaterRoomCleaner::buildToolPanel() {
    toolPanel = Layer::create();
    toolPanel->setPosition(0, HeightAdjust / -1.1f - kPanelRise);
    addChild(toolPanel, 15);
    createSprite(toolPanel, "UWRD_MainPanle.png", {384, 116}, 15);
    for (int n = 0; n < kToolCount; ++n) {
        Sprite* thumb = createSprite(toolPanel, kTools[n].thumb, kTools[n].slot, 15);
        const Size s = thumb->getContentSize();
        createSprite(thumb, "UWRC_PanelTool_Icon.png", {s.width / 2, s.height / 2}, -1);
        ToolSlot::dim(thumb);
        ToolSlot::park(thumb);
        thumbnails[n] = thumb;
    }
    ToolSlot::light(thumbnails[kBroom].get());
    for (int n = kBroom; n <= kSponge; ++n) thumbnails[n]->setScale(1);
}

void UnderWaterRoomCleaner::buildEffects() {
    const char* files[kEmitterCount] = {"Classroom_GarageDust.plist", "Classroom_MopMoveParticleWater.plist",
                                        "Classroom_MopWaterParticle.plist"};
    for (int e = 0; e < kEmitterCount; ++e) {
        ParticleSystem* emitter = ParticleSystem::create(files[e]);
        emitter->setPosition(0, 0);
        emitter->stopSystem();
        addChild(emitter, 50);
        emitters[e] = emitter;
    }
    emitters[kWater]->setScale(1.2f);
}

void UnderWaterRoomCleaner::ViewStart() { EnterDustbin(0.2f); }

// ---------------------------------------------------------------- touches

bool UnderWaterRoomCleaner::onTouchBegan(Touch* touch) {
    storeTouch(touch);
    // While something is in the hand a new finger picks nothing: a second pick would leave the
    // first copy behind for good.
    if (dragged.isHolding() || dustbin.isDragging()) return true;
    if (dustbin.touchBegan(touchPoint)) return true;
    pickTool();
    return true;
}

void UnderWaterRoomCleaner::onTouchMoved(Touch* touch) {
    storeTouch(touch);
    if (dustbin.touchMoved(touchPoint)) return;
    if (!dragged.isHolding()) return;
    dragged.follow(touchPoint);
    const int tool = dragged.step();
    if (tool == kScissors) {
        tryCut();
    } else {
        rubTargets(tool);
    }
}

void UnderWaterRoomCleaner::onTouchEnded(Touch* touch) {
    storeTouch(touch);
    dustbin.touchEnded();
    if (dragged.isHolding()) dropTool();
    logTouchPointPadded();
}

void UnderWaterRoomCleaner::pickTool() {
    std::array<Sprite*, kToolCount> slots{};
    for (int n = 0; n < kToolCount; ++n) slots[n] = thumbnails[n].get();
    const int n = ToolSlot::pick(slots, convertToWorldSpace(touchPoint));
    if (n < 0) return;
    slots[n]->setOpacity(0);
    dragged.pick({.parent = this,
                  .slot = slots[n],
                  .step = n,
                  .touch = touchPoint,
                  .held = kTools[n].held,
                  .offset = kTools[n].offset});
    mainHint->HideHint();
    ShowHint(n);
    TapSound();
}

// Lifted before its list is done: the tool goes back to its slot; what it cleaned stays clean.
void UnderWaterRoomCleaner::dropTool() {
    Sprite* slot = dragged.slot();
    HideAllHint();
    tapHandAt(slot->getPosition() + kTapHandLeft);
    dragged.dropBack();
    ToolSlot::light(slot);
}

// ---------------------------------------------------------------- rubbing tools

bool UnderWaterRoomCleaner::toolHits(const ToolRow& row, const Node* tool, const Node* target) const {
    switch (row.hit) {
        case Hit::PointInTarget:
            return boxContains(target, boxPoint(tool, row.test));
        case Hit::HoldsTarget:
            return boxContains(tool, worldPosition(target));
        case Hit::BoxesMeet:
            return boxesMeet(tool, target);
    }
    return false;
}

// Every target of the tool is tested on every move, so one stroke can clean several.
void UnderWaterRoomCleaner::rubTargets(int tool) {
    const ToolRow& row = kTools[tool];
    for (const RefPtr<Sprite>& target : targets[tool]) {
        if (target->getOpacity() == 0 || !toolHits(row, dragged.sprite(), target.get())) continue;
        target->setOpacity(stepOpacity(target->getOpacity(), row.perMove));
        rubEffect(row);
        if (target->getOpacity() >= row.below) continue;
        targetCleaned(tool, target.get());
        if (++progress[tool] == static_cast<int>(targets[tool].size())) {
            toolDone(tool);
            return;
        }
    }
}

// The dust, the drops or the bubbles, and the rub sound, at most once a throttle period: the
// emitter's own delay is the throttle.
void UnderWaterRoomCleaner::rubEffect(const ToolRow& row) {
    ParticleSystem* emitter = emitters[row.emitter];
    if (emitter->getNumberOfRunningActions() > 0) return;
    emitter->runAction(DelayTime::create(row.throttle));
    emitter->setPosition(convertToNodeSpace(boxPoint(dragged.sprite(), row.effectAt)));
    emitter->resetSystem();
    PlaySound(row.sound);
}

void UnderWaterRoomCleaner::targetCleaned(int tool, Sprite* target) {
    burstAt(target->getPosition(), 1000);
    praise();
    target->setOpacity(0);
    HideAllHint();
    ShowHint(tool);
}

// The tool's last target is clean: it flies off and the next tool comes a second later.
void UnderWaterRoomCleaner::toolDone(int tool) {
    logDone();
    HoldTouchOFF(kDoneHold);
    dragged.flyOff({1000, 0}, kFlyOffSeconds);
    after(kNextToolDelay, [this, tool] { ToolsEntry(tool); });
}

// ---------------------------------------------------------------- scissors

void UnderWaterRoomCleaner::tryCut() {
    const ToolRow& row = kTools[kScissors];
    for (const RefPtr<Sprite>& target : targets[kScissors]) {
        if (target->getOpacity() == 255 && toolHits(row, dragged.sprite(), target.get())) {
            cut(target.get());
            return;
        }
    }
}

// The scissors leave the hand and snip round the tangle by themselves; the tangle falls and the
// scissors go back to the panel (unless it was the last tangle).
void UnderWaterRoomCleaner::cut(Sprite* target) {
    target->setOpacity(254);
    HoldTouchOFF(kCutHold);
    HideArrowAllHint();
    const bool last = ++progress[kScissors] == static_cast<int>(targets[kScissors].size());
    if (last) {
        logDone();
        HoldTouchOFF(kCutHold);
        after(kCutHold, [this] { ToolsEntry(kScissors); });
    }
    // The held scissors leave the hand and snip on their own; they remove themselves at the end.
    Sprite* scissors = dragged.letGo();
    Action* snip = Sequence::create({DelayTime::create(0.2f), CallFunc::create([scissors] {
                                         scissors->setTexture("UWRC_UseTool_scissors_close.png");
                                         PlaySound("scissor cut.mp3");
                                     }),
                                     DelayTime::create(0.2f), CallFunc::create([scissors] {
                                         scissors->setTexture("UWRC_UseTool_scissors_open.png");
                                     })});
    scissors->runAction(Repeat::create(snip, 5));
    const Vec2 at = target->getPosition();
    scissors->runAction(Sequence::create(
        {MoveTo::create(0.3f, at + Vec2{60, -55}), MoveBy::create(0.6f, {-30, 30}),
         MoveBy::create(0.6f, {60, -60}), MoveBy::create(0.3f, {-30, 30}),
         CallFunc::create([this, target, last] { cutFinished(target, last); }), RemoveSelf::create()}));
}

void UnderWaterRoomCleaner::cutFinished(Sprite* target, bool last) {
    target->runAction(MoveBy::create(0.9f, {0, -800}));
    if (!last) {
        Sprite* slot = thumbnails[kScissors].get();
        tapHandAt(slot->getPosition());
        ToolSlot::giveBack(slot);
        ToolSlot::light(slot);
    }
    burstAt(target->getPosition(), 100);
    praise();
}

// ---------------------------------------------------------------- phases and hints

void UnderWaterRoomCleaner::ToolsEntry(int phase) {
    if (phase < 0 || phase >= static_cast<int>(std::size(kPhases))) return;
    const Phase& p = kPhases[phase];
    if (p.panelRises) {
        PlaySound("panel_come.mp3");
        toolPanel->runAction(MoveBy::create(0.5f, {0, static_cast<float>(kPanelRise)}));
    }
    if (p.swapRows) {
        for (int n = kBroom; n <= kSponge; ++n) thumbnails[n]->runAction(ScaleTo::create(0.3f, 0));
        for (int n = kCleaner; n <= kTowel; ++n) thumbnails[n]->runAction(ScaleTo::create(0.5f, 1));
    }
    if (p.light >= 0) lightThumbnail(p.light);
    if (p.levelEnds) levelComplete(100);
}

void UnderWaterRoomCleaner::lightThumbnail(int tool) {
    Sprite* slot = thumbnails[tool].get();
    slot->runAction(Sequence::create({FadeTo::create(0.5f, ToolSlot::kLit), CallFunc::create([this, slot] {
                                          tapHandAt(slot->getPosition() + kTapHandLeft);
                                      })}));
}

void UnderWaterRoomCleaner::tapHandAt(Vec2 panelPoint) { mainHint->ShowTapHintHand(panelPoint, 0, 0); }

void UnderWaterRoomCleaner::ShowHint(int tool) {
    auto arrows = [this](const std::vector<RefPtr<Sprite>>& items, Vec2 above, auto shows) {
        for (size_t i = 0; i < items.size() && i < arrowHints.size(); ++i)
            if (shows(items[i].get())) arrowHints[i]->ShowArrowHint(items[i]->getPosition() + above, 0, 0, 0);
    };
    auto dirty = [](const Sprite* s) { return s->getOpacity() != 0; };
    if (tool == kBinCounter) {
        arrows(binItems, kArrowAbove, [](const Sprite* s) { return s->isVisible(); });
    } else if (tool == kScissors) {
        arrows(targets[kScissors], kArrowAbove, [](const Sprite* s) { return s->getOpacity() == 255; });
    } else if (tool >= 0 && tool < kToolCount) {
        arrows(targets[tool], tool == kBroom ? kFloorArrowAbove : kArrowAbove, dirty);
    }
}

void UnderWaterRoomCleaner::HideArrowAllHint() {
    for (HintAnimation* hint : arrowHints) hint->HideArrowHint();
}

void UnderWaterRoomCleaner::HideAllHint() {
    HideArrowAllHint();
    mainHint->HideHint();
    mainHint->HideArrowHint();
}

// ---------------------------------------------------------------- the dustbin

// The bin stands at the bottom left, in front of everything; the rubbish is dropped into it one
// piece at a time, and the twelfth brings the tool panel up (ToolsEntry(6)).
void UnderWaterRoomCleaner::SetupDustbin() {
    std::vector<Sprite*> items;
    for (const RefPtr<Sprite>& item : binItems) items.push_back(item.get());
    dustbin.SetupDustbin(*DustbinRules::forLevel(8),
                         {.scene = this,
                          .items = std::move(items),
                          .arrows = {},  // bound by bindHints once the hints exist
                          .mainHint = nullptr,
                          .dropCounter = &progress[kBinCounter],
                          .hideAllHint = [this] { HideAllHint(); },
                          .toolsEntry = [this](int phase) { ToolsEntry(phase); }});
}

float UnderWaterRoomCleaner::EnterDustbin(float delay) { return dustbin.EnterDustbin(delay); }

float UnderWaterRoomCleaner::ExitDustbin(float delay) { return dustbin.ExitDustbin(delay); }

void UnderWaterRoomCleaner::ItemDropInDustBin(Node* node) { dustbin.ItemDropInDustBin(node); }
