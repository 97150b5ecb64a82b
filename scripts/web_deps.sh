# shellcheck shell=sh
# Sourced by scripts/web: emscripten's environment, and the libraries the
# game links (SDL2, SDL2_ttf, FreeType, Box2D, zlib, libpng, minizip) built for the
# web from Debian's own source packages of the versions the native build
# uses. emscripten's ports would download them from the internet instead.
#
# They are built once into a cache outside the clone, in a folder named by a
# key of the emscripten version, every package's version and the flags, so a
# second clone or a CI run on the same machine reuses them; a changed
# version or flag builds a new folder beside the old one.

WEB_CACHE_ROOT="${XDG_CACHE_HOME:-$HOME/.cache}/beigebox-web"

# Raised by hand when the recipe below changes in a way that changes the
# libraries but not a version or a flag.
WEB_DEPS_RECIPE=1
# Size and speed: the libraries are small next to the game, so they are built
# as fast code; no threads, since a plain static host cannot isolate the page.
WEB_DEPS_CFLAGS="-O2 -DNDEBUG"
WEB_DEPS_JOBS=${WEB_DEPS_JOBS:-4}
# Each library's own options. FreeType reads no compressed fonts: its own
# copy of zlib for them would clash with the one built here at the link.
WEB_FLAGS_LIBPNG="-DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF"
WEB_FLAGS_FREETYPE="-DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON"
# Of FreeType, only what reads and draws a TrueType font: the page's fonts
# are TrueType without hinting programs, and at a phone's pixel density they
# need none. The other font formats, the hinters, the variations and the
# embedded pictures were a fifth of the game's module (gzipped, 210 kB of
# 1018), as FreeType builds them all by default. Its modules as NAME:CLASS,
# and the options of its ftoption.h turned off.
WEB_FREETYPE_MODULES="tt_driver_class:FT_Driver_ClassRec sfnt_module_class:FT_Module_Class
ft_smooth_renderer_class:FT_Renderer_Class"
WEB_FREETYPE_OPTIONS_OFF="FT_CONFIG_OPTION_USE_ZLIB FT_CONFIG_OPTION_USE_LZW FT_CONFIG_OPTION_POSTSCRIPT_NAMES
FT_CONFIG_OPTION_ADOBE_GLYPH_LIST FT_CONFIG_OPTION_MAC_FONTS FT_CONFIG_OPTION_GUESSING_EMBEDDED_RFORK
FT_CONFIG_OPTION_INCREMENTAL FT_CONFIG_OPTION_SVG TT_CONFIG_OPTION_EMBEDDED_BITMAPS TT_CONFIG_OPTION_COLOR_LAYERS
TT_CONFIG_OPTION_POSTSCRIPT_NAMES TT_CONFIG_OPTION_BYTECODE_INTERPRETER TT_CONFIG_OPTION_SUBPIXEL_HINTING
TT_CONFIG_OPTION_GX_VAR_SUPPORT TT_CONFIG_OPTION_BDF"
WEB_FLAGS_SDL2="-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF"
WEB_FLAGS_SDL2_TTF="-DBUILD_SHARED_LIBS=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF"
WEB_FLAGS_BOX2D="-DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF"

# Native package whose source version the web build copies, and the source
# package that holds it.
WEB_DEPS_PACKAGES="libsdl2-dev:libsdl2 libsdl2-ttf-dev:libsdl2-ttf libfreetype-dev:freetype
libbox2d-dev:box2d zlib1g-dev:zlib libpng-dev:libpng1.6 libminizip-dev:minizip"

web_say() {
    echo "web: $*" >&2
}

web_fail() {
    echo "web: FAILED: $*" >&2
    exit 1
}

source_version_of() {
    dpkg-query -W -f='${source:Version}' "$1" 2>/dev/null
}

# Everything the libraries depend on, as one line: hashed into the cache key.
web_deps_signature() {
    printf 'recipe %s\nemscripten %s\ncflags %s\n' "$WEB_DEPS_RECIPE" \
        "$(source_version_of emscripten)" "$WEB_DEPS_CFLAGS"
    printf 'flags %s\n' "$WEB_FLAGS_LIBPNG" "$WEB_FLAGS_FREETYPE" "$WEB_FLAGS_SDL2" "$WEB_FLAGS_SDL2_TTF" "$WEB_FLAGS_BOX2D"
    printf 'freetype %s\n' $WEB_FREETYPE_MODULES $WEB_FREETYPE_OPTIONS_OFF
    for pair in $WEB_DEPS_PACKAGES; do
        printf '%s %s\n' "${pair#*:}" "$(source_version_of "${pair%%:*}")"
    done
}

