#pragma once
// Shared storage of a subject's subscribers. Subscriptions refer to it weakly, so
// they can be disposed after the owner is gone, and nothing here owns a subscriber's
// disposable (no cycles). Emission works on a snapshot of the list (copy on write);
// an entry disposed during an emission is skipped if it has not been reached yet.
#include <exception>
#include <memory>
#include <vector>

#include "engine/Rx/Disposable.h"
#include "engine/Rx/Observer.h"

namespace Engine::Detail {

template <class T>
class SubjectCore : public std::enable_shared_from_this<SubjectCore<T>> {
public:
    struct Entry {
        Observer<T> observer;
        bool live = true;
    };
    using List = std::vector<std::shared_ptr<Entry>>;

    // Adds the observer; after completion or error it is told at once instead. Once
    // the owner is gone nothing can be emitted any more, so the observer is not kept.
    std::shared_ptr<Entry> Add(Observer<T> observer, Disposable& subscription) {
        if (_ownerGone && !_stopped) {
            subscription = EmptyDisposable();
            return nullptr;
        }
        if (_stopped) {
            subscription = EmptyDisposable();
            if (_error)
                observer.OnError(_error);
            else
                observer.OnCompleted();
            return nullptr;
        }
        auto entry = std::make_shared<Entry>(Entry{std::move(observer), true});
        auto list = std::make_shared<List>(_entries ? *_entries : List{});
        list->push_back(entry);
        _entries = std::move(list);
        subscription = std::make_shared<Subscription>(this->weak_from_this(), entry);
        return entry;
    }

    void Remove(const std::shared_ptr<Entry>& entry) {
        entry->live = false;
        if (!_entries) return;
        auto list = std::make_shared<List>();
        list->reserve(_entries->size());
        for (auto& e : *_entries)
            if (e != entry) list->push_back(e);
        _entries = list->empty() ? nullptr : std::move(list);
    }

    void OnNext(const T& value) {
        if (_stopped || !_entries) return;
        auto self = this->shared_from_this();  // a handler may destroy the owner
        auto snapshot = _entries;              // keeps every entry alive while it runs
        for (auto& e : *snapshot)
            if (e->live) e->observer.OnNext(value);
    }

    void OnError(std::exception_ptr error) {
        if (_stopped) return;
        auto self = this->shared_from_this();
        _stopped = true;
        _error = error;
        auto snapshot = std::move(_entries);
        _entries.reset();
        if (!snapshot) return;
        for (auto& e : *snapshot) e->live = false;
        for (auto& e : *snapshot) e->observer.OnError(error);
    }

    void OnCompleted() {
        if (_stopped) return;
        auto self = this->shared_from_this();
        _stopped = true;
        auto snapshot = std::move(_entries);
        _entries.reset();
        if (!snapshot) return;
        for (auto& e : *snapshot) e->live = false;
        for (auto& e : *snapshot) e->observer.OnCompleted();
    }

    // The owning subject or property is destroyed: nothing can be emitted any more, so
    // the subscribers are let go (silently: no completion runs in a destructor). This
    // also frees waits that would otherwise keep themselves alive through the storage.
    void OwnerGone() {
        _ownerGone = true;
        auto entries = std::move(_entries);
        _entries.reset();
        if (entries)
            for (auto& e : *entries) e->live = false;
    }
    bool IsOwnerGone() const { return _ownerGone; }

    bool HasObservers() const { return _entries && !_entries->empty(); }
    std::size_t ObserverCount() const { return _entries ? _entries->size() : 0; }
    bool IsStopped() const { return _stopped; }

private:
    class Subscription final : public IDisposable {
    public:
        Subscription(std::weak_ptr<SubjectCore> core, std::weak_ptr<Entry> entry)
            : _core(std::move(core)), _entry(std::move(entry)) {}
        void Dispose() override {
            auto entry = _entry.lock();
            _entry.reset();
            if (!entry) return;
            if (auto core = _core.lock())
                core->Remove(entry);
            else
                entry->live = false;
        }

    private:
        std::weak_ptr<SubjectCore> _core;
        std::weak_ptr<Entry> _entry;
    };

    std::shared_ptr<const List> _entries;
    bool _stopped = false;
    bool _ownerGone = false;
    std::exception_ptr _error;
};

}  // namespace Engine::Detail
