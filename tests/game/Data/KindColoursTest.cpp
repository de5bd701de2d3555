// The six kinds must be told apart by everyone: each kind's cell colour and path colour
// against every other kind's, and the cell colours against an empty cell, as CIE76
// distances in CIELAB - at least 25 with normal vision and at least 15 under simulated
// protanopia, deuteranopia and tritanopia (Machado, Oliveira and Fernandes 2009,
// severity 1, applied to linear RGB).
// And each must be seen where it is drawn, with normal vision: a path on its own filled
// cells at least 30 apart, a filled cell at least 25 from the grass around the field and
// from an empty cell, and the kind's paw on its goal's plate at least 25. Every colour is
// read from the assets the game draws with: the kinds, the level scene, the sprites.
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Core/Testing/EngineFixture.h"
#include "game/Data/Entities/Animal.h"

namespace {

using Quorvel::Data::Entities::Animal;
using Matrix = std::array<std::array<double, 3>, 3>;
using Lab = std::array<double, 3>;

struct Vision {
    const char* name;
    bool simulated;
    Matrix m;
    double least;
};

const Vision Visions[] = {
    {"normal vision", false, {}, 25.0},
    {"protanopia", true, {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}, 15.0},
    {"deuteranopia", true, {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}, 15.0},
    {"tritanopia", true, {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}, 15.0},
};

double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

Lab ToLab(std::array<double, 3> srgb, const Vision& vision) {
    std::array<double, 3> rgb{Linear(srgb[0]), Linear(srgb[1]), Linear(srgb[2])};
    if (vision.simulated) {
        std::array<double, 3> out{};
        for (int i = 0; i < 3; ++i)
            out[i] = std::clamp(vision.m[i][0] * rgb[0] + vision.m[i][1] * rgb[1] + vision.m[i][2] * rgb[2], 0.0, 1.0);
        rgb = out;
    }
    const double x = (0.4124564 * rgb[0] + 0.3575761 * rgb[1] + 0.1804375 * rgb[2]) / 0.95047;
    const double y = 0.2126729 * rgb[0] + 0.7151522 * rgb[1] + 0.0721750 * rgb[2];
    const double z = (0.0193339 * rgb[0] + 0.1191920 * rgb[1] + 0.9503041 * rgb[2]) / 1.08883;
    auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

double Cie76(std::array<double, 3> a, std::array<double, 3> b, const Vision& vision) {
    const Lab la = ToLab(a, vision), lb = ToLab(b, vision);
    return std::sqrt((la[0] - lb[0]) * (la[0] - lb[0]) + (la[1] - lb[1]) * (la[1] - lb[1]) + (la[2] - lb[2]) * (la[2] - lb[2]));
}

std::array<double, 3> Rgb(Engine::Color c) { return {c.r, c.g, c.b}; }

std::array<double, 3> Hex(const std::string& hex) {
    auto byte = [&](int at) { return std::stoi(hex.substr(static_cast<std::size_t>(at), 2), nullptr, 16) / 255.0; };
    return {byte(1), byte(3), byte(5)};
}

std::string AssetText(const std::filesystem::path& relative) {
    std::ifstream in(std::filesystem::path(QUORVEL_ASSETS_DIR) / relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The empty cell's colours: the stops of the cell sprite's gradient.
std::vector<std::array<double, 3>> EmptyCellColours() {
    const std::string svg = AssetText(std::filesystem::path("sprites") / "field" / "cell.svg");
    std::vector<std::array<double, 3>> out;
    const std::regex stop("stop-color=\"(#[0-9a-fA-F]{6})\"");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), stop); it != std::sregex_iterator(); ++it)
        out.push_back(Hex((*it)[1].str()));
    return out;
}

std::array<double, 3> Multiplied(std::array<double, 3> a, std::array<double, 3> b) {
    return {a[0] * b[0], a[1] * b[1], a[2] * b[2]};
}

// The opaque colours an SVG sprite paints, shape by shape in drawing order; our sprites
// give each shape its own fill and stroke.
struct Paint {
    std::vector<std::array<double, 3>> fills, strokes;
};

Paint SpritePaint(const std::string& spriteId) {
    const std::string svg = AssetText(spriteId + ".svg");
    Paint out;
    const std::regex shape("<(rect|circle|ellipse|path|polygon)\\b([^>]*)>");
    const std::regex fill("\\bfill=\"(#[0-9a-fA-F]{6})\""), stroke("\\bstroke=\"(#[0-9a-fA-F]{6})\""),
        translucent("opacity=\"0");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), shape); it != std::sregex_iterator(); ++it) {
        const std::string attributes = (*it)[2].str();
        if (std::regex_search(attributes, translucent)) continue;
        std::smatch m;
        if (std::regex_search(attributes, m, fill)) out.fills.push_back(Hex(m[1].str()));
        if (std::regex_search(attributes, m, stroke)) out.strokes.push_back(Hex(m[1].str()));
    }
    return out;
}

