#!/usr/bin/env bash
# One random key session through both front-ends: the Qt window (in-process,
# offscreen) and noruka.exe under Wine write their transcripts for the same
# seed, the displays after every step and every box's text, and they must be
# the same.
#   compare-key-sessions.sh QT-PROGRAM WIN32-PROGRAM EMULATOR...
# NORUKA_KEY_SESSION_SEED and NORUKA_KEY_SESSION_STEPS choose the session.
set -uo pipefail
qt="$1"
win32="$2"
shift 2
seed="${NORUKA_KEY_SESSION_SEED:-20261216}"
steps="${NORUKA_KEY_SESSION_STEPS:-2000}"

if [[ ! -x "$qt" ]]; then
  echo "FAIL: $qt is missing: the Qt front-end's build comes first (scripts/build default)"
  exit 1
fi
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# Qt's offscreen platform says a word about every box; only a failure shows it.
if ! QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 "$qt" "$seed" "$steps" "$scratch/qt.txt" 2>"$scratch/qt.log"; then
  echo "FAIL: the Qt front-end's session did not run to its end:"
  grep -v propagateSizeHints "$scratch/qt.log" | tail -n 20
  exit 1
fi
# Wine's drive Z: is the Unix root.
if ! "$@" "$win32" "$seed" "$steps" "Z:${scratch//\//\\}\\win32.txt"; then
  echo "FAIL: the Win32 front-end's session did not run to its end"
  exit 1
fi
if ! cmp -s "$scratch/qt.txt" "$scratch/win32.txt"; then
  echo "FAIL: the two front-ends differ (seed $seed); the first differences, Qt then Win32:"
  diff -u "$scratch/qt.txt" "$scratch/win32.txt" | head -n 40
  exit 1
fi
echo "the same transcript from both front-ends: $steps steps (seed $seed)," \
  "$(grep -c '^  notice' "$scratch/qt.txt") notices, $(grep -c '^  error box' "$scratch/qt.txt") error boxes"
