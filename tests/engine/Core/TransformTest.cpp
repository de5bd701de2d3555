/*
 * Checks the transform arithmetic between parent and child, the effect of reparenting on
 * placement, order and activity, and the bounds and repeatability of the random generator. The
 * transform tests build small hierarchies inside an engine fixture and compare vectors within a
 * tolerance. The random test needs no engine, but it reseeds the shared generator.
 */
#include <gtest/gtest.h>

#include "engine/Core/Random.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "engine/Core/SceneObject.h"

using namespace Engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

TEST(Transform, WorldValuesComposeTranslationRotationAndScale) {
    Testing::EngineFixture engine;
    auto parent = SceneObject::Create("P");
    auto child = SceneObject::Create("C", parent.Get());
    auto& pt = parent->GetTransform();
    auto& ct = child->GetTransform();
    pt.SetLocalPosition({10, 0, 1});
    pt.SetLocalRotation(90);
    pt.SetLocalScale({2, 2, 1});
    ct.SetLocalPosition({1, 0, 0});
    ct.SetLocalRotation(45);
    // Scale, then rotation, then translation: (1, 0) doubles to (2, 0), turns by 90 degrees to (0,
    // 2) and moves by (10, 0, 1) to (10, 2, 1).
    ExpectNear(ct.Position(), {10, 2, 1});
    EXPECT_FLOAT_EQ(ct.Rotation(), 135);
    ExpectNear(ct.LossyScale(), {2, 2, 1});
    ExpectNear(pt.InverseTransformPoint(ct.Position()), {1, 0, 0});

    ct.SetPosition({10, 4, 1});
    // The same steps backwards: the offset (0, 4) from the parent turns back to (4, 0) and halves
    // to (2, 0).
    ExpectNear(ct.LocalPosition(), {2, 0, 0});
    ct.SetRotation(0);
    EXPECT_FLOAT_EQ(ct.LocalRotation(), -90);
}

TEST(Transform, SetParentKeepsTheWorldPlacementOrTheLocalOne) {
    Testing::EngineFixture engine;
    auto a = SceneObject::Create("A");
    auto b = SceneObject::Create("B");
    a->GetTransform().SetLocalPosition({5, 5, 0});
    a->GetTransform().SetLocalScale({2, 2, 2});
    b->GetTransform().SetLocalPosition({1, 1, 0});

    b->GetTransform().SetParent(&a->GetTransform(), true);
    EXPECT_EQ(b->Parent(), a.Get());
    ExpectNear(b->GetTransform().Position(), {1, 1, 0});
    // Keeping world scale 1 under a parent of scale 2 needs a local scale of 0.5.
    ExpectNear(b->GetTransform().LocalScale(), {0.5f, 0.5f, 0.5f});

    auto c = SceneObject::Create("C");
    c->GetTransform().SetLocalPosition({1, 1, 0});
    c->GetTransform().SetParent(&a->GetTransform(), false);
    // Here the local values stay, so the world position becomes 5 + 2 * 1 = 7 on x and y.
    ExpectNear(c->GetTransform().Position(), {7, 7, 0});
    EXPECT_EQ(a->ChildCount(), 2u);
    c->GetTransform().SetAsFirstSibling();
    EXPECT_EQ(&a->Child(0), c.Get());
    EXPECT_EQ(b->GetTransform().SiblingIndex(), 1u);

    c->GetTransform().SetParent(nullptr, true);
    EXPECT_EQ(c->Parent(), nullptr);
    ExpectNear(c->GetTransform().LocalPosition(), {7, 7, 0});
    // b is still a child of a, so this would close a loop in the hierarchy.
    EXPECT_THROW(a->GetTransform().SetParent(&b->GetTransform()), std::invalid_argument);
}

TEST(Transform, ReparentingUnderAnInactiveParentDisables) {
    Testing::EngineFixture engine;
    auto hidden = SceneObject::Create("Hidden");
    hidden->SetActive(false);
    auto o = SceneObject::Create("O");
    EXPECT_TRUE(o->ActiveInHierarchy());
    o->GetTransform().SetParent(&hidden->GetTransform());
    EXPECT_FALSE(o->ActiveInHierarchy());
    // Only the inherited state changes; the object's own flag stays set.
    EXPECT_TRUE(o->ActiveSelf());
}

TEST(Random, RangesKeepTheirBoundsAndSeedsRepeat) {
    Random::Seed(7);
    std::vector<int> first;
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        // The upper bound is excluded for integers, so 2 is the highest value; the float range may
        // reach both ends.
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawLow |= v == 0;
        sawHigh |= v == 2;
        if (i < 10) first.push_back(v);
        float f = Random::Range(-1.f, 1.f);
        ASSERT_GE(f, -1.f);
        ASSERT_LE(f, 1.f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(Random::Range(4, 4), 4);
    Random::Seed(7);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(Random::Range(0, 3), first[static_cast<std::size_t>(i)]);
        // The first pass drew a float after each integer, so the replay must draw one too or the
        // sequences drift apart.
        Random::Range(-1.f, 1.f);
    }
}

}  // namespace
