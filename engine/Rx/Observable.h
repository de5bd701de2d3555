#pragma once
// Observable<T>: a cheap value handle onto a subscribe function. Delivery is
// synchronous, inside the call that raises it. Operators follow one error rule: an
// exception thrown by an operator's function ends that subscription (its upstream is
// disposed) and goes down the error path; a subscriber without an error handler
// rethrows it into the emitter. Exceptions thrown by a subscriber's own handler go
// straight up into the emitter and leave the subscription in place.
//
// Time-based operators (Delay here; Interval, Timer and EveryUpdate in Observables.h)
// deliver at the wait update point (phase 5) of a later frame, on game time.
#include <chrono>
#include <concepts>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Core/FrameLoop.h"
#include "engine/Rx/Detail/Sink.h"
#include "engine/Rx/Disposable.h"
#include "engine/Rx/FrameScheduler.h"
#include "engine/Rx/Observer.h"
#include "engine/Rx/Unit.h"

namespace Engine {

template <class T>
class Observable {
public:
    using ValueType = T;
    using SubscribeFunction = std::function<Disposable(Observer<T>)>;

    // An observable that never delivers anything.
    Observable() = default;
    explicit Observable(SubscribeFunction subscribe)
        : _subscribe(std::make_shared<const SubscribeFunction>(std::move(subscribe))) {}

    [[nodiscard]] Disposable Subscribe(Observer<T> observer) const {
        if (!_subscribe) return EmptyDisposable();
        auto d = (*_subscribe)(std::move(observer));
        return d ? d : EmptyDisposable();
    }

    [[nodiscard]] Disposable Subscribe(std::function<void(const T&)> onNext, std::function<void(std::exception_ptr)> onError = {},
                         std::function<void()> onCompleted = {}) const {
        return Subscribe(Observer<T>{std::move(onNext), std::move(onError), std::move(onCompleted)});
    }

    // For streams whose values carry nothing of interest (Unit streams).
    template <class F>
        requires(std::invocable<F&> && !std::invocable<F&, const T&>)
    [[nodiscard]] Disposable Subscribe(F onNext) const {
        return Subscribe(Observer<T>{[f = std::move(onNext)](const T&) mutable { f(); }, {}, {}});
    }

    Observable<T> Where(std::function<bool(const T&)> predicate) const {
        return Lift<T>([predicate](auto& sink, const T& v) {
            if (predicate(v)) sink.Next(v);
        });
    }

    template <class F>
    auto Select(F selector) const {
        using R = std::decay_t<std::invoke_result_t<F&, const T&>>;
        return Lift<R>([selector = std::move(selector)](auto& sink, const T& v) mutable { sink.Next(selector(v)); });
    }

    Observable<T> Do(std::function<void(const T&)> action) const {
        return Lift<T>([action](auto& sink, const T& v) {
            action(v);
            sink.Next(v);
        });
    }

    Observable<Unit> AsUnitObservable() const {
        return Lift<Unit>([](auto& sink, const T&) { sink.Next(Unit{}); });
    }

    Observable<T> Skip(int count) const {
        auto src = *this;
        return Observable<T>([src, count](Observer<T> down) -> Disposable {
            auto sink = std::make_shared<Detail::Sink<T>>(std::move(down));
            auto remaining = std::make_shared<int>(count);
            sink->AddUpstream(src.Subscribe(Observer<T>{
                [sink, remaining](const T& v) {
                    if (*remaining > 0) {
                        --*remaining;
                        return;
                    }
                    sink->Next(v);
                },
                [sink](std::exception_ptr e) { sink->Fail(e); }, [sink] { sink->Complete(); }}));
            return sink->MakeHandle();
        });
    }

