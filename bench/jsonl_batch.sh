#!/usr/bin/env bash
# Batch speed of rotekar-calc --jsonl: N default-sheet lines through one process pinned to
# one core, best of RUNS. Prints sheets per second by CPU time (user + system, which is what
# one core spends; it is also the figure on a machine shared with other work) and by
# elapsed time, and the peak RSS.
#   bench/jsonl_batch.sh [CALC] [N] [RUNS]
set -euo pipefail
calc=${1:-build/cli/rotekar-calc}
lines=${2:-200000}
runs=${3:-5}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
line='{"fields":{"EditV10":"7,2","EditF10":"238","EditV11":"4,9","EditF11":"114","EditV12":"4,0","EditF12":"79","EditV13":"8,2","EditF13":"123","EditV20":"13,5","EditF20":"296","EditV21":"9,2","EditF21":"347","EditV22":"12,0","EditF22":"292","EditV23":"9,7","EditF23":"231","EditV30":"3,5","EditF30":"128","EditV31":"2,7","EditF31":"251","EditV32":"6,3","EditF32":"396","EditV33":"9,5","EditF33":"43"},"decimal_symbol":","}'
awk -v n="$lines" -v l="$line" 'BEGIN { for (i = 0; i < n; ++i) print l }' > "$work/in.jsonl"

best=
for _ in $(seq "$runs"); do
  /usr/bin/time -f '%e %U %S %M' -o "$work/time" \
    taskset -c 0 "$calc" --jsonl < "$work/in.jsonl" > "$work/out.jsonl"
  read -r elapsed user system rss < "$work/time"
  cpu=$(awk -v u="$user" -v s="$system" 'BEGIN { print u + s }')
  if [ -z "$best" ] || awk -v a="$cpu" -v b="$best" 'BEGIN { exit !(a < b) }'; then
    best=$cpu bestElapsed=$elapsed bestRss=$rss
  fi
done
answers=$(wc -l < "$work/out.jsonl")
distinct=$(sort -u "$work/out.jsonl" | wc -l)
awk -v n="$lines" -v c="$best" -v e="$bestElapsed" -v rss="$bestRss" -v a="$answers" -v d="$distinct" 'BEGIN {
  printf "%d lines: CPU %.2f s = %.0f sheets/s (%.2f us a sheet); elapsed %.2f s = %.0f sheets/s; peak RSS %.1f MB; %d answers, %d distinct\n",
         n, c, n / c, c * 1e6 / n, e, n / e, rss / 1024, a, d }'
echo "answer: $(head -n 1 "$work/out.jsonl")"
