// Shared set-up for the engine core tests: a fresh director on a 768 x 1300 screen, a running
// scene to put nodes in, and tiny PNG pictures written to a temporary asset directory.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/platform/Headless.h"

namespace coretest {

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::instance().reset();
        eng::Director::instance().setFrameSize(768, 1300);
        eng::Director::instance().setDesignResolutionSize(768, 1300, eng::ResolutionPolicy::FixedHeight);
        eng::seedRandom(1);
    }
    void TearDown() override {
        eng::Director::instance().reset();
        eng::TextureCache::instance().clear();
    }

    // Runs a fresh scene and returns it (the director owns it).
    eng::Scene* runScene() {
        eng::Scene* scene = eng::Scene::create();
        eng::Director::instance().runWithScene(scene);
        return scene;
    }
    // A plain node of the given size added to the parent.
    static eng::Node* addNode(eng::Node* parent, eng::Size size = {}) {
        eng::Node* n = eng::Node::create();
        n->setContentSize(size);
        parent->addChild(n);
        return n;
    }
    static void frames(int n) { eng::Headless::stepFrames(n); }
};

// A temporary asset directory with w x h PNG pictures by name.
class PictureDir {
public:
    PictureDir();
    ~PictureDir();
    void write(const std::string& name, int w, int h);
    const std::string& path() const { return dir_; }

private:
    std::string dir_;
};

}  // namespace coretest
