// The recipe table: every picture and sound recipe the manifest may name, with its parameters.
#pragma once

#include <cairo.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "generator/Colour.h"

namespace assetgen {

enum class AssetKind { Picture, Sound, Particle, Font };

enum class ParamType { Number, Colour, Text, Choice };

struct ParamDef {
    const char* name;
    ParamType type;
    const char* fallback;      // the value used when the manifest gives none
    const char* choices = "";  // for Choice: "a|b|c"
};

class Params;

// Mono samples in -1..1 at the given rate.
struct SoundBuffer {
    std::vector<float> samples;
    int rate = 44100;
};

using PictureFn = void (*)(cairo_t* cr, int width, int height, const Params& p);
using SoundFn = bool (*)(const Params& p, SoundBuffer& out, std::string& error);

struct Recipe {
    AssetKind kind;
    const char* name;
    std::vector<ParamDef> params;
    PictureFn picture = nullptr;
    SoundFn sound = nullptr;
};

// Adds recipes to the table from another file (a level's own pictures): a file-scope
// `const RecipeRegistrar registrar{{...rows...}};` in assets/generator/levels/<level>.cpp.
struct RecipeRegistrar {
    explicit RecipeRegistrar(std::vector<Recipe> rows);
};

// The recipe of that kind and name, or null.
const Recipe* findRecipe(AssetKind kind, const std::string& name);

// "a, b, c": the recipe names of a kind, for error messages.
std::string recipeNames(AssetKind kind);

// The parameter values of one asset, read through its recipe's parameter table.
class Params {
public:
    Params(const Recipe& recipe, std::map<std::string, std::string> values, unsigned seed);

    // An error sentence for the first unknown parameter or unreadable value, or nothing.
    std::optional<std::string> validate() const;

    double number(const std::string& key) const;
    int integer(const std::string& key) const;
    Rgba colour(const std::string& key) const;
    std::string text(const std::string& key) const;
    // A stable seed for the asset's random decorations (taken from its name).
    unsigned seed() const { return seed_; }

private:
    const ParamDef* param(const std::string& key) const;
    std::string raw(const std::string& key) const;

    const Recipe* recipe_;
    std::map<std::string, std::string> values_;
    unsigned seed_;
};

}  // namespace assetgen
