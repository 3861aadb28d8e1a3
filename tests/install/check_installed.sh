#!/usr/bin/env bash
# Installs a build tree into a temporary prefix and checks the installed tree on its own:
# every installed header compiles by itself (as C++; the flat ones as C too), and two small
# clients build against the prefix only, a C++ one with find_package (ICU disabled: no
# installed target needs it) and a C one with pkg-config, and run (create, write, read back;
# the C one writes what it read again), loading the installed libraries. Then the libraries
# alone are configured for /usr and installed with DESTDIR: they land in the multiarch folder,
# and the C++ client builds against that tree.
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

# The C++ client, configured where ICU cannot be found.
cxx_client() {  # PREFIX FOLDER
    cmake -S "$here/cxx" -B "$2" -G Ninja -DCMAKE_PREFIX_PATH="$1" -DCMAKE_DISABLE_FIND_PACKAGE_ICU=ON --no-warn-unused-cli >/dev/null
    cmake --build "$2" >/dev/null
    "$2/round_trip" "$2.xml"
}
cxx_client "$prefix" "$work/cxx"

# A component the package does not have is named when it is asked for.
mkdir "$work/unknown"
cat >"$work/unknown/CMakeLists.txt" <<'EOT'
cmake_minimum_required(VERSION 3.25)
project(zel_unknown_component CXX)
find_package(zel 1.0 REQUIRED COMPONENTS tavrel uml)
EOT
if cmake -S "$work/unknown" -B "$work/unknown/build" -DCMAKE_PREFIX_PATH="$prefix" >"$work/unknown.log" 2>&1 ||
    ! grep -q "zel has no component uml" "$work/unknown.log"; then
    cat "$work/unknown.log" >&2
    echo "check_installed: an unknown component is not named" >&2
    exit 1
fi

# The C client.
cc -std=c99 -Wall -Wextra -Werror "$here/c/round_trip.c" -o "$work/c_round_trip" \
    $(pkg-config --cflags --libs tavrel) -Wl,-rpath,"$libdir"
mkdir "$work/c"
"$work/c_round_trip" "$work/c"

# Both loaded the installed libraries, and nothing of the build tree.
for client in "$work/cxx/round_trip" "$work/c_round_trip"; do
    if ldd "$client" | grep -E 'lib(fennick|dallowe|quellan|tavrel|brontis)' | grep -v "=> $libdir/"; then
        echo "check_installed: $client loads a library from outside the installed tree" >&2
        exit 1
    fi
done
# The libraries alone, configured for /usr and installed under DESTDIR: the libraries and the
# package files go to the multiarch folder.
source scripts/build-tree.sh
configure_tree "$work/usr-build" gcc -DCMAKE_INSTALL_PREFIX=/usr -DZEL_BUILD_TESTS=OFF -DZEL_BUILD_EXAMPLES=OFF \
    -DZEL_BUILD_BENCH=OFF
cmake --build "$work/usr-build" >/dev/null
DESTDIR="$work/destdir" cmake --install "$work/usr-build" >/dev/null
multiarch=$(gcc -print-multiarch)
for file in libtavrel.so.1.0 libtavrel.so.1 libtavrel.so libquellan.so.1 cmake/zel/zelConfig.cmake pkgconfig/tavrel.pc; do
    if [ ! -e "$work/destdir/usr/lib/$multiarch/$file" ]; then
        echo "check_installed: configured for /usr, $file is not in usr/lib/$multiarch" >&2
        find "$work/destdir" -name 'libtavrel*' >&2
        exit 1
    fi
done
cxx_client "$work/destdir/usr" "$work/cxx-usr"

echo "installed tree: headers, the C++ client (find_package, without ICU), the C client (pkg-config)" \
    "and a tree configured for /usr pass"
