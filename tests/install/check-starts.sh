#!/usr/bin/env bash
# Starts the installed program on a display of its own (Xvfb) and checks what
# the desktop sees: the window class that the launcher entry's StartupWMClass
# must match, and the application icon on the window.
# Usage: check-starts.sh ROOT SCRATCH_DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"
root="$1" scratch="$2"
for tool in Xvfb xdotool xprop; do
  command -v "$tool" >/dev/null || fail "$tool is not installed"
done
rm -rf "$scratch"
mkdir -p "$scratch/runtime"
chmod 700 "$scratch/runtime"

xvfb_pid="" app_pid=""
cleanup() {
  [[ -n "$app_pid" ]] && kill "$app_pid" 2>/dev/null
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  return 0
}
trap cleanup EXIT

start_xvfb "$scratch" || exit 1
export DISPLAY="$xvfb_display"

env -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$scratch/runtime" \
  "$root/usr/bin/noruka" >"$scratch/noruka.log" 2>&1 &
app_pid=$!

window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$app_pid" 2>/dev/null | head -n1) ||
  fail "no window of the installed program appeared: $(cat "$scratch/noruka.log")"
[[ -n "$window" ]] || fail "no window of the installed program appeared"

# WM_CLASS(STRING) = "instance", "class"
wm_class=$(xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "\(.*\)", "\(.*\)"$/\2/p')
entry_class=$(desktop_value "$root/usr/share/applications/noruka.desktop" StartupWMClass)
[[ -n "$wm_class" ]] || fail "the window has no WM_CLASS: $(xprop -id "$window" WM_CLASS)"
[[ "$wm_class" == "$entry_class" ]] ||
  fail "window class is '$wm_class' but the launcher entry says StartupWMClass=$entry_class"

# _NET_WM_ICON is a list of images: width, height, then width*height ARGB pixels.
xprop -id "$window" -notype -len 10000000 -f _NET_WM_ICON 32c '=$0+\n' _NET_WM_ICON |
  sed 's/^_NET_WM_ICON=//' | tr -d ' ' | tr ',' '\n' >"$scratch/icon.txt"
# Prints R G B of pixel (x, y) of the SIZE x SIZE image, or nothing.
pixel() {
  awk -v size="$1" -v px="$2" -v py="$3" '
    { v[NR] = $1 }
    END {
      p = 1
      while (p + 1 <= NR) {
        w = v[p]; h = v[p + 1]
        if (w == size && h == size) {
          argb = v[p + 2 + py * w + px]
          printf "%d %d %d\n", int(argb / 65536) % 256, int(argb / 256) % 256, argb % 256
          exit
        }
        p += 2 + w * h
      }
    }' "$scratch/icon.txt"
}
read -r r g b <<<"$(pixel 32 9 7)" || true
[[ -n "${r:-}" ]] || fail "the window icon has no 32x32 image (is the resource compiled in?)"
# Pixel (9, 7) of the 32x32 icon lies inside the red seal of the display,
# pixel (5, 16) on the olive body beside the keys.
(( r >= 140 && g <= 80 && b <= 80 )) || fail "32x32 icon pixel (9,7) is $r $g $b, not the red seal"
read -r r g b <<<"$(pixel 32 5 16)"
(( r >= 90 && r <= 180 && g >= 90 && g <= 180 && (r - g) * (r - g) <= 400 && b <= 60 )) ||
  fail "32x32 icon pixel (5,16) is $r $g $b, not olive"

kill -0 "$app_pid" 2>/dev/null || fail "the program exited: $(cat "$scratch/noruka.log")"
echo "started on $DISPLAY: window $window, class $wm_class, with the application icon"
