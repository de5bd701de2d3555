// The shipped assets with one file broken as a careless modder would break it, loaded
// as the game loads them at start-up: the broken file's fault is one load error that
// names it, everything else still loads, and nothing crashes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/Core/Log.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "tests/engine/Platform/TempDataDirectory.h"

namespace {

namespace fs = std::filesystem;

// `levels` arrays around a number, as a modder's tool might write a value.
std::string Nested(std::size_t levels) { return std::string(levels, '[') + "1" + std::string(levels, ']'); }

struct BadFileCase {
    const char* name;
    const char* file;      // under assets/
    const char* original;  // text of the file replaced by `broken`
    std::string broken;
    bool loads;            // whether the file's asset still exists
    std::string error;     // a part of the load error that names the file
};

class BadAssetFiles : public ::testing::TestWithParam<BadFileCase> {
protected:
    Engine::Testing::TempDataDirectory _dir;
    fs::path _assets = _dir.Path() / "assets";

    void Break(const BadFileCase& c) {
        fs::copy(QUORVEL_ASSETS_DIR, _assets, fs::copy_options::recursive);
        std::ifstream in(_assets / c.file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string content = text.str();
        const auto at = content.find(c.original);
        ASSERT_NE(at, std::string::npos) << c.file << " no longer holds " << c.original;
        content.replace(at, std::string(c.original).size(), c.broken);
        std::ofstream(_assets / c.file, std::ios::binary | std::ios::trunc) << content;
    }
};

TEST_P(BadAssetFiles, AreOneLoadErrorNamingTheFile) {
    const auto& c = GetParam();
    Break(c);
    Engine::Testing::EngineFixture engine;
    ASSERT_NO_THROW(engine.LoadAssets(_assets));
    const std::string id = fs::path(c.file).replace_extension().string();
    EXPECT_EQ(engine.Assets().FindAsset(id) != nullptr, c.loads);
    const auto& errors = engine.Assets().Errors();
    const std::string named = std::string(c.file) + ": " + c.error;
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(named) == 0; }), 1)
        << named << " in " << ::testing::PrintToString(errors);
}

const std::string TooDeep = "arrays and objects nested deeper than 128 levels";
const std::string ShownStart = "got array " + std::string(37, '[') + "...";

INSTANTIATE_TEST_SUITE_P(
    Data, BadAssetFiles,
    ::testing::Values(
        BadFileCase{"ObstaclesTwoHundredThousandArraysDeep", "levels/Level01.json", "\"Obstacles\": []",
                    "\"Obstacles\": " + Nested(200000), false, TooDeep},
        BadFileCase{"AnAnimalsColourTwoHundredThousandArraysDeep", "animals/Bunny.json", "\"Color\": \"#8B4F31\"",
                    "\"Color\": " + Nested(200000), false, TooDeep},
        BadFileCase{"AConstantsValueTwoHundredThousandArraysDeep", "configs/Constants.json",
                    "\"Value\": \"https://quorvel.example.com/privacy\"", "\"Value\": " + Nested(200000), false, TooDeep},
        // The root object is one level: 127 arrays inside it stay within the bound,
        // and the binder's error shows only the value's start.
        BadFileCase{"ObstaclesAtTheNestingBound", "levels/Level01.json", "\"Obstacles\": []",
                    "\"Obstacles\": [" + Nested(126) + "]", true, "Obstacles[0]: expected an object, " + ShownStart}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
