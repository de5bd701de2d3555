/*
 * Forwards the chainable building calls to the shared SequenceCore; on an empty sequence handle
 * they do nothing, and the tween argument is not checked either.
 */
#include "engine/Tweens/Sequence.h"

#include <stdexcept>

#include "engine/Tweens/TweenManager.h"

namespace Engine {

// The manager holds the core as well, so the sequence keeps running after the handle is dropped.
Sequence Sequence::Create() {
    auto core = std::make_shared<Detail::SequenceCore>();
    TweenManager::Current().Add(core);
    return Sequence(core);
}

namespace {
// Throws on an empty tween handle. The returned reference points into that handle, so it must not
// outlive it.
const std::shared_ptr<Detail::TweenCore>& Checked(const Tween& tween) {
    if (!tween.Core()) throw std::invalid_argument("tween");
    return tween.Core();
}
}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
    if (Seq()) Seq()->Append(Checked(tween));
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (Seq()) Seq()->Join(Checked(tween));
    return *this;
}

Sequence& Sequence::Insert(double atPosition, const Tween& tween) {
    if (Seq()) Seq()->Insert(atPosition, Checked(tween));
    return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
    if (Seq()) Seq()->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (Seq()) Seq()->AppendCallback(std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(double atPosition, std::function<void()> callback) {
    if (Seq()) Seq()->InsertCallback(atPosition, std::move(callback));
    return *this;
}

}  // namespace Engine
