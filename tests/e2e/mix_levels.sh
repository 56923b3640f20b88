#!/usr/bin/env bash
# A short session heard through SDL's disk driver: one device registers, starts a game and answers six
# questions at time scale 2, so its sounds come twice as close together as in play (question start, answer,
# score notification and voice-over over the music). The mix must never reach full scale, and the music must
# be heard under it at about -24 dBFS RMS.
#   mix_levels.sh QUIZ MIX_LEVELS
set -euo pipefail
quiz=$1
levels=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
source "$here/session_lib.sh"
# KEEP_WORK=1 keeps the log, data folder and mixed samples of the run.
trap '[ -n "${KEEP_WORK:-}" ] && echo "kept $work" || rm -rf "$work"' EXIT

{
  register_lines Mia
  echo "tapwhen MainCanvas/RegistrationCanvas/PlayersList/Start 20"
  echo "waitfor MainCanvas/QuizCanvases 60"
  for i in 0 1 2 3 4 5; do echo "tapwhen MainCanvas/QuizCanvases/QuestionScreen/$((i % 4)) 40"; done
} >"$work/Mia.input"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/heard.raw" \
  "$quiz" --headless --data-dir "$work/Mia" --time-scale 2 --input "$work/Mia.input" --quit-after 100 \
  >"$work/Mia.log" 2>&1 || fail "the device exited with an error"
script_errors Mia
[ "$(count_in Mia 'Answer state:')" -ge 6 ] || fail "the device answered $(count_in Mia 'Answer state:') questions, not 6"

"$levels" "$work/heard.raw" >"$work/levels.txt" || fail "no mixed samples"
cat "$work/levels.txt"
figure() { sed -n "s/^$1 //p" "$work/levels.txt"; }
[ "$(figure full_scale)" = 0 ] || fail "$(figure full_scale) samples at full scale"
awk -v m="$(figure window_rms_dbfs_median)" 'BEGIN { exit !(m > -28 && m < -20) }' ||
  fail "the music is heard at $(figure window_rms_dbfs_median) dBFS RMS, not about -24"
echo "1 passed, 0 failed"
