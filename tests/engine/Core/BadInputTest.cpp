// Broken data in the core's loaders: numbers outside their field's range, values and
// files nested far deeper than any data, references that are no child index, and a
// template's errors coming back with every instance. Each is logged and survived;
// nothing converts with undefined behaviour, overflows the stack or throws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "TestComponents.h"
#include "engine/Core/FieldBinder.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/JsonDocument.h"
#include "engine/Core/Log.h"
#include "engine/Core/Testing/EngineFixture.h"

using namespace Engine;

namespace {

// The defaults are -1 and 9, not 0, so a field that was wrongly set to zero can be told from one
// that was left alone.
struct Numbers {
    int Int = -1;
    std::int64_t Long = -1;
    std::uint8_t Byte = 9;
    float Single = -1;
    double Double = -1;
    Vector2Int Cell{-1, -1};
    // The names are the JSON keys. A key missing from the JSON leaves its field alone without an
    // error, which lets most cases give a single key.
    void BindFields(FieldBinder& f) {
        f.Field("Int", Int);
        f.Field("Long", Long);
        f.Field("Byte", Byte);
        f.Field("Single", Single);
        f.Field("Double", Double);
        f.Field("Cell", Cell);
    }
};

struct NumberCase {
    const char* name;
    const char* json;
    bool error;
    // What the field holds afterwards (the untouched default on an error).
    std::string expected;
};

// Binds the JSON to a fresh Numbers and returns all its fields as one line, so a case also notices
// when a bad value disturbs a neighbouring field. `error` is set when at least one error was
// logged.
std::string Read(const char* json, bool& error) {
    Numbers n;
    LoadContext context("numbers.json");
    auto doc = nlohmann::json::parse(json);
    FieldBinder binder(doc, context);
    n.BindFields(binder);
    error = !context.Errors().empty();
    return std::to_string(n.Int) + "|" + std::to_string(n.Long) + "|" + std::to_string(int(n.Byte)) + "|" +
           std::to_string(n.Single) + "|" + std::to_string(n.Double) + "|" + std::to_string(n.Cell.x) + "," +
           std::to_string(n.Cell.y);
}

class NumberRanges : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberRanges, OutOfRangeNumbersAreErrorsAndLeaveTheField) {
    const auto& c = GetParam();
    bool error = false;
    EXPECT_EQ(Read(c.json, error), c.expected) << c.json;
    EXPECT_EQ(error, c.error) << c.json;
}

// What Read returns when nothing was written. to_string prints floating-point values with six
// decimals.
const std::string Defaults = "-1|-1|9|-1.000000|-1.000000|-1,-1";

// The integer limits are tested at the edge: 2147483647 fits and 2147483648 is one too many.
// 9223372036854775808.0 is exactly 2^63, one past the largest int64. That largest value itself
// rounds up to 2^63 as a double, so a plain "not greater than the maximum" test would let it
// through. 12.0 is accepted because it is whole, 0.5 is not. A cell with one bad half keeps both
// old halves.
INSTANTIATE_TEST_SUITE_P(
    Core, NumberRanges,
    ::testing::Values(
        NumberCase{"InRange", R"({"Int": 2147483647, "Long": -9223372036854775808, "Byte": 255, "Single": 1.5,
                     "Double": 1e300, "Cell": [3, 4]})",
                   false, "2147483647|-9223372036854775808|255|1.500000|" + std::to_string(1e300) + "|3,4"},
        NumberCase{"WholeFloatIntoInt", R"({"Int": 12.0})", false, "12|-1|9|-1.000000|-1.000000|-1,-1"},
        NumberCase{"HugeFloatIntoInt", R"({"Int": 1e30})", true, Defaults},
        NumberCase{"IntPastInt32", R"({"Int": 2147483648})", true, Defaults},
        NumberCase{"IntPastInt64", R"({"Long": 9223372036854775808})", true, Defaults},
        NumberCase{"FloatAt2Pow63IntoInt64", R"({"Long": 9223372036854775808.0})", true, Defaults},
        NumberCase{"NegativeIntoUnsigned", R"({"Byte": -1})", true, Defaults},
        NumberCase{"PastByte", R"({"Byte": 256})", true, Defaults},
        NumberCase{"DoubleIntoFloatPastItsRange", R"({"Single": 1e300})", true, Defaults},
        NumberCase{"CellPastInt32", R"({"Cell": [1e30, 0]})", true, Defaults},
        NumberCase{"CellNotWhole", R"({"Cell": [0.5, 0]})", true, Defaults}),
    [](const auto& info) { return std::string(info.param.name); });

// `levels` arrays around `inner`, as text.
std::string NestedText(std::size_t levels, const std::string& inner) {
    // With 2 levels around 1 this gives [[1]].
    return std::string(levels, '[') + inner + std::string(levels, ']');
}

