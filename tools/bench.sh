#!/usr/bin/env bash
# Builds the benchmark programs and prints one table of how exact, how light and how small
# the timer and the installer are, each row against its goal, and which rows hold. Every
# figure of the programs is taken from outside, on the programs as they ship; every
# reference is timed the same way and built the same way. Each row gives min / median /
# max over its runs, or says that it is one sample. Ratios come from sides measured in
# this run. It never fails on a figure; it takes about ten minutes.
# Each section below carries the number of its rows in the table (column #), whose rows
# docs/performance.md describes.
#
# Two builds in build/bench/: native (the tick pass) and i686 with -DQUIB_BENCH=ON (the
# shipped programs, and the helpers of bench/ built as they are). QUIB_BENCH_PROGRAMS=DIR
# measures the Quib.exe and Setup.exe in DIR instead (an earlier build, for a before and
# after by the same table).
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
  cmake -S . -B "$out/$dir" -G Ninja -DQUIB_TESTS=OFF -DQUIB_WERROR=ON -DQUIB_BENCH=ON "$@" >>"$log" 2>&1 &&
    cmake --build "$out/$dir" -j "$jobs" >>"$log" 2>&1
}
mkdir -p "$out"; : >"$log"
echo "building (log: build/bench/bench.log)"
build native || { echo "native build failed"; tail -20 "$log"; exit 1; }
build i686 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-i686.cmake || { echo "i686 build failed"; tail -20 "$log"; exit 1; }
native=$out/native/bin
win=$out/i686/bin
programs=${QUIB_BENCH_PROGRAMS:-$win}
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

# new_side NAME [SIZE]: a prefix copied from the template with the shipped programs and
# the helpers in C:\bench, its own screen (1280x1024 unless SIZE says) and a wineserver
# kept alive. Sets side_prefix, side_display, side_xvfb, side_bench.
new_side() {
  side_prefix=$work/$1
  wine_screen_start "${2:-1280x1024}" || exit 1
  side_display=$wine_screen; side_xvfb=$wine_screen_pid; xvfb_pids+=("$wine_screen_pid")
  QUIB_WINE_KEEP=$side_prefix QUIB_WINE_DISPLAY=$side_display tools/wine-run.sh cmd /c exit >/dev/null 2>&1
  side_bench=$side_prefix/drive_c/bench
  mkdir -p "$side_bench"
  cp "$programs"/Quib.exe "$win"/ReadMe.htm "$win"/bench_*.exe "$side_bench/"
  prefixes+=("$side_prefix")
  WINEPREFIX=$side_prefix wineserver -p
}

on_side() { # prefix display program args...: run a Windows program there
  local p=$1 d=$2; shift 2
  WINEPREFIX=$p DISPLAY=$d wine "$@"
}

