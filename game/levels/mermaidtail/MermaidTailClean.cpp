/*
 * Builds the tail scene, routes touches to the dustbin or the tool in the hand, and moves the
 * level from one tool to the next. A touch on a thumbnail picks a copy of the tool, each move
 * drags it and runs that tool's act, and a finished job calls ToolsEntry, whose table row changes
 * the panel and lights the next tool. Opacity doubles as state: 255 means untouched, and 254 looks
 * the same but takes a sprite out of the hit test. The target lists, the arrows and the tool
 * numbers are matched by index, so their orders have to agree.
 */
#include "game/levels/mermaidtail/MermaidTailClean.h"

#include "game/screens/SettingPanel.h"
#include "game/shell/Globals.h"
#include "game/toolkit/Helpers.h"
#include "game/toolkit/HintAnimation.h"
#include "game/toolkit/HitTest.h"
#include "game/toolkit/ToolSlot.h"

using namespace eng;

namespace {

struct Placed {
    const char* file;
    Vec2 pos;
};

// What lies on the tail, in list order.
constexpr Placed kBinItems[] = {{"MTC_Injury_1_1.png", {348, 351}},
                                {"MTC_Injury_1_2.png", {107, 537}},
                                {"MTC_Injury_1_3.png", {519, 842}}};
// The shards share one picture, mirrored left to right for all three, so a row needs just the
// place and the vertical flip.
constexpr struct {
    Vec2 pos;
    bool flipY;
} kShards[] = {{{416, 460}, true}, {{221, 514}, false}, {{303, 1038}, false}};
constexpr Placed kSprayTargets[] = {{"MTC_Injury_Gems_1.png", {487, 1057}},
                                    {"MTC_Injury_Gems_2.png", {396, 794}},
                                    {"MTC_Injury_Gems_3.png", {165, 435}},
                                    {"MTC_Injury_Gems_4.png", {512, 604}}};
// Order matters where boxes overlap: firstTargetHit takes the earliest row that is still at 255.
constexpr Placed kMaskTargets[] = {
    {"MTC_Injury_4_3.png", {143, 511}},           {"MTC_Injury_4_2.png", {287, 328}},
    {"MTC_Injury_4_1.png", {499, 873}},           {"MTC_Injury_Glass_Glass0.png", {437, 996}},
    {"MTC_Injury_Glass_Glass0.png", {328, 1013}}, {"MTC_Injury_Glass_Glass0.png", {238, 486}}};
constexpr Placed kRubTargets[] = {{"MTC_Injury_2_1.png", {121, 287}},
                                  {"MTC_Injury_2_2.png", {525, 662}},
                                  {"MTC_Injury_2_3.png", {366, 871}},
                                  {"MTC_Injury_2_4.png", {374, 1023}}};
constexpr Placed kCreamTargets[] = {{"MTC_Injury_3_1.png", {459, 752}},
                                    {"MTC_Injury_3_2.png", {493, 1019}},
                                    {"MTC_Injury_3_3.png", {300, 415}},
                                    {"MTC_Injury_3_4.png", {328, 944}}};
constexpr float kShardScale = 0.6f;

// The tools: the thumbnail in its slot and the picture while held. Tools 4 to 6 share the slots
// of 0 to 2 and come in when the jigsaw is solved.
constexpr struct {
    const char* thumb;
    Vec2 slot;
    const char* held;
} kTools[MermaidTailClean::kToolCount] = {
    {"MTC_Thumb_Scissor.png", {160, 101}, "MTC_Use_scissors_open.png"},
    {"MTC_Thumb_Tweezers.png", {311, 101}, "MTC_Use_tweezers_open.png"},
    {"MTC_Thumb_germs-spray.png", {462, 102}, "MTC_Use_germs spray.png"},
    {"MTC_Thumb_ear_xray.png", {613, 101}, "MTC_Use_Xray.png"},
    {"MTC_Thumb_tube.png", {160, 101}, "MTC_Use_rashCreamInUse-1.png"},
    {"MTC_Thumb_Medicine.png", {311, 101}, "MTC_Use_cottonBall.png"},
    {"MTC_Thumb_baoshi4_mask.png", {462, 102}, "MTC_Use_baoshi4_mask.png"},
};
constexpr const char* kThumbBacking = "MTC_Thumb_Icon.png";
constexpr Vec2 kNetPos{385, 717};
constexpr Vec2 kHeldOffset{0, 50};
constexpr int kToolZ = 100;
constexpr float kTapHandShift = -20;  // the tap hand on a tool that lights up stands 20 to its left

// One row per phase of ToolsEntry: the thumbnail dimmed and the one lit (-1: none), a panel
// move, and the few phases that do more.
constexpr struct {
    // Both columns are indexes into thumbnails, so they follow the order of kTools. Phase 1 dims
    // the tweezers (1) and lights the spray (2).
    int dim;
    int light;
    // The move is relative. Phase 0 takes the panel down by 500 to make way for the dustbin and
    // phase 7 brings it up by 500, so it ends where it began; changing one value means changing
    // the other.
    float panelMove;  // (0, panelMove) in 0.5 s with the panel sound; 0: the panel stays
    bool dustbinIn;
    bool secondRow;
    bool levelEnd;
} kPhases[] = {
    /* 0 net cut   */ {0, -1, -500, true, false, false},
    /* 1 glass     */ {1, 2, 0, false, false, false},
    /* 2 germs     */ {2, 3, 0, false, false, false},
    /* 3 jigsaw    */ {-1, 4, 0, false, true, false},
    /* 4 cream     */ {4, 5, 0, false, false, false},
    /* 5 stains    */ {5, 6, 0, false, false, false},
    /* 6 mask      */ {6, -1, 0, false, false, true},
    /* 7 rubbish   */ {-1, 1, 500, false, false, false},
};

// What still needs an arrow: Visible asks isVisible, Full asks for opacity 255, and NotClear
// accepts anything above 0, which keeps the arrow on a half-wiped stain. Point ignores the lists.
enum class HintTest { Visible, Full, NotClear, Point };
// One row per ShowHint argument: which list gets arrows (or the one point), and the arrow's lift.
struct HintRow {
    // A pointer to member rather than to a list, so one static table serves whichever scene calls
    // ShowHint. It is null for Point rows, which must be handled before it is used.
    std::vector<Sprite*> MermaidTailClean::*list;
    HintTest test;
    Vec2 offsetOrPoint;
};

}  // namespace

