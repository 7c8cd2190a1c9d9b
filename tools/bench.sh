#!/usr/bin/env bash
# Builds the benchmark programs and prints one table of how exact, how light and how small
# the timer and the installer are, each row against its goal, and which rows hold.
# Figures with a reference are ratios measured side by side in this run; the others stand
# beside the limit they are held against. It never fails on a figure; it takes a few minutes.
# Each section below carries the number of its rows in the table (column #), whose rows
# docs/performance.md describes.
#
# Three builds in build/bench/: native (the tick pass), i686 with -DQUIB_BENCH=ON (the
# helpers, and a timer that notes its own moments of time-up for the lateness rows) and
# shipped (i686 as it ships: every other row measures its Quib.exe and Setup.exe).
set -u
cd "$(dirname "$0")/.."
root=$(pwd)
bash tools/setup-machine.sh >/dev/null || { echo "setup failed"; exit 1; }
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))
out=$root/build/bench
work=$out/work
log=$out/bench.log

build() { # dir, extra cmake args...
  local dir=$1; shift
  cmake -S . -B "$out/$dir" -G Ninja -DQUIB_TESTS=OFF -DQUIB_WERROR=ON "$@" >>"$log" 2>&1 &&
    cmake --build "$out/$dir" -j "$jobs" >>"$log" 2>&1
}
mkdir -p "$out"; : >"$log"
echo "building (log: build/bench/bench.log)"
i686=(-DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-i686.cmake)
build native -DQUIB_BENCH=ON || { echo "native build failed"; tail -20 "$log"; exit 1; }
build i686 -DQUIB_BENCH=ON "${i686[@]}" || { echo "i686 build failed"; tail -20 "$log"; exit 1; }
build shipped -DQUIB_BENCH=OFF "${i686[@]}" || { echo "shipped build failed"; tail -20 "$log"; exit 1; }
native=$out/native/bin
win=$out/i686/bin
shipped=$out/shipped/bin
rm -rf "$work"; mkdir -p "$work"

# --- Wine: one prefix and one X screen per side of a measurement -------------------------
. tools/wine-session.sh
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
xvfb_pids=(); prefixes=()
cleanup() {
  for p in "${prefixes[@]}"; do WINEPREFIX=$p wineserver -k 2>/dev/null; done
  for pid in "${xvfb_pids[@]}"; do wine_screen_stop "$pid"; done
}
trap cleanup EXIT

# new_side NAME: a prefix copied from the template with the shipped programs and the
# helpers in C:\bench and the timer that notes its moments in C:\bench\timed, its own
# screen and a wineserver kept alive. Sets side_prefix, side_display, side_xvfb, side_bench.
new_side() {
  side_prefix=$work/$1
  wine_screen_start || exit 1
  side_display=$wine_screen; side_xvfb=$wine_screen_pid; xvfb_pids+=("$wine_screen_pid")
  QUIB_WINE_KEEP=$side_prefix QUIB_WINE_DISPLAY=$side_display tools/wine-run.sh cmd /c exit >/dev/null 2>&1
  side_bench=$side_prefix/drive_c/bench
  mkdir -p "$side_bench/timed"
  cp "$shipped"/Quib.exe "$shipped"/ReadMe.htm "$win"/bench_*.exe "$side_bench/"
  cp "$win"/Quib.exe "$win"/ReadMe.htm "$side_bench/timed/"
  prefixes+=("$side_prefix")
  WINEPREFIX=$side_prefix wineserver -p
}

on_side() { # prefix display program args...: run a Windows program there
  local p=$1 d=$2; shift 2
  WINEPREFIX=$p DISPLAY=$d wine "$@"
}

# Settings of the timed counts: no action, no time-up window, no flashing, no repeated
# sound; the alarm action is still called at every time-up, where the timer notes it.
alarm_settings=(AlarmAction=0 WaitForButton=0 ShowTimeUpWindow=0 FlashDisplay=0 RepeatSound=0 RememberPosition=0)

value() { tr -d '\r' <"$2" | grep "^$1 " | head -1 | cut -d' ' -f2; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }

# --- 1. Hot path, natively ------------------------------------------------------------
echo "hot path: Google Benchmark and callgrind"
"$native/bench_hot_path" --benchmark_min_time=0.3 --benchmark_format=csv >"$work/hot.csv" 2>/dev/null
passes=20000
for r in 0 1 2 3 4; do
  valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.$r" --toggle-collect='CountTick*' \
    "$native/bench_tick_driver" "$r" "$passes" >/dev/null 2>&1
