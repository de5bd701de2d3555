/*
 * Gives a level's tutorial its means on screen: localized text, a pointer that walks between cells
 * or nudges at a target, and a notice that fades in. Awake decides whether the view stays at all
 * and hands it to the tutorial. GetPointerPositions turns field cells into the canvas points that
 * MovePointer then walks. Walking, pointing and flipping share one pointer object, and SetText and
 * the notice share one text block, so rotation and visibility carry over from one call to the
 * next.
 */
#include "game/UI/Gameplay/TutorialView.h"
#include "game/Abstract/Require.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "engine/Core/FieldBinder.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/TypeRegistry.h"
#include "engine/Localization/LocalizedText.h"
#include "engine/Render/Camera.h"
#include "engine/Tasks/Waits.h"
#include "engine/Tweens/Tweens.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "game/Data/Entities/Level.h"
#include "game/Field/Abstract/IPositionService.h"
#include "game/GameRuntime/CurrentLevel.h"
#include "game/Tutorial/Abstract/ITutorial.h"

ENGINE_REGISTER_COMPONENT(Quorvel::UI::Gameplay::TutorialView)

namespace Quorvel::UI::Gameplay {

using Engine::Vector2;
using Engine::Vector2Int;

namespace {

constexpr float NudgeDistance = 30;
constexpr double NudgeSeconds = 0.4;

// Takes one step of at most maxDistanceDelta and never overshoots. From (0, 0) towards (30, 40)
// the distance is 50, so a step of 10 gives (6, 8). Within reach it returns the target itself,
// with no rounding, which MovePointer's exact comparison needs. The zero test keeps the division
// from running on a distance of 0.
Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    Vector2 d = target - current;
    float distance = d.Magnitude();
    if (distance <= maxDistanceDelta || distance == 0) return target;
    return current + d / distance * maxDistanceDelta;
}

void SetActive(Engine::Component& c, bool active) { c.GetSceneObject().SetActive(active); }

}  // namespace

void TutorialView::TutorialUIElement::BindFields(Engine::FieldBinder& f) {
    f.Field("Tag", Tag);
    f.Field("Target", Target);
}

TutorialView::TutorialView() = default;

TutorialView::~TutorialView() { _pointing.Kill(); }

void TutorialView::BindFields(Engine::FieldBinder& f) {
    f.Field("_currentLevel", _currentLevel);
    f.Field("_positionProvider", _positionProvider);
    f.Field("_tutorialProvider", _tutorialProvider);
    f.Field("_camera", _camera);
    f.Field("_canvas", _canvas);
    f.Field("_textBlock", _textBlock);
    f.Field("_textBack", _textBack);
    f.Field("_text", _text);
    f.Field("_pointer", _pointer);
    f.Field("_pointerLine", _pointerLine);
    f.Field("_pointerMoveSpeed", _pointerMoveSpeed);
    f.Field("_localization", _localization);
    f.Field("_allCellsLoc", _allCellsLoc);
    f.Field("TutorialUIElements", _tutorialUIElements);
}

void TutorialView::Awake() {
    if (!_tutorialProvider) throw std::logic_error("TutorialView: _tutorialProvider is not set");
    // Without a tutorial the method leaves before it touches the pointer or calls SetView.
    if (!::Quorvel::Abstract::Require(_tutorialProvider, "_tutorialProvider")->Get()) {
        Engine::Destroy(GetSceneObject());
        return;
    }
    // Done before SetView, so that a pointer shown by the tutorial during that call is not hidden
    // again.
    HidePointer();
    // The provider hands out the same tutorial again.
    ::Quorvel::Abstract::Require(_tutorialProvider, "_tutorialProvider")->Get()->SetView(*this);
}

void TutorialView::OnDestroy() { StopPointing(); }

void TutorialView::SetText(const Engine::LocalizedString& text) {
    if (text.IsEmpty()) {
        SetActive(*_textBlock, false);
        return;
    }
    SetActive(*_textBlock, true);
    _localization->SetStringReference(text);
    if (!_currentLevel || !_currentLevel->Level()) throw std::logic_error("TutorialView: no current level");
    if (_currentLevel->Level()->UseTimer()) {
        Vector2 p = _textBlock->AnchoredPosition();
        // Relative to where the block is now: y = 300 becomes 180. MoveTextToCenter sets an
        // absolute position instead, so a centring call has to come after this one to last.
        _textBlock->SetAnchoredPosition({p.x, p.y - TimedLevelTextDrop});
    }
}

