/*
 * Turns a particle property list into a ParticleConfig, or into a reason why it cannot. Loading
 * reads the whole file and hands its text to the parser, which walks the dictionary as key and
 * value pairs. Two tables map key names to config fields, so most keys need no code of their own.
 * Helpers report bad data by throwing a private Failure, which the parser turns into an empty
 * result and an error text. The first bad value therefore rejects the whole file instead of
 * leaving a half-filled config.
 */
#include "engine/particles/ParticleConfig.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>
#include <string_view>

#include "engine/base/FloatChars.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace eng {
namespace {

using FloatField = float& (*)(ParticleConfig&);

// Links a key name to a function returning a reference to the config field it fills. The lambdas
// capture nothing, so they convert to plain function pointers and the table can be constexpr. Two
// spellings may share a field, as radialAccelVariance and radialAccelerationVariance do; if a file
// has both, the later one wins.
struct FloatKey {
    const char* key;
    FloatField field;
};

#define PELORIN_FIELD(expr) [](ParticleConfig& c) -> float& { return c.expr; }

// Every key whose value is a plain number.
constexpr FloatKey kFloatKeys[] = {
    {"duration", PELORIN_FIELD(duration)},
    {"emissionRate", PELORIN_FIELD(emissionRate)},
    {"particleLifespan", PELORIN_FIELD(life)},
    {"particleLifespanVariance", PELORIN_FIELD(lifeVar)},
    {"angle", PELORIN_FIELD(angle)},
    {"angleVariance", PELORIN_FIELD(angleVar)},
    {"sourcePositionVariancex", PELORIN_FIELD(posVar.x)},
    {"sourcePositionVariancey", PELORIN_FIELD(posVar.y)},
    {"gravityx", PELORIN_FIELD(gravity.x)},
    {"gravityy", PELORIN_FIELD(gravity.y)},
    {"speed", PELORIN_FIELD(speed)},
    {"speedVariance", PELORIN_FIELD(speedVar)},
    {"radialAcceleration", PELORIN_FIELD(radialAccel)},
    {"radialAccelVariance", PELORIN_FIELD(radialAccelVar)},
    {"radialAccelerationVariance", PELORIN_FIELD(radialAccelVar)},
    {"tangentialAcceleration", PELORIN_FIELD(tangentialAccel)},
    {"tangentialAccelVariance", PELORIN_FIELD(tangentialAccelVar)},
    {"tangentialAccelerationVariance", PELORIN_FIELD(tangentialAccelVar)},
    {"maxRadius", PELORIN_FIELD(startRadius)},
    {"maxRadiusVariance", PELORIN_FIELD(startRadiusVar)},
    {"minRadius", PELORIN_FIELD(endRadius)},
    {"minRadiusVariance", PELORIN_FIELD(endRadiusVar)},
    {"rotatePerSecond", PELORIN_FIELD(rotatePerSecond)},
    {"rotatePerSecondVariance", PELORIN_FIELD(rotatePerSecondVar)},
    {"startParticleSize", PELORIN_FIELD(startSize)},
    {"startParticleSizeVariance", PELORIN_FIELD(startSizeVar)},
    {"finishParticleSize", PELORIN_FIELD(endSize)},
    {"finishParticleSizeVariance", PELORIN_FIELD(endSizeVar)},
    {"startColorRed", PELORIN_FIELD(startColor.r)},
    {"startColorGreen", PELORIN_FIELD(startColor.g)},
    {"startColorBlue", PELORIN_FIELD(startColor.b)},
    {"startColorAlpha", PELORIN_FIELD(startColor.a)},
    {"startColorVarianceRed", PELORIN_FIELD(startColorVar.r)},
    {"startColorVarianceGreen", PELORIN_FIELD(startColorVar.g)},
    {"startColorVarianceBlue", PELORIN_FIELD(startColorVar.b)},
    {"startColorVarianceAlpha", PELORIN_FIELD(startColorVar.a)},
    {"finishColorRed", PELORIN_FIELD(endColor.r)},
    {"finishColorGreen", PELORIN_FIELD(endColor.g)},
    {"finishColorBlue", PELORIN_FIELD(endColor.b)},
    {"finishColorAlpha", PELORIN_FIELD(endColor.a)},
    {"finishColorVarianceRed", PELORIN_FIELD(endColorVar.r)},
    {"finishColorVarianceGreen", PELORIN_FIELD(endColorVar.g)},
    {"finishColorVarianceBlue", PELORIN_FIELD(endColorVar.b)},
    {"finishColorVarianceAlpha", PELORIN_FIELD(endColorVar.a)},
    {"rotationStart", PELORIN_FIELD(startSpin)},
    {"rotationStartVariance", PELORIN_FIELD(startSpinVar)},
    {"rotationEnd", PELORIN_FIELD(endSpin)},
    {"rotationEndVariance", PELORIN_FIELD(endSpinVar)},
};

#undef PELORIN_FIELD

// Keys whose value is a whole number in a range.
struct IntKey {
    const char* key;
    // Inclusive limits, kept as double so that they are compared with the parsed number before it
    // is narrowed to int.
    double min, max;
    void (*apply)(ParticleConfig&, int);
};
// The limits for emitterType and positionType match the enumerators of their enums, which is what
// makes the casts valid. Adding an enumerator means raising the limit here too.
constexpr IntKey kIntKeys[] = {
    {"maxParticles", 0, ParticleConfig::kMaxParticlesLimit,
     [](ParticleConfig& c, int v) { c.maxParticles = v; }},
    {"emitterType", 0, 1, [](ParticleConfig& c, int v) { c.mode = static_cast<EmitterMode>(v); }},
    {"positionType", 0, 2, [](ParticleConfig& c, int v) { c.positionType = static_cast<PositionType>(v); }},
    {"blendFuncSource", 0, 0xffff, [](ParticleConfig& c, int v) { c.blendSrc = static_cast<unsigned>(v); }},
    {"blendFuncDestination", 0, 0xffff,
     [](ParticleConfig& c, int v) { c.blendDst = static_cast<unsigned>(v); }},
};

// Carries the message from the parsing helpers up to parseParticleConfig, which catches it. It
// does not derive from std::exception, so code that calls the helpers from elsewhere must catch
// this type.
struct Failure {
    std::string why;
};

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Accepts <real> and <integer> alike, so a float field may be written as a whole number and an
// integer field as 5.0.
double numberOf(const std::string& key, const pugi::xml_node& value) {
    std::string_view kind = value.name();
    if (kind != "real" && kind != "integer")
        throw Failure{"key '" + key + "' has a <" + std::string(kind) + ">, expected a number"};
    std::string_view text = trim(value.child_value());
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double v = 0;
    auto res = fromChars(text.data(), text.data() + text.size(), v);
    // Conversion must use up the whole text: "12px" stops at the 'p' and is refused. Infinity and
    // NaN are refused as well, since they would spread through the simulation's sums.
    if (res.ec != std::errc() || res.ptr != text.data() + text.size() || !std::isfinite(v))
        throw Failure{"key '" + key + "' has '" + std::string(text) + "', not a number"};
    return v;
}

int intOf(const IntKey& intKey, const pugi::xml_node& value) {
    double v = numberOf(intKey.key, value);
    // The checks come before the cast, so the int conversion cannot overflow or drop a fraction.
    // For maxParticles, 100000 passes, while 2.5 and 100001 throw.
    if (v != std::floor(v) || v < intKey.min || v > intKey.max)
        throw Failure{"key '" + std::string(intKey.key) + "' is " + std::to_string(v) +
                      ", expected a whole number " + "from " + std::to_string(static_cast<long>(intKey.min)) +
                      " to " + std::to_string(static_cast<long>(intKey.max))};
    return static_cast<int>(v);
}

// Returns whether the key was one of ours.
bool applyKey(ParticleConfig& c, const std::string& key, const pugi::xml_node& value, bool* sawRate) {
    for (const FloatKey& k : kFloatKeys) {
        if (key != k.key) continue;
        k.field(c) = static_cast<float>(numberOf(key, value));
        // Noted separately because an explicit rate of 0 must not be mistaken for a missing key,
        // which gets a computed default.
        if (key == "emissionRate") *sawRate = true;
        return true;
    }
    for (const IntKey& k : kIntKeys) {
        if (key != k.key) continue;
        k.apply(c, intOf(k, value));
        return true;
    }
    if (key == "textureFileName") {
        if (std::string_view(value.name()) != "string")
            throw Failure{"key 'textureFileName' has a <" + std::string(value.name()) +
                          ">, expected a string"};
        c.textureFile = std::string(trim(value.child_value()));
        return true;
    }
    return false;
}

ParticleConfig parseDict(const pugi::xml_node& dict) {
    ParticleConfig c;
    bool sawRate = false, sawMax = false;
    // Each round consumes a key and its value: n moves to the value at the end, and the loop
    // header then steps past it. Unknown keys go the same way, so they still need a value element
    // after them.
    for (pugi::xml_node n = dict.first_child(); n; n = n.next_sibling()) {
        // Skips nodes that are not elements, such as comments between entries.
        if (n.type() != pugi::node_element) continue;
        if (std::string_view(n.name()) != "key")
            throw Failure{"<" + std::string(n.name()) + "> where a <key> was expected"};
        std::string key(trim(n.child_value()));
        pugi::xml_node value = n.next_sibling();
        while (value && value.type() != pugi::node_element) value = value.next_sibling();
        // Two keys in a row mean the first lacks a value; without this check the second key would
        // be taken as that value and the pairing would shift.
        if (!value || std::string_view(value.name()) == "key")
            throw Failure{"key '" + key + "' has no value"};
        if (applyKey(c, key, value, &sawRate) && key == "maxParticles") sawMax = true;
        n = value;
    }
    if (!sawMax) throw Failure{"no 'maxParticles' key"};
    // Done after the loop so that the order of keys in the file does not matter. With maxParticles
    // 200 and a life of 4 seconds the rate is 50 per second, which keeps the emitter about full. A
    // life of 0 or less gives rate 0 and avoids the division.
    if (!sawRate) c.emissionRate = c.life > 0 ? c.maxParticles / c.life : 0;
    if (c.emissionRate < 0) throw Failure{"'emissionRate' is negative"};
    return c;
}

}  // namespace

