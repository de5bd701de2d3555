/*
 * Gives the pause, defeat and victory tests hand-driven audio, overlays and boosters. Game code
 * reaches a fake through the interface its Provider returns, while a test reaches the same object
 * through the provider's public service member and reads or changes its fields. Audio records a
 * requested fade and returns a task that stays pending; when the test ends it, the waiting screen
 * code goes on inside that call. Audio and Overlays can also append to one log owned by the test,
 * which must outlive both.
 */
#pragma once
// Stand-ins for the services the screens talk to, each with a provider asset of its
// own, so that a test decides what the booster counts, the overlay flag and the
// audio fades do and when.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Rx/ReactiveProperty.h"
#include "engine/Tasks/Task.h"
#include "engine/Tasks/TaskCompletionSource.h"
#include "game/Abstract/BaseProvider.h"
#include "game/Abstract/Lifetime.h"
#include "game/Audio/Abstract/IAudioService.h"
#include "game/Boosters/Abstract/IBoostersService.h"
#include "game/UI/Overlays/Abstract/IOverlayService.h"

namespace ScreenFakes {

using Quorvel::Boosters::BoosterType;

// A gift is added to the count at once and also kept in gifts until it is collected: 3 hints plus
// a gift of 2 give a count of 5 with 2 still pending.
class Boosters final : public Quorvel::Abstract::Lifetime, public Quorvel::Boosters::Abstract::IBoostersService {
public:
    // Hint alone has a counter from the start; AddBooster looks counters up with at(), which
    // throws std::out_of_range for a type without one.
    Boosters() { counts[BoosterType::Hint] = std::make_shared<Engine::ReactiveProperty<int>>(0); }

    const Engine::IReadOnlyReactiveProperty<bool>& IsUsingBooster() const override { return using_; }
    const BoosterCountMap& BoosterCounts() const override { return counts; }
    // Records the type but leaves the count as it was.
    Engine::Task<> UseBooster(BoosterType type) override {
        uses.push_back(type);
        co_return;
    }
    void AddBooster(BoosterType type, int amount, bool) override {
        auto& c = *counts.at(type);
        c.SetValue(c.Value() + amount);
    }
    void RegisterBoosterGift(BoosterType type, int amount) override {
        active[type] = true;
        gifts[type] = amount;
        AddBooster(type, amount, false);
    }
    bool IsBoosterActive(BoosterType type) const override {
        auto it = active.find(type);
        return it != active.end() && it->second;
    }
    // Hands a gift over once: the entry is zeroed, so a second call returns 0, as does a type
    // never registered, for which operator[] inserts a 0.
    int GetBoosterGift(BoosterType type) override {
        int g = gifts[type];
        gifts[type] = 0;
        return g;
    }
    GiftList GetAllGifts() override {
        GiftList out;
        for (auto& [type, amount] : gifts)
            if (amount != 0) out.emplace_back(type, amount);
        // Zeroed after the copy, so a test can tell from gifts whether the rewards were taken.
        for (auto& [type, amount] : gifts) amount = 0;
        return out;
    }

    BoosterCountMap counts;
    std::map<BoosterType, bool> active;
    std::map<BoosterType, int> gifts;
    std::vector<BoosterType> uses;
    Engine::ReactiveProperty<bool> using_{false};
};

class Overlays final : public Quorvel::Abstract::Lifetime, public Quorvel::UI::Overlays::Abstract::IOverlayService {
public:
    const Engine::IReadOnlyReactiveProperty<bool>& IsOverlayEnabled() const override { return enabled; }
    void SetBackground(Quorvel::UI::Overlays::BackgroundOverlay&) override {}
    void SetLoader(Quorvel::UI::Overlays::LoaderOverlay&) override {}
    void ShowBackground() override { Log("ShowBackground"); }
    void HideBackground() override { Log("HideBackground"); }
    Engine::Task<> ShowPolicy() override { co_return; }

    void Log(const std::string& line) {
        calls.push_back(line);
        if (log) log->push_back(line);
    }

    Engine::ReactiveProperty<bool> enabled{false};
    std::vector<std::string> calls;
    std::vector<std::string>* log = nullptr;   // shared with the test, when set
};

// Each fade waits until the test finishes it (or its token is cancelled).
class Audio final : public Quorvel::Audio::Abstract::IAudioService {
public:
    // An entry stays in fades after it ends, so a test can still read its duration or count the
    // requests of a channel.
    struct Fade {
        std::string channel;
        float duration;
        std::shared_ptr<Engine::TaskCompletionSource<>> done;
    };
    Engine::Task<> CrossFadeOverlay(float duration, Engine::CancellationToken token) override {
        return Start("overlay", duration, token);
    }
    Engine::Task<> CrossFadeBgm(float duration, Engine::CancellationToken token) override {
        return Start("bgm", duration, token);
    }
    // Ends the oldest fade still running.
    void FinishNext() {
        for (auto& f : fades)
            if (!f.done->GetTask().IsCompleted()) {
                // Code waiting on the fade can run inside TrySetResult and start another, which
                // may reallocate fades; returning at once keeps the loop off a dead iterator.
                f.done->TrySetResult();
                return;
            }
    }
    // Ends the oldest fade of the channel ("overlay" or "bgm") still running; false when none.
    bool Finish(const std::string& channel) {
        for (auto& f : fades)
            if (f.channel == channel && !f.done->GetTask().IsCompleted()) {
                f.done->TrySetResult();
                return true;
            }
        return false;
    }
    int Running(const std::string& channel) const {
        int n = 0;
        for (auto& f : fades)
            if (f.channel == channel && !f.done->GetTask().IsCompleted()) ++n;
        return n;
    }
    // A cancelled fade counts as done too, and so does an empty list.
    bool AllDone() const {
        for (auto& f : fades)
            if (!f.done->GetTask().IsCompleted()) return false;
        return true;
    }

    std::vector<Fade> fades;
    std::vector<std::string>* log = nullptr;   // shared with the test, when set

private:
    // Both channels come through here. The callback holds its own share of the completion source
    // and uses TrySetCanceled, so a cancel that comes after the test has ended the fade changes
    // nothing.
    Engine::Task<> Start(const char* channel, float duration, Engine::CancellationToken token) {
        auto done = std::make_shared<Engine::TaskCompletionSource<>>();
        fades.push_back({channel, duration, done});
        if (log) log->push_back(std::string("fade ") + channel);
        if (token.CanBeCanceled()) {
            auto registration = token.Register([done] { done->TrySetCanceled(); });
            registration.Release();   // the fade's own completion source outlives nothing it touches
        }
        return done->GetTask();
    }
};

// Interface is what the game asks for, Service the fake behind it. The fake is made along with the
// provider, so a test can prepare it before any screen calls Get.
template <class Interface, class Service>
class Provider final : public Quorvel::Abstract::BaseProvider<Interface> {
public:
    std::shared_ptr<Interface> Get() override { return service; }
    std::shared_ptr<Service> service = std::make_shared<Service>();
};

using BoostersProvider = Provider<Quorvel::Boosters::Abstract::IBoostersService, Boosters>;
using OverlayProvider = Provider<Quorvel::UI::Overlays::Abstract::IOverlayService, Overlays>;
using AudioProvider = Provider<Quorvel::Audio::Abstract::IAudioService, Audio>;

}  // namespace ScreenFakes
