#!/usr/bin/env bash
# Builds noruka.exe and the MSI twice, from two copies of the source tree in
# different folders, one after the other, and checks that both files are byte
# for byte the same; prints the SHA-256 of each. Only the program and the MSI
# are built (no tests), without ccache. When they differ, says where.
# Usage: check-reproducible.sh SOURCE_DIR SCRATCH_DIR VERSION
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../common.sh"
source_dir="$1" scratch="$2" version="$3"
rm -rf "$scratch"
mkdir -p "$scratch"
msi_name="noruka-$version-x64.msi"

# build TREE OUT: noruka.exe and the MSI of TREE, built in TREE/build/windows.
build() {
  local tree="$1" out="$2"
  mkdir -p "$out"
  (
    cd "$tree"
    unset CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER
    export CCACHE_DISABLE=1
    cmake --preset windows -DNORUKA_BUILD_TESTS=OFF >"$out/log" 2>&1 &&
      cmake --build build/windows --target msi >>"$out/log" 2>&1
  ) || { tail -n 40 "$out/log" >&2; fail "building in $tree failed"; }
  cp "$tree/build/windows/src/frontend/win32/main/noruka.exe" "$tree/build/windows/$msi_name" "$out/"
}

first="$scratch/first/noruka"
second="$scratch/the-other-one/src/noruka-copy"
copy_tree "$source_dir" "$first"
build "$first" "$scratch/build-1"
# The second copy is made only now, so that its files carry later times.
copy_tree "$source_dir" "$second"
build "$second" "$scratch/build-2"

status=0
for file in noruka.exe "$msi_name"; do
  one="$scratch/build-1/$file" two="$scratch/build-2/$file"
  sha256sum "$one" "$two" | sed "s|$scratch/||"
  if cmp -s "$one" "$two"; then
    echo "$file: the same from $first and $second"
  else
    echo "$file differs between two builds of the same sources:" >&2
    cmp -l "$one" "$two" | head -n 20 >&2 || true
    status=1
  fi
done
if ! cmp -s "$scratch/build-1/$msi_name" "$scratch/build-2/$msi_name"; then
  for n in 1 2; do
    msiinfo suminfo "$scratch/build-$n/$msi_name" >"$scratch/suminfo-$n" 2>&1 || true
  done
  diff "$scratch/suminfo-1" "$scratch/suminfo-2" >&2 || true
fi
[[ $status -eq 0 ]] || fail "noruka.exe or the MSI differs between two builds"