done

# --- 2. Drift, in the background: 50 repeated periods of 3 s ----------------------------
echo "drift: 50 repeated periods of 3 s (in the background, about 160 s)"
new_side drift
"$native/bench_settings" "$side_bench/timed/dQuib.dat" "${alarm_settings[@]}" ThenAction=2
( on_side "$side_prefix" "$side_display" 'C:\bench\bench_driver.exe' drift 'C:\bench\timed\Quib.exe' 50 \
    >"$work/drift.txt" 2>&1 ) &
drift_pid=$!

# --- 2. Lateness: counts of 3 s started by pressing Start, at two UpdateFrequencies -----
lateness_counts=20; slow_counts=5; slow_frequency=4000
echo "lateness: $lateness_counts counts of 3 s, and $slow_counts at UpdateFrequency $slow_frequency"
new_side lateness
"$native/bench_settings" "$side_bench/timed/dQuib.dat" "${alarm_settings[@]}" ThenAction=0
on_side "$side_prefix" "$side_display" 'C:\bench\bench_driver.exe' lateness 'C:\bench\timed\Quib.exe' \
  "$lateness_counts" >"$work/lateness.txt" 2>&1
"$native/bench_settings" "$side_bench/timed/dQuib.dat" "${alarm_settings[@]}" ThenAction=0 \
  UpdateFrequency=$slow_frequency
on_side "$side_prefix" "$side_display" 'C:\bench\bench_driver.exe' lateness 'C:\bench\timed\Quib.exe' \
  "$slow_counts" >"$work/lateness_slow.txt" 2>&1

