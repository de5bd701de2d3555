#pragma once
// Stream sources and combinators.
//
// Timers run on the frame scheduler's wait update point (phase 5). Interval(p) ticks
// 0, 1, 2… at p, 2p, 3p… after the subscription, on game time (IntervalRealtime: real
// time); a frame that passes several deadlines delivers each of them in that frame.
// A tick is never delivered in the frame in which the subscription was made. A
// period of 0 (or less) ticks once per frame. EveryUpdate delivers at every wait
// update point after the subscription (one that is running does not count).
#include <chrono>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/Rx/Detail/Sink.h"
#include "engine/Rx/FrameScheduler.h"
#include "engine/Rx/Observable.h"

namespace Engine::Observables {

template <class T>
Observable<T> Create(std::function<Disposable(Observer<T>)> subscribe) {
    return Observable<T>(std::move(subscribe));
}

template <class T>
Observable<T> Return(T value) {
    return Observable<T>([value](Observer<T> o) {
        o.OnNext(value);
        o.OnCompleted();
        return EmptyDisposable();
    });
}

template <class T>
Observable<T> Empty() {
    return Observable<T>([](Observer<T> o) {
        o.OnCompleted();
        return EmptyDisposable();
    });
}

template <class T>
Observable<T> Never() {
    return Observable<T>();
}

template <class T>
Observable<T> Throw(std::exception_ptr error) {
    return Observable<T>([error](Observer<T> o) {
        o.OnError(error);
        return EmptyDisposable();
    });
}

namespace Detail {
// A periodic source: `period` seconds, realtime or game time, `repeat` false for a
// one-shot timer (which completes after its tick).
Observable<long> Periodic(double period, bool realtime, bool repeat);
}  // namespace Detail

inline Observable<long> Interval(double seconds) { return Detail::Periodic(seconds, false, true); }
inline Observable<long> IntervalRealtime(double seconds) { return Detail::Periodic(seconds, true, true); }
inline Observable<long> Interval(std::chrono::milliseconds span) { return Interval(span.count() / 1000.0); }
inline Observable<long> IntervalRealtime(std::chrono::milliseconds span) { return IntervalRealtime(span.count() / 1000.0); }
// One tick (0) after `seconds` of game time, then completion.
inline Observable<long> Timer(double seconds) { return Detail::Periodic(seconds, false, false); }
inline Observable<long> Timer(std::chrono::milliseconds span) { return Timer(span.count() / 1000.0); }

Observable<Unit> EveryUpdate();

// Every value of every source, as it comes; completes when all sources have.
template <class T>
Observable<T> Merge(std::vector<Observable<T>> sources) {
    return Observable<T>([sources](Observer<T> down) -> Disposable {
        auto sink = std::make_shared<Engine::Detail::Sink<T>>(std::move(down));
        auto open = std::make_shared<std::size_t>(sources.size());
        if (sources.empty()) {
            sink->Complete();
            return sink->MakeHandle();
        }
        for (auto& source : sources) {
            if (sink->IsDone()) break;
            sink->AddUpstream(source.Subscribe(Observer<T>{
                [sink](const T& v) { sink->Next(v); }, [sink](std::exception_ptr e) { sink->Fail(e); },
                [sink, open] {
                    if (--*open == 0) sink->Complete();
                }}));
        }
        return sink->MakeHandle();
    });
}

template <class T, class... More>
    requires(std::is_same_v<Observable<T>, More> && ...)
Observable<T> Merge(Observable<T> first, More... more) {
    return Merge(std::vector<Observable<T>>{std::move(first), std::move(more)...});
}

namespace Detail {
// The latest value of each source; once every source has one, each new value of any
// source delivers selector(latest…). Completes when all sources have completed; an
// error of any source, or of the selector, ends it.
template <class Selector, class... Ts>
auto CombineLatestImpl(Selector selector, Observable<Ts>... sources) {
    using R = std::decay_t<std::invoke_result_t<Selector&, const Ts&...>>;
    return Observable<R>([selector, sources...](Observer<R> down) mutable -> Disposable {
        struct State {
            std::tuple<std::optional<Ts>...> latest;
            std::size_t open = sizeof...(Ts);
        };
        auto sink = std::make_shared<Engine::Detail::Sink<R>>(std::move(down));
        auto state = std::make_shared<State>();
        auto emit = [sink, state, selector]() mutable {
            bool ready = std::apply([](auto&... v) { return (v.has_value() && ...); }, state->latest);
            if (!ready || sink->IsDone()) return;
            std::optional<R> result;
            try {
                result.emplace(std::apply([&](auto&... v) { return selector(*v...); }, state->latest));
            } catch (...) {
                sink->Fail(std::current_exception());
                return;
            }
            sink->Next(*result);
        };
        auto subscribeOne = [&]<std::size_t I>(std::integral_constant<std::size_t, I>, auto& source) {
            using V = typename std::decay_t<decltype(source)>::ValueType;
            if (sink->IsDone()) return;
            sink->AddUpstream(source.Subscribe(Observer<V>{
                [state, emit](const V& v) mutable {
                    std::get<I>(state->latest) = v;
                    emit();
                },
                [sink](std::exception_ptr e) { sink->Fail(e); },
                [sink, state] {
                    if (--state->open == 0) sink->Complete();
                }}));
        };
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            auto all = std::tie(sources...);
            (subscribeOne(std::integral_constant<std::size_t, I>{}, std::get<I>(all)), ...);
        }(std::index_sequence_for<Ts...>{});
        return sink->MakeHandle();
    });
}
}  // namespace Detail

template <class A, class B, class F>
auto CombineLatest(Observable<A> a, Observable<B> b, F selector) {
    return Detail::CombineLatestImpl(std::move(selector), std::move(a), std::move(b));
}

template <class A, class B, class C, class F>
auto CombineLatest(Observable<A> a, Observable<B> b, Observable<C> c, F selector) {
    return Detail::CombineLatestImpl(std::move(selector), std::move(a), std::move(b), std::move(c));
}

}  // namespace Engine::Observables
