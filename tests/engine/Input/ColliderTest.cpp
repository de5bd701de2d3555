/*
 * Checks which colliders a point query finds and in what order it returns them. Colliders are
 * placed through their scene objects' transforms, so position, rotation, scale and offset all take
 * part in the result. The second test then takes colliders out one by one, by disabling,
 * deactivating and destroying, and queries the same point again.
 */
#include <gtest/gtest.h>

#include "engine/Core/SceneObject.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "engine/Input/BoxCollider2D.h"
#include "engine/Input/CircleCollider2D.h"
#include "engine/Input/Physics2D.h"

using namespace Engine;

TEST(Physics2D, BoxesAndCirclesFollowTheirTransforms) {
    Testing::EngineFixture fx;
    auto box = SceneObject::Create("Box");
    box->GetTransform().SetPosition({2, 0, 0});
    box->GetTransform().SetLocalRotation(90);
    box->GetTransform().SetLocalScale({1, 3, 1});
    box->AddComponent<BoxCollider2D>();  // 1 × 3 local, turned: 3 wide, 1 high
    auto circle = SceneObject::Create("Circle");
    circle->GetTransform().SetPosition({-2, 0, 0});
    circle->GetTransform().SetLocalScale({2, 1, 1});
    circle->AddComponent<CircleCollider2D>().SetOffset({0, 0.5f});  // radius 1 around (-2, 0.5)

    struct Case {
        Vector2 point;
        const char* expected;
    };
    // The box covers x from 0.5 to 3.5 and y from -0.5 to 0.5, so (3.4, 0.4) is inside and (2,
    // 0.6) is above it. For the circle, (-2, 1.4) lies 0.9 from the centre and (-2, -0.6) lies 1.1
    // from it.
    for (auto c : {Case{{2, 0}, "Box"}, Case{{3.4f, 0.4f}, "Box"}, Case{{2, 0.6f}, nullptr}, Case{{-2, 1.4f}, "Circle"},
                   Case{{-2.9f, 0.5f}, "Circle"}, Case{{-2, -0.6f}, nullptr}, Case{{0, 0}, nullptr}}) {
        auto* hit = Physics2D::OverlapPoint(c.point);
        if (!c.expected) EXPECT_EQ(hit, nullptr) << c.point;
        else {
            ASSERT_NE(hit, nullptr) << c.point;
            EXPECT_EQ(hit->GetSceneObject().Name(), c.expected) << c.point;
        }
    }
}

TEST(Physics2D, TopmostIsNearestThenLastEnabledAndTagsAreTheObjects) {
    Testing::EngineFixture fx;
    auto cell = SceneObject::Create("Cell");
    cell->SetTag("Cell");
    cell->AddComponent<BoxCollider2D>();
    auto front = SceneObject::Create("Front");
    front->GetTransform().SetPosition({0, 0, -1});
    auto& frontCollider = front->AddComponent<BoxCollider2D>();
    auto later = SceneObject::Create("Later");
    later->AddComponent<CircleCollider2D>();

    auto all = Physics2D::OverlapPointAll({0, 0});
    ASSERT_EQ(all.size(), 3u);
    // Front has the lowest z, -1, and comes first. Later and Cell share z 0, so the one enabled
    // last goes ahead.
    EXPECT_EQ(all[0]->GetSceneObject().Name(), "Front");
    EXPECT_EQ(all[1]->GetSceneObject().Name(), "Later");
    EXPECT_EQ(all[2]->GetSceneObject().Name(), "Cell");
    EXPECT_TRUE(all[2]->GetSceneObject().CompareTag("Cell"));

    frontCollider.SetEnabled(false);
    later->SetActive(false);
    ASSERT_NE(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0})->GetSceneObject().Name(), "Cell");
    Destroy(*cell);
    // The query follows a full frame, by which time the destroyed object's collider must be gone.
    fx.Step();
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}