web_deps_key() {
    web_deps_signature | sha256sum | cut -c1-16
}

# One web build at a time uses the cache (a second one waits), so nothing
# is built twice or read half-built; a work folder left there is then from a
# build that was stopped.
lock_web_cache() {
    mkdir -p "$WEB_CACHE_ROOT"
    exec 9>"$WEB_CACHE_ROOT/.lock"
    if ! flock -n 9; then
        web_say "waiting for another web build to finish with $WEB_CACHE_ROOT"
        flock 9
    fi
    rm -rf "$WEB_CACHE_ROOT"/work.*
}

# emscripten's own cache in Debian is read-only: the first link would need
# to build libc's parts into it. A writable copy per emscripten version.
use_emscripten_environment() {
    em_version=$(source_version_of emscripten)
    [ -n "$em_version" ] || web_fail "emscripten is not installed (apt-get install emscripten)"
    EM_CACHE="$WEB_CACHE_ROOT/emcache-$em_version"
    if [ ! -f "$EM_CACHE/.copied" ]; then
        web_say "copying emscripten's cache to $EM_CACHE (once)"
        rm -rf "$EM_CACHE"
        mkdir -p "$WEB_CACHE_ROOT"
        cp -a /usr/share/emscripten/cache "$EM_CACHE"
        touch "$EM_CACHE/.copied"
    fi
    EM_FROZEN_CACHE=0
    # The final link's JS optimizer needs Debian's acorn, which another node
    # on the PATH does not find by itself.
    NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
    export EM_CACHE EM_FROZEN_CACHE NODE_PATH
}

# apt-get source needs source entries beside the binary ones: the same
# archives and suites (a version may come from the security suite).
ensure_source_entry() {
    if grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
        return 0
    fi
    web_say "adding deb-src entries for Debian's source packages"
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        sed 's/^Types: *deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
            | as_root tee /etc/apt/sources.list.d/beigebox-deb-src.sources >/dev/null
    fi
    if [ -f /etc/apt/sources.list ]; then
        sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | as_root tee /etc/apt/sources.list.d/beigebox-deb-src.list >/dev/null
    fi
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q >&2
}

# The source versions that can stand for a native version, best first: the
# same one, then the other Debian revisions of the same upstream version,
# newest first (the archive may have moved on past what is installed, and a
# mirror may lack a file of one revision).
source_versions_for() {
    source_package=$1
    native_version=$2
    upstream=${native_version%-*}
    echo "$native_version"
    apt-cache showsrc "$source_package" 2>/dev/null | sed -n 's/^Version: *//p' | while read -r candidate; do
        [ "${candidate%-*}" = "$upstream" ] && [ "$candidate" != "$native_version" ] && echo "$candidate"
    done | sort -u | sort -r -V
}

# Unpacks, with Debian's patches, the first of the versions that can be
# fetched into $1 and sets WEB_SOURCE_DIR and WEB_SOURCE_VERSION.
fetch_source() {
    work=$1
    source_package=$2
    native_version=$3
    log="$work/$source_package.fetch.log"
    for version in $(source_versions_for "$source_package" "$native_version"); do
        rm -rf "$work/fetch" && mkdir "$work/fetch"
        if (cd "$work/fetch" && apt-get source -q "$source_package=$version") >>"$log" 2>&1; then
            WEB_SOURCE_DIR=$(find "$work/fetch" -mindepth 1 -maxdepth 1 -type d | head -n 1)
            WEB_SOURCE_VERSION=$version
            [ -d "$WEB_SOURCE_DIR" ] && return 0
        fi
    done
    tail -n 20 "$log" >&2
    web_fail "no source of $source_package ${native_version%-*} could be fetched (apt-get source; log: $log)"
}

# Runs a build step with its output in a log, shown only when it fails.
logged() {
    log=$1
    shift
    "$@" >>"$log" 2>&1 || { tail -n 40 "$log" >&2; web_fail "$* (whole log: $log)"; }
}

cmake_library() {
    source_dir=$1
    prefix=$2
    log=$3
    shift 3
    logged "$log" emcmake cmake -S "$source_dir" -B "$source_dir/web-build" -G Ninja \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="$WEB_DEPS_CFLAGS" \
        -DCMAKE_CXX_FLAGS_RELEASE="$WEB_DEPS_CFLAGS" \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" "$@"
    logged "$log" cmake --build "$source_dir/web-build" -j "$WEB_DEPS_JOBS"
    logged "$log" cmake --install "$source_dir/web-build"
}

