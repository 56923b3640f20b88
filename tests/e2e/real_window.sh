#!/usr/bin/env bash
# The game in a real window on its own Xvfb display, played with real pointer and keyboard events from
# xdotool: a click at the edge of the Campaign button, the settings menu without a content server, the lobby
# in landscape, the player form filled by clicks, typed keys and a tap on the on-screen keyboard (a device
# built as mobile), Play, a room of 20 players on quiz-server (19 quiet members from ROOM_INTRUDER) whose
# list is scrolled by a drag, Start, questions answered by clicks, and the window turned to landscape, back
# and to a 3:4 tablet. A second game, brought to the bonus wheel by an input script, has its wheel played by
# clicks: the
# spin refused while the wheel-player form is up, then three spins, each screenshot showing the paid
# segment's colour under the pointer. Every step is confirmed in the game's log; screenshots of the window
# (ImageMagick's import, by window id) are kept in OUTDIR to be looked at.
#   real_window.sh QUIZ OUTDIR QUIZ_SERVER ROOM_INTRUDER
set -euo pipefail
quiz=$1
outdir=$2
server=$3
intruder=$4
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
source "$here/session_lib.sh"
xvfb_pid="" quiz_pid="" server_pid="" guests_pid=""
cleanup() {
  for pid in "$quiz_pid" "$guests_pid" "$server_pid" "$xvfb_pid"; do [ -n "$pid" ] && kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  [ -n "${KEEP_WORK:-}" ] && echo "kept $work" || rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$outdir"
rm -f "$outdir"/*.png

start_xvfb

"$server" --port 0 --bind 127.0.0.1 >"$work/server.out" 2>"$work/server.log" &
server_pid=$!
room_address=$(await_line "$work/server.out" '^listening on \(.*\)$' 10) || fail "quiz-server did not start"

# The display's own libraries (D-Bus, the GL driver that SDL unloads) keep a few allocations at exit, which
# the leak checker cannot tell from ours; leaks are checked by the unit tests, which draw offscreen.
# Starts the game in a window with ARGS, logging to $work/NAME.log; sets quiz_pid, log and wid.
open_game() {
  local name=$1; shift
  log=$work/$name.log
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$quiz" --data-dir "$work/$name" "$@" >"$log" 2>&1 &
  quiz_pid=$!
  wid=""
  # A sanitizer build under a full parallel test run may take a while to open it.
  for _ in $(seq 1200); do
    wid=$(xdotool search --name '^Quillora$' 2>/dev/null | head -n 1 || true)
    [ -n "$wid" ] && break
    sleep 0.05
  done
  [ -n "$wid" ] || fail "the game opened no window: $(head -n 3 "$log" | tr '\n' ' ')"
}
close_game() {
  kill -TERM "$quiz_pid"
  wait "$quiz_pid" || fail "the game exited with status $?"
  quiz_pid=""
}
open_game Game --set mobile=true --set room.server="$room_address" --time-scale 2

seen() { grep -c -- "$1" "$log" || true; }
# Clicks window point X,Y until the log shows PATTERN more often than before, for up to SECONDS.
click_until() {
  local x=$1 y=$2 pattern=$3 seconds=$4 before
  before=$(seen "$pattern")
  for _ in $(seq $((seconds * 2))); do
    xdotool mousemove --window "$wid" "$x" "$y" click 1
    for _ in $(seq 10); do
      [ "$(seen "$pattern")" -gt "$before" ] && return 0
      sleep 0.05
    done
  done
  fail "clicking $x,$y never logged '$pattern'"
}
await() { await_line "$log" "\\($1\\)" "$2" >/dev/null || fail "the log never showed '$1'"; }
# Waits until PATTERN has been logged at least COUNT times.
await_count() {
  for _ in $(seq $(($3 * 20))); do
    [ "$(seen "$1")" -ge "$2" ] && return 0
    sleep 0.05
  done
  fail "the log showed '$1' fewer than $2 times"
}
await "running in a window" 5
type_keys() { xdotool windowfocus --sync "$wid" type --delay 20 "$1"; }
shot() { sleep 0.3; import -window "$wid" "$outdir/$1.png" || fail "no screenshot $1"; }
# The colour at X,Y of a screenshot, as ImageMagick names it.
pixel() { convert "$outdir/$1.png" -format "%[pixel:p{$2,$3}]" info:; }

# The portrait window is 540 × 960: half the interface's 1080 × 1920 units.
# The form shows once the splash is over and the room service connected: slow on a loaded machine.
click_until 270 240 "FocusInput: Name" 60
xdotool mousemove --window "$wid" 480 681 click 1   # the on-screen keyboard's Done
xdotool mousemove --window "$wid" 270 115 click 1   # beside the field: its overlay closes

# A click 3 px inside the left edge of the "Campaign" button opens the content view (the settings tap
# area lies left of it); the view's Close brings the form back. The form's white name field and the
# content view's dark caption row share the point 270,240.
white() { [[ "$(pixel "$1" "$2" "$3")" =~ ^(white|srgb\(25[0-5],25[0-5],25[0-5]\))$ ]]; }
xdotool mousemove --window "$wid" 88 40 click 1
shot campaign_edge
white campaign_edge 270 240 && fail "a click at the Campaign button's left edge did not open the content view"
xdotool mousemove --window "$wid" 270 785 click 1   # Close
shot form
white form 270 240 || fail "the content view's Close did not bring the form back"
# Five quick taps on the corner open the settings sub-menu; Update, "Update the content" and Download say
# that no content server is set, and Close leaves the menu.
xdotool mousemove --window "$wid" 37 40 click --repeat 5 --delay 40 1
sleep 1
xdotool mousemove --window "$wid" 375 185 click 1   # the sub-menu's Update
sleep 0.5
xdotool mousemove --window "$wid" 270 380 click 1   # Update the content
sleep 0.5
shot download_confirmation
click_until 165 520 "No content server is set" 5  # Download
shot no_content_server
xdotool mousemove --window "$wid" 270 810 click 1   # Close
shot form_again
white form_again 270 240 || fail "the settings menu's Close did not bring the form back"
# The lobby in landscape: the form on the right half, its name field at 518..900 × 70..121 px.
xdotool windowsize "$wid" 960 540
await "New Orientation : Landscape" 5
shot lobby_landscape
white lobby_landscape 700 80 || fail "landscape lobby: no name field on the right ($(pixel lobby_landscape 700 80))"
white lobby_landscape 200 80 && fail "landscape lobby: a form field on the left"
xdotool windowsize "$wid" 540 960
await_count "New Orientation : Portrait" 2 5
sleep 0.5
click_until 270 240 "FocusInput: Name" 5
type_keys "Tess"
await "Current name value Tess$" 5
# A tap on the on-screen keyboard's "x".
xdotool mousemove --window "$wid" 88 851 click 1
await "Current name value Tessx$" 5
shot keyboard
# The first tap beside the edited field closes the overlay; the field takes a later one.
click_until 270 320 "FocusInput: Email" 5
type_keys "tess@example.com"
click_until 270 400 "FocusInput: Division" 5
type_keys "North"
xdotool mousemove --window "$wid" 480 681 click 1   # the keyboard's Done
xdotool mousemove --window "$wid" 65 625 click 1    # consent
click_until 270 715 "Created New Room" 10           # Play

# 19 more players enter the room: 10 rows of names in a view of 7, scrolled by a drag from its lower part up.
"$intruder" "$room_address" --guests 19 >"$work/guests.log" 2>&1 &
guests_pid=$!
await "Players in room [^:]*: \([^,]*,\)\{19\}[^,]* master" 30
sleep 0.5
shot room-top
xdotool mousemove --window "$wid" 270 620 mousedown 1
for y in 580 520 460 400 340 300; do xdotool mousemove --window "$wid" 270 "$y"; sleep 0.05; done
xdotool mouseup 1
shot room-scrolled
# The view spans window x 45..495, y 270..660; its top row differs once scrolled, the Start button below it
# stays whole and gold in both pictures.
crop() { convert "$outdir/$1.png" -crop 450x120+45+280 +repage "$work/$1-top.png"; }
crop room-top
crop room-scrolled
changed=$(compare -metric AE "$work/room-top-top.png" "$work/room-scrolled-top.png" null: 2>&1 || true)
[ "${changed%% *}" -gt 500 ] || fail "the player list did not scroll (${changed} pixels changed)"
gold() { [[ "$(pixel "$1" 150 745)" =~ ^srgb\(2[0-9][0-9],1[6-9][0-9],[0-9]{1,2}\)$ ]]; }
for picture in room-top room-scrolled; do
  gold "$picture" || fail "$picture: the Start button is not gold at its left end ($(pixel "$picture" 150 745))"
done
click_until 270 745 "ActivateQuizCanvas True" 20    # Start game

click_until 270 457 "Answer state:" 30              # answer A of the first question
await_count "ActivateQuizCanvas True" 2 60
xdotool windowsize "$wid" 960 540
await_count "New Orientation : Landscape" 2 5
shot landscape
# Answer B of the landscape layout, in the right-hand column.
click_until 695 412 "Answer state:" 30
xdotool windowsize "$wid" 540 960
await_count "New Orientation : Portrait" 3 5
await_count "ActivateQuizCanvas True" 3 60
sleep 1
shot portrait
# A 3:4 tablet window: the screen keeps its full height and gains width, the answers centred in it.
xdotool windowsize "$wid" 720 960
sleep 1
shot tablet
close_game

size() { identify -format '%wx%h' "$outdir/$1.png"; }
[ "$(size landscape)" = 960x540 ] || fail "landscape screenshot is $(size landscape)"
[ "$(size portrait)" = 540x960 ] || fail "portrait screenshot is $(size portrait)"
[ "$(size lobby_landscape)" = 960x540 ] || fail "landscape lobby screenshot is $(size lobby_landscape)"
# Landscape: answers in two columns, so the right half holds an answer button. Portrait: one column, so the
# same point lies beside the buttons, and the first button spans the middle.
# The points lie in a button's upper part, above its one line of text, so an answer's letters never cover them.
white landscape 800 394 || fail "landscape: no answer button in the right-hand column ($(pixel landscape 800 394))"
white portrait 270 437 || fail "portrait: no answer button across the middle ($(pixel portrait 270 437))"
white portrait 520 457 && fail "portrait: an answer button reaches the right edge"
# The tablet's canvas is 1440 × 1920 units at half a pixel each: answer A spans 135..585 px, 425..490 px.
[ "$(size tablet)" = 720x960 ] || fail "tablet screenshot is $(size tablet)"
white tablet 360 432 || fail "tablet: no answer button across the middle ($(pixel tablet 360 432))"
white tablet 640 432 && fail "tablet: an answer button reaches the right edge"
white tablet 100 432 && fail "tablet: an answer button reaches the left edge"

# The bonus wheel. An input script registers, starts and lets the quiz time run out (600 s of game time).
{
  register_lines Wendy
  echo "tapwhen MainCanvas/RegistrationCanvas/PlayersList/Start 20"
} >"$work/Wheel.input"
open_game Wheel --time-scale 12 --input "$work/Wheel.input"
await "Bonus wheel shown" 120
sleep 0.5
# The wheel's disc is centred at (270, 450), 215 px across its radius; the pointer is at its top.
# The spin control (270, 785) lies below the wheel-player form: a click there while the form is up spins nothing.
xdotool mousemove --window "$wid" 270 785 click 1
sleep 1
[ "$(seen "Wheel stopped")" -eq 0 ] || fail "the wheel spun behind the wheel-player form"
shot wheel-form
for field in 342:Wendy 412:wendy@example.org 482:0700000000; do
  xdotool mousemove --window "$wid" 270 "${field%%:*}" click 1
  sleep 0.2
  type_keys "${field#*:}"
done
sleep 0.3
xdotool mousemove --window "$wid" 270 570 click 1   # Start
sleep 0.5
wheel_shot() { import -window "$wid" "$outdir/$1.png" || fail "no screenshot $1"; }
wheel_shot wheel-rest
# r g b at X,Y of a screenshot.
rgb() { convert "$outdir/$1.png" -format "%[fx:int(255*p{$2,$3}.r+0.5)] %[fx:int(255*p{$2,$3}.g+0.5)] %[fx:int(255*p{$2,$3}.b+0.5)]" info:; }
near() { awk -v a="$1" -v b="$2" 'BEGIN { split(a, x, " "); split(b, y, " "); for (i = 1; i <= 3; i++) if (x[i] - y[i] > 8 || y[i] - x[i] > 8) exit 1 }'; }
for spin in 1 2 3; do
  click_until 270 785 "Wheel stopped" 10
  await_count "rewardIndex" "$spin" 5
  # Taken at once, once the frame is drawn: after the third spin the wheel closes 7 s (0.6 s here) later.
  sleep 0.1
  wheel_shot "wheel-spin$spin"
  index=$(sed -n 's/.*rewardIndex \([0-9]*\) score.*/\1/p' "$log" | sed -n "${spin}p")
  # At rest, segment K is centred 90 + 30 (3 - K) degrees counter-clockwise from the right: the clockwise turn
  # to its award brings it to the top. Its colour, 180 px out, must be the colour under the pointer.
  read -r x y < <(awk -v k="$index" 'BEGIN { a = (90 + 30 * (3 - k)) * atan2(0, -1) / 180; printf "%d %d\n", 270 + 180 * cos(a) + 0.5, 450 - 180 * sin(a) + 0.5 }')
  expected=$(rgb wheel-rest "$x" "$y") under=$(rgb "wheel-spin$spin" 270 270)
  near "$expected" "$under" || fail "spin $spin paid segment $index ($expected at rest) but the pointer shows $under"
  sleep 0.6
done
close_game
echo "1 passed, 0 failed"
