#pragma once
// The on-screen part of the tutorials, on a canvas of each level scene: a text block,
// a pointer hand with a line that can trail behind it, and the list of buttons a
// button tutorial may point at. It is the only caller of the tutorial provider: when
// created it fetches the level's tutorial and hands itself over, and on a level
// without one it destroys its own object. The tutorials drive it; it does nothing on
// its own.
//
// Positions of the pointer and the line are anchored positions in canvas units: a
// screen point in pixels divided by the canvas scale factor, from the screen's
// lower-left corner. So the pointer and the line sit, anchored at their lower-left
// corner, in a full-screen area of the canvas, and the line grows from its left edge
// (pivot on the left) along its right axis.
//
// Lifetimes: a walk (MovePointer) ends cancelled when its token is cancelled or the
// view is destroyed, leaving the pointer where it stands; the all-cells fade and the
// pointing loop end with the view, so nothing tweens a view that is gone.
//
// The line turns in the screen's plane: its rotation about z is set to the direction
// of the leg, so a leg that doubles back turns it round.
//
// Walks and fades advance at the update point of each frame by the game's frame time;
// the pause flag is not watched.
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Math.h"
#include "engine/Localization/LocalizedString.h"
#include "engine/Tasks/Task.h"
#include "engine/Tweens/Sequence.h"
#include "game/Abstract/BaseProvider.h"

namespace Engine {
class Button;
class Camera;
class Canvas;
class CanvasGroup;
class LocalizedText;
class RectTransform;
class Text;
class Transform;
}  // namespace Engine
namespace Quorvel::Field::Abstract {
class IPositionService;
}
namespace Quorvel::GameRuntime {
class CurrentLevel;
}
namespace Quorvel::Tutorial::Abstract {
class ITutorial;
}

namespace Quorvel::UI::Gameplay {

class TutorialView : public Engine::Component {
public:
    // One button a button tutorial may point at, selected by its tag.
    struct TutorialUIElement {
        std::string Tag;
        Engine::Ref<Engine::Button> Target;
        void BindFields(Engine::FieldBinder& f);
    };

    // How far the text block goes down on a timed level, in canvas units.
    static constexpr float TimedLevelTextDrop = 120;

    TutorialView();
    ~TutorialView() override;

    // Shows the text block bound to the text (hides it for an empty reference); on a
    // timed level lowers the block once per call.
    void SetText(const Engine::LocalizedString& text);
    // Anchored positions of the cells: the first cell's in startPosition, the others'
    // in order in realPositions. An empty list is an argument error.
    void GetPointerPositions(const std::vector<Engine::Vector2Int>& positions, Engine::Vector2& startPosition,
                             std::vector<Engine::Vector2>& realPositions) const;
    // Shows the pointer at the start point and walks it through the points, the line
    // growing behind it leg by leg when displayLine is set.
    Engine::Task<> MovePointer(Engine::Vector2 startPosition, std::vector<Engine::Vector2> positions, bool displayLine,
                               Engine::CancellationToken token);
    void HidePointer();
    // Hides the text block, the tutorial's text or the all-cells notice.
    void HideText();
    // Centres the text block; undoes the timed level's lowering.
    void MoveTextToCenter();
    // Shows the all-cells notice, fading the block in over about half a second.
    void NotifyAllCells();
    // Points at the target with an endless nudge; replaces an earlier pointing loop.
    void PointAt(Engine::Transform& target);
    // Turns the pointer by 90 degrees, for good.
    void FlipPointer();

    const std::vector<TutorialUIElement>& TutorialUIElements() const { return _tutorialUIElements; }

    // For tests and the tutorials' checks.
    Engine::RectTransform* Pointer() const;
    Engine::RectTransform* PointerLine() const;
    Engine::RectTransform* TextBlock() const;
    Engine::CanvasGroup* TextBack() const;
    Engine::Text* TextComponent() const;
    bool IsPointing() const;

    void BindFields(Engine::FieldBinder& f) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Task<> FadeInNotice();
    void StopPointing();

    GameRuntime::CurrentLevel* _currentLevel = nullptr;
    Quorvel::Abstract::BaseProvider<Field::Abstract::IPositionService>* _positionProvider = nullptr;
    Quorvel::Abstract::BaseProvider<Tutorial::Abstract::ITutorial>* _tutorialProvider = nullptr;
    Engine::Ref<Engine::Camera> _camera;
    Engine::Ref<Engine::Canvas> _canvas;
    Engine::Ref<Engine::RectTransform> _textBlock;
    Engine::Ref<Engine::CanvasGroup> _textBack;
    Engine::Ref<Engine::Text> _text;
    Engine::Ref<Engine::RectTransform> _pointer;
    Engine::Ref<Engine::RectTransform> _pointerLine;
    float _pointerMoveSpeed = 0;
    Engine::Ref<Engine::LocalizedText> _localization;
    Engine::LocalizedString _allCellsLoc;
    std::vector<TutorialUIElement> _tutorialUIElements;

    Engine::Sequence _pointing;
};

}  // namespace Quorvel::UI::Gameplay
