#!/usr/bin/env bash
# The game in a real window on its own Xvfb display, played with real pointer and keyboard events from
# xdotool: the player form filled by clicks, typed keys and a tap on the on-screen keyboard (a device
# built as mobile), Play and Start, questions answered by clicks, and the window turned to landscape and
# back. Every step is confirmed in the game's log; screenshots of the window (ImageMagick's import, by
# window id) show both quiz layouts and are kept in OUTDIR to be looked at.
#   real_window.sh QUIZ OUTDIR
set -euo pipefail
quiz=$1
outdir=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
source "$here/session_lib.sh"
xvfb_pid="" quiz_pid=""
cleanup() {
  for pid in "$quiz_pid" "$xvfb_pid"; do [ -n "$pid" ] && kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  [ -n "${KEEP_WORK:-}" ] && echo "kept $work" || rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$outdir"
rm -f "$outdir"/*.png

# Xvfb picks a free display number itself and writes it to the descriptor it is given.
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" 2>"$work/Xvfb.log" &
xvfb_pid=$!
display=$(await_line "$work/display" '^\([0-9][0-9]*\)$' 10) || fail "Xvfb did not start"
export DISPLAY=":$display"

# The display's own libraries (D-Bus, the GL driver that SDL unloads) keep a few allocations at exit, which
# the leak checker cannot tell from ours; leaks are checked by the unit tests, which draw offscreen.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
  "$quiz" --data-dir "$work/data" --set mobile=true --time-scale 2 >"$work/Game.log" 2>&1 &
quiz_pid=$!
log=$work/Game.log
wid=""
# A sanitizer build under a full parallel test run may take a while to open it.
for _ in $(seq 1200); do
  wid=$(xdotool search --name '^Quillora$' 2>/dev/null | head -n 1 || true)
  [ -n "$wid" ] && break
  sleep 0.05
done
[ -n "$wid" ] || fail "the game opened no window: $(head -n 3 "$work/Game.log" | tr '\n' ' ')"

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

kill -TERM "$quiz_pid"
wait "$quiz_pid" || fail "the game exited with status $?"
quiz_pid=""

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
echo "1 passed, 0 failed"
