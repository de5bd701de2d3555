#include <gtest/gtest.h>

#include <fstream>

#include "engine/Core/Log.h"
#include "engine/Platform/AtomicFile.h"
#include "game/Save/SaveProvider.h"
#include "game/Save/SaveService.h"
#include "tests/engine/Platform/TempDataDirectory.h"

using Engine::AtomicFile;
using Engine::Log::Level;
using Quorvel::Save::SaveService;

namespace {

enum class Booster { Hint = 0, AddTime = 1 };

std::string FileText(const std::filesystem::path& p) { return AtomicFile::ReadAll(p).value_or("<missing>"); }

void WriteFile(const std::filesystem::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

class SaveServiceTest : public ::testing::Test {
protected:
    Engine::Testing::TempDataDirectory dir;
    std::filesystem::path file = dir.Path() / "save.bin";
};

}  // namespace

TEST_F(SaveServiceTest, AFirstRunReadsDefaultsAndCreatesNothing) {
    SaveService save;
    EXPECT_EQ(save.SavePath(), file);
    EXPECT_EQ(save.Read("Level", 0), 0);
    EXPECT_EQ(save.Read("LastGiftLevel", -1), -1);
    EXPECT_EQ(save.ReadString("Locale"), std::nullopt);
    EXPECT_FALSE(save.Read("AcceptedPolicy", false));
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(SaveServiceTest, TheFileMatchesTheFormatByteForByte) {
    SaveService save;
    save.Write("SessionNumber", 3);
    save.Write("FirstTimeOpen", true);
    save.Write("TotalMin", 41);
    save.Write("AcceptedPolicy", true);
    save.Write("Level", 4);
    save.Write("DisplayedLevel", 5);
    save.Write("LastStartedLevel", -1);
    save.Write("LastGiftLevel", 3);
    save.Write("AvailableBoosters", std::vector<Booster>{Booster::Hint});
    save.Write("BoosterHint", 2);
    save.Write("Locale", std::string("en"));
    save.Save();
    EXPECT_EQ(FileText(file),
              R"({"SessionNumber":"3","FirstTimeOpen":"true","TotalMin":"41","AcceptedPolicy":"true","Level":"4",)"
              R"("DisplayedLevel":"5","LastStartedLevel":"-1","LastGiftLevel":"3","AvailableBoosters":"[0]",)"
              R"("BoosterHint":"2","Locale":"\"en\""})");

    SaveService again;
    EXPECT_EQ(again.ReadString("Locale"), "en");
    EXPECT_EQ(again.Read("LastStartedLevel", 0), -1);
    EXPECT_EQ(again.Read("AvailableBoosters", std::vector<Booster>{}), std::vector<Booster>{Booster::Hint});
    EXPECT_EQ(again.Serialize(), FileText(file));
}

TEST_F(SaveServiceTest, WritesStayInMemoryUntilSave) {
    SaveService save;
    save.Write("Level", 1);
    save.Save();
    save.Write("Level", 2);
    EXPECT_EQ(save.Read("Level", 0), 2);
    EXPECT_EQ(FileText(file), R"({"Level":"1"})");
    EXPECT_EQ(SaveService().Read("Level", 0), 1);
}

TEST_F(SaveServiceTest, ARewrittenKeyKeepsItsFirstPlaceAndNewKeysFollowTheFileOrder) {
    WriteFile(file, R"({"B":"1","A":"2"})");
    SaveService save;
    save.Write("C", 3);
    save.Write("B", 9);
    save.Write("C", 4);
    save.Save();
    EXPECT_EQ(FileText(file), R"({"B":"9","A":"2","C":"4"})");
}

TEST_F(SaveServiceTest, StringsAreEncodedTwiceAndNonAsciiStaysUtf8) {
    SaveService save;
    save.Write("Locale", std::string("ru"));
    save.Write("Name", std::string("Уровень \"1\""));
    save.Save();
    EXPECT_EQ(FileText(file), R"({"Locale":"\"ru\"","Name":"\"Уровень \\\"1\\\"\""})");
    SaveService again;
    EXPECT_EQ(again.ReadString("Name"), "Уровень \"1\"");
    EXPECT_EQ(again.Read<std::string>("Locale", ""), "ru");
}

