// The game's own files as a careless modder leaves them, one case per broken file,
// booted through the real start scene over a save that holds progress: which level
// starts, what the save file holds afterwards, and what the log says. A launch that
// can start no level leaves the save as it was and says so in one error, never again
// however long the loader stays up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Core/SceneObject.h"  // before the fixture, which needs it complete
#include "engine/Core/AssetDatabase.h"
#include "engine/Core/Log.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "engine/Localization/LocalizationSettings.h"
#include "game/Data/Entities/Level.h"
#include "game/GameRuntime/CurrentLevel.h"
#include "game/Save/SaveService.h"
#include "tests/engine/Platform/TempDataDirectory.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr double Frame = 1.0 / 64;
constexpr int BootFrames = 40;  // the loader delay (32 frames) and the level scene's load

Json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return Json::parse(in);
}
void WriteText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::trunc) << text; }
void EditJson(const fs::path& file, const std::function<void(Json&)>& edit) {
    auto doc = ReadJson(file);
    edit(doc);
    WriteText(file, doc.dump(2));
}
void Truncate(const fs::path& file) {
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    WriteText(file, text.substr(0, text.size() / 2));
}

struct FilesCase {
    std::string name;
    std::function<void(const fs::path& assets)> edit;
    int lastStarted;          // "LastStartedLevel" saved before the launch ("Level" 43, "DisplayedLevel" 44)
    std::string level;        // the Name of the level that starts; "": none
    int savedLastStarted;     // "LastStartedLevel" in the save file afterwards
    std::string log;          // a part of the last error, or with no error the last warning, of the launch
};
void PrintTo(const FilesCase& c, std::ostream* os) { *os << c.name; }
class GameFiles : public ::testing::TestWithParam<FilesCase> {};

}  // namespace

TEST_P(GameFiles, StartALevelOrSayOnceThatNoneCan) {
    const auto& c = GetParam();
    Engine::Testing::TempDataDirectory dir;
    const fs::path assets = dir.Path() / "assets";
    fs::copy(QUORVEL_ASSETS_DIR, assets, fs::copy_options::recursive);
    c.edit(assets);
    {
        Quorvel::Save::SaveService save;
        save.Write("AcceptedPolicy", true);
        save.Write("Level", 43);
        save.Write("DisplayedLevel", 44);
        save.Write("LastStartedLevel", c.lastStarted);
        save.Save();
    }
    Engine::Log::ResetCounters();
    Engine::Testing::EngineFixture fx;
    fx.LoadAssets(assets);
    Engine::LocalizationSettings::Current().InitializeFromAssets(fx.Assets());
    fx.Scenes().LoadScene("Start");
    fx.Steps(BootFrames, Frame);

    const auto* current = fx.Assets().Get<Quorvel::GameRuntime::CurrentLevel>("runtime/CurrentLevel").Level();
    EXPECT_EQ(current ? current->Name() : "", c.level);
    EXPECT_EQ(fx.Scenes().ActiveScene().Name(), c.level.empty() ? "Start" : "Level");
    Quorvel::Save::SaveService file;
    EXPECT_EQ(file.Read<int>("Level", -100), 43);
    EXPECT_EQ(file.Read<int>("DisplayedLevel", -100), 44);
    EXPECT_EQ(file.Read<int>("LastStartedLevel", -100), c.savedLastStarted);

    const int errors = Engine::Log::Count(Engine::Log::Level::Error);
    const auto level = errors ? Engine::Log::Level::Error : Engine::Log::Level::Warning;
    const std::string last = Engine::Log::Count(level) ? Engine::Log::LastMessage(level) : "";
    if (c.log.empty()) EXPECT_EQ(last, "");
    else EXPECT_NE(last.find(c.log), std::string::npos) << last;
    if (c.level.empty()) {
        fx.Steps(5 * 64, Frame);  // the loader stays up; nothing more is logged
        EXPECT_EQ(Engine::Log::Count(Engine::Log::Level::Error), errors);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, GameFiles,
    ::testing::Values(
        FilesCase{"SoundFilesAreAControl", [](const fs::path&) {}, 43, "Level44", 43, ""},
        // A field of the wrong type: the level is never played (its load error and its
        // check's verdict are logged as the files load); the next one is.
        FilesCase{"ALevelWithAFieldOfTheWrongType",
                  [](const fs::path& a) { EditJson(a / "levels/Level44.json", [](Json& d) { d["Fences"] = "none"; }); },
                  43, "Level45", 44, "level Level44 failed its check; moving on past it"},
        FilesCase{"ALevelListedTwice",
                  [](const fs::path& a) {
                      EditJson(a / "configs/LevelsConfig.json", [](Json& d) { d["_levels"][44] = "levels/Level01"; });
                  },
                  44, "Level01", 44, "levels/Level01 is listed twice, at 0 and 44"},
        FilesCase{"ANameUsedTwice",
                  [](const fs::path& a) { EditJson(a / "levels/Level45.json", [](Json& d) { d["Name"] = "Level44"; }); },
                  43, "Level44", 43, "share the Name \"Level44\""},
        FilesCase{"TheLevelSceneTruncated", [](const fs::path& a) { Truncate(a / "scenes/Level.json"); }, 43, "", 43,
                  "no level can start"},
        FilesCase{"TheLevelSceneMissing", [](const fs::path& a) { fs::remove(a / "scenes/Level.json"); }, 43, "", 43,
                  "no level can start"},
        FilesCase{"AnEmptyLevelList",
                  [](const fs::path& a) {
                      EditJson(a / "configs/LevelsConfig.json", [](Json& d) { d["_levels"] = Json::array(); });
                  },
                  43, "", 43, "no level can start: the level list configs/LevelsConfig is empty"},
        FilesCase{"TheLevelListTruncated", [](const fs::path& a) { Truncate(a / "configs/LevelsConfig.json"); }, 43, "", 43,
                  "no level can start: it has no level list"}),
    [](const auto& info) { return info.param.name; });

TEST(GameFiles, AMissingSceneFileIsNamedOnceWithTheLevelsItStops) {
    Engine::Testing::TempDataDirectory dir;
    const fs::path assets = dir.Path() / "assets";
    fs::copy(QUORVEL_ASSETS_DIR, assets, fs::copy_options::recursive);
    fs::remove(assets / "scenes/Level.json");
    Engine::Log::ResetCounters();
    Engine::Testing::EngineFixture fx;
    fx.LoadAssets(assets);
    EXPECT_EQ(Engine::Log::Count(Engine::Log::Level::Error), 1);
    const std::string error = Engine::Log::LastMessage(Engine::Log::Level::Error);
    EXPECT_NE(error.find("scene file scenes/Level.json could not be loaded: the 60 levels on it"), std::string::npos) << error;
}
