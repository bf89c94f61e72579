#!/usr/bin/env bash
# Start-up time and memory of noruka against the floor (a bare Qt 6 Widgets
# window of the same shape), on a private Xvfb display with a private D-Bus
# session bus and a clean environment.
#
#   bench/startup/run.sh [--rounds N] [--build DIR] [--csv FILE] [--plot FILE]
#                        [--update-docs] [--noruka EXE] [--instructions]
#                        [--realtime] [--desktop gnome] [--xsettings]
#
# Builds what it needs in DIR (default: build/default, configured with the
# default preset if it is not yet), runs one warm-up of each program, then N
# rounds (default 20) of floor and noruka interleaved, each started by
# startup-probe. Prints per round and in summary the time to map and to first
# paint and the resident memory one second after the paint, and the ratio
# noruka/floor per round with its median. Writes the rounds as CSV (default
# DIR/bench/startup-rounds.csv) and a plot of paint time per round (default
# DIR/bench/startup-rounds.png; --update-docs writes docs/startup-rounds.png,
# the figure the documentation shows). --noruka measures another executable in noruka's
# place (an older build, say) and skips building noruka. --instructions also
# runs each program under callgrind and prints the instructions it executes up
# to the end of its first paint, in all its threads and in its main thread
# alone (the path to the paint, where other threads run beside it): figures
# that, unlike the times, do not depend on what else the machine is doing
# (needs valgrind).
# --realtime runs Xvfb, the probe and the programs at a real-time priority
# (chrt -f, root only), so that other work on a shared machine preempts
# neither; the D-Bus daemon stays at normal priority.
# --desktop gnome starts noruka as in a GNOME session (XDG_CURRENT_DESKTOP=GNOME,
# where Qt would load its GTK theme); the floor stays without a desktop, the
# yardstick for both. --xsettings runs xsettingsd on the display, publishing
# GNOME's settings (Gtk/FontName "Cantarell 11", the Adwaita themes) as
# GNOME's settings daemon does.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

rounds=20
build="$repo/build/default"
csv=""
plot=""
noruka=""
instructions=""
realtime=()
desktop=""
xsettings=""
while [[ $# -gt 0 ]]; do
  case "$1" in
    --rounds) rounds="$2"; shift 2 ;;
    --build) build="$(realpath -m "$2")"; shift 2 ;;
    --csv) csv="$(realpath -m "$2")"; shift 2 ;;
    --plot) plot="$(realpath -m "$2")"; shift 2 ;;
    --update-docs) plot="$repo/docs/startup-rounds.png"; shift ;;
    --desktop)
      case "$2" in
        gnome) desktop=GNOME ;;
        none) desktop="" ;;
        *) echo "run.sh: --desktop takes gnome or none" >&2; exit 2 ;;
      esac
      shift 2 ;;
    --xsettings) xsettings=1; shift ;;
    --noruka) noruka="$(realpath -m "$2")"; shift 2 ;;
    --instructions) instructions=1; shift ;;
    --realtime) realtime=(chrt -f 10); shift ;;
    *) echo "usage: $0 [--rounds N] [--build DIR] [--csv FILE] [--plot FILE] [--update-docs]" \
            "[--noruka EXE] [--instructions] [--realtime] [--desktop gnome|none] [--xsettings]" >&2
       exit 2 ;;
  esac
done
[[ -n "$csv" ]] || csv="$build/bench/startup-rounds.csv"
[[ -n "$plot" ]] || plot="$build/bench/startup-rounds.png"

probe="$build/bench/startup/startup-probe"
floor="$build/bench/startup/startup-floor"
targets=(startup-floor startup-probe)
if [[ -z "$noruka" ]]; then
  noruka="$build/src/frontend/qt/main/noruka"
  targets+=(noruka)
fi