// The error pointer may be null, and it is written to only on failure.
std::optional<ParticleConfig> parseParticleConfig(const std::string& text, std::string* error) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) {
        if (error)
            *error = std::string("not valid XML (") + parsed.description() + " at byte " +
                     std::to_string(parsed.offset) + ")";
        return std::nullopt;
    }
    // In pugixml, child() on a missing node returns an empty node, so the chain needs just one
    // check at its end.
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) {
        if (error) *error = "not a property list (no <plist><dict>)";
        return std::nullopt;
    }
    try {
        return parseDict(dict);
    } catch (const Failure& f) {
        if (error) *error = f.why;
        return std::nullopt;
    }
}

std::optional<ParticleConfig> loadParticleConfig(const std::string& file) {
    std::string path = FileUtils::instance().fullPath(file);
    // Binary mode keeps the bytes as stored, so the byte offset in an XML error matches the file.
    std::ifstream in(path, std::ios::binary);
    if (path.empty() || !in) {
        if (FileUtils::instance().reportOnce(file))
            logf("particles: cannot load '%s': no such file in the asset directory", file.c_str());
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    auto config = parseParticleConfig(text.str(), &error);
    // reportOnce is asked only after a failure, and its answer decides whether the line is logged;
    // the empty result is returned either way.
    if (!config && FileUtils::instance().reportOnce(file)) logf("particles: cannot load '%s': %s", file.c_str(), error.c_str());
    return config;
}

}  // namespace eng
