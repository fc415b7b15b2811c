// A fixture for the levels played on the thumbnail decorator (make-up, dress-up, the room
// decoration): opens the level, waits out the first strip's preview, and taps categories and
// items as a child would.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Button.h"
#include "game/frame/Routing.h"
#include "game/screens/SettingPanel.h"
#include "game/shell/Globals.h"
#include "game/toolkit/ThumbDecorator.h"
#include "support/GameHarness.h"

template <class Level>
class DecoratorLevelFixture : public ::testing::Test {
protected:
    explicit DecoratorLevelFixture(int number, GameHarness::Options screen = {.width = 1080, .height = 1920})
        : h(screen) {
        WhichLevel = number;
        RedirectView(number);
        h.frames(1);
        level = h.template find<Level>();
        deco = level ? level->getDecorator() : nullptr;
        h.advance(1.8);  // the first strip's preview
    }

    void openCategory(int c) {
        h.tapNode(deco->mainThumbs()[c].get());
        h.advance(1.3);
    }
    void tapItem(int c, int i) {
        h.tapNode(deco->subThumbs(c)[i].get());
        h.advance(0.5);
    }
    bool nextShown() const { return level->getSettingPanel()->getNextButton()->isVisible(); }
    std::vector<eng::ParticleSystem*> emitters() const { return h.template findAll<eng::ParticleSystem>(); }

    GameHarness h;
    Level* level = nullptr;
    ThumbDecorator* deco = nullptr;
};
