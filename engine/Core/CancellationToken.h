#pragma once
// Cancellation lives in Core because every component carries a destroy token.
// Cancel runs the registrations synchronously, in registration order, inside the
// call; a registration made after cancellation runs at once. A default token can
// never be cancelled.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Engine {

class OperationCanceledException : public std::runtime_error {
public:
    OperationCanceledException() : std::runtime_error("the operation was cancelled") {}
};

class CancellationRegistration;

namespace Detail {
struct CancellationState {
    bool cancelled = false;
    std::uint64_t nextId = 1;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> callbacks;
    void Unregister(std::uint64_t id);
};
}  // namespace Detail

class CancellationToken {
public:
    CancellationToken() = default;
    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const { return _state && _state->cancelled; }
    bool CanBeCanceled() const { return _state != nullptr; }
    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested()) throw OperationCanceledException();
    }
    // The registration unregisters when disposed (or destroyed, if kept).
    [[nodiscard]] CancellationRegistration Register(std::function<void()> callback) const;

    bool operator==(const CancellationToken& o) const { return _state == o._state; }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<Detail::CancellationState> s) : _state(std::move(s)) {}
    std::shared_ptr<Detail::CancellationState> _state;
};

// Move-only handle of one registration; Dispose (or destruction) removes it.
class CancellationRegistration {
public:
    CancellationRegistration() = default;
    CancellationRegistration(CancellationRegistration&& o) noexcept { *this = std::move(o); }
    CancellationRegistration& operator=(CancellationRegistration&& o) noexcept;
    CancellationRegistration(const CancellationRegistration&) = delete;
    CancellationRegistration& operator=(const CancellationRegistration&) = delete;
    ~CancellationRegistration() { Dispose(); }
    void Dispose();
    // Keeps the callback registered for the token's whole life.
    void Release() { _state.reset(); }

private:
    friend class CancellationToken;
    CancellationRegistration(std::weak_ptr<Detail::CancellationState> s, std::uint64_t id) : _state(std::move(s)), _id(id) {}
    std::weak_ptr<Detail::CancellationState> _state;
    std::uint64_t _id = 0;
};

class CancellationTokenSource {
public:
    CancellationTokenSource() : _state(std::make_shared<Detail::CancellationState>()) {}
    CancellationToken Token() const { return CancellationToken(_state); }
    bool IsCancellationRequested() const { return _state->cancelled; }
    // Idempotent. Every registration runs; the first exception one of them threw is
    // rethrown afterwards.
    void Cancel();
    // A source that is cancelled when either of the tokens is.
    static std::shared_ptr<CancellationTokenSource> CreateLinked(const CancellationToken& a, const CancellationToken& b);

private:
    std::shared_ptr<Detail::CancellationState> _state;
    std::vector<CancellationRegistration> _links;
};

}  // namespace Engine
