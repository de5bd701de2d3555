/*
 * Checks a registry that maps a view type to one registered view, and the provider that hands the
 * registry out. Components on a scene object serve as views, and their addresses show which
 * registration a lookup returned. Lookups that cannot yield a live view of the requested type are
 * expected to give null.
 */
#include <gtest/gtest.h>

#include "engine/Core/SceneObject.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "game/UI/UIProvider.h"
#include "game/UI/UIService.h"

using namespace Engine;
using Quorvel::Abstract::View;

namespace {

class ScreenA : public View {};
class ScreenB : public View {};

TEST(UIService, GetViewOfATypeNeverRegisteredIsNone) {
    Testing::EngineFixture fx;
    Quorvel::UI::UIService service;
    EXPECT_EQ(service.GetView<ScreenA>(), nullptr);
}

TEST(UIService, SecondRegistrationReplacesTheFirst) {
    Testing::EngineFixture fx;
    Quorvel::UI::UIService service;
    auto o = SceneObject::Create("Screens");
    auto& first = o->AddComponent<ScreenA>();
    auto& second = o->AddComponent<ScreenA>();
    service.RegisterView<ScreenA>(first);
    EXPECT_EQ(service.GetView<ScreenA>(), &first);
    service.RegisterView<ScreenA>(second);
    EXPECT_EQ(service.GetView<ScreenA>(), &second);
    EXPECT_EQ(service.GetView<ScreenB>(), nullptr);
}

TEST(UIService, UnregisterOfATypeNeverRegisteredChangesNothing) {
    Testing::EngineFixture fx;
    Quorvel::UI::UIService service;
    auto o = SceneObject::Create("Screens");
    auto& a = o->AddComponent<ScreenA>();
    service.RegisterView<ScreenA>(a);
    // ScreenB has no entry here, so removing it must leave ScreenA's entry in place.
    service.UnregisterView<ScreenB>();
    EXPECT_EQ(service.GetView<ScreenA>(), &a);
    service.UnregisterView<ScreenA>();
    EXPECT_EQ(service.GetView<ScreenA>(), nullptr);
}

TEST(UIService, DestroyedViewReadsAsNoneAndAWrongTypeAsNone) {
    Testing::EngineFixture fx;
    Quorvel::UI::UIService service;
    auto o = SceneObject::Create("Screens");
    auto& b = o->AddComponent<ScreenB>();
    // The key is passed by hand, so a ScreenB sits under ScreenA's key; the lookup must give null,
    // not a mistyped pointer.
    service.RegisterView(typeid(ScreenA), b);   // against the registry's rule
    EXPECT_EQ(service.GetView<ScreenA>(), nullptr);
    service.RegisterView<ScreenB>(b);
    Destroy(*o);
    // No unregister call follows the destruction: after this step the lookup itself must report
    // null.
    fx.Step();
    EXPECT_EQ(service.GetView<ScreenB>(), nullptr);
}

TEST(UIProvider, GetReturnsOneRegistryForTheRun) {
    Quorvel::UI::UIProvider provider;
    auto first = provider.Get();
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(provider.Get(), first);
}

}  // namespace
