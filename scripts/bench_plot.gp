# Renders the benchmark figure from the data files of scripts/bench_report.py.
#   gnuplot -e "datadir='build/bench'; output='docs/performance.png'" scripts/bench_plot.gp
#
# Four panels: the closed-form solvers on their mixed streams (ns per call,
# ours beside the peers and the lower-bound kernel); every target as its figure
# over its limit (a bar below 1 is met); the companion-matrix finder against
# the peers by degree; the fit's time per point against the reference loops.

if (!exists("datadir")) datadir = "build/bench"
if (!exists("output")) output = "docs/performance.png"

set terminal pngcairo size 1600,1150 font "sans,10" noenhanced
set output output
set datafile separator "\t"
set datafile missing "nan"
set key autotitle columnhead
set grid ytics lc rgb "#dddddd"
set multiplot layout 2,2 margins 0.07,0.98,0.16,0.95 spacing 0.08,0.16

# 1. closed-form solvers, mixed streams
set title "Closed-form solvers, mixed streams: ns per call (log scale)"
set style data histograms
set style histogram clustered gap 1
set style fill solid 0.85 border -1
set logscale y
set yrange [1:*]
set xtics rotate by -20 scale 0
set key top left
plot datadir."/closed.tsv" using 2:xtic(1) lc rgb "#1f77b4", \
     "" using 3 lc rgb "#ff7f0e", \
     "" using 4 lc rgb "#2ca02c", \
     "" using 5 lc rgb "#7f7f7f"
unset logscale y
set yrange [*:*]

# 2. targets
set title "Targets: figure / limit (below 1 = met)"
set style data boxes
set boxwidth 0.7
set xtics rotate by -35 scale 0 font ",9"
set yrange [0:*]
unset key
plot datadir."/targets.tsv" using 0:4:($4 <= 1 ? 0x2ca02c : 0xd62728):xtic(1) \
       with boxes lc rgb variable, \
     1 with lines lc rgb "black" dt 2
set yrange [*:*]
set xtics norotate font ",10"

# 3. companion-matrix root finder
set title "Companion-matrix roots: µs per call by degree (log-log)"
set style data linespoints
set logscale xy
set xtics (5, 10, 20, 50)
set key top left
plot for [col=2:6] datadir."/companion.tsv" using 1:col lw 2 pt 7

# 4. fit
set title "Third-order fit: ns per point, single-threaded (log-log)"
set xtics auto
set format x "10^{%L}"
set format x "%.0e"
set key top right
plot for [col=2:7] datadir."/fit.tsv" using 1:col lw 2 pt 7

unset multiplot
