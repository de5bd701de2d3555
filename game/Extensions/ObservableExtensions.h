#pragma once
// DoWhen: a side-effect operator that, for each element, calls the test once, then
// exactly one of the two actions, then passes the element on unchanged. Nothing runs
// until the result is subscribed; each subscription runs the test and actions for
// itself. An exception from the test or an action (a missing action included) goes
// down the error path. Users subscribe with an empty handler and scope that.
#include <functional>

#include "engine/Rx/Observable.h"

namespace Quorvel::Extensions {

template <class T>
Engine::Observable<T> DoWhen(const Engine::Observable<T>& source, std::function<bool(const T&)> test,
                             std::function<void(const T&)> onPass, std::function<void(const T&)> onFail) {
    return source.Do([test = std::move(test), onPass = std::move(onPass), onFail = std::move(onFail)](const T& value) {
        if (test(value))
            onPass(value);
        else
            onFail(value);
    });
}

// Elements that fail the test only pass on.
template <class T>
Engine::Observable<T> DoWhen(const Engine::Observable<T>& source, std::function<bool(const T&)> test,
                             std::function<void(const T&)> onPass) {
    return source.Do([test = std::move(test), onPass = std::move(onPass)](const T& value) {
        if (test(value)) onPass(value);
    });
}

}  // namespace Quorvel::Extensions