const nlohmann::json* Component(const nlohmann::json& object, const std::string& type) {
    if (!object.contains("components")) return nullptr;
    for (const auto& c : object["components"])
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

// Every object of a scene with its path of names, parents first.
void EachObject(const nlohmann::json& objects, const std::function<void(const nlohmann::json&, const std::string&)>& visit,
                const std::string& parent = "") {
    for (const auto& o : objects) {
        const std::string path = parent + "/" + o.value("name", "");
        visit(o, path);
        if (o.contains("children")) EachObject(o["children"], visit, path);
    }
}

nlohmann::json LevelScene() { return nlohmann::json::parse(AssetText(std::filesystem::path("scenes") / "Level.json")); }

// The grass around the field: what the level's camera clears to.
std::array<double, 3> GrassColour() {
    std::string colour;
    EachObject(LevelScene()["objects"], [&](const nlohmann::json& o, const std::string&) {
        if (const auto* camera = Component(o, "Camera"); camera && o.value("tag", "") == "MainCamera")
            colour = camera->value("backgroundColor", "");
    });
    EXPECT_EQ(colour.size(), 7u) << "the level camera's background colour";
    return colour.size() == 7 ? Hex(colour) : std::array<double, 3>{};
}

// A kind's goal in the level's screens: the plate's face (its sprite's top opaque fill
// under the plate's tint) and the icon's sprite, which the goal tints with the kind's colour.
struct GoalPlate {
    std::string name;
    std::array<double, 3> face;
    std::string icon;
};

std::vector<GoalPlate> ColourGoalPlates() {
    std::vector<GoalPlate> out;
    EachObject(LevelScene()["objects"], [&](const nlohmann::json& o, const std::string& path) {
        const auto* goal = Component(o, "ColorGoalView");
        const auto* plate = Component(o, "Image");
        if (!goal || !plate) return;
        const std::string iconPath = goal->value("_colorImage", "");
        const std::string iconName = iconPath.substr(iconPath.find_last_of('/') + 1);
        GoalPlate entry{path, {}, ""};
        const auto fills = SpritePaint(plate->value("sprite", "")).fills;
        EXPECT_FALSE(fills.empty()) << "the plate sprite " << plate->value("sprite", "");
        if (!fills.empty()) entry.face = Multiplied(fills.back(), Hex(plate->value("color", "#FFFFFF")));
        if (o.contains("children"))
            for (const auto& child : o["children"])
                if (const auto* image = Component(child, "Image"); image && child.value("name", "") == iconName)
                    entry.icon = image->value("sprite", "");
        EXPECT_FALSE(entry.icon.empty()) << "the goal's icon " << iconPath;
        out.push_back(entry);
    });
    return out;
}

struct KindColours : ::testing::Test {
    void SetUp() override {
        engine.LoadAssets();
        for (const auto* kind : engine.Assets().All<Animal>()) kinds.push_back(kind);
        ASSERT_EQ(kinds.size(), 6u);
    }
    Engine::Testing::EngineFixture engine;
    std::vector<const Animal*> kinds;
};

TEST_F(KindColours, CellAndPathColoursOfTwoKindsAreFarApartForEveryVision) {
    for (const auto& vision : Visions) {
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            for (std::size_t j = i + 1; j < kinds.size(); ++j) {
                const double cells = Cie76(Rgb(kinds[i]->Color()), Rgb(kinds[j]->Color()), vision);
                const double paths = Cie76(Rgb(kinds[i]->TrackColor()), Rgb(kinds[j]->TrackColor()), vision);
                EXPECT_GE(cells, vision.least) << kinds[i]->Id() << " and " << kinds[j]->Id() << " cells, " << vision.name;
                EXPECT_GE(paths, vision.least) << kinds[i]->Id() << " and " << kinds[j]->Id() << " paths, " << vision.name;
            }
        }
    }
}

