#!/usr/bin/env bash
# Builds the Debian package twice, from two copies of the source tree in
# differently named folders, one after the other, and checks that the two
# packages are byte for byte the same. The two builds lay their trees out as
# packagers do: the first copy builds inside its sources (preset "run", into
# build/run), the second outside them, in a folder of another name, configured
# by hand as a packager would (Ninja, RelWithDebInfo, no preset). Only the
# program and the compressed documents are built, without ccache, so that
# neither build can borrow the other's objects. When they differ, says where:
# the archive members, then the unpacked files.
# Usage: check-reproducible.sh SOURCE_DIR SCRATCH_DIR VERSION
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
source_dir="$1" scratch="$2" version="$3"

rm -rf "$scratch"
mkdir -p "$scratch"
arch=$(dpkg --print-architecture)
deb_name="noruka_${version}_${arch}.deb"

# build_package TREE BUILD OUT: the package of TREE, built in BUILD, into
# OUT. BUILD "preset" is the preset's tree inside the sources (build/run).
build_package() {
  local tree="$1" build="$2" out="$3"
  (
    unset CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER
    export CCACHE_DISABLE=1
    if [[ "$build" == preset ]]; then
      cd "$tree"
      build="$tree/build/run"
      cmake --preset run >"$out.log" 2>&1
    else
      cmake -S "$tree" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DNORUKA_BUILD_TESTS=OFF -DNORUKA_BUILD_BENCHMARKS=OFF >"$out.log" 2>&1
    fi &&
      cmake --build "$build" --target noruka noruka_docs >>"$out.log" 2>&1 &&
      cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >>"$out.log" 2>&1
  ) || { tail -n 40 "$out.log" >&2; fail "building the package in $tree failed"; }
  [[ -f "$out/$deb_name" ]] || fail "no $deb_name in $out"
}

first="$scratch/first/noruka"
second="$scratch/the-other-one/src/noruka-copy"
second_build="$scratch/elsewhere/noruka-build"
copy_tree "$source_dir" "$first"
build_package "$first" preset "$scratch/package-1"
# The second copy is made only now, so that its files, and everything built
# from them, carry later times.
copy_tree "$source_dir" "$second"
build_package "$second" "$second_build" "$scratch/package-2"

one="$scratch/package-1/$deb_name" two="$scratch/package-2/$deb_name"
sha256sum "$one" "$two" | sed "s|$scratch/||"
if cmp -s "$one" "$two"; then
  echo "$deb_name: the same from $first (built in build/run) and $second (built in $second_build)"
  exit 0
fi

echo "the two packages differ:" >&2
cmp "$one" "$two" >&2 || true
for n in 1 2; do
  mkdir -p "$scratch/members-$n" "$scratch/root-$n"
  (cd "$scratch/members-$n" && ar x "$scratch/package-$n/$deb_name")
  dpkg-deb -x "$scratch/package-$n/$deb_name" "$scratch/root-$n"
  dpkg-deb --fsys-tarfile "$scratch/package-$n/$deb_name" | tar -tv --full-time >"$scratch/listing-$n"
done
(cd "$scratch" && cmp members-1/control.tar.* members-2/control.tar.* >&2) || true
diff "$scratch/listing-1" "$scratch/listing-2" >&2 || true
diff -r "$scratch/root-1" "$scratch/root-2" >&2 || true
fail "$deb_name differs between two builds of the same sources"
