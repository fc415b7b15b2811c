// Opens every scene there is, headless, at three screen sizes, lets it run a few seconds and
// fails on any warning in the log or any sound that is not among the assets.
//
// Adding a scene is one line in kScenes. Levels come from the level table through RedirectView,
// so a level's own scene joins here as soon as it replaces its stand-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/DrawList.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "support/StandIn.h"
#include "game/levels/nailart/NailArt.h"
#include "game/levels/fisheating/FishEatingView.h"
#include "game/levels/fisheating/FishEatingView_JuicePopup.h"
#include "game/levels/fishcare/FishCareView_EyeDropPopup.h"
#include "game/screens/ExitPopup.h"
#include "game/frame/Routing.h"
#include "game/screens/LevelScreen.h"
#include "game/screens/Loading_Screen.h"
#include "game/screens/MainScreen.h"
#include "game/screens/SettingPanel.h"
#include "game/screens/TimerScreen.h"
#include "game/screens/WatchAdPopup.h"
#include "game/shell/Globals.h"
#include "game/toolkit/LevelPopup.h"
#include "support/GameHarness.h"

using namespace eng;

namespace {

using Opener = std::function<void(GameHarness&)>;

struct SceneCase {
    std::string name;
    Opener open;
};

void route(GameHarness& h, int level) {
    WhichLevel = level;
    RedirectView(level);
    h.frames(1);
}

// A popup over the scene that opens it: shown by the same tap a child would make.
void watchAdPopup(GameHarness& h) {
    SettingsStore::instance().setBool("WatchAdLevel2", false);
    h.open(LevelScreen::createScene());
    h.tapNode(h.find<LevelScreen>()->getLevelButton(1));
    EXPECT_NE(h.find<WatchAdPopup>(), nullptr);
}

// A level's drop-down menu opened, and the exit popup its home button opens.
void settingPanelOpen(GameHarness& h) {
    h.open(StandIn::createScene(1));
    h.advance(1.1);
    h.tapNode(h.find<StandIn>()->getSettingPanel()->getSettingsButton());
}

void exitPopup(GameHarness& h) {
    settingPanelOpen(h);
    h.advance(1.1);
    h.tapNode(h.find<StandIn>()->getSettingPanel()->getHomeButton());
    EXPECT_NE(h.find<ExitPopup>(), nullptr);
}

// The clock overlay over a level, added as a level adds it.
void timerOverTheLevel(GameHarness& h) {
    h.open(StandIn::createScene(11));
    if (TimerScreen* timer = SceneFrame::makeLayer<TimerScreen>()) h.layer()->addChild(timer, 1000);
}

// Level 5's second scene with its decoration popup open, as a tap on the hand opens it.
void nailArtDecoration(GameHarness& h) {
    h.open(NailArt::createScene());
    h.tapNode(h.find<NailArt>()->getHand());
}

// The fish level's juice popup over the level, added as the level adds it.
void juicePopupOverTheLevel(GameHarness& h) {
    route(h, 10);
    if (auto* popup = SceneFrame::makeLayer<FishEatingView_JuicePopup>()) LevelPopup::open(popup, h.find<FishEatingView>());
}

// The fish care level's eye-drop popup, opened over the level as its eyedropper opens it.
void eyeDropPopup(GameHarness& h) {
    route(h, 11);
    Node* level = h.layer();
    LevelPopup::open(SceneFrame::makeLayer<FishCareView_EyeDropPopup>(), level);
    EXPECT_NE(h.find<FishCareView_EyeDropPopup>(), nullptr);
}

std::vector<SceneCase> allScenes() {
    std::vector<SceneCase> scenes = {
        {"MainScreen", [](GameHarness&) {}},  // the title is up from start-up
        {"LevelScreen", [](GameHarness& h) { h.open(LevelScreen::createScene()); }},
        {"WatchAdPopup", watchAdPopup},
        {"SettingPanelOpen", settingPanelOpen},
        {"ExitPopup", exitPopup},
        {"Loading_Screen", [](GameHarness& h) { h.open(Loading_Screen::createScene()); }},
        {"TimerScreen", timerOverTheLevel},
        {"NailArtDecoration", nailArtDecoration},
        {"FishEatingView_JuicePopup", juicePopupOverTheLevel},
        {"FishCareView_EyeDropPopup", eyeDropPopup},
    };
    for (int level = 1; level <= LevelScreen::kLevelCount; ++level) {
        scenes.push_back({"Level" + std::to_string(level), [level](GameHarness& h) { route(h, level); }});
    }
    return scenes;
}

struct ScreenSize {
    int width, height;
};
constexpr ScreenSize kSizes[] = {{768, 1300}, {1080, 1920}, {1536, 2048}};
constexpr double kRunSeconds = 3.0;

// Lines that mean something went wrong: a missing or broken asset, a refused setting, a call
// that found nothing.
bool isWarning(const std::string& line) {
    static const char* const kWarnings[] = {
        "cannot", "missing",    "no such",       "not found", "ignoring",    "failed", "warning",
        "error",  "incomplete", "not supported", "not wired", "not written", "busy"};
    std::string lower = line;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return std::any_of(std::begin(kWarnings), std::end(kWarnings),
                       [&](const char* w) { return lower.find(w) != std::string::npos; });
}

// Draws nothing but counts: the walk and every node's draw run as they would in a window.
class CountingRenderer : public Renderer {
public:
    void drawQuad(const Texture*, const QuadVertex[4], BlendFunc) override { ++quads; }
    int quads = 0;
};

int drawScene(Scene* scene) {
    DrawList list;
    scene->visit(list, Affine::identity(), 255, Color3B{});
    list.sort();
    CountingRenderer renderer;
    for (const DrawEntry& e : list.entries) {
        if (e.kind == DrawEntry::Kind::Draw) e.node->draw(renderer, e.world, e.opacity, e.color);
    }
    return renderer.quads;
}

class SmokeTest : public ::testing::TestWithParam<std::tuple<int, ScreenSize>> {};

TEST_P(SmokeTest, RunsWithoutWarnings) {
    auto [index, size] = GetParam();
    SceneCase scene = allScenes()[index];
    GameHarness h({.width = size.width, .height = size.height});
    scene.open(h);
    h.advance(kRunSeconds);
    ASSERT_NE(h.scene(), nullptr);
    EXPECT_GT(drawScene(h.scene()), 0) << scene.name << " shows nothing";

    for (const std::string& line : h.log().lines()) {
        EXPECT_FALSE(isWarning(line)) << scene.name << ": " << line;
    }
    std::set<std::string> sounds;
    for (const AudioEvent& e : h.audio().events()) {
        if (!e.file.empty()) sounds.insert(e.file);
    }
    for (const std::string& file : sounds) {
        EXPECT_TRUE(FileUtils::instance().assetExists(file)) << scene.name << ": sound " << file;
    }
}

std::string caseName(const ::testing::TestParamInfo<SmokeTest::ParamType>& info) {
    auto [index, size] = info.param;
    return allScenes()[index].name + "_" + std::to_string(size.width) + "x" + std::to_string(size.height);
}

INSTANTIATE_TEST_SUITE_P(EveryScene, SmokeTest,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(allScenes().size())),
                                            ::testing::ValuesIn(kSizes)),
                         caseName);

}  // namespace
