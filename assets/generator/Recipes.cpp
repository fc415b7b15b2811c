/*
 * Holds the catalogue of picture and sound recipes and turns the text parameters of one asset into
 * checked, typed values. Rows from other files are collected by RecipeRegistrar and merged with
 * the built-in ones when the table is first used, so they have to be registered before that. A
 * caller looks up a recipe, builds Params from it and the given values, and calls validate. After
 * that the drawing and sound functions read through the typed getters, which report no errors
 * themselves and fall back to the recipe's defaults.
 */
#include "generator/Recipes.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "generator/Painter.h"
#include "generator/PictureRecipes.h"
#include "generator/SoundRecipes.h"

namespace assetgen {
namespace {

using T = ParamType;

// Recipes that other files registered (levels' own pictures), filled before main runs.
std::vector<Recipe>& extraRecipes() {
    // A static inside the function is created on first use, so registrars in other files can run
    // before this file's own globals are set up.
    static std::vector<Recipe> rows;
    return rows;
}

// Every recipe with its parameters and their defaults. A new recipe is one row here plus its
// drawing or synthesis function (or a row in a level's own generator file).
const std::vector<Recipe>& table() {
    // Built once, on the first call, and not changed afterwards, which is why pointers into it
    // stay valid. Rows registered later than that are not seen.
    static const std::vector<Recipe> recipes = [] {
        // A picture row ends with its drawing function; a sound row puts nullptr in that place and
        // its synthesis function after it. Defaults are kept as text and go through the same
        // parsing as given values when they are read.
        std::vector<Recipe> all{
        // Pictures.
        {AssetKind::Picture,
         "seascape",
         {{"top", T::Colour, "#c9f0f7"},
          {"bottom", T::Colour, "#5fb3d6"},
          {"sand", T::Colour, "sand"},
          {"coral", T::Colour, "coral"},
          {"weed", T::Colour, "teal"},
          {"floor", T::Number, "0.82"}},
         drawSeascape},
        {AssetKind::Picture, "veil", {{"colour", T::Colour, "navy"}, {"alpha", T::Number, "0.35"}}, drawVeil},
        {AssetKind::Picture,
         "rays",
         {{"colour", T::Colour, "white"}, {"count", T::Number, "16"}, {"alpha", T::Number, "0.35"}},
         drawRays},
        {AssetKind::Picture, "glow", {{"colour", T::Colour, "sun"}}, drawGlow},
        {AssetKind::Picture,
         "mermaid",
         {{"skin", T::Colour, "skin"},
          {"hair", T::Colour, "#ff9ec7"},
          {"tail", T::Colour, "teal"},
          {"top", T::Colour, "lilac"},
          {"eye_x", T::Number, "334"},
          {"eye_y", T::Number, "157"},
          {"half_spacing", T::Number, "40"},
          {"tilt", T::Number, "-5"}},
         drawMermaid},
        {AssetKind::Picture,
         "eyes_closed",
         {{"skin", T::Colour, "skin"},
          {"half_spacing", T::Number, "80"},
          {"lid_rx", T::Number, "36"},
          {"lid_ry", T::Number, "44"}},
         drawEyesClosed},
        {AssetKind::Picture,
         "button",
         {{"shape", T::Choice, "circle", "circle|rounded|pill"},
          {"colour", T::Colour, "aqua"},
          {"icon", T::Choice, "none",
           "play|sound_on|sound_off|share|star|home|gear|grid|next|close|check|video|lock|heart|none"},
          {"icon_colour", T::Colour, "white"},
          {"icon_scale", T::Number, "0.62"},
          {"text", T::Text, ""}},
         drawButton},
        {AssetKind::Picture,
         "level_button",
         {{"number", T::Text, "1"},
          {"colour", T::Colour, "coral"},
          {"motif", T::Choice, "none",
           "face_towel|comb_scissors|hair_bow|lipstick|painted_nail|tail_plaster|dress|broom|lamp_sofa|"
           "fish_food|fish_plaster|brush_paint|none"}},
         drawLevelButton},
        {AssetKind::Picture,
         "panel",
         {{"colour", T::Colour, "lavender"},
          {"title", T::Text, ""},
          {"title_colour", T::Colour, "coral"},
          {"text", T::Text, ""},
          {"text_colour", T::Colour, "navy"},
          {"icon", T::Choice, "none",
           "play|sound_on|sound_off|share|star|home|gear|grid|next|close|check|video|lock|heart|none"},
          {"icon_colour", T::Colour, "sun"},
          {"bottom_space", T::Number, "80"}},
         drawPanel},
        {AssetKind::Picture,
         "label",
         {{"text", T::Text, ""}, {"colour", T::Colour, "white"}, {"outline", T::Colour, "deep"}},
         drawLabel},
        {AssetKind::Picture,
         "title",
         {{"text", T::Text, "Pelorin"}, {"sub", T::Text, ""}, {"colour", T::Colour, "sea"}},
         drawTitle},
        {AssetKind::Picture,
         "progress_back",
         {{"colour", T::Colour, "lavender"},
          {"charm", T::Colour, "coral"},
          {"tube_x", T::Number, "4"},
          {"tube_y", T::Number, "4"},
          {"tube_w", T::Number, "0"},
          {"tube_h", T::Number, "0"}},
         drawProgressBack},
        {AssetKind::Picture, "progress_fill", {{"colour", T::Colour, "pink"}}, drawProgressFill},
        {AssetKind::Picture, "lock", {{"colour", T::Colour, "gold"}}, drawLock},
        {AssetKind::Picture,
         "clock_face",
         {{"colour", T::Colour, "aqua"}, {"face", T::Colour, "cream"}, {"numbers", T::Colour, "deep"}},
         drawClockFace},
        {AssetKind::Picture,
         "clock_hand",
         {{"colour", T::Colour, "coral"}, {"pivot", T::Number, "0.9"}},
         drawClockHand},
        {AssetKind::Picture,
         "hint_hand",
         {{"skin", T::Colour, "skin"}, {"cuff", T::Colour, "aqua"}},
         drawHintHand},
        {AssetKind::Picture, "ring", {{"colour", T::Colour, "sun"}, {"width", T::Number, "14"}}, drawRing},
        {AssetKind::Picture,
         "arrow",
         {{"colour", T::Colour, "coral"}, {"direction", T::Choice, "down", "down|up|left|right"}},
         drawArrow},
        {AssetKind::Picture,
         "particle",
         {{"shape", T::Choice, "star", "star|sparkle|heart|bubble|dot"}},
         drawParticle},
        // Sounds.
        {AssetKind::Sound,
         "tone",
         {{"freq", T::Number, "880"},
          {"to", T::Number, "0"},
          {"dur", T::Number, "0.15"},
          {"wave", T::Choice, "sine", "sine|triangle|square|soft"},
          {"attack", T::Number, "0.004"},
          {"volume", T::Number, "0.8"}},
         nullptr,
         makeTone},
        {AssetKind::Sound,
         "whoosh",
         {{"dur", T::Number, "0.5"},
          {"from", T::Number, "300"},
          {"to", T::Number, "3000"},
          {"tone", T::Number, "0.3"},
          {"volume", T::Number, "0.7"}},
         nullptr,
         makeWhoosh},
        {AssetKind::Sound,
         "bubble",
         {{"dur", T::Number, "0.3"},
          {"count", T::Number, "3"},
          {"freq", T::Number, "600"},
          {"spread", T::Number, "0.3"},
          {"volume", T::Number, "0.8"}},
         nullptr,
         makeBubbles},
        {AssetKind::Sound,
         "sparkle",
         {{"dur", T::Number, "0.9"},
          {"count", T::Number, "12"},
          {"low", T::Number, "1500"},
          {"high", T::Number, "4200"},
          {"volume", T::Number, "0.75"}},
         nullptr,
         makeSparkle},
        {AssetKind::Sound,
         "chime",
         {{"notes", T::Text, "C6 E6 G6"},
          {"step", T::Number, "0.08"},
          {"decay", T::Number, "0.25"},
          {"volume", T::Number, "0.8"}},
         nullptr,
         makeChime},
        {AssetKind::Sound,
         "cheer",
         {{"dur", T::Number, "1.8"}, {"notes", T::Text, "C5 E5 G5 C6:3"}, {"volume", T::Number, "0.85"}},
         nullptr,
         makeCheer},
        {AssetKind::Sound,
         "tick",
         {{"dur", T::Number, "1.0"}, {"freq", T::Number, "1800"}, {"volume", T::Number, "0.7"}},
         nullptr,
         makeTick},
        {AssetKind::Sound,
         "melody",
         {{"tempo", T::Number, "96"},
          {"melody", T::Text, ""},
          {"chords", T::Text, ""},
          {"volume", T::Number, "0.8"}},
         nullptr,
         makeMelody},
        {AssetKind::Sound,
         "speech",
         {{"text", T::Text, ""},
          {"voice", T::Text, "en-us+f3"},
          {"speed", T::Number, "150"},
          {"pitch", T::Number, "65"}},
         nullptr,
         makeSpeech},
        };
        // Added rows come after the built-in ones, so a built-in recipe wins when kind and name
        // are equal.
        for (auto& r : extraRecipes()) all.push_back(r);
        return all;
    }();
    return recipes;
}

// Sensible limits for numeric parameters, by name (the same name means the same thing in every
// recipe); they keep a typo from asking for an hour of sound or a divide by zero.
struct Bounds {
    // Compared with the whole parameter name; both limits are themselves allowed.
    const char* name;
    double min, max;
};
// Names not listed here, such as tube_w or eye_x, have no limits. "to" may be 0 although "from"
// starts at 20, because 0 is the default of "to" in the tone recipe. A new parameter that reuses a
// listed name takes on its limits.
constexpr Bounds kBounds[] = {
    {"dur", 0.01, 60},      {"freq", 20, 20000},       {"to", 0, 20000},    {"from", 20, 20000},
    {"low", 20, 20000},     {"high", 20, 20000},       {"count", 1, 400},   {"tempo", 30, 300},
    {"speed", 80, 450},     {"pitch", 0, 99},          {"alpha", 0, 1},     {"floor", 0.3, 1},
    {"pivot", 0, 1},        {"width", 1, 200},         {"volume", 0.05, 1}, {"attack", 0, 1},
    {"step", 0.01, 2},      {"decay", 0.01, 5},        {"spread", 0, 0.9},  {"tone", 0, 1},
    {"icon_scale", 0.1, 1}, {"bottom_space", 0, 2000},
};

// Gives a message when n is out of range and nothing when it fits or the name has no limits. An
// alpha of 1.5 gives "parameter 'alpha' must lie between 0 and 1".
std::optional<std::string> checkBounds(const std::string& key, double n) {
    for (const auto& b : kBounds) {
        if (key == b.name && (n < b.min || n > b.max)) {
            // A stream prints 0.05 and 1 in short form, where std::to_string would add trailing
            // zeros.
            std::ostringstream msg;
            msg << "parameter '" << key << "' must lie between " << b.min << " and " << b.max;
            return msg.str();
        }
    }
    return std::nullopt;
}

// The whole string has to be a number. "12px" fails because parsing stops at the p, and a leading
// space or plus sign fails at once. On failure out may still have changed: "12px" leaves 12 in it.
bool parseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars accepts "inf" and "nan", so the last test is what turns them away. Letting NaN
    // through would also defeat checkBounds, as its comparisons would all be false.
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

// Compares whole items, case included: with "down|up", "up" passes while "Up" and "u" do not. An
// empty value fails unless the list has an empty item.
bool inChoices(const std::string& value, const std::string& choices) {
    std::stringstream in(choices);
    std::string c;
    while (std::getline(in, c, '|')) {
        if (c == value) return true;
    }
    return false;
}

}  // namespace

// Meant to be built as a global object, so that its rows are in place before anything asks for the
// table.
RecipeRegistrar::RecipeRegistrar(std::vector<Recipe> rows) {
    for (auto& r : rows) extraRecipes().push_back(std::move(r));
}

// Kind and name must both match, so a picture and a sound may share a name. The pointer leads into
// the fixed table and stays valid until the program ends; it is null when nothing matches.
const Recipe* findRecipe(AssetKind kind, const std::string& name) {
    for (const auto& r : table()) {
        if (r.kind == kind && name == r.name) return &r;
    }
    return nullptr;
}

// Joins the names with ", " in table order, built-in recipes first. The result is empty if there
// is no recipe of that kind.
std::string recipeNames(AssetKind kind) {
    std::string out;
    for (const auto& r : table()) {
        if (r.kind != kind) continue;
        if (!out.empty()) out += ", ";
        out += r.name;
    }
    return out;
}

// Keeps a pointer to the recipe, so the recipe has to outlive this object; one returned by
// findRecipe does. The values are stored unchecked until validate is called.
Params::Params(const Recipe& recipe, std::map<std::string, std::string> values, unsigned seed)
    : recipe_(&recipe), values_(std::move(values)), seed_(seed) {}

// Null means the recipe does not declare the key. Otherwise the pointer leads into the recipe's
// own list.
const ParamDef* Params::param(const std::string& key) const {
    for (const auto& s : recipe_->params) {
        if (key == s.name) return &s;
    }
    return nullptr;
}

// Stops at the first problem, taking the keys in alphabetical order. Only the given values are
// examined, so a default in the table that is malformed or out of range would go unnoticed here.
std::optional<std::string> Params::validate() const {
    for (const auto& [key, value] : values_) {
        const ParamDef* s = param(key);
        // Listing the accepted names makes a typo easy to spot: for "color" on the glow recipe the
        // message ends with "(known: colour)".
        if (!s) {
            std::string known;
            for (const auto& k : recipe_->params) known += (known.empty() ? "" : ", ") + std::string(k.name);
            return "unknown parameter '" + key + "' for recipe '" + recipe_->name + "' (known: " + known +
                   ")";
        }
        double n = 0;
        switch (s->type) {
            case T::Number:
                if (!parseNumber(value, n))
                    return "parameter '" + key + "' wants a number, not '" + value + "'";
                // The limits come after parsing because n holds the value only once parseNumber
                // has succeeded.
                if (auto bad = checkBounds(key, n)) return bad;
                break;
            case T::Colour:
                // The parsed colour is thrown away here; colour() works it out again from the text
                // when it is needed.
                if (!parseColour(value))
                    return "parameter '" + key + "' wants a colour (#rrggbb[aa] or a palette name), not '" +
                           value + "'";
                break;
            case T::Choice:
                if (!inChoices(value, s->choices))
                    return "parameter '" + key + "' must be one of " + s->choices + ", not '" + value + "'";
                break;
            case T::Text:
                // Bytes are read as unsigned because a signed char would make those of UTF-8
                // letters negative, and so below 0x20. Tabs and line breaks are refused, which is
                // why a panel's text marks its lines with '|'.
                for (unsigned char c : value) {
                    if (c < 0x20) return "parameter '" + key + "' contains a control character";
                }
                break;
        }
    }
    return std::nullopt;
}

// A given value comes first, then the recipe's default, then an empty string for an undeclared
// key. A value given as empty counts as given and does not bring back the default.
std::string Params::raw(const std::string& key) const {
    auto it = values_.find(key);
    if (it != values_.end()) return it->second;
    const ParamDef* s = param(key);
    return s ? s->fallback : "";
}

// The parse result is ignored, so unreadable text or an undeclared key usually ends up as 0.
// Calling validate first keeps bad given values from getting this far.
double Params::number(const std::string& key) const {
    double n = 0;
    parseNumber(raw(key), n);
    return n;
}

// Rounds to the nearest whole number, halves away from zero, so 2.5 gives 3 where a plain cast
// would give 2.
int Params::integer(const std::string& key) const { return static_cast<int>(std::lround(number(key))); }

// Palette names and hex values both take this path, since the defaults in the table use both
// forms.
Rgba Params::colour(const std::string& key) const { return paletteColour(raw(key)); }

// Hands the text on as it is; any splitting, such as the panel's '|', is left to the drawing
// function.
std::string Params::text(const std::string& key) const { return raw(key); }

}  // namespace assetgen
