/*
 * Checks the order in which the renderer lists sprites, by comparing the object names read from
 * its draw list with an expected sequence. Small helpers create objects with a sprite renderer or
 * a sorting group, and the tests nest sprites under groups through the parent object. Layer comes
 * first, then order within the layer, and a group takes its place as one item while its content is
 * sorted inside it. Layer names are state of the current renderer, so each test sets or loads them
 * before it relies on them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/SceneObject.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/SortingGroup.h"
#include "engine/Render/SpriteRenderer.h"

using namespace Engine;

namespace {

SpriteRenderer& Add(const std::string& name, const std::string& layer, int order, SceneObject* parent = nullptr) {
    auto obj = SceneObject::Create(name, parent);
    auto& r = obj->AddComponent<SpriteRenderer>();
    r.SetSortingLayerName(layer);
    r.SetSortingOrder(order);
    return r;
}

SortingGroup& Group(const std::string& name, const std::string& layer, int order) {
    auto obj = SceneObject::Create(name);
    auto& g = obj->AddComponent<SortingGroup>();
    g.SetSortingLayerName(layer);
    g.SetSortingOrder(order);
    return g;
}

// The layers of these tests, as a game's settings would name them.
void UseLayers() {
    // Listed from back to front: a later layer is drawn over an earlier one whatever the order
    // numbers, so "Ui" with order -5 still comes last.
    Renderer::Current().Layers().SetNames(
        {"Default", "Field", "Paths", "Objects", "HiddenAnimals", "Bridges", "Animals", "Effects", "UI"});
}

// Builds a fresh list at each call, so a test can change a layer or order and compare again
// without stepping a frame.
std::vector<std::string> DrawOrder() {
    std::vector<std::string> names;
    for (auto& item : Renderer::Current().BuildDrawList().Items()) names.push_back(item.renderer->GetSceneObject().Name());
    return names;
}

}  // namespace

TEST(Sorting, LayersOrdersGroupsAndHierarchy) {
    Testing::EngineFixture fx;
    UseLayers();
    Add("Ui", "UI", -5);
    Add("Effect", "Effects", 0);
    auto& animal = Group("Animal", "Animals", 0);
    Add("Head", "Default", 2, &animal.GetSceneObject());
    Add("Body", "Default", 0, &animal.GetSceneObject());
    Add("Eyes", "Default", 1, &animal.GetSceneObject());
    Add("Bridge", "Bridges", 0);
    auto& hidden = Group("Hidden", "HiddenAnimals", 0);
    Add("HiddenBody", "UI", 100, &hidden.GetSceneObject());  // sorts at its group's place
    // Same layer and same order: the expected list keeps these two in the order they were created.
    Add("TieA", "Objects", 0);
    Add("TieB", "Objects", 0);
    Add("PathA", "Paths", 1);
    Add("PathB", "Paths", 0);
    Add("Cell", "Field", 0);
    // An inactive object and a disabled renderer are both left out, so neither name appears in the
    // expected lists.
    Add("Off", "Default", 0).GetSceneObject().SetActive(false);
    Add("Disabled", "Default", 0).SetEnabled(false);
    Add("Sky", "Default", -1);

    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"Sky", "Cell", "PathB", "PathA", "TieA", "TieB", "HiddenBody", "Bridge",
                                                      "Body", "Eyes", "Head", "Effect", "Ui"}));

    // An animal going under a bridge: its whole group moves behind the bridge.
    animal.SetSortingLayerName("HiddenAnimals");
    // The hidden group has order 0 in this same layer, so order 1 keeps the animal in front of
    // "HiddenBody" while the layer puts it behind the bridge.
    animal.SetSortingOrder(1);
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"Sky", "Cell", "PathB", "PathA", "TieA", "TieB", "HiddenBody", "Body",
                                                      "Eyes", "Head", "Bridge", "Effect", "Ui"}));
}

TEST(Sorting, NestedGroupsAndGroupOnARendererObject) {
    Testing::EngineFixture fx;
    UseLayers();
    auto& outer = Group("Outer", "Objects", 0);
    auto& outerSelf = outer.GetSceneObject().AddComponent<SpriteRenderer>();
    outerSelf.SetSortingOrder(5);  // inside its own group
    auto inner = SceneObject::Create("Inner", &outer.GetSceneObject());
    auto& innerGroup = inner->AddComponent<SortingGroup>();
    innerGroup.SetSortingOrder(1);
    // The orders 9 and -9 count only inside the inner group. Seen from the outer group both
    // sprites sit at the inner group's order 1, so "InnerA" still comes before "Sibling" with 3
    // and the outer object's own sprite with 5.
    Add("InnerA", "Default", 9, inner.Get());
    Add("InnerB", "Default", -9, inner.Get());
    Add("Sibling", "Default", 3, &outer.GetSceneObject());
    Add("Before", "Objects", -1);
    Add("After", "Objects", 1);

    EXPECT_EQ(DrawOrder(),
              (std::vector<std::string>{"Before", "InnerB", "InnerA", "Sibling", "Outer", "After"}));
}

TEST(Sorting, LayersComeFromTheSettingsAndUnknownNamesSortAsDefault) {
    Testing::EngineFixture fx;
    fx.LoadAssets();
    auto& layers = Renderer::Current().Layers();
    auto index = [&](const char* n) { return layers.IndexOf(n); };
    EXPECT_EQ(index("Default"), 0);
    EXPECT_LT(index("Field"), index("Paths"));
    EXPECT_LT(index("Objects"), index("HiddenAnimals"));
    EXPECT_LT(index("HiddenAnimals"), index("Bridges"));
    EXPECT_LT(index("Bridges"), index("Animals"));
    EXPECT_LT(index("Animals"), index("Effects"));
    EXPECT_LT(index("Effects"), index("UI"));
    // An unknown name gives the same index as "Default", so a caller can't tell the two apart by
    // the result.
    EXPECT_EQ(index("NoSuchLayer"), 0);
}
