#pragma once
// Sizes the level scene's orthographic camera once, on its first frame, so that the
// field fits the screen: the larger of (screen height / width) × (largest field
// dimension + 3) × 0.5, which shows exactly the field plus 3 units across, and
// _camSizeMultiplier × the larger of the level's width and height in cells. Later
// changes of the screen size do not resize it.
#include "engine/Core/Component.h"
#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"

namespace Engine {
class Camera;
}
namespace Quorvel::Field {
class FieldView;
}

namespace Quorvel::GameRuntime {

class CurrentLevel;

class LevelCamera : public Engine::Component {
public:
    // The size rule itself, for a screen of the given pixels.
    static float FitSize(Engine::Vector2Int screen, float largestDimension, int largestCells, float camSizeMultiplier);

    void BindFields(Engine::FieldBinder& f) override;

protected:
    void Start() override;

private:
    Engine::Ref<Engine::Camera> _camera;
    CurrentLevel* _level = nullptr;
    Engine::Ref<Field::FieldView> _fieldView;
    float _camSizeMultiplier = 0;
};

}  // namespace Quorvel::GameRuntime