Scene* MermaidTailClean::createScene() {
    Scene* scene = Scene::create();
    // If the layer can't be made, the caller still gets a scene, just an empty one.
    if (MermaidTailClean* layer = create()) scene->addChild(layer);
    return scene;
}

MermaidTailClean* MermaidTailClean::create() { return makeLayer<MermaidTailClean>(); }

MermaidTailClean::~MermaidTailClean() {
    // Gives back the one retain each sprite got in addTarget or createToolPanel. The net is not in
    // these lists because it was not retained.
    for (auto* list :
         {&binItems, &glassShards, &sprayTargets, &maskTargets, &rubTargets, &creamTargets, &thumbnails}) {
        for (Sprite* s : *list) s->release();
    }
}

bool MermaidTailClean::init() {
    if (!LevelFrame::init()) return false;
    shiftUp();
    background = setUpLevel({.family = InputFamily::B, .panelZ = 100000, .background = "MTC_BG.png"});
    createSprite(this, "MTC_Chara.png", {384, 650});
    createTargets();
    createToolPanel();
    // The hints come before the dustbin, which points at them.
    createHints();
    SetupDustbin();
    setTag(kLayerTag);
    // The level opens with the tap hand on the scissors, the one thumbnail lit so far.
    mainHint->ShowTapHintHand(thumbnailInScene(0) + Vec2(kTapHandShift, 0), 0, 0);
    return true;
}

Sprite* MermaidTailClean::addTarget(std::vector<Sprite*>& list, const char* file, Vec2 pos, int z) {
    Sprite* s = createSprite(this, file, pos, z);
    // The extra reference keeps the pointer in the list valid even if the sprite leaves the scene.
    // The destructor releases everything in the lists, so a sprite added by another route must be
    // retained too.
    s->retain();
    list.push_back(s);
    return s;
}

