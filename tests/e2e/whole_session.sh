#!/usr/bin/env bash
# A whole multiplayer session on quiz-server over loopback, with headless devices at time scale 20.
#   whole_session.sh QUIZ QUIZ_SERVER CONTENT_STANDIN all-finish|leavers|intruder [ROOM_INTRUDER]
# all-finish: Ada, Bea and Cid register and meet in one room, Ada (the master) starts, everyone plays
#   the same question sequence and spins the wheel; every end-of-session panel shows the same three
#   players in the same order, and the content server receives one report matching it.
# leavers: as above with Dan as a fourth player; Ada closes the game after her third question, so Bea
#   becomes master and finishes the session; Dan's device is killed after his first right answer and
#   is swept from the others' progress lists within about 10 s.
# intruder: Ada and Bea play while a member that does not play (ROOM_INTRUDER) sits in their room and
#   sends a wheel start before the game and game-overs before and during it; both devices play the
#   whole quiz, both ignore the wheel start, and the report counts the two players only.
set -euo pipefail
quiz=$1 server=$2 standin=$3 scenario=$4 intruder=${5:-}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
source "$here/session_lib.sh"
started=$EPOCHREALTIME

case "$scenario" in
  all-finish) players=(Ada Bea Cid) ;;
  leavers) players=(Ada Bea Cid Dan) ;;
  intruder) players=(Ada Bea) ;;
  *) echo "unknown scenario $scenario"; exit 2 ;;
esac
start_servers
questions=$(grep -o '"question"' "$here/../../assets/Quiz/Question.json" | wc -l)

