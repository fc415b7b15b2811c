// The asset manifest reader: any text gives entries that keep the manifest's rules (a name the
// game can ask for, a size the generator can draw) or errors that say where, never both silently.
#include <cstdint>
#include <fstream>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "generator/Manifest.h"

// Passes each input through a scratch file, because the reader takes a path, then checks every
// error and entry that comes back. A broken property aborts the process; a manifest that is merely
// rejected with well-formed errors counts as a pass.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path file = fuzzScratchDir() / "manifest.txt";
    {
        // The inner scope closes the stream, so the bytes are flushed before the reader opens the
        // file. Truncation keeps the tail of a longer earlier input out of this one.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    assetgen::ManifestReader reader(PELORIN_PARTICLE_DIR);
    assetgen::Manifest m = reader.read(file);
    for (const std::string& e : m.errors)
        FUZZ_CHECK(e.find(":") != std::string::npos && e.find('\n') == std::string::npos, "an error that does not say where");
    for (const assetgen::Entry& e : m.entries) {
        FUZZ_CHECK(!e.name.empty() && e.name.front() != '.', "an empty or hidden name");
        FUZZ_CHECK(e.name.find('/') == std::string::npos && e.name.find('\\') == std::string::npos, "a name with a path in it");
        // Unsigned, so bytes from 0x80 up, as in UTF-8 names, pass instead of comparing as
        // negative.
        for (unsigned char c : e.name) FUZZ_CHECK(c >= 0x20 && c != 0x7f, "a name with a control character");
        static const char* kEnds[] = {".png", ".mp3", ".plist", ".ttf"};
        // Indexed by the enum's value, so the order of kEnds must match AssetKind.
        const std::string end = kEnds[static_cast<int>(e.kind)];
        // For "a.png", 5 > 4 and the compare starts at offset 1; the size test also stops that
        // subtraction from wrapping on short names.
        FUZZ_CHECK(e.name.size() > end.size() && e.name.compare(e.name.size() - end.size(), end.size(), end) == 0,
                   "a name that does not end as its kind does");
        if (e.kind == assetgen::AssetKind::Picture)
            FUZZ_CHECK(e.width >= 1 && e.width <= 4096 && e.height >= 1 && e.height <= 4096, "a picture size outside 1 to 4096");
        if (e.kind == assetgen::AssetKind::Picture || e.kind == assetgen::AssetKind::Sound)
            FUZZ_CHECK(e.recipe != nullptr, "a picture or sound without a recipe");
    }
    return 0;
}
