#!/bin/sh
# The reliability runs: the test suite under the address, undefined-behaviour
# and leak sanitizers, the fuzz targets, the soak test and the crash-safety
# test. ./test.sh runs the short versions; the long ones are
#
#   scripts/reliability.sh long [SECONDS] [ACTIONS] [SEEDS] [KILLS]
#                                            # all of the below, long (the
#                                            # defaults below, or shorter)
#   scripts/reliability.sh sanitize          # build and run the sanitized tests
#   scripts/reliability.sh fuzz [SECONDS]    # every fuzz target, SECONDS each (default 1800)
#   scripts/reliability.sh soak [ACTIONS] [SEEDS]   # default 50000 actions, seeds 1..8
#   scripts/reliability.sh crash [KILLS]     # default 5000 kills
#
# Sanitized build: build-sanitize/ (clang, with the fuzz targets). The
# fuzzers keep what they learn in build-sanitize/fuzz-work/TARGET/ and write
# any input that breaks the game to build-sanitize/fuzz-work/TARGET-crash-*.
set -eu
cd "$(dirname "$0")/.."
. scripts/setup.sh

SANITIZE_BUILD_DIR=build-sanitize
FUZZ_TARGETS="save_file settings catalogue console backup"

# A report of any of the three ends the run that made it; leaks that are a
# system library's are listed in lsan.supp.
ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:check_initialization_order=1"
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
LSAN_OPTIONS="suppressions=$(pwd)/scripts/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# With a display and no session bus, SDL's bus client forks a launcher, and a
# sanitized game forked while another thread held the allocator hangs there.
export DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/beigebox-tests

build_sanitized() {
    if [ ! -f "$SANITIZE_BUILD_DIR/build.ninja" ]; then
        # shellcheck disable=SC2046  # no option, or one word
        CXX=clang++ cmake -S . -B "$SANITIZE_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DBEIGEBOX_FUZZ=ON -DBEIGEBOX_BENCH=OFF $(beigebox_werror_option)
    elif [ -n "${BEIGEBOX_WERROR:-}" ]; then
        cmake -S . -B "$SANITIZE_BUILD_DIR" "$(beigebox_werror_option)" >/dev/null
    fi
    cmake --build "$SANITIZE_BUILD_DIR"
}

run_sanitized_tests() {
    (cd "$SANITIZE_BUILD_DIR" && xvfb-run -a ctest --output-on-failure --parallel "$(nproc)")
}

# Runs one target for the given seconds on its seed corpus and what earlier
# runs found; prints one line of figures, and the fault if it found one.
fuzz_one() {
    target=$1
    seconds=$2
    work="$SANITIZE_BUILD_DIR/fuzz-work"
    mkdir -p "$work/$target"
    log="$work/$target.log"
    # The game's own log goes to standard error, which the fuzzer closes
    # (-close_fd_mask=2) while keeping its own and the sanitizers' reports.
    if "$SANITIZE_BUILD_DIR/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 \
        -close_fd_mask=2 -print_final_stats=1 -artifact_prefix="$work/$target-" \
        "$work/$target" "fuzz/corpus/$target" >"$log" 2>&1; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        echo "fuzz_$target: ${runs:-?} inputs in $seconds s, no fault"
        return 0
    fi
    echo "fuzz_$target: FAULT (the whole report is in $log)"
    grep -E 'FUZZ FAULT|ERROR|SUMMARY|runtime error|Test unit written|Base64' "$log" || tail -n 40 "$log"
    return 1
}

fuzz_all() {
    seconds=$1
    failed=0
    passed=0
    for target in $FUZZ_TARGETS; do
        if fuzz_one "$target" "$seconds"; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
    done
    echo "fuzz: $passed passed, $failed failed"
    [ "$failed" -eq 0 ]
}

# The soak test's seeds, each in a process of its own, as many at once as
# there are cores.
soak_long() {
    actions=$1
    seeds=$2
    seq 0 $((seeds - 1)) | xargs -P "$(nproc)" -I{} env BEIGEBOX_SOAK_ACTIONS="$actions" \
        BEIGEBOX_SOAK_SEEDS="$seeds" "$SANITIZE_BUILD_DIR/beigebox_tests" \
        --gtest_filter='Seeds/Reliability_Soak.*/{}' --gtest_brief=1
}

crash_long() {
    BEIGEBOX_CRASH_KILLS=$1 "$SANITIZE_BUILD_DIR/beigebox_tests" --gtest_filter='Reliability_CrashSafety.*' \
        --gtest_brief=1
}

command=${1:-}
[ "$#" -gt 0 ] && shift
case "$command" in
    sanitize)
        install_missing_packages
        build_sanitized
        run_sanitized_tests
        ;;
    fuzz)
        install_missing_packages
        build_sanitized
        fuzz_all "${1:-1800}"
        ;;
    soak)
        install_missing_packages
        build_sanitized
        soak_long "${1:-50000}" "${2:-8}"
        ;;
    crash)
        install_missing_packages
        build_sanitized
        crash_long "${1:-5000}"
        ;;
    long)
        install_missing_packages
        build_sanitized
        run_sanitized_tests
        crash_long "${4:-5000}"
        soak_long "${2:-50000}" "${3:-8}"
        fuzz_all "${1:-1800}"
        ;;
    *)
        sed -n '2,16p' "$0" | sed 's/^# \{0,1\}//'
        exit 2
        ;;
esac
