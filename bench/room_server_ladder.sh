#!/usr/bin/env bash
# The load ladder of quiz-server: 1,000 to 10,000 devices in rooms of 10, one 4 KiB call per device every 2 s
# to the others of its room, RUNS times each (default 3), the server pinned to CPU (default the last one; a list
# such as 6,7 gives it several cores and as many event-loop threads).
# Prints one line per run: devices, median / p99 / max relay delay, calls lost, server CPU and memory, and the
# load tool's own CPU and event-loop delay. SERVER runs another quiz-server binary (an older build, to compare).
#   bench/room_server_ladder.sh [BUILD_FOLDER] [RUNS] [CPU] [SERVER]   (a Release build; default build/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build} runs=${2:-3} cpu=${3:-$(($(nproc) - 1))}
server=${4:-$build/server/quiz-server}
ms() { awk -v us="$1" 'BEGIN { printf "%.2f", us / 1000 }'; }
for devices in 1000 2000 4000 8000 10000; do
  for run in $(seq "$runs"); do
    out=$("$build/bench/room_server_load" --clients "$devices" --rooms $((devices / 10)) --seconds 10 --cpu "$cpu" \
      --server "$server")
    pattern='.*: median \([0-9]*\) us, p99 \([0-9]*\) us, max \([0-9]*\) us; lost \([0-9]*\) of.*'
    latency=$(sed -n "s/$pattern/\\1 \\2 \\3 \\4/p" <<<"$out")
    read -r median p99 max lost <<<"$latency"
    cpu_line=$(sed -n 's/.*server \([0-9]*\)% of one core.*, load tool \([0-9]*\)% .*/\1 \2/p' <<<"$out")
    read -r server_cpu tool_cpu <<<"$cpu_line"
    peak=$(sed -n 's/.*peak \([0-9]*\) KiB.*/\1/p' <<<"$out")
    delay=$(sed -n "s/^load tool's event-loop delay: median [0-9]* us, p99 \([0-9]*\) us.*/\1/p" <<<"$out")
    idle=$(sed -n 's/^memory per idle connection: \(.*\) KiB/\1/p' <<<"$out")
    format='%6d devices run %d: median %6s ms, p99 %6s ms, max %7s ms, lost %d; server %3d%% cpu, peak %d MiB, '
    format+='%s KiB/idle connection; tool %d%% cpu, loop p99 %s ms\n'
    # shellcheck disable=SC2059
    printf "$format" "$devices" "$run" "$(ms "$median")" "$(ms "$p99")" "$(ms "$max")" "$lost" \
      "$server_cpu" "$((peak / 1024))" "$idle" "$tool_cpu" "$(ms "$delay")"
  done
done