# The first device creates the room and is its master; the others join it one after another, so
# the room's player order (and with it the next master) is the order of the list.
seats=${#players[@]}
[ "$scenario" = intruder ] && seats=$((seats + 1))
write_script Ada master "$seats" "$questions"
start_device Ada
await_line "$work/Ada.log" '.*\(created room\).*' 60 >/dev/null || fail "Ada created no room"
for name in "${players[@]:1}"; do
  write_script "$name" player "${#players[@]}" "$questions"
  start_device "$name"
  await_line "$work/$name.log" '.*\(Players in room\).*' 60 >/dev/null || fail "$name entered no room"
done
if [ "$scenario" = intruder ]; then
  "$intruder" "$room_address" >"$work/intruder.log" 2>&1 &
  device_pid[intruder]=$!
  await_line "$work/intruder.log" '^\(entered room\).*' 30 >/dev/null || fail "the intruder entered no room"
fi

# Everyone meets in Ada's room: one room created, every device lists the same players.
rooms_created=0
for name in "${players[@]}"; do rooms_created=$((rooms_created + $(count_in "$name" "created room"))); done
[ "$rooms_created" -eq 1 ] || fail "$rooms_created rooms were created"
await_count Ada "Players in room .*: .* master Ada" 1 60 || fail "Ada does not list herself as master"

finishers=("${players[@]}")
if [ "$scenario" = leavers ]; then
  await_count Ada 'Received Question Data Here' 3 60 || fail "Ada was not asked three questions"
  stop_device Ada
  # A player's record reaches the others with a right answer: Dan goes once his has.
  await_count Dan 'Sending Correct Answer Message' 1 120 || fail "Dan never answered right"
  sleep 0.5
  kill -KILL "${device_pid[Dan]}"
  wait "${device_pid[Dan]}" 2>/dev/null || true
  unset "device_pid[Dan]"
  killed_at=$(date +%s)
  for name in Bea Cid; do
    await_line "$work/$name.log" '.*\(Removing the record of Dan\).*' 15 >/dev/null || fail "$name did not sweep Dan"
  done
  swept_after=$(($(date +%s) - killed_at))
  echo "Dan swept ${swept_after}s after his device was killed"
  [ "$swept_after" -le 12 ] || fail "sweeping Dan took ${swept_after}s"
  grep -q "Master switched to Bea" "$work/Cid.log" || fail "Bea did not become master"
  finishers=(Bea Cid)
fi
if [ "$scenario" = intruder ]; then
  await_count Ada 'Game-over of player 3 ignored' 1 120 || fail "Ada did not ignore the intruder's game-over"
fi

# The session ends with the report; the panels settle a few game seconds after it.
report=$(await_report) || fail "expected one session report, got: $(ls "$work/content")"
sleep 1
script_errors "${finishers[@]}"

reference=$(questions_of "${finishers[0]}")
panel=$(panel_of "${finishers[0]}")
for name in "${finishers[@]}"; do
  [ "$(questions_of "$name")" = "$reference" ] || fail "$name played another sequence: $(questions_of "$name") vs $reference"
  ranked_by_score "$(panel_of "$name")" || fail "$name's panel is not ordered by score: '$(panel_of "$name")'"
  [ "$(ranking "$(panel_of "$name")")" = "$(ranking "$panel")" ] || fail "$name's panel shows '$(panel_of "$name")', not '$panel'"
done
[ "$(wc -w <<<"$reference")" -eq "$questions" ] || fail "the sequence holds $(wc -w <<<"$reference") questions, not $questions"
# Each device rebuilt its question file from the held campaigns document after start; it still holds the
# seeded questions.
seeded=$(question_content "$here/../../assets/Quiz/Question.json")
for name in "${finishers[@]}"; do
  file="$work/$name/UpdateData/Questions/Quillora/en/Question.json"
  [ "$file" -nt "$work/$name/UpdateData/api_json" ] || fail "$name did not rebuild its question file"
  [ "$(question_content "$file")" = "$seeded" ] || fail "$name's rebuilt question file is not the seeded one:" \
    "$(diff <(echo "$seeded") <(question_content "$file") | head -n 4)"
done
for name in "${finishers[@]}"; do
  grep -q "^$name," "$work/$name/SpinningPlayers.csv" 2>/dev/null || fail "$name's wheel spins were not logged"
done
right=0 wrong=0
for name in "${finishers[@]}"; do
  right=$((right + $(count_in "$name" "Sending Correct Answer Message")))
  wrong=$((wrong + $(count_in "$name" "Sending Wrong Answer Message")))
done
[ "$right" -gt 0 ] && [ "$wrong" -gt 0 ] || fail "answers were not mixed: $right right, $wrong wrong"

master=${finishers[0]}
[ "$(count_in "$master" "POSTING REPORT")" -eq 1 ] || fail "$master did not post the report once"
for name in "${finishers[@]:1}"; do
  [ "$(count_in "$name" "POSTING REPORT")" -eq 0 ] || fail "$name, not the master, posted a report"
done
[ "$(report_users "$report")" -eq "${#finishers[@]}" ] || fail "the report counts $(report_users "$report") users"
[ "$(ranking "$(report_leaderboard "$report")")" = "$(ranking "$panel")" ] || fail "report leaderboard '$(report_leaderboard "$report")' is not the panel '$panel'"
for name in "${finishers[@]}"; do
  grep -q "^$name " <<<"${panel//, /$'\n'}" || fail "$name is missing from the panel '$panel'"
done

if [ "$scenario" = intruder ]; then
  grep -q "sent a game-over during the game" "$work/intruder.log" || fail "the intruder never saw the game start"
  for name in "${finishers[@]}"; do
    [ "$(count_in "$name" "StartBonusGameForAllUsers ignored")" -ge 1 ] || fail "$name obeyed the intruder's wheel start"
    [ "$(count_in "$name" "Game-over of player 3 ignored")" -ge 2 ] || fail "$name counted the intruder's game-overs"
  done
fi

cpu=$(server_cpu_seconds)
wall=$(awk -v a="$started" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }')
for name in "${finishers[@]}"; do stop_device "$name"; done
echo "panel: $panel; sequence of $questions questions; $right right, $wrong wrong answers"
echo "session took ${wall}s of wall time; quiz-server used ${cpu}s of CPU ($(awk -v c="$cpu" -v w="$wall" 'BEGIN { printf "%.2f", 100 * c / w }')% of one core)"
echo "1 passed, 0 failed"
