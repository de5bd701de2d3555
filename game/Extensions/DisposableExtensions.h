#pragma once
// AddTo: puts a disposable into a lifetime's composite and returns it, so that a
// subscription is made and scoped in one expression:
//     AddTo(stream.Subscribe(...), this);
// A null disposable or lifetime is an argument error naming it. (The engine's
// Engine::AddTo ties a subscription to a component's destruction instead.)
#include <memory>
#include <stdexcept>

#include "game/Abstract/ILifetime.h"

namespace Quorvel::Extensions {

template <class T>
std::shared_ptr<T> AddTo(std::shared_ptr<T> disposable, Abstract::ILifetime* lifetime) {
    if (!disposable) throw std::invalid_argument("argument 'disposable' is null");
    if (!lifetime) throw std::invalid_argument("argument 'lifetime' is null");
    lifetime->LifetimeDisposable().Add(disposable);
    return disposable;
}

template <class T>
std::shared_ptr<T> AddTo(std::shared_ptr<T> disposable, Abstract::ILifetime& lifetime) {
    return AddTo(std::move(disposable), &lifetime);
}

template <class T, class L>
std::shared_ptr<T> AddTo(std::shared_ptr<T> disposable, const std::shared_ptr<L>& lifetime) {
    return AddTo(std::move(disposable), static_cast<Abstract::ILifetime*>(lifetime.get()));
}

}  // namespace Quorvel::Extensions
