#!/usr/bin/env bash
# Whole-program figures: batch throughput, start-up against a trivial C
# program, and time and peak memory of passes with huge entries. Figures
# only; nothing here fails on a slow machine.
# Usage: bench/whole_program.sh [build directory with parabel and bench/]
#        [a baseline parabel to hold the batch against]
set -euo pipefail
build=${1:-build-bench}
baseline=${2:-}
program=$build/parabel
stats=$build/bench/parabel_run_stats
trivial=$build/bench/parabel_trivial
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Prints "<median seconds> <peak kB> <median processor seconds>" of runs of
# one program on one input.
measure() {  # runs input program
    "$stats" "$1" "$2" "$3" | awk '{ split($2, t, "="); split($3, m, "="); split($5, c, "="); print t[2], m[2], c[2] }'
}

uptime | sed 's/.*load/load/'

# 1. Batch: 100,000 passes each, every answer "n" but the last, of two
#    inputs: everyday entries of every form (integers, decimals, fractions
#    and exponents), and a classroom mix of small integers, halves and
#    quarters and short decimals.
passes=100000
batch() {  # kind
    awk -v n=$passes -v kind="$1" '
        function everyday(nonzero,   k, v) {
            k = int(rand() * 4)
            do { v = int(rand() * 2001) - 1000 } while (nonzero && v == 0)
            if (k == 0) return v
            if (k == 1) return sprintf("%s%d.%02d", (v < 0 ? "-" : ""), (v < 0 ? -v : v), int(rand() * 100))
            if (k == 2) return v "/" (int(rand() * 99) + 1)
            return sprintf("%d.%de%d", v, int(rand() * 10), int(rand() * 7) - 3)
        }
        function classroom(nonzero,   k, v) {
            k = int(rand() * 3)
            do { v = int(rand() * 21) - 10 } while (nonzero && v == 0)
            if (k == 0) return v
            if (k == 1) return v "/" (2 + 2 * int(rand() * 2))
            return sprintf("%.1f", v / 4)
        }
        function entry(nonzero) { return kind == "everyday" ? everyday(nonzero) : classroom(nonzero) }
        BEGIN {
            srand(42)
            for (i = 1; i <= n; i++) printf "%s\n%s\n%s\n%s\n", entry(1), entry(0), entry(0), (i == n ? "j" : "n")
        }'
}
for kind in everyday classroom; do
    batch $kind > "$work/batch.txt"
    if [ -n "$baseline" ]; then
        # Interleaved with the baseline, so that both meet the same load.
        "$stats" 7 "$work/batch.txt" "$program" "$baseline" | awk -v n=$passes -v kind=$kind '
            { split($2, t, "="); split($5, c, "="); time[NR] = t[2]; cpu[NR] = c[2] }
            END { printf "batch (%s): %d passes: %.0f passes/s, baseline %.0f passes/s (medians of 7 interleaved runs): ratio %.2f (processor time: ratio %.2f)\n",
                         kind, n, n / time[1], n / time[2], time[2] / time[1], cpu[2] / cpu[1] }'
    else
        read -r seconds peak cpu < <(measure 7 "$work/batch.txt" "$program")
        awk -v s="$seconds" -v m="$peak" -v c="$cpu" -v n=$passes -v kind=$kind 'BEGIN {
            printf "batch (%s): %d passes in %.3f s (median of 7 runs): %.0f passes/s (processor time %.3f s: %.0f passes/s), peak %.1f MB\n", kind, n, s, n / s, c, n / c, m / 1024 }'
    fi
done

# The everyday batch once more with both options, --exakt and --graph (-xg),
# through a wrapper that adds them: the runner starts a program without
# arguments.
batch everyday > "$work/batch.txt"
printf '#!/bin/sh\nexec "%s" -xg "$@"\n' "$(realpath "$program")" > "$work/parabel-xg"
chmod +x "$work/parabel-xg"
read -r seconds peak cpu < <(measure 7 "$work/batch.txt" "$work/parabel-xg")
awk -v s="$seconds" -v m="$peak" -v c="$cpu" -v n=$passes 'BEGIN {
    printf "batch (everyday, -xg): %d passes in %.3f s (median of 7 runs): %.0f passes/s (processor time %.3f s: %.0f passes/s), peak %.1f MB\n", n, s, n / s, c, n / c, m / 1024 }'

