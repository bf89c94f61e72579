#!/usr/bin/env bash
# The MSI's times come from the build's one time alone, however long its tools
# take: built once as it is and once with wixl held back two seconds before it
# starts (a busy machine), the two packages are the same bytes, and the
# summary's creation and last-saved times are the given time to the second,
# as is the program's time in the cabinet (to DOS's two seconds).
# Usage: check-msi-time.sh BUILD_MSI_SCRIPT WXS EXE ICON VERSION PUBLISHER SCRATCH
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../common.sh"
build_msi="$1" wxs="$2" exe="$3" icon="$4" version="$5" publisher="$6" scratch="$7"
rm -rf "$scratch" && mkdir -p "$scratch/slow"

# An odd second, so that a clock that ran on cannot land on it by rounding.
epoch=1781234567
"$build_msi" "$wxs" "$exe" "$icon" "$version" "$publisher" "$epoch" "$scratch/plain.msi" ||
  fail "could not build the MSI"

# The slow wixl: the real one, after two seconds of the real clock (the sleep
# runs without faketime's library, whatever clock the build gives wixl).
wixl=$(command -v wixl) || fail "no wixl"
cat >"$scratch/slow/wixl" <<SLOW
#!/bin/sh
env -u LD_PRELOAD sleep 2
exec "$wixl" "\$@"
SLOW
chmod +x "$scratch/slow/wixl"
PATH="$scratch/slow:$PATH" "$build_msi" "$wxs" "$exe" "$icon" "$version" "$publisher" "$epoch" \
  "$scratch/slow.msi" || fail "could not build the MSI with a slow wixl"

status=0
msiinfo suminfo "$scratch/plain.msi" >"$scratch/suminfo-plain"
msiinfo suminfo "$scratch/slow.msi" >"$scratch/suminfo-slow"
sha256sum "$scratch/plain.msi" "$scratch/slow.msi" | sed "s|$scratch/||"
if ! cmp -s "$scratch/plain.msi" "$scratch/slow.msi"; then
  echo "the MSI built with a slow wixl differs from the one built at once:" >&2
  diff "$scratch/suminfo-plain" "$scratch/suminfo-slow" >&2 || true
  status=1
fi
expected=$(LC_ALL=C TZ=UTC date -u -d "@$epoch" '+%a %b %e %H:%M:%S %Y')
for field in Created 'Last saved'; do
  for built in plain slow; do
    got=$(sed -n "s/^$field: //p" "$scratch/suminfo-$built")
    echo "$built: $field: $got"
    [[ "$got" == "$expected" ]] || { echo "$built: $field is '$got', not '$expected'" >&2; status=1; }
  done
done
# The cabinet's file times: the program staged at that time, in DOS form
# (UTC, to two seconds).
expected_dos=$(TZ=UTC date -u -d "@$((epoch / 2 * 2))" '+%Y-%m-%d %H:%M:%S')
msiinfo extract "$scratch/slow.msi" noruka.cab >"$scratch/noruka.cab"
while IFS=$'\t' read -r name stamp; do
  echo "cabinet: $name $stamp"
  [[ "$stamp" == "$expected_dos" ]] || { echo "cabinet: $name is dated $stamp, not $expected_dos" >&2; status=1; }
done < <(python3 - "$scratch/noruka.cab" <<'CAB'
import struct, sys
data = open(sys.argv[1], "rb").read()
# CFHEADER: the files' table offset and count; then one CFFILE each.
offset, = struct.unpack_from("<I", data, 16)
count, = struct.unpack_from("<H", data, 28)
for _ in range(count):
    _size, _start, _folder, date, time, _attributes = struct.unpack_from("<IIHHHH", data, offset)
    end = data.index(b"\0", offset + 16)
    name = data[offset + 16:end].decode("latin-1")
    offset = end + 1
    print(f"{name}\t{1980 + (date >> 9):04}-{(date >> 5) & 15:02}-{date & 31:02} "
          f"{time >> 11:02}:{(time >> 5) & 63:02}:{(time & 31) * 2:02}")
CAB
)
[[ $status -eq 0 ]] || fail "the MSI's times depend on how long its build took"
echo "both MSIs the same, their times $expected"
