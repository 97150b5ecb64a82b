#include "benchmark/benchmark_events.h"

namespace bb {

// The events' rivals, scores and prizes are the benchmark's own work, still to come.
void benchmarkEvents::highEndEventRefresh() {}
void benchmarkEvents::lowEndEventRefresh() {}
void benchmarkEvents::priceForPerfEventRefresh() {}
void benchmarkEvents::bestPcEventRefresh() {}
void benchmarkEvents::clearCurrentEvent() {}

}  // namespace bb