value() { tr -d '\r' <"$2" | grep "^$1 " | head -1 | cut -d' ' -f2; }
# ratio A B: A / B; two sides that both show 0 (an idle program and its helper, below the
# figures' last digit) are equal.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else if (a == 0 && b == 0) print "1.00"; else print "n/a" }'; }
# spread NAME FILE: "min / median / max" of the driver's NAME_min, NAME_median, NAME_max.
spread() { echo "$(value "$1_min" "$2") / $(value "$1_median" "$2") / $(value "$1_max" "$2")"; }
# stats: min / median / max of the numbers on standard input, one a line.
stats() { sort -n | awk '{ v[NR] = $1 } END { if (!NR) { print "n/a"; exit }
  m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.1f / %.1f / %.1f", v[1], m, v[NR] }'; }
field() { echo "$1" | awk -v n="$2" -F' / ' '{ print $n }'; }  # field "a / b / c" 3 -> c

# --- 1. Hot path, natively ------------------------------------------------------------
echo "hot path: Google Benchmark (5 repetitions) and callgrind"
"$native/bench_hot_path" --benchmark_min_time=0.3 --benchmark_repetitions=5 --benchmark_format=csv \
  >"$work/hot.csv" 2>/dev/null
passes=20000
for r in 0 1 2 3 4; do
  valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.$r" --toggle-collect='CountTick*' \
    "$native/bench_tick_driver" "$r" "$passes" >/dev/null 2>&1
done

# --- 2. Drift, in the background: 50 repeated periods of 3 s ----------------------------
echo "drift: 50 repeated periods of 3 s, seen from outside (in the background, about 160 s)"
new_side drift
"$native/bench_settings" "$side_bench/dQuib.dat" RememberPosition=0 ThenAction=2
( on_side "$side_prefix" "$side_display" 'C:\bench\bench_driver.exe' drift 'C:\bench\Quib.exe' 50 \
    >"$work/drift.txt" 2>&1 ) &
drift_pid=$!

# --- 2. Time-up as seen: 20 counts of 3 s at each of three UpdateFrequencies ------------
frequencies=(50 1000 4000); counts=20
echo "time-up: $counts counts of 3 s at UpdateFrequency ${frequencies[*]}, default alarm settings"
new_side timeup
for f in "${frequencies[@]}"; do
  "$native/bench_settings" "$side_bench/dQuib.dat" RememberPosition=0 UpdateFrequency="$f"
  on_side "$side_prefix" "$side_display" 'C:\bench\bench_driver.exe' timeup 'C:\bench\Quib.exe' "$counts" \
    >"$work/timeup_$f.txt" 2>&1
done

# --- 4. A start or stop press: how long the window is busy with it, keeping the count
# (Remember Times, the default) and not ----------------------------------------------------
presses=20
echo "presses: $presses starts and stops with Remember Times on and off, and as many commands with nothing to do"
for keep in 1 0; do
  "$native/bench_settings" "$side_bench/dQuib.dat" RememberPosition=0 RememberTimes=$keep
  on_side "$side_prefix" "$side_display" 'C:\bench\bench_driver.exe' press 'C:\bench\Quib.exe' "$presses" \
    >"$work/press_$keep.txt" 2>&1
done

# --- 3. and 5. Cost of running: CPU, wakes and peak working set, side by side ------------
# task_values PID FIELD...: "tid value" for every thread of those processes; FIELD ns is
# schedstat's first field (the time the thread has run), FIELD wakes its voluntary
# context switches (each wait it went into: for a Wine thread also each wineserver call).
task_values() {
  local kind=$1 pid task; shift
  for pid in "$@"; do
    for task in /proc/"$pid"/task/*; do
      if [ "$kind" = ns ]; then
        [ -r "$task/schedstat" ] && echo "${task##*/} $(cut -d' ' -f1 "$task/schedstat" 2>/dev/null)"
      else
        [ -r "$task/status" ] && echo "${task##*/} $(awk '/^voluntary_ctxt_switches/ { print $2 }' "$task/status" 2>/dev/null)"
      fi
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
declare -A groups
collect_groups() { # side prefix xvfb_pid program
  local list; list=$(side_pids "$2")
  groups[$1_prog]=$(echo "$list" | awk -v p="$4" 'tolower($2) == tolower(p) { print $1 }' | head -1)
  groups[$1_server]=$(echo "$list" | awk '$2 ~ /^wineserver/ { print $1 }' | tr '\n' ' ')
  groups[$1_rest]=$(echo "$list" | awk -v p="$4" 'tolower($2) != tolower(p) && $2 !~ /^wineserver/ { print $1 }' | tr '\n' ' ')
  groups[$1_x]=$3
}
# sum_since KIND FILE PIDS...: the sum over the threads of their value less the one in FILE
# (a thread that began since counts from 0; one that ended is left out).
sum_since() {
  local kind=$1 file=$2 tid v total=0; shift 2
  declare -A before
  while read -r tid v; do before[$tid]=$v; done <"$file"
  while read -r tid v; do total=$((total + v - ${before[$tid]:-0})); done < <(task_values "$kind" "$@")
  echo $total
}
windows=5; window_seconds=4
# measure LABEL SIDES...: over $windows windows of $window_seconds s, per side the CPU of
# the program, its wineserver, its other Wine processes and its X server (ms per second),
# and the program's wakes per second; lines "LABEL_SIDE_PART value" in cost.txt, one per
# window, and the program's peak working set at the end.
measure() {
  local label=$1 side key w; shift
  for ((w = 0; w < windows; w++)); do
    for side in "$@"; do
      for key in prog server rest x; do
        # shellcheck disable=SC2086
        task_values ns ${groups[${side}_$key]} >"$work/ns.$side.$key"
      done
      # shellcheck disable=SC2086
      task_values wakes ${groups[${side}_prog]} >"$work/wakes.$side"
    done
    sleep $window_seconds
    for side in "$@"; do
      for key in prog server rest x; do
        # shellcheck disable=SC2086
        echo "${label}_${side}_${key} $(sum_since ns "$work/ns.$side.$key" ${groups[${side}_$key]} |
          awk -v s=$window_seconds '{ printf "%.2f", $1 / 1e6 / s }')" >>"$work/cost.txt"
      done
      # shellcheck disable=SC2086
      echo "${label}_${side}_wakes $(sum_since wakes "$work/wakes.$side" ${groups[${side}_prog]} |
        awk -v s=$window_seconds '{ printf "%.2f", $1 / s }')" >>"$work/cost.txt"
    done
  done
  for side in "$@"; do
    echo "${label}_${side}_hwm_kb $(awk '/VmHWM/ { print $2 }' "/proc/${groups[${side}_prog]}/status" 2>/dev/null)" >>"$work/cost.txt"
  done
}
stop_sides() { local p; for p in "$@"; do WINEPREFIX=$p wineserver -k 2>/dev/null; done; }
# cost_round LABEL QUIB_ARGS HELPER_ARGS: the timer beside the bare helper and the helper
# with the timer's DLLs and controls, each on a screen of its own.
cost_round() {
  local label=$1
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
  measure "$label" quib ref imp
  stop_sides "$qp" "$hp" "$ip"
}
# The timer counting in its normal window beside the same timer at full screen on a
# screen of 3840 x 2160.
full_screen_round() {
  new_side cost-normal; local np=$side_prefix nd=$side_display nx=$side_xvfb
  "$native/bench_settings" "$side_bench/dQuib.dat" RememberPosition=0
  new_side cost-full 3840x2160; local fp=$side_prefix fd=$side_display fx=$side_xvfb
  "$native/bench_settings" "$side_bench/dQuib.dat" RememberPosition=0
  on_side "$np" "$nd" 'C:\bench\Quib.exe' /m=5 b g >/dev/null 2>&1 &
  on_side "$fp" "$fd" 'C:\bench\Quib.exe' /m=5 b g >/dev/null 2>&1 &
  on_side "$fp" "$fd" 'C:\bench\bench_driver.exe' command 2007 >/dev/null 2>&1  # ToggleFullScreen
  sleep 4
  groups=()
  collect_groups normal "$np" "$nx" Quib.exe
  collect_groups full "$fp" "$fx" Quib.exe
  measure screen normal full
  stop_sides "$np" "$fp"
}
echo "cost of running: $windows × $window_seconds s counting, idle, and at full screen"
: >"$work/cost.txt"
cost_round counting "/m=5 b g" count
cost_round idle "" ""
full_screen_round