# --- 3. and 5. Cost of running and peak working set: the timer and both helpers side by side
# task_ns PID...: "tid nanoseconds" of every thread of those processes (schedstat's first
# field, the time the thread has run).
task_ns() {
  local pid task
  for pid in "$@"; do
    for task in /proc/"$pid"/task/*; do
      [ -r "$task/schedstat" ] && echo "${task##*/} $(cut -d' ' -f1 "$task/schedstat" 2>/dev/null)"
    done
  done
}
# side_pids PREFIX: the Linux processes of that prefix, as "pid name" lines.
side_pids() {
  local pid
  for pid in $(ls /proc | grep -E '^[0-9]+$'); do
    { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -qx "WINEPREFIX=$1" || continue
    echo "$pid $({ tr '\0' ' ' <"/proc/$pid/cmdline"; } 2>/dev/null | awk '{ print $1 }' | sed 's/.*[\\/]//')"
  done
}

# CPU of one side over measure_seconds: the program, the wineserver, the other Wine
# processes of its prefix and its X server, in nanoseconds of their threads' run time;
# and the program's peak working set. Results go to cost.txt as "<label>_<side>_<part> value" lines.
measure_seconds=20
declare -A groups
collect_groups() { # side prefix xvfb_pid program
  local list; list=$(side_pids "$2")
  groups[$1_prog]=$(echo "$list" | awk -v p="$4" 'tolower($2) == tolower(p) { print $1 }' | head -1)
  groups[$1_server]=$(echo "$list" | awk '$2 ~ /^wineserver/ { print $1 }' | tr '\n' ' ')
  groups[$1_rest]=$(echo "$list" | awk -v p="$4" 'tolower($2) != tolower(p) && $2 !~ /^wineserver/ { print $1 }' | tr '\n' ' ')
  groups[$1_x]=$3
}
cost_round() { # label quib_args helper_args
  local label=$1 key
  new_side "cost-quib-$label"; local qp=$side_prefix qd=$side_display qx=$side_xvfb
  "$native/bench_settings" "$side_bench/dQuib.dat" RememberPosition=0
  new_side "cost-ref-$label"; local hp=$side_prefix hd=$side_display hx=$side_xvfb
  new_side "cost-imp-$label"; local ip=$side_prefix id=$side_display ix=$side_xvfb
  # shellcheck disable=SC2086
  on_side "$qp" "$qd" 'C:\bench\Quib.exe' $2 >/dev/null 2>&1 &
  # shellcheck disable=SC2086
  on_side "$hp" "$hd" 'C:\bench\bench_display.exe' $3 >/dev/null 2>&1 &
  # shellcheck disable=SC2086
  on_side "$ip" "$id" 'C:\bench\bench_display_imports.exe' $3 >/dev/null 2>&1 &
  sleep 4
  groups=()
  collect_groups quib "$qp" "$qx" Quib.exe
  collect_groups ref "$hp" "$hx" bench_display.exe
  collect_groups imp "$ip" "$ix" bench_display_imports.exe
  local tid ns; declare -A start_ns
  # shellcheck disable=SC2086
  while read -r tid ns; do start_ns[$tid]=$ns; done < <(task_ns ${groups[*]})
  sleep $measure_seconds
  # Per thread: one that ended meanwhile is left out (its time is gone with it), one that
  # began counts from 0.
  for key in "${!groups[@]}"; do
    local total=0
    # shellcheck disable=SC2086
    while read -r tid ns; do total=$((total + ns - ${start_ns[$tid]:-0})); done < <(task_ns ${groups[$key]})
    echo "${label}_${key}_ns $total" >>"$work/cost.txt"
  done
  for key in quib ref imp; do
    echo "${label}_${key}_hwm_kb $(awk '/VmHWM/ { print $2 }' "/proc/${groups[${key}_prog]}/status" 2>/dev/null)" >>"$work/cost.txt"
  done
  WINEPREFIX=$qp wineserver -k 2>/dev/null; WINEPREFIX=$hp wineserver -k 2>/dev/null
  WINEPREFIX=$ip wineserver -k 2>/dev/null
}
echo "cost of running: 20 s counting, 20 s idle, each beside the two reference helpers"
: >"$work/cost.txt"
cost_round counting "/m=5 b g" count
cost_round idle "" ""

# --- 4. Start-up to the first painted time ----------------------------------------------
echo "start-up: 11 starts of each, in turn"
new_side startup
"$native/bench_settings" "$side_bench/dQuib.dat" RememberPosition=0
on_side "$side_prefix" "$side_display" 'C:\bench\bench_driver.exe' startup 11 'C:\bench\Quib.exe' \
  'C:\bench\bench_display.exe' 'C:\bench\bench_display_imports.exe' >"$work/startup.txt" 2>&1

# --- 6. Install: the 15-file maximum package against the same files copied --------------
installs=5
echo "install: 15 bodies of 512,000 bytes, $installs rounds of Setup, the dialog reference and the copies"
new_side install
mkdir -p "$side_bench/setup" "$side_bench/bodies"
{
  echo "name=Bench"; echo "purpose=Fifteen bodies of the largest size"; echo "version=1.000"
  echo "licence=$root/setup/dist/Licence.txt"; echo "key=BNCH"; echo "log=Bench"
  for i in $(seq -w 1 15); do
    head -c 512000 /dev/urandom >"$side_bench/bodies/body$i.bin"
    echo "file=$side_bench/bodies/body$i.bin"
  done
} >"$work/bench.description"
"$native/quibpack" "$work/bench.description" "$side_bench/setup/Bench.INA" >>"$log" 2>&1
cp "$shipped/Setup.exe" "$side_bench/setup/"
: >"$work/install.txt"; : >"$work/dialog.txt"; : >"$work/inproc.txt"
drive() { on_side "$side_prefix" "$side_display" 'C:\bench\bench_driver.exe' "$@"; }
for i in $(seq 1 $installs); do
  drive install 'C:\bench\setup\Setup.exe' "C:\\bench\\installed$i" >>"$work/install.txt" 2>&1
  drive install 'C:\bench\bench_copy_dialog.exe' "C:\\bench\\dialog$i" >>"$work/dialog.txt" 2>&1
  on_side "$side_prefix" "$side_display" 'C:\bench\bench_copy_inproc.exe' 'C:\bench\bodies' \
    "C:\\bench\\copied$i" copyfile >>"$work/inproc.txt" 2>&1
  on_side "$side_prefix" "$side_display" 'C:\bench\bench_copy_inproc.exe' 'C:\bench\bodies' \
    "C:\\bench\\replaced$i" replace >>"$work/inproc.txt" 2>&1
done
checked() { find "$side_bench"/$1 -name 'body*.bin' -size 512000c 2>/dev/null | wc -l; }
installed_files=$(checked 'installed*'); dialog_files=$(checked 'dialog*')

# --- 5. Sizes of the shipped programs -----------------------------------------------------
stripped() { i686-w64-mingw32-strip -o "$work/stripped.exe" "$1" && stat -c %s "$work/stripped.exe"; }
size_quib=$(stripped "$shipped/Quib.exe"); size_setup=$(stripped "$shipped/Setup.exe")

echo "waiting for the drift run"
wait "$drift_pid"

# --- The table ----------------------------------------------------------------------------
median() { tr -d '\r' <"$2" | grep "^$1 " | cut -d' ' -f2 | sort -n | awk '{ v[NR] = $1 } END { if (NR) print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
ns_ms() { awk -v t="$1" 'BEGIN { printf "%.1f", t / 1e6 }'; }
c() { value "$1" "$work/cost.txt"; }
held=0; rows=0; failing=()
# row NUMBER FIGURE VALUES REFERENCE RATIO GOAL MEASURE LIMIT NAME: one line of the table;
# the row holds when MEASURE, taken without its sign, is at most LIMIT.
row() {
  local verdict
  verdict=$(awk -v f="$7" -v l="$8" 'BEGIN { if (f == "" || f == "n/a") print "no"; else { if (f < 0) f = -f; print (f <= l ? "yes" : "no") } }')
  rows=$((rows + 1))
  if [ "$verdict" = yes ]; then held=$((held + 1)); else failing+=("$9"); fi
  echo "| $1 | $2 | $3 | $4 | $5 | $6 | $verdict |"
}

echo
echo "| # | Figure | Quib / Setup | Reference | Ratio | Goal | Holds |"
echo "|---|---|---|---|---|---|---|"
for r in 0 1 2 3 4; do
  ns=$(awk -F, -v n="\"TickPass/$r\"" '$1 == n { printf "%.1f", $3 }' "$work/hot.csv")
  ir=$(awk -v p=$passes '/^totals:/ { printf "%.0f", $2 / p }' "$work/callgrind.$r")
  name=$(echo "NoSeconds Seconds Deci Centi Milli" | cut -d' ' -f$((r + 1)))
  share=$(awk -v a="$ns" 'BEGIN { printf "%.1e", a / 50e6 }')
  row 1 "Tick pass, $name: ns / instructions" "$ns ns / $ir Ir" "pass period 50 ms" "$share of the period" \
    "≤ 1e-5 of the period" "$share" 1e-5 "tick $name"
done
l=$work/lateness.txt; s=$work/lateness_slow.txt
row 2 "Time-up lateness, $lateness_counts counts of 3 s at the alarm action's call: median / worst (detection: median / worst)" \
  "$(value lateness_called_median_ms "$l") / $(value lateness_called_worst_ms "$l") ms ($(value lateness_detected_median_ms "$l") / $(value lateness_detected_worst_ms "$l") ms)" \
  "target (press + 3,000 ms)" "—" "worst ≤ 10 ms" "$(value lateness_called_worst_ms "$l")" 10 "lateness"
row 2 "The same, $slow_counts counts at UpdateFrequency $slow_frequency" \
  "$(value lateness_called_median_ms "$s") / $(value lateness_called_worst_ms "$s") ms ($(value lateness_detected_median_ms "$s") / $(value lateness_detected_worst_ms "$s") ms)" \
  "target (press + 3,000 ms)" "—" "worst ≤ 10 ms" "$(value lateness_called_worst_ms "$s")" 10 "lateness at $slow_frequency"
d=$work/drift.txt
row 2 "Drift over 50 repeated periods: mean lateness of the last 10 − of the first 10 (least-squares trend over the 50)" \
  "$(value drift_ms "$d") ms ($(value drift_trend_ms "$d") ms)" \
  "0 ms (lateness per period: median $(value drift_median_ms "$d"), worst $(value drift_worst_ms "$d") ms)" "—" \
  "within ±2 ms" "$(value drift_ms "$d")" 2 "drift"
for label in counting idle; do
  q=$(ns_ms "$(c ${label}_quib_prog_ns)"); h=$(ns_ms "$(c ${label}_ref_prog_ns)")
  qs=$(ns_ms "$(c ${label}_quib_server_ns)"); hs=$(ns_ms "$(c ${label}_ref_server_ns)")
  qr=$(ns_ms "$(c ${label}_quib_rest_ns)"); hr=$(ns_ms "$(c ${label}_ref_rest_ns)")
  qx=$(ns_ms "$(c ${label}_quib_x_ns)"); hx=$(ns_ms "$(c ${label}_ref_x_ns)")
  cr=$(ratio "$q" "$h")
  row 3 "CPU over ${measure_seconds} s, $label (wineserver; other Wine processes; X server)" "$q ms ($qs; $qr; $qx)" \
    "bare helper $h ms ($hs; $hr; $hx)" "$cr" "≤ 1.1 × the helper" "$cr" 1.1 "CPU $label"
done
sa=$(value startup_1_ms "$work/startup.txt"); sb=$(value startup_2_ms "$work/startup.txt")
si=$(value startup_3_ms "$work/startup.txt")
ri=$(ratio "$sa" "$si"); rb=$(ratio "$sa" "$sb")
row 4 "Start-up to the first painted time (median of 11)" "$sa ms" \
  "helper with the timer's DLLs, buttons and tooltips $si ms" "$ri" "≤ 1.1 ×" "$ri" 1.1 "start-up (same controls)"
row 4 "The same against the bare helper" "$sa ms" "bare helper $sb ms" "$rb" "≤ 1.3 ×" "$rb" 1.3 "start-up (bare)"
row 5 "Stripped size, i686: Quib.exe" "$size_quib bytes" "limit 102,400 bytes" "$(ratio "$size_quib" 102400)" \
  "≤ 102,400 bytes" "$size_quib" 102400 "size Quib"
row 5 "Stripped size, i686: Setup.exe" "$size_setup bytes" "limit 92,160 bytes" "$(ratio "$size_setup" 92160)" \
  "≤ 92,160 bytes" "$size_setup" 92160 "size Setup"
qh=$(c counting_quib_hwm_kb); hh=$(c counting_ref_hwm_kb); ih=$(c counting_imp_hwm_kb)
wi=$(ratio "$qh" "$ih")
row 5 "Peak working set while counting (VmHWM)" "$qh KB" \
  "helper with the timer's DLLs $ih KB (bare helper $hh KB)" "$wi ($(ratio "$qh" "$hh"))" "≤ 1.05 × the helper with the DLLs" \
  "$wi" 1.05 "working set"
sp=$(median setup_prepare_ms "$work/install.txt"); sw=$(median setup_install_ms "$work/install.txt")
dp=$(median setup_prepare_ms "$work/dialog.txt"); dw=$(median setup_install_ms "$work/dialog.txt")
cf=$(median inproc_copyfile_ms "$work/inproc.txt"); cr=$(median inproc_replace_ms "$work/inproc.txt")
st=$(awk -v a="$sp" -v b="$sw" 'BEGIN { printf "%.1f", a + b }'); dt=$(awk -v a="$dp" -v b="$dw" 'BEGIN { printf "%.1f", a + b }')
rw=$(ratio "$sw" "$cf"); rt=$(ratio "$st" "$dt")
row 6 "Install work of 15 × 512,000 bytes: Install to \"Install Complete\" (median of $installs; $installed_files files checked)" \
  "$sw ms" "CopyFile of the 15 files in one process $cf ms (written new, flushed and moved: $cr ms)" \
  "$rw ($(ratio "$sw" "$cr"))" "≤ 2 × CopyFile" "$rw" 2 "install work"
row 6 "Whole install: start to window + Install to \"Install Complete\" (median of $installs)" "$sp + $sw = $st ms" \
  "the same windows copying with CopyFile: $dp + $dw = $dt ms ($dialog_files files checked)" "$rt" "≤ 1.3 ×" "$rt" 1.3 \
  "whole install"
echo
if [ ${#failing[@]} -eq 0 ]; then
  echo "Rows that hold: $held of $rows (all)"
else
  echo "Rows that hold: $held of $rows; not held: $(IFS=,; echo "${failing[*]}" | sed 's/,/, /g')"
fi
echo "Machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(wine --version)"
for f in lateness lateness_slow drift startup install dialog inproc; do
  grep -q "bench_driver:\|usage" "$work/$f.txt" && { echo "note: $f: $(grep 'bench_driver:\|usage' "$work/$f.txt" | head -1)"; }
done
exit 0
