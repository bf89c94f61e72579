#!/usr/bin/env bash
# Start-up time and memory of noruka.exe under Wine against the floor (a bare
# Win32 window program, bench/startup/win32/Floor.cpp) in the same Wine prefix
# on a private Xvfb display.
#
#   bench/startup/run-win32.sh [--rounds N] [--csv FILE] [--noruka EXE]
#
# Builds startup-probe in build/default and the Windows programs in
# build/windows (configuring them with their presets if they are not yet).
# The prefix is a copy of build/windows' test prefix, with the form's two
# Japanese faces mapped to the IPA fonts (as on a Japanese Windows, where they
# are installed). Its server and desktop process are started once and kept
# running (bench/startup/win32/DesktopKeeper.cpp holds the desktop open), as
# on a desktop where Windows has long been up; then one warm-up of
# each program and N rounds (default 20) of three programs in turns, each
# started by startup-probe as `wine64 PROGRAM`:
#   floor   the bare window, the yardstick;
#   themed  the same floor with noruka.exe's manifest (common controls of
#           version 6, the visual style) and their start-up call, no control
#           and no text: what the visual style costs by itself;
#   noruka  noruka.exe.
# Each gives its time to map and to first paint of its top-level X window, and
# its resident and private memory one second after the paint. Prints per round
# and in summary, with the per-round ratios to the floor and their medians;
# writes the rounds as CSV (default build/windows/bench/startup-win32-rounds.csv).
# --noruka measures another build of noruka.exe (an older one, say) in the
# built one's place. There is no real-time option as in run.sh: at a
# real-time priority Wine's processes wait on each other, and the floor's
# first paint took twice as long.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
rounds=20
csv=""
other_noruka=""
while [[ $# -gt 0 ]]; do
  case "$1" in
    --rounds) rounds="$2"; shift 2 ;;
    --csv) csv="$(realpath -m "$2")"; shift 2 ;;
    --noruka) other_noruka="$(realpath "$2")"; shift 2 ;;
    *) echo "usage: $0 [--rounds N] [--csv FILE] [--noruka EXE]" >&2; exit 2 ;;
  esac
done
host="$repo/build/default" windows="$repo/build/windows"
[[ -n "$csv" ]] || csv="$windows/bench/startup-win32-rounds.csv"

source "$repo/bench/configure.sh"
configure_build "$repo" "$host"
[[ -f "$windows/CMakeCache.txt" ]] || (cd "$repo" && cmake --preset windows >/dev/null)
cmake --build "$host" --target startup-probe >"$host/bench-startup-build.log" 2>&1 ||
  { cat "$host/bench-startup-build.log" >&2; exit 1; }
cmake --build "$windows" --target noruka_win32 startup-floor-win32 startup-floor-themed-win32 startup-desktop-keeper-win32 >"$windows/bench-startup-build.log" 2>&1 ||
  { cat "$windows/bench-startup-build.log" >&2; exit 1; }
probe="$host/bench/startup/startup-probe"
noruka="${other_noruka:-$windows/src/frontend/win32/main/noruka.exe}"
floor="$windows/bench/startup/win32/startup-floor-win32.exe"
themed="$windows/bench/startup/win32/startup-floor-themed-win32.exe"
keeper="$windows/bench/startup/win32/startup-desktop-keeper-win32.exe"
wine="$(command -v wine64 || echo /usr/lib/wine/wine64)"
wineserver="$(dirname "$wine")/wineserver"
[[ -x "$wineserver" ]] || wineserver=wineserver