    // Passes the first `count` values, then completes and ends the upstream subscription.
    Observable<T> Take(int count) const {
        auto src = *this;
        return Observable<T>([src, count](Observer<T> down) -> Disposable {
            auto sink = std::make_shared<Detail::Sink<T>>(std::move(down));
            if (count <= 0) {
                sink->Complete();
                return sink->MakeHandle();
            }
            auto remaining = std::make_shared<int>(count);
            sink->AddUpstream(src.Subscribe(Observer<T>{
                [sink, remaining](const T& v) {
                    if (sink->IsDone()) return;
                    --*remaining;
                    sink->Next(v);
                    if (*remaining <= 0) sink->Complete();
                },
                [sink](std::exception_ptr e) { sink->Fail(e); }, [sink] { sink->Complete(); }}));
            return sink->MakeHandle();
        });
    }

    // The first value, then completion; a source that completes empty is an error
    // (std::out_of_range "sequence contains no elements").
    Observable<T> First() const {
        auto src = *this;
        return Observable<T>([src](Observer<T> down) -> Disposable {
            auto sink = std::make_shared<Detail::Sink<T>>(std::move(down));
            sink->AddUpstream(src.Subscribe(Observer<T>{
                [sink](const T& v) {
                    if (sink->IsDone()) return;
                    sink->Next(v);
                    sink->Complete();
                },
                [sink](std::exception_ptr e) { sink->Fail(e); },
                [sink] { sink->Fail(std::make_exception_ptr(std::out_of_range("sequence contains no elements"))); }}));
            return sink->MakeHandle();
        });
    }

    // The first value that passes the test.
    Observable<T> First(std::function<bool(const T&)> predicate) const { return Where(std::move(predicate)).First(); }

    Observable<T> DistinctUntilChanged() const {
        auto src = *this;
        return Observable<T>([src](Observer<T> down) -> Disposable {
            auto sink = std::make_shared<Detail::Sink<T>>(std::move(down));
            auto last = std::make_shared<std::optional<T>>();
            sink->AddUpstream(src.Subscribe(Observer<T>{
                [sink, last](const T& v) {
                    bool same;
                    try {
                        same = last->has_value() && **last == v;
                    } catch (...) {
                        sink->Fail(std::current_exception());
                        return;
                    }
                    if (same) return;
                    *last = v;
                    sink->Next(v);
                },
                [sink](std::exception_ptr e) { sink->Fail(e); }, [sink] { sink->Complete(); }}));
            return sink->MakeHandle();
        });
    }

    // Groups of `count` values; a partial group is delivered when the source completes.
    Observable<std::vector<T>> Buffer(int count) const {
        if (count <= 0) throw std::invalid_argument("count");
        auto src = *this;
        return Observable<std::vector<T>>([src, count](Observer<std::vector<T>> down) -> Disposable {
            auto sink = std::make_shared<Detail::Sink<std::vector<T>>>(std::move(down));
            auto buffer = std::make_shared<std::vector<T>>();
            sink->AddUpstream(src.Subscribe(Observer<T>{
                [sink, buffer, count](const T& v) {
                    buffer->push_back(v);
                    if (static_cast<int>(buffer->size()) >= count) {
                        auto full = std::move(*buffer);
                        buffer->clear();
                        sink->Next(full);
                    }
                },
                [sink](std::exception_ptr e) { sink->Fail(e); },
                [sink, buffer] {
                    if (!buffer->empty()) {
                        auto rest = std::move(*buffer);
                        buffer->clear();
                        sink->Next(rest);
                    }
                    sink->Complete();
                }}));
            return sink->MakeHandle();
        });
    }

