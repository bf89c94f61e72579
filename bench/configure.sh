# Sourced by the benchmark scripts: configure_build REPO BUILD configures
# BUILD once (the default preset for build/default, plain RelWithDebInfo for
# any other directory), installing missing packages first.
configure_build() {
  local repo="$1" build="$2"
  [[ -f "$build/CMakeCache.txt" ]] && return 0
  "$repo/scripts/setup"
  if [[ "$build" == "$repo/build/default" ]]; then
    (cd "$repo" && cmake --preset default >/dev/null)
  else
    cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
}