work="$(mktemp -d /tmp/noruka-startup-win32.XXXXXX)"
xvfb_pid=""
cleanup() {
  WINEPREFIX="$work/prefix" "$wineserver" -k 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$(dirname "$csv")" "$work/home"

# The build's test prefix (created on first use), copied.
"$repo/tests/support/wine-run.sh" "$wine" "$windows/wineprefix" cmd.exe /c exit 0 >/dev/null
cp -a "$windows/wineprefix" "$work/prefix"

mkfifo "$work/displayfd"
exec {displayfd}<>"$work/displayfd"
Xvfb -displayfd "$displayfd" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display=""
read -r -t 20 display <&"$displayfd" || true
exec {displayfd}<&-
[[ -n "$display" ]] || { echo "run-win32.sh: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }

export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY=":$display" HOME="$work/home"
unset WAYLAND_DISPLAY
"$wineserver" -p >/dev/null 2>&1 </dev/null
substitutes='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes'
"$wine" reg add "$substitutes" /v 'ＭＳ Ｐゴシック' /d IPAPGothic /f >/dev/null 2>&1
"$wine" reg add "$substitutes" /v 'ＭＳ Ｐ明朝' /d IPAPMincho /f >/dev/null 2>&1

# Wine's desktop process ends soon after the last program on the desktop, and
# the next start would start it again: a program that shows nothing keeps
# the desktop open, as on a desktop that has long been up.
"$wine" "$keeper" >/dev/null 2>&1 </dev/null &

echo "start-up under Wine: $rounds rounds of the Win32 floor, the themed floor and noruka.exe on Xvfb :$display" >&2
measure() {  # measure ROUND NAME EXE: one probe run, one CSV row
  local line map paint rss cpu ended code private
  if ! line="$("$probe" --timeout 60 -- "$wine" "$3" 2>>"$work/programs.log")"; then
    echo "run-win32.sh: $2 did not start, paint and close cleanly: $line" >&2
    tail -n 20 "$work/programs.log" >&2
    exit 1
  fi
  read -r map paint rss cpu ended code private < <(sed -E 's/[a-z_]+=//g' <<<"$line")
  [[ "$1" == warm-up ]] || echo "$1,$2,$map,$paint,$rss,$private,$cpu,$ended,$code" >>"$csv"
}
echo "round,program,map_ms,paint_ms,rss_kb,private_kb,cpu_ms,ended,exit" >"$csv"
measure warm-up floor "$floor"
measure warm-up themed "$themed"
measure warm-up noruka "$noruka"
for ((r = 1; r <= rounds; r++)); do
  measure "$r" floor "$floor"
  measure "$r" themed "$themed"
  measure "$r" noruka "$noruka"
  printf '.' >&2
done
echo >&2

# Budget: noruka's first paint at most 1.05 × the floor's, its private memory
# at most the floor's + 1 MiB.
awk -F, '
  function median(a, n,   i, j, t, b) {
    for (i = 1; i <= n; i++) b[i] = a[i]
    for (i = 2; i <= n; i++) { t = b[i]; for (j = i - 1; j >= 1 && b[j] > t; j--) b[j + 1] = b[j]; b[j + 1] = t }
    return (n % 2) ? b[(n + 1) / 2] : (b[n / 2] + b[n / 2 + 1]) / 2
  }
  NR == 1 { next }
  { r = $1; p = $2; paint[p, r] = $4; map[p, r] = $3; rss[p, r] = $5 / 1024; priv[p, r] = $6 / 1024
    if (p == "noruka") rr[++rounds] = r }
  END {
    printf "round   paint: floor  themed  noruka   ratio: themed  noruka   private: floor  themed  noruka\n"
    for (i = 1; i <= rounds; i++) {
      r = rr[i]
      for (k = 1; k <= 3; k++) { p = k == 1 ? "floor" : k == 2 ? "themed" : "noruka"
        t[p, i] = paint[p, r]; m[p, i] = priv[p, r] }
      tr[i] = paint["themed", r] / paint["floor", r]; nr[i] = paint["noruka", r] / paint["floor", r]
      nt[i] = paint["noruka", r] / paint["themed", r]; nm[i] = map["noruka", r] / map["floor", r]
      td[i] = priv["themed", r] - priv["floor", r]; nd[i] = priv["noruka", r] - priv["floor", r]
      ntd[i] = priv["noruka", r] - priv["themed", r]; rd[i] = rss["noruka", r] - rss["floor", r]
      fp[i] = t["floor", i]; tp[i] = t["themed", i]; np[i] = t["noruka", i]
      fm[i] = m["floor", i]; tm[i] = m["themed", i]; mm[i] = m["noruka", i]
      printf "%5s  %9.1f %7.1f %7.1f ms  %10.3f %7.3f  %11.2f %7.2f %7.2f MiB\n", r, fp[i], tp[i], np[i], tr[i], nr[i], fm[i], tm[i], mm[i]
    }
    printf "\nsummary over %d rounds (medians)\n", rounds
    printf "  first paint: floor %.1f ms, themed floor %.1f ms, noruka.exe %.1f ms\n", median(fp, rounds), median(tp, rounds), median(np, rounds)
    printf "  noruka/floor: paint %.3f (budget 1.05), map %.3f\n", median(nr, rounds), median(nm, rounds)
    printf "  themed/floor: paint %.3f; noruka/themed: paint %.3f\n", median(tr, rounds), median(nt, rounds)
    printf "  private memory: floor %.2f MiB, themed floor %.2f MiB, noruka.exe %.2f MiB\n", median(fm, rounds), median(tm, rounds), median(mm, rounds)
    printf "  noruka - floor: private %+.2f MiB (budget +1.00), resident %+.2f MiB\n", median(nd, rounds), median(rd, rounds)
    printf "  themed - floor: private %+.2f MiB; noruka - themed: private %+.2f MiB\n", median(td, rounds), median(ntd, rounds)
  }' "$csv"
echo "CSV: $csv"
