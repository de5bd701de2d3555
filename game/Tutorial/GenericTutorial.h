#pragma once
// The path tutorial: shows its text and walks the view's pointer along the expected
// path of one listed animal kind after another until the player has drawn them, and
// ends itself when the level is passed.
//
// Run waits for the view, then listens, tied to the tutorial's lifetime, to the
// level's path changes and completions of the listed kinds. Its guidance loop waits
// _delay, picks the first listed kind whose path is not complete (or, when all are,
// the first whose path is not the expected one), and walks the pointer over that
// kind's cells cycle after cycle until a completion of that kind stops it. At the
// first Passed it sends "tutorCompleted" (when asked to), hides the pointer and the
// text (or the all-cells notice), cancels its work and destroys its own object at the
// end of the frame; the view stays.
//
// Cancellation: _cts ends the whole guidance (at Passed and on disposal), _ctsInner
// one pointer cycle (by a completion, at Passed and on disposal); each choice makes a
// fresh inner source. Disposal cancels both before the lifetime's subscriptions end,
// so no wait outlives the component. Waits count game time; the pause flag is not
// watched.
#include <memory>
#include <utility>
#include <vector>

#include "engine/Core/CancellationToken.h"
#include "engine/Localization/LocalizedString.h"
#include "game/Data/Entities/AnimalPath.h"
#include "game/Tutorial/Abstract/TutorialBase.h"

namespace Quorvel::Data::Entities {
class Animal;
}
namespace Quorvel::Field {
class BuildingPath;
}
namespace Quorvel::GameRuntime {
class LevelState;
}

namespace Quorvel::Tutorial {

class GenericTutorial : public Abstract::TutorialBase {
public:
    // Complete: the drawn path joins all the kind's animals to its home. Correct: it
    // holds exactly the expected cells.
    struct PathFlags {
        bool Complete = false;
        bool Correct = false;
        bool operator==(const PathFlags&) const = default;
    };

    GenericTutorial();
    ~GenericTutorial() override;

    void SetView(UI::Gameplay::TutorialView& view) override;
    Engine::Task<> Run() override;
    void Dispose() override;

    // Sends "tutorCompleted" when _sendAnalytics is set.
    void SendAnalytics();

    // For tests: the listed kinds in order with their flags, and the kind shown last.
    const std::vector<std::pair<const Data::Entities::Animal*, PathFlags>>& CompletedPaths() const {
        return _completedPath;
    }
    const Data::Entities::Animal* CurrentAnimal() const { return _currentAnimal; }

    void BindFields(Engine::FieldBinder& f) override;

private:
    Engine::Task<> CheckPath();
    void CheckCompletion(const Data::Entities::Animal* animal, const Field::BuildingPath& path);
    void StopPointer(const Data::Entities::Animal* animal, const Field::BuildingPath& buildingPath);
    void End();
    PathFlags* Flags(const Data::Entities::Animal* animal);
    const std::vector<Engine::Vector2Int>* ExpectedCells(const Data::Entities::Animal* animal) const;
    void CancelSources();

    Engine::LocalizedString _localizedText;
    GameRuntime::LevelState* _levelState = nullptr;
    float _delay = 0;
    float _repeatDelay = 0;
    float _pointerWaitTime = 0;
    bool _notifyAllCells = false;
    bool _sendAnalytics = false;
    bool _drawLine = false;
    bool _pointerIgnoresWrongPath = false;
    std::vector<Data::Entities::AnimalPath> _paths;

    Engine::Ref<UI::Gameplay::TutorialView> _view;
    std::unique_ptr<Engine::CancellationTokenSource> _cts;
    std::unique_ptr<Engine::CancellationTokenSource> _ctsInner;
    std::vector<std::pair<const Data::Entities::Animal*, PathFlags>> _completedPath;
    const Data::Entities::Animal* _currentAnimal = nullptr;
};

}  // namespace Quorvel::Tutorial
