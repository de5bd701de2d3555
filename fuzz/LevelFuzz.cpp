// The level loader with the path edits after it: the input is a level file, then a
// zero byte, then a script of presses, moves and releases on, near and off the field.
// Every level is checked as the game checks it; a playable one is drawn on with the
// script, and after every edit no two paths share a non-bridge cell and no path holds
// more than its goal plus its collectables' bonus. The file is parsed as the asset
// database parses it; the seeds in fuzz/seeds/level nest values at and just past its
// depth bound, so the runs start where deep values meet the binder.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/Core/FieldBinder.h"
#include "engine/Core/JsonDocument.h"
#include "fuzz/FuzzEngine.h"
#include "game/Data/Entities/Level.h"
#include "game/Field/BuildingPath.h"
#include "game/Field/FieldState.h"
#include "game/Field/LevelPaths.h"
#include "game/GameRuntime/LevelCheck.h"

namespace {

using Engine::Vector2Int;
using Quorvel::Data::Entities::Level;

void CheckPaths(const Level& level, const Quorvel::Field::FieldState& field, const Quorvel::Field::LevelPaths& paths) {
    std::map<Vector2Int, int> uses;
    for (const auto& [kind, cells] : paths.GetAllPaths())
        for (auto cell : cells)
            if (!field.IsBridge(cell) && ++uses[cell] > 1) Fuzz::Broken("two paths share a non-bridge cell");
    for (const auto& la : level.Animals())
        if (la.Goal > 0 && paths.GetAnimalPathLength(la.Animal) > la.Goal + paths.GetCollectablesBonus(la.Animal))
            Fuzz::Broken("a path grew past its goal plus bonus");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::EngineWithAssets();
    const auto* end = std::find(data, data + size, std::uint8_t{0});
    nlohmann::json doc;
    try {
        doc = Engine::JsonDocument::Parse({reinterpret_cast<const char*>(data), static_cast<std::size_t>(end - data)});
    } catch (const std::exception&) {
        return 0;  // malformed or nested past the bound: a load error naming the file
    }
    if (!doc.is_object()) return 0;

    Level level;
    Engine::LoadContext context("fuzz/level.json");
    Engine::FieldBinder binder(doc, context);
    try {
        level.BindFields(binder);
    } catch (const std::exception&) {
        return 0;  // the database logs a failed read as a load error
    }
    const bool playable = context.Errors().empty() && Quorvel::GameRuntime::LevelCheck::Run(level).empty();

    // The presenter builds these for whatever level is current; they refuse bad data
    // by throwing, which the engine logs.
    std::unique_ptr<Quorvel::Field::FieldState> field;
    std::unique_ptr<Quorvel::Field::LevelPaths> paths;
    try {
        field = std::make_unique<Quorvel::Field::FieldState>(level);
        paths = std::make_unique<Quorvel::Field::LevelPaths>(level, *field);
    } catch (const std::exception&) {
        if (playable) Fuzz::Broken("a playable level's field cannot be built");
        return 0;
    }
    if (!playable) return 0;

    const int w = level.Width() + 2, h = level.Height() + 2;
    bool pressed = false, moved = false;
    for (const auto* p = end == data + size ? end : end + 1; p + 1 < data + size; p += 2) {
        const Vector2Int cell{p[1] % w - 1, (p[1] / w) % h - 1};
        switch (p[0] % 3) {
            case 0:  // a press (the previous gesture released first)
                if (pressed) paths->HandlePathProcess();
                pressed = paths->CanProcessAnyPath(cell);
                moved = false;
                if (pressed) paths->ProcessPath(cell);
                break;
            case 1:  // a move
                if (!pressed) break;
                moved = true;
                paths->TryProcessPathPosition(cell);
                break;
            default:  // a release
                if (!pressed) break;
                if (!moved) paths->TryResetActivePath(cell);
                paths->HandlePathProcess();
                pressed = false;
                break;
        }
        CheckPaths(level, *field, *paths);
    }
    return 0;
}
