// The shared helpers: particle bursts by level, praise with its cool-down, tool panels and popups
// with their sounds, the pulses. Each test runs in an empty scene of its own.
#include <gtest/gtest.h>

#include "ParticleFileMatch.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Label.h"
#include "game/shell/Globals.h"
#include "game/toolkit/Helpers.h"
#include "support/GameHarness.h"

using namespace eng;

namespace {

// The praise lines in the order of the draw (draw n plays line n).
const char* const kPraise[] = {"amazing.mp3",
                               "awesome.mp3",
                               "beautiful.mp3",
                               "excellent.mp3",
                               "fantastic.mp3",
                               "great.mp3",
                               "perfect.mp3",
                               "welldone.mp3",
                               "wonderful.mp3",
                               "you_are_very_telented.mp3",
                               "you_have_got_skills.mp3"};

// Every test gets a new harness with no game launched, so a sound or node it counts comes from the
// helper under test. Tests move time by hand with h.advance or h.frames. The constructor assigns
// none of the globals the helpers read, such as WhichLevel and HeightAdjust, so a test that
// depends on one must set it before calling the helper.
class HelpersTest : public ::testing::Test {
protected:
    // The harness is built before this body runs, so the scene and the Director already have an
    // engine to work with.
    HelpersTest() : h({.width = 1080, .height = 1920, .launch = false}) {
        scene = Scene::create();
        Director::instance().runWithScene(scene);
        layer = Layer::create();
        scene->addChild(layer);
    }

    // Walks from the scene's root, so an emitter is found wherever a helper attached it, not just
    // directly under layer. The pointers own nothing and hold only while those nodes stay in the
    // scene.
    std::vector<ParticleSystem*> emitters() const {
        std::vector<ParticleSystem*> out;
        GameHarness::walk(scene, [&](Node* n) {
            if (auto* p = dynamic_cast<ParticleSystem*>(n)) out.push_back(p);
        });
        return out;
    }

    // Sums over all the lines, so a test can ask whether any praise played without knowing the
    // draw. The counts add up until the audio events are cleared, so compare with an earlier value
    // or clear first.
    int praiseCount() const {
        int n = 0;
        for (const char* f : kPraise) n += h.audio().playCount(f);
        return n;
    }

