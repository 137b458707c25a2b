#!/usr/bin/env bash
# Whole-program figures: instructions per pass, batch throughput against
# earlier versions of the program, start-up against a trivial C program, and
# time and peak memory of passes with huge entries. Figures only; nothing
# here fails on a slow machine.
# Usage: bench/whole_program.sh [build directory with parabel and bench/]
#        [NAME=PROGRAM]...
# Each NAME=PROGRAM is an earlier version of parabel (NAME says which, a
# commit say) that the batch and the start-up are held against.
set -euo pipefail
build=${1:-build-bench}
shift || true
program=$build/parabel
stats=$build/bench/parabel_run_stats
trivial=$build/bench/parabel_trivial
names=()
others=()
for arg in "$@"; do
    names+=("${arg%%=*}")
    others+=("${arg#*=}")
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Prints "<median seconds> <peak kB> <median processor seconds>" of runs of
# one program on one input.
measure() {  # runs input program
    "$stats" "$1" "$2" "$3" | awk '{ split($2, t, "="); split($3, m, "="); split($5, c, "="); print t[2], m[2], c[2] }'
}

uptime | sed 's/.*load/load/'

# Batches: the given number of passes, every answer "n" but the last, of two
# kinds of input: everyday entries of every form (integers, decimals,
# fractions and exponents), and a classroom mix of small integers, halves and
# quarters and short decimals. The same seed gives the same entries, so a
# batch of one pass is the first pass of a longer one.
passes=100000
batch() {  # kind passes
    awk -v n="$2" -v kind="$1" '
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
batch everyday $passes > "$work/everyday.txt"
batch everyday 1 > "$work/everyday-1.txt"
batch classroom $passes > "$work/classroom.txt"

# 1. Instructions per pass of the everyday batch, counted by callgrind: a run
#    of all passes less a run of the first pass alone, which takes away
#    start-up and the end, divided by the passes between them.
instructions() {  # input program [option]...
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "${@:2}" < "$1" 2>&1 > /dev/null |
        awk '/Collected :/ { n = $NF } END { printf "%.0f\n", n }'
}
instructions_per_pass() {  # program [option]...
    local all one
    all=$(instructions "$work/everyday.txt" "$@")
    one=$(instructions "$work/everyday-1.txt" "$@")
    echo $(((all - one) / (passes - 1)))
}
if command -v valgrind > /dev/null; then
    row() {  # label program [option]...
        printf 'instructions per pass (everyday, callgrind, %d passes less 1), %s: %d\n' \
            $passes "$1" "$(instructions_per_pass "${@:2}")"
    }
    row "no option" "$program"
    row "-x" "$program" -x
    row "-xg" "$program" -xg
    # Options that later versions add; counted where this one has them.
    help=$("$program" --help)
    if grep -qE '^ +-r, ' <<< "$help"; then
        row "-r" "$program" -r
        row "--rechenweg=abc" "$program" --rechenweg=abc
    else
        echo "instructions per pass, -r: this version has no -r"
    fi
    if grep -q -- '--json' <<< "$help"; then row "--json" "$program" --json; else echo "instructions per pass, --json: this version has no --json"; fi
    for i in "${!others[@]}"; do row "no option, ${names[i]}" "${others[i]}"; done
else
    echo "instructions per pass: skipped, valgrind is not installed"
fi

# 2. Batch throughput: both batches, wall time, interleaved with the earlier
#    versions so that all meet the same load; a ratio above 1 means this
#    version is faster.
for kind in everyday classroom; do
    if [ ${#others[@]} -gt 0 ]; then
        "$stats" 7 "$work/$kind.txt" "$program" "${others[@]}" | awk -v n=$passes -v kind=$kind -v names="${names[*]}" '
            { split($2, t, "="); split($5, c, "="); time[NR] = t[2]; cpu[NR] = c[2] }
            END {
                split(names, name, " ")
                printf "batch (%s): %d passes: %.0f passes/s (medians of 7 interleaved runs)", kind, n, n / time[1]
                for (i = 2; i <= NR; i++)
                    printf "; %s %.0f passes/s, ratio %.2f (processor time: %.2f)", name[i - 1], n / time[i], time[i] / time[1], cpu[i] / cpu[1]
                printf "\n"
            }'
    else
        read -r seconds peak cpu < <(measure 7 "$work/$kind.txt" "$program")
        awk -v s="$seconds" -v m="$peak" -v c="$cpu" -v n=$passes -v kind=$kind 'BEGIN {
            printf "batch (%s): %d passes in %.3f s (median of 7 runs): %.0f passes/s (processor time %.3f s: %.0f passes/s), peak %.1f MB\n", kind, n, s, n / s, c, n / c, m / 1024 }'
    fi
done

# The everyday batch once more with both options, --exakt and --graph (-xg),
# through a wrapper that adds them: the runner starts a program without
# arguments.
printf '#!/bin/sh\nexec "%s" -xg "$@"\n' "$(realpath "$program")" > "$work/parabel-xg"
chmod +x "$work/parabel-xg"
read -r seconds peak cpu < <(measure 7 "$work/everyday.txt" "$work/parabel-xg")
awk -v s="$seconds" -v m="$peak" -v c="$cpu" -v n=$passes 'BEGIN {
    printf "batch (everyday, -xg): %d passes in %.3f s (median of 7 runs): %.0f passes/s (processor time %.3f s: %.0f passes/s), peak %.1f MB\n", n, s, n / s, c, n / c, m / 1024 }'

# And with the worked solution (-r), through a wrapper as above.
printf '#!/bin/sh\nexec "%s" -r "$@"\n' "$(realpath "$program")" > "$work/parabel-r"
chmod +x "$work/parabel-r"
read -r seconds peak cpu < <(measure 7 "$work/everyday.txt" "$work/parabel-r")
awk -v s="$seconds" -v m="$peak" -v c="$cpu" -v n=$passes 'BEGIN {
    printf "batch (everyday, -r): %d passes in %.3f s (median of 7 runs): %.0f passes/s (processor time %.3f s: %.0f passes/s), peak %.1f MB\n", n, s, n / s, c, n / c, m / 1024 }'

