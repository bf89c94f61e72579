#!/usr/bin/env bash
# Start-up time and memory of noruka.exe under Wine against the floor (a bare
# Win32 window program, bench/startup/win32/Floor.cpp) in the same Wine prefix
# on a private Xvfb display.
#
#   bench/startup/run-win32.sh [--rounds N] [--csv FILE] [--against themed-floor]
#
# Builds startup-probe in build/default and both Windows programs in
# build/windows (configuring them with their presets if they are not yet).
# The prefix is a copy of build/windows' test prefix, with the form's two
# Japanese faces mapped to the IPA fonts (as on a Japanese Windows, where they
# are installed). Its server and desktop process are started once and kept
# running, as on a desktop where Windows has long been up; then one warm-up of
# each program and N rounds (default 20) of floor and noruka.exe interleaved,
# each started by startup-probe as `wine64 PROGRAM`: time to map and to first
# paint of its top-level X window, resident and private memory one second
# after the paint. Prints per round and in summary, with the ratio
# noruka/floor per round and its median; writes the rounds as CSV (default
# build/windows/bench/startup-win32-rounds.csv). --against themed-floor
# measures, in noruka.exe's place, the floor with noruka's manifest and the
# common controls' start-up call: what the visual style costs by itself.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
rounds=20
csv=""
against=noruka
while [[ $# -gt 0 ]]; do
  case "$1" in
    --rounds) rounds="$2"; shift 2 ;;
    --csv) csv="$(realpath -m "$2")"; shift 2 ;;
    --against) against="$2"; shift 2 ;;
    *) echo "usage: $0 [--rounds N] [--csv FILE] [--against themed-floor]" >&2; exit 2 ;;
  esac
done
host="$repo/build/default" windows="$repo/build/windows"
[[ -n "$csv" ]] || csv="$windows/bench/startup-win32-rounds.csv"

source "$repo/bench/configure.sh"
configure_build "$repo" "$host"
[[ -f "$windows/CMakeCache.txt" ]] || (cd "$repo" && cmake --preset windows >/dev/null)
cmake --build "$host" --target startup-probe >"$host/bench-startup-build.log" 2>&1 ||
  { cat "$host/bench-startup-build.log" >&2; exit 1; }
cmake --build "$windows" --target noruka_win32 startup-floor-win32 startup-floor-themed-win32 >"$windows/bench-startup-build.log" 2>&1 ||
  { cat "$windows/bench-startup-build.log" >&2; exit 1; }
probe="$host/bench/startup/startup-probe"
noruka="$windows/src/frontend/win32/main/noruka.exe"
case "$against" in
  noruka) ;;
  themed-floor) noruka="$windows/bench/startup/win32/startup-floor-themed-win32.exe" ;;
  *) echo "run-win32.sh: --against noruka or themed-floor" >&2; exit 2 ;;
esac
floor="$windows/bench/startup/win32/startup-floor-win32.exe"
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

echo "start-up under Wine: $rounds rounds of the Win32 floor and noruka.exe on Xvfb :$display" >&2
measure() {  # measure ROUND NAME EXE: one probe run, one CSV row
  local line map paint rss cpu ended code private
  if ! line="$("$probe" --timeout 60 -- "$wine" "$3" 2>>"$work/programs.log")"; then
    echo "run-win32.sh: $2 did not start, paint and close cleanly: $line" >&2
    exit 1
  fi
  read -r map paint rss cpu ended code private < <(sed -E 's/[a-z_]+=//g' <<<"$line")
  [[ "$1" == warm-up ]] || echo "$1,$2,$map,$paint,$rss,$private,$cpu,$ended,$code" >>"$csv"
}
echo "round,program,map_ms,paint_ms,rss_kb,private_kb,cpu_ms,ended,exit" >"$csv"
measure warm-up floor "$floor"
measure warm-up noruka "$noruka"
for ((r = 1; r <= rounds; r++)); do
  measure "$r" floor "$floor"
  measure "$r" noruka "$noruka"
  printf '.' >&2
done
echo >&2

# Budget: first paint at most 1.05 × the floor's, private memory at most the
# floor's + 1 MiB.
awk -F, '
  function median(a, n,   i, j, t) {
    for (i = 2; i <= n; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t }
    return (n % 2) ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  NR == 1 { next }
  { r = $1; p = $2; paint[p, r] = $4; map[p, r] = $3; rss[p, r] = $5 / 1024; priv[p, r] = $6 / 1024
    if (p == "noruka") rr[++rounds] = r }
  END {
    printf "round  floor paint  noruka paint  ratio  floor private  noruka private  difference  (RSS floor/noruka)\n"
    for (i = 1; i <= rounds; i++) {
      r = rr[i]
      ratio[i] = paint["noruka", r] / paint["floor", r]; mratio[i] = map["noruka", r] / map["floor", r]
      diff[i] = priv["noruka", r] - priv["floor", r]; rdiff[i] = rss["noruka", r] - rss["floor", r]
      fp[i] = paint["floor", r]; np[i] = paint["noruka", r]; fm[i] = priv["floor", r]; nm[i] = priv["noruka", r]
      printf "%5s  %8.1f ms  %9.1f ms  %5.3f  %9.1f MiB  %10.1f MiB  %+7.2f MiB  (%.1f / %.1f MiB)\n", r, fp[i], np[i], ratio[i], fm[i], nm[i], diff[i], rss["floor", r], rss["noruka", r]
    }
    printf "\nsummary over %d rounds\n", rounds
    printf "  first paint: floor median %.1f ms, noruka.exe median %.1f ms\n", median(fp, rounds), median(np, rounds)
    printf "  ratio noruka/floor: paint median %.3f (budget 1.05), map median %.3f\n", median(ratio, rounds), median(mratio, rounds)
    printf "  private memory: floor median %.2f MiB, noruka.exe median %.2f MiB\n", median(fm, rounds), median(nm, rounds)
    printf "  private noruka - floor: median %+.2f MiB (budget +1.00); resident: median %+.2f MiB\n", median(diff, rounds), median(rdiff, rounds)
  }' "$csv"
echo "CSV: $csv"