// The same as a value, built level by level: no copy or recursion on the way.
nlohmann::json NestedValue(std::size_t levels) {
    nlohmann::json value = 1;
    for (std::size_t i = 0; i < levels; ++i) {
        nlohmann::json outer = nlohmann::json::array();
        outer.push_back(std::move(value));
        // The finished array becomes the inner value of the next round, so the nesting grows from
        // the inside out.
        value = std::move(outer);
    }
    return value;
}

struct DeepValueCase {
    const char* name;
    const char* field;
    std::string expected;  // the error, which shows no more of the value than its start
};

// How an error shows a deep array: its first 37 characters.
const std::string DeepStart = "got array " + std::string(37, '[') + "...";

class DeepValues : public ::testing::TestWithParam<DeepValueCase> {};

TEST_P(DeepValues, OfTheWrongTypeAreOneErrorShowingTheValuesStart) {
    const auto& c = GetParam();
    nlohmann::json doc = nlohmann::json::object();
    // Put together as a value because JsonDocument would refuse text this deep. This way the
    // binder itself meets the depth and has to describe it without walking all the way down.
    doc[c.field] = NestedValue(200000);
    Numbers n;
    LoadContext context("numbers.json");
    FieldBinder binder(doc, context);
    n.BindFields(binder);
    // Comparing the whole list shows that there is exactly one error and that its text stays
    // short, whatever the size of the value.
    EXPECT_EQ(context.Errors(), std::vector<std::string>{c.expected});
    EXPECT_EQ(n.Int, -1);
    EXPECT_EQ(n.Cell, (Vector2Int{-1, -1}));
}

INSTANTIATE_TEST_SUITE_P(
    Core, DeepValues,
    ::testing::Values(
        DeepValueCase{"IntoAnInteger", "Int", "numbers.json: Int: expected an integer, " + DeepStart},
        DeepValueCase{"IntoACell", "Cell", "numbers.json: Cell: expected [x, y] of integers, " + DeepStart}),
    [](const auto& info) { return std::string(info.param.name); });

// A document can load and still have errors, so the two results are given separately.
struct DeepDocumentCase {
    const char* name;
    std::string json;
    std::vector<std::string> errors;  // the file's load errors
    bool loads;
};

class DeepDocuments : public ::testing::TestWithParam<DeepDocumentCase> {};

TEST_P(DeepDocuments, PastTheBoundAreALoadErrorNamingTheFile) {
    const auto& c = GetParam();
    Testing::EngineFixture engine;
    Asset* asset = nullptr;
    // Depth has to be reported through Errors() and a null result, never as an exception.
    ASSERT_NO_THROW(asset = engine.Assets().LoadFromString("kinds/Deep", c.json));
    EXPECT_EQ(asset != nullptr, c.loads);
    EXPECT_EQ(engine.Assets().Errors(), c.errors);
}

// The root object is the first level; the label's arrays are the rest.
std::string DeepLabel(std::size_t levels) { return R"({"type": "Kind", "Label": )" + NestedText(levels, "\"x\"") + "}"; }

// The object counterpart of DeepLabel. With 1 level it gives a Label of {"a": 1}.
std::string DeepObjects(std::size_t levels) {
    std::string text = R"({"type": "Kind", "Label": )";
    for (std::size_t i = 0; i < levels; ++i) text += R"({"a": )";
    // One closing brace for each level and one more for the root object.
    return text + "1" + std::string(levels + 1, '}');
}

