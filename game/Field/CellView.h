#pragma once
// The component of the cell template. It carries the cell's grid Position (the touch
// reader reads it back from a touched cell; the cell root holds the collider and the
// tag "Cell"), shows whether and how a path passes through the cell, shrinks while
// the finger is on it and wobbles when pinged as a cell still to fill.
//
// Path pieces: each piece is rotated in world space so that its +x points along a
// direction, and is revealed by the path-reveal material (progress across the whole
// cell, 0.5 at the centre; reversed; turn), see PathReveal.h.
// A path that grows by one cell animates two pieces over _pathDrawDuration: the
// former last cell's half piece becomes a straight or turn piece drawn on from 0.5,
// and the new last cell's half piece is drawn from 0 to 0.5.
//
// Bridge cells: a pass along the bridge is drawn by the BridgeView on top of the
// bridge; a pass across it by the cell itself. Telling the two apart needs the
// previous cell; a pass without one (a bridge on a path's first cell) is judged by
// its next cell instead.
#include "engine/Core/Component.h"
#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"
#include "engine/Tweens/Sequence.h"
#include "engine/Tweens/Tween.h"

namespace Engine {
class SpriteRenderer;
}
namespace Quorvel::Data::Entities::Abstract {
class IFieldObject;
}
namespace Quorvel::Input {
class InteractionProvider;
}

namespace Quorvel::Field {

class BridgeView;

class CellView : public Engine::Component {
public:
    Engine::Vector2Int Position() const { return _position; }
    void Setup(Engine::Vector2Int pos) { _position = pos; }

    // Instantiates the object's template under this cell, unrotated in the world.
    Engine::Ref<Engine::SceneObject> AddObject(const Data::Entities::Abstract::IFieldObject& fieldObj);
    // From now on passes along the bridge are drawn on it.
    void SetBridge(BridgeView& bridge);
    BridgeView* Bridge() const;

    // One pass of a path through the cell; either neighbour may be null.
    void Highlight(Engine::Color cellColor, Engine::Color pathColor, const CellView* previousCell,
                   const CellView* nextCell);
    // Back to the state off every path.
    void Reset();
    // The wobble of a cell that still has to be filled.
    void Ping();

    // What is shown now (tests and tools).
    Engine::SpriteRenderer* CurrentPiece() const { return _currentPath.Get(); }
    Engine::SceneObject* CellBase() const { return _cellBase.Get(); }
    Engine::SpriteRenderer* HighlightRenderer() const { return _highlight.Get(); }
    Engine::SpriteRenderer* PathHalf() const { return _pathHalf.Get(); }
    Engine::SpriteRenderer* PathStraight() const { return _pathStraight.Get(); }
    Engine::SpriteRenderer* PathTurn() const { return _pathTurn.Get(); }

    // The offsets towards a neighbour cell: a unit step, else (0, 0).
    static Engine::Vector2Int Direction(Engine::Vector2Int from, const CellView* to);

    void BindFields(Engine::FieldBinder& f) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool IsInteracting() const;
    void SetPath(Engine::Vector2Int inDirection, Engine::Vector2Int outDirection, Engine::Color pathColor);
    void ResetPath();
    void ScaleBase(float scale, float duration);
    static void ShowPiece(Engine::SpriteRenderer& piece, bool shown);

    Input::InteractionProvider* _interactionProvider = nullptr;
    Engine::Ref<Engine::SceneObject> _cellBase;
    Engine::Ref<Engine::SpriteRenderer> _highlight;
    Engine::Ref<Engine::SpriteRenderer> _pathHalf;
    Engine::Ref<Engine::SpriteRenderer> _pathStraight;
    Engine::Ref<Engine::SpriteRenderer> _pathTurn;
    float _pressScale = 0.8f;
    float _pressScaleDuration = 0.4f;
    float _pathDrawDuration = 0.3f;
    float _pingScale = 1.2f;
    float _pingScaleDuration = 0.4f;

    Engine::Ref<BridgeView> _bridge;
    Engine::Ref<Engine::SpriteRenderer> _currentPath;
    Engine::Tween _pathTween;
    Engine::Vector2Int _position;
};

}  // namespace Quorvel::Field
