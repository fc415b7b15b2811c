/*
 * Gives a test a picture directory of its own and points the engine's asset lookup at it. The
 * texture cache is cleared at both ends, so pictures of the same name from another test are not
 * reused.
 */
#include "CoreTestSupport.h"

#include <unistd.h>

#include "support/TinyPng.h"

namespace coretest {

PictureDir::PictureDir() {
    std::string templ = (std::filesystem::temp_directory_path() / "core-pictures-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so it needs a writable, null-terminated copy.
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back('\0');
    dir_ = mkdtemp(buf.data());
    eng::FileUtils::instance().setAssetDir(dir_);
    eng::TextureCache::instance().clear();
}

PictureDir::~PictureDir() {
    eng::TextureCache::instance().clear();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

void PictureDir::write(const std::string& name, int w, int h) {
    std::string file = dir_ + "/" + name;
    ASSERT_TRUE(tinypng::write(file, w, h)) << file;
}

}  // namespace coretest
