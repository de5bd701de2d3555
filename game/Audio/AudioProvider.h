#pragma once
// Hands out the audio controller: the first Get instantiates the controller's
// template (a persistent object) and caches it; later calls return the same
// service. The service forwards to the controller through a Ref, so a holder that
// outlives the controller gets an error instead of touching freed memory. Should the
// cached controller be gone (a new engine run in tests), the next Get makes another;
// should the template's copy give way to a controller that already lives, that one
// is cached instead.
#include <memory>

#include "engine/Core/Ref.h"
#include "game/Abstract/BaseProvider.h"
#include "game/Audio/Abstract/IAudioService.h"

namespace Engine {
class Template;
}

namespace Quorvel::Audio {

class AudioController;

class AudioProvider : public Quorvel::Abstract::BaseProvider<Abstract::IAudioService> {
public:
    std::shared_ptr<Abstract::IAudioService> Get() override;

    // The controller behind the service, or null before the first Get.
    AudioController* Controller() const { return _controller.Get(); }
    void SetControllerTemplate(Engine::Template* t) { _controllerTemplate = t; }

    void BindFields(Engine::FieldBinder& f) override;

private:
    Engine::Template* _controllerTemplate = nullptr;
    Engine::Ref<AudioController> _controller;
    std::shared_ptr<Abstract::IAudioService> _service;
};

}  // namespace Quorvel::Audio
