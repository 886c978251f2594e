#!/usr/bin/env bash
# Runs the program as a person runs it from a shell and checks what it says
# and the status it ends with: --help and --version, an option without its
# value, a display that cannot be opened, a headless start without the
# title's disc, and a scripted run of the demo
# (the README's example, a screenshot that cannot be written, another
# instance running).
#   CommandLine.sh PROGRAM DEMO_VOLUME
set -uo pipefail
program="$1"
volume="$2"
. "$(dirname "$0")/DemoFolders.sh" "$volume"
failures=0
fail() {
  echo "FAILED: $*"
  echo "--- stdout"; cat "$work/out"
  echo "--- stderr"; cat "$work/err"
  failures=$((failures + 1))
}
# Runs the program with the arguments, bounded in time, in a configuration
# and runtime folder of the test's own; the status is in $status.
run() {
  ORVIK_RUNTIME_DIR="$work/run" ORVIK_CONFIG_DIR="$work/config" timeout 60 "$program" "$@" >"$work/out" 2>"$work/err"
  status=$?
}

# --help and --version: on standard output, status 0, no window.
run --help
[ "$status" -eq 0 ] || fail "--help ended with $status"
for word in /start=N --script --headless --scale --audio ORVIK_CONFIG_DIR ORVIK_RUNTIME_DIR ORVIK_PRINT_FOLDER; do
  grep -q -- "$word" "$work/out" || fail "--help does not name $word"
done
run --version
[ "$status" -eq 0 ] || fail "--version ended with $status"
grep -Eq '^[^ ].* [0-9]+\.[0-9]+' "$work/out" || fail "--version prints no version"
[ "$(wc -l <"$work/out")" -eq 1 ] || fail "--version prints more than one line"

# An option that takes a value, given none.
for option in --script --scale; do
  run "$option"
  [ "$status" -eq 2 ] || fail "$option without a value ended with $status"
  grep -q -- "$option needs a value" "$work/err" || fail "$option without a value says nothing"
done

# A display that cannot be opened: the program says so and ends. The first
# display number with no server behind it stands for one.
number=99
while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
ORVIK_RUNTIME_DIR="$work/run" ORVIK_CONFIG_DIR="$work/config" DISPLAY=":$number" \
  timeout 60 env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$program" >"$work/out" 2>"$work/err"
status=$?
if [ "$status" -eq 124 ]; then
  fail "with DISPLAY=:$number the program ran on without a window"
else
  [ "$status" -eq 1 ] || fail "with DISPLAY=:$number the program ended with $status"
  grep -q "the window cannot be shown" "$work/err" || fail "with DISPLAY=:$number the program does not say why it ends"
  for word in --headless --script; do
    grep -q -- "$word" "$work/err" || fail "with DISPLAY=:$number the program does not name $word"
  done
fi

# No data disc and no one to answer: the question is told, and the start
# fails with status 1 (no abort).
mkdir -p "$work/nodisc"
ORVIK_RUNTIME_DIR="$work/run" ORVIK_CONFIG_DIR="$work/nodisc" timeout 60 "$program" --headless >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 1 ] || fail "a headless start without the disc ended with $status"
grep -q "with nobody to answer it" "$work/err" || fail "a headless start without the disc does not tell its question"

# The README's example: its click reaches the cover's Enter button, so the
# screenshot after it is another picture than the cover.
printf 'wait 1000\nscreenshot %s\n' "$work/cover.png" >"$work/cover.txt"
sed -n '/^    wait 1000$/,/^    screenshot/{s/^    //;p}' "$(dirname "$0")/../../README.md" |
  sed "s|/tmp/contents.png|$work/contents.png|" >"$work/example.txt"
grep -q '^click ' "$work/example.txt" || fail "the README's script example was not found"
run --script "$work/cover.txt"
[ "$status" -eq 0 ] || fail "a screenshot of the cover ended with $status"
run --script "$work/example.txt"
[ "$status" -eq 0 ] || fail "the README's example ended with $status"
[ -s "$work/contents.png" ] || fail "the README's example wrote no screenshot"
if [ -s "$work/contents.png" ] && cmp -s "$work/cover.png" "$work/contents.png"; then
  fail "the README's example still shows the cover"
fi

# A screenshot that cannot be written fails the run.
printf 'wait 1000\nscreenshot %s\n' "$work/no-such-folder/shot.png" >"$work/shot.txt"
run --script "$work/shot.txt"
[ "$status" -eq 4 ] || fail "a screenshot that cannot be written ended with $status"
grep -q "could not write the screenshot $work/no-such-folder/shot.png" "$work/err" ||
  fail "a screenshot that cannot be written is not told"

# Another instance holds the single-instance lock: the script cannot run.
lock="$work/run/orvik-Orvik32AppSemaphore.lock"
ORVIK_RUNTIME_DIR="$work/run" ORVIK_CONFIG_DIR="$work/config" \
  timeout 60 flock "$lock" "$program" --script "$work/cover.txt" >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 4 ] || fail "a script run beside another instance ended with $status"
grep -q "another instance of the program is running" "$work/err" || fail "a script run beside another instance says nothing"

[ "$failures" -eq 0 ] || exit 1
echo "all checks passed"