TEST_F(KindColours, AKindsCellsStandOutFromEmptyCellsAndItsPathFromItsCells) {
    const auto empty = EmptyCellColours();
    ASSERT_EQ(empty.size(), 2u) << "the cell sprite's gradient";
    for (const auto& vision : Visions) {
        for (const auto* kind : kinds) {
            for (const auto& e : empty)
                EXPECT_GE(Cie76(Rgb(kind->Color()), e, vision), vision.least) << kind->Id() << ", " << vision.name;
            EXPECT_GE(Cie76(Rgb(kind->Color()), Rgb(kind->TrackColor()), vision), 15.0) << kind->Id() << ", " << vision.name;
        }
    }
}

TEST_F(KindColours, AKindsPathIsClearOnItsOwnCells) {
    for (const auto* kind : kinds)
        EXPECT_GE(Cie76(Rgb(kind->Color()), Rgb(kind->TrackColor()), Visions[0]), 30.0) << kind->Id();
}

TEST_F(KindColours, FilledCellsAreClearOnTheGrassAndBesideEmptyCells) {
    const auto grass = GrassColour();
    const auto empty = EmptyCellColours();
    ASSERT_EQ(empty.size(), 2u) << "the cell sprite's gradient";
    for (const auto* kind : kinds) {
        EXPECT_GE(Cie76(Rgb(kind->Color()), grass, Visions[0]), 25.0) << kind->Id() << " on the grass";
        for (const auto& e : empty)
            EXPECT_GE(Cie76(Rgb(kind->Color()), e, Visions[0]), 25.0) << kind->Id() << " beside an empty cell";
    }
}

TEST_F(KindColours, EveryColourOfAKindsPawIsClearOnItsGoalPlate) {
    const auto plates = ColourGoalPlates();
    ASSERT_FALSE(plates.empty()) << "the level scene's colour goals";
    for (const auto& plate : plates) {
        const Paint paw = SpritePaint(plate.icon);
        ASSERT_FALSE(paw.fills.empty()) << plate.icon;
        std::vector<std::array<double, 3>> colours = paw.fills;
        colours.insert(colours.end(), paw.strokes.begin(), paw.strokes.end());
        std::sort(colours.begin(), colours.end());
        colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
        for (const auto* kind : kinds)
            for (const auto& colour : colours)
                EXPECT_GE(Cie76(Multiplied(colour, Rgb(kind->Color())), plate.face, Visions[0]), 25.0)
                    << kind->Id() << "'s paw on " << plate.name;
    }
}

// The nearest two kinds' cells and paths, for each vision, as they stood before the paths
// were made darker to stand out on their cells: a later palette may move the kinds but
// must not bring the nearest two closer than this.
TEST_F(KindColours, TheNearestTwoKindsAreNoCloserThanBefore) {
    struct Floor {
        double cells, paths;
    };
    const Floor floors[] = {{40.9, 41.7}, {19.7, 20.3}, {19.8, 22.1}, {21.7, 26.2}};
    static_assert(std::size(floors) == std::size(Visions));
    for (std::size_t v = 0; v < std::size(Visions); ++v) {
        double cells = 1e9, paths = 1e9;
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            for (std::size_t j = i + 1; j < kinds.size(); ++j) {
                cells = std::min(cells, Cie76(Rgb(kinds[i]->Color()), Rgb(kinds[j]->Color()), Visions[v]));
                paths = std::min(paths, Cie76(Rgb(kinds[i]->TrackColor()), Rgb(kinds[j]->TrackColor()), Visions[v]));
            }
        }
        EXPECT_GE(cells, floors[v].cells) << "cells, " << Visions[v].name;
        EXPECT_GE(paths, floors[v].paths) << "paths, " << Visions[v].name;
    }
}

// The measure itself, on colours whose distances are known: white to black is 100 for
// everyone, and pure red and green, far apart for normal vision, come close under
// deuteranopia.
TEST(Cie76Distance, MatchesKnownValues) {
    const std::array<double, 3> white{1, 1, 1}, black{0, 0, 0}, red{1, 0, 0}, green{0, 0.5, 0};
    EXPECT_NEAR(Cie76(white, black, Visions[0]), 100.0, 0.01);
    EXPECT_NEAR(ToLab(red, Visions[0])[0], 53.24, 0.05);
    EXPECT_NEAR(ToLab(red, Visions[0])[1], 80.09, 0.05);
    EXPECT_NEAR(ToLab(red, Visions[0])[2], 67.20, 0.05);
    EXPECT_GT(Cie76(red, green, Visions[0]), 100.0);
    EXPECT_LT(Cie76(red, green, Visions[2]), Cie76(red, green, Visions[0]) / 2);
}

}  // namespace