build_zlib() {
    source_dir=$1
    prefix=$2
    log=$3
    # Debian's zlib tarball has no sources its CMake file can see.
    (
        cd "$source_dir"
        export CFLAGS="$WEB_DEPS_CFLAGS"
        logged "$log" emconfigure ./configure --static --prefix="$prefix"
        logged "$log" emmake make -j "$WEB_DEPS_JOBS" libz.a
        logged "$log" emmake make install
    ) || exit 1
}

# FreeType's own way of choosing its parts: the list of modules in
# ftmodule.h, and the options of ftoption.h.
choose_freetype_parts() {
    config="$1/include/freetype/config"
    : >"$config/ftmodule.h"
    for module in $WEB_FREETYPE_MODULES; do
        printf 'FT_USE_MODULE( %s, %s )\n' "${module#*:}" "${module%%:*}" >>"$config/ftmodule.h"
    done
    for option in $WEB_FREETYPE_OPTIONS_OFF; do
        grep -q "^#define $option\\b" "$config/ftoption.h" || web_fail "FreeType has no option $option to turn off"
        sed -i "s|^#define $option\\b.*|/* #undef $option (not in the web build) */|" "$config/ftoption.h"
    done
}

# minizip's own build is autotools around four sources: they are compiled
# as they are, against the zlib built here, and installed as Debian does.
build_minizip() {
    source_dir=$1
    prefix=$2
    log=$3
    (
        cd "$source_dir"
        mkdir -p web-build "$prefix/lib" "$prefix/include/minizip"
        for unit in ioapi mztools unzip zip; do
            # No 64-bit stdio names in the browser's libc; the archives are small.
            logged "$log" emcc $WEB_DEPS_CFLAGS -DIOAPI_NO_64 -I"$prefix/include" -c "$unit.c" -o "web-build/$unit.o"
        done
        logged "$log" emar rcs "$prefix/lib/libminizip.a" web-build/ioapi.o web-build/mztools.o web-build/unzip.o web-build/zip.o
        cp crypt.h ioapi.h mztools.h unzip.h zip.h "$prefix/include/minizip/"
    ) || exit 1
}

build_one_library() {
    source_package=$1
    source_dir=$2
    prefix=$3
    log=$4
    case "$source_package" in
        zlib) build_zlib "$source_dir" "$prefix" "$log" ;;
        minizip) build_minizip "$source_dir" "$prefix" "$log" ;;
        libpng1.6) cmake_library "$source_dir" "$prefix" "$log" $WEB_FLAGS_LIBPNG -DZLIB_ROOT="$prefix" ;;
        freetype)
            choose_freetype_parts "$source_dir"
            cmake_library "$source_dir" "$prefix" "$log" $WEB_FLAGS_FREETYPE
            ;;
        libsdl2) cmake_library "$source_dir" "$prefix" "$log" $WEB_FLAGS_SDL2 ;;
        libsdl2-ttf) cmake_library "$source_dir" "$prefix" "$log" $WEB_FLAGS_SDL2_TTF ;;
        box2d) cmake_library "$source_dir" "$prefix" "$log" $WEB_FLAGS_BOX2D ;;
        *) web_fail "no recipe for $source_package" ;;
    esac
}

# Sets WEB_DEPS_PREFIX to the folder the libraries are installed in,
# building them first when the cache has none for this key. Order matters:
# libpng and minizip need zlib, SDL2_ttf needs SDL2 and FreeType.
ensure_web_dependencies() {
    prefix="$WEB_CACHE_ROOT/deps-$(web_deps_key)"
    WEB_DEPS_PREFIX=$prefix
    [ -f "$prefix/.complete" ] && return 0
    ensure_source_entry
    rm -rf "$prefix"
    mkdir -p "$prefix"
    work=$(mktemp -d "$WEB_CACHE_ROOT/work.XXXXXX")
    web_deps_signature >"$prefix/signature.txt"
    web_say "building the web libraries into $prefix (once; SDL2's configure alone takes minutes)"
    for source_package in zlib minizip libpng1.6 freetype libsdl2 libsdl2-ttf box2d; do
        native=$(echo "$WEB_DEPS_PACKAGES" | tr ' ' '\n' | sed -n "s/^\(.*\):$source_package\$/\1/p")
        native_version=$(source_version_of "$native")
        [ -n "$native_version" ] || web_fail "$native is not installed, so the version to build is unknown"
        fetch_source "$work" "$source_package" "$native_version"
        web_say "  $source_package $WEB_SOURCE_VERSION"
        echo "built $source_package $WEB_SOURCE_VERSION" >>"$prefix/signature.txt"
        build_one_library "$source_package" "$WEB_SOURCE_DIR" "$prefix" "$work/$source_package.log"
        rm -rf "$work/fetch"
    done
    rm -rf "$work"
    touch "$prefix/.complete"
}
