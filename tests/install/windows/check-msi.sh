#!/usr/bin/env bash
# The Windows installer: its own tables first (a tool can write an empty name
# where a Japanese one was given), then under Wine: a silent install puts the
# program under Program Files, the Start-menu shortcut ノルカ and one entry in
# the installed-programs list, and the installed program shows its window; the
# next version installs over it in place, and the older one is refused over
# it; removing it leaves nothing behind. It asks for no newer Windows
# Installer than Windows 7 has.
# Usage: check-msi.sh MSI BUILD_MSI_SCRIPT WXS EXE ICON VERSION PUBLISHER
#                     PROBE_EXE WINE64 TEMPLATE_PREFIX SCRATCH
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
msi="$1" build_msi="$2" wxs="$3" exe="$4" icon="$5" version="$6" publisher="$7"
probe="$8" wine="$9" template="${10}" scratch="${11}"
rm -rf "$scratch" && mkdir -p "$scratch"

# --- The tables. --------------------------------------------------------------
table() { msiinfo export "$1" "$2" | tr -d '\r' | tail -n +4; }
property() { table "$1" Property | awk -F'\t' -v p="$2" '$1 == p { print $2 }'; }
shortcut_name=$(table "$msi" Shortcut | cut -f3)
echo "Shortcut.Name: $shortcut_name"
[[ "${shortcut_name#*|}" == "ノルカ" ]] || fail "the shortcut's name reads '$shortcut_name', not ノルカ"
[[ "$(property "$msi" ProductName)" == "ノルカ" ]] || fail "ProductName is '$(property "$msi" ProductName)'"
[[ "$(property "$msi" ProductVersion)" == "$version" ]] || fail "ProductVersion is not $version"
[[ "$(property "$msi" Manufacturer)" == "$publisher" ]] || fail "Manufacturer is not $publisher"
[[ "$(property "$msi" ARPPRODUCTICON)" == "noruka.ico" ]] || fail "no ARPPRODUCTICON"
table "$msi" Icon | cut -f1 | grep -qx noruka.ico || fail "no icon noruka.ico in the Icon table"
table "$msi" LaunchCondition | grep -qF $'NOT WIX_DOWNGRADE_DETECTED\t新しい版のノルカが既に入っています。' ||
  fail "the message refusing a downgrade is not the Japanese one"
upgrade_code=$(property "$msi" UpgradeCode)
table "$msi" Upgrade | cut -f1 | grep -qxF "$upgrade_code" || fail "no Upgrade row for the upgrade code"
table "$msi" InstallExecuteSequence | cut -f1 | grep -qx RemoveExistingProducts ||
  fail "no RemoveExistingProducts: a newer MSI would not replace an older one"
table "$msi" Directory | grep -q $'^INSTALLDIR\tProgramFiles64Folder\t' || fail "not installed under Program Files (64-bit)"
# For every user, so that the folder is the machine's Program Files, which
# only administrators write to: a per-user install would put the program in
# a folder of the user's own, where anything the user runs may put a DLL
# beside it.
[[ "$(property "$msi" ALLUSERS)" == 1 ]] || fail "ALLUSERS is '$(property "$msi" ALLUSERS)', not 1: not installed for the machine"
msiinfo suminfo "$msi" | grep -q '^Template: x64;' || fail "not a 64-bit package"
# The Windows Installer version the package asks for (the summary's page
# count): at most 5.0, which Windows 7 has; at least 2.0, the first that
# installs 64-bit packages.
installer=$(msiinfo suminfo "$msi" | sed -n 's/^Version: \([0-9]*\).*/\1/p')
echo "Windows Installer asked for: $installer"
[[ -n "$installer" ]] && (( installer >= 200 && installer <= 500 )) ||
  fail "the package asks for Windows Installer '$installer': Windows 7 has 5.0 (500)"

# --- The next version: a higher version, a different program file. ----------
IFS=. read -r major minor patch <<<"$version"
next="$major.$minor.$((patch + 1))"
cp "$exe" "$scratch/next.exe"
# Bytes after the image change the file, not the program.
printf 'next version %s' "$next" >>"$scratch/next.exe"
"$build_msi" "$wxs" "$scratch/next.exe" "$icon" "$next" "$publisher" 0 "$scratch/next.msi" ||
  fail "could not build the next version's MSI"
[[ "$(table "$scratch/next.msi" Property | awk -F'\t' '$1 == "UpgradeCode" { print $2 }')" == "$upgrade_code" ]] ||
  fail "the next version has another upgrade code"

