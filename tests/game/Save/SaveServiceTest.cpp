/*
 * Tests the save store, which keeps keys in memory and writes them to one JSON file in a temporary
 * directory. A test puts a file in place or saves one, then creates a further SaveService to stand
 * for the next launch, and compares values, exact file text, neighbouring files and log messages.
 * Log counts carry over from test to test, so they are compared with a count taken just before.
 * The rename hook is shared as well and has to be cleared after use, or later writes would fail
 * too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <random>
#include <vector>

#include <sys/stat.h>

#include "engine/Core/Log.h"
#include "engine/Platform/AtomicFile.h"
#include "game/Save/SaveProvider.h"
#include "game/Save/SaveService.h"
#include "tests/engine/Platform/TempDataDirectory.h"

using Engine::AtomicFile;
using Engine::Log::Level;
using Quorvel::Save::SaveService;

namespace {

// The numeric value is what reaches the file: a list holding Hint is saved as "[0]", so
// renumbering changes the expected text.
enum class Booster { Hint = 0, AddTime = 1 };

// The placeholder lets a comparison with an absent file fail with a readable message instead of
// dereferencing an empty result.
std::string FileText(const std::filesystem::path& p) { return AtomicFile::ReadAll(p).value_or("<missing>"); }

// Binary mode keeps the bytes exactly as given on every platform, and opening replaces any earlier
// content. The stream closes on return, so the text is on disk for the next reader.
void WriteFile(const std::filesystem::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

class SaveServiceTest : public ::testing::Test {
protected:
    // Must stay above file, whose initializer calls dir.Path(). The directory also decides where a
    // SaveService without an argument looks, as the first test checks.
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

// Keys appear in the order of their first write, and each value is a JSON string that holds the
// value's own JSON text: 3 becomes "3", and the string en becomes "\"en\"".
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
    // Loading and serializing again must give the same bytes, so a launch that changes nothing
    // does not alter the format or the key order.
    EXPECT_EQ(again.Serialize(), FileText(file));
}

TEST_F(SaveServiceTest, WritesStayInMemoryUntilSave) {
    SaveService save;
    save.Write("Level", 1);
    save.Save();
    save.Write("Level", 2);
    EXPECT_EQ(save.Read("Level", 0), 2);
    EXPECT_EQ(FileText(file), R"({"Level":"1"})");
    // A second service sees only what was saved, which is 1, while the first one already answers
    // 2.
    EXPECT_EQ(SaveService().Read("Level", 0), 1);
}

// B and A keep their places from the file although B is written again; C is new and goes to the
// end, and its second write changes the value without moving it.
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

namespace {

// What a file in the save's place does to the store on a launch that reads "Level" and
// "Locale", writes "Level" and saves.
enum class Outcome {
    SetAside,             // moved aside unread as "save.bin.corrupt.1", one error naming the fault, an empty store
    KeptBeforeOverwrite,  // loads; the file as it was stands as "save.bin.before-overwrite.1", other keys stay
    Loads,                // loads; nothing is set aside or copied
};

struct FileCase {
    std::string name;
    std::function<void(const std::filesystem::path&)> place;  // puts the file at the save's path
    // Picks the set of checks that the test runs after its two saves.
    Outcome outcome;
    std::string logged;  // part of the message that names the fault: the error, or the read's warning
};

// The returned function runs later, when its case comes up, so it takes the text over by move
// instead of referring to the parameter.
std::function<void(const std::filesystem::path&)> Text(std::string text) {
    return [text = std::move(text)](const std::filesystem::path& p) { WriteFile(p, text); };
}

// A file of that size holding no data (it takes no room on disk).
std::function<void(const std::filesystem::path&)> Sparse(std::uintmax_t size) {
    return [size](const std::filesystem::path& p) {
        // resize_file needs an existing file, so an empty one is created first and then extended.
        WriteFile(p, "");
        std::filesystem::resize_file(p, size);
    };
}

// The fixed seed gives the same bytes on every run, so the expected parse error cannot come and
// go.
std::string RandomBytes(std::size_t size) {
    std::mt19937 random(28);
    std::string bytes(size, '\0');
    for (auto& b : bytes) b = static_cast<char>(random() & 0xff);
    return bytes;
}

// What stands at a path, to tell that a file was moved or copied unchanged.
std::string Describe(const std::filesystem::path& p) {
    // symlink_status looks at the link itself, so a link to /dev/zero is described as a link.
    // Links, directories and pipes are sorted out before anything is read, because reading a pipe
    // would wait for a writer.
    auto status = std::filesystem::symlink_status(p);
    if (std::filesystem::is_symlink(status)) return "link to " + std::filesystem::read_symlink(p).string();
    if (std::filesystem::is_directory(status)) return "directory";
    if (std::filesystem::is_fifo(status)) return "pipe";
    if (!std::filesystem::exists(status)) return "nothing";
    auto size = std::filesystem::file_size(p);
    // Above 4 MiB (4194304 bytes) the size alone describes the file, which spares reading
    // gigabytes from the sparse cases.
    return size > (4u << 20) ? "file of " + std::to_string(size) + " bytes" : "file " + FileText(p);
}

// The entries beside the save whose names start with the save's.
std::vector<std::string> Beside(const std::filesystem::path& save) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(save.parent_path())) {
        auto name = entry.path().filename().string();
        // The added dot leaves out save.bin itself and keeps names such as save.bin.corrupt.1.
        if (name.starts_with(save.filename().string() + ".")) names.push_back(name);
    }
    // A directory is listed in no fixed order, so the names are sorted before they are compared
    // with a list.
    std::sort(names.begin(), names.end());
    return names;
}

// Has no braces, so that cases can splice it in after a "Level" member. The same text must come
// back unchanged after the saves, which shows that the other keys survive.
const std::string Progress = R"("LastStartedLevel":"30","DisplayedLevel":"31")";

std::vector<FileCase> FileCases() {
    const std::string limit = std::to_string(SaveService::MaxFileBytes);
    std::string atTheLimit = R"({"Level":"3","Pad":")";
    // The 2 leaves room for the closing quote and brace: 20 characters of opening, MaxFileBytes -
    // 22 of filler and 2 of ending make exactly MaxFileBytes. The filler is no JSON text of its
    // own, but no warning is expected because nothing reads "Pad".
    atTheLimit += std::string(SaveService::MaxFileBytes - atTheLimit.size() - 2, 'x') + "\"}";
    // The numbers sit right at the edges: 17 brackets are one more than the 16 levels allowed, and
    // 2147483648 is one more than the largest 32-bit int. The bracket limit applies to the file
    // and also to the text inside a value. 3ull << 30 is the 3221225472 named in the message.
    return {
        {"truncated", Text(R"({"Level":"4","DisplayedLev)"), Outcome::SetAside, "parse error"},
        {"garbage", Text("\x01\x02garbage\xff"), Outcome::SetAside, "parse error"},
        {"a bare null", Text("null"), Outcome::SetAside, "does not hold a JSON object"},
        {"not an object", Text(R"(["Level","4"])"), Outcome::SetAside, "does not hold a JSON object"},
        {"empty", Text(""), Outcome::SetAside, "save.bin is empty"},
        // 60,000 levels deep (120 KB): a later dump would overflow the stack
        {"nested deep", Text(R"({"Level":)" + std::string(60000, '[') + std::string(60000, ']') + "}"), Outcome::SetAside,
         "nested deeper than 16 levels"},
        {"nested deep in a value's text", Text(R"({"Level":")" + std::string(17, '[') + std::string(17, ']') + R"("})"),
         Outcome::SetAside, "the value of Level nests deeper than 16 levels"},
        // the first fault in the file is the one named
        {"garbage before deep brackets", Text("\x01" + std::string(17, '[')), Outcome::SetAside, "parse error"},
        {"random bytes", Text(RandomBytes(64 << 10)), Outcome::SetAside, "parse error"},
        {"a directory", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }, Outcome::SetAside,
         "save.bin is a directory, not a regular file"},
        {"a link to /dev/zero", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); },
         Outcome::SetAside, "save.bin is a link to a device, not a regular file"},
        // a pipe is never opened: opening it would wait for a writer
        {"a pipe", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, Outcome::SetAside,
         "save.bin is a pipe, not a regular file"},
        {"3 GB", Sparse(3ull << 30), Outcome::SetAside, "holds 3221225472 bytes, more than the limit of " + limit},
        {"one byte past the limit", Sparse(SaveService::MaxFileBytes + 1), Outcome::SetAside, "more than the limit of " + limit},
        {"exactly at the limit", Text(atTheLimit), Outcome::Loads, ""},
        // a progress key that cannot be read beside valid ones
        {"Level a string", Text(R"({"Level":"\"30\"",)" + Progress + "}"), Outcome::KeptBeforeOverwrite,
         "save key Level does not hold the expected type"},
        {"Level past the integer range", Text(R"({"Level":"2147483648",)" + Progress + "}"), Outcome::KeptBeforeOverwrite,
         "save key Level does not hold the expected type"},
        {"Level a huge float", Text(R"({"Level":"1e300",)" + Progress + "}"), Outcome::KeptBeforeOverwrite,
         "save key Level does not hold the expected type"},
        // an unreadable value that is read but never overwritten stays in the file itself
        {"Locale unreadable", Text(R"({"Level":"3","Locale":"en",)" + Progress + "}"), Outcome::Loads,
         "save key Locale does not hold the expected type"},
    };
}

}  // namespace

TEST_F(SaveServiceTest, EachFileInTheSavesPlaceHasItsOutcome) {
    for (const auto& c : FileCases()) {
        SCOPED_TRACE(c.name);
        // Every case needs an empty directory: the expected names end in 1, and a file left by the
        // previous case would raise the number and show up in Beside. Removing the directory
        // deletes the link to /dev/zero, not its target.
        std::filesystem::remove_all(dir.Path());
        std::filesystem::create_directories(dir.Path());
        c.place(file);
        // Taken before the service is created, since its constructor may already move the file
        // away.
        const auto before = Describe(file);
        const int errors = Engine::Log::Count(Level::Error);
        const int warnings = Engine::Log::Count(Level::Warning);

        SaveService save;
        const int level = save.Read("Level", 0);
        (void)save.ReadString("Locale");
        // Has to be fetched before saving, because the copy made by the save logs a warning of its
        // own that would become the last message.
        const auto readWarning = Engine::Log::LastMessage(Level::Warning);
        // The first save replaces the value that could not be read. By the second save Level is
        // readable, so the original needs no further copy.
        save.Write("Level", 0);
        save.Save();
        save.Write("Level", 1);
        save.Save();  // a second save copies nothing more

        EXPECT_TRUE(FileText(file).starts_with(R"({"Level":"1")")) << FileText(file).substr(0, 200);
        switch (c.outcome) {
            case Outcome::SetAside:
                // Exactly one error is allowed, and it has to name both the fault and the new
                // place of the file.
                EXPECT_EQ(Engine::Log::Count(Level::Error), errors + 1);
                EXPECT_NE(Engine::Log::LastMessage(Level::Error).find(c.logged), std::string::npos)
                    << Engine::Log::LastMessage(Level::Error);
                EXPECT_NE(Engine::Log::LastMessage(Level::Error).find("save.bin.corrupt.1"), std::string::npos);
                EXPECT_EQ(level, 0);
                // The moved entry must have the description taken at the start, so a directory,
                // link or pipe is kept as it is, not only a regular file.
                EXPECT_EQ(Describe(file.string() + ".corrupt.1"), before);
                EXPECT_EQ(Beside(file), std::vector<std::string>{"save.bin.corrupt.1"});
                EXPECT_EQ(FileText(file), R"({"Level":"1"})");
                break;
            case Outcome::KeptBeforeOverwrite:
                EXPECT_EQ(Engine::Log::Count(Level::Error), errors);
                // Two warnings are expected and no error: an unreadable value costs one key, not
                // the whole store, so Progress is still there after the save.
                EXPECT_EQ(Engine::Log::Count(Level::Warning), warnings + 2);  // the read, then the copy
                EXPECT_NE(readWarning.find(c.logged), std::string::npos) << readWarning;
                EXPECT_NE(Engine::Log::LastMessage(Level::Warning).find("save.bin.before-overwrite.1"), std::string::npos)
                    << Engine::Log::LastMessage(Level::Warning);
                EXPECT_EQ(level, 0);
                EXPECT_EQ(Describe(file.string() + ".before-overwrite.1"), before);
                EXPECT_EQ(Beside(file), std::vector<std::string>{"save.bin.before-overwrite.1"});
                EXPECT_EQ(FileText(file), R"({"Level":"1",)" + Progress + "}");
                break;
            case Outcome::Loads:
                EXPECT_EQ(Engine::Log::Count(Level::Error), errors);
                // An empty logged text stands for a case with no warning at all; otherwise the
                // unreadable Locale accounts for exactly one.
                EXPECT_EQ(Engine::Log::Count(Level::Warning), warnings + (c.logged.empty() ? 0 : 1));
                if (!c.logged.empty()) {
                    EXPECT_NE(readWarning.find(c.logged), std::string::npos) << readWarning;
                }
                // The files with this outcome hold Level 3, so a default of 0 here would mean that
                // the store was not loaded.
                EXPECT_EQ(level, 3);
                EXPECT_EQ(Beside(file), std::vector<std::string>{});
                break;
        }
        EXPECT_EQ(SaveService().Read("Level", 0), 1);
    }
}

// Launches that each find a broken save, or one whose "Level" cannot be read: each
// file is kept under the next number of its series, and each series keeps its newest few.
TEST_F(SaveServiceTest, EveryFileSetAsideOrCopiedTakesTheNextNumberAndOnlyTheNewestFewStay) {
    WriteFile(file.string() + ".corrupt", "set aside by an older version");  // no number: left alone
    WriteFile(file.string() + ".corrupt.x", "not ours");
    // Two launches more than are kept, so each series has to drop its two oldest files. Each
    // launch adds one file to each series, so both numbers equal the launch.
    const int launches = SaveService::KeptCopies + 2;
    for (int launch = 1; launch <= launches; ++launch) {
        const auto n = std::to_string(launch);
        WriteFile(file, "broken " + n);
        // Creating the service is enough to set the broken file aside, which frees the path for
        // the second file of this launch.
        SaveService broken;
        EXPECT_NE(Engine::Log::LastMessage(Level::Error).find("save.bin.corrupt." + n), std::string::npos)
            << Engine::Log::LastMessage(Level::Error);

        // The value's text is a quoted number, such as "1" with its quotes, which is valid JSON
        // but no integer. The file therefore loads, and only the read of Level falls back to the
        // default.
        WriteFile(file, R"({"Level":"\")" + n + R"(\""})");
        SaveService unreadable;
        (void)unreadable.Read("Level", 0);
        unreadable.Write("Level", 0);
        unreadable.Save();
        EXPECT_NE(Engine::Log::LastMessage(Level::Warning).find("save.bin.before-overwrite." + n), std::string::npos)
            << Engine::Log::LastMessage(Level::Warning);
    }
    std::vector<std::string> expected{"save.bin.corrupt", "save.bin.corrupt.x"};
    // With KeptCopies + 2 launches the first number left is 3, whatever KeptCopies is: numbers 1
    // and 2 are gone and the rest must still hold their own text.
    for (int n = launches - SaveService::KeptCopies + 1; n <= launches; ++n) {
        const auto number = std::to_string(n);
        expected.push_back("save.bin.corrupt." + number);
        expected.push_back("save.bin.before-overwrite." + number);
        EXPECT_EQ(FileText(file.string() + ".corrupt." + number), "broken " + number);
        EXPECT_EQ(FileText(file.string() + ".before-overwrite." + number), R"({"Level":"\")" + number + R"(\""})");
    }
    std::sort(expected.begin(), expected.end());
    // The two names without a number are in the list too, so the clean-up must neither delete them
    // nor count them among the newest.
    EXPECT_EQ(Beside(file), expected);
    EXPECT_EQ(FileText(file.string() + ".corrupt"), "set aside by an older version");
}

TEST_F(SaveServiceTest, AnUnreadableValueIsNeverOverwrittenOnDiskWithoutACopy) {
    const std::string original = R"({"Level":"\"30\"",)" + Progress + "}";
    WriteFile(file, original);
    SaveService save;
    EXPECT_EQ(save.Read("Level", 0), 0);
    save.Write("Level", 0);
    // Makes an atomic write fail just before its rename. The copy is written ahead of the save
    // file, so it fails first and the save has to stop there.
    AtomicFile::SetBeforeRenameHookForTests([](const std::filesystem::path&) { throw std::runtime_error("disk full"); });
    int errors = Engine::Log::Count(Level::Error);
    save.Save();
    // Cleared before the checks, so that a failing one does not leave the hook set for other
    // writes.
    AtomicFile::SetBeforeRenameHookForTests({});
    EXPECT_EQ(Engine::Log::Count(Level::Error), errors + 1);
    EXPECT_NE(Engine::Log::LastMessage(Level::Error).find("not saving"), std::string::npos)
        << Engine::Log::LastMessage(Level::Error);
    EXPECT_EQ(FileText(file), original);  // the copy failed, so the file was not touched

    // The failed save lost nothing in memory: Level is still 0 there and still marked as needing a
    // copy, so this call makes the copy and then writes the file.
    save.Save();  // the next save keeps the copy first
    EXPECT_EQ(FileText(file.string() + ".before-overwrite.1"), original);
    EXPECT_EQ(FileText(file), R"({"Level":"0",)" + Progress + "}");
}

TEST_F(SaveServiceTest, AValueOfTheWrongTypeReadsAsTheDefaultAndIsLogged) {
    WriteFile(file, R"({"Level":"true","AcceptedPolicy":"1","Locale":"en","Big":"4294967296","Ok":"7"})");
    SaveService save;
    // Counted after the file is loaded, so the four warnings belong to the four reads below.
    int warnings = Engine::Log::Count(Level::Warning);
    EXPECT_EQ(save.Read("Level", 5), 5);
    EXPECT_FALSE(save.Read("AcceptedPolicy", false));
    EXPECT_EQ(save.ReadString("Locale"), std::nullopt);  // "en" without quotes is no JSON text
    // 4294967296 is 2 to the 32nd, which cut to 32 bits would also give 0, the same as the
    // default. The warning count below is what tells a rejected value from a truncated one.
    EXPECT_EQ(save.Read("Big", 0), 0);
    EXPECT_EQ(Engine::Log::Count(Level::Warning), warnings + 4);
    EXPECT_EQ(save.Read("Ok", 0), 7);
    EXPECT_TRUE(std::filesystem::exists(file));  // the file itself was fine
}

TEST_F(SaveServiceTest, AMemberThatIsNoStringKeepsItsValue) {
    // The text opens with a UTF-8 byte order mark and holds a bare number and a bare true instead
    // of strings.
    WriteFile(file, "\xEF\xBB\xBF{\"Level\":3,\"AcceptedPolicy\":true}");
    SaveService save;
    EXPECT_EQ(save.Read("Level", 0), 3);
    EXPECT_TRUE(save.Read("AcceptedPolicy", false));
    // No key was written, yet saving brings the file into the usual form: the mark is gone and
    // both values are strings holding their JSON text.
    save.Save();
    EXPECT_EQ(FileText(file), R"({"Level":"3","AcceptedPolicy":"true"})");
}

TEST_F(SaveServiceTest, ACrashBetweenTheTemporaryWriteAndTheRenameLosesNothingSaved) {
    {
        SaveService save;
        save.Write("Level", 4);
        save.Save();
        save.Write("Level", 5);
        // Throws when the temporary file is complete but has not yet replaced the save, so Level 5
        // is only in the temporary file and save.bin still holds 4.
        AtomicFile::SetBeforeRenameHookForTests([](const std::filesystem::path&) { throw std::runtime_error("power cut"); });
        int errors = Engine::Log::Count(Level::Error);
        save.Save();  // logged, not thrown
        AtomicFile::SetBeforeRenameHookForTests({});
        EXPECT_EQ(Engine::Log::Count(Level::Error), errors + 1);
        // The temporary file has to remain here, otherwise the next start would have nothing to
        // clear up and the checks below would prove little.
        EXPECT_TRUE(std::filesystem::exists(AtomicFile::TempPathOf(file)));
    }
    int warnings = Engine::Log::Count(Level::Warning);
    // The constructor deletes the leftover temporary file with one warning and does not take its
    // value over: only a finished rename counts as saved.
    SaveService next;  // the next start
    EXPECT_EQ(next.Read("Level", 0), 4);
    EXPECT_EQ(Engine::Log::Count(Level::Warning), warnings + 1);
    EXPECT_FALSE(std::filesystem::exists(AtomicFile::TempPathOf(file)));
    EXPECT_EQ(Beside(file), std::vector<std::string>{});
}

TEST_F(SaveServiceTest, ASaveThatCannotWriteIsLoggedAndTheStoreKeepsItsValues) {
    // A regular file stands where the save's folder should be, so no path below it can be created
    // and the write cannot succeed.
    auto blocked = dir.Path() / "blocked";
    WriteFile(blocked, "a file where the folder should be");
    SaveService save(blocked / "save.bin");
    int errors = Engine::Log::Count(Level::Error);
    save.Write("Level", 2);
    save.Save();
    // At least one error is asked for, not an exact number, since the failure may be reported at
    // more than one step.
    EXPECT_GE(Engine::Log::Count(Level::Error), errors + 1);
    EXPECT_EQ(save.Read("Level", 0), 2);
}

TEST_F(SaveServiceTest, TheProviderReadsTheFileAtItsFirstGetAndKeepsOneStore) {
    WriteFile(file, R"({"Level":"3"})");
    // Creating the provider reads nothing; the store is built at the first Get, which is why the 5
    // written afterwards is found and not the 3.
    Quorvel::Save::SaveProvider provider;
    WriteFile(file, R"({"Level":"5"})");  // changed before the first request: that one is read
    auto store = provider.Get();
    EXPECT_EQ(store->Read("Level", 0), 5);
    WriteFile(file, R"({"Level":"9"})");  // the file is read once per run
    // Compares the pointers: all callers share one store, so a key written by one is visible to
    // the others, and a later change to the file on disk goes unnoticed.
    EXPECT_EQ(provider.Get(), store);
    EXPECT_EQ(provider.Get()->Read("Level", 0), 5);
}
