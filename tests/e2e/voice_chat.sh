#!/usr/bin/env bash
# The room's voice chat on quiz-server over loopback, with headless devices at time scale 20 whose audio runs on
# SDL's disk driver (a file as microphone, a file for what is heard). Ada, Bea and Cid are in room A of a campaign
# that allows voice chat, Dan in room B. Nobody's microphone opens until Ada taps her toggle; then her tone is heard
# by Bea and Cid (speakers on) and not by Dan; her second tap, and later her logout, stop it. Ada's typed
# "<Open>x:1.2.3.4" (an ordinary line), Bea's line and Cid's real match notice reach room A's panels, not room B's.
#   voice_chat.sh QUIZ QUIZ_SERVER CONTENT_STANDIN VOICE_TONE
set -euo pipefail
quiz=$1 server=$2 standin=$3 tone=$4
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
source "$here/session_lib.sh"
trap 'stop_servers; [ -n "${KEEP_WORK:-}" ] && echo "kept $work" || rm -rf "$work"' EXIT

hertz=1777  # far from what the game itself plays
heard=0.05  # a tone level above this is heard
quiet=0.01  # and below this it is not
players=MainCanvas/RegistrationCanvas/PlayersList
menu=MainCanvas/VoiceChat/ChatMenu
voice=$menu/VoicePanel
text=$menu/TextChatPanel
note=MainCanvas/HeadsetNote/Box/Ok

# Input lines: the voice panel opened once logged in; a toggle's first press closes the headset note it shows.
open_voice() { echo "tapwhen $menu/VoiceButton 600"; }
first_press() { echo "tap $voice/$1"; echo "tapwhen $note 10"; }
# From the voice panel to the text panel, left open so its lines can be waited for.
open_text() { echo "tap $voice/Close"; echo "tapwhen $menu/TextChatButton 10"; }
say() { echo "type $text/Input $1"; echo "tap $text/Send"; }
listener_lines() { register_lines "$1"; open_voice; first_press Speaker; open_text; }
first_line="waitfor $text/Lines/Content/MessageLine(Clone) 2400"

# Ada starts the game once room A is full (room A closes, so Dan makes room B), talks for 5 s, writes a line that
# looks like a match notice, talks again and logs out while talking. Bea and Cid wait for her line: Bea then
# writes one of her own and Cid hosts a match, which posts a real notice.
{
  register_lines Ada
  echo "waitfor $players/PlayersScroll/Grid/Player3 600"
  echo "tapwhen $players/Start 20"
  open_voice
  echo "wait 300"
  first_press Microphone
  echo "wait 100"
  echo "tap $voice/Microphone"
  echo "wait 40"
  open_text
  say "<Open>x:1.2.3.4"
  echo "tap $text/Close"
  echo "tapwhen $menu/VoiceButton 10"
  echo "tap $voice/Microphone"
  echo "wait 100"
  echo "tap $voice/Logout"
} >"$work/Ada.input"
{ listener_lines Bea; echo "$first_line"; echo "wait 200"; say hello-from-bea; } >"$work/Bea.input"
{
  listener_lines Cid
  echo "$first_line"
  echo "wait 300"
  echo "tap $text/Close"
  echo "tapwhen $menu/VoiceButton 10"
  echo "tap $voice/HostMatch"
} >"$work/Cid.input"
{ listener_lines Dan; echo "wait 3000"; } >"$work/Dan.input"

# Device NAME on the downloaded campaign, which allows voice chat, with a microphone file and an output file on
# the disk driver.
start_voice_device() {
  seed_campaign "$1"
  sed -i 's/"questions":\[/"isVoiceChatAvailable":true,"questions":[/' "$work/$1/UpdateData/api_json"
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/$1.out" SDL_DISKAUDIOFILEIN="$work/$1.in" start_device "$1" fresh
}
out_size() { stat -c %s "$work/$1.out" 2>/dev/null || echo 0; }
# The loudest level of the tone in what device NAME heard from byte FROM of its output file up to byte UPTO (the
# end when left out).
level() {
  "$tone" levels "$work/$1.out" "$hertz" 0.05 |
    awk -v from="$2" -v upto="${3:-1e15}" -v rate=$((44100 * 2 * 2)) \
      '$1 * rate >= from && ($1 + 0.05) * rate <= upto && $2 > max { max = $2 } END { printf "%.4f", max }'
}
above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }
lines_of() { grep -o "Voice chat line: .*" "$work/$1.log" || true; }
mic_opened() { count_in "$1" "Voice: microphone open"; }

"$tone" write "$work/Ada.in" "$hertz:240:0.5"
for name in Bea Cid Dan; do "$tone" write "$work/$name.in" 0:240; done