void MermaidTailClean::createTargets() {
    // The rubbish waits at 254 (not pickable) until the dustbin comes in.
    for (const Placed& p : kBinItems) addTarget(binItems, p.file, p.pos, 5)->setOpacity(254);
    for (const auto& shard : kShards) {
        Sprite* s = addTarget(glassShards, "MTC_Injury_Glass_Glass.png", shard.pos, 5);
        s->setFlippedX(true);
        s->setFlippedY(shard.flipY);
        s->setScale(kShardScale);
    }
    for (const Placed& p : kSprayTargets) addTarget(sprayTargets, p.file, p.pos, 5);
    for (const Placed& p : kMaskTargets) addTarget(maskTargets, p.file, p.pos, 4);
    for (const Placed& p : kRubTargets) addTarget(rubTargets, p.file, p.pos, 4);
    for (const Placed& p : kCreamTargets) addTarget(creamTargets, p.file, p.pos, 4);
    net = createSprite(this, "MTC_Net_1.png", kNetPos, 10);
}

// Fills thumbnails in tool order. Every thumbnail is first dimmed and parked, then the first row
// is brought to full scale and the scissors are lit; tools 4 to 6 stay parked until phase 3 scales
// them up.
void MermaidTailClean::createToolPanel() {
    toolPanel = Layer::create();
    toolPanel->setPosition(0, HeightAdjust / -1.1f);
    addChild(toolPanel, 15);
    createSprite(toolPanel, "UWRD_MainPanle.png", {384, 116}, 15);
    for (const auto& tool : kTools) {
        Sprite* thumb = createSprite(toolPanel, tool.thumb, tool.slot, 15);
        thumb->retain();
        thumbnails.push_back(thumb);
        Size size = thumb->getContentSize();
        // A child at z -1 is drawn behind its parent, and half the parent's size centres it: a 100
        // by 80 thumbnail has its backing at (50, 40).
        createSprite(thumb, kThumbBacking, {size.width / 2, size.height / 2}, -1);
        ToolSlot::dim(thumb);
        ToolSlot::park(thumb);
    }
    ToolSlot::light(thumbnails[0]);
    for (int i = 0; i < 4; ++i) thumbnails[i]->setScale(1);
}

void MermaidTailClean::createHints() {
    // The loop variable is a reference to the pointer, so the assignment fills the member array
    // itself.
    for (HintAnimation*& arrow : arrowHints) arrow = addHint(this, 1000);
    mainHint = addHint(this, 1000);
}

// The dustbin keeps its count in progress[7] and calls back into this scene through the lambdas.
// It is a member of the scene, so it goes away together with what they point to.
void MermaidTailClean::SetupDustbin() {
    dustbin.SetupDustbin(*DustbinRules::forLevel(6),
                         {.scene = this,
                          .items = binItems,
                          .arrows = {arrowHints.begin(), arrowHints.end()},
                          .mainHint = mainHint,
                          .dropCounter = &progress[7],
                          .hideAllHint = [this] { HideAllHint(); },
                          .toolsEntry = [this](int phase) { ToolsEntry(phase); }});
}

// ---------------------------------------------------------------- touches

bool MermaidTailClean::onTouchBegan(Touch* touch) {
    storeTouch(touch);
    // One thing in the hand at a time: a second finger picks nothing.
    if (draggedTool.isHolding() || dustbin.isDragging()) return true;
    // The dustbin is asked first; a touch it takes never reaches the thumbnails.
    if (dustbin.touchBegan(touchPoint)) return true;
    // The pick works in world coordinates, while touchPoint is in this layer's space. A negative
    // result means that no thumbnail was hit.
    int tool = ToolSlot::pick(thumbnails, convertToWorldSpace(touchPoint));
    if (tool >= 0) pickTool(tool);
    return true;
}

void MermaidTailClean::onTouchMoved(Touch* touch) {
    storeTouch(touch);
    moveLayoutProbe();
    if (dustbin.touchMoved(touchPoint)) return;
    if (!draggedTool.isHolding()) return;
    // The copy is moved before the tool acts, so the hit tests see it where the finger is now.
    draggedTool.follow(touchPoint);
    actWithTool(draggedTool.step());
}

