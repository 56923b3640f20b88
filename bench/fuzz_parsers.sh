#!/usr/bin/env bash
# A longer run of every fuzz target: SECONDS each (default 300), growing the kept corpus in build-fuzz/corpus/.
# Prints each target's executions, coverage (cov: edges, ft: features) and corpus size.
#   bench/fuzz_parsers.sh [SECONDS]
exec "$(dirname "$0")/../scripts/fuzz" "${1:-300}"
