#pragma once
// Moves an animal's body while it runs home: a bob up and down (local position) and
// a rock about z (local rotation). Sits on a child of the animal view (the body), so
// that the run home can move the view itself. Both routines wait in seconds of game
// time and go on through a pause of the game; they end when the component is
// disabled or destroyed.
//
// The rock follows the usual quaternion trick: each step adds to or takes from the z
// part of the rotation (x = y = 0), which is then read back as an angle.
#include "engine/Core/CancellationToken.h"
#include "engine/Core/Component.h"
#include "engine/Core/Math.h"
#include "engine/Tasks/Task.h"

namespace Quorvel::Field {

class AnimalRun : public Engine::Component {
public:
    // Starts the bob and the rock (each when switched on); only while enabled.
    void Run();
    void SetSpeed(float speed) { _speedModifier = speed; }
    float SpeedModifier() const { return _speedModifier; }
    bool IsRunning() const { return _routines != nullptr; }

    void BindFields(Engine::FieldBinder& f) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::Task<> Bob(Engine::CancellationToken token);
    Engine::Task<> Rock(Engine::CancellationToken token);
    void StopRoutines();

    bool _running = true;
    float _timeStepUp = 0.025f;
    float _timeStepDown = 0.0375f;
    float _countStepUp = 4;
    float _countStepDown = 4;
    float _stepDistance = 0.0325f;
    bool _rotating = true;
    float _timeRotate = 0.03f;
    int _countStepRotate = 4;
    float _stepDistanceRotate = 0.008f;
    Engine::Vector3 _initialPosition;
    float _speedModifier = 1;

    std::unique_ptr<Engine::CancellationTokenSource> _routines;
};

}  // namespace Quorvel::Field