# And with the worked solution (-r), through a wrapper as above.
printf '#!/bin/sh\nexec "%s" -r "$@"\n' "$(realpath "$program")" > "$work/parabel-r"
chmod +x "$work/parabel-r"
read -r seconds peak cpu < <(measure 7 "$work/batch.txt" "$work/parabel-r")
awk -v s="$seconds" -v m="$peak" -v c="$cpu" -v n=$passes 'BEGIN {
    printf "batch (everyday, -r): %d passes in %.3f s (median of 7 runs): %.0f passes/s (processor time %.3f s: %.0f passes/s), peak %.1f MB\n", n, s, n / s, c, n / c, m / 1024 }'

# 2. Start-up: one pass, against a C program that reads its input and prints
#    one line; medians of interleaved runs.
printf '2\n3\n-1\nj\n' > "$work/one.txt"
runs=301
"$stats" $runs "$work/one.txt" "$program" "$trivial" | awk -v runs=$runs '
    { split($2, t, "="); split($3, m, "="); time[NR] = t[2]; peak[NR] = m[2] }
    END { printf "start-up: one pass %.3f ms, trivial C program %.3f ms (medians of %d interleaved runs): ratio %.2f, peak %.1f MB\n",
                 time[1] * 1000, time[2] * 1000, runs, time[1] / time[2], peak[1] / 1024 }'

# 3. Huge entries: one pass whose three entries have the given number of
#    characters each, as decimal fractions or as fractions of random digits.
#    a > 0 and c < 0, so that the pass computes both zeros; the values stay
#    between 0.01 and 100, within the range of a double.
digits() {  # count seed: a run of random digits that starts with a non-zero one
    awk -v n="$1" -v seed="$2" 'BEGIN { srand(seed); printf "%d", int(rand() * 9) + 1; for (i = 1; i < n; i++) printf "%d", int(rand() * 10) }'
}
huge() {  # characters form
    local n=$1 form=$2
    if [ "$form" = decimal ]; then
        # "d.ddd…", "-dd.ddd…" and "-.ddd…", each n characters long.
        printf '%s.%s\n' "$(digits 1 1)" "$(digits $((n - 2)) 2)"
        printf -- '-%s.%s\n' "$(digits 2 3)" "$(digits $((n - 4)) 4)"
        printf -- '-.%s\n' "$(digits $((n - 2)) 5)"
    else
        # "ddd…/ddd…", "-ddd…/ddd…" and "-ddd…/ddd…", with numerator and
        # denominator of about the same length.
        printf '%s/%s\n' "$(digits $((n / 2)) 6)" "$(digits $((n - n / 2 - 1)) 7)"
        printf -- '-%s/%s\n' "$(digits $((n / 2 - 1)) 8)" "$(digits $((n - n / 2 - 1)) 9)"
        printf -- '-%s/%s\n' "$(digits $((n / 2 - 1)) 10)" "$(digits $((n - n / 2 - 1)) 11)"
    fi
    echo j
}
for n in 100000 1000000; do
    for form in decimal fraction; do
        huge $n $form > "$work/huge.txt"
        read -r seconds peak cpu < <(measure 3 "$work/huge.txt" "$program")
        awk -v s="$seconds" -v m="$peak" -v c="$cpu" -v n=$n -v f=$form 'BEGIN {
            printf "huge: one pass, three %s entries of %d characters: %.3f s (median of 3 runs; processor time %.3f s), peak %.1f MB\n", f, n, s, c, m / 1024 }'
        read -r seconds peak cpu < <(measure 3 "$work/huge.txt" "$work/parabel-r")
        awk -v s="$seconds" -v m="$peak" -v c="$cpu" -v n=$n -v f=$form 'BEGIN {
            printf "huge with -r: one pass, three %s entries of %d characters: %.3f s (median of 3 runs; processor time %.3f s), peak %.1f MB\n", f, n, s, c, m / 1024 }'
    done
done
