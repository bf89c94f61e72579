#!/usr/bin/env bash
# Builds the Windows installer of noruka with wixl, the same bytes for the same
# inputs: build-msi.sh WXS EXE ICON VERSION PUBLISHER EPOCH OUT.msi
#
# wixl (msitools 0.101) leaves three things to do afterwards, with msibuild:
# - It writes every non-ASCII text as an empty string: it ignores the
#   Product's Codepage and writes a database without one. The Japanese texts
#   (the product's name in the installed-programs list, the Start-menu
#   shortcut's name and description, the message that refuses a downgrade)
#   are therefore set after the database has been given the Japanese code
#   page, 932.
# - It takes a random package code (the summary's revision number): here it
#   is derived from the program's bytes and the version, so a different
#   program gets a different code and the same program the same one.
# - It stamps the summary with the current time, and the cabinet with the
#   program's modification time (msitools 0.101, Debian 12) or with the
#   current time (0.106, Debian 13): wixl and msibuild run with the wall clock
#   stopped at SOURCE_DATE_EPOCH, and the program staged for it carries that
#   time. Stopped, not started there: faketime's plain form lets the clock
#   run on from the given time, so a wixl slow to reach its time stamp (a
#   busy machine) wrote the next second into the summary. The monotonic clock
#   stays real, so that nothing that waits on it waits for ever.
set -euo pipefail
wxs="$1" exe="$2" icon="$3" version="$4" publisher="$5" epoch="$6" out="$7"

stage="$out.stage"
rm -rf "$stage" "$out"
mkdir -p "$stage"
cp "$exe" "$stage/noruka.exe"
cp "$icon" "$stage/noruka.ico"
cp "$wxs" "$stage/noruka.wxs"
touch -d "@$epoch" "$stage/noruka.exe" "$stage/noruka.ico"

# A name-based UUID: the first 32 hex digits of a SHA-256, as version 5 does.
uuid_of() {
  local hex
  hex=$(printf '%s' "$1" | sha256sum | cut -c1-32 | tr a-f A-F)
  # Version nibble 5, variant bits 10.
  local variant
  variant=$(printf '%X' $(( (0x${hex:16:1} & 0x3) | 0x8 )))
  echo "${hex:0:8}-${hex:8:4}-5${hex:13:3}-${variant}${hex:17:3}-${hex:20:12}"
}
# A product code per version: each version is its own product, replacing the
# one before (the upgrade code in the .wxs stays).
product_code=$(uuid_of "noruka product $version")
package_code=$(uuid_of "noruka package $version $(sha256sum <"$exe" | cut -c1-64) $(sha256sum <"$wxs" | cut -c1-64)")

when=$(TZ=UTC date -u -d "@$epoch" '+%Y-%m-%d %H:%M:%S')
# faketime -f with an absolute "YYYY-MM-DD hh:mm:ss" holds the clock there.
at_epoch() { TZ=UTC faketime -f --exclude-monotonic "$when" "$@"; }
(
  cd "$stage"
  at_epoch wixl -a x64 -D Version="$version" -D ProductCode="$product_code" \
    -D Publisher="$publisher" -D Exe=noruka.exe -D Icon=noruka.ico -o noruka.msi noruka.wxs
  at_epoch msibuild noruka.msi -s "Noruka $version" "$publisher" "x64;1041" "{$package_code}"
  printf '\r\n\r\n932\t_ForceCodepage\r\n' >_ForceCodepage.idt
  at_epoch msibuild noruka.msi -i _ForceCodepage.idt
  at_epoch msibuild noruka.msi \
    -q "UPDATE Property SET Value = 'ノルカ' WHERE Property = 'ProductName'" \
    -q "UPDATE Shortcut SET Name = 'NORUKA|ノルカ', Description = '日本語の電卓' WHERE Shortcut = 'StartMenuShortcut'" \
    -q "UPDATE LaunchCondition SET Description = '新しい版のノルカが既に入っています。' WHERE Condition = 'NOT WIX_DOWNGRADE_DETECTED'"
)
mv "$stage/noruka.msi" "$out"
rm -rf "$stage"