void TutorialView::GetPointerPositions(const std::vector<Vector2Int>& positions, Vector2& startPosition,
                                       std::vector<Vector2>& realPositions) const {
    // Guards front() and the size() - 1 below, which would wrap round to a huge value for an empty
    // list.
    if (positions.empty()) throw std::invalid_argument("positions: a walk needs a first cell");
    if (!_positionProvider) throw std::logic_error("TutorialView: _positionProvider is not set");
    auto service = ::Quorvel::Abstract::Require(_positionProvider, "_positionProvider")->Get();
    const float scale = _canvas->ScaleFactor();
    auto point = [&](Vector2Int cell) {
        Engine::Vector3 screen = _camera->WorldToScreenPoint(service->GetPosition(cell));
        // With a scale factor of 2, a cell seen at pixel (960, 540) gives the point (480, 270).
        return Vector2{screen.x / scale, screen.y / scale};
    };
    startPosition = point(positions.front());
    realPositions.clear();
    realPositions.reserve(positions.size() - 1);
    for (std::size_t i = 1; i < positions.size(); ++i) realPositions.push_back(point(positions[i]));
}

// The points are taken by value, so the walk keeps its own list across frames even if the caller's
// is gone.
Engine::Task<> TutorialView::MovePointer(Vector2 startPosition, std::vector<Vector2> positions, bool displayLine,
                                         Engine::CancellationToken token) {
    // The walk also ends when the view goes.
    auto linked = Engine::CancellationTokenSource::CreateLinked(token, DestroyCancellationToken());
    const Engine::CancellationToken cancel = linked->Token();

    SetActive(*_pointer, true);
    _pointer->SetAnchoredPosition(startPosition);
    if (displayLine) {
        SetActive(*_pointerLine, true);
        _pointerLine->SetAnchoredPosition(startPosition);
    }
    for (const Vector2 target : positions) {
        cancel.ThrowIfCancellationRequested();
        if (displayLine) {
            auto& line = *_pointerLine;
            Vector2 d = target - line.AnchoredPosition();
            // A leg of almost no length has no usable direction, and dividing by its length could
            // fail; the line then keeps its earlier angle.
            if (d.SqrMagnitude() > 1e-10f) {
                d = d / d.Magnitude();
                const float radians = line.GetTransform().Rotation() * static_cast<float>(M_PI) / 180.f;
                const Vector2 right{std::cos(radians), std::sin(radians)};
                // Turns the line only if its right axis does not already point along the leg. The
                // angle is in degrees: a leg straight up, (0, 1), gives 90, and one to the left,
                // (-1, 0), gives 180.
                if ((right - d).SqrMagnitude() >= 1e-10f)
                    line.GetTransform().SetRotation(std::atan2(d.y, d.x) * 180.f / static_cast<float>(M_PI));
            }
            // Drops the length left from the previous leg, so the line grows from nothing again.
            line.SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, 0);
        }
        // Comparing with exactly zero works because the last MoveTowards step lands on the target
        // itself. A target equal to the current position takes no frame at all.
        while ((_pointer->AnchoredPosition() - target).SqrMagnitude() != 0 && !cancel.IsCancellationRequested()) {
            _pointer->SetAnchoredPosition(
                MoveTowards(_pointer->AnchoredPosition(), target, _pointerMoveSpeed * Engine::Time::DeltaTime()));
            if (displayLine) {
                // The width is the larger of the two offsets, which on a horizontal or vertical
                // leg is the distance walked: from (100, 50) to (100, 170) it is 120.
                Vector2 walked = _pointer->AnchoredPosition() - _pointerLine->AnchoredPosition();
                _pointerLine->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal,
                                                        std::max(std::abs(walked.x), std::abs(walked.y)));
            }
            co_await Engine::NextFrame(cancel);
        }
        // The next leg's line starts where this one ended.
        if (displayLine && !(target == positions.back()) && !cancel.IsCancellationRequested())
            _pointerLine->SetAnchoredPosition(target);
    }
}

