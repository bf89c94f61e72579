#!/usr/bin/env bash
# The desktop's settings as a GNOME session publishes them on X11: on an X
# server of its own (Xvfb), xsettingsd stands in for GNOME's settings daemon
# and publishes Gtk/FontName "Cantarell 11". desktop-font-probe starts the
# application object and the main window as the program does and prints the
# face drawn in the menu bar and in the notice box, the application font, the
# icon theme, and whether Qt loaded its GTK theme.
# Both kinds of Qt installation are real and both are checked: with Qt's GTK 3
# platform theme (qt6-gtk-platformtheme, which Qt only recommends), and without
# it, as Qt is installed without recommends. The rows without it run a copy of
# the probe whose qt.conf points Qt at a plugin folder that holds every plugin
# but that theme.
# Usage: check-desktop-settings.sh PROBE SCRATCH_DIR QT_PLUGIN_DIR
# Exits 77 (skipped) where Xvfb, xsettingsd or the Cantarell face is missing;
# fails where the GTK 3 theme is missing (the test group names it).
set -euo pipefail
probe="$1" scratch="$2" qt_plugins="$3"
source "$(dirname "${BASH_SOURCE[0]}")/../../../support/xvfb.sh"
for tool in Xvfb xsettingsd fc-list; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 77; }
done
fc-list Cantarell family | grep -q Cantarell || { echo "fonts-cantarell is not installed" >&2; exit 77; }
rm -rf "$scratch"
mkdir -p "$scratch/runtime" "$scratch/home"
chmod 700 "$scratch/runtime"
gtk_theme="$qt_plugins/platformthemes/libqgtk3.so"
[[ -f "$gtk_theme" ]] ||
  { echo "FAIL: Qt's GTK 3 platform theme is not installed ($gtk_theme): install qt6-gtk-platformtheme" >&2; exit 1; }

# The probe as Qt without the GTK 3 theme runs it: a copy beside a qt.conf
# (read from the executable's folder) naming a plugin folder of links to
# every plugin of the installation but that one.
bare="$scratch/without-gtk-theme"
mkdir -p "$bare/plugins"
for folder in "$qt_plugins"/*/; do
  folder="${folder%/}"
  mkdir -p "$bare/plugins/${folder##*/}"
  for plugin in "$folder"/*; do
    [[ "$plugin" == "$gtk_theme" ]] || ln -s "$plugin" "$bare/plugins/${folder##*/}/"
  done
done
cp "$probe" "$bare/"
printf '[Paths]\nPlugins = %s\n' "$bare/plugins" >"$bare/qt.conf"
bare_probe="$bare/${probe##*/}"

xvfb_pid="" settings_pid=""
cleanup() {
  [[ -n "$settings_pid" ]] && kill "$settings_pid" 2>/dev/null
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  return 0
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

start_xvfb "$scratch" || exit 1
display="$xvfb_display"

start_settings() {
  printf '%s\n' 'Gtk/FontName "Cantarell 11"' 'Net/IconThemeName "HighContrast"' >"$scratch/xsettingsd.conf"
  DISPLAY="$display" xsettingsd -c "$scratch/xsettingsd.conf" >"$scratch/xsettingsd.log" 2>&1 &
  settings_pid=$!
  # The daemon says so once it owns the settings selection.
  for _ in $(seq 100); do
    grep -q "Took ownership" "$scratch/xsettingsd.log" && return 0
    sleep 0.05
  done
  fail "xsettingsd did not start: $(cat "$scratch/xsettingsd.log")"
}

# run NAME EXPECTED VARIABLES...: the probe's line must match EXPECTED (a
# regular expression) with only these variables set besides the display's.
# The probe is $probe, or the copy without the GTK 3 theme.
failures=0
# The sanitizers' settings (suppressions of third-party leaks, and Qt's portal
# query that leaks at exit: scripts/lsan-suppressions.txt) stay in force.
sanitizers=()
for variable in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS QT_NO_XDG_DESKTOP_PORTAL; do
  [[ -n "${!variable:-}" ]] && sanitizers+=("$variable=${!variable}")
done
run() {
  local name="$1" expected="$2" line
  shift 2
  line="$(env -i DISPLAY="$display" HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime" \
    LANG=C.UTF-8 QT_QPA_PLATFORM=xcb "${sanitizers[@]}" "$@" "$run_probe" 2>>"$scratch/probe.log")" ||
    line="(probe failed)"
  if [[ "$line" =~ $expected ]]; then
    echo "ok   $name: $line"
  else
    echo "FAIL $name: $line, expected $expected" >&2
    failures=$((failures + 1))
  fi
}

start_settings
run_probe="$probe"
# name                               expected                                                 environment
run "no desktop"                     "^menu=[^C].* app=Sans Serif icons=[^H].* gtk=0$"
run "GNOME"                          "^menu=Cantarell notice=Cantarell app=Cantarell icons=HighContrast gtk=0$" XDG_CURRENT_DESKTOP=GNOME
run "GNOME among other names"        "^menu=Cantarell notice=Cantarell .* gtk=0$"             XDG_CURRENT_DESKTOP=ubuntu:GNOME
run "Xfce by its session name"       "^menu=Cantarell notice=Cantarell .* gtk=0$"             DESKTOP_SESSION=xfce
run "no desktop, the user's GTK theme" "^menu=Cantarell notice=Cantarell .* gtk=1$"            QT_QPA_PLATFORMTHEME=gtk3
run "GNOME, the user's GTK theme"    "^menu=Cantarell notice=Cantarell .* gtk=1$"             XDG_CURRENT_DESKTOP=GNOME QT_QPA_PLATFORMTHEME=gtk3
run "KDE"                            "^menu=[^C].* gtk=0$"                                    XDG_CURRENT_DESKTOP=KDE
# Without the GTK 3 theme: GNOME's face all the same where the program reads
# the settings itself; where the user asked for the theme, Qt goes on without
# it and the program with Qt's own fonts.
run_probe="$bare_probe"
run "no GTK theme: no desktop"       "^menu=[^C].* app=Sans Serif icons=[^H].* gtk=0$"
run "no GTK theme: GNOME"            "^menu=Cantarell notice=Cantarell app=Cantarell icons=HighContrast gtk=0$" XDG_CURRENT_DESKTOP=GNOME
run "no GTK theme: Xfce"             "^menu=Cantarell notice=Cantarell .* gtk=0$"             DESKTOP_SESSION=xfce
run "no GTK theme: the user asks for it" "^menu=[^C].* gtk=0$"                               QT_QPA_PLATFORMTHEME=gtk3
run "no GTK theme: GNOME, the user asks for it" "^menu=[^C].* gtk=0$"                        XDG_CURRENT_DESKTOP=GNOME QT_QPA_PLATFORMTHEME=gtk3
run_probe="$probe"
kill "$settings_pid" && wait "$settings_pid" 2>/dev/null || true
settings_pid=""
run "GNOME without a settings daemon" "^menu=[^C].* app=Sans Serif icons=[^H].* gtk=0$"                      XDG_CURRENT_DESKTOP=GNOME

if ((failures > 0)); then
  echo "probe's messages:" >&2
  tail -n 20 "$scratch/probe.log" >&2
  exit 1
fi
