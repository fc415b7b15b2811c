// Reads the asset manifest: one asset (or one numbered family of assets) per line.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "generator/Recipes.h"

namespace assetgen {

// One asset after family expansion.
struct Entry {
    AssetKind kind = AssetKind::Picture;
    std::string name;                           // the file name written into the asset directory
    int width = 0, height = 0;                  // pictures only
    const Recipe* recipe = nullptr;             // pictures and sounds
    std::map<std::string, std::string> values;  // recipe parameters, family indices substituted
    std::filesystem::path source;               // particles and fonts: the file that is copied
    std::string where;                          // "manifest.txt:12", for messages
    std::filesystem::path file;                 // the manifest file that declares it
};

// Which level's manifest file (manifest/level<N>.txt next to the top manifest) declares the
// entry: N from 1 to 12, or 0 for the shared files.
int levelOf(const Entry& entry, const std::filesystem::path& topManifest);

struct Manifest {
    std::vector<Entry> entries;
    std::vector<std::string> errors;            // "file:line: sentence", in reading order
    std::vector<std::filesystem::path> inputs;  // every file read, for the build's depfile
};

class ManifestReader {
public:
    // particleDir is where "particle" lines find their .plist files.
    explicit ManifestReader(std::filesystem::path particleDir);

    // Reads the manifest and everything it includes; problems land in Manifest::errors.
    Manifest read(const std::filesystem::path& path);

private:
    void readFile(const std::filesystem::path& path, const std::string& shownName, int depth);
    void parseLine(const std::string& line, const std::string& where, const std::filesystem::path& dir,
                   int depth);
    void addEntry(Entry entry);

    std::filesystem::path particleDir_;
    std::filesystem::path currentFile_;  // the file whose lines are being read
    Manifest out_;
    std::map<std::string, std::string> firstSeen_;  // name -> where it was first declared
    // The files being read, top first (file, name shown), and every file read -> its include line.
    std::vector<std::pair<std::filesystem::path, std::string>> reading_;
    std::map<std::filesystem::path, std::string> included_;
};

// Expands a family pattern: "A_%d_%d.png" with ranges {1..2, 1..3} gives A_1_1.png .. A_2_3.png,
// first index slowest. Each result carries its indices.
struct Expanded {
    std::string name;
    std::vector<int> indices;
};
std::vector<Expanded> expandFamily(const std::string& pattern,
                                   const std::vector<std::pair<int, int>>& ranges);

// Substitutes family indices into a parameter value: "{1}" is the first index, "{2}" the second,
// "{1:a,b,c}" picks from the list by the first index (1 gives a, wrapping round).
std::string substituteIndices(const std::string& value, const std::vector<int>& indices, std::string& error);

}  // namespace assetgen