void MermaidTailClean::onTouchEnded(Touch* touch) {
    storeTouch(touch);
    logTouchPointPadded();
    dustbin.touchEnded();
    // A tool that has acted was let go and is no longer held, so lifting the finger leaves its
    // show alone. Only an unused tool, or the cotton ball with stains left, is dropped back here.
    if (draggedTool.isHolding()) dropTool();
}

void MermaidTailClean::pickTool(int tool) {
    Sprite* thumb = thumbnails[tool];
    // A taken thumbnail waits at opacity 0 (and hidden) until its tool comes back.
    thumb->setOpacity(0);
    // The tool number travels as the step; onTouchMoved and dropTool read it back to know which
    // tool is in the hand.
    draggedTool.pick({.parent = this, .slot = thumb, .step = tool, .touch = touchPoint, .held = kTools[tool].held,
                      .offset = kHeldOffset, .z = kToolZ});
    mainHint->HideHint();
    ShowHint(tool);
    TapSound();
}

// What each tool does on a move, by tool number.
const MermaidTailClean::Act MermaidTailClean::kActs[kToolCount] = {
    &MermaidTailClean::cutNet,   &MermaidTailClean::pullShard,  &MermaidTailClean::sprayGerms,
    &MermaidTailClean::scan,     &MermaidTailClean::applyCream, &MermaidTailClean::rubStains,
    &MermaidTailClean::sprayMask};

// Runs on each move while a tool is held, so every act has to test for its own target first and do
// nothing on a miss.
void MermaidTailClean::actWithTool(int tool) {
    if (tool < 0 || tool >= kToolCount) return;
    const Act act = kActs[tool];
    (this->*act)();
}

// Hit tests must come before this call, because they need the held sprite. The caller keeps the
// returned pointer to run the copy's closing show.
Sprite* MermaidTailClean::letGo() { return draggedTool.letGo(); }

void MermaidTailClean::dropTool() {
    HideAllHint();
    // The number is read before dropBack ends the hold. The -1 skips the thumbnail steps when
    // nothing is held.
    int tool = draggedTool.isHolding() ? draggedTool.step() : -1;
    if (tool >= 0 && tool < kToolCount) {
        mainHint->ShowTapHintHand(thumbnailInScene(tool), 0, 0);
        thumbnails[tool]->setOpacity(ToolSlot::kLit);
    }
    draggedTool.dropBack();  // the thumbnail is shown again and no longer taken
}

// The counterpart of dropTool for a copy that was let go: nothing is held any more, so the slot is
// restored here by hand, undoing the opacity 0 set by pickTool.
void MermaidTailClean::toolReturns(int tool) {
    HideArrowAllHint();
    mainHint->HideHint();
    Sprite* thumb = thumbnails[tool];
    thumb->setOpacity(ToolSlot::kLit);
    thumb->setVisible(true);
    thumb->setTag(0);
    mainHint->ShowTapHintHand(thumbnailInScene(tool), 0, 0);
}

// ---------------------------------------------------------------- panel and hints

Vec2 MermaidTailClean::thumbnailInScene(int tool) const {
    // Thumbnail positions are relative to the panel, so they go through world space to follow its
    // moves. With the panel at y -100, a slot at (160, 101) comes out at (160, 1).
    return convertToNodeSpace(toolPanel->convertToWorldSpace(thumbnails[tool]->getPosition()));
}

void MermaidTailClean::dim(int tool) { thumbnails[tool]->runAction(FadeTo::create(0.3f, ToolSlot::kDimmed)); }

void MermaidTailClean::light(int tool) {
    thumbnails[tool]->runAction(Sequence::create(
        {FadeTo::create(0.5f, ToolSlot::kLit), CallFunc::create([this, tool] {
             // The place is worked out when the fade ends, not when it starts: in phase 7 the
             // panel is rising during the same 0.5 s, and an early reading would put the hand too
             // low.
             mainHint->ShowTapHintHand(thumbnailInScene(tool) + Vec2(kTapHandShift, 0), 0, 0);
         })}));
}

