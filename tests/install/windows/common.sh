# What the Windows install checks share. Sourced, not run.
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=../common.sh
source "$here/../common.sh"
# shellcheck source=../../support/wine-session.sh
source "$here/../../support/wine-session.sh"
# shellcheck source=imports.sh
source "$here/imports.sh"

# A Unix path as Windows programs under Wine name it (drive Z: is the root).
windows_path() { local p="$1"; printf 'Z:%s' "${p//\//\\}"; }

# start_program EXE_WINDOWS_PATH: starts the program in the session, in the
# background; program_pid is its Wine process (its exit code is the program's).
start_program() {
  "$wine_bin" "$1" </dev/null >/dev/null 2>&1 &
  program_pid=$!
}

# shows_window_and_closes PROBE: the main window comes up visible, closes on
# WM_CLOSE, and the program ends with exit code 0.
shows_window_and_closes() {
  local probe="$1" title status
  title=$(wine_do "$probe" wait TForm1 30) || fail "no visible main window within 30 s"
  echo "main window: $title"
  wine_do "$probe" close TForm1 || fail "could not ask the main window to close"
  wait "$program_pid"
  status=$?
  [[ $status -eq 0 ]] || fail "the program ended with exit code $status"
}
