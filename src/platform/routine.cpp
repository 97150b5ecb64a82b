#include "platform/routine.h"

#include <algorithm>
#include <limits>

namespace eng {

namespace {

// Frame times are exact multiples of 1/60 while deadlines are sums of them
// and a wait; this slack keeps "60 s later" from slipping one frame.
constexpr double kDeadlineSlack = 1e-9;

}  // namespace

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    Scheduler* s = h.promise().scheduler;
    s->waitUntil(h, s->now() + seconds);
}

void EndOfFrame::await_suspend(Routine::Handle h) const { h.promise().scheduler->waitEndOfFrame(h); }

Scheduler::~Scheduler() { stopAll(); }

void Scheduler::start(Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return;
    h.promise().scheduler = this;
    all_.push_back(h);
    resume(h);
}

void Scheduler::resume(Routine::Handle h) {
    h.resume();
    if (!h.done()) return;
    all_.erase(std::remove(all_.begin(), all_.end(), h), all_.end());
    h.destroy();
}

void Scheduler::resumeTimed(double now) {
    now_ = now;
    // Only routines due now; one that waits again is due in a later frame.
    std::vector<Timed> due;
    auto notDue = [&](const Timed& t) { return t.deadline > now + kDeadlineSlack; };
    auto split = std::stable_partition(timed_.begin(), timed_.end(), notDue);
    due.assign(split, timed_.end());
    timed_.erase(split, timed_.end());
    std::sort(due.begin(), due.end(), [](const Timed& a, const Timed& b) {
        return a.deadline != b.deadline ? a.deadline < b.deadline : a.seq < b.seq;
    });
    const uint64_t epoch = epoch_;
    for (const Timed& t : due) {
        if (epoch_ != epoch) return;  // a routine resumed before stopped them all
        resume(t.handle);
    }
}

void Scheduler::resumeEndOfFrame() {
    std::vector<Routine::Handle> due = std::move(endOfFrame_);
    endOfFrame_.clear();
    const uint64_t epoch = epoch_;
    for (Routine::Handle h : due) {
        if (epoch_ != epoch) return;
        resume(h);
    }
}

bool Scheduler::hasWorkBefore(double deadline) const {
    return !endOfFrame_.empty() || nextDeadline() < deadline;
}

double Scheduler::nextDeadline() const {
    double next = std::numeric_limits<double>::infinity();
    for (const Timed& t : timed_) next = std::min(next, t.deadline);
    return next;
}

size_t Scheduler::runningCount() const { return all_.size(); }

void Scheduler::stopAll() {
    // Destroying a frame runs its locals' destructors; take the lists first so
    // that nothing they do can see a half-cleared scheduler.
    std::vector<Routine::Handle> live = std::move(all_);
    all_.clear();
    ++epoch_;
    timed_.clear();
    endOfFrame_.clear();
    for (Routine::Handle h : live) h.destroy();
}

void Scheduler::waitUntil(Routine::Handle h, double gameTimeDeadline) {
    timed_.push_back({h, gameTimeDeadline, seq_++});
}

void Scheduler::waitEndOfFrame(Routine::Handle h) { endOfFrame_.push_back(h); }

}  // namespace eng
