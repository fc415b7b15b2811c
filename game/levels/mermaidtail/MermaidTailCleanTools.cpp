// The seven tools of the tail care level: what each does when its copy reaches its target.
// Every tool that acts lets go of its copy at once (the scene forgets it); the copy then runs its
// own show and removes itself, and whatever must happen after it (the next tool) runs on a node
// that stays (the net, the scene).
#include "engine/particles/ParticleSystem.h"
#include "game/levels/mermaidtail/MermaidTailClean.h"
#include "game/levels/mermaidtail/MermaidTailClean_Jigsaw.h"
#include "game/shell/Globals.h"
#include "game/toolkit/Helpers.h"
#include "game/toolkit/HintAnimation.h"
#include "game/toolkit/HitTest.h"
#include "game/toolkit/LevelPopup.h"
#include "game/toolkit/RubRule.h"

using namespace eng;

namespace {

// The same point as the scissors row in ShowHint's table; move both together, or the arrow will
// point beside the spot.
constexpr Vec2 kCutStart{614, 412};  // the scissors must hold this point to start cutting
// Matches the X-ray row in ShowHint's table and is also where the X-ray comes to rest.
constexpr Vec2 kScanPoint{414, 935};

// The scissors' way along the net, and the net picture shown when each point is reached.
constexpr struct {
    // The legs add up to 2.8 s. With the net's fade of 0.9 s the show takes 3.7 s, which has to
    // stay under the 5 s cutNet waits before the next phase.
    Vec2 to;
    float seconds;
    const char* net;
} kCutPath[] = {
    {{660, 326}, 0.3f, nullptr},         {{554, 457}, 0.4f, "MTC_Net_2.png"},
    {{400, 685}, 0.6f, "MTC_Net_3.png"}, {{304, 828}, 0.6f, "MTC_Net_4.png"},
    {{184, 990}, 0.6f, "MTC_Net_5.png"}, {{76, 1121}, 0.3f, nullptr},
};
constexpr int kSnips = 4;
constexpr float kNetFade = 0.9f;

constexpr int kWiggles = 4;
constexpr Vec2 kShardFall{0, -500};

constexpr int kScanPulses = 9;

constexpr Vec2 kTubeTipOffset{68, -80};
constexpr int kRubStep = -5;
// At 5 a step, a stain at 255 is down to 30 after 45 rubbing moves, which is not yet below the
// limit; the 46th makes it 25 and clears it.
constexpr int kRubClear = 30;  // a stain below this is wiped away

}  // namespace

// The germ spray and the mask spray work alike; they differ in these values.
struct MermaidTailClean::SprayRule {
    // A pointer to member, because the two rules are static and shared, while the list belongs to
    // the scene that sprays.
    std::vector<Sprite*> MermaidTailClean::*targets;
    int tool;
    Vec2 moveTo;         // the bottle goes to its target plus this
    float mistBelowTop;  // the mist starts this far below the bottle's top centre
    bool resetCounter;   // the germ spray frees the counter for the mask
    int phase;           // ToolsEntry when every target is done
};

const MermaidTailClean::SprayRule MermaidTailClean::kSpray{
    &MermaidTailClean::sprayTargets, 2, {36, -63}, 10, true, 2};
const MermaidTailClean::SprayRule MermaidTailClean::kMask{
    &MermaidTailClean::maskTargets, 6, {40, -90}, 16, false, 6};

void MermaidTailClean::cutNet() {
    // The net's opacity is the once-only guard: it drops to 254 on the first cut, so later moves
    // with the scissors end here.
    if (net->getOpacity() != 255 || !boxContains(draggedTool.sprite(), convertToWorldSpace(kCutStart))) return;
    net->setOpacity(254);
    HoldTouchOFF(5.0f);
    Sprite* scissors = letGo();
    HideArrowAllHint();
    net->runAction(Sequence::create({DelayTime::create(5.0f), CallFunc::create([this] { ToolsEntry(0); })}));

    // Two actions run side by side on the scissors: four snips of 0.5 s each, done after 2 s, and
    // the path below, which moves on for another 0.8 s.
    scissors->runAction(
        Repeat::create(Sequence::create({DelayTime::create(0.25f), CallFunc::create([scissors] {
                                             scissors->setTexture("MTC_Use_scissors_close.png");
                                             PlaySound("scissor cut.mp3");
                                         }),
                                         DelayTime::create(0.25f), CallFunc::create([scissors] {
                                             scissors->setTexture("MTC_Use_scissors_open.png");
                                         })}),
                       kSnips));
    std::vector<Action*> path;
    for (const auto& leg : kCutPath) {
        path.push_back(MoveTo::create(leg.seconds, leg.to));
        // Placed after the move, so the net changes picture as the scissors arrive at the point.
        if (leg.net) path.push_back(CallFunc::create([this, file = leg.net] { net->setTexture(file); }));
    }
    // The fade has to run on the net, but the sequence belongs to the scissors and does not wait
    // for it. The delay of the same length below makes the sparkle and praise come after the net
    // has faded.
    path.push_back(CallFunc::create([this] { net->runAction(FadeTo::create(kNetFade, 0)); }));
    path.push_back(DelayTime::create(kNetFade));
    path.push_back(CallFunc::create([this] {
        AddParticle(this, net->getPosition(), false, true, 100, true);
        praise();
    }));
    // Must stay last, since a removed sprite runs no further steps.
    path.push_back(RemoveSelf::create());
    scissors->runAction(Sequence::create(path));
}

