#pragma once
// The state of one operator subscription. Ownership runs from the source down: the
// source (a subject's entry, a scheduled step) owns the sink through its handlers,
// the sink owns its downstream observer, and the disposable handed out refers to the
// sink weakly, so a chain never keeps itself alive.
#include <exception>
#include <memory>
#include <vector>

#include "engine/Rx/Disposable.h"
#include "engine/Rx/Observer.h"

namespace Engine::Detail {

class SinkBase : public std::enable_shared_from_this<SinkBase> {
public:
    virtual ~SinkBase() = default;

    bool IsDone() const { return _done; }

    // An upstream subscription that arrives after the sink ended (a source that
    // delivered and finished during Subscribe) is disposed at once.
    void AddUpstream(Disposable upstream) {
        if (!upstream) return;
        if (_done)
            upstream->Dispose();
        else
            _upstream.push_back(std::move(upstream));
    }

    // Ends the sink: no more deliveries, upstream subscriptions disposed.
    virtual void Dispose() {
        if (_done) return;
        _done = true;
        auto upstream = std::move(_upstream);
        _upstream.clear();
        for (auto& u : upstream) u->Dispose();
    }

    // The disposable handed to the subscriber.
    Disposable MakeHandle() { return std::make_shared<Handle>(weak_from_this()); }

private:
    class Handle final : public IDisposable {
    public:
        explicit Handle(std::weak_ptr<SinkBase> sink) : _sink(std::move(sink)) {}
        void Dispose() override {
            if (auto s = _sink.lock()) s->Dispose();
            _sink.reset();
        }

    private:
        std::weak_ptr<SinkBase> _sink;
    };

    std::vector<Disposable> _upstream;
    bool _done = false;
};

template <class R>
class Sink : public SinkBase {
public:
    explicit Sink(Observer<R> down) : _down(std::move(down)) {}

    void Next(const R& value) {
        if (!IsDone()) _down.OnNext(value);
    }
    // Error path: the subscription ends first, then the error goes down (and, when
    // the subscriber has no error handler, on up into the emitter).
    void Fail(std::exception_ptr error) {
        if (IsDone()) return;
        Dispose();
        _down.OnError(error);
    }
    void Complete() {
        if (IsDone()) return;
        Dispose();
        _down.OnCompleted();
    }

private:
    Observer<R> _down;
};

}  // namespace Engine::Detail
