#!/usr/bin/env bash
# Builds the benchmark programs (build/bench/, with -DQUIB_BENCH=ON) and prints one table
# of how exact, how light and how small the timer and the installer are. Figures with a
# reference are ratios measured side by side in this run; the others stand beside the
# limit they are held against. It never fails on a figure; it takes a few minutes.
# Each section below carries the number of its rows in the table (column #), whose rows
# docs/performance.md describes.
set -u
cd "$(dirname "$0")/.."
root=$(pwd)
bash tools/setup-machine.sh >/dev/null || { echo "setup failed"; exit 1; }
jobs=$(nproc)
out=$root/build/bench
work=$out/work
log=$out/bench.log

build() { # dir, extra cmake args...
  local dir=$1; shift
  cmake -S . -B "$out/$dir" -G Ninja -DQUIB_BENCH=ON -DQUIB_TESTS=OFF -DQUIB_WERROR=ON "$@" >>"$log" 2>&1 &&
    cmake --build "$out/$dir" -j "$jobs" >>"$log" 2>&1
}
mkdir -p "$out"; : >"$log"
echo "building (log: build/bench/bench.log)"
build native || { echo "native build failed"; tail -20 "$log"; exit 1; }
build i686 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-i686.cmake || { echo "i686 build failed"; tail -20 "$log"; exit 1; }
native=$out/native/bin
win=$out/i686/bin
rm -rf "$work"; mkdir -p "$work"

# --- Wine: one prefix and one X screen per side of a measurement -------------------------
. tools/wine-session.sh
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
xvfb_pids=(); prefixes=()
cleanup() {
  for p in "${prefixes[@]}"; do WINEPREFIX=$p wineserver -k 2>/dev/null; done
  for pid in "${xvfb_pids[@]}"; do wine_screen_stop "$pid"; done
}
trap cleanup EXIT

# new_side NAME: a prefix copied from the template with the programs in C:\bench, its own
# screen and a wineserver kept alive. Sets side_prefix, side_display, side_xvfb, side_bench.
new_side() {
  side_prefix=$work/$1
  wine_screen_start || exit 1
  side_display=$wine_screen; side_xvfb=$wine_screen_pid; xvfb_pids+=("$wine_screen_pid")
  QUIB_WINE_KEEP=$side_prefix QUIB_WINE_DISPLAY=$side_display tools/wine-run.sh cmd /c exit >/dev/null 2>&1
  side_bench=$side_prefix/drive_c/bench
  mkdir -p "$side_bench"
  cp "$win"/Quib.exe "$win"/ReadMe.htm "$win"/bench_*.exe "$side_bench/"
  prefixes+=("$side_prefix")
  WINEPREFIX=$side_prefix wineserver -p
}

on_side() { # prefix display program args...: run a Windows program there
  local p=$1 d=$2; shift 2
  WINEPREFIX=$p DISPLAY=$d wine "$@"
}

# Settings of the timed counts: Run File starts the marker, nothing else happens at time-up.
alarm_settings=(AlarmAction=4 'AlarmPath=C:\bench\bench_marker.exe' WaitForButton=0 ShowTimeUpWindow=0
                FlashDisplay=0 RepeatSound=0 RememberPosition=0)

value() { tr -d '\r' <"$2" | grep "^$1 " | head -1 | cut -d' ' -f2; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }

# --- 1. Hot path, natively ------------------------------------------------------------
echo "hot path: Google Benchmark and callgrind"
"$native/bench_hot_path" --benchmark_min_time=0.3 --benchmark_format=csv >"$work/hot.csv" 2>/dev/null
passes=20000
for r in 0 1 2 3 4; do
  valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.$r" --toggle-collect='CountTick()' \
    "$native/bench_tick_driver" "$r" "$passes" >/dev/null 2>&1
done

# --- 2. Drift, in the background: 50 repeated periods of 3 s ----------------------------
echo "drift: 50 repeated periods of 3 s (in the background, about 160 s)"
new_side drift
"$native/bench_settings" "$side_bench/dQuib.dat" "${alarm_settings[@]}" ThenAction=2
( on_side "$side_prefix" "$side_display" 'C:\bench\bench_driver.exe' drift 'C:\bench\Quib.exe' \
    'C:\bench\bench_marker.exe' 50 >"$work/drift.txt" 2>&1 ) &
