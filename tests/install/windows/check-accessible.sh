#!/usr/bin/env bash
# What a screen reader is told about the keys and the displays of the running
# program, asked from another process as a screen reader asks (Active
# Accessibility: AccessibleObjectFromWindow, accName, accRole,
# accDescription). The names are the Qt program's; a key's caption (足) is
# not its name.
# Usage: check-accessible.sh EXE PROBE_EXE WINE64 TEMPLATE_PREFIX SCRATCH
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
exe="$1" probe="$2" wine="$3" template="$4" scratch="$5"
rm -rf "$scratch" && mkdir -p "$scratch"
trap end_wine_session EXIT
start_wine_session "$wine" "$template" "$scratch" || fail "no Wine session"

start_program "$(windows_path "$exe")"
answers=$(wine_do "$probe" accessible TForm1 30) || fail "no main window within 30 s"
echo "$answers"
wine_do "$probe" close TForm1 >/dev/null
wait "$program_pid"

# Role 43 is a push button, 42 an editable text.
expected=(
  "Button|足し算|43"
  "Button|引き算|43"
  "Button|掛け算|43"
  "Button|割り算|43"
  "Edit|入力欄|42"
  "Button|答え|43"
  "Button|消去|43"
  "Button|記憶|43"
  "Edit|メモリー表示|42"
  "Button|呼び出し|43"
  "Button|メモリー表示を忘れる|43"
)
for row in "${expected[@]}"; do
  IFS='|' read -r class name role <<<"$row"
  grep -qE "^[0-9]+ $class\|name=$name\|role=$role\|description=.+" <<<"$answers" ||
    fail "no $class named '$name' with role $role and a description"
done
# A key's description says what it does.
grep -qF "name=足し算|role=43|description=保留中の計算を済ませ、次に入力する数を足します" <<<"$answers" ||
  fail "the add key's description is not the form's"
# No key is named by its caption alone.
if grep -qE "^[0-9]+ Button\|name=(足|引|掛|割|答|消|記|出|忘)\|" <<<"$answers"; then
  fail "a key is named by its caption"
fi
echo "11 keys and displays named for a screen reader"
