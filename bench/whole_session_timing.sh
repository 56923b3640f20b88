#!/usr/bin/env bash
# Times whole 3-device sessions at time scale 20 on the real binaries (quiz-server, three headless
# devices, the content stand-in) and reports each run's wall time and quiz-server's CPU share.
#   bench/whole_session_timing.sh [BUILD_FOLDER] [RUNS]     (a Release build; default build/ and 3 runs)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build} runs=${2:-3}
for run in $(seq "$runs"); do
  line=$("$root/tests/e2e/whole_session.sh" "$build/quiz" "$build/server/quiz-server" \
    "$build/tests/content-standin" all-finish | grep '^session took' || true)
  echo "run $run: ${line:-failed}"
done
