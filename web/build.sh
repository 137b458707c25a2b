#!/usr/bin/env bash
# Builds the web page into OUT (build-web/):
#   parabel.html, parabel.js, parabel.wasm   the page, its script and module
#   parabel-offline.html                     the same in one file, for file://
# GMP is built for WebAssembly once, from Debian's own source of the GMP the
# program links, into OUT/gmp-<GMP version>-<emcc version>, and kept there.
#
# usage: web/build.sh OUT GENERATED [JOBS] [WERROR]
#   GENERATED  the native build's generated/ (the digit table)
set -euo pipefail

out=$(realpath -m "$1")
generated=$(realpath "$2")
jobs=${3:-2}
werror=${4:-OFF}
web=$(cd "$(dirname "$0")" && pwd)

# Debian's emcc runs JavaScript helpers that need Debian's node modules.
export NODE_PATH=/usr/share/nodejs

gmp_version=$(dpkg-query -W -f='${source:Version}' libgmp-dev)
emcc_version=$(emcc -dumpversion)
gmp=$out/gmp-${gmp_version#*:}-$emcc_version

build_gmp() {
    local work=$out/gmp-work
    rm -rf "$work"
    mkdir -p "$work/apt/lists/partial" "$work/apt/archives/partial"
    # The source package of the installed version, from the archive that
    # gave the binary package, through an apt configuration of its own: the
    # machine's sources stay as they are.
    local origin
    origin=$(apt-cache policy libgmp-dev | awk -v v="$gmp_version" '
        $1 == "***" && $2 == v { found = 1; next }
        found && $2 ~ /:\/\// { split($3, s, "/"); print $2, s[1], s[2]; exit }')
    if [ -z "$origin" ]; then
        echo "build.sh: no archive offers libgmp-dev $gmp_version" >&2
        exit 1
    fi
    read -r uri suite component <<<"$origin"
    echo "deb-src $uri $suite $component" >"$work/apt/sources.list"
    local apt=(-o "Dir::Etc::SourceList=$work/apt/sources.list" -o "Dir::Etc::SourceParts=/nonexistent"
        -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache=$work/apt"
        -o "APT::Sandbox::User=$(id -un)")
    apt-get "${apt[@]}" -qq update
    (cd "$work" && apt-get "${apt[@]}" -qq source "gmp=$gmp_version")
    local src
    src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'gmp-*')
    # Debian's source leaves out the manual: configure still writes
    # doc/Makefile, which must then do nothing.
    mkdir -p "$src/doc"
    printf 'all install check clean distclean:\n\t@:\n' >"$src/doc/Makefile.in"
    # 64-bit limbs, as the program assumes (number/int128.hpp); C only, no
    # assembly; the C++ layer for gmpxx.h. GMP's own warnings stay in the
    # logs, which a failure shows.
    local log=$work/gmp.log
    (cd "$src" &&
        limb=longlong emconfigure ./configure --host=none --disable-assembly --enable-cxx \
            --disable-shared --prefix="$gmp.partial" CXXFLAGS="-O2 -fwasm-exceptions" &&
        emmake make -j"$jobs" && emmake make install) >"$log" 2>&1 ||
        { tail -n 40 "$log"; echo "build.sh: GMP failed to build; its log: $log" >&2; exit 1; }
    rm -rf "$gmp"
    mv "$gmp.partial" "$gmp"
    rm -rf "$work"
}

if [ ! -f "$gmp/lib/libgmp.a" ]; then
    echo "== GMP $gmp_version for WebAssembly (emcc $emcc_version), once, into $gmp"
    build_gmp
fi

emcmake cmake -S "$web" -B "$out/obj" -DCMAKE_BUILD_TYPE=Release -DGMP_PREFIX="$gmp" \
    -DGENERATED_DIR="$generated" -DPARABEL_WERROR="$werror" >/dev/null
cmake --build "$out/obj" -j "$jobs"
python3 "$web/assemble.py" "$web/parabel.html" "$out/obj" "$out"
