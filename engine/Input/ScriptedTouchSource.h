#pragma once
// A touch source for tests: queue what the fingers do, and the events reach the
// snapshot at the next frame's PlatformEvents phase. Attaches itself to the
// current loop's TouchInput on construction and detaches on destruction.
//
//   ScriptedTouchSource touches;
//   touches.Down(1, {100, 200}); fx.Step();      // Began
//   touches.Move(1, {120, 200}); fx.Step();      // Moved
//   fx.Step();                                   // Stationary
//   touches.Up(1);               fx.Step();      // Ended (still counted)
//   fx.Step();                                   // gone
#include <cstdint>
#include <vector>

#include "engine/Core/Math.h"
#include "engine/Input/ITouchSource.h"

namespace Engine {

class ScriptedTouchSource final : public ITouchSource {
public:
    ScriptedTouchSource();
    ~ScriptedTouchSource() override;
    ScriptedTouchSource(const ScriptedTouchSource&) = delete;
    ScriptedTouchSource& operator=(const ScriptedTouchSource&) = delete;

    void Down(std::int64_t id, Vector2 position);
    void Move(std::int64_t id, Vector2 position);
    // Lifts at the last known position of the finger (or at `position` when given).
    void Up(std::int64_t id);
    void Up(std::int64_t id, Vector2 position);
    void Cancel(std::int64_t id);

    void Pump(TouchInput& input) override;

private:
    enum class Kind { Down, Move, Up, UpAtLast, Cancel };
    struct Event {
        Kind kind;
        std::int64_t id;
        Vector2 position;
    };
    std::vector<Event> _queue;
    bool _attached = false;
};

}  // namespace Engine
