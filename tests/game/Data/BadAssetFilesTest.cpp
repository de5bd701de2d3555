// The shipped assets with a file broken or removed as a careless modder would, loaded
// as the game loads them at start-up: a broken file's fault is one load error that
// names it, a missing locale one logged error, everything else still loads, and
// nothing crashes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Core/Log.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "engine/Localization/LocalizationSettings.h"
#include "tests/engine/Platform/TempDataDirectory.h"

namespace {

namespace fs = std::filesystem;

// `levels` arrays around a number, as a modder's tool might write a value.
std::string Nested(std::size_t levels) { return std::string(levels, '[') + "1" + std::string(levels, ']'); }

struct BadFileCase {
    const char* name;
    const char* file;      // under assets/
    const char* key;       // the member whose value is replaced by `broken`
    std::string broken;
    bool loads;            // whether the file's asset still exists
    std::string error;     // a part of the load error that names the file
};

// A copy of the shipped assets in a fresh directory, to break.
class BrokenAssets {
protected:
    Engine::Testing::TempDataDirectory _dir;
    fs::path _assets = _dir.Path() / "assets";

    BrokenAssets() { fs::copy(QUORVEL_ASSETS_DIR, _assets, fs::copy_options::recursive); }

    // Replaces the value of the first member named `key` (a string, a number or a
    // bracketed array) with `broken`.
    void ReplaceValue(const std::string& file, const std::string& key, const std::string& broken) {
        std::ifstream in(_assets / file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string content = text.str();
        auto at = content.find("\"" + key + "\"");
        ASSERT_NE(at, std::string::npos) << file << " no longer has " << key;
        at = content.find_first_not_of(" \t\r\n:", at + key.size() + 2);
        std::size_t end = at + 1;
        if (content[at] == '"') {
            end = content.find('"', at + 1) + 1;
        } else if (content[at] == '[') {
            for (int depth = 1; depth > 0; ++end) depth += content[end] == '[' ? 1 : content[end] == ']' ? -1 : 0;
        } else {
            end = content.find_first_of(",}\n", at);
        }
        content.replace(at, end - at, broken);
        std::ofstream(_assets / file, std::ios::binary | std::ios::trunc) << content;
    }
};

void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

class BadAssetFiles : public BrokenAssets, public ::testing::TestWithParam<BadFileCase> {};

TEST_P(BadAssetFiles, AreOneLoadErrorNamingTheFile) {
    const auto& c = GetParam();
    ReplaceValue(c.file, c.key, c.broken);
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
        BadFileCase{"ObstaclesTwoHundredThousandArraysDeep", "levels/Level01.json", "Obstacles", Nested(200000), false, TooDeep},
        BadFileCase{"AnAnimalsColourTwoHundredThousandArraysDeep", "animals/Bunny.json", "Color", Nested(200000), false, TooDeep},
        BadFileCase{"AConstantsValueTwoHundredThousandArraysDeep", "configs/Constants.json", "Value",
                    Nested(200000), false, TooDeep},
        // The root object is one level: 127 arrays inside it stay within the bound,
        // and the binder's error shows only the value's start.
        BadFileCase{"ObstaclesAtTheNestingBound", "levels/Level01.json", "Obstacles",
                    "[" + Nested(126) + "]", true, "Obstacles[0]: expected an object, " + ShownStart}),
    [](const auto& info) { return std::string(info.param.name); });

struct MissingFilesCase {
    const char* name;
    std::vector<const char*> removed;  // under assets/
    const char* error;                 // a part of the error logged when localisation starts
    const char* locale;                // the code it starts in ("" for none)
    const char* paused;                // what the pause screen's title then shows
};

void PrintTo(const MissingFilesCase& c, std::ostream* os) { *os << c.name; }

class MissingAssetFiles : public BrokenAssets, public ::testing::TestWithParam<MissingFilesCase> {};

// As the app starts: the assets load, then localisation, before the first scene.
TEST_P(MissingAssetFiles, AreLoggedAndTheGameGoesOnShowingKeys) {
    const auto& c = GetParam();
    for (const char* file : c.removed) ASSERT_TRUE(fs::remove(_assets / file)) << file;
    Engine::Testing::EngineFixture engine;
    engine.LoadAssets(_assets);
    auto& localization = Engine::LocalizationSettings::Current();
    const int errors = Engine::Log::Count(Engine::Log::Level::Error);
    ASSERT_NO_THROW(localization.InitializeFromAssets(engine.Assets()));
    EXPECT_EQ(Engine::Log::Count(Engine::Log::Level::Error), errors + 1);
    EXPECT_NE(Engine::Log::LastMessage(Engine::Log::Level::Error).find(c.error), std::string::npos)
        << Engine::Log::LastMessage(Engine::Log::Level::Error);
    EXPECT_EQ(localization.SelectedLocale().Code, c.locale);
    EXPECT_EQ(localization.GetString("Screens", "Paused"), c.paused);
}

INSTANTIATE_TEST_SUITE_P(
    Data, MissingAssetFiles,
    ::testing::Values(
        MissingFilesCase{"NoEnglish", {"locales/en.json"}, "the default locale 'en' is not available", "ru", "Пауза"},
        MissingFilesCase{"NoLocales", {"locales/en.json", "locales/ru.json"}, "localisation has no locales", "", "Paused"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