drift_pid=$!

# --- 2. Lateness: 20 counts of 3 s started by pressing Start ----------------------------
echo "lateness: 20 counts of 3 s"
new_side lateness
"$native/bench_settings" "$side_bench/dQuib.dat" "${alarm_settings[@]}" ThenAction=0
on_side "$side_prefix" "$side_display" 'C:\bench\bench_driver.exe' lateness 'C:\bench\Quib.exe' \
  'C:\bench\bench_marker.exe' 20 >"$work/lateness.txt" 2>&1

# --- 3. and 5. Cost of running and peak working set, the timer and the helper side by side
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
  # shellcheck disable=SC2086
  on_side "$qp" "$qd" 'C:\bench\Quib.exe' $2 >/dev/null 2>&1 &
  # shellcheck disable=SC2086
  on_side "$hp" "$hd" 'C:\bench\bench_display.exe' $3 >/dev/null 2>&1 &
  sleep 4
  groups=()
  collect_groups quib "$qp" "$qx" Quib.exe
  collect_groups ref "$hp" "$hx" bench_display.exe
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
  for key in quib ref; do
    echo "${label}_${key}_hwm_kb $(awk '/VmHWM/ { print $2 }' "/proc/${groups[${key}_prog]}/status" 2>/dev/null)" >>"$work/cost.txt"
  done
  WINEPREFIX=$qp wineserver -k 2>/dev/null; WINEPREFIX=$hp wineserver -k 2>/dev/null
}
echo "cost of running: 20 s counting, 20 s idle, each beside the reference helper"
: >"$work/cost.txt"
cost_round counting "/m=5 b g" count
cost_round idle "" ""

# --- 4. Start-up to the first painted time ----------------------------------------------
echo "start-up: 5 starts of each, in turn"
new_side startup
"$native/bench_settings" "$side_bench/dQuib.dat" RememberPosition=0
on_side "$side_prefix" "$side_display" 'C:\bench\bench_driver.exe' startup 5 'C:\bench\Quib.exe' \
  'C:\bench\bench_display.exe' 'C:\bench\bench_display_imports.exe' >"$work/startup.txt" 2>&1

# --- 6. Install: the 15-file maximum package against CopyFile of the same files ---------
echo "install: 15 bodies of 512,000 bytes, 3 installs and 3 copies in turn"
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
cp "$win/Setup.exe" "$side_bench/setup/"
: >"$work/install.txt"
for i in 1 2 3; do
  on_side "$side_prefix" "$side_display" 'C:\bench\bench_driver.exe' install 'C:\bench\setup\Setup.exe' \
    "C:\\bench\\installed$i" >>"$work/install.txt" 2>&1
  on_side "$side_prefix" "$side_display" 'C:\bench\bench_driver.exe' run \
    "C:\\bench\\bench_copy.exe C:\\bench\\bodies C:\\bench\\copied$i" >>"$work/install.txt" 2>&1
done
installed_files=$(find "$side_bench/installed3" -name 'body*.bin' -size 512000c 2>/dev/null | wc -l)

# --- 5. Sizes ---------------------------------------------------------------------------
stripped() { i686-w64-mingw32-strip -o "$work/stripped.exe" "$1" && stat -c %s "$work/stripped.exe"; }
size_quib=$(stripped "$win/Quib.exe"); size_setup=$(stripped "$win/Setup.exe"); size_ref=$(stripped "$win/bench_display.exe")

echo "waiting for the drift run"
wait "$drift_pid"

