// Particle emitters: the particle-description loader, emission over time, where particles live
// when the emitter moves, and the emitter removing itself when done.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Headless.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"

namespace fs = std::filesystem;
using namespace eng;

namespace {

// Checks the plist parser on its own and then live emitters running in a headless scene. The
// parser tests wrap key/value entries in a plist frame and compare the parsed fields or the error
// text. The emitter tests share a fixture that provides a fresh director, a fixed random seed, a
// temporary asset directory and a running scene. They add an emitter to that scene, step frames,
// then read particle counts, positions and colours, or the quads caught by a recording renderer.
// An emitter has to be in the scene before the frames are stepped, because those frames drive its
// emission and ageing.
std::string plist(const std::string& entries) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n" +
           entries + "</dict>\n</plist>\n";
}

// Shared by the parser tests and by the plist files the emitter tests write. It has no
// emissionRate and leaves out some colour components, so the expectations below also cover
// defaults. The spaces around star.png are part of the input.
const std::string kGoodEntries =
    "  <key>maxParticles</key><integer>120</integer>\n"
    "  <key>duration</key><real>0.5</real>\n"
    "  <key>particleLifespan</key><real>1.5</real>\n"
    "  <key>particleLifespanVariance</key><real>0.25</real>\n"
    "  <key>angle</key><real>90</real>\n  <key>angleVariance</key><real>30</real>\n"
    "  <key>speed</key><real>200</real>\n  <key>speedVariance</key><real>20</real>\n"
    "  <key>gravityx</key><real>0</real>\n  <key>gravityy</key><real>-300.5</real>\n"
    "  <key>radialAcceleration</key><real>5</real>\n  <key>radialAccelVariance</key><real>1</real>\n"
    "  <key>tangentialAcceleration</key><real>-7</real>\n  <key>tangentialAccelVariance</key><real>2</real>\n"
    "  <key>emitterType</key><real>0</real>\n"
    "  <key>maxRadius</key><real>100</real>\n  <key>maxRadiusVariance</key><real>10</real>\n"
    "  <key>minRadius</key><real>3</real>\n"
    "  <key>rotatePerSecond</key><real>45</real>\n  <key>rotatePerSecondVariance</key><real>4</real>\n"
    "  <key>startParticleSize</key><real>32</real>\n  <key>startParticleSizeVariance</key><real>8</real>\n"
    "  <key>finishParticleSize</key><real>-1</real>\n  <key>finishParticleSizeVariance</key><real>0</real>\n"
    "  <key>startColorRed</key><real>1</real>\n  <key>startColorGreen</key><real>0.5</real>\n"
    "  <key>startColorBlue</key><real>0.25</real>\n  <key>startColorAlpha</key><real>1</real>\n"
    "  <key>startColorVarianceRed</key><real>0.1</real>\n  "
    "<key>startColorVarianceAlpha</key><real>0.2</real>\n"
    "  <key>finishColorRed</key><real>0</real>\n  <key>finishColorAlpha</key><real>0</real>\n"
    "  <key>finishColorVarianceBlue</key><real>0.3</real>\n"
    "  <key>rotationStart</key><real>10</real>\n  <key>rotationStartVariance</key><real>5</real>\n"
    "  <key>rotationEnd</key><real>360</real>\n  <key>rotationEndVariance</key><real>6</real>\n"
    "  <key>sourcePositionVariancex</key><real>40</real>\n  "
    "<key>sourcePositionVariancey</key><real>2</real>\n"
    "  <key>sourcePositionx</key><real>384</real>\n"
    "  <key>blendFuncSource</key><integer>770</integer>\n  "
    "<key>blendFuncDestination</key><integer>1</integer>\n"
    "  <key>textureFileName</key><string> star.png </string>\n"
    "  <key>positionType</key><integer>2</integer>\n"
    "  <key>configName</key><string>made by hand</string>\n";

