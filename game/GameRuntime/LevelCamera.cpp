/*
 * Computes the camera size from the screen, the field view and the current level. Start leaves the
 * camera untouched if any of these is unavailable.
 */
#include "game/GameRuntime/LevelCamera.h"

#include <algorithm>

#include "engine/Core/FieldBinder.h"
#include "engine/Core/TypeRegistry.h"
#include "engine/Render/Camera.h"
#include "game/Data/Entities/Level.h"
#include "game/Field/FieldView.h"
#include "game/GameRuntime/CurrentLevel.h"

ENGINE_REGISTER_COMPONENT(Quorvel::GameRuntime::LevelCamera)

namespace Quorvel::GameRuntime {

void LevelCamera::BindFields(Engine::FieldBinder& f) {
    f.Field("_camera", _camera);
    f.Field("_level", _level);
    f.Field("_fieldView", _fieldView);
    f.Field("_camSizeMultiplier", _camSizeMultiplier);
}

float LevelCamera::FitSize(Engine::Vector2Int screen, float largestDimension, int largestCells,
                           float camSizeMultiplier) {
    // The size is half the visible height, so the width is scaled by the aspect ratio and halved.
    // On a 1000 x 2000 screen a dimension of 7 gives 2 x 10 x 0.5 = 10; with multiplier 1.5 and 6
    // cells b is 9, so 10 is used.
    const float a = static_cast<float>(screen.y) / static_cast<float>(screen.x) * (largestDimension + 3.f) * 0.5f;
    const float b = camSizeMultiplier * static_cast<float>(largestCells);
    return a > b ? a : b;
}

void LevelCamera::Start() {
    auto* camera = _camera.Get();
    auto* fieldView = _fieldView.Get();
    if (!camera || !fieldView || !_level || !_level->Level()) return;
    const auto* level = _level->Level();
    const Engine::Vector2Int screen{camera->PixelWidth(), camera->PixelHeight()};
    // Keeps the division by the width in FitSize valid.
    if (screen.x <= 0 || screen.y <= 0) return;
    camera->SetOrthographicSize(FitSize(screen, fieldView->GetLargestDimension(),
                                        std::max(level->Width(), level->Height()), _camSizeMultiplier));
}

}  // namespace Quorvel::GameRuntime
