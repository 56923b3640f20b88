#!/usr/bin/env bash
# quiz-server with one-second voice tokens and the voice intruder: a device in room Quiz_C_2 that presents a
# forged, a replayed and an expired login token and tries room Quiz_C_1's channel; every one must be refused.
#   voice_intruder.sh QUIZ_SERVER VOICE_INTRUDER
set -euo pipefail
server=$1 intruder=$2
work=$(mktemp -d)
trap 'kill "$server_pid" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT
"$server" --port 0 --bind 127.0.0.1 --voice-token-seconds 1 >"$work/server.out" 2>"$work/server.log" &
server_pid=$!
for _ in $(seq 100); do
  address=$(sed -n 's/^listening on \(.*\)$/\1/p' "$work/server.out")
  [ -n "$address" ] && break
  sleep 0.1
done
[ -n "$address" ] || { echo "FAILED: quiz-server did not start"; exit 1; }
if ! "$intruder" "$address" Quiz_C_2 Quiz_C_1 1 | tee "$work/intruder.log"; then
  echo "FAILED: a voice token was taken"; tail -n 20 "$work/server.log"; exit 1
fi
grep -q '^all refused$' "$work/intruder.log"
echo "1 passed"
