#!/usr/bin/env bash
# Installs a build tree into a temporary prefix and checks the installed tree on its own:
# every installed header compiles by itself (as C++; the flat ones as C too), and two small
# clients build against the prefix only, a C++ one with find_package and a C one with
# pkg-config, and run (create, write, read back), loading the installed libraries.
#
#   bash tests/install/check_installed.sh [BUILD_FOLDER]    (default: build)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "${1:-build}")
here=$PWD/tests/install

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

pc=$(dirname "$(find "$prefix" -name tavrel.pc)")
export PKG_CONFIG_PATH=$pc
include=$(realpath "$(pkg-config --variable=includedir tavrel)")
libdir=$(realpath "$(pkg-config --variable=libdir tavrel)")

# Headers: each alone, from the installed tree only (but a class's members written by hand,
# *Members.h, which its class's header reads inside the class).
export CXXFLAGS_ALONE="-std=c++17 -fsyntax-only -I$include $(pkg-config --cflags-only-I xerces-c)"
(cd "$include" && find . -name '*.h' ! -name '*Members.h' -printf '%P\n') |
    xargs -P "$(nproc)" -I{} bash -c 'echo "#include \"{}\"" | c++ $CXXFLAGS_ALONE -x c++ -'
python3 tests/headers/check_c_headers.py --cc cc --root "$include" \
    --library dallowe=typecodes --library quellan=runtime,typecodes --library tavrel=uml,runtime \
    --library brontis=mof,runtime
pkg-config --exists brontis

# The C++ client.
cmake -S "$here/cxx" -B "$work/cxx" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/cxx" >/dev/null
"$work/cxx/round_trip" "$work/cxx.xml"

# The C client.
cc -std=c99 -Wall -Wextra -Werror "$here/c/round_trip.c" -o "$work/c_round_trip" \
    $(pkg-config --cflags --libs tavrel) -Wl,-rpath,"$libdir"
"$work/c_round_trip" "$work/c.xml"

# Both loaded the installed libraries, and nothing of the build tree.
for client in "$work/cxx/round_trip" "$work/c_round_trip"; do
    if ldd "$client" | grep -E 'lib(fennick|dallowe|quellan|tavrel|brontis)' | grep -v "=> $libdir/"; then
        echo "check_installed: $client loads a library from outside the installed tree" >&2
        exit 1
    fi
done
echo "installed tree: headers, the C++ client (find_package) and the C client (pkg-config) pass"