    // Shifts values (and completion) by `seconds` of game time; each is delivered at
    // the wait update point of the first later frame at which it is due. Errors pass
    // at once and drop what is still pending.
    Observable<T> Delay(double seconds) const {
        if (seconds < 0) throw std::invalid_argument("seconds");
        auto src = *this;
        return Observable<T>([src, seconds](Observer<T> down) -> Disposable {
            auto& scheduler = FrameScheduler::Current();
            auto sink = std::make_shared<DelaySink>(std::move(down), scheduler.Loop(), seconds);
            std::weak_ptr<DelaySink> weak = sink;
            sink->step = scheduler.Schedule(WaitPoint::WaitUpdate, [sink] { return sink->Pump(); });
            sink->AddUpstream(src.Subscribe(Observer<T>{
                [weak](const T& v) {
                    if (auto s = weak.lock()) s->Enqueue(v);
                },
                [weak](std::exception_ptr e) {
                    if (auto s = weak.lock()) s->Fail(e);
                },
                [weak] {
                    if (auto s = weak.lock()) s->Enqueue(std::nullopt);
                }}));
            return sink->MakeHandle();
        });
    }

    template <class Rep, class Period>
    Observable<T> Delay(std::chrono::duration<Rep, Period> span) const {
        return Delay(std::chrono::duration<double>(span).count());
    }

    // Internal: builds a one-to-one operator whose body may throw (error path).
    template <class R, class Body>
    Observable<R> Lift(Body body) const {
        auto src = *this;
        return Observable<R>([src, body](Observer<R> down) mutable -> Disposable {
            auto sink = std::make_shared<Detail::Sink<R>>(std::move(down));
            sink->AddUpstream(src.Subscribe(Observer<T>{
                [sink, body](const T& v) mutable {
                    if (sink->IsDone()) return;
                    // Only the operator's own function is guarded: what the subscriber
                    // throws from inside Next passes up unchanged.
                    std::exception_ptr failure;
                    bool deliveredOrSkipped = false;
                    try {
                        RunBody(body, *sink, v, deliveredOrSkipped);
                    } catch (...) {
                        if (deliveredOrSkipped) throw;
                        failure = std::current_exception();
                    }
                    if (failure) sink->Fail(failure);
                },
                [sink](std::exception_ptr e) { sink->Fail(e); }, [sink] { sink->Complete(); }}));
            return sink->MakeHandle();
        });
    }

private:
    // Tells the guard in Lift whether an exception came from downstream.
    template <class R>
    struct GuardedSink {
        Detail::Sink<R>& sink;
        bool& passedDown;
        void Next(const R& value) {
            passedDown = true;
            sink.Next(value);
        }
    };
    template <class Body, class R>
    static void RunBody(Body& body, Detail::Sink<R>& sink, const T& v, bool& passedDown) {
        GuardedSink<R> guarded{sink, passedDown};
        body(guarded, v);
    }

    class DelaySink : public Detail::Sink<T> {
    public:
        DelaySink(Observer<T> down, FrameLoop& loop, double seconds)
            : Detail::Sink<T>(std::move(down)), _loop(loop), _seconds(seconds) {}
        void Enqueue(std::optional<T> value) {
            if (this->IsDone()) return;
            _queue.push_back({std::move(value), _loop.Time() + _seconds, _loop.FrameCount(), _loop.InFrame()});
        }
        // Runs at every wait update point; true ends the step.
        bool Pump() {
            while (!this->IsDone() && !_queue.empty()) {
                auto& front = _queue.front();
                bool laterFrame = !front.inFrame || _loop.FrameCount() > front.frame;
                if (!laterFrame || _loop.Time() + FrameScheduler::TimeEpsilon < front.due) break;
                auto item = std::move(_queue.front());
                _queue.pop_front();
                if (item.value)
                    this->Next(*item.value);
                else
                    this->Complete();
            }
            return this->IsDone();
        }
        void Dispose() override {
            Detail::Sink<T>::Dispose();
            step.Cancel();
            _queue.clear();
        }
        FrameScheduler::Handle step;

    private:
        struct Pending {
            std::optional<T> value;
            double due;
            std::int64_t frame;
            bool inFrame;
        };
        FrameLoop& _loop;
        double _seconds;
        std::deque<Pending> _queue;
    };

    std::shared_ptr<const SubscribeFunction> _subscribe;
};

}  // namespace Engine
