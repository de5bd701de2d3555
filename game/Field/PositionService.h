#pragma once
// The run-wide position service: always the most recently registered field view.
// The view is held by Ref, so a question asked after its scene is gone fails loudly
// instead of reading a freed view.
#include "engine/Core/Ref.h"
#include "game/Field/Abstract/IPositionService.h"

namespace Quorvel::Field {

class PositionService : public Abstract::IPositionService {
public:
    void SetFieldView(FieldView& fieldView) override;
    // Throws std::logic_error when no live field view is registered.
    Engine::Vector3 GetPosition(Engine::Vector2Int cellPosition) const override;

private:
    Engine::Ref<FieldView> _fieldView;
};

}  // namespace Quorvel::Field