void MermaidTailClean::pullShard() {
    int hit = firstTargetHit(glassShards);
    if (hit < 0) return;
    Sprite* shard = glassShards[hit];
    HoldTouchOFF(2.5f);
    Sprite* tweezers = letGo();
    // Takes the shard out of firstTargetHit while it is still being pulled.
    shard->setOpacity(254);
    HideArrowAllHint();
    // A copy of the place, because the burst and the tweezers need where the shard lay.
    const Vec2 at = shard->getPosition();
    tweezers->runAction(Sequence::create(
        {MoveTo::create(0.2f, at),
         Repeat::create(Sequence::create({RotateTo::create(0.08f, -8), RotateTo::create(0.08f, 8)}),
                        kWiggles),
         RotateTo::create(0.2f, 0), CallFunc::create([this, shard, at] {
             burstAt(at);
             shard->runAction(Spawn::create({MoveBy::create(0.5f, kShardFall), FadeTo::create(0.6f, 0)}));
         }),
         DelayTime::create(0.5f), CallFunc::create([this, shard] {
             // Hiding the shard is what tells ShowHint that it is out, as the tweezers' row tests
             // visibility. It comes 0.5 s into the 0.6 s fade, when the fall is over.
             shard->setVisible(false);
             praise();
             // Counted before the test: of three shards, the first two bring the tweezers back to
             // the slot and the third opens the spray's phase.
             if (++glassCount == static_cast<int>(glassShards.size())) {
                 ToolsEntry(1);
             } else {
                 toolReturns(1);
             }
         }),
         RemoveSelf::create()}));
}

// One hit treats one target and uses up the bottle. Unless it was the last target, a fresh pick
// from the slot is needed for the next one.
void MermaidTailClean::spray(const SprayRule& rule) {
    const std::vector<Sprite*>& targets = this->*rule.targets;
    int hit = firstTargetHit(targets);
    if (hit < 0) return;
    Sprite* target = targets[hit];
    const Vec2 at = target->getPosition();
    arrowHints[hit]->HideRoundHint();
    HoldTouchOFF(1.0f);
    // Both sprays count here. The fourth germ sets it back to 0, so the mask's six targets are
    // counted from 1 again.
    ++sprayCount;
    target->setOpacity(254);
    target->runAction(Sequence::create({DelayTime::create(0.2f), FadeTo::create(0.7f, 0)}));
    // Input is off from the hit: the bottle is out of the child's hand from now on.
    Sprite* bottle = letGo();
    bottle->runAction(MoveTo::create(0.3f, at + rule.moveTo));
    // A puff of mist at most once a second (the background's delay is the clock).
    if (background->getNumberOfRunningActions() == 0) {
        Size size = bottle->getContentSize();
        ParticleSystem* mist = ParticleSystem::create("spray.plist");
        // In the bottle's own space, since the mist is its child: a bottle 200 high gives y 190
        // for the germ spray and 184 for the mask.
        mist->setPosition({size.width * 0.5f, size.height - rule.mistBelowTop});
        mist->setScaleX(-1);
        mist->setDuration(0.9f);
        bottle->addChild(mist, -1);
        background->runAction(DelayTime::create(1.0f));
        PlaySound("spray short 2.mp3");
    }
    if (sprayCount == static_cast<int>(targets.size())) {
        if (rule.resetCounter) sprayCount = 0;
        HideAllHint();
        // The wait of 1 s lets the move to the target (0.3 s) finish before the bottle slides off
        // to the right. It is gone after 1.5 s, half the time the net waits.
        bottle->runAction(
            Sequence::create({DelayTime::create(1.0f), CallFunc::create([this, at] { burstAt(at); }),
                              MoveBy::create(0.5f, {1000, 0}), RemoveSelf::create()}));
        HoldTouchOFF(2.0f);
        // The next tool waits on the net, which stays: the bottle may be gone by then.
        const int phase = rule.phase;
        net->runAction(Sequence::create(
            {DelayTime::create(3.0f), CallFunc::create([this, phase] { ToolsEntry(phase); })}));
        return;
    }
    const int tool = rule.tool;
    // The tool is back in its slot at 0.8 s and the copy has faded by 1 s, which is as long as
    // touches are held off.
    bottle->runAction(Sequence::create({DelayTime::create(0.8f), CallFunc::create([this, tool, at] {
                                            toolReturns(tool);
                                            praise();
                                            burstAt(at);
                                        }),
                                        FadeTo::create(0.2f, 0), RemoveSelf::create()}));
}

