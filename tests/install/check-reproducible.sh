#!/usr/bin/env bash
# Builds the Debian package twice, from two copies of the source tree in
# different folders, one after the other, and checks that the two packages are
# byte for byte the same. Only the program and the compressed documents are
# built (preset "run"), without ccache, so that neither build can borrow the
# other's objects. When they differ, says where: the archive members, then
# the unpacked files.
# Usage: check-reproducible.sh SOURCE_DIR SCRATCH_DIR VERSION
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
source_dir="$1" scratch="$2" version="$3"

rm -rf "$scratch"
mkdir -p "$scratch"
arch=$(dpkg --print-architecture)
deb_name="noruka_${version}_${arch}.deb"

# build_package TREE OUT: the package of TREE, built in TREE/build/run, into OUT.
build_package() {
  local tree="$1" out="$2"
  (
    cd "$tree"
    unset CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER
    export CCACHE_DISABLE=1
    cmake --preset run >"$out.log" 2>&1 &&
      cmake --build --preset run --target noruka noruka_docs >>"$out.log" 2>&1 &&
      cpack --config build/run/CPackConfig.cmake -B "$out" >>"$out.log" 2>&1
  ) || { tail -n 40 "$out.log" >&2; fail "building the package in $tree failed"; }
  [[ -f "$out/$deb_name" ]] || fail "no $deb_name in $out"
}

first="$scratch/first/noruka"
second="$scratch/the-other-one/src/noruka-copy"
copy_tree "$source_dir" "$first"
build_package "$first" "$scratch/package-1"
# The second copy is made only now, so that its files, and everything built
# from them, carry later times.
copy_tree "$source_dir" "$second"
build_package "$second" "$scratch/package-2"

one="$scratch/package-1/$deb_name" two="$scratch/package-2/$deb_name"
sha256sum "$one" "$two" | sed "s|$scratch/||"
if cmp -s "$one" "$two"; then
  echo "$deb_name: the same from $first and $second"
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
