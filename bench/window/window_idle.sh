#!/usr/bin/env bash
# Idle cost of the game in a real window: on its own Xvfb display (software rendering), the game waits on
# the registration form, then on the first question, while its CPU time (utime + stime from /proc) and
# the frames it shows (SDL_RenderPresent, counted by a preloaded shim) are measured for SECONDS.
#   bench/window/window_idle.sh QUIZ [RUNS] [SECONDS]     (a Release build's quiz; default 3 runs of 20 s)
# Prints one line per screen and run: CPU share of one core, presents per second, and the shortest and
# longest gap between presents.
set -euo pipefail
quiz=$(realpath "$1") runs=${2:-3} seconds=${3:-20}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
xvfb_pid="" quiz_pid=""
cleanup() {
  for pid in "$quiz_pid" "$xvfb_pid"; do [ -n "$pid" ] && kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cc -O2 -shared -fPIC -o "$work/present_counter.so" "$here/present_counter.c" -ldl

Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" 2>"$work/Xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"

form=MainCanvas/RegistrationCanvas/CreateJoinRoom
cat >"$work/question.input" <<INPUT
waitfor $form/PlayerForm/Name 60
type $form/PlayerForm/Name Bench
type $form/PlayerForm/Email bench@example.org
type $form/PlayerForm/Division North
tap $form/Consent/Toggle
tapwhen $form/Play 10
tapwhen MainCanvas/RegistrationCanvas/PlayersList/Start 60
INPUT

clock_ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# measure SCREEN PATTERN: starts the game, waits until its log shows PATTERN and a little more, then measures.
measure() {
  local screen=$1 pattern=$2 input=$3 run=$4 settle=$5
  rm -rf "$work/data" "$work/presents"
  LD_PRELOAD="$work/present_counter.so" PRESENT_TIMES="$work/presents" \
    "$quiz" --data-dir "$work/data" $input >"$work/game.log" 2>&1 &
  quiz_pid=$!
  for _ in $(seq 1200); do grep -q -- "$pattern" "$work/game.log" && break; sleep 0.05; done
  grep -q -- "$pattern" "$work/game.log" || { echo "$screen run $run: the log never showed '$pattern'"; return; }
  sleep "$settle"
  local from to ticks_from ticks_to
  from=$(date +%s.%N); ticks_from=$(cpu_ticks "$quiz_pid")
  sleep "$seconds"
  to=$(date +%s.%N); ticks_to=$(cpu_ticks "$quiz_pid")
  kill -TERM "$quiz_pid"; wait "$quiz_pid" || true; quiz_pid=""
  awk -v from="$from" -v to="$to" -v cpu="$(( ticks_to - ticks_from ))" -v hz="$clock_ticks" \
      -v screen="$screen" -v run="$run" '
    $1 >= from && $1 <= to { if (n) { gap = $1 - last; if (!min || gap < min) min = gap; if (gap > max) max = gap }
                              last = $1; ++n }
    END { printf "%s run %d: CPU %.1f %% of a core, %.1f presents/s, gaps %.1f..%.1f ms\n",
                 screen, run, 100 * cpu / hz / (to - from), n / (to - from), 1000 * min, 1000 * max }' \
      "$work/presents"
}
for run in $(seq "$runs"); do
  measure "registration form" "running in a window" "" "$run" 8
  measure "question screen" "ActivateQuizCanvas True" "--input $work/question.input" "$run" 3
done
