#pragma once
// Sequence: a tween made of tweens, nested sequences, intervals and callbacks on one
// timeline (see Detail/SequenceCore.h for the order of events at one instant).
//   Append(t)            at the current end
//   Join(t)              at the start of the element added last (an interval or
//                        callback counts: Join after AppendCallback starts there)
//   Insert(at, t)        at `at` seconds
//   AppendInterval(s)    extends the end by s seconds
//   AppendCallback(f), InsertCallback(at, f)
// A tween put into a sequence stops being driven on its own. A sequence's ease
// (Linear unless set) shapes the whole timeline, its children's eases included.
#include <functional>
#include <memory>

#include "engine/Tweens/Detail/SequenceCore.h"
#include "engine/Tweens/Tween.h"

namespace Engine {

class Sequence : public TweenHandle<Sequence> {
public:
    // An empty handle; make sequences with Sequence::Create() or Tweens::CreateSequence().
    Sequence() = default;
    static Sequence Create();

    operator Tween() const { return Tween(_core); }

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& Insert(double atPosition, const Tween& tween);
    Sequence& AppendInterval(double seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(double atPosition, std::function<void()> callback);

private:
    explicit Sequence(std::shared_ptr<Detail::TweenCore> core) : TweenHandle(std::move(core)) {}
    Detail::SequenceCore* Seq() const { return static_cast<Detail::SequenceCore*>(_core.get()); }
};

}  // namespace Engine
