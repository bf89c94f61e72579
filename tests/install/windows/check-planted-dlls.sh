#!/usr/bin/env bash
# noruka.exe takes no library from its own folder. Beside a copy of it, in a
# folder of its own (as in a Downloads folder), lies a library of each system
# library's name that the program imports or loads by name and that Windows
# does not take from the system folder by itself (imports.sh): uxtheme,
# oleacc, shcore, comctl32 and any other its import table or its texts name.
# Each planted library exports what the program asks of it and tells on
# itself (PlantedLibrary.cpp): a NAME.dll.loaded file when it is loaded, a
# NAME.dll.called line for each call with the module the call came from.
# Wine is told to prefer such native files for those names, program's folder
# first, as Windows does for a library that is not a known DLL.
#
# Under Wine some of the planted libraries are loaded whatever the program
# does: Wine's own user32 and comctl32 load uxtheme by its bare name, program's
# folder first, in every program. So the check first runs programs of its own
# from folders with the same libraries:
#   - dll-probe-import, which imports uxtheme and comctl32 (without the
#     manifest that takes comctl32 from the side-by-side store) and loads the
#     others by their bare names, as noruka.exe once did: every planted
#     library is loaded and uxtheme's functions are called from the probe,
#     so the check is not vacuous;
#   - dll-probe-plain, a window with a push button and noruka.exe's manifest:
#     what Wine itself loads from a program's folder.
# Then noruka.exe: its window shows, a key computes, a screen reader's
# question is answered (so that it loads oleacc), it ends with exit code 0,
# and no planted library was loaded beyond what Wine loaded for the plain
# probe, nor called from noruka.exe. Once more with uxtheme refused to the
# program (Wine's own libraries take the planted one, which draws nothing):
# the program draws its keys with the classic frame and computes.
# Usage: check-planted-dlls.sh EXE WINDOW_PROBE PLAIN_PROBE IMPORT_PROBE
#        PLANTED_SOURCE CXX WINE64 TEMPLATE_PREFIX SCRATCH
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
exe="$1" probe="$2" plain="$3" importer="$4" planted_source="$5" cxx="$6" wine="$7" template="$8" scratch="$9"
rm -rf "$scratch" && mkdir -p "$scratch/planted"

# --- The names to plant, and what each must export. --------------------------
# What the program looks up in each library at run time (GetProcAddress); its
# import table adds the rest.
declare -A looked_up=(
  [uxtheme.dll]="OpenThemeData CloseThemeData DrawThemeBackground DrawThemeParentBackground"
  [oleacc.dll]="CreateStdAccessibleObject LresultFromObject"
  [shcore.dll]="GetDpiForMonitor"
  [comctl32.dll]=""
)
imported_functions "$exe" >"$scratch/imports"
names=("${!looked_up[@]}")
while read -r dll; do
  is_one_of "$dll" "${known_dlls[@]}" || is_one_of "$dll" "${names[@]%.dll}" || names+=("$dll")
done < <(imported_dlls "$exe")
# Every library the program names in a text is planted here or a known DLL:
# a text may start with a character of what lies before it.
while read -r text; do
  covered=""
  for name in "${known_dlls[@]/%/.dll}" "${names[@]}"; do
    [[ "$text" == "$name" || "$text" == ?"$name" ]] && covered=yes
  done
  [[ -n "$covered" ]] || fail "noruka.exe names '$text', which this check does not plant: add it to looked_up"
done < <(named_dlls "$exe")
mapfile -t names < <(printf '%s\n' "${names[@]}" | sort -u)
echo "planted: ${names[*]}"

# overrides ORDER: Wine prefers native files for the planted names, and takes
# uxtheme in the ORDER given.
overrides() {
  local others
  others=$(printf '%s,' "${names[@]%.dll}" | tr ',' '\n' | grep -vx uxtheme | paste -sd, -)
  echo "mscoree,mshtml=;${others:+$others=n,b;}uxtheme=$1"
}

