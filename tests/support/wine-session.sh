# A Wine session for a check that runs several Windows programs in turn: a
# private prefix (a hard-link copy of the build folder's prefix, as
# wine-run.sh makes for one program) on an Xvfb display of its own, with
# openbox. Sourced, not run.
#
#   start_wine_session WINE64 TEMPLATE_PREFIX SCRATCH_DIR
#       exports WINEPREFIX, DISPLAY, HOME (inside SCRATCH_DIR: Wine's menu
#       entries for the desktop land there, not in the user's home);
#       returns 1 on failure.
#   wine_do PROGRAM [ARGUMENTS...]
#       runs a Windows program to its end; its output (CR LF made LF) on
#       standard output, its exit code as the function's.
#   end_wine_session
#       ends the prefix's processes, the window manager and the X server.
# The caller's EXIT trap calls end_wine_session.

_wine_here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=xvfb.sh
source "$_wine_here/xvfb.sh"

start_wine_session() {
  wine_bin="$1"
  local template="$2"
  wine_scratch="$3"
  wine_server="$(dirname "$wine_bin")/wineserver"
  [[ -x "$wine_server" ]] || wine_server=wineserver
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  # Japanese file and shortcut names need a UTF-8 locale (see wine-run.sh).
  export LC_ALL=C.UTF-8
  unset WAYLAND_DISPLAY
  mkdir -p "$wine_scratch/home"
  # The build folder's prefix, created on first use (wine-run.sh does that).
  "$_wine_here/wine-run.sh" "$wine_bin" "$template" cmd.exe /c exit 0 >/dev/null || return 1
  cp -al "$template" "$wine_scratch/prefix"
  cp --remove-destination "$template"/*.reg "$wine_scratch/prefix/"
  export WINEPREFIX="$wine_scratch/prefix" HOME="$wine_scratch/home"
  start_xvfb "$wine_scratch" || return 1
  export DISPLAY="$xvfb_display"
  start_openbox
  wine_wm_pid=$wm_pid
  # The prefix's server outlives each program, so that no program's output
  # pipe is held open by it.
  "$wine_server" -p >/dev/null 2>&1 </dev/null
}

wine_do() {
  local status
  # Through a file, not a pipe: a process the program starts (msiexec's
  # service, say) may hold a pipe open long after the program has ended.
  "$wine_bin" "$@" </dev/null >"$wine_scratch/output" 2>/dev/null
  status=$?
  tr -d '\r' <"$wine_scratch/output"
  return "$status"
}

end_wine_session() {
  [[ -n "${WINEPREFIX:-}" ]] && "${wine_server:-wineserver}" -k 2>/dev/null
  [[ -n "${wine_wm_pid:-}" ]] && kill "$wine_wm_pid" 2>/dev/null
  [[ -n "${xvfb_pid:-}" ]] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  return 0
}
