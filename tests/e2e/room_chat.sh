#!/usr/bin/env bash
# The room text chat on quiz-server over loopback, with headless devices at time scale 20, in two rooms of one
# campaign: Ada creates room 1 and Bea joins it; Ada starts the game, which closes room 1, so Cid creates room 2
# and Dan joins that. Dan's line reaches Cid and Dan only; Bea's line, typed once room 2 chats, reaches Ada and Bea
# only. Dan then leaves room 2 and enters it again: the server holds exactly one chat session of his at the end.
#   room_chat.sh QUIZ QUIZ_SERVER CONTENT_STANDIN
set -euo pipefail
quiz=$1 server=$2 standin=$3
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
source "$here/session_lib.sh"
# KEEP_WORK=1 keeps the logs and data folders of the run.
trap 'stop_servers; [ -n "${KEEP_WORK:-}" ] && echo "kept $work" || rm -rf "$work"' EXIT

form=MainCanvas/RegistrationCanvas/CreateJoinRoom
players=MainCanvas/RegistrationCanvas/PlayersList
chat=MainCanvas/ChatCanvas

say() {
  echo "tapwhen $chat/OpenChat 60"
  echo "type $chat/MessagePanel/Box/Input $1"
  echo "tap $chat/MessagePanel/Box/Send"
}

{ register_lines Ada; echo "waitfor $players/PlayersScroll/Grid/Player2 600"; echo "tapwhen $players/Start 20"; } >"$work/Ada.input"
# Bea waits 15 s (300 game seconds) in the game before she writes, long after room 2's devices chat.
{ register_lines Bea; echo "wait 300"; say hello-room-one; } >"$work/Bea.input"
register_lines Cid >"$work/Cid.input"
# Dan writes, leaves the room (a second Leave leaves the lobby too and shows the form), and plays again.
{
  register_lines Dan
  echo "wait 20"
  say hello-room-two
  echo "wait 20"
  echo "tapwhen $players/Leave 20"
  echo "wait 10"
  echo "tapwhen $players/Leave 20"
  echo "tapwhen $form/Play 30"
  echo "waitfor $players 40"
} >"$work/Dan.input"

chat_lines() { grep -o "Chat on .*" "$work/$1.log" || true; }
# The chat sessions of the user whose nick name starts with NAME_ that quiz-server holds now.
sessions_of() {
  local connected left
  connected=$(grep -c "Chat service: $1_[^ ]* connected" "$work/server.log" || true)
  left=$(grep -c "Chat service: $1_[^ ]* disconnected" "$work/server.log" || true)
  echo $((connected - left))
}

start_servers
start_device Ada
await_line "$work/Ada.log" '.*\(created room\).*' 60 >/dev/null || fail "Ada created no room"
start_device Bea
await_line "$work/Bea.log" '.*\(Players in room\).*' 60 >/dev/null || fail "Bea entered no room"
await_line "$work/Ada.log" '.*\(Received Question Data Here\).*' 120 >/dev/null || fail "Ada's game did not start"
start_device Cid
await_line "$work/Cid.log" '.*\(created room\).*' 60 >/dev/null || fail "Cid created no room"
start_device Dan
await_line "$work/Dan.log" '.*\(Players in room\).*' 60 >/dev/null || fail "Dan entered no room"

room_one=$(sed -n 's/.*Created New Room : \(.*\)$/\1/p' "$work/Ada.log" | head -n 1)
room_two=$(sed -n 's/.*Created New Room : \(.*\)$/\1/p' "$work/Cid.log" | head -n 1)
[ -n "$room_one" ] && [ -n "$room_two" ] && [ "$room_one" != "$room_two" ] || fail "rooms '$room_one' and '$room_two'"

line_two="Chat on $room_two, 1 messages: Dan: hello-room-two, "
line_one="Chat on $room_one, 1 messages: Bea: hello-room-one, "
for name in Cid Dan; do
  await_count "$name" "$line_two" 1 60 || fail "$name did not get Dan's line: $(chat_lines "$name")"
done
# Room 2 chats now; Bea has not written yet, so her line is sent to a server where room 2 listens.
for name in Ada Bea; do
  [ "$(count_in "$name" "hello-room-one")" -eq 0 ] || fail "Bea wrote before room 2 was listening"
done
for name in Ada Bea; do
  await_count "$name" "$line_one" 1 60 || fail "$name did not get Bea's line: $(chat_lines "$name")"
done
sleep 0.5
for name in Ada Bea; do
  [ "$(count_in "$name" "hello-room-two")" -eq 0 ] || fail "$name got room 2's line: $(chat_lines "$name")"
done
for name in Cid Dan; do
  [ "$(count_in "$name" "hello-room-one")" -eq 0 ] || fail "$name got room 1's line: $(chat_lines "$name")"
done

# Dan left and came back: his second chat connection is the one the server holds.
await_count Dan "Players in room" 3 60 || fail "Dan did not enter room 2 again"
for _ in $(seq 100); do
  [ "$(grep -c "Chat service: Dan_[^ ]* connected" "$work/server.log")" -ge 2 ] && break
  sleep 0.05
done
sleep 1
[ "$(grep -c "Chat service: Dan_[^ ]* connected" "$work/server.log")" -ge 2 ] || fail "Dan's chat did not connect again"
[ "$(sessions_of Dan)" -eq 1 ] || fail "the server holds $(sessions_of Dan) chat sessions of Dan"
for name in Ada Bea Cid; do
  [ "$(sessions_of "$name")" -eq 1 ] || fail "the server holds $(sessions_of "$name") chat sessions of $name"
done
script_errors Ada Bea Cid Dan
echo "1 passed, 0 failed"