# ---------------------------------------------------------------------------
# Inside the D-Bus session: run the rounds and write the CSV.
if [[ -n "${BENCH_INSIDE:-}" ]]; then
  # Both programs get exactly this environment, and nothing else.
  clean_env=(env -i
    DISPLAY="$DISPLAY"
    HOME="$BENCH_HOME"
    XDG_RUNTIME_DIR="$BENCH_RUNTIME"
    DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS"
    LANG=C.UTF-8)
  # noruka's session: the floor never has a desktop.
  noruka_env=()
  [[ -n "${BENCH_DESKTOP:-}" ]] && noruka_env=(XDG_CURRENT_DESKTOP="$BENCH_DESKTOP")
  measure() {  # measure ROUND NAME EXE [VARIABLE=VALUE...]: one probe run, one CSV row
    local line
    if ! line="$(${BENCH_REALTIME:-} "${clean_env[@]}" "${@:4}" "$probe" -- "$3" 2>>"$BENCH_LOG")"; then
      echo "run.sh: $2 did not start, paint and close cleanly: $line" >&3
      exit 1
    fi
    # map_ms=.. paint_ms=.. rss_kb=.. cpu_ms=.. ended=.. exit=.. private_kb=..
    local map paint rss cpu ended code _
    read -r map paint rss cpu ended code _ < <(sed -E 's/[a-z_]+=//g' <<<"$line")
    [[ "$1" == warm-up ]] || echo "$1,$2,$map,$paint,$rss,$cpu,$ended,$code" >>"$csv"
  }
  echo "round,program,map_ms,paint_ms,rss_kb,cpu_ms,ended,exit" >"$csv"
  measure warm-up floor "$floor"
  measure warm-up noruka "$noruka" "${noruka_env[@]}"
  for ((r = 1; r <= rounds; r++)); do
    measure "$r" floor "$floor"
    measure "$r" noruka "$noruka" "${noruka_env[@]}"
    printf '.' >&3
  done
  echo >&3
  if [[ -n "${BENCH_INSTRUCTIONS:-}" ]]; then
    for name in floor noruka; do
      exe="$floor" session=()
      [[ "$name" == noruka ]] && exe="$noruka" session=("${noruka_env[@]}")
      # Counting stops at the first dump: the end of the first paint. Once
      # for all threads, once per thread: the main thread's count is the
      # path to the paint where other threads run beside it.
      for threads in no yes; do
        "${clean_env[@]}" "${session[@]}" "$probe" --timeout 300 -- valgrind --tool=callgrind \
          "--dump-after=QWidgetRepaintManager::paintAndFlush*" --separate-threads="$threads" \
          --callgrind-out-file="$BENCH_CALLGRIND/$name-threads-$threads" "$exe" >/dev/null 2>>"$BENCH_LOG" || true
      done
    done
  fi
  exit 0
fi

# ---------------------------------------------------------------------------
# Outside: build, start Xvfb and the D-Bus session, summarise, plot.
"$repo/scripts/setup" bench
tools=(Xvfb dbus-run-session gnuplot)
[[ -n "$xsettings" ]] && tools+=(xsettingsd)
for tool in "${tools[@]}"; do
  command -v "$tool" >/dev/null || { echo "run.sh: $tool is missing; run scripts/setup bench" >&2; exit 1; }
done
source "$repo/bench/configure.sh"
configure_build "$repo" "$build"
if ! cmake --build "$build" --target "${targets[@]}" >"$build/bench-startup-build.log" 2>&1; then
  cat "$build/bench-startup-build.log" >&2
  exit 1
fi

