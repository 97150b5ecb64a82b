#!/bin/sh
# Installs what is missing, builds everything and runs every test.
set -eu
cd "$(dirname "$0")"
. scripts/setup.sh

install_missing_packages
build_project  # everything: the game, the tests and the benchmarks

# The tests draw and play nothing real; the few that open a window choose
# their own video driver and find the virtual display of xvfb-run.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
cd "$BEIGEBOX_BUILD_DIR"
exec xvfb-run -a ctest --output-on-failure --parallel "$(nproc)"
