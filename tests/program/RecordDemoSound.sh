#!/usr/bin/env bash
# Runs the program on the demo title with SDL's file-writing audio driver and
# checks that what it recorded is the demo's sound, not silence: the cover's
# ambient sound, then the Enter button's chord.
#   RecordDemoSound.sh PROGRAM DEMO_VOLUME
set -euo pipefail
program="$1"
volume="$2"
. "$(dirname "$0")/DemoFolders.sh" "$volume"
cat > "$work/walk.txt" <<'WALK'
wait 2500
click 245 390
wait 1500
close
WALK
ORVIK_RUNTIME_DIR="$work/run" ORVIK_CONFIG_DIR="$work/config" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound.raw" \
  "$program" --script "$work/walk.txt" --audio >"$work/out.log" 2>&1 || { cat "$work/out.log"; exit 1; }
[ -s "$work/sound.raw" ] || { echo "nothing was recorded"; cat "$work/out.log"; exit 1; }
# 16-bit stereo at 44100 Hz: at least three seconds, and loud somewhere.
bytes=$(stat -c %s "$work/sound.raw")
[ "$bytes" -ge $((44100 * 4 * 3)) ] || { echo "only $bytes bytes were recorded"; exit 1; }
peak=$(od -An -v -t d2 "$work/sound.raw" | awk '{ for (i = 1; i <= NF; ++i) { v = $i < 0 ? -$i : $i; if (v > m) m = v } } END { print m + 0 }')
echo "recorded $bytes bytes, peak $peak"
[ "$peak" -ge 1000 ] || { echo "the recording is silent"; exit 1; }
