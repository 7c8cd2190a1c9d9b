#!/usr/bin/env bash
# Sets up the machine, builds everything (native, i686, x86_64, fuzzers) and runs the
# whole test suite: native tests, the same tests and the Windows tests under Wine for
# both architectures, and bounded fuzz runs. Ends with one summary line.
set -u
cd "$(dirname "$0")/.."
root=$(pwd)
bash tools/setup-machine.sh || { echo "setup failed"; exit 1; }

jobs=$(nproc)
fuzz_seconds=${QUIB_FUZZ_SECONDS:-20}
results="$root/build/results"
rm -rf "$results"; mkdir -p "$results"
# Tests write only inside their scratch folders: files that appear in the home folder
# during the run fail it (QUIB_HOME_IGNORE: paths below the home folder, colon-separated,
# that other programs of this machine write to while the tests run).
home_marker="$results/home-marker"
touch "$home_marker"
failed_steps=()

step() { # name, command...
  local name=$1; shift
  echo "=== $name"
  if "$@" >"$results/$name.log" 2>&1; then
    echo "    ok"
  else
    echo "    FAILED (log: build/results/$name.log)"; tail -n 40 "$results/$name.log"
    failed_steps+=("$name")
  fi
}

configure() { # dir, extra cmake args...
  local dir=$1; shift
  cmake -S . -B "build/$dir" -G Ninja -DQUIB_WERROR=ON "$@" && cmake --build "build/$dir" -j "$jobs"
}

step build-native  configure native
step build-i686    configure i686   -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-i686.cmake
step build-x86_64  configure x86_64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-x86_64.cmake
step build-fuzz    env CC=clang CXX=clang++ bash -c 'cmake -S . -B build/fuzz -G Ninja -DQUIB_FUZZ=ON -DQUIB_WERROR=ON && cmake --build build/fuzz -j '"$jobs"
# The Windows tests of two runs on one machine slow each other's Wine programs down, and a
# third or fourth run beside them would stretch every wait of the tests past what a quiet
# machine ever needs: at most two runs test at once here, the others wait their turn (the
# builds above go on meanwhile). CI runs one.
take_test_slot() {
  local slot dir owner
  while :; do
    for slot in 1 2; do
      dir="${TMPDIR:-/tmp}/quib-test-slot-$slot"
      # A slot whose run has ended without giving it back is free.
      owner=$(cat "$dir/pid" 2>/dev/null) && ! kill -0 "$owner" 2>/dev/null && rm -rf "$dir"
      if mkdir "$dir" 2>/dev/null; then
        echo $$ >"$dir/pid"
        trap 'rm -rf "'"$dir"'"' EXIT
        return 0
      fi
    done
    [ -n "${waiting:-}" ] || { echo "=== waiting for another test run of this machine to finish"; waiting=1; }
    sleep 5
  done
}
take_test_slot

step wine-template tools/wine-template.sh

# Fuzzers run in the background while the tests run.
fuzz_pids=()
if [ -d build/fuzz ]; then
  for f in build/fuzz/bin/fuzz_*; do
    [ -x "$f" ] || continue
    name=$(basename "$f")
    corpus="$root/fuzz/corpus/${name#fuzz_}"
    work="$root/build/fuzz/work/${name#fuzz_}"
    mkdir -p "$work"
    # The fuzzer's own options and folders of further seeds (fuzz/CMakeLists.txt); new
    # inputs go to the first folder, the work folder, and an input that fails to the results.
    options=() seeds=()
    if [ -f "$f.args" ]; then
      while IFS= read -r line; do
        case $line in -*) options+=("$line") ;; ?*) seeds+=("$line") ;; esac
      done <"$f.args"
    fi
    ( "$f" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=4096 -artifact_prefix="$results/$name-" "${options[@]}" "$work" "$corpus" "${seeds[@]}" \
        >"$results/$name.log" 2>&1; echo $? >"$results/$name.rc" ) &
    fuzz_pids+=($!)
  done
fi

passed=0; failed=0
count_ctest() { # dir
  local log="$results/ctest-$1.log" junit="$results/ctest-$1.xml"
  ctest --test-dir "build/$1" -j "$jobs" --timeout 600 --output-on-failure --output-junit "$junit" >"$log" 2>&1
  local rc=$?
  grep -E '^[0-9]+% tests passed' "$log" || echo "    (no ctest summary)"
  local line p f
  line=$(grep -E 'tests passed, [0-9]+ tests failed out of' "$log" | tail -1)
  f=$(echo "$line" | sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/')
  p=$(echo "$line" | sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\2/')
  if [ -n "$line" ]; then passed=$((passed + p - f)); failed=$((failed + f)); fi
  if [ $rc -ne 0 ]; then
    grep -E '^\s+[0-9]+ - .*\((Failed|Timeout|SEGFAULT|Subprocess|Not Run|Exception)' "$log"
    [ -z "$line" ] && failed=$((failed + 1))
  fi
}

for dir in native i686 x86_64; do
  if [ -d "build/$dir" ]; then echo "=== tests $dir"; count_ctest "$dir"; fi
done

for pid in "${fuzz_pids[@]}"; do wait "$pid"; done
for rcfile in "$results"/fuzz_*.rc; do
  [ -f "$rcfile" ] || continue
  name=$(basename "$rcfile" .rc)
  if [ "$(cat "$rcfile")" = 0 ]; then
    passed=$((passed + 1)); echo "=== $name: ok ($(grep -oE 'Done [0-9]+ runs' "$results/$name.log" | tail -1))"
  else
    failed=$((failed + 1)); echo "=== $name: FAILED"; tail -n 30 "$results/$name.log"
  fi
done

home_files() {
  local ignore=() path
  IFS=: read -r -a ignore <<<"${QUIB_HOME_IGNORE:-}"
  find "$HOME" -xdev \( -type f -o -type l \) -newer "$home_marker" 2>/dev/null | while read -r path; do
    for p in "${ignore[@]}"; do [ -n "$p" ] && case $path in "$HOME/$p"*) continue 2 ;; esac; done
    echo "$path"
  done
}
new_home_files=$(home_files)
if [ -n "$new_home_files" ]; then
  echo "=== home folder: FAILED, the run wrote there:"; echo "$new_home_files" | head -n 20
  failed_steps+=(home-folder)
else
  echo "=== home folder: untouched"
fi

failed=$((failed + ${#failed_steps[@]}))
[ ${#failed_steps[@]} -gt 0 ] && echo "Failed steps: ${failed_steps[*]}"
echo "Summary: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
