#!/usr/bin/env bash
# noruka.exe as it is shipped: one file that needs no DLL beside it (only
# Windows' own known DLLs), at most 1 MiB without debug information, with a
# version resource in Japanese and English and the icon; it starts from a
# folder of its own anywhere (here one with a Japanese name and a space).
# Usage: check-exe.sh EXE PROBE_EXE WINE64 TEMPLATE_PREFIX SCRATCH VERSION
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
exe="$1" probe="$2" wine="$3" template="$4" scratch="$5" version="$6"
rm -rf "$scratch" && mkdir -p "$scratch"

# --- The import table: Windows' own DLLs only. -------------------------------
# Never the compiler's run-time (libstdc++-6, libgcc_s_*, libwinpthread-1),
# which no Windows system has, nor a DLL that Windows would look for in the
# program's own folder first (imports.sh).
mapfile -t dlls < <(imported_dlls "$exe")
[[ ${#dlls[@]} -gt 0 ]] || fail "objdump lists no imported DLL for $exe"
echo "imports: ${dlls[*]}"
for dll in "${dlls[@]}"; do
  is_one_of "$dll" "${allowed_imports[@]}" || fail "noruka.exe imports $dll, which is not one of Windows' known DLLs"
done

# --- Size, without debug information. ----------------------------------------
size=$(stat -c %s "$exe")
echo "size: $size bytes"
(( size <= 1048576 )) || fail "noruka.exe is $size bytes, more than 1 MiB"
if x86_64-w64-mingw32-objdump -h "$exe" | grep -q '\.debug_'; then
  fail "noruka.exe carries debug sections"
fi

# --- The version resource and the icon, as Windows reads them. --------------
info=$("$here/../../support/wine-run.sh" "$wine" "$template" "$probe" version "$(windows_path "$exe")") ||
  fail "the version resource cannot be read: $info"
echo "$info"
expect() {
  grep -qxF -- "$1" <<<"$info" || fail "the version resource lacks '$1'"
}
IFS=. read -r major minor patch <<<"$version"
expect "translation=041104b0,040904b0"
expect "fixed=$major.$minor.$patch.0"
for language in 0411 0409; do
  expect "$language FileVersion=$version"
  expect "$language ProductVersion=$version"
  expect "$language OriginalFilename=noruka.exe"
  grep -qE "^$language CompanyName=.+" <<<"$info" || fail "no CompanyName in $language"
done
expect "0411 ProductName=ノルカ"
expect "0409 ProductName=Noruka"
# The Japanese description in Japanese, the English one in ASCII.
japanese=$(sed -n 's/^0411 FileDescription=//p' <<<"$info")
english=$(sed -n 's/^0409 FileDescription=//p' <<<"$info")
[[ "$japanese" == *電卓* ]] || fail "the Japanese file description is '$japanese'"
[[ -n "$english" && "$english" =~ ^[[:print:]]+$ && "$english" == *calculator* ]] ||
  fail "the English file description is '$english'"
expect "icon=MAINICON"

# --- From any folder. --------------------------------------------------------
trap end_wine_session EXIT
start_wine_session "$wine" "$template" "$scratch" || fail "no Wine session"
folder="$WINEPREFIX/drive_c/users/Public/別の フォルダー"
mkdir -p "$folder"
cp "$exe" "$folder/noruka.exe"
cd "$scratch"
start_program 'C:\users\Public\別の フォルダー\noruka.exe'
shows_window_and_closes "$probe"
echo "noruka.exe: ${#dlls[@]} system DLLs, $size bytes, version $version, starts from $(basename "$folder")"
