#!/usr/bin/env bash
# The balance report from a campaign CSV (tools/balance writes both): the tables the charts
# draw (data/*.dat), report.png (six charts on one page) and report.md (the curve in figures,
# each target with what was measured).
#   tools/balance_report.sh CSV OUT LEVELS SEEDS ATTEMPTS JOBS MILLISECONDS LOAD_BEFORE LOAD_AFTER
set -euo pipefail
csv=$1 out=$2 levels=$3 seeds=$4 attempts=$5 jobs=$6 millis=$7 load_before=$8 load_after=$9
data=$out/data
mkdir -p "$data"
policies="guards digger full"

# Columns of the CSV, by name, for awk.
columns=$(head -1 "$csv" | tr ',' '\n' | awk '{ printf "c[\"%s\"]=%d;", $1, NR }')

awk -F, -v levels="$levels" -v data="$data" -v policies="$policies" "BEGIN { $columns }"'
NR == 1 { next }
{
  p = $c["policy"]; l = $c["level"] + 0; a = $c["attempt"] + 0; won = $c["result"] == "won"
  key = p SUBSEP l
  if (a == 1) {
    first[key]++; firstWon[key] += won
    held[key] += $c["coins_before"]; guard[key] += $c["guard_level"]; energy[key] += $c["energy_level"]
  }
  tries[key]++; castle[key] += $c["castle_health"]
  if (won) everWon[key SUBSEP $c["seed"]] = 1
  reachedBy[key SUBSEP $c["seed"]] = 1
  spent[key] += $c["spent_upgrades"] + $c["spent_in_level"]
  kills[p, "fall"] += $c["kills_fall"]; kills[p, "guards"] += $c["kills_guards"]
  kills[p, "powerups"] += $c["kills_powerups"]; kills[p, "shatter"] += $c["kills_shatter"]
  seeds[p SUBSEP $c["seed"]] = 1
}
function mean(sum, n) { return n > 0 ? sprintf("%.2f", sum / n) : "?" }
END {
  n = split(policies, P, " ")
  for (l = 1; l <= levels; l++) {
    wr = l; ew = l; co = l; up = l; ca = l
    for (i = 1; i <= n; i++) {
      key = P[i] SUBSEP l
      wr = wr " " (first[key] ? mean(100 * firstWon[key], first[key]) : "?")
      reached = 0; wonIt = 0
      for (s in seeds) {
        split(s, ps, SUBSEP); if (ps[1] != P[i]) continue
        if ((key SUBSEP ps[2]) in reachedBy) { reached++; if ((key SUBSEP ps[2]) in everWon) wonIt++ }
      }
      ew = ew " " (reached ? mean(100 * wonIt, reached) : "?")
      cumulative[i] += first[key] ? spent[key] / first[key] : 0
      co = co " " mean(held[key], first[key]) " " (first[key] ? sprintf("%.0f", cumulative[i]) : "?")
      up = up " " mean(guard[key], first[key]) " " mean(energy[key], first[key])
      ca = ca " " mean(castle[key], tries[key])
    }
    print wr > (data "/winrate.dat"); print ew > (data "/everwon.dat"); print co > (data "/coins.dat")
    print up > (data "/upgrades.dat"); print ca > (data "/castle.dat")
  }
  split("fall guards powerups shatter", C, " ")
  for (j = 1; j <= 4; j++) {
    line = C[j]
    for (i = 1; i <= n; i++) {
      total = kills[P[i], "fall"] + kills[P[i], "guards"] + kills[P[i], "powerups"] + kills[P[i], "shatter"]
      line = line " " mean(100 * kills[P[i], C[j]], total)
    }
    print line > (data "/kills.dat")
  }
}' "$csv"

gnuplot 2>"$out/gnuplot.log" <<EOF
set terminal pngcairo size 1500,1900 font "DejaVu Sans,11"
set output "$out/report.png"
set datafile missing "?"
set key top right font ",10"
set grid ytics lc rgb "#dddddd"
set xrange [0.5:$levels + 0.5]
set xlabel "level"
set multiplot layout 3,2 title "Balance: $seeds seeds per policy, levels 1-$levels, up to $attempts tries a level" font ",15"
set title "Won at the first try (% of the campaigns that reached the level)"
set yrange [-5:105]
set object 1 rect from 0.5,95 to 10.5,100 fc rgb "#c8e6c9" fs solid 0.5 behind
set object 2 rect from 19.5,60 to $levels + 0.5,85 fc rgb "#c8e6c9" fs solid 0.5 behind
plot "$data/winrate.dat" u 1:2 w lp pt 7 ps 0.7 lw 2 t "guards only", \
     "" u 1:3 w lp pt 5 ps 0.7 lw 2 t "digger", "" u 1:4 w lp pt 9 ps 0.9 lw 2 t "full player"