// Only switches the objects off. It neither cancels a walk nor ends the loop started by PointAt.
void TutorialView::HidePointer() {
    SetActive(*_pointer, false);
    SetActive(*_pointerLine, false);
}

void TutorialView::HideText() { SetActive(*_textBlock, false); }

// Anchors and pivot move to the middle first, so that the offset (0, 0) means the centre of the
// parent.
void TutorialView::MoveTextToCenter() {
    _textBlock->SetAnchorMin({0.5f, 0.5f});
    _textBlock->SetAnchorMax({0.5f, 0.5f});
    _textBlock->SetPivot({0.5f, 0.5f});
    _textBlock->SetAnchoredPosition({0, 0});
}

void TutorialView::NotifyAllCells() {
    _text->SetText(_allCellsLoc.GetLocalizedString());
    // A repeated notice would otherwise find the alpha at 1 and FadeInNotice would end at once,
    // without a fade.
    _textBack->SetAlpha(0);
    SetActive(*_textBlock, true);
    FadeInNotice().Forget();
}

Engine::Task<> TutorialView::FadeInNotice() {
    // A fade still running from an earlier notice goes on too; both add up to 1.
    const Engine::CancellationToken token = DestroyCancellationToken();
    while (_textBack->Alpha() < 1) {
        // Adds 2 per second: at 0.02 s a frame that is 0.04 a step, or about 25 frames from 0 to
        // 1.
        _textBack->SetAlpha(_textBack->Alpha() + 2 * Engine::Time::DeltaTime());
        co_await Engine::NextFrame(token);
    }
}

void TutorialView::PointAt(Engine::Transform& target) {
    // Ends the old loop before the pointer is placed, so that it cannot go on moving the pointer
    // away from the new target.
    StopPointing();
    SetActive(*_pointer, true);
    _pointer->GetTransform().SetPosition(target.Position());
    if (auto* rect = target.GetSceneObject().GetComponent<Engine::RectTransform>()) {
        Vector2 size = rect->Size();
        // Shifts by half the target's size: for a 200 by 80 button, 100 to the right and 40 up. A
        // target without a RectTransform gets no shift.
        _pointer->SetAnchoredPosition(_pointer->AnchoredPosition() + size * 0.5f);
    }
    auto& transform = _pointer->GetTransform();
    auto nudge = [&](float d) {
        return Engine::Tweens::LocalMove(transform, {d, d, 0}, NudgeSeconds).SetRelative().SetEase(Engine::Ease::OutCubic);
    };
    _pointing = Engine::Tweens::CreateSequence();
    // The two relative moves cancel out, 30 out and 30 back in 0.8 s altogether, so the endless
    // loop does not drift.
    _pointing.Append(nudge(NudgeDistance)).Append(nudge(-NudgeDistance));
    _pointing.SetLoops(-1).SetTarget(_pointer->GetSceneObject());
}

void TutorialView::StopPointing() {
    _pointing.Kill();
    // Replaced by an empty sequence, so no handle to the killed one remains. PointAt also comes
    // through here the first time, when there is nothing to end yet.
    _pointing = Engine::Sequence();
}

void TutorialView::FlipPointer() {
    auto& transform = _pointer->GetTransform();
    // Adds to the present angle, so two calls turn the pointer by 180 degrees and four bring it
    // back.
    transform.SetLocalRotation(transform.LocalRotation() + 90);
}

Engine::RectTransform* TutorialView::Pointer() const { return _pointer.Get(); }
Engine::RectTransform* TutorialView::PointerLine() const { return _pointerLine.Get(); }
Engine::RectTransform* TutorialView::TextBlock() const { return _textBlock.Get(); }
Engine::CanvasGroup* TutorialView::TextBack() const { return _textBack.Get(); }
Engine::Text* TutorialView::TextComponent() const { return _text.Get(); }
bool TutorialView::IsPointing() const { return _pointing.IsActive(); }

}  // namespace Quorvel::UI::Gameplay