# --- 4. Start-up to the first painted time ----------------------------------------------
echo "start-up: 11 starts of each, in turn"
new_side startup
"$native/bench_settings" "$side_bench/dQuib.dat" RememberPosition=0
on_side "$side_prefix" "$side_display" 'C:\bench\bench_driver.exe' startup 11 'C:\bench\Quib.exe' \
  'C:\bench\bench_display.exe' 'C:\bench\bench_display_imports.exe' >"$work/startup.txt" 2>&1

# --- 6. Install: the 15-file maximum package against the same files written by Setup's windows
installs=5
echo "install: 15 bodies of 512,000 bytes, $installs rounds of Setup and of the dialog reference in two ways"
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
cp "$programs/Setup.exe" "$side_bench/setup/"
: >"$work/install.txt"; : >"$work/dialog.txt"; : >"$work/replace.txt"
drive() { on_side "$side_prefix" "$side_display" 'C:\bench\bench_driver.exe' "$@"; }
for i in $(seq 1 $installs); do
  drive install 'C:\bench\setup\Setup.exe' "C:\\bench\\installed$i" >>"$work/install.txt" 2>&1
  drive install 'C:\bench\bench_copy_dialog.exe' "C:\\bench\\dialog$i" >>"$work/dialog.txt" 2>&1
  drive install 'C:\bench\bench_copy_dialog.exe' "C:\\bench\\replace$i" replace >>"$work/replace.txt" 2>&1
done
checked() { find "$side_bench"/$1 -name 'body*.bin' -size 512000c 2>/dev/null | wc -l; }
installed_files=$(checked 'installed*'); dialog_files=$(checked 'dialog*'); replace_files=$(checked 'replace*')

# --- 5. Sizes of the shipped programs -----------------------------------------------------
stripped() { i686-w64-mingw32-strip -o "$work/stripped.exe" "$1" && stat -c %s "$work/stripped.exe"; }
size_quib=$(stripped "$programs/Quib.exe"); size_setup=$(stripped "$programs/Setup.exe")

echo "waiting for the drift run"
wait "$drift_pid"

# --- The table ----------------------------------------------------------------------------
all() { tr -d '\r' <"$2" | grep "^$1 " | cut -d' ' -f2; }  # every value of NAME in FILE
c() { all "$1" "$work/cost.txt"; }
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
larger() { awk -v a="$1" -v b="$2" 'BEGIN { print (a > b ? a : b) }'; }