# --- The table ----------------------------------------------------------------------------
median3() { tr -d '\r' <"$2" | grep "^$1 " | cut -d' ' -f2 | sort -n | sed -n 2p; }
ns_ms() { awk -v t="$1" 'BEGIN { printf "%.1f", t / 1e6 }'; }
c() { value "$1" "$work/cost.txt"; }
echo
echo "| # | Figure | Quib / Setup | Reference or limit | Ratio |"
echo "|---|---|---|---|---|"
for r in 0 1 2 3 4; do
  ns=$(awk -F, -v n="\"TickPass/$r\"" '$1 == n { printf "%.1f", $3 }' "$work/hot.csv")
  ir=$(awk -v p=$passes '/^totals:/ { printf "%.0f", $2 / p }' "$work/callgrind.$r")
  name=$(echo "NoSeconds Seconds Deci Centi Milli" | cut -d' ' -f$((r + 1)))
  echo "| 1 | Tick pass, $name: ns / instructions | $ns ns / $ir Ir | pass period 50 ms | $(awk -v a="$ns" 'BEGIN { printf "%.1e", a / 50e6 }') of the period |"
done
lw=$(value lateness_worst_ms "$work/lateness.txt")
echo "| 2 | Time-up lateness, 20 counts of 3 s: median / worst | $(value lateness_median_ms "$work/lateness.txt") / $lw ms | UpdateFrequency 50 ms (marker start $(value marker_start_ms "$work/lateness.txt") ms taken off, its spread $(value marker_start_spread_ms "$work/lateness.txt") ms) | worst − limit: $(awk -v w="$lw" 'BEGIN { printf "%+.1f", w - 50 }') ms |"
d=$work/drift.txt
echo "| 2 | Drift over 50 repeated periods: lateness floor of the last 10 − of the first 10; least-squares trend over the 50 | $(value drift_ms "$d") ms; $(value drift_trend_ms "$d") ms | 0 ms by design, measured within the marker's start spread of $(value marker_start_spread_ms "$d") ms (lateness per period: median $(value drift_median_ms "$d"), worst $(value drift_worst_ms "$d") ms) | — |"
for label in counting idle; do
  q=$(ns_ms "$(c ${label}_quib_prog_ns)"); h=$(ns_ms "$(c ${label}_ref_prog_ns)")
  qs=$(ns_ms "$(c ${label}_quib_server_ns)"); hs=$(ns_ms "$(c ${label}_ref_server_ns)")
  qr=$(ns_ms "$(c ${label}_quib_rest_ns)"); hr=$(ns_ms "$(c ${label}_ref_rest_ns)")
  qx=$(ns_ms "$(c ${label}_quib_x_ns)"); hx=$(ns_ms "$(c ${label}_ref_x_ns)")
  echo "| 3 | CPU over ${measure_seconds} s, $label (wineserver; other Wine processes; X server) | $q ms ($qs; $qr; $qx) | helper $h ms ($hs; $hr; $hx) | $(ratio "$q" "$h") |"
done
sa=$(value startup_1_ms "$work/startup.txt"); sb=$(value startup_2_ms "$work/startup.txt")
si=$(value startup_3_ms "$work/startup.txt")
echo "| 4 | Start-up to the first painted time (median of 5) | $sa ms | helper $sb ms (with the timer's DLLs and common controls: $si ms) | $(ratio "$sa" "$sb") ($(ratio "$sa" "$si")) |"
echo "| 5 | Stripped size, i686: Quib.exe / Setup.exe | $size_quib / $size_setup bytes | helper $size_ref bytes | $(ratio "$size_quib" "$size_ref") / $(ratio "$size_setup" "$size_ref") |"
qh=$(c counting_quib_hwm_kb); hh=$(c counting_ref_hwm_kb)
echo "| 5 | Peak working set while counting (VmHWM) | $qh KB | helper $hh KB | $(ratio "$qh" "$hh") |"
sp=$(median3 setup_prepare_ms "$work/install.txt"); si=$(median3 setup_install_ms "$work/install.txt")
cr=$(median3 run_ms "$work/install.txt")
st=$(awk -v a="$sp" -v b="$si" 'BEGIN { printf "%.1f", a + b }')
echo "| 6 | Install of 15 × 512,000 bytes: start to window + Install to \"Install Complete\" (median of 3; $installed_files files checked) | $sp + $si = $st ms | CopyFile helper, start to end: $cr ms | $(ratio "$st" "$cr") |"
echo
echo "Machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(wine --version)"
for f in lateness drift startup install; do
  grep -q "bench_driver:" "$work/$f.txt" && { echo "note: $f: $(grep bench_driver: "$work/$f.txt" | head -1)"; }
done
exit 0
