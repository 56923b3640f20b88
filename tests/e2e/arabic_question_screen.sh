#!/usr/bin/env bash
# A device whose stored selection is an Arabic campaign, with that campaign's questions in its content
# tree, registers, starts a game on its own and is stopped while a question shows. The screenshot it
# writes at exit must show the answer labels' text at the right-hand end of the answer buttons (the
# Arabic copies are right-aligned), and the log must show the Arabic translators switched on.
#   arabic_question_screen.sh QUIZ
set -euo pipefail
quiz=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
source "$here/session_lib.sh"
# KEEP_WORK=1 keeps the log, the data folder and the screenshot of the run.
trap '[ -n "${KEEP_WORK:-}" ] && echo "kept $work" || rm -rf "$work"' EXIT

data=$work/Layla
mkdir -p "$data/UpdateData/Questions/Sahara/ar"
printf '{"SelectedCampaignPrefs":"Sahara","SelectedLanguagePrefs":"ar"}' >"$data/settings.json"
question() {  # ID CATEGORY QUESTION RIGHT WRONG WRONG WRONG
  printf '{"id":%s,"question":"%s","index":0,"categoryID":%s,"categoryName":"عام","typeIndex":%s,"catgryCode":"%s",' \
    "$1" "$3" "$2" "$2" "$2"
  printf '"answers":[{"answer":"%s","isCorrect":true},{"answer":"%s","isCorrect":false},' "$4" "$5"
  printf '{"answer":"%s","isCorrect":false},{"answer":"%s","isCorrect":false}],' "$6" "$7"
  printf '"audio":null,"videoPath":"","spritePath":"","quest_sprite":null,"rightAnswer":0,"bonus":0,"time":0}'
}
{
  printf '{"questionList":['
  question 1 1 "ما هي عاصمة مصر؟" "القاهرة" "الإسكندرية" "أسوان" "الأقصر"; printf ','
  question 2 1 "كم عدد أيام الأسبوع؟" "سبعة" "خمسة" "ستة" "ثمانية"; printf ','
  question 3 1 "ما لون السماء؟" "أزرق" "أحمر" "أخضر" "أصفر"
  printf ']}'
} >"$data/UpdateData/Questions/Sahara/ar/Question.json"

form=MainCanvas/RegistrationCanvas/CreateJoinRoom
{
  echo "waitfor $form/PlayerForm/Name 30"
  echo "type $form/PlayerForm/Name Layla"
  echo "type $form/PlayerForm/Email layla@example.org"
  echo "type $form/PlayerForm/Division North"
  echo "tap $form/Consent/Toggle"
  echo "tapwhen $form/Play 10"
  echo "tapwhen MainCanvas/RegistrationCanvas/PlayersList/Start 40"
  echo "waitfor MainCanvas/QuizCanvases/QuestionScreen/0 60"
} >"$work/Layla.input"

"$quiz" --headless --time-scale 5 --data-dir "$data" --input "$work/Layla.input" --quit-after "${QUIT_AFTER:-43}" \
  --screenshot "$work/question.png" >"$work/Layla.log" 2>&1 || fail "the device exited with an error"
script_errors Layla
grep -q "SetTranslatorsActive: True" "$work/Layla.log" || fail "the Arabic translators were never switched on"
grep -q "Reading Questions from Persistent Data Path -> ar" "$work/Layla.log" || fail "the Arabic questions were not read"
[ -s "$work/question.png" ] || fail "no screenshot"

# Each answer label's box on the 1080x1920 picture (the question screen's layout): 640 wide, 130 tall,
# 230 from the left, the first 850 from the top and each next one 160 lower. Its text, dark on the
# white button, must end at the box's right-hand edge and leave the left-hand part blank.
for slot in 0 1 2 3; do
  box=$(convert "$work/question.png" -crop "640x130+230+$((850 + slot * 160))" +repage -fuzz 30% -trim \
        -format '%w %X' info:)
  read -r width left <<<"${box//+/}"
  right=$((left + width))
  [ "$right" -ge 600 ] || fail "answer $slot: its text ends $((640 - right)) pixels short of the right edge"
  [ "$left" -ge 200 ] || fail "answer $slot: its text starts $left pixels from the left edge, not right-aligned"
done
echo "1 passed, 0 failed"
