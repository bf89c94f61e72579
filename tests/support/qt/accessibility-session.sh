#!/usr/bin/env bash
# Runs a Qt program with Qt's accessibility switched on, as on a desktop with
# a screen reader: Qt sends no accessibility event (QAccessible::isActive()
# stays false) until its bridge to AT-SPI is active, and only the xcb and
# Wayland platforms have that bridge, not the offscreen one. So the program
# gets a session bus of its own (dbus-run-session), the accessibility bus
# started on it (at-spi-bus-launcher, by D-Bus activation: the bridge waits
# for the service to appear), an Xvfb of its own with openbox (without a
# window manager the form is never activated), and
# QT_LINUX_ACCESSIBILITY_ALWAYS_ON, which stands for a screen reader's
# "enabled". A program that installs its own update handler sees the events
# there; none of them reaches the bus.
# Usage: accessibility-session.sh PROGRAM [ARGUMENTS...]
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

if [[ "${NORUKA_ACCESSIBILITY_SESSION:-}" != inside ]]; then
  NORUKA_ACCESSIBILITY_SESSION=inside exec dbus-run-session -- "${BASH_SOURCE[0]}" "$@"
fi

source "$here/../xvfb.sh"
scratch="$(mktemp -d)"
xvfb_pid="" wm_pid=""
cleanup() {
  [[ -n "$wm_pid" ]] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

# Starts the accessibility bus and waits for its answer.
if ! dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null; then
  echo "FAIL: the accessibility bus (at-spi-bus-launcher) did not start" >&2
  exit 1
fi
start_xvfb "$scratch" || exit 1
export DISPLAY="$xvfb_display"
start_openbox

QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@"