# 3. Start-up: one pass, against a statically linked C program that reads
#    its input and prints one line, and the earlier versions likewise; medians
#    of interleaved runs.
printf '2\n3\n-1\nj\n' > "$work/one.txt"
runs=301
"$stats" $runs "$work/one.txt" "$program" "$trivial" "${others[@]}" | awk -v runs=$runs -v names="${names[*]}" '
    { split($2, t, "="); split($3, m, "="); time[NR] = t[2]; peak[NR] = m[2] }
    END {
        split(names, name, " ")
        printf "start-up: one pass %.3f ms, trivial C program %.3f ms (medians of %d interleaved runs): ratio %.2f, peak %.1f MB", time[1] * 1000, time[2] * 1000, runs, time[1] / time[2], peak[1] / 1024
        for (i = 3; i <= NR; i++) printf "; %s %.3f ms, ratio %.2f", name[i - 2], time[i] * 1000, time[i] / time[2]
        printf "\n"
    }'

# 4. Huge entries: one pass whose three entries have the given number of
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

# 5. The worked solution's share of a huge pass: instructions of one pass
#    with three 1,000,000-character entries, with -r and without options,
#    counted by callgrind (slow: some minutes).
if command -v valgrind > /dev/null; then
    for form in decimal fraction; do
        huge 1000000 $form > "$work/huge.txt"
        plain=$(instructions "$work/huge.txt" "$program")
        worked=$(instructions "$work/huge.txt" "$program" -r)
        awk -v p="$plain" -v w="$worked" -v f=$form 'BEGIN {
            printf "huge, instructions: one pass, three %s entries of 1000000 characters: %.3g without options, %.3g with -r: %.2f times\n", f, p, w, w / p }'
    done
fi
