# Shared steps of the end-to-end sessions: quiz-server and the content stand-in on loopback, headless
# devices with their own data folders and input scripts, and readers of the devices' logs.
# Sourced by the session scripts; expects $quiz, $server, $standin and $work to be set.

server_pid="" standin_pid=""
declare -A device_pid=()
# KEEP_WORK=1 keeps the logs and data folders of the run.
trap 'stop_servers; [ -n "${KEEP_WORK:-}" ] && echo "kept $work" || rm -rf "$work"' EXIT

stop_servers() {
  for pid in "${device_pid[@]}" "$server_pid" "$standin_pid"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
}

fail() {
  echo "FAILED: $*"
  for log in "$work"/*.log; do echo "--- $(basename "$log") (last lines)"; tail -n 15 "$log"; done
  echo "0 passed, 1 failed"
  exit 1
}

# Waits until a line of FILE matches PATTERN; prints the first capture of sed -n "s/PATTERN/\1/p".
await_line() {
  local file=$1 pattern=$2 seconds=$3 value=""
  for _ in $(seq $((seconds * 20))); do
    value=$(sed -n "s/$pattern/\\1/p" "$file" 2>/dev/null | head -n 1)
    [ -n "$value" ] && { echo "$value"; return 0; }
    sleep 0.05
  done
  return 1
}

# Starts Xvfb on a free display (it picks the number itself and writes it to the descriptor it is given),
# exports DISPLAY and keeps its pid in xvfb_pid.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" 2>"$work/Xvfb.log" &
  xvfb_pid=$!
  local display
  display=$(await_line "$work/display" '^\([0-9][0-9]*\)$' 10) || fail "Xvfb did not start"
  export DISPLAY=":$display"
}

start_servers() {
  "$server" --port 0 --bind 127.0.0.1 >"$work/server.out" 2>"$work/server.log" &
  server_pid=$!
  "$standin" "$work/content" >"$work/standin.out" 2>"$work/standin.log" &
  standin_pid=$!
  room_address=$(await_line "$work/server.out" '^listening on \(.*\)$' 10) || fail "quiz-server did not start"
  content_address=$(await_line "$work/standin.out" '^listening on \(.*\)$' 10) || fail "content stand-in did not start"
}

# The content a download of the campaign "Quillora" leaves behind, holding the built-in questions and
# category pictures, so the devices play the built-in set with a content server set. The held campaigns
# document carries the same questions, answers and categories in English, so the question files the
# devices rebuild from it a few seconds after start hold what was seeded.
seed_campaign() {
  local root="$work/$1/UpdateData" assets="$here/../../assets/Quiz" code
  mkdir -p "$root/Questions/Quillora/en" "$root/CharactersImgs/Quillora"
  cp "$assets/Question.json" "$root/Questions/Quillora/en/Question.json"
  for code in 1 2 3 4 5 6; do
    cp "$assets/Categories/$code.png" "$root/CharactersImgs/Quillora/$((code - 1)).png"
  done
  jq -c 'def en(f): [{language: "en"} + f];
    {campaigns: [{id: 6, name: "Quillora", distributionModel: "B2C", compatibleGames: ["Quillora"],
      translations: en({}),
      characters: ([.questionList[] | {name: .categoryName, code: .catgryCode}] | unique_by(.code)
                   | map(. + {translations: en({name})})),
      questions: [.questionList[] | {id,
        category: {id: .categoryID, name: .categoryName, translations: en({name: .categoryName})},
        translations: en({text: .question}),
        answers: [.answers[] | {isCorrect, translations: en({answer})}]}]}]}' \
    "$assets/Question.json" >"$root/api_json"
  printf '{"SelectedCampaignPrefs":"Quillora","SelectedLanguagePrefs":"en","DownloadStatus":"Successful"}' >"$work/$1/settings.json"
}

# What a question file holds for play, one question a line: id, category code and name, text, answers.
question_content() {
  jq -c '.questionList[] | [.id, .catgryCode, .categoryName, .question, [.answers[] | [.answer, .isCorrect]]]' "$1"
}

# Input-script lines: register as NAME and enter a room.
register_lines() {
  local name=$1 form=MainCanvas/RegistrationCanvas/CreateJoinRoom
  echo "waitfor $form/PlayerForm/Name 30"
  echo "type $form/PlayerForm/Name $name"
  echo "type $form/PlayerForm/Email $(tr 'A-Z' 'a-z' <<<"$name")@example.org"
  echo "type $form/PlayerForm/Division North"
  echo "tap $form/Consent/Toggle"
  echo "tapwhen $form/Play 10"
  echo "waitfor MainCanvas/RegistrationCanvas/PlayersList 40"
}

# An input script: register as NAME, enter a room; the master waits for PLAYERS rows and starts;
# then ANSWERS questions are answered (button 0, so some right and some wrong) and the wheel is spun
# three times. The device then stays on the end-of-session panel until it is stopped.
write_script() {
  local name=$1 master=$2 players=$3 answers=$4
  {
    register_lines "$name"
    if [ "$master" = master ]; then
      echo "waitfor MainCanvas/RegistrationCanvas/PlayersList/PlayersScroll/Grid/Player$players 1200"
      echo "tapwhen MainCanvas/RegistrationCanvas/PlayersList/Start 20"
    fi
    echo "waitfor MainCanvas/QuizCanvases 1200"  # the others may still be on their way into the room
    for _ in $(seq "$answers"); do echo "tapwhen MainCanvas/QuizCanvases/QuestionScreen/0 60"; done
    echo "waitfor MainCanvas/BonusGame/PlayerForm/Name 900"
    echo "type MainCanvas/BonusGame/PlayerForm/Name $name"
    echo "type MainCanvas/BonusGame/PlayerForm/Email $(tr 'A-Z' 'a-z' <<<"$name")@example.org"
    echo "type MainCanvas/BonusGame/PlayerForm/Mobile 0700000000"
    echo "tapwhen MainCanvas/BonusGame/PlayerForm/Start 10"
    for _ in 1 2 3; do echo "tapwhen MainCanvas/BonusGame/Turn 60"; done
  } >"$work/$name.input"
}

# Input lines that open the settings menu with five quick taps on the registration screen's corner, start
# an update, confirm it, wait for the restart screen and restart.
download_lines() {
  echo "waitfor MainCanvas/RegistrationCanvas/SettingsTap 30"
  for _ in 1 2 3 4 5; do echo "tap MainCanvas/RegistrationCanvas/SettingsTap"; echo "wait 0.05"; done
  echo "wait 0.8"
  echo "tapwhen MainCanvas/SubMenu/Update 10"
  echo "tapwhen MainCanvas/SettingsMenu/Update 10"
  echo "tapwhen MainCanvas/DownloadConfirmation/Box/Yes 10"
  echo "waitfor MainCanvas/RestartScreen 300"
  echo "tapwhen MainCanvas/RestartScreen/Box/Restart 10"
  echo "wait 3"  # the scene reloads
}

# Starts device NAME headless at time scale 20 (TIME_SCALE), with a cap on its game time; "fresh" as
# the second argument leaves its data folder as it is instead of seeding a downloaded campaign.
# CONTENT_SERVER overrides the content server's address.
start_device() {
  local name=$1
  [ "${2:-}" = fresh ] || seed_campaign "$name"
  "$quiz" --headless --data-dir "$work/$name" --time-scale "${TIME_SCALE:-20}" --quit-after 4000 \
    --set "room.server=$room_address" --set "content.server=${CONTENT_SERVER:-${content_address%/}}" \
    --input "$work/$name.input" >"$work/$name.log" 2>&1 &
  device_pid[$name]=$!
}

# Stops device NAME as closing the app does (SIGTERM) and checks that it quit cleanly.
stop_device() {
  local name=$1
  kill -TERM "${device_pid[$name]}"
  wait "${device_pid[$name]}" || fail "$name exited with an error"
  unset "device_pid[$name]"
}

# The positions of the questions a device was shown, in order, on one line.
questions_of() { sed -n 's/.*Received Question Data Here \([0-9]*\).*/\1/p' "$work/$1.log" | tr '\n' ' '; }
panel_of() { sed -n 's/.*End-of-session leaderboard: \(.*\)$/\1/p' "$work/$1.log" | tail -n 1; }
# A leaderboard "Name score, Name score" with the rows of equal scores in name order: players with equal
# scores keep the order in which each device's progress list got them, which differs between devices.
ranking() { tr ',' '\n' <<<"$1" | sed 's/^ //' | sort -s -t' ' -k2,2nr -k1,1 | paste -sd, - | sed 's/,/, /g'; }
# True when the leaderboard's scores never rise from one row to the next.
ranked_by_score() { tr ',' '\n' <<<"$1" | awk '{ if (NR > 1 && $NF > last) bad = 1; last = $NF } END { exit bad }'; }
count_in() { grep -c -- "$2" "$work/$1.log" || true; }
# Waits until device NAME logged PATTERN at least N times.
await_count() {
  local name=$1 pattern=$2 times=$3 seconds=$4
  for _ in $(seq $((seconds * 20))); do
    [ "$(count_in "$name" "$pattern")" -ge "$times" ] && return 0
    sleep 0.05
  done
  return 1
}

script_errors() {
  for name in "$@"; do
    if grep -q "Input script line" "$work/$name.log"; then
      grep "Input script line" "$work/$name.log"
      fail "$name: script lines could not be carried out"
    fi
  done
}

# The file of the one report the content stand-in received; fails when there is not exactly one.
the_report() {
  local reports
  reports=$(grep -l '^POST /api/v1/session_result' "$work"/content/*.request 2>/dev/null || true)
  [ -n "$reports" ] && [ "$(grep -c . <<<"$reports")" -eq 1 ] || return 1
  echo "$reports"
}

# Waits for the session report to reach the content stand-in; prints its file as the_report does.
await_report() {
  for _ in $(seq 1200); do
    grep -qs '^POST /api/v1/session_result' "$work"/content/*.request && break
    sleep 0.05
  done
  the_report
}

# "Name score, Name score" of the report's leaderboard, as the end-of-session panel writes it.
report_leaderboard() {
  awk '/"leaderboard": \[/ { inside = 1; next }
       inside && /^  \]/ { exit }
       inside && /"userName":/ { gsub(/.*"userName": "|",$/, ""); name = $0 }
       inside && /"score":/ { gsub(/.*"score": |,$/, ""); rows = rows (rows ? ", " : "") name " " $0 }
       END { print rows }' "$1"
}

# CPU seconds quiz-server has used so far (user and system).
server_cpu_seconds() {
  awk -v tick="$(getconf CLK_TCK)" '{ sub(/^.*\) /, ""); printf "%.2f", ($12 + $13) / tick }' "/proc/$server_pid/stat"
}

report_users() { sed -n 's/^  "numOfUsers": \([0-9]*\),$/\1/p' "$1"; }