void MermaidTailClean::scan() {
    if (!boxContains(draggedTool.sprite(), convertToWorldSpace(kScanPoint))) return;
    HideArrowAllHint();
    logDone();
    Sprite* xray = letGo();
    HoldTouchOFF(10.0f);
    // The X-ray takes 0.5 s to arrive, pulses for 4.5 s and waits 5.8 s, so the jigsaw opens 10.8
    // s after the hit. The tool neither returns nor starts a phase here: the solved jigsaw does
    // that with ToolsEntry(3).
    xray->runAction(Sequence::create(
        {MoveTo::create(0.5f, kScanPoint), CallFunc::create([xray] {
             Size size = xray->getContentSize();
             // The lit screen is a child of the X-ray, so it moves and pulses with it and goes
             // when it is removed.
             Sprite* screen = createSprite(xray, "MTC_Use_Xray1.png", {size.width / 2, size.height / 2}, 0);
             screen->setOpacity(0);
             screen->runAction(FadeTo::create(6.5f, 255));
         }),
         Repeat::create(Sequence::create({ScaleTo::create(0.25f, 0.9f), ScaleTo::create(0.25f, 1.0f)}),
                        kScanPulses),
         CallFunc::create([this, xray] {
             mainHint->setLocalZOrder(100);
             mainHint->RoundHint(xray->getPosition() + Vec2(-30, 0), 0);
         }),
         DelayTime::create(4.0f), DelayTime::create(1.8f), CallFunc::create([this] {
             mainHint->HideHint();
             openJigsaw();
         }),
         RemoveSelf::create()}));
}

void MermaidTailClean::openJigsaw() {
    // If the jigsaw layer can't be made, no popup opens.
    if (auto* jigsaw = makeLayer<MermaidTailClean_Jigsaw>())
        LevelPopup::open(jigsaw, this, LevelPopup::kZOrder);
}

void MermaidTailClean::applyCream() {
    int hit = firstTargetHit(creamTargets);
    if (hit < 0) return;
    Sprite* target = creamTargets[hit];
    const Vec2 at = target->getPosition();
    target->setOpacity(254);
    // The rash is gone after 1.3 s, just before the tube has faded out at 1.4 s.
    target->runAction(Sequence::create({DelayTime::create(0.3f), FadeTo::create(1.0f, 0)}));
    HideArrowAllHint();
    mainHint->HideHint();
    ++creamCount;
    HoldTouchOFF(1.5f);
    Sprite* tube = letGo();
    tube->runAction(Sequence::create({MoveTo::create(0.3f, at + kTubeTipOffset), CallFunc::create([tube] {
                                          tube->setTexture("MTC_Use_rashCreamInUse-2.png");
                                          PlaySound("plunger put.mp3");
                                      })}));
    // A second sequence beside the move: its 1.2 s count from the hit, not from the tube's
    // arrival.
    tube->runAction(Sequence::create({DelayTime::create(1.2f), CallFunc::create([this, at] {
                                          praise();
                                          burstAt(at);
                                          HideArrowAllHint();
                                          mainHint->HideHint();
                                          if (creamCount == static_cast<int>(creamTargets.size())) {
                                              // Timed by the scene, because the tube removes
                                              // itself 0.2 s later. The cotton ball's phase thus
                                              // starts 3 s after the last hit.
                                              after(1.8f, [this] { ToolsEntry(4); });
                                          } else {
                                              toolReturns(4);
                                          }
                                      }),
                                      FadeTo::create(0.2f, 0), RemoveSelf::create()}));
}

// Unlike the other tools, the ball stays in the hand after a hit and works a little on each move,
// letting go after the last stain. The loop does not stop at the first stain, so one move can rub
// several that lie under the ball.
void MermaidTailClean::rubStains() {
    for (Sprite* stain : rubTargets) {
        if (stain->getOpacity() == 0 || !boxesMeet(stain, draggedTool.sprite())) continue;
        stain->setOpacity(stepOpacity(stain->getOpacity(), kRubStep));
        PlayWithCoolDown(rubTargets[0], "Classroom_towel clean.mp3", 0.5f);
        if (stain->getOpacity() >= kRubClear) continue;
        burstAt(stain->getPosition());
        praise();
        // Zero drops the stain from the test at the top of the loop and from ShowHint's arrows, so
        // it is counted once.
        stain->setOpacity(0);
        // Clears the old arrows first, because ShowHint would leave the one over the wiped stain
        // standing.
        HideAllHint();
        ShowHint(5);
        if (++progress[5] < static_cast<int>(rubTargets.size())) continue;
        logDone();
        Sprite* ball = letGo();
        HoldTouchOFF(2.0f);
        SoundExit = PlaySound("pop_up_close.mp3");
        ball->runAction(Sequence::create({MoveBy::create(0.5f, {1000, 0}), RemoveSelf::create()}));
        after(1.0f, [this] { ToolsEntry(5); });
        // Leaves the loop at once: the ball was let go, so there is no held sprite for another box
        // test.
        return;
    }
}
