# Sourced by the scripts: the one configuration of each build tree, so that every script
# that builds in a tree builds it with the same flags (and rebuilds nothing another built).
#
#   configure_tree FOLDER [gcc|clang] [CMAKE OPTION...]
# The compiler applies when the tree is first configured.
configure_tree() {
    local folder=$1 compiler=${2:-gcc}
    shift $(($# < 2 ? $# : 2))
    local cc=gcc cxx=g++
    [ "$compiler" = clang ] && cc=clang cxx=clang++
    CC=$cc CXX=$cxx cmake -S . -B "$folder" -G Ninja -DWERROR=ON "$@" >/dev/null
}
