# An X server (Xvfb) of the shell check's own, on a display no other test
# uses. Sourced, not run.

# start_xvfb SCRATCH_DIR: starts Xvfb (1024x768) on the first free display and
# waits up to 10 s for it. Sets xvfb_pid, for the caller's cleanup, and
# xvfb_display (":N"); says why on standard error and returns 1 if it failed.
start_xvfb() {
  local scratch="$1" _
  # Xvfb picks a free display number and writes it to the file once it
  # accepts clients.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [[ -s "$scratch/display" ]] && break
    sleep 0.1
  done
  if [[ ! -s "$scratch/display" ]]; then
    echo "FAIL: Xvfb did not start: $(cat "$scratch/xvfb.log")" >&2
    return 1
  fi
  xvfb_display=":$(head -n1 "$scratch/display")"
}