# --- Markers. ----------------------------------------------------------------
# loaded_in DIR: the planted libraries loaded in DIR, lower case, one a line.
loaded_in() {
  find "$1" -maxdepth 1 -iname '*.dll.loaded' -printf '%f\n' | sed 's/\.loaded$//' | tr '[:upper:]' '[:lower:]' |
    sort -u
}
# calls_in DIR: "library function caller" for every call into a planted
# library in DIR.
calls_in() {
  local file
  find "$1" -maxdepth 1 -iname '*.dll.called' -print0 | while IFS= read -r -d '' file; do
    tr -d '\r' <"$file" | sed "s|^|$(basename "${file,,}" .called) |"
  done | sort -u
}
# report DIR: what was loaded and called there.
report() {
  local name
  for name in $(loaded_in "$1"); do echo "    $name loaded"; done
  calls_in "$1" | awk '{ calls[$1 " called from " $3] = calls[$1 " called from " $3] " " $2 }
    END { for (key in calls) print "    " key ":" calls[key] }' | sort
}

# --- A folder of its own for each program, in the Downloads folder. ---------
trap end_wine_session EXIT
start_wine_session "$wine" "$template" "$scratch" || fail "no Wine session"
downloads="$WINEPREFIX/drive_c/users/Public/Downloads"
system32="$WINEPREFIX/drive_c/windows/system32"
# exported_functions DLL: the names the DLL exports; none where it is not there.
# Each entry of objdump's name table is a line "[ N] Name" (binutils 2.40,
# Debian 12) or "[ N] +base[ M]  HINT Name" (2.44, Debian 13): the name is the
# line's last field after either.
exported_functions() {
  [[ -f "$1" ]] || return 0
  x86_64-w64-mingw32-objdump -p "$1" |
    awk '/\[Ordinal\/Name Pointer\] Table/ { table = 1; next }
      table && /^[[:space:]]*$/ { exit }
      table && /^[[:space:]]*\[[[:space:]]*[0-9]+\]/ && $NF ~ /^[A-Za-z_][A-Za-z0-9_]*$/ { print $NF }'
}
[[ -n "$(exported_functions "$system32/uxtheme.dll")" ]] || fail "no export read from Wine's uxtheme.dll"
for name in "${names[@]}"; do
  program_asks=$( (echo "${looked_up[$name]:-}" | tr ' ' '\n'; awk -v dll="$name" '$1 == dll { print $2 }' "$scratch/imports") |
    sed '/^$/d' | sort -u)
  functions=$( (echo "$program_asks"; exported_functions "$system32/$name") | sed '/^$/d' | sort -u)
  {
    echo 'extern "C" void PlantedLibraryCalled(const char* function, const void* caller);'
    for function in $functions; do
      echo "extern \"C\" __declspec(dllexport) void* $function() {"
      echo "  PlantedLibraryCalled(\"$function\", __builtin_return_address(0));"
      echo "  return nullptr;"
      echo "}"
    done
  } >"$scratch/${name%.dll}-exports.cpp"
  "$cxx" -shared -static -O1 -Wall -Wextra -Werror -o "$scratch/planted/$name" "$planted_source" \
    "$scratch/${name%.dll}-exports.cpp" >"$scratch/${name%.dll}.log" 2>&1 ||
    { cat "$scratch/${name%.dll}.log"; fail "could not build the planted $name"; }
  echo "  $name: $(echo $program_asks), and $(($(wc -w <<<"$functions") - $(wc -w <<<"$program_asks"))) more of the system's"
done
# folder_for FOLDER PROGRAM [NAME]: the planted libraries and the program (as
# NAME) in a folder of the Downloads folder.
folder_for() {
  mkdir -p "$downloads/$1"
  cp "$scratch/planted/"*.dll "$downloads/$1/"
  cp "$2" "$downloads/$1/${3:-$(basename "$2")}"
}
# run_probe FOLDER EXE ARGUMENTS...: the probe run to its end from FOLDER.
run_probe() {
  local folder="$1" program="$2"
  shift 2
  folder_for "$folder" "$program"
  (cd "$downloads/$folder" &&
    WINEDLLOVERRIDES="$(overrides n,b)" wine_do "C:\\users\\Public\\Downloads\\$folder\\$(basename "$program")" "$@")
}