# --- Under Wine. ------------------------------------------------------------
trap end_wine_session EXIT
start_wine_session "$wine" "$template" "$scratch" || fail "no Wine session"
installed="$WINEPREFIX/drive_c/Program Files/Noruka/noruka.exe"
# The Start menu for all users; Wine puts a per-machine install's shortcuts
# into the installing user's menu instead (its ProgramMenuFolder), so both
# count.
shortcut() {
  find "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs" \
    "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/Microsoft/Windows/"Start Menu"/Programs \
    -maxdepth 1 -name 'ノルカ.lnk' 2>/dev/null
}
entries() { wine_do "$probe" uninstall-entries | grep -F '|DisplayName=ノルカ|' || true; }

wine_do msiexec /i "$(windows_path "$msi")" /qn || fail "msiexec /i ended with $?"
[[ -f "$installed" ]] || fail "no noruka.exe under Program Files after the install"
cmp -s "$installed" "$exe" || fail "the installed noruka.exe is not the built one"
lnk=$(shortcut)
[[ -n "$lnk" ]] || fail "no Start-menu shortcut ノルカ.lnk"
echo "shortcut: ${lnk#$WINEPREFIX/}"
mapfile -t found < <(entries)
echo "installed: ${found[*]}"
[[ ${#found[@]} -eq 1 ]] || fail "expected one installed-programs entry ノルカ, found ${#found[@]}"
[[ "${found[0]}" == *"|DisplayVersion=$version|"* ]] || fail "the entry's version is not $version"
[[ "${found[0]}" == *"|Publisher=$publisher|"* ]] || fail "the entry's publisher is not $publisher"
# Windows shows the icon of ARPPRODUCTICON, which the installer keeps in its
# own folder; Wine 8 keeps the icon there but writes no DisplayIcon for it.
product_code=$(property "$msi" ProductCode)
cached_icon="$WINEPREFIX/drive_c/windows/Installer/$product_code/noruka.ico"
if [[ "${found[0]}" == *"|DisplayIcon=(none)" ]]; then
  cmp -s "$cached_icon" "$icon" || fail "the entry has no icon, and the installer kept none: $(find "$WINEPREFIX/drive_c/windows/Installer" 2>&1)"
  echo "icon: ${cached_icon#$WINEPREFIX/} (Wine writes no DisplayIcon)"
fi

# The installed program starts from its shortcut, shows its window and ends
# with exit code 0 when it is closed. The exit code is read from the program's
# own process: "start /wait" waits for a shortcut's program and returns its
# exit code under Wine 8 (Debian 12), but under Wine 10 (Debian 13) it returns
# at once, with 4, and leaves the program running.
wine_do start /unix "$lnk" >/dev/null
title=$(wine_do "$probe" wait TForm1 30) || fail "no visible main window within 30 s of a start from the shortcut"
echo "main window from the shortcut: $title"
ended=$(wine_do "$probe" close-and-wait TForm1 30) || fail "the program started from the shortcut did not end on WM_CLOSE"
[[ "$ended" == "exit code=0" ]] || fail "the program started from the shortcut ended with $ended"

wine_do msiexec /i "$(windows_path "$scratch/next.msi")" /qn || fail "msiexec /i of the next version ended with $?"
cmp -s "$installed" "$scratch/next.exe" || fail "the next version did not replace noruka.exe"
mapfile -t found < <(entries)
echo "after the upgrade: ${found[*]}"
[[ ${#found[@]} -eq 1 ]] || fail "expected one entry after the upgrade, found ${#found[@]}"
[[ "${found[0]}" == *"|DisplayVersion=$next|"* ]] || fail "the entry's version is not $next after the upgrade"
[[ -n "$(shortcut)" ]] || fail "the shortcut is gone after the upgrade"

# The older version does not install over the newer one.
if wine_do msiexec /i "$(windows_path "$msi")" /qn; then fail "the older MSI installed over the newer one"; fi
cmp -s "$installed" "$scratch/next.exe" || fail "the older MSI replaced the newer noruka.exe"
mapfile -t found < <(entries)
[[ ${#found[@]} -eq 1 && "${found[0]}" == *"|DisplayVersion=$next|"* ]] ||
  fail "after the refused downgrade the entries are: ${found[*]}"

wine_do msiexec /x "$(windows_path "$scratch/next.msi")" /qn || fail "msiexec /x ended with $?"
[[ ! -e "$installed" ]] || fail "noruka.exe is still there after the removal"
[[ ! -e "$(dirname "$installed")" ]] || fail "the folder Noruka is still there after the removal"
[[ -z "$(shortcut)" ]] || fail "the shortcut is still there after the removal"
mapfile -t found < <(entries)
[[ ${#found[@]} -eq 0 ]] || fail "the installed-programs entry is still there: ${found[*]}"
echo "MSI: installed $version, upgraded in place to $next, $version refused over it, removed without a trace"
