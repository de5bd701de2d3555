/*
 * Builds object trees from JSON templates and from live objects, then checks the copies'
 * structure, values, references and callbacks. The fixture loads a Label template and a Cell
 * template that nests it with overrides, and the tests instantiate Cell through the Cell() helper.
 * References written as "#path" are resolved inside each copy, so two copies never share inner
 * objects, while references to assets or to objects outside the tree are kept as they are. Active
 * components get Awake and OnEnable during Instantiate, and Start waits for engine.Step().
 */
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/Core/Testing/EngineFixture.h"

using namespace Engine;
using namespace CoreTests;

namespace {

struct Templates : ::testing::Test {
    Testing::EngineFixture engine;
    void SetUp() override {
        ClearJournal();
        // Referenced before it is defined: order of loading must not matter for
        // templates either, since instances resolve when instantiated.
        ASSERT_TRUE(engine.Assets().LoadFromString("templates/Label", R"({
            "type": "Template",
            "root": { "name": "Label", "tag": "Label",
                      "components": [ { "type": "Recorder", "Text": "label", "Value": 1 } ],
                      "children": [ { "name": "Shadow", "components": [ { "type": "Recorder", "Text": "shadow" } ] } ] } })"));
        // Reference paths start at the template's root: "#" is the root itself and
        // "#Base/Highlight" a grandchild. In the overrides, a key without a colon addresses the
        // nested template's root, and "Shadow:Recorder.Value" addresses the component on its child
        // Shadow.
        ASSERT_TRUE(engine.Assets().LoadFromString("templates/Cell", R"({
            "type": "Template",
            "root": {
                "name": "Cell", "tag": "Cell",
                "transform": { "position": [1, 2, 0], "rotation": 90, "scale": [2, 2] },
                "components": [ { "type": "Everything", "Buddy": "#Base/Highlight", "Target": "#Bonus/Shadow",
                                  "Targets": ["#", "#Base"] } ],
                "children": [
                    { "name": "Base", "children": [
                        { "name": "Highlight", "active": false, "components": [ { "type": "Recorder" } ] } ] },
                    { "template": "templates/Label", "name": "Bonus",
                      "transform": { "position": [0, 1, 0] },
                      "overrides": { "Recorder.Text": "+1", "Shadow:Recorder.Value": 5, "Shadow:tag": "Dark" } }
                ] } })"));
    }
    Template& Cell() { return engine.Assets().Get<Template>("templates/Cell"); }
};

TEST_F(Templates, ANestedTemplateWithOverridesInstantiatesToTheExpectedTree) {
    auto parent = SceneObject::Create("Field");
    auto cell = Instantiate(Cell(), parent.Get());
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->Parent(), parent.Get());
    EXPECT_EQ(cell->Name(), "Cell");
    EXPECT_EQ(cell->Tag(), "Cell");
    EXPECT_EQ(cell->GetTransform().LocalPosition(), Vector3(1, 2, 0));
    EXPECT_EQ(cell->GetTransform().LocalRotation(), 90.f);
    // The template gives two scale numbers, [2, 2], and the third comes out as 1.
    EXPECT_EQ(cell->GetTransform().LocalScale(), Vector3(2, 2, 1));
    ASSERT_EQ(cell->ChildCount(), 2u);
    EXPECT_EQ(cell->Child(0).Name(), "Base");

    SceneObject* bonus = cell->Find("Bonus");
    ASSERT_NE(bonus, nullptr);
    // The nested object was renamed to Bonus but its tag was not overridden, so the Label
    // template's tag remains.
    EXPECT_EQ(bonus->Tag(), "Label");
    EXPECT_EQ(bonus->GetTransform().LocalPosition(), Vector3(0, 1, 0));
    EXPECT_EQ(bonus->GetComponent<Recorder>()->Text, "+1");
    EXPECT_EQ(bonus->GetComponent<Recorder>()->Value, 1) << "fields that are not overridden keep the template's value";
    SceneObject* shadow = cell->Find("Bonus/Shadow");
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->GetComponent<Recorder>()->Value, 5);
    EXPECT_EQ(shadow->GetComponent<Recorder>()->Text, "shadow");
    EXPECT_EQ(shadow->Tag(), "Dark");

    auto* e = cell->GetComponent<Everything>();
    EXPECT_EQ(e->Buddy.Get(), cell->Find("Base/Highlight")->GetComponent<Recorder>());
    // The reference leads into the nested template, so it must be resolved after Label has been
    // expanded under the name Bonus.
    EXPECT_EQ(e->Target.Get(), shadow);
    ASSERT_EQ(e->Targets.size(), 2u);
    EXPECT_EQ(e->Targets[0].Get(), cell.Get());
    EXPECT_EQ(e->Targets[1].Get(), cell->Find("Base"));

    // Creation callbacks in document order; the inactive highlight gets none.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Bonus.Awake", "Bonus.OnEnable", "Shadow.Awake", "Shadow.OnEnable"}));

    // A second copy is independent.
    auto other = Instantiate(Cell());
    // Each copy's Buddy is its own Highlight; equal pointers would mean the second copy still
    // refers to the first.
    EXPECT_NE(other->GetComponent<Everything>()->Buddy.Get(), e->Buddy.Get());
    // With no parent given, the copy becomes a root of the active scene.
    EXPECT_EQ(other->Parent(), nullptr);
    EXPECT_EQ(other->GetScene(), &engine.Scenes().ActiveScene());
}

