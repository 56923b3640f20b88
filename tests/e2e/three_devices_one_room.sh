#!/usr/bin/env bash
# Three headless devices register on quiz-server over loopback and must end up in one room with
# one master. Usage: three_devices_one_room.sh QUIZ_BINARY QUIZ_SERVER_BINARY INPUT_TEMPLATE
set -euo pipefail
quiz=$1 server=$2 template=$3
work=$(mktemp -d)
server_pid=""
cleanup() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

"$server" --port 0 --bind 127.0.0.1 >"$work/server.out" 2>"$work/server.log" &
server_pid=$!
address=""
for _ in $(seq 200); do
  address=$(sed -n 's/^listening on \(.*\)$/\1/p' "$work/server.out" | head -n 1)
  [ -n "$address" ] && break
  sleep 0.05
done
[ -n "$address" ] || { echo "quiz-server did not start"; cat "$work/server.log"; exit 1; }

pids=()
for name in Ada Bea Cid; do
  sed "s/PLAYER/$name/" "$template" >"$work/$name.input"
  "$quiz" --headless --data-dir "$work/$name" --time-scale 10 --quit-after 40 --set "room.server=$address" \
    --input "$work/$name.input" >"$work/$name.log" 2>&1 &
  pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
[ $failed -eq 0 ] || { echo "a device exited with an error"; tail -n 20 "$work"/*.log; exit 1; }

finals=()
for name in Ada Bea Cid; do
  if grep -q "Input script line" "$work/$name.log"; then
    echo "$name: script errors"; grep "Input script line" "$work/$name.log"; exit 1
  fi
  final=$(grep -o "Players in room .*" "$work/$name.log" | tail -n 1)
  echo "$name sees: $final"
  finals+=("$final")
done
created=$(grep -l "created room" "$work"/Ada.log "$work"/Bea.log "$work"/Cid.log | wc -l)
same=$(printf '%s\n' "${finals[@]}" | sort -u | wc -l)
if [ "$same" -ne 1 ] || [ "$created" -ne 1 ] || ! grep -q "Ada,Bea,Cid\|Ada,Cid,Bea\|Bea,Ada,Cid\|Bea,Cid,Ada\|Cid,Ada,Bea\|Cid,Bea,Ada" <<<"${finals[0]}"; then
  echo "devices disagree or are not in one room (rooms created: $created)"
  cat "$work/server.log"
  echo "0 passed, 1 failed"
  exit 1
fi
echo "1 passed, 0 failed"
