/*
 * Puts level and hint cheats into the console. Start registers the named actions, which reach this
 * component through a reference tested at each call, and OnDestroy drops the registrations. An
 * action first tests what it needs and, if that is missing, leaves the game unchanged. Its effects
 * then go through the regular level state, progression, save store and booster service.
 */
#include "game/Cheats/CheatInitializer.h"
#include "game/Abstract/Require.h"

#include <algorithm>
#include <cctype>

#include "engine/Console/Console.h"
#include "engine/Core/FieldBinder.h"
#include "engine/Core/Log.h"
#include "engine/Core/TypeRegistry.h"
#include "engine/Core/Ref.h"
#include "game/Data/Entities/BoosterType.h"
#include "game/Cheats/CheatVariables.h"
#include "game/Data/Configs/LevelsConfig.h"
#include "game/Data/Entities/Level.h"
#include "game/GameRuntime/LevelProgression.h"
#include "game/GameRuntime/LevelState.h"

ENGINE_REGISTER_COMPONENT(Quorvel::Cheats::CheatInitializer)

namespace Quorvel::Cheats {

namespace {
bool SameIgnoringCase(const std::string& a, const std::string& b) {
    // The size test must come first, since std::equal with three iterators reads as many
    // characters from b as a has. tolower is undefined for most negative values, hence the
    // unsigned char.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

void CheatInitializer::BindFields(Engine::FieldBinder& f) {
    f.Field("_levelsConfig", _levelsConfig);
    f.Field("_progression", _progression);
    f.Field("_levelState", _levelState);
    f.Field("_saveProvider", _saveProvider);
    f.Field("_boosterProvider", _boosterProvider);
    f.Field("_pauseProvider", _pauseProvider);
}

void CheatInitializer::Start() {
    auto& console = Engine::Console::Instance();
    Engine::Ref<CheatInitializer> self(this);
    auto bind = [self](void (CheatInitializer::*action)()) {
        // Captures by value, since bind's locals are gone when the console calls the action. The
        // component may be gone by then too, which is why Get is tested.
        return [self, action] {
            if (auto* me = self.Get()) (me->*action)();
        };
    };
    _registrations.push_back(console.RegisterAction("Load Level", bind(&CheatInitializer::LoadLevel)));
    _registrations.push_back(console.RegisterAction("Win", bind(&CheatInitializer::Win)));
    _registrations.push_back(console.RegisterAction("Lose", bind(&CheatInitializer::Lose)));
    _registrations.push_back(console.RegisterAction("Use Hint", bind(&CheatInitializer::UseHint)));
    _registrations.push_back(console.RegisterAction("Add Hint", bind(&CheatInitializer::AddHint)));
}

void CheatInitializer::OnDestroy() { _registrations.clear(); }

// Also guards the pointer: Win and Lose use _levelState without a test of their own.
bool CheatInitializer::HasLevel(const char* action) const {
    if (_levelState && _levelState->LevelField()) return true;
    Engine::Log::Warning("console: \"{}\" ignored: there is no level to act on", action);
    return false;
}

void CheatInitializer::LoadLevel() {
    if (!_levelsConfig || !_progression || !_saveProvider) {
        Engine::Log::Error("console: \"Load Level\" is not wired (levels, progression or save store missing)");
        return;
    }
    const std::string name = CheatVariables::Level.Value();
    const auto& levels = _levelsConfig->Levels();
    // Null entries are passed over but still count towards the index. Of two names that differ
    // only in case, the first wins.
    const auto it = std::find_if(levels.begin(), levels.end(),
                                 [&](const Data::Entities::Level* l) { return l && SameIgnoringCase(l->Name(), name); });
    if (it == levels.end()) {
        Engine::Log::Warning("console: no level is named \"{}\"", name);
        return;
    }
    // A level the progression refuses changes nothing: no progress is written for it.
    if (!_progression->CanLoad(**it)) return;
    const int index = static_cast<int>(it - levels.begin());
    // Comes after CanLoad so that a refused level leaves the pause as it is. The pause provider is
    // optional, unlike the three fields tested at the top.
    if (_pauseProvider) {
        auto pause = ::Quorvel::Abstract::Require(_pauseProvider, "_pauseProvider")->Get();
        if (pause->IsPaused().Value()) pause->Resume();
    }
    auto save = ::Quorvel::Abstract::Require(_saveProvider, "_saveProvider")->Get();
    // Level is counted from 0 and DisplayedLevel from 1: the third entry writes 2, 3 and 2.
    save->Write("Level", index);
    save->Write("DisplayedLevel", index + 1);
    save->Write("LastStartedLevel", index);
    save->Save();
    _progression->LoadLevel(**it);
}

void CheatInitializer::Win() {
    if (HasLevel("Win")) _levelState->FinishLevel(true);
}

void CheatInitializer::Lose() {
    if (HasLevel("Lose")) _levelState->FinishLevel(false);
}

void CheatInitializer::UseHint() {
    if (!HasLevel("Use Hint") || !_boosterProvider) return;
    // Adding a hint first keeps the use from being refused for an empty count: from 0 it goes to 1
    // and back to 0. If another use is running, this one is refused and the added hint stays.
    AddHint();
    ::Quorvel::Abstract::Require(_boosterProvider, "_boosterProvider")->Get()->UseBooster(Boosters::BoosterType::Hint).Forget();
}

void CheatInitializer::AddHint() {
    if (!HasLevel("Add Hint") || !_boosterProvider) return;
    ::Quorvel::Abstract::Require(_boosterProvider, "_boosterProvider")->Get()->AddBooster(Boosters::BoosterType::Hint, 1, true);
}

}  // namespace Quorvel::Cheats