echo
echo "Figures are min / median / max over the runs a row names, unless it says one sample."
echo
echo "| # | Figure | Quib / Setup | Reference | Ratio | Goal | Holds |"
echo "|---|---|---|---|---|---|---|"
for r in 0 1 2 3 4; do
  ns=$(awk -F, -v n="\"TickPass/$r\"" '$1 == n { print $3 }' "$work/hot.csv" | stats)
  ir=$(awk -v p=$passes '/^totals:/ { printf "%.0f", $2 / p }' "$work/callgrind.$r")
  name=$(echo "NoSeconds Seconds Deci Centi Milli" | cut -d' ' -f$((r + 1)))
  share=$(awk -v a="$(field "$ns" 3)" 'BEGIN { printf "%.1e", a / 50e6 }')
  row 1 "Tick pass, $name: ns (5 repetitions) / instructions (one sample: the count is exact)" "$ns ns / $ir Ir" \
    "pass period 50 ms" "$share of the period (max)" "≤ 1e-5 of the period" "$share" 1e-5 "tick $name"
done
for f in "${frequencies[@]}"; do
  t=$work/timeup_$f.txt
  worst=$(larger "$(value timeup_window_max "$t")" "$(value timeup_caption_max "$t")")
  row 2 "Time-up seen from outside, $counts counts of 3 s at UpdateFrequency $f (default alarm settings; each answered, the next started): the time-up window shown; the Start/Stop button saying \"Start\"" \
    "window $(spread timeup_window "$t") ms; caption $(spread timeup_caption "$t") ms" "target (press + 3,000 ms)" "—" \
    "worst ≤ 10 ms" "$worst" 10 "time-up at $f"
done
d=$work/drift.txt
row 2 "Drift over 50 repeated periods, seen from outside: mean lateness of the last 10 − of the first 10 (least-squares trend over the 50)" \
  "$(value drift_ms "$d") ms ($(value drift_trend_ms "$d") ms)" \
  "0 ms (window per period: $(spread drift_period "$d") ms)" "—" "within ±2 ms" "$(value drift_ms "$d")" 2 "drift"
for label in counting idle; do
  q=$(c ${label}_quib_wakes | stats); h=$(c ${label}_ref_wakes | stats); i=$(c ${label}_imp_wakes | stats)
  if [ $label = idle ]; then
    row 3 "Wakes per second, idle ($windows windows of $window_seconds s; voluntary context switches of every thread)" \
      "$q" "bare helper $h; helper with the timer's controls $i" "—" "none: max ≤ 0.25 / s" "$(field "$q" 3)" 0.25 \
      "wakes idle"
  else
    rw=$(ratio "$(field "$q" 2)" "$(field "$i" 2)")
    row 3 "Wakes per second, counting in tenths ($windows windows of $window_seconds s; voluntary context switches of every thread)" \
      "$q" "helper with the timer's controls, one wake per tenth $i (bare helper $h)" "$rw (medians)" \
      "≤ 1.1 × the helper" "$rw" 1.1 "wakes counting"
  fi
  qc=$(c ${label}_quib_prog | stats); hc=$(c ${label}_ref_prog | stats)
  qs=$(c ${label}_quib_server | stats); hs=$(c ${label}_ref_server | stats)
  qx=$(c ${label}_quib_x | stats); hx=$(c ${label}_ref_x | stats)
  cr=$(ratio "$(field "$qc" 2)" "$(field "$hc" 2)")
  row 3 "CPU ms per second, $label ($windows windows of $window_seconds s; wineserver; X server)" "$qc ($qs; $qx)" \
    "bare helper $hc ($hs; $hx)" "$cr (medians)" "≤ 1.1 × the helper" "$cr" 1.1 "CPU $label"
done
sum_parts() { # label side: per window the program + wineserver + X server
  paste <(c "$1_$2_prog") <(c "$1_$2_server") <(c "$1_$2_x") | awk '{ printf "%.2f\n", $1 + $2 + $3 }'
}
nc=$(c screen_normal_prog | stats); fc=$(c screen_full_prog | stats)
nt=$(sum_parts screen normal | stats); ft=$(sum_parts screen full | stats)
rp=$(ratio "$(field "$fc" 2)" "$(field "$nc" 2)"); rt=$(ratio "$(field "$ft" 2)" "$(field "$nt" 2)")
row 3 "CPU ms per second counting at full screen, 3840 × 2160: the timer (with wineserver and X server)" \
  "$fc ($ft)" "the timer in its normal window $nc ($nt)" "$rp ($rt) (medians)" "≤ 2 × the normal window" \
  "$(larger "$rp" "$rt")" 2 "full screen"
