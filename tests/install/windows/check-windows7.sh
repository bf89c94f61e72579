#!/usr/bin/env bash
# noruka.exe starts on every desktop Windows from 7 SP1 on: the loader of an
# older system refuses a program that imports a function it lacks, before a
# line of the program runs. Every function in the import table must therefore
# be declared by the mingw-w64 headers set to Windows 7 (_WIN32_WINNT and
# WINVER 0x0601), which hide what later systems added: a probe that takes the
# address of each imported name must compile at that setting. The C
# run-time's own imports (msvcrt) are left out: its headers do not follow the
# system's version, and every Windows has that DLL. Every DLL of the table is
# one that each of those systems takes from its own folder only (imports.sh):
# any other would be looked for beside the program first. The manifest names
# the same systems and keeps the per-monitor awareness.
# Usage: check-windows7.sh EXE CXX SCRATCH UXTHEME_IMPORTING_EXE
set -uo pipefail
# shellcheck source=../common.sh
source "$(dirname "${BASH_SOURCE[0]}")/../common.sh"
# shellcheck source=imports.sh
source "$(dirname "${BASH_SOURCE[0]}")/imports.sh"
exe="$1" cxx="$2" scratch="$3" importing="$4"
rm -rf "$scratch" && mkdir -p "$scratch"

# --- Every imported DLL is a known DLL or comctl32. --------------------------
# outside_allowed EXE: the imported DLLs that are not.
outside_allowed() {
  local dll
  while read -r dll; do
    is_one_of "$dll" "${allowed_imports[@]}" || echo "$dll"
  done < <(imported_dlls "$1")
}
# The check itself refuses a program that imports uxtheme.
[[ "$(outside_allowed "$importing")" == uxtheme.dll ]] ||
  fail "the import check does not single out uxtheme.dll in $(basename "$importing"), which imports it: $(imported_dlls "$importing" | tr '\n' ' ')"
mapfile -t dlls < <(imported_dlls "$exe")
[[ ${#dlls[@]} -gt 0 ]] || fail "objdump lists no imported DLL for $exe"
outside=$(outside_allowed "$exe")
[[ -z "$outside" ]] ||
  fail "noruka.exe imports $(echo $outside), which Windows would look for in the program's folder first"

# --- The import table, as "DLL function" lines. -----------------------------
imported_functions "$exe" >"$scratch/imports"
total=$(wc -l <"$scratch/imports")
# Each DLL of the table lends at least one function: the rows were read.
for dll in "${dlls[@]}"; do
  grep -q "^$dll " "$scratch/imports" || fail "no function read for $dll from objdump's listing"
done
mapfile -t names < <(awk '$1 !~ /^(msvcrt|ucrtbase|api-ms-win-crt-.*)\.dll$/ { print $2 }' "$scratch/imports")
[[ ${#names[@]} -gt 0 ]] || fail "objdump lists no imported function for $exe"
echo "imports: $total functions from ${dlls[*]}, ${#names[@]} of them from the system's DLLs (the rest from msvcrt)"

# The headers of every system DLL the program may import (check-exe.sh).
probe() {
  printf '#include <windows.h>\n#include <commctrl.h>\n#include <uxtheme.h>\n#include <excpt.h>\n'
  printf 'void Probe() {\n'
  printf '  (void)&%s;\n' "$@"
  printf '}\n'
}
compiles() {
  LC_ALL=C "$cxx" -fsyntax-only -x c++ -std=c++20 -D_WIN32_WINNT=0x0601 -DWINVER=0x0601 -DNTDDI_VERSION=0x06010000 \
    -DUNICODE -D_UNICODE "$1" 2>"$1.errors"
}

# --- The check itself refuses a newer function. ------------------------------
probe GetDpiForWindow >"$scratch/newer.cpp"
if compiles "$scratch/newer.cpp"; then
  fail "the headers declare GetDpiForWindow (Windows 10 1607) at the Windows 7 setting: the check would see nothing"
fi

# --- Every imported function is Windows 7's. ---------------------------------
probe "${names[@]}" >"$scratch/imports.cpp"
if ! compiles "$scratch/imports.cpp"; then
  sed -n "s/.*error: '\([A-Za-z0-9_]*\)' was not declared.*/\1/p" "$scratch/imports.cpp.errors" | sort -u |
    while read -r name; do echo "imported, but not part of Windows 7: $(grep " $name\$" "$scratch/imports")"; done
  head -20 "$scratch/imports.cpp.errors"
  fail "noruka.exe imports functions that Windows 7 lacks: its loader would refuse to start it"
fi

# --- The manifest: every supported system, per-monitor awareness. -----------
# The resource holds it as it was written, UTF-8 over several lines.
manifest=$(tr '\r\n' '  ' <"$exe" | grep -ao '<assembly .*</assembly>')
[[ -n "$manifest" ]] || fail "no manifest in $exe"
declare -A systems=(
  [7]=35138b9a-5d96-4fbd-8e2d-a2440225f93a
  [8]=4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38
  [8.1]=1f676c76-80e1-4239-95bb-83d0f6d0da78
  [10/11]=8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a
)
named=()
for system in 7 8 8.1 10/11; do
  grep -qiF "<supportedOS Id=\"{${systems[$system]}}\"/>" <<<"$manifest" ||
    fail "the manifest does not name Windows $system as supported"
  named+=("$system")
done
grep -qF '>true/pm</dpiAware>' <<<"$manifest" || fail "the manifest lost dpiAware true/pm"
grep -qE '>PerMonitorV2(, PerMonitor)?</dpiAwareness>' <<<"$manifest" || fail "the manifest lost dpiAwareness PerMonitorV2"
echo "noruka.exe: imports known DLLs and comctl32 only; all ${#names[@]} system functions it imports are Windows 7's; the manifest names Windows ${named[*]}"
