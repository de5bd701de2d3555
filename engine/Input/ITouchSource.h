#pragma once
// Where raw finger events come from: the SDL event pump or a test's script. A source
// is pumped once per frame, at the start of the PlatformEvents phase, and reports
// what happened since the last pump through the TouchInput calls
// FingerDown/FingerMove/FingerUp/FingerCancel.
namespace Engine {

class TouchInput;

class ITouchSource {
public:
    virtual ~ITouchSource() = default;
    virtual void Pump(TouchInput& input) = 0;
};

}  // namespace Engine
