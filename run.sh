#!/bin/sh
# Installs what is missing, builds the game and starts it. Any arguments are
# passed on to the game (./run.sh --headless, ./run.sh --seed 7);
# ./run.sh --web builds the game for a browser and serves it instead.
set -eu
cd "$(dirname "$0")"
. scripts/setup.sh

# ./run.sh --web [--host ADDR] [--port N]: the game's page, built and served.
if [ "${1:-}" = --web ]; then
    shift
    scripts/web build
    exec scripts/web serve "$@"
fi

# Standard output belongs to the game: a headless run answers commands on it.
install_missing_packages >&2
build_project beigebox >&2

wants_window=yes
for arg in "$@"; do
    case "$arg" in
        --headless | --help | -h | --version) wants_window=no ;;
    esac
done
if [ "$wants_window" = yes ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "There is no display here (neither DISPLAY nor WAYLAND_DISPLAY is set), so no window can open." >&2
    echo "Play through the console instead:  ./run.sh --headless   (type 'quit' to leave)" >&2
    exit 1
fi
exec "$BEIGEBOX_BUILD_DIR/beigebox" "$@"
