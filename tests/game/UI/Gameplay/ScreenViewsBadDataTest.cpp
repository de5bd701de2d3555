#include <gtest/gtest.h>

#include <string>

#include "engine/Core/AssetDatabase.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/Log.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Template.h"
#include "engine/Core/Testing/EngineFixture.h"

using namespace Engine;

namespace {

constexpr double Dt = 1.0 / 64;

// Found by the template fuzzer: a screen whose level state was never set logs the field
// it misses when it starts instead of dereferencing null, and the game goes on.
TEST(ScreenViewsBadData, AScreenWithoutItsLevelStateLogsTheFieldAndGoesOn) {
    for (const char* type : {"DefeatView", "PauseView", "VictoryView"}) {
        Log::ResetCounters();
        Testing::EngineFixture fx;
        fx.LoadAssets();
        const std::string id = std::string("templates/TestBare") + type;
        fx.Assets().LoadFromString(id, std::string(R"({ "type": "Template", "root": { "name": "Bare", "components": [ { "type": ")") +
                                            type + R"(" } ] } })");
        auto copy = Instantiate(fx.Assets().Get<Template>(id));
        ASSERT_TRUE(copy) << type;
        fx.Steps(3, Dt);
        EXPECT_GE(Log::Count(Log::Level::Error), 1) << type;
        EXPECT_NE(Log::LastMessage(Log::Level::Error).find("_levelState"), std::string::npos)
            << type << ": " << Log::LastMessage(Log::Level::Error);
        Destroy(*copy.Get());
        fx.Step(Dt);
    }
    Log::ResetCounters();
}

}  // namespace
