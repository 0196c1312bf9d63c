# Renders the benchmark figure from the data files of scripts/bench_report.py.
#   gnuplot -e "datadir='build/bench'; output='docs/performance.png'" scripts/bench_plot.gp
#
# Four panels: the closed-form solvers on their mixed streams (ns per call,
# ours beside the peers and the lower-bound kernel); every target as its figure
# over its limit (a bar left of 1 is met); the companion-matrix finder against
# the peers by degree; the fit's time per point against the reference loops.
# A second figure (`degrees`): the finder from degree 5 to 4000 beside GSL and
# LAPACK, log-log, with the crossover of the eigenvalue paths marked.

if (!exists("datadir")) datadir = "build/bench"
if (!exists("output")) output = "docs/performance.png"
if (!exists("degrees")) degrees = "docs/performance_degrees.png"

set terminal pngcairo size 1600,1100 font "sans,10" noenhanced
set output output
set datafile separator "\t"
set datafile missing "nan"
set grid ytics lc rgb "#dddddd"
set multiplot layout 2,2 margins 0.07,0.98,0.08,0.95 spacing 0.12,0.14

# 1. closed-form solvers, mixed streams
set title "Closed-form solvers, mixed streams: ns per call (log scale)"
set style data histograms
set style histogram clustered gap 1
set style fill solid 0.85 border -1
set logscale y
set yrange [1:*]
set xrange [-0.6:4.6]
set xtics scale 0
set key top left
plot datadir."/closed.tsv" using 2:xtic(1) title "ours" lc rgb "#1f77b4", \
     "" using 3 title "GSL" lc rgb "#ff7f0e", \
     "" using 4 title "Boost" lc rgb "#2ca02c", \
     "" using 5 title "lower bound" lc rgb "#7f7f7f"
unset logscale y
set xrange [*:*]

# 2. targets, as horizontal bars
set title "Targets: figure / limit (left of the dashed line = met)"
set style fill solid 0.85 border -1
unset key
set grid xtics ytics
set xrange [0:*]
set yrange [-0.6:*] reverse
set xtics auto
set ytics scale 0 font ",9"
set arrow 1 from 1, graph 0 to 1, graph 1 nohead dt 2 lc rgb "black"
plot datadir."/targets.tsv" \
       using ($4 / 2):0:($4 / 2):(0.35):($4 <= 1 ? 0x2ca02c : 0xd62728):ytic(1) \
       with boxxyerror lc rgb variable
unset arrow 1
set yrange [*:*] noreverse
set xrange [*:*]
set ytics auto font ",10"
set grid noxtics ytics

# 3. companion-matrix root finder
set title "Companion-matrix roots: µs per call by degree (log-log)"
set style data linespoints
set logscale xy
set xrange [4:60]
set xtics (5, 10, 20, 50)
set key top left
plot datadir."/companion.tsv" using 1:2 title "ours" lw 2 pt 7 lc rgb "#1f77b4", \
     "" using 1:3 title "GSL" lw 2 pt 7 lc rgb "#ff7f0e", \
     "" using 1:4 title "Eigen" lw 2 pt 7 lc rgb "#9467bd", \
     "" using 1:5 title "LAPACK dgeev" lw 2 pt 7 lc rgb "#8c564b", \
     "" using 1:6 title "LAPACK dhseqr" lw 2 pt 7 lc rgb "#e377c2"

# 4. fit
set title "Third-order fit: ns per point, single-threaded (log-log)"
set xrange [500:2e7]
set xtics (1e3, 1e4, 1e5, 1e6, 1e7)
set format x "%.0e"
set key top right
plot datadir."/fit.tsv" using 1:2 title "ours (array)" lw 2 pt 7 lc rgb "#1f77b4", \
     "" using 1:3 title "ours (vector)" lw 2 pt 6 dt 2 lc rgb "#1f77b4", \
     "" using 1:4 title "GSL multifit" lw 2 pt 7 lc rgb "#ff7f0e", \
     "" using 1:5 title "read once" lw 2 pt 7 lc rgb "#000000", \
     "" using 1:6 title "11 sums, single" lw 2 pt 7 lc rgb "#7f7f7f", \
     "" using 1:7 title "11 sums, SSE2 lanes" lw 2 pt 7 lc rgb "#2ca02c", \
     "" using 1:8 title "11 sums, AVX2 lanes" lw 2 pt 7 lc rgb "#17becf"

unset multiplot

# The finder by degree, degrees 5 to 4000.
set terminal pngcairo size 1000,700 font "sans,11" noenhanced
set output degrees
set title "Companion-matrix roots, N(0, 1) coefficients: ms per call by degree (log-log)"
set style data linespoints
set logscale xy
set xrange [4:5000]
set yrange [*:*]
set xtics (5, 10, 20, 50, 100, 200, 500, 1000, 2000, 4000)
set format x "%g"
set format y "%g"
set grid xtics ytics lc rgb "#dddddd"
set key top left
set arrow 2 from 128, graph 0 to 128, graph 1 nohead dt 2 lc rgb "#555555"
set label 2 "crossover: structured QR from 128" at 135, graph 0.06 left textcolor rgb "#555555"
plot datadir."/companion_degrees.tsv" using 1:2 title "ours" lw 2 pt 7 lc rgb "#1f77b4", \
     "" using 1:3 title "GSL gsl_poly_complex_solve" lw 2 pt 7 lc rgb "#ff7f0e", \
     "" using 1:4 title "LAPACK dgebal + dhseqr" lw 2 pt 7 lc rgb "#8c564b"