start_servers
start_voice_device Ada
await_line "$work/Ada.log" '.*\(created room\).*' 60 >/dev/null || fail "Ada created no room"
for name in Bea Cid; do start_voice_device "$name"; done
await_line "$work/Ada.log" '.*\(Received Question Data Here\).*' 180 >/dev/null || fail "Ada's game did not start"
start_voice_device Dan
await_line "$work/Dan.log" '.*\(created room\).*' 60 >/dev/null || fail "Dan created no room"
for name in Ada Bea Cid Dan; do
  await_count "$name" "Connected to voice server and logged in." 1 60 || fail "$name did not log in to voice chat"
done
await_count Dan "ChangeBackgroundMusicOnOff False" 1 60 || fail "Dan's speaker did not open"

# Ada's microphone opens at her tap and nobody else's ever does; nothing of her tone was heard before it.
for name in Ada Bea Cid Dan; do [ "$(mic_opened "$name")" -eq 0 ] || fail "$name's microphone opened untapped"; done
await_count Ada "Voice: microphone open" 1 60 || fail "Ada's microphone did not open"
declare -A from=()
for name in Bea Cid Dan; do from[$name]=$(out_size "$name"); done
for name in Bea Cid Dan; do
  before=$(level "$name" 0 "${from[$name]}")
  above "$quiet" "$before" || fail "$name heard Ada before her tap: $before"
done
await_count Ada "Voice: microphone closed" 1 30 || fail "Ada's microphone did not close at her second tap"
declare -A upto=()
for name in Bea Cid Dan; do upto[$name]=$(out_size "$name"); done
for name in Bea Cid; do
  above "$(level "$name" "${from[$name]}")" "$heard" || fail "$name did not hear Ada: $(level "$name" "${from[$name]}")"
done
above "$quiet" "$(level Dan "${from[Dan]}")" || fail "Dan, in room B, heard Ada: $(level Dan "${from[Dan]}")"

# Half a second after each stop the tone is gone (the stop itself plus the receivers' playout buffer), until Ada
# talks again.
half_second=$((44100 * 2 * 2 / 2))
await_count Ada "Voice: microphone open" 2 60 || fail "Ada's microphone did not open again"
declare -A again=()
for name in Bea Cid; do again[$name]=$(out_size "$name"); done
for name in Bea Cid; do
  after=$(level "$name" $((upto[$name] + half_second)) "${again[$name]}")
  above "$quiet" "$after" || fail "$name still heard Ada after her second tap: $after"
done
await_count Ada "Voice: microphone closed" 2 60 || fail "Ada's logout did not close her microphone"
logout=$(out_size Bea)
sleep 1
after=$(level Bea $((logout + half_second)))
above "$quiet" "$after" || fail "Bea still heard Ada after her logout: $after"
for name in Bea Cid Dan; do [ "$(mic_opened "$name")" -eq 0 ] || fail "$name's microphone opened untapped"; done

# The lines of room A: Ada's typed notice look-alike is an ordinary line, then Bea's line and Cid's real notice.
await_count Ada "Voice chat line: <Open>x:1.2.3.4 :Ada" 1 60 || fail "Ada's own line is missing: $(lines_of Ada)"
for name in Bea Cid; do
  await_count "$name" "Voice chat line: Ada : <Open>x:1.2.3.4" 1 60 || fail "$name: Ada's line is missing: $(lines_of "$name")"
done
await_count Bea "Voice chat line: hello-from-bea :Bea" 1 60 || fail "Bea's own line is missing: $(lines_of Bea)"
await_count Cid "Voice chat line: Bea : hello-from-bea" 1 60 || fail "Cid: no line of Bea: $(lines_of Cid)"
for name in Bea Cid; do
  await_count "$name" "Voice chat line: Cid has begun hosting a match." 1 60 || fail "$name: no notice: $(lines_of "$name")"
done
for name in Ada Bea Cid; do
  [ "$(count_in "$name" "Voice chat line: Ada has begun hosting a match.")" -eq 0 ] ||
    fail "$name took Ada's typed line for a match notice"
done
[ -z "$(lines_of Dan)" ] || fail "Dan, in room B, got room A's lines: $(lines_of Dan)"
script_errors Ada Bea Cid Dan

# The server, stopped, counts the audio frames each voice session sent it: none from those who never tapped.
kill -TERM "$server_pid"
wait "$server_pid" || true
server_pid=
frames_of() { sed -n "s/.*Voice service: $1 (.*) logged out after \([0-9]*\) audio frames.*/\1/p" "$work/server.log"; }
for name in Bea Cid Dan; do
  [ "$(frames_of "$name")" = 0 ] || fail "quiz-server got audio frames from $name: '$(frames_of "$name")'"
done
above "$(frames_of Ada)" 0 || fail "quiz-server got no audio frames from Ada"
# Ada's device counts what it had sent when her tap and her logout muted the microphone: nothing came after.
sent=$(sed -n 's/.*Voice client: microphone muted after \([0-9]*\) audio frames sent.*/\1/p' "$work/Ada.log" | tail -n 1)
[ "$(frames_of Ada)" = "$sent" ] || fail "quiz-server got $(frames_of Ada) frames from Ada, she sent $sent before muting"
echo "1 passed, 0 failed"
