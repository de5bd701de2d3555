#pragma once
// Sits on a bridge's template and draws the piece of a path that runs along the
// bridge, on top of the bridge's deck. The cell view under the bridge hands it every
// pass along the bridge; passes across it are the cell's own.
#include "engine/Core/Component.h"
#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"

namespace Engine {
class SpriteRenderer;
}

namespace Quorvel::Field {

class BridgeView : public Engine::Component {
public:
    bool IsVertical() const { return _isVertical; }
    void SetVertical(bool isVertical) { _isVertical = isVertical; }

    // A half piece when either offset is zero (pointing along inDirection if it is
    // non-zero, else along outDirection), else a straight piece along inDirection;
    // tinted with the colour at _pathOpacity.
    void SetPath(Engine::Vector2Int inDirection, Engine::Vector2Int outDirection, Engine::Color color);
    void ResetPath();

    Engine::SpriteRenderer* PathHalf() const { return _pathHalf.Get(); }
    Engine::SpriteRenderer* PathStraight() const { return _pathStraight.Get(); }

    void BindFields(Engine::FieldBinder& f) override;

protected:
    void Awake() override { ResetPath(); }

private:
    Engine::Ref<Engine::SpriteRenderer> _pathHalf;
    Engine::Ref<Engine::SpriteRenderer> _pathStraight;
    float _pathOpacity = 1.f;
    bool _isVertical = false;
};

}  // namespace Quorvel::Field
