#pragma once
// The root of an emoji template: an emoji pops up above an animal and removes itself
// after _lifetime seconds of game time (0: it stays until cleared).
#include "engine/Core/Component.h"
#include "engine/Tasks/Task.h"

namespace Quorvel::Field {

class EmojiView : public Engine::Component {
public:
    float LifetimeSeconds() const { return _lifetime; }
    void BindFields(Engine::FieldBinder& f) override;

protected:
    void Start() override;

private:
    Engine::Task<> RemoveLater();

    float _lifetime = 2.f;
    float _popDuration = 0.2f;
};

}  // namespace Quorvel::Field
