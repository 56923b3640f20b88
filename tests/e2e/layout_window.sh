#!/usr/bin/env bash
# The layout check over the object tree on a real window: layout-window plays the main scene in its own
# window on an Xvfb display to the player form, the question screen and the end of the session; at each,
# the window is turned with xdotool to 9:16 and 3:4 portrait and to landscape, the tool runs the check for
# the size the window really has, and a screenshot of the window (ImageMagick's import) is kept in OUTDIR.
# Any fault fails the run.
#   layout_window.sh LAYOUT_WINDOW OUTDIR
set -euo pipefail
tool=$1
outdir=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
source "$here/session_lib.sh"
xvfb_pid=""
cleanup() {
  [ -n "${LAYOUT_PID:-}" ] && kill "$LAYOUT_PID" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  [ -n "${KEEP_WORK:-}" ] && echo "kept $work" || rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$outdir"
rm -f "$outdir"/*.png

start_xvfb

# As in the real-window run: the display's libraries keep a few allocations at exit that are not ours.
coproc LAYOUT { ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$tool" "$work/data" 2>"$work/tool.log"; }
# The next line of the tool; fails on its errors and when it ends or stays silent.
next_line() {
  local line
  IFS= read -r -t 180 line <&"${LAYOUT[0]}" || fail "layout-window stopped: $(tail -n 3 "$work/tool.log" | tr '\n' ' ')"
  case "$line" in error*) fail "layout-window: $line" ;; esac
  printf '%s\n' "$line"
}

faults=0 wid=""
for state in form question end; do
  line=$(next_line)
  [ "$line" = "state $state" ] || fail "expected the state $state, got '$line'"
  if [ -z "$wid" ]; then
    wid=$(xdotool search --name '^Quillora layout$' | head -n 1) || true
    [ -n "$wid" ] || fail "the tool opened no window"
  fi
  for shape in 540x960 720x960 960x540; do
    xdotool windowsize "$wid" "${shape%x*}" "${shape#*x}"
    sleep 0.5
    echo check >&"${LAYOUT[1]}"
    while line=$(next_line); [ "${line%% *}" = fault ]; do
      echo "$state in $shape: ${line#fault }"
      faults=$((faults + 1))
    done
    [ "$line" = "checked $shape" ] || fail "$state: the check ran at '${line#checked }', not at $shape"
    import -window "$wid" "$outdir/$state-$shape.png" || fail "no screenshot of $state at $shape"
    [ "$(identify -format '%wx%h' "$outdir/$state-$shape.png")" = "$shape" ] || fail "the $state screenshot is not $shape"
  done
  xdotool windowsize "$wid" 540 960
  echo next >&"${LAYOUT[1]}"
done
[ "$(next_line)" = end ] || fail "the tool did not end after the last state"
[ "$faults" -eq 0 ] || fail "$faults layout faults"
echo "1 passed, 0 failed"
