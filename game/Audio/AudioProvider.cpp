/*
 * Creates the audio controller on demand and wraps it in a service that holds only a checked
 * reference to it. Get reuses the cached pair while the controller lives and otherwise builds both
 * anew, settling on whichever controller has registered itself as the live one.
 */
#include "game/Audio/AudioProvider.h"

#include <stdexcept>

#include "engine/Core/FieldBinder.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/Template.h"
#include "engine/Core/TypeRegistry.h"
#include "game/Audio/AudioController.h"

namespace Quorvel::Audio {

ENGINE_REGISTER_ASSET_AS(Quorvel::Audio::AudioProvider, "AudioProvider")

namespace {
// The service as handed out: a checked path to the controller component.
class ControllerService final : public Abstract::IAudioService {
public:
    explicit ControllerService(AudioController& controller) : _controller(controller) {}
    Engine::Task<> CrossFadeOverlay(float duration, Engine::CancellationToken token) override {
        return _controller->CrossFadeOverlay(duration, token);
    }
    Engine::Task<> CrossFadeBgm(float duration, Engine::CancellationToken token) override {
        return _controller->CrossFadeBgm(duration, token);
    }

private:
    Engine::Ref<AudioController> _controller;
};
}  // namespace

void AudioProvider::BindFields(Engine::FieldBinder& f) { f.Field("_controllerTemplate", _controllerTemplate); }

std::shared_ptr<Abstract::IAudioService> AudioProvider::Get() {
    // Both are needed: the service object outlives a destroyed controller, so its presence alone
    // proves nothing.
    if (_controller && _service) return _service;
    if (!_controllerTemplate) throw std::logic_error("AudioProvider '" + Id() + "': _controllerTemplate is not set");
    AudioController* made = Engine::Instantiate<AudioController>(*_controllerTemplate);
    AudioController* live = AudioController::Instance();
    // If another controller was registered first, the new copy has given way in Awake and must not
    // be used; made serves only when no controller is registered.
    AudioController& controller = live ? *live : *made;
    _controller = Engine::Ref<AudioController>(&controller);
    // Services handed out earlier keep their reference to the old controller, so holders must call
    // Get again to reach the new one.
    _service = std::make_shared<ControllerService>(controller);
    return _service;
}

}  // namespace Quorvel::Audio