    // Must outlive any use of the two plain pointers below, which own nothing.
    GameHarness h;
    Scene* scene = nullptr;
    Layer* layer = nullptr;
};

// Levels 1 to 12 each have an expected file; 0 stands for a number outside that range and gets the
// same file as 10 to 12.
TEST_F(HelpersTest, LevelStyleBurstPicksTheFileByLevelAndSparkles) {
    const struct {
        int level;
        const char* file;
    } kCases[] = {
        {1, "ToolCompleteParti5.plist"},  {2, "ToolCompleteParti1.plist"},  {3, "ToolCompleteParti4.plist"},
        {4, "ToolCompleteParti6.plist"},  {5, "ToolCompleteParti5.plist"},  {6, "ToolCompleteParti4.plist"},
        {7, "ToolCompleteParti1.plist"},  {8, "ToolCompleteParti3.plist"},  {9, "ToolCompleteParti6.plist"},
        {10, "ToolCompleteParti4.plist"}, {11, "ToolCompleteParti4.plist"}, {12, "ToolCompleteParti4.plist"},
        {0, "ToolCompleteParti4.plist"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.level);
        // AddParticle takes no level argument and reads this global, so it has to be set before
        // the call. LevelParticleFile gets the level directly, and both must name the same file.
        WhichLevel = c.level;
        EXPECT_STREQ(LevelParticleFile(c.level), c.file);
        // Plays add up over the loop, so each case measures the increase: the third case, for
        // example, starts at 2 and must end at 3.
        int sparklesBefore = h.audio().playCount("PARTICLE.mp3");
        // The flags mean, in order, stop at once, remove the node when finished and, after the z
        // order of 1000, level style instead of phase style.
        ParticleSystem* p = AddParticle(layer, {100, 200}, false, true, 1000, true);
        EXPECT_EQ(particleFileOf(p), c.file);
        EXPECT_EQ(p->getPosition(), Vec2(100, 200));
        EXPECT_EQ(p->getLocalZOrder(), 1000);
        EXPECT_EQ(p->getParent(), layer);
        EXPECT_TRUE(p->isAutoRemoveOnFinish());
        EXPECT_EQ(h.audio().playCount("PARTICLE.mp3"), sparklesBefore + 1);
    }
    // The cheer belongs to the phase burst; thirteen level bursts must not have triggered it.
    EXPECT_EQ(h.audio().playCount("cheer.mp3"), 0);
}

TEST_F(HelpersTest, PhaseBurstIgnoresItsPointAndCheers) {
    HeightAdjust = 32.5f;  // the burst sits just below the shifted layout
    ParticleSystem* p = AddParticle(layer, {500, 900}, false, false, 100, false);
    EXPECT_EQ(particleFileOf(p), "PhaseComplete1.plist");
    // The requested {500, 900} is dropped. With HeightAdjust at 32.5 the burst lands at x 384 and
    // y -10 - 32.5 = -42.5; a nonzero shift is used so that leaving it out would fail.
    EXPECT_FLOAT_EQ(p->getPositionX(), 384);
    EXPECT_FLOAT_EQ(p->getPositionY(), -10 - HeightAdjust);
    EXPECT_FALSE(p->isAutoRemoveOnFinish());
    EXPECT_EQ(h.audio().playCount("cheer.mp3"), 1);
    EXPECT_EQ(h.audio().playCount("PARTICLE.mp3"), 0);
}

TEST_F(HelpersTest, StoppedAtOnceTheBurstEmitsNothing) {
    // Automatic removal is off here because p is read after the emitter has stopped, when a
    // self-removing node could already be gone.
    ParticleSystem* p = AddParticle(layer, {100, 100}, true, false, 100, true);
    // Half a second would be enough for a running emitter to give off particles, so the zero below
    // means something.
    h.advance(0.5);
    EXPECT_FALSE(p->isActive());
    EXPECT_EQ(p->getParticleCount(), 0);
}

TEST_F(HelpersTest, WaterBubblesRiseForeverFromBelowTheLayout) {
    HeightAdjust = 182;
    WaterBubble(layer, 7);
    auto all = emitters();
    // Exactly one emitter must exist before all[0] is read, hence ASSERT and not EXPECT.
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(particleFileOf(all[0]), "WaterBubble.plist");
    // With HeightAdjust at 182 the expected y is -20 - 182 = -202.
    EXPECT_EQ(all[0]->getPosition(), Vec2(384, -20 - HeightAdjust));
    EXPECT_EQ(all[0]->getLocalZOrder(), 7);
    EXPECT_EQ(all[0]->getDuration(), ParticleSystem::kDurationInfinity);
    // The infinite duration is a marker value, so a long run checks that the emitter also behaves
    // that way.
    h.advance(30);
    EXPECT_TRUE(all[0]->isActive());
}

TEST_F(HelpersTest, PraisePlaysAtMostOncePerCoolDown) {
    // The cool-down is an action running on the node that is passed in, so this plain node serves
    // as the timer.
    Node* clock = Node::create();
    layer->addChild(clock);
    // A seed whose first draw is a praise, so that the first call is sure to speak.
    uint32_t seed = 1;
    // The loop condition does the work: it draws once per seed and moves to the next seed while
    // the draw is one of the silent ones, 12 to 15.
    for (seedRandom(seed); randomInt(1, 15) > 11; seedRandom(++seed)) {
    }
    // The search has used up the first draw, so seeding again puts it back for AppriciationSound
    // to take.
    seedRandom(seed);
    AppriciationSound(clock);
    EXPECT_EQ(praiseCount(), 1);
    // This and the 0.2 s step further down bracket the cool-down: still running after 2.9 s, over
    // by 3.1 s.
    h.advance(2.9);
    AppriciationSound(clock);  // still cooling down: no draw, no sound
    EXPECT_EQ(praiseCount(), 1);
    h.advance(0.2);
    EXPECT_EQ(clock->getNumberOfRunningActions(), 0);
    // Once the cool-down is over, a draw can still be silent (4 chances in 15), so the call is
    // repeated until a second praise is heard. The limit of 40 turns a helper that has gone mute
    // into a failure instead of an endless loop.
    for (int i = 0; i < 40 && praiseCount() == 1; ++i) {
        AppriciationSound(clock);
        h.advance(3.05);
    }
    EXPECT_EQ(praiseCount(), 2);
}

TEST_F(HelpersTest, PraiseFollowsTheDrawAndIsSilentFrom12To15) {
    // The draws are recorded first and the generator is then seeded alike, so call i meets
    // draws[i]. This holds only while AppriciationSound takes exactly one number from the
    // generator per call; a second draw would shift all later expectations.
    seedRandom(42);
    std::vector<int> draws;
    for (int i = 0; i < 200; ++i) draws.push_back(randomInt(1, 15));
    seedRandom(42);
    for (int i = 0; i < 200; ++i) {
        Node* clock = Node::create();  // a fresh clock each time: never cooling down
        layer->addChild(clock);
        // Without this the counts of earlier rounds would add up and the exact counts below would
        // fail.
        h.audio().clearEvents();
        AppriciationSound(clock);
        SCOPED_TRACE(draws[i]);
        if (draws[i] <= 11) {
            // Draws start at 1 and the table at 0: draw 3 must play kPraise[2], beautiful.mp3.
            // ASSERT ends the test at the first mismatch, since later rounds would probably be out
            // of step too.
            ASSERT_EQ(h.audio().playCount(kPraise[draws[i] - 1]), 1);
        } else {
            ASSERT_EQ(praiseCount(), 0);
        }
    }
}

TEST_F(HelpersTest, NoPraiseFromANodeThatIsMoving) {
    Node* moving = Node::create();
    layer->addChild(moving);
    // Any running action looks like a cool-down to the helper, so a node that is busy moving is
    // mute for those 5 seconds.
    moving->runAction(MoveBy::create(5, {10, 0}));
    // One silent call could be down to a draw of 12 to 15; twenty in a row practically cannot.
    for (int i = 0; i < 20; ++i) AppriciationSound(moving);
    EXPECT_EQ(praiseCount(), 0);
}

TEST_F(HelpersTest, ASecondToolEntryCutsOffTheFirstEntrySound) {
    Sprite* a = createSprite(layer, "MS_Share.png", {0, 0});
    Sprite* b = createSprite(layer, "MS_Rateus.png", {0, 0});
    ToolEntry(a, {100, 100}, 0.5f);
    h.frames(1);
    EXPECT_EQ(h.audio().playCount("panel_come.mp3"), 0);  // the sound waits for the delay
    h.advance(0.5);
    auto plays = h.audio().effectPlays("panel_come.mp3");
    ASSERT_EQ(plays.size(), 1u);
    // Both entries play the same file, so the play id is the one thing that tells the two sounds
    // apart.
    unsigned first = plays[0].id;
    EXPECT_EQ(SoundEntry, first);
    // SoundEntry is shared by all tools: the second entry stops the sound whose id it finds there,
    // then stores its own. Even with no delay this happens in an action, so frames must run before
    // the result shows.
    ToolEntry(b, {200, 100}, 0);
    h.frames(2);
    EXPECT_FALSE(h.audio().isPlaying(first));
    plays = h.audio().effectPlays("panel_come.mp3");
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(SoundEntry, plays[1].id);
    EXPECT_TRUE(h.audio().isPlaying(plays[1].id));
    h.advance(1);
    EXPECT_EQ(a->getPosition(), Vec2(100, 100));
    EXPECT_EQ(b->getPosition(), Vec2(200, 100));
}

TEST_F(HelpersTest, ToolExitStopsTheLastExitSoundAndToleratesNull) {
    ToolExit(nullptr, {0, 0}, 0);
    // ToolExit stops whatever id SoundExit holds, even one it did not start itself.
    SoundExit = PlaySound("pop_up_close.mp3");  // a level's own closing sound
    unsigned levelSound = SoundExit;
    Sprite* tool = createSprite(layer, "MS_Share.png", {300, 300});
    ToolExit(tool, {900, 300}, 0.2f);
    // 0.1 s is inside the delay of 0.2 s: the old sound is cut off when the delay ends, not when
    // ToolExit is called.
    h.advance(0.1);
    EXPECT_TRUE(h.audio().isPlaying(levelSound));
    h.advance(0.2);
    EXPECT_FALSE(h.audio().isPlaying(levelSound));
    EXPECT_NE(SoundExit, levelSound);
    h.advance(0.5);
    EXPECT_EQ(tool->getPosition(), Vec2(900, 300));
}

TEST_F(HelpersTest, PopupCloseRemovesTheNodeAfterItsDelayAndShrink) {
    Sprite* popup = createSprite(layer, "MS_Share.png", {384, 650});
    // Keeps the sprite alive after the layer lets go of it, so its parent and scale can still be
    // read at the end.
    RefPtr<Sprite> held(popup);  // a caller still holding a pointer
    PopupClose(popup, {0, 0}, 0.3f);
    // The times add up to 0.29 s (before the 0.3 s delay ends, silent), 0.39 s (sound played,
    // still shrinking in the layer) and 0.89 s (shrunk to nothing and removed).
    h.advance(0.29);
    EXPECT_EQ(h.audio().playCount("pop_up_close.mp3"), 0);
    h.advance(0.1);
    EXPECT_EQ(h.audio().playCount("pop_up_close.mp3"), 1);
    EXPECT_EQ(popup->getParent(), layer);
    h.advance(0.5);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_FLOAT_EQ(popup->getScale(), 0);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(HelpersTest, PopupOpenGrowsFromZeroWithItsSound) {
    Sprite* popup = createSprite(layer, "MS_Share.png", {384, 650});
    popup->setScale(0);
    PopupOpen(popup, {0, 0}, 0.2f);
    // The delay, the growth and a little extra, so that rounding to whole frames cannot leave the
    // last step undone.
    h.advance(0.2 + 0.5 + 0.05);
    EXPECT_EQ(h.audio().playCount("panel_come.mp3"), 1);
    EXPECT_FLOAT_EQ(popup->getScale(), 1);
}

TEST_F(HelpersTest, PulsesEndWhereTheyStarted) {
    Sprite* once = createSprite(layer, "MS_Share.png", {0, 0});
    Sprite* tapped = createSprite(layer, "MS_Share.png", {0, 0});
    Sprite* forever = createSprite(layer, "MS_Share.png", {0, 0});
    ScaleInOutEffectOnce(once);
    TapEffect(tapped);
    ScaleInOutEffect(forever);
    // 0.2 s is the top of the single pulse, about 1.1; at 0.45 s both finite effects must be back
    // at exactly 1, so repeated taps cannot make a sprite drift in size.
    h.advance(0.2);
    EXPECT_NEAR(once->getScale(), 1.1f, 0.01f);
    h.advance(0.25);
    EXPECT_FLOAT_EQ(once->getScale(), 1);
    EXPECT_FLOAT_EQ(tapped->getScale(), 1);
    EXPECT_EQ(tapped->getNumberOfRunningActions(), 0);
    // After ten more seconds the endless pulse is still one action: it neither ends nor piles up.
    h.advance(10);
    EXPECT_EQ(forever->getNumberOfRunningActions(), 1);
}

TEST_F(HelpersTest, BackgroundMusicRestartsLoopingAtTheGivenVolume) {
    PlayBackgroundMusic("MUSIC.mp3", 0.2f);
    const auto& ev = h.audio().events();
    // Guards the indexes below and shows that the helper logs nothing besides stop, play and
    // volume, in that order.
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_EQ(ev[0].kind, AudioEvent::Kind::StopMusic);
    EXPECT_EQ(ev[1].kind, AudioEvent::Kind::PlayMusic);
    EXPECT_EQ(ev[1].file, "MUSIC.mp3");
    EXPECT_TRUE(ev[1].loop);
    EXPECT_EQ(ev[2].kind, AudioEvent::Kind::MusicVolume);
    EXPECT_FLOAT_EQ(ev[2].value, 0.2f);
}

TEST_F(HelpersTest, SpritesLandInTheirParentAtTheirZ) {
    Sprite* a = createSprite(layer, "MS_Share.png", {10, 20});
    Sprite* b = createSprite(layer, "MS_Share.png", {30, 40}, 5);
    // This overload takes a texture that is already loaded, so both sprites share it.
    Sprite* c = createSprite(layer, a->getTexture(), {50, 60}, -2);
    // With a null parent the sprite is created and placed but attached nowhere, so the caller has
    // to add it.
    Sprite* loose = sprite1("", {1, 2}, nullptr, 3);
    Sprite* kept = sprite1("MS_Share.png", {5, 6}, layer, 4);
    EXPECT_EQ(a->getLocalZOrder(), 0);
    EXPECT_EQ(b->getLocalZOrder(), 5);
    EXPECT_EQ(c->getLocalZOrder(), -2);
    EXPECT_EQ(c->getTexture(), a->getTexture());
    EXPECT_EQ(c->getPosition(), Vec2(50, 60));
    EXPECT_EQ(loose->getParent(), nullptr);
    EXPECT_EQ(loose->getPosition(), Vec2(1, 2));
    EXPECT_EQ(loose->getTexture(), nullptr);
    EXPECT_EQ(kept->getParent(), layer);
    EXPECT_EQ(kept->getLocalZOrder(), 4);
}

TEST_F(HelpersTest, LabelsSitAboveTheirMiddleAtZOneWithTheirTagAndColour) {
    Label* ttf = createLabel(layer, "Level 3", "DejaVuSans.ttf", 100, 200, 40, Color3B{10, 20, 30}, 77);
    Label* sys = createLabelSystem(layer, "Hello", "Arial", 300, 400, 24, Color3B{1, 2, 3}, 5);
    for (Label* l : {ttf, sys}) {
        EXPECT_EQ(l->getParent(), layer);
        EXPECT_EQ(l->getLocalZOrder(), 1);
        // The given position lies 70% of the way up the label, so the label's centre is a fifth of
        // its height below that position.
        EXPECT_EQ(l->getAnchorPoint(), Vec2(0.5f, 0.7f));
        EXPECT_FLOAT_EQ(l->getScaleX(), 1);
        EXPECT_FLOAT_EQ(l->getScaleY(), 1);
        EXPECT_EQ(l->getDimensions(), Size(0, 0));
    }
    EXPECT_EQ(ttf->getPosition(), Vec2(100, 200));
    EXPECT_EQ(ttf->getTag(), 77);
    EXPECT_EQ(ttf->getColor(), (Color3B{10, 20, 30}));
    EXPECT_EQ(ttf->getString(), "Level 3");
    EXPECT_FLOAT_EQ(ttf->getFontSize(), 40);
    EXPECT_EQ(sys->getTag(), 5);
    EXPECT_EQ(sys->getPosition(), Vec2(300, 400));
}

}  // namespace
