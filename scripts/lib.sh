# Shared by the scripts: where the tree and the build are, and how to build.
ZEM_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ZEM_BUILD="${ZEM_BUILD:-$ZEM_ROOT/build/release}"
ZEM_JOBS="${ZEM_JOBS:-$(nproc)}"

zem_build() {
  cmake -S "$ZEM_ROOT" -B "$ZEM_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
  cmake --build "$ZEM_BUILD" -j "$ZEM_JOBS"
}
