/*
 * Loads assets from a data folder, a generated folder and JSON strings, then checks ids, load
 * order, references, field values and error texts. Most tests create their own engine, whose
 * database collects problems in Errors() instead of stopping the load. Asset callbacks are written
 * to a journal shared by all tests, which is why the fixture clears it first and why some tests
 * clear it again before or after an engine goes away. Templates go one step further: they are
 * loaded, then instantiated, and the errors are read after that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <unistd.h>

#include <fstream>

#include "TestComponents.h"
#include "engine/Core/Testing/EngineFixture.h"

using namespace Engine;
using namespace CoreTests;

namespace {

// From the build, not __FILE__: a compiler cache may hand the compiler a relative source path.
const std::filesystem::path DataDir = std::filesystem::path(ENGINE_CORE_TEST_DATA) / "assets";

// Stands for an asset that is not JSON: it gets its content from a loader registered for the
// file's extension.
class Blob : public Asset {
public:
    std::string Contents;
};

// All parts have to occur in one and the same error. Parts spread over several errors do not
// count, so a match ties the file, the field and the reason together.
bool AnyErrorHas(const std::vector<std::string>& errors, std::initializer_list<std::string_view> parts) {
    return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
        return std::all_of(parts.begin(), parts.end(), [&](std::string_view p) { return e.find(p) != std::string::npos; });
    });
}

struct Assets : ::testing::Test {
    void SetUp() override { ClearJournal(); }
};

TEST_F(Assets, LoadsInManifestOrderThenByIdAndResolvesReferencesInAnyOrder) {
    std::vector<std::string> journal;
    {
        Testing::EngineFixture engine;
        // Has to be registered before LoadAssets, which picks the loader by extension, given here
        // without its dot. The extension is also dropped from the id: One.dat becomes blobs/One.
        AssetDatabase::RegisterFileLoader("dat", [](const std::filesystem::path& file, const std::string&) {
            auto blob = std::make_unique<Blob>();
            blob->Contents = file.filename().string();
            return blob;
        });
        engine.LoadAssets(DataDir);
        auto& db = engine.Assets();
        // Zebra and Bee come first, against their id order, because of the manifest. The other two
        // follow by id, with broken/Fields before kinds/Ant.
        EXPECT_EQ(JournalOf("OnEnable"),
                  (std::vector<std::string>{"kinds/Zebra.OnEnable", "kinds/Bee.OnEnable", "broken/Fields.OnEnable",
                                            "kinds/Ant.OnEnable"}));
        auto& ant = db.Get<Kind>("kinds/Ant");
        auto& zebra = db.Get<Kind>("kinds/Zebra");
        EXPECT_EQ(ant.Label, "ant");
        // The two assets point at each other, so whichever loads first refers to one that is not
        // there yet. References can be resolved only once both exist.
        EXPECT_EQ(ant.Next, &zebra);
        EXPECT_EQ(zebra.Next, &ant);
        EXPECT_EQ(db.Find<Kind>("settings"), nullptr) << "JSON without a type is not an asset";
        EXPECT_EQ(db.Find<Asset>("notes"), nullptr);
        ASSERT_NE(db.Find<Blob>("blobs/One"), nullptr);
        EXPECT_EQ(db.Get<Blob>("blobs/One").Contents, "One.dat");
        // Get throws both for an unknown id and for an id of another type, where Find returns
        // null.
        EXPECT_THROW(db.Get<Kind>("kinds/Nobody"), std::out_of_range);
        EXPECT_THROW(db.Get<Blob>("kinds/Ant"), std::out_of_range);
        auto all = db.All<Kind>();
        EXPECT_EQ(all.size(), 4u);  // the three kinds and broken/Fields
        // Drops what loading wrote, leaving the journal to the callbacks that the engine's
        // destruction adds at the brace below.
        ClearJournal();
    }
    // Shutdown: OnDisable in reverse load order.
    auto disables = JournalOf("OnDisable");
    // An ASSERT, because the index size() - 2 further down would wrap round on a shorter list.
    ASSERT_GE(disables.size(), 3u);
    EXPECT_EQ(disables.back(), "kinds/Zebra.OnDisable");
    EXPECT_EQ(disables[disables.size() - 2], "kinds/Bee.OnDisable");
}

// Ids come from the paths under the root however the root is spelt.
TEST_F(Assets, IdsDoNotDependOnHowTheRootIsWritten) {
    // A trailing slash, a step into a folder and back out, and a lone dot all name the same
    // folder. Cutting the root off as plain text would give wrong ids for some of them.
    for (const auto& root : {std::filesystem::path(DataDir.string() + "/"), DataDir / "kinds" / "..", DataDir / "."}) {
        Testing::EngineFixture engine;
        AssetDatabase::RegisterFileLoader("dat", [](const std::filesystem::path&, const std::string&) {
            return std::make_unique<Blob>();
        });
        engine.LoadAssets(root);
        auto& db = engine.Assets();
        EXPECT_NE(db.Find<Blob>("blobs/One"), nullptr) << root;
        EXPECT_NE(db.Find<Kind>("kinds/Ant"), nullptr) << root;
        EXPECT_EQ(db.All<Kind>().size(), 4u) << root;
        ClearJournal();
    }
}

TEST_F(Assets, LoadErrorsNameTheFileAndTheFieldAndLoadingGoesOn) {
    Testing::EngineFixture engine;
    engine.LoadAssets(DataDir);
    auto& errors = engine.Assets().Errors();
    EXPECT_TRUE(AnyErrorHas(errors, {"broken/Syntax.json", "line 4, column 8"})) << ::testing::PrintToString(errors);
    EXPECT_TRUE(AnyErrorHas(errors, {"broken/UnknownType.json", "type", "NoSuchType"}));
    EXPECT_TRUE(AnyErrorHas(errors, {"broken/Fields.json", "Lable", "unknown field"}));
    EXPECT_TRUE(AnyErrorHas(errors, {"broken/Fields.json", "Label", "expected a string"}));
    EXPECT_TRUE(AnyErrorHas(errors, {"broken/Fields.json", "Next", "kinds/Missing"}));
    // The bad asset still loads with its good fields.
    ASSERT_NE(engine.Assets().Find<Kind>("broken/Fields"), nullptr);
    // A reference to an asset that does not exist is reported and stays null.
    EXPECT_EQ(engine.Assets().Find<Kind>("broken/Fields")->Next, nullptr);
    EXPECT_NE(engine.Assets().Find<Kind>("kinds/Ant"), nullptr);
}

// Enough files that the parse runs on several threads: every asset loads, references
// between them resolve, and the errors come out in file order as from one thread.
TEST_F(Assets, ALargeLoadParsesOnThreadsAndReportsInFileOrder) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto root = std::filesystem::temp_directory_path() / ("quorvel-assets-" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "many");
    constexpr int Count = 200;
    auto name = [](int i) {
        // Pads to three digits, so 7 becomes K007. Count may not go above 1000: a four-digit
        // number would make the unsigned 3 - n.size() wrap to a huge length.
        std::string n = std::to_string(i);
        return "K" + std::string(3 - n.size(), '0') + n;  // sorts as it counts
    };
    for (int i = 0; i < Count; ++i) {
        std::ofstream out(root / "many" / (name(i) + ".json"));
        // Hits 7, 57, 107 and 157, which are far enough apart to be parsed by different threads.
        // The good files form a ring through Next, with 199 pointing back to 0.
        if (i % 50 == 7) out << "{ \"type\": \"Kind\",\n  \"Label\": }";  // malformed at line 2, column 12
        else out << R"({ "type": "Kind", "Label": ")" << i << R"(", "Next": "many/)" << name((i + 1) % Count) << R"(" })";
    }
    {
        Testing::EngineFixture engine;
        engine.LoadAssets(root);
        auto& db = engine.Assets();
        std::vector<std::string> malformed;
        // The good files just before the malformed ones also give errors, for a Next that never
        // loaded, so the list is filtered. The file name is the part before the first colon.
        for (auto& e : db.Errors())
            if (e.find("malformed JSON") != std::string::npos) malformed.push_back(e.substr(0, e.find(':')));
        EXPECT_EQ(malformed, (std::vector<std::string>{"many/K007.json", "many/K057.json", "many/K107.json", "many/K157.json"}))
            << ::testing::PrintToString(db.Errors());
        EXPECT_TRUE(AnyErrorHas(db.Errors(), {"many/K057.json", "line 2, column 12"}));
        EXPECT_EQ(db.All<Kind>().size(), static_cast<std::size_t>(Count - 4));
        // The first, a middle and the last index, plus 6, whose successor is malformed. For 6 both
        // sides of the Next comparison are null.
        for (int i : {0, 6, 99, 199}) {
            auto* kind = db.Find<Kind>("many/" + name(i));
            ASSERT_NE(kind, nullptr) << i;
            EXPECT_EQ(kind->Label, std::to_string(i));
            EXPECT_EQ(kind->Next, db.Find<Kind>("many/" + name((i + 1) % Count))) << i;
        }
        EXPECT_EQ(db.Find<Kind>("many/K006")->Next, nullptr) << "K007 did not load";
        ClearJournal();
    }
    std::filesystem::remove_all(root);
}

TEST_F(Assets, TemplateErrorsNameTheTemplateFileAndTheField) {
    Testing::EngineFixture engine;
    auto& db = engine.Assets();
    // The template has to load in spite of its bad parts, and Instantiate must still return an
    // object built from the good ones.
    ASSERT_NE(db.LoadFromString("templates/Broken", R"({ "type": "Template", "root": {
        "name": "Root",
        "components": [ { "type": "Missing" },
                        { "type": "Everything", "Number": "seven", "Buddy": "#Nowhere", "Sort": "kinds/None", "Bogus": 1 },
                        { "type": "Recorder", "Value": 3 } ],
        "children": [ { "name": "Kid", "colour": "red" } ] } })"), nullptr);
    auto root = Instantiate(db.Get<Template>("templates/Broken"));
    ASSERT_TRUE(root);
    auto& errors = db.Errors();
    // An error gives the place as object path, colon, component, dot, field. Children are joined
    // with a slash, and a key of the object itself follows the colon directly, as in
    // Root/Kid:colour.
    for (auto parts : std::vector<std::vector<std::string_view>>{
             {"templates/Broken.json", "Missing", "unknown component type"},
             {"templates/Broken.json", "Root:Everything.Number", "expected an integer"},
             {"templates/Broken.json", "Root:Everything.Buddy", "#Nowhere"},
             {"templates/Broken.json", "Root:Everything.Sort", "kinds/None"},
             {"templates/Broken.json", "Root:Everything.Bogus", "unknown field"},
             {"templates/Broken.json", "Root/Kid:colour", "unknown key"}}) {
        // The same search as AnyErrorHas, written out because that takes an initializer_list,
        // which cannot be made from a vector at run time.
        bool found = std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
            return std::all_of(parts.begin(), parts.end(), [&](std::string_view p) { return e.find(p) != std::string::npos; });
        });
        EXPECT_TRUE(found) << parts[1] << " in " << ::testing::PrintToString(errors);
    }
    EXPECT_EQ(root->GetComponent<Everything>()->Number, 7) << "a bad value keeps the default";
    EXPECT_EQ(root->GetComponent<Recorder>()->Value, 3) << "the rest still loads";
}

TEST_F(Assets, MalformedJsonFromAStringNamesLineAndColumn) {
    Testing::EngineFixture engine;
    // No file exists here; the error name is the id with .json added. In the second line the
    // closing brace stands where a value should be: two spaces, seven characters of "Label" with
    // its quotes, a colon and a space put it at column 12.
    EXPECT_EQ(engine.Assets().LoadFromString("x/Bad", "{ \"type\": \"Kind\",\n  \"Label\": }"), nullptr);
    EXPECT_TRUE(AnyErrorHas(engine.Assets().Errors(), {"x/Bad.json", "line 2, column 12"}))
        << ::testing::PrintToString(engine.Assets().Errors());
}

TEST_F(Assets, EveryFieldKindBinds) {
    Testing::EngineFixture engine;
    auto& db = engine.Assets();
    // Gives the Sort and Kinds references below something to find.
    db.LoadFromString("kinds/Cat", R"({ "type": "Kind", "Label": "cat" })");
    db.LoadFromString("templates/All", R"({ "type": "Template", "root": { "name": "All",
        "components": [ { "type": "Everything", "Flag": true, "Number": 3, "Ratio": 0.25, "Precise": 1e-9, "State": 2,
            "Title": "hi", "Size": [1.5, 2], "Cell": [3, 4], "Offset": [1, 2, 3], "Tint": "#FF000080",
            "Area": [0, 1, 2, 3], "Sort": "kinds/Cat", "Numbers": [1, 2, 3],
            "Entries": [ { "Name": "a", "Count": 1, "Cell": [0, 1] }, { "Name": "b" } ],
            "Kinds": ["kinds/Cat", null], "Target": "#", "Named": { "x": { "Count": 9 } } } ] } })");
    auto root = Instantiate(db.Get<Template>("templates/All"));
    auto* e = root->GetComponent<Everything>();
    EXPECT_TRUE(e->Flag);
    EXPECT_EQ(e->Number, 3);
    EXPECT_FLOAT_EQ(e->Ratio, 0.25f);
    EXPECT_DOUBLE_EQ(e->Precise, 1e-9);
    // An enum is written as its number, here 2.
    EXPECT_EQ(e->State, Mood::Angry);
    EXPECT_EQ(e->Title, "hi");
    EXPECT_EQ(e->Size, Vector2(1.5f, 2));
    EXPECT_EQ(e->Cell, Vector2Int(3, 4));
    EXPECT_EQ(e->Offset, Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(e->Tint.r, 1);
    EXPECT_FLOAT_EQ(e->Tint.g, 0);
    // The colour text is red, green, blue, alpha in hex. 80 is 128 of 255, about 0.502, hence the
    // tolerance.
    EXPECT_NEAR(e->Tint.a, 128.f / 255.f, 1e-6);
    EXPECT_EQ(e->Area, Rect(0, 1, 2, 3));
    EXPECT_EQ(e->Sort, db.Find<Kind>("kinds/Cat"));
    EXPECT_EQ(e->Numbers, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(e->Entries.size(), 2u);
    EXPECT_EQ(e->Entries[0].Cell, Vector2Int(0, 1));
    EXPECT_EQ(e->Entries[1].Name, "b");
    // The second entry gives no Count, so the field keeps its default and no error is logged.
    EXPECT_EQ(e->Entries[1].Count, 0);
    // A null in the list is kept as a null pointer in its place, not skipped.
    EXPECT_EQ(e->Kinds, (std::vector<Kind*>{db.Find<Kind>("kinds/Cat"), nullptr}));
    // A bare "#" means the root of the template. It has to lead to the new copy's root, so that
    // each instance refers to itself.
    EXPECT_EQ(e->Target.Get(), root.Get());
    EXPECT_EQ(e->Named.at("x").Count, 9);
    EXPECT_TRUE(db.Errors().empty()) << ::testing::PrintToString(db.Errors());
}

TEST_F(Assets, AssetsMadeInCodeAreEnabledAndOwned) {
    Testing::EngineFixture engine;
    auto& k = engine.Assets().Add("kinds/Made", std::make_unique<Kind>());
    EXPECT_EQ(k.Id(), "kinds/Made");
    // OnEnable has already run when Add returns, and under the new id, so the id is set before the
    // callback.
    EXPECT_EQ(JournalOf("OnEnable"), std::vector<std::string>{"kinds/Made.OnEnable"});
    EXPECT_EQ(&engine.Assets().Get<Kind>("kinds/Made"), &k);
    // An id that is taken is refused with an exception, unlike bad data in files, which is only
    // logged.
    EXPECT_THROW(engine.Assets().Add("kinds/Made", std::make_unique<Kind>()), std::invalid_argument);
}

}  // namespace
