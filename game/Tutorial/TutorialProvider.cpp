/*
 * Creates the level's tutorial on demand and keeps two things for it: a Ref that notices when the
 * component is destroyed, and the shared handle given to callers. The two are set and cleared
 * together in Get. Sharing the handle does not keep the component alive; its scene object decides
 * that.
 */
#include "game/Tutorial/TutorialProvider.h"

#include <stdexcept>

#include "engine/Core/FieldBinder.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/Template.h"
#include "engine/Core/TypeRegistry.h"
#include "engine/Rx/AddTo.h"
#include "game/Data/Entities/Level.h"
#include "game/GameRuntime/CurrentLevel.h"
#include "game/GameRuntime/LevelState.h"
#include "game/Tutorial/Abstract/TutorialBase.h"

ENGINE_REGISTER_ASSET(Quorvel::Tutorial::TutorialProvider)

namespace Quorvel::Tutorial {

using GameRuntime::LevelStatus;

namespace {
// The tutorial as handed out: every call goes through a Ref to the component.
class TutorialHandle final : public Abstract::ITutorial {
public:
    explicit TutorialHandle(Abstract::TutorialBase& tutorial) : _tutorial(tutorial) {}

    void SetView(UI::Gameplay::TutorialView& view) override { _tutorial->SetView(view); }
    Engine::Task<> Run() override { return _tutorial->Run(); }
    Engine::CompositeDisposable& LifetimeDisposable() override { return _tutorial->LifetimeDisposable(); }
    void Reset() override { _tutorial->Reset(); }
    // Returns the component's own reference rather than this handle, so a chained call no longer
    // passes through the Ref.
    ILifetime& AddDisposeCallback(std::function<void()> action) override {
        return _tutorial->AddDisposeCallback(std::move(action));
    }
    Engine::CancellationToken GetLifetimeToken() override { return _tutorial->GetLifetimeToken(); }
    void Dispose() override { _tutorial->Dispose(); }

private:
    Engine::Ref<Abstract::TutorialBase> _tutorial;
};
}  // namespace

void TutorialProvider::BindFields(Engine::FieldBinder& f) {
    f.Field("_currentLevel", _currentLevel);
    f.Field("_levelState", _levelState);
}

std::shared_ptr<Abstract::ITutorial> TutorialProvider::Get() {
    if (!_currentLevel) throw std::logic_error("TutorialProvider '" + Id() + "': _currentLevel is not set");
    const auto* level = _currentLevel->Level();
    // Dropping the cached pair keeps a tutorial of an earlier level from being handed out here;
    // handles that callers still hold are not affected.
    if (!level || !level->Tutorial()) {
        _tutorial.Reset();
        _handle.reset();
        return nullptr;
    }
    // The Ref tests false once the component is destroyed, so the next Get makes a new tutorial
    // and a new handle. An old handle stays bound to the old component.
    if (!_tutorial) {
        // Checked only when a tutorial has to be made, so a level without one works with this
        // field unset.
        if (!_levelState) throw std::logic_error("TutorialProvider '" + Id() + "': _levelState is not set");
        auto* made = Engine::Instantiate<Abstract::TutorialBase>(*level->Tutorial());
        _tutorial = Engine::Ref<Abstract::TutorialBase>(made);
        _handle = std::make_shared<TutorialHandle>(*made);
        // The callback captures this copy, not the member, which may refer to another tutorial by
        // the time the level starts.
        Engine::Ref<Abstract::TutorialBase> tutorial = _tutorial;
        // Run may start before the view exists; GenericTutorial, for one, waits for it. In the
        // other branch First ends the subscription after one match, so a later return to Started
        // does not run the same tutorial twice.
        if (_levelState->GetCurrentStatus() == LevelStatus::Started) {
            made->Run().Forget();
        } else {
            // Ends with the tutorial's object, so a scene that goes before Started
            // never runs it.
            Engine::AddTo(_levelState->State()
                              .AsObservable()
                              .Where([](const LevelStatus& s) { return s == LevelStatus::Started; })
                              .First()
                              .Subscribe([tutorial](const LevelStatus&) {
                                  if (auto* t = tutorial.Get()) t->Run().Forget();
                              }),
                          *made);
        }
    }
    return _handle;
}

}  // namespace Quorvel::Tutorial
