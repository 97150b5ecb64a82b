/*
 * Logs each refusal, then records it in one store that threads share: an atomic count and a
 * mutex-guarded queue of recent lines.
 */
#include "platform/refusals.h"

#include <atomic>
#include <deque>
#include <mutex>

#include "platform/app_services.h"

namespace eng {

namespace {

constexpr size_t kLatestKept = 32;

struct Refusals {
    std::atomic<uint64_t> count{0};
    std::mutex mutex;
    std::deque<std::string> latest;
};

Refusals& refusals() {
    // Built on first call, so static initialisers can refuse too.
    static Refusals r;
    return r;
}

}  // namespace

void refuse(const std::string& where, const std::string& what) {
    const std::string line = "Refused in " + where + ": " + what;
    debugLog(line);
    Refusals& r = refusals();
    // Raised outside the lock, so a reader may see the new count before its line is queued.
    r.count.fetch_add(1, std::memory_order_relaxed);
    std::lock_guard lock(r.mutex);
    r.latest.push_back(line);
    if (r.latest.size() > kLatestKept) r.latest.pop_front();
}

uint64_t refusalCount() { return refusals().count.load(std::memory_order_relaxed); }

std::vector<std::string> latestRefusals() {
    Refusals& r = refusals();
    std::lock_guard lock(r.mutex);
    // The copy is made while the lock is still held.
    return {r.latest.begin(), r.latest.end()};
}

}  // namespace eng
