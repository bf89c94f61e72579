#!/usr/bin/env bash
# Runs a Windows program under Wine, as ctest's emulator for the Windows cross
# build: wine-run.sh WINE64 PREFIX PROGRAM [ARGUMENTS...]. Its exit code is the
# program's; its output has Unix line ends (Wine's console writes CR LF, which
# would end up in the test names that ctest reads from a GoogleTest listing).
#
# PREFIX is the build folder's own Wine prefix, created here on first use
# (`wineboot -i`, about 10 s) under a lock, so that tests started side by side
# create it once. A program without a window runs in it as it is.
#
# With NORUKA_WINE_DISPLAY=xvfb the program gets a display and a prefix of its
# own: an Xvfb started here (and openbox with NORUKA_WINE_WM=openbox), and a
# copy of PREFIX made of hard links (instant; Wine replaces its registry files
# rather than writing into them, and those are copied anyway). A prefix's
# desktop process keeps the display it was started with, so a prefix never
# outlives its X server. NORUKA_WINE_DPI=N sets the prefix's screen resolution
# (LogPixels) before the program starts; NORUKA_WINE_JAPANESE_FONTS=1 maps the
# form's faces to the IPA faces and links the system's UI face to IPA P
# Gothic. NORUKA_WINE_DESKTOP=shell starts Wine's shell desktop (800 × 600,
# with a Start button and a task bar) before the program, which may move
# onto it (its desktop is named "shell"). Everything is removed afterwards.
# NORUKA_WINEDEBUG passes a WINEDEBUG setting through (Wine's traces, such as
# +key,+keyboard,+event, to see where a key went); by default Wine is silent.
set -uo pipefail
# Wine takes the encoding of Unix file names from the locale: without a UTF-8
# one (an empty environment has none) a folder or shortcut with a Japanese
# name cannot be made. C.UTF-8 is on every Debian system and gives the user
# locale the tests expect ("." as the decimal separator).
export LC_ALL=C.UTF-8
wine="$1"
template="$(realpath -m "$2")"  # Wine wants an absolute prefix
shift 2
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
wineserver="$(dirname "$wine")/wineserver"
[[ -x "$wineserver" ]] || wineserver=wineserver

export WINEDEBUG="${NORUKA_WINEDEBUG:--all}"
# No offer to install Mono or Gecko into a new prefix.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset WAYLAND_DISPLAY

mkdir -p "$(dirname "$template")"
(
  flock 9
  if [[ ! -s "$template/system.reg" ]]; then
    DISPLAY= WINEPREFIX="$template" "$wine" wineboot -i >/dev/null 2>&1
    DISPLAY= WINEPREFIX="$template" "$wineserver" -w
  fi
) 9>"$template.lock"

strip_cr() { tr -d '\r'; }

if [[ "${NORUKA_WINE_DISPLAY:-}" != xvfb ]]; then
  # A program that starts just as the prefix's server, idle for its few
  # seconds, shuts down finds the connection reset before anything of its own
  # has run; it is started once more on a server of its own.
  errors="$(mktemp)"
  trap 'rm -f "$errors"' EXIT
  for attempt in 1 2; do
    DISPLAY= WINEPREFIX="$template" "$wine" "$@" 2> >(tee "$errors" | strip_cr >&2) | strip_cr
    status="${PIPESTATUS[0]}"
    wait
    [[ $status -ne 0 && $attempt -eq 1 ]] && grep -q '^wine client error' "$errors" || break
    WINEPREFIX="$template" "$wineserver" -w
  done
  exit "$status"
fi

# Beside the build folder's prefix: hard links do not cross file systems, and
# /tmp is often another one.
scratch="$(mktemp -d "$(dirname "$template")/wine-run.XXXXXX")"
xvfb_pid="" wm_pid=""
cleanup() {
  WINEPREFIX="$scratch/prefix" "$wineserver" -k 2>/dev/null
  [[ -n "$wm_pid" ]] && kill "$wm_pid" 2>/dev/null
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
cp -al "$template" "$scratch/prefix"
cp --remove-destination "$template"/*.reg "$scratch/prefix/"
export WINEPREFIX="$scratch/prefix"

# shellcheck source=xvfb.sh
source "$here/xvfb.sh"
start_xvfb "$scratch" || exit 1
export DISPLAY="$xvfb_display"
if [[ "${NORUKA_WINE_WM:-}" == openbox ]]; then
  # Wine's first windows must reach a window manager that has taken the root;
  # the prefix's own start-up (below) then gives it events to wake on.
  start_openbox
fi
if [[ -n "${NORUKA_WINE_JAPANESE_FONTS:-}" ]]; then
  # The form's faces mapped to the IPA faces, as a Japanese Windows has them,
  # and the system's UI face linked to IPA P Gothic for the Japanese glyphs of
  # menus and message boxes. The names pass through the command line in UTF-8.
  substitutes='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes'
  LC_ALL=C.UTF-8 "$wine" reg add "$substitutes" /v 'ＭＳ Ｐゴシック' /d IPAPGothic /f >/dev/null 2>&1
  LC_ALL=C.UTF-8 "$wine" reg add "$substitutes" /v 'ＭＳ Ｐ明朝' /d IPAPMincho /f >/dev/null 2>&1
  "$wine" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
    /v Tahoma /t REG_MULTI_SZ /d 'ipagp.ttf,IPAPGothic' /f >/dev/null 2>&1
fi
if [[ -n "${NORUKA_WINE_DPI:-}" ]]; then
  "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$NORUKA_WINE_DPI" /f >/dev/null 2>&1
  # Wine 10 (Debian 13) takes the screen's resolution once, as the prefix's
  # session starts, and the session "reg add" started has the old one; Wine 8
  # (Debian 12) read it in each program. The program therefore starts a
  # session of its own, once this one has ended.
  "$wineserver" -w
fi
if [[ "${NORUKA_WINE_DESKTOP:-}" == shell ]]; then
  # On its own, and waited for: a program started into the shell desktop
  # before it is up becomes the desktop's process and never returns.
  "$wine" explorer /desktop=shell,800x600 </dev/null >/dev/null 2>&1 &
  # The whole tree read first: grep -q would end the pipe early, and
  # pipefail count that against it. Wine 8 (Debian 12) titles the desktop's
  # X window "shell - Wine desktop", Wine 10 (Debian 13) "shell - Wine Desktop".
  shell_up() {
    local tree
    tree="$(xwininfo -root -tree 2>/dev/null)"
    [[ "$tree" == *'"shell - Wine desktop"'* || "$tree" == *'"shell - Wine Desktop"'* ]]
  }
  for _ in $(seq 300); do
    shell_up && break
    sleep 0.1
  done
  shell_up || {
    echo "wine-run.sh: Wine's shell desktop did not come up within 30 s" >&2
    exit 1
  }
fi
# In the background, so that a test's time-out (SIGTERM from ctest) ends the
# wait at once and the clean-up ends the prefix's processes and the X server.
trap 'exit 143' TERM INT
{
  "$wine" "$@"
  echo $? >"$scratch/status"
} | strip_cr &
wait $!
exit "$(cat "$scratch/status" 2>/dev/null || echo 1)"
