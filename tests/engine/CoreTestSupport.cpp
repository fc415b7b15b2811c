#include "CoreTestSupport.h"

#include <unistd.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace coretest {

PictureDir::PictureDir() {
    std::string templ = (std::filesystem::temp_directory_path() / "core-pictures-XXXXXX").string();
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
    std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4, 200);
    std::string file = dir_ + "/" + name;
    ASSERT_TRUE(stbi_write_png(file.c_str(), w, h, 4, rgba.data(), w * 4)) << file;
}

}  // namespace coretest
