#!/bin/sh
# Checks the includes of the layers, installs what is missing, builds
# everything and runs every test: the test suite, the web build's browser
# tests, a short run of every fuzz target, and the test suite again under the
# address, undefined-behaviour and leak sanitizers. The long runs are in
# scripts/reliability.sh. BEIGEBOX_WERROR=ON makes every warning an error.
set -eu
cd "$(dirname "$0")"
. scripts/setup.sh

# The layers' arrows first: a broken one fails in a second, before the build.
scripts/check_includes.sh

install_missing_packages
install_test_locale
build_project  # everything: the game, the tests and the benchmarks

# The tests draw and play nothing real; the few that open a window choose
# their own video driver and find the virtual display of xvfb-run.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# With a display and no session bus, SDL's bus client forks a launcher; a
# sanitized game forked that way can hang in its allocator. No bus is needed.
export DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/beigebox-tests
(cd "$BEIGEBOX_BUILD_DIR" && xvfb-run -a ctest --output-on-failure --parallel "$(nproc)")

# The game built for the web and played in Chromium as a phone; only an
# explicit BEIGEBOX_WEB=0 leaves it out.
if [ "${BEIGEBOX_WEB:-1}" = 0 ]; then
    echo "web: left out (BEIGEBOX_WEB=0)"
else
    scripts/web test
fi

# Seconds for each fuzz target (0 leaves the fuzzing out).
fuzz_seconds=${BEIGEBOX_FUZZ_SECONDS:-60}
if [ "$fuzz_seconds" -gt 0 ]; then
    scripts/reliability.sh fuzz "$fuzz_seconds"
fi
exec scripts/reliability.sh sanitize
