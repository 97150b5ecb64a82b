// The one entry point of the benchmark program; each bench/*.cpp adds its own.
//
// A benchmark that cannot measure on this machine (no window, no such
// renderer) skips itself with a message that says so, and the run goes on.
// Any other skip is a fault of the game or of a benchmark's set-up, and the
// program then exits with failure after the run, so that the test that runs
// every benchmark once catches a baseline that measures nothing.

#include <benchmark/benchmark.h>

#include <string_view>
#include <vector>

#include "bench_game.h"
#include "bench_skip.h"

namespace {

// The reporter the command line asks for, counting the runs that failed.
class FaultCountingReporter : public benchmark::BenchmarkReporter {
public:
    explicit FaultCountingReporter(benchmark::BenchmarkReporter& shown) : shown_(shown) {}

    bool ReportContext(const Context& context) override {
        shown_.SetOutputStream(&GetOutputStream());
        shown_.SetErrorStream(&GetErrorStream());
        return shown_.ReportContext(context);
    }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.error_occurred && !std::string_view(run.error_message).starts_with(bench::kNotHere)) ++faults_;
        shown_.ReportRuns(runs);
    }
    void Finalize() override { shown_.Finalize(); }
    int faults() const { return faults_; }

private:
    benchmark::BenchmarkReporter& shown_;
    int faults_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    FaultCountingReporter reporter(*benchmark::CreateDefaultDisplayReporter());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.faults() == 0 ? 0 : 1;
}