p=$work/press_1.txt; n=$work/press_0.txt
kept=$(awk -v a="$(value press_median "$p")" -v b="$(value press_median "$n")" 'BEGIN { printf "%.2f", a - b }')
row 4 "A start or stop press, keeping the count (Remember Times): ms until SendMessage from another process returns ($presses presses)" \
  "$(spread press "$p") ms" "the same presses without Remember Times $(spread press "$n") ms; a command with nothing to do $(spread press_nothing "$p") ms" \
  "keeping adds $kept ms (medians)" "keeping adds ≤ 1 ms" "$kept" 1 "press"
sa=$(spread startup_1 "$work/startup.txt"); sb=$(spread startup_2 "$work/startup.txt")
si=$(spread startup_3 "$work/startup.txt")
ri=$(ratio "$(field "$sa" 2)" "$(field "$si" 2)"); rb=$(ratio "$(field "$sa" 2)" "$(field "$sb" 2)")
row 4 "Start-up to the first painted time, ms (11 starts)" "$sa" \
  "helper with the timer's DLLs, buttons and tooltips $si" "$ri (medians)" "≤ 1.1 ×" "$ri" 1.1 "start-up (same controls)"
row 4 "The same against the bare helper" "$sa" "bare helper $sb" "$rb (medians)" "≤ 1.3 ×" "$rb" 1.3 "start-up (bare)"
row 5 "Stripped size, i686: Quib.exe (one sample)" "$size_quib bytes" "limit 81,920 bytes" "$(ratio "$size_quib" 81920)" \
  "≤ 81,920 bytes" "$size_quib" 81920 "size Quib"
row 5 "Stripped size, i686: Setup.exe (one sample)" "$size_setup bytes" "limit 65,536 bytes" "$(ratio "$size_setup" 65536)" \
  "≤ 65,536 bytes" "$size_setup" 65536 "size Setup"
qh=$(c counting_quib_hwm_kb); hh=$(c counting_ref_hwm_kb); ih=$(c counting_imp_hwm_kb)
wi=$(ratio "$qh" "$ih")
row 5 "Peak working set while counting, VmHWM (one sample of each)" "$qh KB" \
  "helper with the timer's DLLs $ih KB (bare helper $hh KB)" "$wi ($(ratio "$qh" "$hh"))" "≤ 1.05 × the helper with the DLLs" \
  "$wi" 1.05 "working set"
sw=$(all install_work_ms "$work/install.txt" | stats); dw=$(all install_work_ms "$work/dialog.txt" | stats)
xw=$(all install_work_ms "$work/replace.txt" | stats)
sp=$(all install_prepare_ms "$work/install.txt" | stats); dp=$(all install_prepare_ms "$work/dialog.txt" | stats)
rw=$(ratio "$(field "$sw" 2)" "$(field "$dw" 2)"); rx=$(ratio "$(field "$sw" 2)" "$(field "$xw" 2)")
row 6 "Install of 15 × 512,000 bytes: Install to \"Install Complete\", ms ($installs rounds; $installed_files files checked)" \
  "$sw" "Setup's windows writing the files with CopyFile $dw ($dialog_files files); new, flushed and moved $xw ($replace_files files)" \
  "$rw ($rx) (medians)" "≤ 2 × CopyFile" "$rw" 2 "install work"
st=$(awk -v a="$(field "$sp" 2)" -v b="$(field "$sw" 2)" 'BEGIN { printf "%.1f", a + b }')
dt=$(awk -v a="$(field "$dp" 2)" -v b="$(field "$dw" 2)" 'BEGIN { printf "%.1f", a + b }')
rs=$(ratio "$st" "$dt")
row 6 "Whole install: start to window, ms ($installs rounds), + Install to \"Install Complete\" (medians)" "$sp; $st in all" \
  "the same windows copying with CopyFile: $dp; $dt in all" "$rs" "≤ 1.3 ×" "$rs" 1.3 "whole install"
echo
if [ ${#failing[@]} -eq 0 ]; then
  echo "Rows that hold: $held of $rows (all)"
else
  echo "Rows that hold: $held of $rows; not held: $(IFS=,; echo "${failing[*]}" | sed 's/,/, /g')"
fi
echo "Machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(wine --version), load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
for f in drift press_1 press_0 startup install dialog replace "${frequencies[@]/#/timeup_}"; do
  [ -f "$work/$f.txt" ] && grep -q "bench_driver:" "$work/$f.txt" && echo "note: $f: $(grep 'bench_driver:' "$work/$f.txt" | head -1)"
done
exit 0