TEST(ParticleConfigTest, AGoodFileGivesEveryKey) {
    std::string error;
    auto c = parseParticleConfig(plist(kGoodEntries), &error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->maxParticles, 120);
    EXPECT_EQ(c->duration, 0.5f);
    EXPECT_EQ(c->life, 1.5f);
    EXPECT_EQ(c->lifeVar, 0.25f);
    EXPECT_EQ(c->angle, 90);
    EXPECT_EQ(c->angleVar, 30);
    EXPECT_EQ(c->speed, 200);
    EXPECT_EQ(c->speedVar, 20);
    EXPECT_EQ(c->gravity, Vec2(0, -300.5f));
    EXPECT_EQ(c->radialAccel, 5);
    EXPECT_EQ(c->radialAccelVar, 1);
    EXPECT_EQ(c->tangentialAccel, -7);
    EXPECT_EQ(c->tangentialAccelVar, 2);
    EXPECT_EQ(c->mode, EmitterMode::Gravity);
    // The key names and field names differ here: maxRadius fills the start radius and minRadius
    // the end radius.
    EXPECT_EQ(c->startRadius, 100);
    EXPECT_EQ(c->startRadiusVar, 10);
    EXPECT_EQ(c->endRadius, 3);
    EXPECT_EQ(c->rotatePerSecond, 45);
    EXPECT_EQ(c->rotatePerSecondVar, 4);
    EXPECT_EQ(c->startSize, 32);
    EXPECT_EQ(c->startSizeVar, 8);
    // The file's finishParticleSize of -1 has to arrive as the marker for "same as the start
    // size", not as a real size.
    EXPECT_EQ(c->endSize, ParticleConfig::kSizeOfStart);
    EXPECT_EQ(c->startColor, (Color4F{1, 0.5f, 0.25f, 1}));
    // Green and blue have no variance key in the entries and stay 0, whereas the missing finish
    // colour components below stay 1.
    EXPECT_EQ(c->startColorVar, (Color4F{0.1f, 0, 0, 0.2f}));
    EXPECT_EQ(c->endColor, (Color4F{0, 1, 1, 0}));  // absent components keep their defaults
    EXPECT_EQ(c->endColorVar, (Color4F{0, 0, 0.3f, 0}));
    EXPECT_EQ(c->startSpin, 10);
    EXPECT_EQ(c->startSpinVar, 5);
    EXPECT_EQ(c->endSpin, 360);
    EXPECT_EQ(c->endSpinVar, 6);
    EXPECT_EQ(c->posVar, Vec2(40, 2));
    EXPECT_EQ(c->blendSrc, 770u);
    EXPECT_EQ(c->blendDst, 1u);
    // The surrounding spaces in the string element must be trimmed, or the texture name would not
    // match.
    EXPECT_EQ(c->textureFile, "star.png");
    EXPECT_EQ(c->positionType, PositionType::Grouped);
    // 120 particles over a life of 1.5 seconds gives 80 per second; the life variance plays no
    // part.
    EXPECT_FLOAT_EQ(c->emissionRate, 120 / 1.5f);  // no emissionRate key: max / life

    // The appended entries put a second emitterType after the first, so this also pins that the
    // later duplicate wins: 1 replaces 0. The explicit rate of 500 likewise takes the place of the
    // computed 80.
    auto radial = parseParticleConfig(plist(kGoodEntries + "<key>emitterType</key><integer>1</integer>"
                                                           "<key>emissionRate</key><real>500</real>"));
    ASSERT_TRUE(radial);
    EXPECT_EQ(radial->mode, EmitterMode::Radial);
    EXPECT_EQ(radial->emissionRate, 500);
}

