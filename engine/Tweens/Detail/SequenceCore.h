#pragma once
// A timeline of tweens, nested sequences and callbacks. The sequence drives its
// children: its own time (eased by its ease, Linear unless set) is mapped onto theirs.
// Moving forward from one instant to another, events are taken in time order, and
// at each instant: tweens already running move there (ending ones reach their end
// values), then the callbacks placed there fire (in insertion order), then tweens
// that begin there start (reading their start values now). Moving backwards (an
// eased position that turns back, a yoyo loop) only moves values; no callback fires.
#include <functional>
#include <memory>
#include <vector>

#include "engine/Tweens/Detail/TweenCore.h"

namespace Engine::Detail {

class SequenceCore : public TweenCore {
public:
    SequenceCore();

    double CycleDuration() const override;

    void Insert(double at, std::shared_ptr<TweenCore> child);
    void Append(std::shared_ptr<TweenCore> child) { Insert(_length, std::move(child)); }
    // Starts with the element added last.
    void Join(std::shared_ptr<TweenCore> child) { Insert(_lastInsertTime, std::move(child)); }
    void AppendInterval(double seconds);
    void InsertCallback(double at, std::function<void()> callback);
    void AppendCallback(std::function<void()> callback) { InsertCallback(_length, std::move(callback)); }

    void Release() override;

protected:
    void Apply(double position, int cycle, bool fire) override;
    void RewindContent() override;
    void KillChildren() override;

private:
    struct Element {
        double start;
        std::shared_ptr<TweenCore> child;  // a tween or nested sequence, or none for a callback
        std::function<void()> callback;
        double End() const { return child ? start + child->FullDuration() : start; }
    };

    void Forward(double from, double to, bool fire);
    void Backward(double from, double to);
    void MoveChild(Element& element, double parentTime, bool fire);

    std::vector<Element> _elements;
    double _length = 0;          // end of the last element or interval
    double _lastInsertTime = 0;  // where Join places the next element
    double _position = -1;       // eased position last applied in the current cycle; -1 = before the start
    std::vector<double> _marks;  // event times of the move in progress
    bool _advancing = false;
};

}  // namespace Engine::Detail
