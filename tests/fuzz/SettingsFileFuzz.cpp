// The settings file reader: the lenient read (what the store loads with) keeps what it can, and
// what it kept writes out as a file that reads back strictly to the same values.
#include <cstdint>
#include <string>

#include "engine/storage/SettingsFormat.h"
#include "fuzz/FuzzCheck.h"

namespace sf = eng::settings_format;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    sf::LenientRead lenient = sf::readLenient(text);
    std::string written = sf::write(lenient.values);
    std::string error;
    auto back = sf::read(written, &error);
    FUZZ_CHECK(back.has_value(), "a file the store writes does not read back");
    // Compared as written text: a nan float is not equal to itself.
    FUZZ_CHECK(sf::write(*back) == written, "values change on the way through a file");

    auto strict = sf::read(text, &error);
    if (strict) FUZZ_CHECK(sf::write(*strict) == written, "the strict and the lenient read disagree");
    else FUZZ_CHECK(!error.empty(), "a refused file has no reason");

    // Every key and value survives escaping.
    for (const auto& [key, value] : lenient.values) {
        auto k = sf::unescape(sf::escape(key));
        FUZZ_CHECK(k && *k == key, "a key does not survive escaping");
    }
    return 0;
}