TEST_F(Templates, AnInactiveCopyGetsItsCreationCallbacksWhenFirstActivated) {
    auto cell = Instantiate(Cell());
    SceneObject* highlight = cell->Find("Base/Highlight");
    engine.Step();
    ClearJournal();
    engine.Step();
    // Frames alone never awaken an inactive object; activation does, within the SetActive call.
    EXPECT_EQ(JournalOf("Awake").size(), 0u);
    ClearJournal();
    highlight->SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Highlight.Awake", "Highlight.OnEnable"}));
    engine.Step();
    EXPECT_EQ(JournalOf("Start"), (std::vector<std::string>{"Highlight.Start"}));

    // A template whose root is inactive gives an inactive copy.
    ASSERT_TRUE(engine.Assets().LoadFromString("templates/Hidden", R"({ "type": "Template",
        "root": { "name": "Hidden", "active": false, "components": [ { "type": "Recorder" } ] } })"));
    ClearJournal();
    auto hidden = Instantiate(engine.Assets().Get<Template>("templates/Hidden"));
    EXPECT_FALSE(hidden->ActiveSelf());
    EXPECT_TRUE(Journal().empty());
    hidden->SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Hidden.Awake", "Hidden.OnEnable"}));
}

TEST_F(Templates, InstantiateTypedReturnsTheRootComponentOrThrows) {
    auto* e = Instantiate<Everything>(Cell());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetSceneObject().Name(), "Cell");
    // The Cell root carries an Everything but no Kind, and that is reported by an exception and
    // not by a null pointer.
    EXPECT_THROW(Instantiate<Kind>(Cell()), std::runtime_error);
}

TEST_F(Templates, CopyingAnObjectPointsInnerReferencesAtTheCopy) {
    auto kind = std::make_unique<Kind>();
    // Ownership moves into the asset store, so k refers to the store's object and can be compared
    // by address below.
    Kind& k = engine.Assets().Add("kinds/Cat", std::move(kind));
    auto cell = Instantiate(Cell());
    auto* e = cell->GetComponent<Everything>();
    e->Sort = &k;
    e->Number = 42;
    e->Entries = {{"a", 1, {1, 2}}, {"b", 2, {3, 4}}};
    auto outside = SceneObject::Create("Outside");
    // Becomes the third entry, after the two inner references from the template, and is the one
    // target that lies outside the tree being copied.
    e->Targets.push_back(outside);
    // Changed after instantiation, like the fields above, so the checks can tell a copy of the
    // live object from a fresh copy of the template.
    cell->GetTransform().SetPosition({5, 5, 0});

    auto copy = Instantiate(*cell);
    auto* c = copy->GetComponent<Everything>();
    EXPECT_EQ(c->Number, 42);
    // The asset is shared by address and not cloned with the object.
    EXPECT_EQ(c->Sort, &k);
    ASSERT_EQ(c->Entries.size(), 2u);
    EXPECT_EQ(c->Entries[1].Cell, Vector2Int(3, 4));
    EXPECT_EQ(c->Buddy.Get(), copy->Find("Base/Highlight")->GetComponent<Recorder>());
    ASSERT_EQ(c->Targets.size(), 3u);
    // An inner reference to the original root becomes a reference to the copy's root, whereas
    // index 2 still points at the same outside object.
    EXPECT_EQ(c->Targets[0].Get(), copy.Get());
    EXPECT_EQ(c->Targets[2].Get(), outside.Get());
    EXPECT_EQ(copy->GetTransform().Position(), Vector3(5, 5, 0));
    // The text came from an override in the template, so the copy must take it from the live
    // object's fields.
    EXPECT_EQ(copy->Find("Bonus")->GetComponent<Recorder>()->Text, "+1");
    EXPECT_FALSE(copy->Find("Base/Highlight")->ActiveSelf());
}

}  // namespace