// Carries out one row of kPhases; a phase outside the table is ignored. Phase 3, for example, dims
// nothing and leaves the panel in place, shrinks thumbnails 0 to 3, grows 4 to 6 and lights the
// cream.
void MermaidTailClean::ToolsEntry(int phase) {
    if (phase < 0 || phase >= static_cast<int>(std::size(kPhases))) return;
    const auto& row = kPhases[phase];
    if (row.dim >= 0) dim(row.dim);
    if (row.panelMove != 0) {
        PlaySound("panel_come.mp3");
        toolPanel->runAction(MoveBy::create(0.5f, {0, row.panelMove}));
    }
    if (row.dustbinIn) EnterDustbin(0.2f);
    if (row.secondRow) {
        // The rows share slots, so the old one shrinks faster (0.3 s) than the new one grows (0.5
        // s).
        for (int i = 0; i < 4; ++i) thumbnails[i]->runAction(ScaleTo::create(0.3f, 0));
        for (int i = 4; i < kToolCount; ++i) thumbnails[i]->runAction(ScaleTo::create(0.5f, 1));
    }
    if (row.light >= 0) light(row.light);
    if (row.levelEnd) levelComplete(100);
}

// Takes a tool number, or 7 for the rubbish, which has no tool. It only shows arrows and hides
// none, so a caller refreshing them after a target is done must hide the old ones first, as
// rubStains does.
void MermaidTailClean::ShowHint(int tool) {
    static const HintRow kHints[] = {
        /* 0 scissors */ {nullptr, HintTest::Point, {614, 412}},
        /* 1 tweezers */ {&MermaidTailClean::glassShards, HintTest::Visible, {0, 50}},
        /* 2 spray    */ {&MermaidTailClean::sprayTargets, HintTest::Full, {0, 50}},
        /* 3 X-ray    */ {nullptr, HintTest::Point, {414, 935}},
        /* 4 cream    */ {&MermaidTailClean::creamTargets, HintTest::Full, {0, 50}},
        /* 5 cotton   */ {&MermaidTailClean::rubTargets, HintTest::NotClear, {0, 55}},
        /* 6 mask     */ {&MermaidTailClean::maskTargets, HintTest::Full, {0, 50}},
        /* 7 rubbish  */ {&MermaidTailClean::binItems, HintTest::Visible, {0, 55}},
    };
    if (tool < 0 || tool >= static_cast<int>(std::size(kHints))) return;
    const HintRow& row = kHints[tool];
    if (row.test == HintTest::Point) {
        arrowHints[0]->ShowArrowHint(row.offsetOrPoint, 0, 0, 0);
        return;
    }
    const std::vector<Sprite*>& items = this->*row.list;
    // Arrow i belongs to target i, and skipped targets leave their arrow unused. With germ 0 gone,
    // germs 1 to 3 still get arrows 1 to 3.
    for (size_t i = 0; i < items.size() && i < arrowHints.size(); ++i) {
        const Sprite* s = items[i];
        bool show = row.test == HintTest::Visible ? s->isVisible()
                    : row.test == HintTest::Full  ? s->getOpacity() == 255
                                                  : s->getOpacity() != 0;
        if (show) arrowHints[i]->ShowArrowHint(s->getPosition() + row.offsetOrPoint, 0, 0, 0);
    }
}

void MermaidTailClean::HideAllHint() {
    HideArrowAllHint();
    mainHint->HideHint();
    mainHint->HideArrowHint();
}

// Leaves the main hint alone, so the tap hand can outlast the arrows.
void MermaidTailClean::HideArrowAllHint() {
    for (HintAnimation* arrow : arrowHints) arrow->HideArrowHint();
}

int MermaidTailClean::firstTargetHit(const std::vector<Sprite*>& targets) const {
    for (size_t i = 0; i < targets.size(); ++i) {
        // The exact 255 is the guard against treating a target twice: the acts set 254 on a hit,
        // and from the next move on the target is passed over though it still looks whole.
        if (targets[i]->getOpacity() == 255 && boxesMeet(targets[i], draggedTool.sprite())) return static_cast<int>(i);
    }
    return -1;
}
