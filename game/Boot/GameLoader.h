#pragma once
// The boot, in the start scene. When created it sets the target frame rate to 60,
// keeps the start scene's event-system object across scene loads and brings up the
// audio service (the music plays from then on). On its first frame it starts the
// loading sequence, which nobody awaits:
//   1. consent: unless "AcceptedPolicy" is true, wait the loader delay, show the
//      policy screen, wait for the next click of its accept button, send
//      "licenceButton", write "AcceptedPolicy" true and save;
//   2. wait the loader delay again;
//   3. "Level" not 0: continue the saved progression; 0: start a new one.
// The loader overlay covers all of it until the level starts. Closing the app while
// the policy is up leaves "AcceptedPolicy" unset, so the next launch asks again.
//
// The delays are game time, _loaderDelay seconds as whole milliseconds (half to
// even), and cannot be cancelled. The sequence holds no pointer to this component:
// it keeps the run-long services and assets it needs, so a start scene unloaded
// under it leaves nothing dangling. An exception from the sequence (from Continue or
// StartNew among others) ends it and is written to the debug log as an error with
// its message. Without an analytics controller "licenceButton" is not sent (a logged
// error) and the consent is still written and saved.
//
// _loaderDelay is allowed from 0 to 3 s; a value outside is clamped (logged).
#include <memory>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Tasks/Task.h"
#include "game/Abstract/BaseProvider.h"
#include "game/Audio/Abstract/IAudioService.h"
#include "game/Save/Abstract/ISaveService.h"
#include "game/UI/Overlays/Abstract/IOverlayService.h"

namespace Engine {
class SceneObject;
}
namespace Quorvel::GameRuntime {
class LevelProgression;
}

namespace Quorvel::Boot {

class GameLoader : public Engine::Component {
public:
    static constexpr const char* AcceptedPolicyKey = "AcceptedPolicy";
    static constexpr const char* LevelKey = "Level";
    static constexpr float MaxLoaderDelay = 3.f;

    void BindFields(Engine::FieldBinder& f) override;
    // Seconds, as set in the scene and clamped (the start-up bench subtracts it).
    float LoaderDelay() const;

protected:
    void Awake() override;
    void Start() override;

private:
    void InitializeServices();

    Quorvel::Abstract::BaseProvider<Save::Abstract::ISaveService>* _saveProvider = nullptr;
    Quorvel::Abstract::BaseProvider<UI::Overlays::Abstract::IOverlayService>* _overlayProvider = nullptr;
    GameRuntime::LevelProgression* _levelProgression = nullptr;
    Engine::Ref<Engine::SceneObject> _eventSystem;
    Quorvel::Abstract::BaseProvider<Audio::Abstract::IAudioService>* _audioProvider = nullptr;
    float _loaderDelay = 0.5f;
};

}  // namespace Quorvel::Boot