work="$(mktemp -d /tmp/noruka-startup.XXXXXX)"
xvfb_pid="" xsettings_pid=""
cleanup() {
  [[ -n "$xsettings_pid" ]] && kill "$xsettings_pid" 2>/dev/null && wait "$xsettings_pid" 2>/dev/null
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/home" "$work/runtime" "$(dirname "$csv")" "$(dirname "$plot")"
chmod 700 "$work/runtime"
export BENCH_HOME="$work/home" BENCH_RUNTIME="$work/runtime" BENCH_LOG="$work/programs.log"

# Xvfb writes its display number to the given descriptor once it accepts clients.
mkfifo "$work/displayfd"
exec {displayfd}<>"$work/displayfd"
if [[ ${#realtime[@]} -gt 0 ]] && ! "${realtime[@]}" true 2>/dev/null; then
  echo "run.sh: --realtime needs the right to real-time scheduling (root)" >&2
  exit 1
fi
"${realtime[@]}" Xvfb -displayfd "$displayfd" -screen 0 1280x1024x24 -nolisten tcp -noreset \
  >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display=""
read -r -t 20 display <&"$displayfd" || true
exec {displayfd}<&-
if [[ -z "$display" ]]; then
  echo "run.sh: Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi

if [[ -n "$xsettings" ]]; then
  # What GNOME's settings daemon publishes that a Qt program may read.
  printf '%s\n' 'Gtk/FontName "Cantarell 11"' 'Net/ThemeName "Adwaita"' 'Net/IconThemeName "Adwaita"' \
    'Gtk/CursorThemeName "Adwaita"' 'Xft/Antialias 1' 'Xft/Hinting 1' 'Xft/HintStyle "hintslight"' \
    'Xft/RGBA "rgb"' >"$work/xsettingsd.conf"
  DISPLAY=":$display" xsettingsd -c "$work/xsettingsd.conf" >"$work/xsettingsd.log" 2>&1 &
  xsettings_pid=$!
  for _ in $(seq 100); do
    grep -q "Took ownership" "$work/xsettingsd.log" && break
    sleep 0.05
  done
  grep -q "Took ownership" "$work/xsettingsd.log" || {
    echo "run.sh: xsettingsd did not start:" >&2
    cat "$work/xsettingsd.log" >&2
    exit 1
  }
fi

session="without a desktop"
[[ -n "$desktop" ]] && session="in a $desktop session (XDG_CURRENT_DESKTOP=$desktop)"
[[ -n "$xsettings" ]] && session+=", with xsettingsd"
echo "start-up: $rounds rounds of floor (no desktop) and noruka $session on Xvfb :$display" >&2
mkdir -p "$work/callgrind"
DISPLAY=":$display" BENCH_INSIDE=1 BENCH_INSTRUCTIONS="$instructions" BENCH_CALLGRIND="$work/callgrind" \
  BENCH_REALTIME="${realtime[*]}" BENCH_DESKTOP="$desktop" \
  dbus-run-session -- \
  "$0" --rounds "$rounds" --build "$build" --csv "$csv" --noruka "$noruka" \
  3>&2 2>>"$work/dbus.log" || {
  echo "run.sh: the rounds failed; programs' output:" >&2
  tail -n 30 "$BENCH_LOG" >&2 || true
  exit 1
}

# Per round, then per program: median and range; then the ratio per round.
# Without a desktop noruka is to start no later than the floor and hold at
# most 2.5 MiB more; in a desktop session, against the same floor, 1.10 and 4 MiB.
paint_budget=1.00 rss_budget=2.5
[[ -n "$desktop" ]] && paint_budget=1.10 rss_budget=4.0
awk -F, -v paint_budget="$paint_budget" -v rss_budget="$rss_budget" '
  function median(a, n,   i, j, t) {
    for (i = 2; i <= n; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t }
    return (n % 2) ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  function summary(name, what, unit, a, n,   lo, hi, i) {
    lo = hi = a[1]
    for (i = 2; i <= n; i++) { if (a[i] < lo) lo = a[i]; if (a[i] > hi) hi = a[i] }
    printf "  %-7s %-6s median %7.1f %-3s  range %7.1f .. %-7.1f\n", name, what, median(a, n), unit, lo, hi
  }
  NR == 1 { next }
  {
    p = $2; r = $1
    n[p]++; map[p, n[p]] = $3; paint[p, n[p]] = $4; rss[p, n[p]] = $5 / 1024
    pt[p, r] = $4; mt[p, r] = $3; mem[p, r] = $5 / 1024
    if (p == "noruka") rr[++rounds] = r
  }
  END {
    printf "round  floor paint  noruka paint  ratio   floor RSS   noruka RSS  difference\n"
    for (i = 1; i <= rounds; i++) {
      r = rr[i]; ratio[i] = pt["noruka", r] / pt["floor", r]; diff[i] = mem["noruka", r] - mem["floor", r]
      mratio[i] = mt["noruka", r] / mt["floor", r]
      printf "%5s  %8.1f ms  %9.1f ms  %5.3f  %7.1f MiB  %7.1f MiB  %+6.1f MiB\n", r, pt["floor", r], pt["noruka", r], ratio[i], mem["floor", r], mem["noruka", r], diff[i]
    }
    printf "\nsummary over %d rounds\n", rounds
    split("floor noruka", progs, " ")
    for (k = 1; k <= 2; k++) {
      p = progs[k]
      for (i = 1; i <= n[p]; i++) { a1[i] = map[p, i]; a2[i] = paint[p, i]; a3[i] = rss[p, i] }
      summary(p, "map", "ms", a1, n[p]); summary(p, "paint", "ms", a2, n[p]); summary(p, "RSS", "MiB", a3, n[p])
    }
    printf "  ratio noruka/floor: paint median %.3f (budget %.2f), map median %.3f\n", median(ratio, rounds), paint_budget, median(mratio, rounds)
    printf "  RSS noruka - floor: median %+.1f MiB (budget +%.1f)\n", median(diff, rounds), rss_budget
  }' "$csv"
echo "CSV: $csv"

if [[ -n "$instructions" ]]; then
  count() {  # count FILE: the instructions in a callgrind file, if it is there
    [[ -f "$1" ]] && sed -n 's/^totals: *//p' "$1"
  }
  floor_ir="$(count "$work/callgrind/floor-threads-no.1")"
  noruka_ir="$(count "$work/callgrind/noruka-threads-no.1")"
  floor_main="$(count "$work/callgrind/floor-threads-yes.1-01")"
  noruka_main="$(count "$work/callgrind/noruka-threads-yes.1-01")"
  if [[ -n "$floor_ir" && -n "$noruka_ir" && -n "$floor_main" && -n "$noruka_main" ]]; then
    awk -v f="$floor_ir" -v n="$noruka_ir" -v fm="$floor_main" -v nm="$noruka_main" 'BEGIN {
      printf "instructions to the end of the first paint (callgrind):\n"
      printf "                 all threads   main thread\n"
      printf "  floor         %8.1f M    %8.1f M\n", f / 1e6, fm / 1e6
      printf "  noruka        %8.1f M    %8.1f M\n", n / 1e6, nm / 1e6
      printf "  noruka/floor  %8.3f      %8.3f\n", n / f, nm / fm }'
  else
    echo "run.sh: no callgrind counts (is valgrind installed?); see $BENCH_LOG" >&2
  fi
fi

gnuplot <<EOF
set terminal pngcairo size 800,450 font "DejaVu Sans,10"
set output "$plot"
set datafile separator ","
set title "Start-up under Xvfb: time to first paint per round (noruka $session)"
set xlabel "round"
set ylabel "ms from start to first paint"
set yrange [0:*]
set key top left
set xtics 1
set grid ytics
plot "< awk -F, '\$2==\"floor\"' '$csv'" using 1:4 with linespoints pt 7 title "floor (bare Qt 6 window)", \
     "< awk -F, '\$2==\"noruka\"' '$csv'" using 1:4 with linespoints pt 5 title "noruka"
EOF
echo "plot: $plot"
