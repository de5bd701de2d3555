/*
 * Plays child tweens and callbacks along one timeline. TweenCore::GotoTime works out the loop and
 * the position in it and calls Apply, which eases and mirrors that position and hands the move to
 * Forward or Backward. Both drive children through their own GotoTime, so nested sequences work
 * the same way. _position remembers where the last move ended and decides the direction and which
 * callbacks are due. Callbacks can kill or change the sequence during a move, hence the killed
 * checks and the loops by index.
 */
#include "engine/Tweens/Detail/SequenceCore.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Core/Log.h"

namespace Engine::Detail {

namespace {
constexpr double Tolerance = 1e-6;  // seconds
}

// Linear lets Apply use the position as it is, so child times are not distorted unless an ease is
// chosen.
SequenceCore::SequenceCore() {
    ease = Ease::Linear;
}

// Ends are computed afresh because a child's delay or loops may change after it was inserted.
// _length still counts, since it covers trailing intervals that no element represents.
double SequenceCore::CycleDuration() const {
    double length = _length;
    for (auto& e : _elements) length = std::max(length, e.End());
    return length;
}

// A child must be alive and have no parent yet. It is rewound so that it enters the timeline at
// its beginning, and a position before the current end leaves the length as it was.
void SequenceCore::Insert(double at, std::shared_ptr<TweenCore> child) {
    if (!child) throw std::invalid_argument("tween");
    if (child.get() == this || child->parent || child->killed) throw std::invalid_argument("tween: already nested, killed or the sequence itself");
    if (at < 0) throw std::invalid_argument("atPosition");
    // An endless child would have an infinite end, which would make the sequence's own length
    // infinite.
    if (child->loops < 0) {
        Log::Warning("an endless tween cannot be nested in a sequence; it plays once");
        child->loops = 1;
    }
    child->parent = this;
    child->Rewind();
    _elements.push_back(Element{at, std::move(child), {}});
    _lastInsertTime = at;
    _length = std::max(_length, _elements.back().End());
}

void SequenceCore::AppendInterval(double seconds) {
    if (seconds < 0) throw std::invalid_argument("interval");
    // Join after an interval starts where the interval starts: at length 2, an interval of 1 puts
    // Join at 2 and Append at 3.
    _lastInsertTime = _length;
    _length += seconds;
}

void SequenceCore::InsertCallback(double at, std::function<void()> callback) {
    if (at < 0) throw std::invalid_argument("atPosition");
    _elements.push_back(Element{at, nullptr, std::move(callback)});
    _lastInsertTime = at;
    // A callback placed past the end extends the sequence, so its time is still reached.
    _length = std::max(_length, at);
}

void SequenceCore::Apply(double position, int cycle, bool fire) {
    const double length = CycleDuration();
    double p = 0;
    if (length > 0) {
        if (ease == Ease::Linear && !customEase)
            p = position;  // exact: no float round trip
        else
            p = std::clamp(double(EaseAt(float(position / length))) * length, 0.0, length);
    }
    if (position >= length) p = length;  // land exactly on the end whatever the ease's rounding
    // Odd yoyo cycles run mirrored: at length 4, position 1 maps to 3. As p then falls, these
    // cycles go through Backward.
    if (loopType == LoopType::Yoyo && (cycle & 1)) p = length - p;
    // A negative _position means nothing was applied yet in this cycle, so even p = 0 must go
    // forward to start what lies at 0. Otherwise moves within the tolerance are ignored, so
    // rounding cannot flip the direction.
    if (_position < 0 || p > _position + Tolerance)
        Forward(_position, p, fire);
    else if (p < _position - Tolerance)
        Backward(_position, p);
}

void SequenceCore::MoveChild(Element& e, double parentTime, bool fire) {
    // Holding a shared pointer keeps the child alive through GotoTime, even if a callback removes
    // its element.
    auto child = e.child;  // the element list may change under a callback
    if (!child || child->killed) return;
    if (child->TargetGone()) {
        child->KillSilently();
        return;
    }
    // Only the lower bound is needed here; GotoTime clamps to the child's full duration.
    child->GotoTime(std::max(0.0, parentTime - e.start), fire);
}

// Splits the move at each child's start or end and each callback time, then handles those instants
// in order. Example: A runs 0 to 1, a callback sits at 1, B runs 1 to 2, and the move is 0.5 to
// 1.5. The marks are 1 and 1.5. At 1, A reaches its end, the callback fires and B starts, reading
// values A has finished writing; at 1.5, B moves to its 0.5.
void SequenceCore::Forward(double from, double to, bool fire) {
    // An event that summed frame times miss by rounding still counts as reached.
    for (auto& e : _elements) {
        for (double t : {e.start, e.End()})
            if (t > to && t <= to + Tolerance) to = t;
    }
    // The member list spares an allocation per frame; a re-entrant move (a callback
    // that moves this same sequence) gets its own.
    std::vector<double> local;
    std::vector<double>& marks = _advancing ? local : _marks;
    marks.clear();
    // Restores the flag on each way out, including the early returns after a kill, so a nested
    // move does not clear the outer one's claim on _marks.
    struct Guard {
        bool& flag;
        bool previous;
        ~Guard() { flag = previous; }
    } guard{_advancing, _advancing};
    _advancing = true;
    for (auto& e : _elements) {
        double s = e.start, en = e.End();
        if (s > from && s < to) marks.push_back(s);
        if (e.child && en > from && en < to) marks.push_back(en);
    }
    // The target itself is the last mark, so the move is carried out even when no event lies
    // inside it.
    marks.push_back(to);
    std::sort(marks.begin(), marks.end());
    marks.erase(std::unique(marks.begin(), marks.end()), marks.end());

    double cur = from;
    for (double b : marks) {
        // Running tweens move to b; those ending at b (zero-length ones at b included) end.
        for (std::size_t i = 0; i < _elements.size(); ++i) {
            auto& e = _elements[i];
            if (!e.child) continue;
            double en = e.End();
            bool running = e.start < b || (e.start == b && en == b);
            // Children that ended at or before cur are skipped; they already hold their end values
            // and must not overwrite later tweens.
            if (running && en > cur) MoveChild(e, b, fire);
            if (killed) return;
        }
        // Set before the callbacks, so one that moves this sequence continues from b instead of
        // repeating the stretch.
        _position = b;
        // Callbacks placed at b.
        if (fire) {
            for (std::size_t i = 0; i < _elements.size(); ++i) {
                auto& e = _elements[i];
                // The span excludes cur and includes b, so a callback on a mark fires once and not
                // again in the next step. Starting from -1 brings in those at 0.
                if (e.child || e.start <= cur || e.start > b) continue;
                auto callback = e.callback;  // a callback may rebuild the list
                Fire(callback, "sequence callback");
                if (killed) return;
            }
        }
        // Tweens that begin at b.
        for (std::size_t i = 0; i < _elements.size(); ++i) {
            auto& e = _elements[i];
            // Zero-length children at b were already moved in the first pass.
            if (!e.child || e.start != b || e.End() <= b) continue;
            MoveChild(e, b, fire);
            if (killed) return;
        }
        cur = b;
    }
    _position = to;
}

void SequenceCore::Backward(double from, double to) {
    // Goes from last to first, so where children write the same value, the one inserted first has
    // the final say. Children lying wholly outside the span are left alone.
    for (std::size_t i = _elements.size(); i-- > 0;) {
        auto& e = _elements[i];
        if (!e.child) continue;
        if (e.start < from && e.End() > to) MoveChild(e, to, false);
        if (killed) return;
    }
    _position = to;
}

void SequenceCore::RewindContent() {
    for (std::size_t i = _elements.size(); i-- > 0;) {
        auto child = _elements[i].child;
        if (child && !child->killed) child->Rewind();
    }
    // Returns to "before the start", so the next Apply goes forward and callbacks at 0 can fire
    // again.
    _position = -1;
}

void SequenceCore::KillChildren() {
    for (auto& e : _elements)
        if (e.child) e.child->KillSilently();
}

void SequenceCore::Release() {
    TweenCore::Release();
    // The list is emptied before the children are released, so code reached from their release
    // finds no half-released elements. Clearing parent matters because a child may be held
    // elsewhere and outlive this sequence.
    auto elements = std::move(_elements);
    _elements.clear();
    for (auto& e : elements) {
        if (!e.child) continue;
        e.child->parent = nullptr;
        e.child->Release();
    }
}

}  // namespace Engine::Detail
