# Sourced by the benchmark scripts: configure_build REPO BUILD configures
# BUILD once, installing missing packages first: the default preset for
# build/default (which builds the tests too, so it needs their packages as
# well), plain RelWithDebInfo without the tests for any other directory.
configure_build() {
  local repo="$1" build="$2"
  [[ -f "$build/CMakeCache.txt" ]] && return 0
  if [[ "$build" == "$repo/build/default" ]]; then
    "$repo/scripts/setup" test bench
    (cd "$repo" && cmake --preset default >/dev/null)
  else
    "$repo/scripts/setup" bench
    cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNORUKA_BUILD_TESTS=OFF >/dev/null
  fi
}
