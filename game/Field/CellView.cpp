/*
 * Turns the neighbours of a path's pass into one sprite piece, its rotation and its reveal, and
 * drives the base's scale and the highlight. Highlight is the entry point: it converts the
 * neighbours to unit directions, hands a pass along a bridge to the BridgeView and sends other
 * passes to SetPath. SetPath and ResetPath share _currentPath and _pathTween: the piece shown last
 * decides whether the next one animates, and a running tween is stopped before its piece changes.
 * Reset returns the base, the highlight and both kinds of path drawing to their idle state.
 */
#include "game/Field/CellView.h"
#include "game/Abstract/Require.h"

#include <cmath>

#include "engine/Core/FieldBinder.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/Template.h"
#include "engine/Core/Transform.h"
#include "engine/Core/TypeRegistry.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Render/SpriteTweens.h"
#include "engine/Tweens/Tweens.h"
#include "game/Data/Entities/Abstract/IFieldObject.h"
#include "game/Field/BridgeView.h"
#include "game/Field/PathReveal.h"
#include "game/Input/Abstract/IInteractionService.h"
#include "game/Input/InteractionProvider.h"

ENGINE_REGISTER_COMPONENT(Quorvel::Field::CellView)

namespace Quorvel::Field {

using Engine::Vector2Int;


namespace {

// Degrees anticlockwise from +x: (0, 1) gives 90, (-1, 0) gives 180 and (0, -1) gives -90.
float AngleOf(Vector2Int d) {
    return static_cast<float>(std::atan2(static_cast<double>(d.y), static_cast<double>(d.x)) * 180.0 / 3.14159265358979323846);
}

bool IsZero(Vector2Int d) { return d.x == 0 && d.y == 0; }

}  // namespace

void CellView::BindFields(Engine::FieldBinder& f) {
    f.Field("_interactionProvider", _interactionProvider);
    f.Field("_cellBase", _cellBase);
    f.Field("_highlight", _highlight);
    f.Field("_pathHalf", _pathHalf);
    f.Field("_pathStraight", _pathStraight);
    f.Field("_pathTurn", _pathTurn);
    f.Field("_pressScale", _pressScale);
    f.Field("_pressScaleDuration", _pressScaleDuration);
    f.Field("_pathDrawDuration", _pathDrawDuration);
    f.Field("_pingScale", _pingScale);
    f.Field("_pingScaleDuration", _pingScaleDuration);
}

void CellView::Awake() {
    // Pieces and the highlight start hidden: a new cell is on no path.
    for (auto* piece : {_pathHalf.Get(), _pathStraight.Get(), _pathTurn.Get(), _highlight.Get()})
        if (piece) ShowPiece(*piece, false);
}

void CellView::OnDestroy() {
    // The tween keeps writing to a piece's material while it runs, so it must not outlive the
    // cell.
    if (_pathTween) _pathTween.Kill();
}

Vector2Int CellView::Direction(Vector2Int from, const CellView* to) {
    if (!to) return {0, 0};
    Vector2Int d = to->Position() - from;
    // The squared length is 1 only for the four side neighbours. A portal partner three cells away
    // gives 9 and counts as no direction, so that side is drawn as a path end instead of pointing
    // across the field.
    return d.x * d.x + d.y * d.y == 1 ? d : Vector2Int{0, 0};
}

Engine::Ref<Engine::SceneObject> CellView::AddObject(const Data::Entities::Abstract::IFieldObject& fieldObj) {
    auto object = Engine::Instantiate(*fieldObj.Template(), &GetSceneObject());
    // The cell's own quarter turn does not carry over to what stands on it.
    object->GetTransform().SetRotation(0);
    return object;
}

void CellView::SetBridge(BridgeView& bridge) { _bridge = Engine::Ref<BridgeView>(&bridge); }

BridgeView* CellView::Bridge() const { return _bridge.Get(); }

bool CellView::IsInteracting() const {
    return _interactionProvider && ::Quorvel::Abstract::Require(_interactionProvider, "_interactionProvider")->Get()->IsInteracting(_position);
}

void CellView::ScaleBase(float scale, float duration) {
    if (!_cellBase) return;
    auto& t = _cellBase->GetTransform();
    // Ends a scale tween still running on the base, so a quick press and release do not leave two
    // tweens pulling towards different sizes.
    Engine::Tweens::KillTarget(t);
    Engine::Tweens::Scale(t, scale, duration);
}

void CellView::ShowPiece(Engine::SpriteRenderer& piece, bool shown) { piece.SetEnabled(shown); }

void CellView::Highlight(Engine::Color cellColor, Engine::Color pathColor, const CellView* previousCell,
                         const CellView* nextCell) {
    const bool interacting = IsInteracting();
    ScaleBase(interacting ? _pressScale : 1.f, _pressScaleDuration);

    const Vector2Int inDirection = Direction(_position, previousCell);
    const Vector2Int outDirection = Direction(_position, nextCell);

    if (auto* bridge = _bridge.Get()) {
        const CellView* judge = previousCell ? previousCell : nextCell;
        const bool sameX = judge && judge->Position().x == _position.x;
        // For a vertical bridge at (3, 4), a previous cell (3, 3) shares its x, so the bridge
        // draws the pass; from (2, 4) the cell draws it. With no neighbour there is nothing to
        // judge by, and the cell takes the pass.
        if (bridge->IsVertical() == sameX && judge) {
            bridge->SetPath(inDirection, outDirection, pathColor);
            // Leaves before the highlight and SetPath, so whatever a pass across the bridge drew
            // on the cell stays as it is.
            return;
        }
    }

    if (auto* highlight = _highlight.Get()) {
        Engine::Color color = cellColor;
        if (interacting) {
            float h, s, v;
            Engine::Color::RgbToHsv(cellColor, h, s, v);
            color = Engine::Color::HsvToRgb(h, s * 1.3f, v * 0.98f, true);
            // The HSV values carry no alpha, so it has to be set after the conversion.
            color.a = 1.f;
        }
        highlight->SetColor(color);
        highlight->SetEnabled(true);
    }
    SetPath(inDirection, outDirection, pathColor);
}

void CellView::SetPath(Vector2Int inDirection, Vector2Int outDirection, Engine::Color pathColor) {
    if (_pathTween) _pathTween.Kill();
    _pathTween = {};
    // _currentPath keeps the old piece until a new one is chosen. Comparing the two tells a redraw
    // of the same piece, shown finished at once, from a new piece, which is drawn on.
    Engine::SpriteRenderer* old = _currentPath.Get();
    if (old) {
        old->SetInt(PathReveal::IsReversed, 0);
        old->SetInt(PathReveal::IsTurn, 0);
        ShowPiece(*old, false);
    }

    const bool inZero = IsZero(inDirection), outZero = IsZero(outDirection);
    // A path's only cell has no direction on either side, so there is no piece to show.
    if (inZero && outZero) {
        ResetPath();
        return;
    }

    Engine::SpriteRenderer* piece = nullptr;
    float rotation = 0, start = 1, target = 1;
    int reversed = 0, turn = 0;
    if (inZero || outZero) {
        piece = _pathHalf.Get();
        const bool changed = old != piece;
        if (inZero) {
            // The path's first cell: drawn from the centre out towards the next cell.
            rotation = AngleOf(outDirection);
            reversed = 1;
            start = changed ? 0.5f : 1.f;
            target = 1.f;
        } else {
            // The path's last cell: drawn from the edge towards the previous cell in to the centre.
            rotation = AngleOf(inDirection);
            start = changed ? 0.f : 1.f;
            target = changed ? 0.5f : 1.f;
        }
    } else if (inDirection.x * outDirection.x + inDirection.y * outDirection.y != 0) {
        // Both directions are unit steps, so a non-zero dot product puts them on one line: (-1, 0)
        // and (1, 0) give -1, while a corner gives 0.
        piece = _pathStraight.Get();
        rotation = AngleOf(inDirection);
        start = old != piece ? 0.5f : 1.f;
    } else {
        piece = _pathTurn.Get();
        turn = 1;
        // The sign tells which way the path takes the corner; the rotation must not depend on it.
        // In (1, 0), out (0, 1) gives cross 1 and 0 - 90 = -90. The same corner walked the other
        // way gives cross -1 and 90 - 180 = -90, with the reveal reversed.
        const int cross = inDirection.x * outDirection.y - inDirection.y * outDirection.x;
        if (cross > 0) {
            rotation = AngleOf(inDirection) - 90.f;
        } else {
            rotation = AngleOf(inDirection) - 180.f;
            reversed = 1;
        }
        start = old != piece ? 0.5f : 1.f;
    }
    if (!piece) return;
    const bool changed = old != piece;

    piece->SetInt(PathReveal::IsReversed, reversed);
    piece->SetInt(PathReveal::IsTurn, turn);
    piece->SetFloat(PathReveal::Progress, start);
    piece->GetTransform().SetRotation(rotation);
    // The tween is given only its target, so the start value must already be on the material.
    if (changed && start != target)
        _pathTween = Engine::Tweens::MaterialFloat(*piece, PathReveal::ProgressProperty, target, _pathDrawDuration);
    else if (changed)
        piece->SetFloat(PathReveal::Progress, target);
    piece->SetColor(pathColor);
    ShowPiece(*piece, true);
    _currentPath = Engine::Ref<Engine::SpriteRenderer>(piece);
}

void CellView::Reset() {
    ScaleBase(1.f, 0.1f);
    if (auto* highlight = _highlight.Get()) highlight->SetEnabled(false);
    ResetPath();
}

void CellView::ResetPath() {
    if (_pathTween) _pathTween.Kill();
    _pathTween = {};
    if (auto* piece = _currentPath.Get()) {
        piece->SetInt(PathReveal::IsReversed, 0);
        piece->SetInt(PathReveal::IsTurn, 0);
        ShowPiece(*piece, false);
    }
    // With no piece remembered, the next SetPath treats even the same piece as new and draws it on
    // again.
    _currentPath = {};
    if (auto* bridge = _bridge.Get()) bridge->ResetPath();
}

void CellView::Ping() {
    if (!_cellBase) return;
    auto& t = _cellBase->GetTransform();
    Engine::Tweens::KillTarget(t);
    // A damped swing around 1. With the default scale 1.2 and duration 0.4, d is 0.05 and a step
    // 0.1 s: the base goes to 0.8, 1.15, 0.9, 1.05 and back to 1, in 0.3, 0.2 and then three times
    // 0.1 s.
    const float d = (_pingScale - 1.f) / 4.f;
    const double step = _pingScaleDuration / 4.0;
    auto sequence = Engine::Tweens::CreateSequence();
    sequence.Append(Engine::Tweens::Scale(t, 1.f - 4.f * d, 3 * step))
        .Append(Engine::Tweens::Scale(t, 1.f + 3.f * d, 2 * step))
        .Append(Engine::Tweens::Scale(t, 1.f - 2.f * d, step))
        .Append(Engine::Tweens::Scale(t, 1.f + d, step))
        .Append(Engine::Tweens::Scale(t, 1.f, step));
    sequence.SetTarget(*_cellBase);
}

}  // namespace Quorvel::Field
