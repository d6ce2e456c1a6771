#!/usr/bin/env bash
# A CI-sized balance run: three levels, one seed per policy. It checks only that every bot
# played and that the report was written, not what the curve is.
#   balance_smoke.sh TOOLS_BALANCE GAME_BINARY WORK_DIR
set -euo pipefail
balance=$1 binary=$2 work=$3
rm -rf "$work"
"$balance" --levels 3 --seeds 1 --jobs 3 --binary "$binary" --out "$work"
fail() { echo "balance smoke: $*" >&2; exit 1; }
csv=$work/campaign.csv
for policy in guards digger full; do
  grep -Eq "^$policy,1,1,1,(won|lost)," "$csv" || fail "the $policy bot played no level 1 (see $work/runs/$policy-1.log)"
done
[ "$(head -c 8 "$work/report.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "report.png is no PNG"
grep -q '| full player wins levels 1-10 at the first try' "$work/report.md" || fail "report.md has no curve table"
echo "balance smoke: $(($(wc -l <"$csv") - 1)) levels played, report written"
