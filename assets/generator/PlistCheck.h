// Checks a particle-description file: a property-list dictionary with the emitter keys the
// engine's particle loader reads.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace assetgen {

// The keys every particle file must carry, in the order the README lists them.
const std::vector<std::string>& requiredParticleKeys();

// Problems found in the file, each a sentence; empty when the file is good. pictures holds the
// picture names of the manifest, which the texture must be one of.
std::vector<std::string> checkParticleFile(const std::filesystem::path& path,
                                           const std::set<std::string>& pictures);

}  // namespace assetgen
