#pragma once
// The handle of one console entry: disposing it (or destroying it) removes the
// entry. Move-only. Keep it in whatever owns the action, so that an action bound to
// a component goes away with the component.
#include <cstdint>
#include <memory>

namespace Engine {

namespace Detail {
struct ConsoleState;
}

class ConsoleRegistration {
public:
    ConsoleRegistration() = default;
    ConsoleRegistration(ConsoleRegistration&& o) noexcept { *this = std::move(o); }
    ConsoleRegistration& operator=(ConsoleRegistration&& o) noexcept;
    ConsoleRegistration(const ConsoleRegistration&) = delete;
    ConsoleRegistration& operator=(const ConsoleRegistration&) = delete;
    ~ConsoleRegistration() { Dispose(); }

    // Removes the entry; idempotent. An entry that a later registration of the
    // same name has replaced is already gone, and its handle does nothing.
    void Dispose();
    // Whether the entry is still registered through this handle.
    bool IsRegistered() const;

private:
    friend class Console;
    ConsoleRegistration(std::weak_ptr<Detail::ConsoleState> state, std::uint64_t id) : _state(std::move(state)), _id(id) {}
    std::weak_ptr<Detail::ConsoleState> _state;
    std::uint64_t _id = 0;
};

}  // namespace Engine
