#!/usr/bin/env bash
# The colour-wheel game played headless at time scale 20 on a fresh data folder, by an input script that taps
# the wheel blindly, as a player who cannot see it would: a wrong tap ends the game and the level is played
# again, so the device keeps tapping until it has cleared level 1 and then level 2 (it may go on to further
# levels). Its log must show the levels cleared in order, and its stored settings the level reached.
#   colour_wheel.sh QUIZ
set -euo pipefail
quiz=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
source "$here/session_lib.sh"
# KEEP_WORK=1 keeps the log and data folder of the run.
trap '[ -n "${KEEP_WORK:-}" ] && echo "kept $work" || rm -rf "$work"' EXIT

# An uneven beat of taps (0.8 s on average, 240 s in all): at an even one every replay meets the wheel at the
# same angles, and level 2, which needs two right taps in a row, might never be cleared. A replay takes about
# 2 s and one in four clears level 2, so 240 s leaves a wide margin.
waits=(0.35 0.98 0.62 1.25 0.89 0.53 1.16 0.80 0.44 1.07 0.71)
{
  echo "waitfor WheelCanvas/TapArea 10"
  for i in $(seq 0 299); do
    echo "tap WheelCanvas/TapArea"
    echo "wait ${waits[i % ${#waits[@]}]}"
  done
} >"$work/Wheel.input"

"$quiz" --headless --scene ColourWheel --time-scale 20 --input "$work/Wheel.input" --quit-after 240 \
  --data-dir "$work/Wheel" >"$work/Wheel.log" 2>&1 || fail "the device exited with an error"
script_errors Wheel

# "Levels cleared: N (level L)": L is the level just cleared.
cleared=$(sed -n 's/.*Levels cleared: [0-9]* (level \([0-9]*\))$/\1/p' "$work/Wheel.log" | tr '\n' ' ')
levels=$(wc -w <<<"$cleared")
[ "$levels" -ge 2 ] || fail "cleared levels '$cleared', not levels 1 and 2"
[ "$cleared" = "$(seq -s ' ' 1 "$levels") " ] || fail "cleared levels '$cleared', not 1, 2, ... in order"

stored() { sed -n "s/.*\"$1\": *\(-\{0,1\}[0-9]*\).*/\1/p" "$work/Wheel/settings.json"; }
[ "$(stored CURRENT_LEVEL)" = $((levels + 1)) ] || fail "stored level $(stored CURRENT_LEVEL) after clearing $levels"
[ "$(stored MAX_LEVEL)" = $((levels + 1)) ] || fail "stored maximum $(stored MAX_LEVEL) after clearing $levels"

echo "cleared levels ${cleared% } in $(count_in Wheel 'Scene loaded: ColourWheel') loads of the scene"
echo "1 passed, 0 failed"