// Each bad text must yield no config and an error that contains the given word, so that whoever
// wrote the file can find the faulty key.
TEST(ParticleConfigTest, BrokenFilesSayWhatIsWrong) {
    const std::string good = plist(kGoodEntries);
    struct Case {
        std::string text, mentions;
    };
    // The cases about other keys start with a valid maxParticles, since leaving it out is an error
    // of its own, as the speed-only case shows. Types are strict: the number 90 inside a string
    // element is refused, as are 12.5 for an integer and nan for a real. The last cases cover a
    // key without a value, the required key missing, and a value without a key.
    const Case cases[] = {
        {good.substr(0, good.size() / 2), "XML"},
        {"", "XML"},
        {"<html><body/></html>", "property list"},
        {plist("<key>maxParticles</key><string>many</string>"), "maxParticles"},
        {plist("<key>maxParticles</key><real>12.5</real>"), "maxParticles"},
        {plist("<key>maxParticles</key><integer>-3</integer>"), "maxParticles"},
        {plist("<key>maxParticles</key><integer>10</integer><key>angle</key><string>90</string>"), "angle"},
        {plist("<key>maxParticles</key><integer>10</integer><key>speed</key><real>fast</real>"), "speed"},
        {plist("<key>maxParticles</key><integer>10</integer><key>speed</key><real>nan</real>"), "speed"},
        {plist("<key>maxParticles</key><integer>10</integer><key>speed</key><true/>"), "speed"},
        {plist("<key>maxParticles</key><integer>10</integer><key>emitterType</key><integer>3</integer>"),
         "emitterType"},
        {plist("<key>maxParticles</key><integer>10</integer><key>textureFileName</key><real>1</real>"),
         "textureFileName"},
        {plist("<key>maxParticles</key><integer>10</integer><key>duration</key>"), "duration"},
        {plist("<key>speed</key><real>1</real>"), "maxParticles"},
        {plist("<real>1</real>"), "key"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // The trace shows the zero-based index into cases, which identifies the failing text.
        SCOPED_TRACE(n++);
        std::string error;
        EXPECT_FALSE(parseParticleConfig(c.text, &error));
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

// A renderer that keeps the quads it is given.
struct QuadRecorder : Renderer {
    // Flat list with four vertices per quad in draw order, so quad i starts at index 4 * i.
    std::vector<QuadVertex> vertices;
    // Holds the blend of the latest quad; earlier ones are overwritten.
    BlendFunc blend;
    // Copies the four vertices, so they can be read after the draw call has returned.
    void drawQuad(const Texture*, const QuadVertex v[4], BlendFunc b) override {
        vertices.insert(vertices.end(), v, v + 4);
        blend = b;
    }
    // Averages corners 0 and 3, which lie diagonally opposite: x values of 95 and 105 give 100.
    // The quad must have been recorded, as the index is not checked.
    Vec2 centre(size_t quad) const {
        const QuadVertex* q = &vertices[quad * 4];
        return {(q[0].x + q[3].x) / 2, (q[0].y + q[3].y) / 2};
    }
};

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::instance().reset();
        // A fixed seed makes the random variances repeat from run to run.
        seedRandom(7);
        // The process id keeps test processes that run at the same time out of each other's
        // directory.
        dir_ = fs::temp_directory_path() / ("pelorin-particles-" + std::to_string(getpid()));
        fs::create_directories(dir_);
        // The asset directory belongs to a process-wide singleton, so the old value is kept for
        // TearDown to put back.
        oldAssets_ = FileUtils::instance().assetDir();
        FileUtils::instance().setAssetDir(dir_.string());
        scene_ = Scene::create();
        Director::instance().runWithScene(scene_);
        Headless::stepFrames(1);
    }
    void TearDown() override {
        // The director is reset first, so the scene is dropped before its asset directory is
        // switched back and deleted.
        Director::instance().reset();
        FileUtils::instance().setAssetDir(oldAssets_);
        fs::remove_all(dir_);
    }

    // One still particle at a time that lives long: easy to follow.
    static ParticleConfig stillParticle() {
        ParticleConfig c;
        // At 1000 per second, about 16 particles are due in a frame of 1/60 second, so the first
        // frame already emits, and the cap of 1 holds the count there. A life of 100 seconds
        // outlasts the tests that keep it, so index 0 stays the same particle. Equal start and end
        // sizes keep the quad 10 wide.
        c.maxParticles = 1;
        c.life = 100;
        c.emissionRate = 1000;
        c.startSize = c.endSize = 10;
        return c;
    }
    // Draws the emitter directly rather than through the scene, with full opacity and white, so
    // the vertices show the particle's own colour. Each call uses a new recorder, so the result
    // holds this one draw.
    QuadRecorder drawn(ParticleSystem* ps) {
        QuadRecorder r;
        ps->draw(r, ps->nodeToWorldTransform(), 255, Color3B::white());
        return r;
    }

    fs::path dir_;
    std::string oldAssets_;
    Scene* scene_ = nullptr;
};

TEST_F(ParticleSystemTest, ABrokenOrMissingFileLogsItsNameAndShowsNothing) {
    // 300 characters reach past the header into the entries, which leaves the dict and plist
    // elements open. The temporary stream closes at the end of the statement, so the file is
    // complete on disk before the emitter reads it.
    std::ofstream(dir_ / "Truncated.plist") << plist(kGoodEntries).substr(0, 300);
    for (const char* file : {"Truncated.plist", "Nowhere.plist"}) {
        SCOPED_TRACE(file);
        LogCapture log;
        // A failed load still has to return a usable node, because it is added to the scene and
        // stepped like any other.
        ParticleSystem* ps = ParticleSystem::create(file);
        scene_->addChild(ps);
        Headless::stepFrames(30);
        EXPECT_FALSE(ps->isLoaded());
        EXPECT_EQ(ps->getParticleCount(), 0);
        EXPECT_TRUE(drawn(ps).vertices.empty());
        // Exactly one message after 30 frames: the failure must not be logged again on each
        // update.
        EXPECT_EQ(log.count(std::string("particles: cannot load '") + file + "'"), 1);
    }
}

TEST_F(ParticleSystemTest, AFileEmitsFromTheAssetDirectory) {
    std::ofstream(dir_ / "Burst.plist") << plist(kGoodEntries);
    ParticleSystem* ps = ParticleSystem::create("Burst.plist");
    scene_->addChild(ps);
    ps->setPosition(384, 100);
    // Ten frames are a sixth of a second, well inside the file's 0.5 second duration; at 80 per
    // second about 13 particles are due.
    Headless::stepFrames(10);
    EXPECT_TRUE(ps->isLoaded());
    EXPECT_GT(ps->getParticleCount(), 0);
    // The file's additive "source alpha, one" becomes "one, one" for premultiplied colour.
    EXPECT_EQ(ps->getBlendFunc(), BlendFunc::additive());
}

TEST_F(ParticleSystemTest, AnEmitterWithADurationFinishesAndRemovesItself) {
    ParticleConfig c = stillParticle();
    c.maxParticles = 50;
    // About 60 * 0.3 = 18 particles live at once, so the cap of 50 never holds back emission.
    c.life = 0.3f;
    c.duration = 0.5f;
    c.emissionRate = 60;
    for (bool autoRemove : {true, false}) {
        SCOPED_TRACE(autoRemove);
        ParticleSystem* ps = ParticleSystem::createWithConfig(c);
        ps->setAutoRemoveOnFinish(autoRemove);
        scene_->addChild(ps);
        // Auto-removal takes the emitter out of its parent; this reference keeps it alive so that
        // the checks after that can still read it.
        RefPtr<ParticleSystem> hold(ps);
        Headless::stepSeconds(0.45);
        EXPECT_TRUE(ps->isActive());
        EXPECT_GT(ps->getParticleCount(), 10);
        // Now at 0.55 seconds: emission ended at 0.5, but particles born in the last 0.3 seconds
        // are still alive.
        Headless::stepSeconds(0.1);
        EXPECT_FALSE(ps->isActive());
        EXPECT_GT(ps->getParticleCount(), 0);
        EXPECT_EQ(ps->getParent(), scene_);  // still showing its last particles
        // Now at 0.9 seconds: the last particles, born near 0.5, died near 0.8, and only then may
        // the emitter leave its parent.
        Headless::stepSeconds(0.35);
        EXPECT_EQ(ps->getParticleCount(), 0);
        EXPECT_EQ(ps->getParent(), autoRemove ? nullptr : scene_);
        if (!autoRemove) ps->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, DurationForeverKeepsEmittingAndStopEndsEmission) {
    ParticleConfig c = stillParticle();
    c.maxParticles = 30;
    c.life = 0.5f;
    c.emissionRate = 60;
    c.duration = 0.1f;
    ParticleSystem* ps = ParticleSystem::createWithConfig(c);
    // Replaces the 0.1 seconds from the config; without it the emitter would have ended long
    // before the 20 seconds are over.
    ps->setDuration(ParticleSystem::kDurationInfinity);
    scene_->addChild(ps);
    Headless::stepSeconds(20);
    EXPECT_TRUE(ps->isActive());
    // 60 per second times 0.5 seconds of life equals the cap of 30. The slack of 2 allows for
    // particles that have expired and are not yet replaced.
    EXPECT_GE(ps->getParticleCount(), 28);
    ps->stopSystem();
    // Slightly longer than one life of 0.5 seconds, so the last particle emitted before the stop
    // is gone.
    Headless::stepSeconds(0.55);
    EXPECT_EQ(ps->getParticleCount(), 0);
    EXPECT_EQ(ps->getParent(), scene_);  // not asked to remove itself
    // A stopped emitter must start emitting again after a reset.
    ps->resetSystem();
    Headless::stepSeconds(0.2);
    EXPECT_GT(ps->getParticleCount(), 0);
}

TEST_F(ParticleSystemTest, ParticlesStayInTheWorldOrMoveWithTheEmitterPerPositionType) {
    struct Case {
        PositionType type;
        Vec2 afterEmitterMoves, afterParentMoves;
    };
    // The emitter starts at (100, 100) in a holder at (0, 0); it moves by (50, 0), then the holder
    // moves by (0, 30).
    const Case cases[] = {
        {PositionType::Free, {100, 100}, {100, 100}},
        {PositionType::Relative, {100, 100}, {100, 130}},
        {PositionType::Grouped, {150, 100}, {150, 130}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Node* holder = Node::create();
        scene_->addChild(holder);
        ParticleConfig config = stillParticle();
        config.positionType = c.type;
        ParticleSystem* ps = ParticleSystem::createWithConfig(config);
        // Set before any frame runs, so the particle is born at (100, 100); the move to (150, 100)
        // must come after its birth for the types to differ.
        ps->setPosition(100, 100);
        holder->addChild(ps);
        Headless::stepFrames(2);
        ASSERT_EQ(ps->getParticleCount(), 1);
        ps->setPosition(150, 100);
        Headless::stepFrames(1);
        QuadRecorder r = drawn(ps);
        ASSERT_EQ(r.vertices.size(), 4u);
        EXPECT_EQ(r.centre(0), c.afterEmitterMoves);
        EXPECT_FLOAT_EQ(r.vertices[1].x - r.vertices[0].x, 10);  // the particle's size
        holder->setPosition(0, 30);
        Headless::stepFrames(1);
        EXPECT_EQ(drawn(ps).centre(0), c.afterParentMoves);
        // Takes the emitter out along with its holder, so the next case starts without them.
        holder->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, ColoursSetFromCodeApplyToNewParticles) {
    ParticleConfig c = stillParticle();
    c.life = 1;
    ParticleSystem* ps = ParticleSystem::createWithConfig(c);
    // The colours are set before the first frame because a particle takes its colours when it is
    // emitted.
    ps->setStartColor({1, 0.5f, 0, 0.5f});
    ps->setStartColorVar({0, 0, 0, 0});
    ps->setEndColor({0, 0.5f, 1, 0.5f});
    ps->setEndColorVar({0, 0, 0, 0});
    scene_->addChild(ps);
    Headless::stepFrames(1);
    ASSERT_EQ(ps->getParticleCount(), 1);
    const Particle& p = ps->particles()[0];
    // The particle ages within the frame that emits it, so after one frame of a 1 second life red
    // has gone 1/60 of the way from 1 to 0, and blue the same way up.
    EXPECT_NEAR(p.color.r, 1 - 1 / 60.0f, 1e-4);
    EXPECT_NEAR(p.color.b, 1 / 60.0f, 1e-4);
    EXPECT_FLOAT_EQ(p.color.g, 0.5f);
    QuadVertex v = drawn(ps).vertices[0];
    // Alpha 0.5 * 255 = 127.5 rounds to 128. Green is multiplied by alpha first: 0.5 * 0.5 * 255 =
    // 63.75, which rounds to 64.
    EXPECT_EQ(v.a, 128);
    EXPECT_EQ(v.g, 64);  // premultiplied
    // 31 frames in all put red at about 0.483 and blue at about 0.517, both within the tolerance
    // of 0.02.
    Headless::stepSeconds(0.5);
    EXPECT_NEAR(ps->particles()[0].color.r, 0.5f, 0.02f);
    EXPECT_NEAR(ps->particles()[0].color.b, 0.5f, 0.02f);
}

TEST_F(ParticleSystemTest, ThePausedSceneFreezesTheParticles) {
    ParticleConfig c = stillParticle();
    c.maxParticles = 100;
    c.emissionRate = 30;
    c.speed = 100;
    ParticleSystem* ps = ParticleSystem::createWithConfig(c);
    scene_->addChild(ps);
    Headless::stepSeconds(0.5);
    // Count and position are copied before the pause for comparison. At speed 100 an unpaused
    // particle would travel 50 units in the next half second, and about 15 more would be emitted.
    int count = ps->getParticleCount();
    Vec2 where = ps->particles()[0].pos;
    Director::instance().pause();
    Headless::stepSeconds(0.5);
    EXPECT_EQ(ps->getParticleCount(), count);
    EXPECT_EQ(ps->particles()[0].pos, where);
    Director::instance().resume();
    Headless::stepSeconds(0.5);
    // About 30 particles after one unpaused second is far below the cap of 100, so the count has
    // room to grow.
    EXPECT_GT(ps->getParticleCount(), count);
}

TEST_F(ParticleSystemTest, GravityAndRadialModesMoveAsTheirKeysSay) {
    ParticleConfig g = stillParticle();
    g.angle = 0;
    g.speed = 60;
    g.gravity = {0, -120};
    ParticleSystem* falling = ParticleSystem::createWithConfig(g);
    scene_->addChild(falling);
    Headless::stepFrames(61);  // one frame to emit, then a second of flight
    ASSERT_EQ(falling->getParticleCount(), 1);
    // Angle 0 points along +x, so 61 frames at speed 60 cover 61 units. The fall is about half of
    // 120 times the time squared, near 61 to 63 depending on how the steps are summed, hence the
    // wider tolerance on y.
    EXPECT_NEAR(falling->particles()[0].pos.x, 61, 1.5);
    EXPECT_NEAR(falling->particles()[0].pos.y, -61, 3);

    ParticleConfig r = stillParticle();
    r.mode = EmitterMode::Radial;
    r.life = 2;
    r.startRadius = 100;
    r.endRadius = 0;
    r.rotatePerSecond = 90;
    ParticleSystem* circling = ParticleSystem::createWithConfig(r);
    scene_->addChild(circling);
    Headless::stepFrames(60);
    ASSERT_EQ(circling->getParticleCount(), 1);
    // One second is half of the 2 second life. The turning of 90 degrees per second changes the
    // direction but not the distance, so the length alone is compared; one frame shrinks the
    // radius by about 0.83, within the tolerance.
    EXPECT_NEAR(circling->particles()[0].pos.length(), 50, 1.5);  // halfway from 100 to 0
}

}  // namespace
