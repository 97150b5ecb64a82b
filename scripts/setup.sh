# shellcheck shell=sh
# Shared by run.sh and test.sh (sourced, not run): installs what the build
# needs and builds the project into build/. Safe to run again and again.

# The Debian 12 packages of the build, the tests and the windowless pictures;
# clang brings libFuzzer and the sanitizers of the reliability runs.
BEIGEBOX_PACKAGES="build-essential cmake ninja-build pkg-config libsdl2-dev libsdl2-ttf-dev
libbox2d-dev nlohmann-json3-dev libstb-dev libpng-dev libminizip-dev libgtest-dev libbenchmark-dev
fonts-dejavu-core xvfb xauth libgl1-mesa-dri clang locales"

# A culture that writes decimals with a comma, for the tests of the number
# texts; the game itself needs none.
BEIGEBOX_TEST_LOCALE="de_DE.UTF-8"

BEIGEBOX_BUILD_DIR=build

is_installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null 2>&1; then
        sudo "$@"
    else
        echo "Installing packages needs root: run this as root or install sudo." >&2
        exit 1
    fi
}

install_missing_packages() {
    missing=""
    for package in $BEIGEBOX_PACKAGES; do
        is_installed "$package" || missing="$missing $package"
    done
    [ -z "$missing" ] && return 0
    echo "Installing:$missing"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
    # $missing is a list of words on purpose.
    # shellcheck disable=SC2086
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing
}

# Generates the tests' comma locale unless the system already has it.
install_test_locale() {
    locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8' && return 0
    echo "Generating the locale $BEIGEBOX_TEST_LOCALE"
    as_root sh -c "grep -qx '$BEIGEBOX_TEST_LOCALE UTF-8' /etc/locale.gen 2>/dev/null ||
        echo '$BEIGEBOX_TEST_LOCALE UTF-8' >> /etc/locale.gen; locale-gen"
}

# BEIGEBOX_WERROR=ON makes every compiler warning an error (CI builds so);
# a build folder keeps the choice until it is given again.
beigebox_werror_option() {
    [ -n "${BEIGEBOX_WERROR:-}" ] && echo "-DBEIGEBOX_WERROR=$BEIGEBOX_WERROR"
    return 0
}

# Configures (first time, or when BEIGEBOX_WERROR is given) and builds the
# given targets, or everything.
build_project() {
    if [ ! -f "$BEIGEBOX_BUILD_DIR/build.ninja" ]; then
        # shellcheck disable=SC2046  # no option, or one word
        cmake -S . -B "$BEIGEBOX_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(beigebox_werror_option)
    elif [ -n "${BEIGEBOX_WERROR:-}" ]; then
        cmake -S . -B "$BEIGEBOX_BUILD_DIR" "$(beigebox_werror_option)" >/dev/null
    fi
    if [ "$#" -eq 0 ]; then
        cmake --build "$BEIGEBOX_BUILD_DIR"
    else
        cmake --build "$BEIGEBOX_BUILD_DIR" --target "$@"
    fi
}
