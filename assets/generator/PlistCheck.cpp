/*
 * Reads a particle property list and gathers what is wrong with it as sentences, without changing
 * the file. A fault in the structure ends the check at once with a single message, because keys
 * and values can no longer be paired. Once the pairs are collected, the remaining checks run to
 * the end, so one run can report many faults. The list of required keys serves twice: to find
 * missing keys and, together with the optional ones, to recognise unknown ones.
 */
#include "generator/PlistCheck.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <pugixml.hpp>

namespace assetgen {
namespace {

// Accepted when present but never demanded; their element type and value are not checked either.
const std::vector<std::string> kOptionalKeys{"sourcePositionx", "sourcePositiony", "configName",
                                             "rotationIsDir", "emissionRate"};

// Looks at the element's name alone; the content is tested separately.
bool isNumberElement(const std::string& tag) { return tag == "real" || tag == "integer"; }

}  // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. Each key except textureFileName is expected to hold a number, so adding a key of
// another kind also needs a branch in checkParticleFile.
const std::vector<std::string>& requiredParticleKeys() {
    static const std::vector<std::string> keys{"maxParticles",
                                               "duration",
                                               "particleLifespan",
                                               "particleLifespanVariance",
                                               "angle",
                                               "angleVariance",
                                               "speed",
                                               "speedVariance",
                                               "gravityx",
                                               "gravityy",
                                               "radialAcceleration",
                                               "radialAccelVariance",
                                               "tangentialAcceleration",
                                               "tangentialAccelVariance",
                                               "emitterType",
                                               "maxRadius",
                                               "maxRadiusVariance",
                                               "minRadius",
                                               "minRadiusVariance",
                                               "rotatePerSecond",
                                               "rotatePerSecondVariance",
                                               "startParticleSize",
                                               "startParticleSizeVariance",
                                               "finishParticleSize",
                                               "finishParticleSizeVariance",
                                               "startColorRed",
                                               "startColorGreen",
                                               "startColorBlue",
                                               "startColorAlpha",
                                               "startColorVarianceRed",
                                               "startColorVarianceGreen",
                                               "startColorVarianceBlue",
                                               "startColorVarianceAlpha",
                                               "finishColorRed",
                                               "finishColorGreen",
                                               "finishColorBlue",
                                               "finishColorAlpha",
                                               "finishColorVarianceRed",
                                               "finishColorVarianceGreen",
                                               "finishColorVarianceBlue",
                                               "finishColorVarianceAlpha",
                                               "rotationStart",
                                               "rotationStartVariance",
                                               "rotationEnd",
                                               "rotationEndVariance",
                                               "sourcePositionVariancex",
                                               "sourcePositionVariancey",
                                               "blendFuncSource",
                                               "blendFuncDestination",
                                               "textureFileName",
                                               "positionType"};
    return keys;
}

std::vector<std::string> checkParticleFile(const std::filesystem::path& path,
                                           const std::set<std::string>& pictures) {
    std::vector<std::string> problems;
    pugi::xml_document doc;
    // A file that cannot be opened fails here as well and is reported with the same opening words,
    // followed by the parser's own reason.
    pugi::xml_parse_result parsed = doc.load_file(path.c_str());
    if (!parsed) return {"not well-formed XML: " + std::string(parsed.description())};
    // In pugixml a child of a missing node is again an empty node, so one test covers both levels.
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) return {"no <plist><dict> at the top"};

    // The nodes are handles into doc, so doc has to live as long as this map. The map is sorted,
    // which puts unknown keys in alphabetical order in the result.
    std::map<std::string, pugi::xml_node> values;
    // Each round takes a key and the element after it. For a duration key followed by a real, n
    // moves on to the real at the end of the round, and the loop's own step then goes to the next
    // key.
    for (pugi::xml_node n = dict.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element) continue;
        // Also catches a key whose value was left out. In key a, key b, real 1, the second key is
        // taken as the value of a, and the real then stands where a key should be. Returning here
        // drops any duplicates noted so far.
        if (std::string(n.name()) != "key") return {"expected <key>, found <" + std::string(n.name()) + ">"};
        std::string key = n.text().as_string();
        pugi::xml_node value = n.next_sibling();
        while (value && value.type() != pugi::node_element) value = value.next_sibling();
        // Reached when the last key in the dictionary has no element after it.
        if (!value) return {"key '" + key + "' has no value"};
        // emplace keeps the first value, so the later checks look at that one; the second is
        // reported and skipped.
        if (!values.emplace(key, value).second) problems.push_back("key '" + key + "' appears twice");
        n = value;
    }
    const auto& required = requiredParticleKeys();
    for (const auto& key : required) {
        auto it = values.find(key);
        if (it == values.end()) {
            problems.push_back("missing key '" + key + "'");
            // Without a node there is no type or value to check, so a missing key gives one
            // message.
            continue;
        }
        std::string tag = it->second.name();
        if (key == "textureFileName") {
            // The name has to match a manifest picture exactly, including case. It is looked up
            // only if the element is a string, so a wrong type is not reported twice.
            std::string texture = it->second.text().as_string();
            if (tag != "string")
                problems.push_back("textureFileName must be a <string>");
            else if (!pictures.count(texture))
                problems.push_back("texture '" + texture + "' is not a picture of the manifest");
        } else if (!isNumberElement(tag)) {
            problems.push_back("key '" + key + "' must be <real> or <integer>, not <" + tag + ">");
        } else if (!std::isfinite(it->second.text().as_double(NAN))) {
            // The NAN default brings an element without text here instead of letting it count as
            // 0. A value too large for a double becomes infinite and lands here too.
            problems.push_back("key '" + key + "' is not a number");
        }
    }
    for (const auto& [key, node] : values) {
        // A misspelt required key is reported twice: maxParticle gives a missing maxParticles
        // above and an unknown maxParticle here.
        bool known = std::find(required.begin(), required.end(), key) != required.end() ||
                     std::find(kOptionalKeys.begin(), kOptionalKeys.end(), key) != kOptionalKeys.end();
        if (!known) problems.push_back("unknown key '" + key + "'");
    }
    // The count test comes first because operator[] would insert an empty entry, and an absent key
    // has already been reported. Fractions below 1, such as 0.5, are refused too.
    if (values.count("maxParticles") && values["maxParticles"].text().as_double() < 1)
        problems.push_back("maxParticles must be at least 1");
    return problems;
}

}  // namespace assetgen