TEST_F(SaveServiceTest, BrokenFilesAreMovedAsideAndTheStoreStartsEmpty) {
    const std::string cases[] = {
        R"({"Level":"4","DisplayedLev)",  // truncated
        "\x01\x02garbage\xff",            // garbage
        "null",                           // a bare null
        R"(["Level","4"])",               // not an object
        "",                               // empty
        // 60,000 levels deep (120 KB): a later dump would overflow the stack
        R"({"Level":)" + std::string(60000, '[') + std::string(60000, ']') + "}",
        // as deep inside a value's JSON text
        R"({"Level":")" + std::string(17, '[') + std::string(17, ']') + R"("})",
    };
    for (const auto& text : cases) {
        std::filesystem::remove(file.string() + ".corrupt");
        WriteFile(file, text);
        int errors = Engine::Log::Count(Level::Error);
        SaveService save;
        EXPECT_EQ(Engine::Log::Count(Level::Error), errors + 1) << text;
        EXPECT_EQ(save.Read("Level", 0), 0) << text;
        EXPECT_FALSE(std::filesystem::exists(file)) << text;
        EXPECT_EQ(FileText(file.string() + ".corrupt"), text);
        save.Write("Level", 1);
        save.Save();
        EXPECT_EQ(SaveService().Read("Level", 0), 1) << text;
    }
}

TEST_F(SaveServiceTest, AValueOfTheWrongTypeReadsAsTheDefaultAndIsLogged) {
    WriteFile(file, R"({"Level":"true","AcceptedPolicy":"1","Locale":"en","Big":"4294967296","Ok":"7"})");
    SaveService save;
    int warnings = Engine::Log::Count(Level::Warning);
    EXPECT_EQ(save.Read("Level", 5), 5);
    EXPECT_FALSE(save.Read("AcceptedPolicy", false));
    EXPECT_EQ(save.ReadString("Locale"), std::nullopt);  // "en" without quotes is no JSON text
    EXPECT_EQ(save.Read("Big", 0), 0);
    EXPECT_EQ(Engine::Log::Count(Level::Warning), warnings + 4);
    EXPECT_EQ(save.Read("Ok", 0), 7);
    EXPECT_TRUE(std::filesystem::exists(file));  // the file itself was fine
}

TEST_F(SaveServiceTest, AMemberThatIsNoStringKeepsItsValue) {
    WriteFile(file, "\xEF\xBB\xBF{\"Level\":3,\"AcceptedPolicy\":true}");
    SaveService save;
    EXPECT_EQ(save.Read("Level", 0), 3);
    EXPECT_TRUE(save.Read("AcceptedPolicy", false));
    save.Save();
    EXPECT_EQ(FileText(file), R"({"Level":"3","AcceptedPolicy":"true"})");
}

TEST_F(SaveServiceTest, ACrashBetweenTheTemporaryWriteAndTheRenameLosesNothingSaved) {
    {
        SaveService save;
        save.Write("Level", 4);
        save.Save();
        save.Write("Level", 5);
        AtomicFile::SetBeforeRenameHookForTests([](const std::filesystem::path&) { throw std::runtime_error("power cut"); });
        int errors = Engine::Log::Count(Level::Error);
        save.Save();  // logged, not thrown
        AtomicFile::SetBeforeRenameHookForTests({});
        EXPECT_EQ(Engine::Log::Count(Level::Error), errors + 1);
        EXPECT_TRUE(std::filesystem::exists(AtomicFile::TempPathOf(file)));
    }
    int warnings = Engine::Log::Count(Level::Warning);
    SaveService next;  // the next start
    EXPECT_EQ(next.Read("Level", 0), 4);
    EXPECT_EQ(Engine::Log::Count(Level::Warning), warnings + 1);
    EXPECT_FALSE(std::filesystem::exists(AtomicFile::TempPathOf(file)));
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".corrupt"));
}

TEST_F(SaveServiceTest, ASaveThatCannotWriteIsLoggedAndTheStoreKeepsItsValues) {
    auto blocked = dir.Path() / "blocked";
    WriteFile(blocked, "a file where the folder should be");
    SaveService save(blocked / "save.bin");
    int errors = Engine::Log::Count(Level::Error);
    save.Write("Level", 2);
    save.Save();
    EXPECT_GE(Engine::Log::Count(Level::Error), errors + 1);
    EXPECT_EQ(save.Read("Level", 0), 2);
}

TEST_F(SaveServiceTest, TheProviderReadsTheFileAtItsFirstGetAndKeepsOneStore) {
    WriteFile(file, R"({"Level":"3"})");
    Quorvel::Save::SaveProvider provider;
    WriteFile(file, R"({"Level":"5"})");  // changed before the first request: that one is read
    auto store = provider.Get();
    EXPECT_EQ(store->Read("Level", 0), 5);
    WriteFile(file, R"({"Level":"9"})");  // the file is read once per run
    EXPECT_EQ(provider.Get(), store);
    EXPECT_EQ(provider.Get()->Read("Level", 0), 5);
}
