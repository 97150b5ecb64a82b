#pragma once
// How a benchmark that cannot measure on this machine says so: its skip
// message begins with kNotHere, and every other skip fails the run (see
// bench_main.cpp).

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

namespace bench {

inline constexpr std::string_view kNotHere = "cannot measure here: ";

inline void cannotMeasureHere(benchmark::State& state, const std::string& why) {
    state.SkipWithError((std::string(kNotHere) + why).c_str());
}

}  // namespace bench
