// Preloading: pictures decoded on worker threads and uploaded a few per step on the main thread,
// then drawn without a decode; the list of each level's pictures and its errors.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "RenderTestSupport.h"
#include "engine/render/TexturePreloader.h"

using eng::Color4B;
using rendertest::PixelNear;

namespace {

class RenderPreloadTest : public rendertest::RenderTest {
protected:
    bool uploaded(const std::string& name) {
        eng::Texture* t = eng::TextureCache::instance().find(name);
        // A GL texture name means something only in the context that made it, so the context has
        // to match as well as the name being set.
        return t && t->glContext == renderer().context() && t->glId != 0;
    }
};

TEST_F(RenderPreloadTest, PicturesAreUploadedAFewPerStepAndThenDrawWithoutADecode) {
    std::vector<std::string> names;
    for (int i = 0; i < 7; ++i) {
        names.push_back("p" + std::to_string(i) + ".png");
        writePicture(names.back(), 16, 16, Color4B{0, 0, 255, 255});
    }
    // A PNG header with nothing behind it: its size reads, its decode fails.
    writePicture("broken.png", 16, 16, Color4B{0, 0, 255, 255});
    // Of the 40 bytes, 33 are the signature and the header chunk, so the size can be read but no
    // picture data follows.
    std::filesystem::resize_file(dir_ + "/broken.png", 40);
    names.push_back("broken.png");
    names.push_back("missing.png");  // logged by the cache, not queued

    eng::TexturePreloader preloader({.workers = 2, .uploadsPerFrame = 2});
    preloader.start(names);
    // Nine names were given and the missing one is not queued. The broken one counts, since its
    // header looks sound until a worker decodes it.
    EXPECT_EQ(preloader.queued(), 8u);
    size_t before = 0;
    // The step limit makes a preloader that never finishes fail at the assertion below instead of
    // hanging the test program. The short sleep gives the workers time to decode between steps.
    for (int step = 0; step < 2000 && !preloader.finished(); ++step) {
        preloader.step();
        EXPECT_LE(preloader.uploaded() - before, 2u) << "at most two uploads a step";
        before = preloader.uploaded();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(preloader.finished());
    // The broken picture is never uploaded, but it must not keep the preloader from finishing.
    EXPECT_EQ(preloader.uploaded(), 7u);
    for (const std::string& n : names) {
        // Only the seven good pictures have names starting with p.
        if (n[0] == 'p') {
            EXPECT_TRUE(uploaded(n)) << n;
        }
    }
    eng::Texture* p0 = eng::TextureCache::instance().find("p0.png");
    EXPECT_TRUE(p0->decodedPixels.empty()) << "the pixels live in the GL now";
    unsigned id = p0->glId;
    eng::Node* root = eng::Node::create();
    eng::Sprite* s = eng::Sprite::create("p0.png");
    s->setPosition(8, 8);
    root->addChild(s);
    // Cleared to red, so blue can only come from the picture.
    EXPECT_TRUE(PixelNear(drawToImage(root, 16, 16, {1, 0, 0, 1}), 8, 8, {0, 0, 255, 255}));
    EXPECT_EQ(p0->glId, id) << "drawn from the preloaded upload";
}

// A level with many big variants keeps only the first of them in memory ahead of time.
TEST_F(RenderPreloadTest, PicturesPastTheByteBudgetAreLeftToLoadOnFirstUse) {
    std::vector<std::string> names;
    for (int i = 0; i < 5; ++i) {
        names.push_back("b" + std::to_string(i) + ".png");
        writePicture(names.back(), 32, 32, Color4B{0, 255, 0, 255});  // 4 KB decoded each
    }
    // A 32 x 32 picture takes 32 * 32 * 4 = 4096 bytes decoded, so exactly three of the five fit.
    eng::TexturePreloader preloader({.workers = 1, .uploadsPerFrame = 2, .maxBytes = 3 * 4096});
    preloader.start(names);
    for (int step = 0; step < 2000 && !preloader.finished(); ++step) {
        preloader.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(preloader.finished());
    EXPECT_EQ(preloader.uploaded(), 3u);
    // The budget is spent in list order: b0 to b2 are uploaded, b3 and b4 are left out, and the
    // preloader still counts as finished.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(uploaded(names[i]), i < 3) << names[i];
}

TEST_F(RenderPreloadTest, APreloaderLeftEarlyStopsCleanlyAndItsPicturesStillLoadOnFirstUse) {
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i) {
        names.push_back("q" + std::to_string(i) + ".png");
        writePicture(names.back(), 64, 64, Color4B{0, 255, 0, 255});
    }
    {
        eng::TexturePreloader preloader;
        // The preloader is destroyed at the end of this block after a single step, when decoding
        // may still be going on in its workers.
        preloader.start(names);
        preloader.step();
    }
    eng::Node* root = eng::Node::create();
    // The last name in the list is the one least likely to have been reached, so drawing it
    // exercises the load on first use.
    eng::Sprite* s = eng::Sprite::create("q39.png");
    s->setPosition(8, 8);
    root->addChild(s);
    EXPECT_TRUE(PixelNear(drawToImage(root, 16, 16, {1, 0, 0, 1}), 8, 8, {0, 255, 0, 255}));
}

TEST_F(RenderPreloadTest, TheListOfEachLevelsPicturesIsReadOrRefusedWhole) {
    struct Case {
        const char* what;
        const char* text;
        bool ok;
    };
    // The good text mixes in a comment, a blank line, a name with a space, a level given twice and
    // a Windows line end. Each of the others has a single bad line, which has to refuse the whole
    // list.
    const Case cases[] = {
        {"good", "# comment\n3\tBV_BG.png\n\n12\tA b.png\n3\tC.png\r\n", true},
        {"no tab", "3 BV_BG.png\n", false},
        {"not a number", "x\tBV_BG.png\n", false},
        {"level out of range", "13\tBV_BG.png\n", false},
        {"level zero", "0\tBV_BG.png\n", false},
        {"no name", "3\t\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(dir_ + "/levels.txt", std::ios::trunc) << c.text;
        std::string error;
        // The 12 is the highest level allowed, so level 12 is accepted in the good case while 13
        // and 0 are refused.
        auto groups = eng::readPictureGroups(dir_ + "/levels.txt", 12, error);
        EXPECT_EQ(groups.has_value(), c.ok) << error;
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
        }
        if (groups) {
            // The two lines of level 3 are gathered in file order although level 12 stands between
            // them, and the carriage return is not part of the name.
            EXPECT_EQ((*groups)[3], (std::vector<std::string>{"BV_BG.png", "C.png"}));
            EXPECT_EQ((*groups)[12], (std::vector<std::string>{"A b.png"}));
        }
    }
    std::string error;
    // A file that cannot be opened is refused in the same way as a bad one.
    EXPECT_FALSE(eng::readPictureGroups(dir_ + "/none.txt", 12, error));
}

}  // namespace
