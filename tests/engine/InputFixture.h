// A running scene on the headless platform, pictures of given sizes in a temporary asset folder,
// and touches given in design units.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/Headless.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "support/TinyPng.h"

class InputFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto& director = eng::Director::instance();
        director.reset();
        director.setFrameSize(768, 1300);
        director.setDesignResolutionSize(768, 1300, eng::ResolutionPolicy::FixedHeight);
        assetDir_ = std::filesystem::temp_directory_path() /
                    ("pelorin-input-" + std::to_string(getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(assetDir_);
        eng::FileUtils::instance().setAssetDir(assetDir_.string());
        eng::TextureCache::instance().clear();
        scene = eng::Scene::create();
        director.runWithScene(scene);
    }

    void TearDown() override {
        eng::Director::instance().reset();
        eng::TextureCache::instance().clear();
        std::error_code ignored;
        std::filesystem::remove_all(assetDir_, ignored);
    }

    // Writes a plain PNG of w x h pixels under that name and returns the name.
    std::string picture(const std::string& name, int w, int h) {
        std::string path = (assetDir_ / name).string();
        EXPECT_TRUE(tinypng::write(path, w, h)) << path;
        return name;
    }

    // Touches in design units (the fixture's frame is the design size, so the fit is 1:1).
    static eng::Vec2 toView(eng::Vec2 design) { return eng::Director::instance().convertToUI(design); }
    static void down(eng::Vec2 p, int id = 0) { eng::Headless::touchDown(id, toView(p)); }
    static void move(eng::Vec2 p, int id = 0) { eng::Headless::touchMove(id, toView(p)); }
    static void up(eng::Vec2 p, int id = 0) { eng::Headless::touchUp(id, toView(p)); }
    static void cancel(eng::Vec2 p, int id = 0) { eng::Headless::touchCancel(id, toView(p)); }
    static void tap(eng::Vec2 p, int id = 0) {
        down(p, id);
        up(p, id);
    }
    // A finger moving from a to b in `steps` moves, one frame apart, then lifting.
    static void drag(eng::Vec2 a, eng::Vec2 b, int steps, int id = 0) {
        down(a, id);
        for (int i = 1; i <= steps; ++i) {
            eng::Headless::stepFrames(1);
            move(a + (b - a) * (static_cast<float>(i) / steps), id);
        }
        up(b, id);
    }

    eng::Scene* scene = nullptr;  // owned by the director

private:
    std::filesystem::path assetDir_;
};