// The bound is 128 levels including the root object, so MaxDepth - 1 arrays just fit: the asset
// loads and merely its Label is refused for its type. One more array fails the whole file, with no
// asset and no error about the field. Brackets inside a comment do not count towards the depth.
INSTANTIATE_TEST_SUITE_P(
    Core, DeepDocuments,
    ::testing::Values(
        DeepDocumentCase{"AtTheBound", DeepLabel(JsonDocument::MaxDepth - 1),
                         {"kinds/Deep.json: Label: expected a string, " + DeepStart}, true},
        DeepDocumentCase{"OneLevelPastTheBound", DeepLabel(JsonDocument::MaxDepth),
                         {"kinds/Deep.json: arrays and objects nested deeper than 128 levels"}, false},
        DeepDocumentCase{"ArraysTwoHundredThousandDeep", DeepLabel(200000),
                         {"kinds/Deep.json: arrays and objects nested deeper than 128 levels"}, false},
        DeepDocumentCase{"ObjectsTwoHundredThousandDeep", DeepObjects(200000),
                         {"kinds/Deep.json: arrays and objects nested deeper than 128 levels"}, false},
        DeepDocumentCase{"DeepButCommentedOut", "// " + NestedText(200000, "") + "\n" + R"({"type": "Kind", "Label": "x"})",
                         {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadTemplates : ::testing::Test {
    Testing::EngineFixture engine;
    void SetUp() override { CoreTests::ClearJournal(); }
    // Counts the errors that contain the text, so a test can tell one report from a repeated one.
    std::size_t ErrorsNaming(const std::string& text) const {
        // The cast lets this const helper call Assets() on the engine; the list is just read.
        const auto& errors = const_cast<Testing::EngineFixture&>(engine).Assets().Errors();
        return static_cast<std::size_t>(
            std::count_if(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(text) != std::string::npos; }));
    }
};

TEST_F(BadTemplates, AReferenceThatIsNoChildIndexIsLoggedAndSkipped) {
    // Target has a letter where the child index should be, and Buddy has a number too large for a
    // 64-bit integer. Turning either into an index by an unchecked conversion would throw or give
    // a random child.
    ASSERT_TRUE(engine.Assets().LoadFromString("templates/Odd", R"({
        "type": "Template",
        "root": { "name": "Odd", "components": [ { "type": "Everything", "Target": "#$x/1", "Buddy": "#$99999999999999999999999" } ],
                  "children": [ { "name": "Child" } ] } })"));
    Ref<SceneObject> copy;
    EXPECT_NO_THROW(copy = Instantiate(engine.Assets().Get<Template>("templates/Odd")));
    ASSERT_TRUE(copy);
    auto* everything = copy->GetComponent<CoreTests::Everything>();
    ASSERT_NE(everything, nullptr);
    // Both references stay empty, while the component and the rest of the object are built as
    // usual.
    EXPECT_FALSE(everything->Target);
    EXPECT_FALSE(everything->Buddy);
    EXPECT_EQ(ErrorsNaming("'#$x/1'"), 1u);
    EXPECT_EQ(ErrorsNaming("'#$99999999999999999999999'"), 1u);
}

TEST_F(BadTemplates, ATemplatesLoadErrorIsKeptOnceHoweverManyInstancesAreMade) {
    ASSERT_TRUE(engine.Assets().LoadFromString("templates/Broken", R"({
        "type": "Template",
        "root": { "name": "Broken", "components": [ { "type": "Everything", "Target": "#Missing", "Nmber": 3 } ] } })"));
    // Taken after loading, so errors from the load itself do not count against the limit below.
    const auto before = engine.Assets().Errors().size();
    for (int i = 0; i < 50; ++i) (void)Instantiate(engine.Assets().Get<Template>("templates/Broken"));
    EXPECT_EQ(ErrorsNaming("'#Missing'"), 1u);
    // The template has two mistakes, the missing target and the misspelt field. Fifty instances
    // may add each of them once, not 100 errors.
    EXPECT_LE(engine.Assets().Errors().size(), before + 2);
}

// A component that cannot be built: Awake throws, as it does for a missing reference.
class HalfBuilt : public Component {
public:
    // The callbacks below use this without a null check, so it has to be set before the object
    // becomes active.
    std::vector<std::string>* log = nullptr;

protected:
    // Throws without writing to the log, so an entry there can only come from a later callback.
    void Awake() override { throw std::logic_error("HalfBuilt: _needed is not set"); }
    void OnEnable() override { log->push_back("OnEnable"); }
    void Start() override { log->push_back("Start"); }
    void Update() override { log->push_back("Update"); }
    void OnDisable() override { log->push_back("OnDisable"); }
    void OnDestroy() override { log->push_back("OnDestroy"); }
};

TEST(BadComponents, AComponentWhoseAwakeFailsIsStoppedAndGetsNoFurtherCallbacks) {
    Testing::EngineFixture engine;
    std::vector<std::string> log;
    auto object = SceneObject::Create("Half");
    // Switched off first, so that AddComponent does not run Awake yet and the log can be set in
    // time.
    object->SetActive(false);
    auto& half = object->AddComponent<HalfBuilt>();
    half.log = &log;
    // This test has no fixture that resets the counters, so it compares with the count from
    // before.
    const int errors = Log::Count(Log::Level::Error);
    // Runs Awake. The exception has to be caught and logged on the way, not passed to the caller
    // of SetActive.
    EXPECT_NO_THROW(object->SetActive(true));
    EXPECT_GT(Log::Count(Log::Level::Error), errors);
    engine.Steps(3);
    // Switching off and on again would bring OnDisable and OnEnable to a working component. The
    // failed one must not be revived by it.
    object->SetActive(false);
    object->SetActive(true);
    Destroy(*object);
    // Gives the destruction a frame to finish, so that an OnDestroy put off until then would still
    // reach the log.
    engine.Step();
    EXPECT_EQ(log, std::vector<std::string>{});
}

}  // namespace