# --- Not vacuous: the old ways take every planted library. ------------------
echo "dll-probe-import (imports uxtheme and comctl32 without a manifest, loads the others by bare name):"
others=()
for name in "${names[@]}"; do [[ "$name" == uxtheme.dll ]] || others+=("$name"); done
run_probe import "$importer" "${others[@]}" | sed 's/^/    /' || fail "dll-probe-import failed"
report "$downloads/import"
for name in "${others[@]}"; do
  loaded_in "$downloads/import" | grep -qx "$name" ||
    fail "a bare LoadLibraryW did not take the planted $name: the check would see nothing"
done
calls_in "$downloads/import" | grep -qE '^uxtheme\.dll [A-Za-z]+ dll-probe-import\.exe$' ||
  fail "the planted uxtheme.dll was not called through dll-probe-import's import table: the check would see nothing"

# --- What Wine itself loads from a program's folder. ------------------------
echo "dll-probe-plain (a window with a push button, noruka.exe's manifest):"
run_probe plain "$plain" >/dev/null || fail "dll-probe-plain failed"
report "$downloads/plain"
mapfile -t by_wine < <(loaded_in "$downloads/plain")

# --- noruka.exe. -------------------------------------------------------------
# run_noruka FOLDER FRAME OVERRIDES: starts noruka.exe from FOLDER under the
# OVERRIDES, computes 2 + 3, asks for the keys' accessible names, checks that
# the clear key is drawn with the FRAME (classic or styled), closes it, and
# checks what it loaded and called. Says every fault it finds, then fails.
run_noruka() {
  local folder="$1" frame="$2" overrides="$3" status answers drawn entry name faults=()
  folder_for "$folder" "$exe" noruka.exe
  (cd "$downloads/$folder" &&
    WINEDLLOVERRIDES="$overrides" "$wine_bin" "C:\\users\\Public\\Downloads\\$folder\\noruka.exe" \
      </dev/null >/dev/null 2>&1) &
  program_pid=$!
  if wine_do "$probe" wait TForm1 30 >/dev/null; then
    entry=$(wine_do "$probe" keys TForm1 2 足 3 答)
    [[ "$entry" == "Edit1=5" ]] || faults+=("2 足 3 答 shows '$entry', not Edit1=5")
    answers=$(wine_do "$probe" accessible TForm1 30)
    grep -qE '^[0-9]+ Button\|name=足し算\|role=43\|' <<<"$answers" ||
      faults+=("a screen reader is not told the add key's name: $(head -1 <<<"$answers")")
    drawn=$(wine_do "$probe" frame TForm1 消)
    echo "    $drawn"
    [[ "$drawn" == "frame=$frame "* ]] || faults+=("the clear key is not drawn with the $frame frame")
    wine_do "$probe" close TForm1 >/dev/null || faults+=("could not ask the main window to close")
  else
    faults+=("no visible main window within 30 s")
    wine_do "$probe" close TForm1 >/dev/null
  fi
  wait "$program_pid"
  status=$?
  [[ $status -eq 0 ]] || faults+=("noruka.exe ended with exit code $status")
  report "$downloads/$folder"
  for name in $(loaded_in "$downloads/$folder"); do
    is_one_of "$name" "${by_wine[@]%.dll}" || faults+=("noruka.exe loaded the planted $name from its own folder")
  done
  for name in $(calls_in "$downloads/$folder" | awk '$3 == "noruka.exe" { print $1 }' | sort -u); do
    faults+=("noruka.exe called into the planted $name")
  done
  [[ ${#faults[@]} -eq 0 ]] || fail "$(printf '%s; ' "${faults[@]}")"
}
echo "noruka.exe (2 + 3, a screen reader's question):"
run_noruka noruka styled "$(overrides n,b)"
# Native only: the system folder holds Wine's placeholder for its own
# uxtheme, which is then no library, so the program's load is refused, while
# Wine's own libraries take the planted one, which has no visual style.
echo "noruka.exe, the visual-style library refused:"
run_noruka refused classic "$(overrides n)"
echo "noruka.exe took none of ${names[*]} from its folder, computed and answered a screen reader; Wine itself loaded: ${by_wine[*]:-nothing}"
