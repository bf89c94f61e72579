# An X server (Xvfb) of the shell check's own, on a display no other test
# uses, and a window manager on it. Sourced, not run.

# start_xvfb SCRATCH_DIR: starts Xvfb (1024x768) on the first free display and
# waits for it, up to 60 s (a busy machine). Sets xvfb_pid, for the caller's cleanup, and
# xvfb_display (":N"); says why on standard error and returns 1 if it failed.
start_xvfb() {
  local scratch="$1" _
  # Xvfb picks a free display number and writes it to the file once it
  # accepts clients.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 600); do
    [[ -s "$scratch/display" ]] && break
    sleep 0.1
  done
  if [[ ! -s "$scratch/display" ]]; then
    echo "FAIL: Xvfb did not start: $(cat "$scratch/xvfb.log")" >&2
    return 1
  fi
  xvfb_display=":$(head -n1 "$scratch/display")"
}

# start_openbox: starts openbox on $DISPLAY and waits, up to 60 s, until it
# has taken the root window: a window shown before then maps unmanaged and
# waits for an activation that never comes. Sets wm_pid, for the caller's
# cleanup.
start_openbox() {
  local _
  openbox --sm-disable >/dev/null 2>&1 &
  wm_pid=$!
  for _ in $(seq 600); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
}