unset object 1; unset object 2
set title "Castle health left at the end (mean of every try; a loss is 0)"
set yrange [-0.2:5.2]
plot "$data/castle.dat" u 1:2 w lp pt 7 ps 0.7 lw 2 t "guards only", \
     "" u 1:3 w lp pt 5 ps 0.7 lw 2 t "digger", "" u 1:4 w lp pt 9 ps 0.9 lw 2 t "full player"
set title "Coins held at the start of the level (after shopping)"
set yrange [0:*]
plot "$data/coins.dat" u 1:2 w l lw 2 t "guards only", "" u 1:4 w l lw 2 t "digger", "" u 1:6 w l lw 2 t "full player"
set title "Coins spent so far (upgrades and power-ups, mean per campaign)"
plot "$data/coins.dat" u 1:3 w l lw 2 t "guards only", "" u 1:5 w l lw 2 t "digger", "" u 1:7 w l lw 2 t "full player"
set title "Upgrade levels at the start of the level (guard solid, energy dashed)"
plot "$data/upgrades.dat" u 1:2 w l lw 2 lc 1 t "guards only", "" u 1:4 w l lw 2 lc 2 t "digger", \
     "" u 1:6 w l lw 2 lc 3 t "full player", "" u 1:3 w l lw 2 lc 1 dt 2 notitle, \
     "" u 1:5 w l lw 2 lc 2 dt 2 notitle, "" u 1:7 w l lw 2 lc 3 dt 2 notitle
set title "Kills by cause (% of each policy's kills)"
set style data histograms
set style histogram clustered gap 1
set style fill solid 0.8 border -1
set xrange [*:*]
set yrange [0:100]
set xlabel ""
plot "$data/kills.dat" u 2:xtic(1) t "guards only", "" u 3 t "digger", "" u 4 t "full player"
unset multiplot
EOF

# The curve's figures, each read from the tables above.
column() { awk -v col="$2" -v from="$3" -v to="$4" \
  '$1 >= from && $1 <= to && $col != "?" { s += $col; n++ } END { if (n) printf "%.0f", s / n; else print "n/a" }' "$1"; }
policy_col() { case $1 in guards) echo 2 ;; digger) echo 3 ;; full) echo 4 ;; esac; }
highest_won() { awk -F, -v p="$1" 'NR > 1 && $1 == p && $5 == "won" && $3 > m { m = $3 } END { print m + 0 }' "$csv"; }
full_col=$(policy_col full)
never_won=$(awk -v col="$full_col" '$col == "0.00" { printf "%s%d", sep, $1; sep = ", " }' "$data/everwon.dat")
guards_l1=$(awk '$1 == 1 { printf "%.0f", $2 }' "$data/winrate.dat")
walls() { awk -F, -v p="$1" 'NR > 1 && $1 == p { if ($5 == "won") w[$2] = $3 > w[$2] ? $3 : w[$2]; s[$2] = 1 }
  END { for (k in s) printf "%s%d", (n++ ? ", " : ""), w[k] + 0 }' "$csv"; }

{
  echo "# Balance report"
  echo
  echo "$seeds seeds per policy, levels 1 to $levels, up to $attempts tries of a level before a bot stops"
  echo "there. $(($(wc -l <"$csv") - 1)) levels played in $(awk -v ms="$millis" 'BEGIN { printf "%.1f", ms / 1000 }') s"
  echo "of wall time with $jobs jobs on $(nproc) cores; load average before $load_before, after $load_after."
  echo
  echo "![charts](report.png)"
  echo
  echo "| Target | Measured |"
  echo "|---|---|"
  echo "| full player wins levels 1-10 at the first try: at least 95 % | $(column "$data/winrate.dat" "$full_col" 1 10) % |"
  echo "| full player wins levels 20-$levels at the first try: 60-85 % | $(column "$data/winrate.dat" "$full_col" 20 "$levels") % |"
  echo "| guards only wins no level past 15 | highest level won: $(highest_won guards) |"
  echo "| no level the full player never wins (any try, any seed that reached it) | ${never_won:-none} |"
  echo "| level 1 needs digging: guards only wins it at the first try in 0 % | $guards_l1 % |"
  echo
  echo "| Policy | highest level won, per seed | won at the first try, levels 1-10 / 11-19 / 20-$levels |"
  echo "|---|---|---|"
  for p in $policies; do
    col=$(policy_col "$p")
    echo "| $p | $(walls "$p") | $(column "$data/winrate.dat" "$col" 1 10) % / $(column "$data/winrate.dat" "$col" 11 19) % / $(column "$data/winrate.dat" "$col" 20 "$levels") % |"
  done
} >"$out/report.md"
echo "balance: $(($(wc -l <"$csv") - 1)) levels in $(awk -v ms="$millis" 'BEGIN { printf "%.1f", ms / 1000 }') s; $out/report.md, $out/report.png, $csv"
