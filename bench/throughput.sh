#!/usr/bin/env bash
# Passes per second of the built program on a piped file of small entries,
# and the time of one pass with three entries of 100,000 digits each.
# Usage: bench/throughput.sh [path/to/parabel]
set -euo pipefail
program=${1:-build/parabel}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

passes=200000
awk -v n=$passes 'BEGIN { for (i = 0; i < n; i++) printf "%d\n%d/7\n-%d.25\n%s\n", i % 97 + 1, i, i % 13, (i == n - 1 ? "j" : "n") }' \
    > "$work/small.txt"
start=$(date +%s.%N)
"$program" < "$work/small.txt" > /dev/null
end=$(date +%s.%N)
awk -v s="$start" -v e="$end" -v n=$passes 'BEGIN { printf "small entries: %d passes in %.2f s, %.0f passes/s\n", n, e - s, n / (e - s) }'

# a and b tiny, c huge: the vertex has hundreds of thousands of digits.
awk 'BEGIN { srand(7); for (k = 0; k < 3; k++) { s = "1."; for (i = 1; i < 100000; i++) s = s int(rand() * 10); print s "e" (k == 2 ? 100000 : -100000) } print "j" }' \
    > "$work/large.txt"
start=$(date +%s.%N)
"$program" < "$work/large.txt" > /dev/null
end=$(date +%s.%N)
awk -v s="$start" -v e="$end" 'BEGIN { printf "one pass, three entries of 100,000 digits and exponents of 100,000: %.3f s\n", e - s }'
