#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/*_fuzz.cpp) with clang and libFuzzer in a build folder of
# their own, then runs all of them, or those named, each as one process, several at a time.
#
#   scripts/fuzz.sh [-t seconds] [-n executions] [-j processes] [-f workers] [-m bytes] [-b] [-l] [target ...]
#
#   -t  how long each target runs (default 60; 0: no time limit, then -n is needed)
#   -n  ends a target after this many executions (default: no limit)
#   -j  how many targets (and build jobs) run at a time (default 2)
#   -f  each target runs as this many worker processes at once, libFuzzer's fork mode, each
#       worker on a part of the corpus (default 1: one process). For long campaigns: a
#       process that holds a large corpus spends most of its time weighing it.
#   -m  the longest input tried (default 8192; the seeds of 70,000 bytes are tried cut to
#       this, and whole by the test suite)
#   -b  build only
#   -l  list the targets and end
#
# Each target starts from its seed corpus fuzz/corpus/<target>/, which it only reads, and
# from what earlier runs found, kept in build/fuzz/corpus/<target>/. An input that crashes,
# trips a sanitizer, runs longer than 10 seconds or asks for more memory than the limit is
# a finding, written to build/fuzz/findings/<target>/. Every target leaves one summary line
# (executions, executions a second, coverage, findings) on the output and in
# build/fuzz/summary.md; its full log is build/fuzz/logs/<target>.log.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$root/build/fuzz

# One target, one process: its own scratch folder, removed afterwards, and its summary line.
run_target() {
  local target=$1
  local log=$build/logs/$target.log
  local corpus=$build/corpus/$target
  local findings=$build/findings/$target
  local scratch
  mkdir -p "$corpus" "$findings"
  scratch=$(mktemp -d "$( [ -w /dev/shm ] && echo /dev/shm || echo /tmp)/vorrik-fuzz-$target-XXXXXX")
  local limits=(-timeout=10 -rss_limit_mb=2048 -max_len="$max_len" -print_final_stats=1)
  ((seconds > 0)) && limits+=(-max_total_time="$seconds")
  ((runs > 0)) && limits+=(-runs="$runs")
  ((workers > 1)) && limits+=(-fork="$workers")
  local before status=0
  before=$(find "$findings" -type f | wc -l)
  # Every input builds the engine's tables afresh: a small quarantine of freed memory keeps
  # that from touching new pages all the time; freed memory still waits a while before it
  # is used again, so a use after free is still caught.
  ASAN_OPTIONS=quarantine_size_mb=8${ASAN_OPTIONS:+:$ASAN_OPTIONS} \
    VORRIK_FUZZ_SCRATCH=$scratch "$build/${target}_fuzz" "${limits[@]}" \
    -artifact_prefix="$findings/" "$corpus" "$root/fuzz/corpus/$target" >"$log" 2>&1 || status=$?
  rm -rf "$scratch"
  local executions rate="" coverage features found
  if ((workers > 1)); then  # the fork mode's own progress lines: "#runs: cov: ... time: Ns"
    executions=$(grep -o '^#[0-9]*:' "$log" | tail -1 | tr -d '#:')
    local elapsed
    elapsed=$(grep -o 'time: [0-9]*s' "$log" | tail -1 | tr -dc '0-9')
    ((${elapsed:-0} > 0)) && rate=$((executions / elapsed))
  else
    executions=$(awk '/^stat::number_of_executed_units:/ {print $2}' "$log")
    rate=$(awk '/^stat::average_exec_per_sec:/ {print $2}' "$log")
  fi
  coverage=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  features=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  found=$(($(find "$findings" -type f | wc -l) - before))
  ((status != 0 && found == 0)) && found=1  # ended by a fault that wrote no input
  printf '| %s | %s | %s | %s | %s | %s |\n' "$target" "${executions:-?}" "${rate:-?}" \
    "${coverage:-?}" "${features:-?}" "$found" | tee -a "$summary"
}

main() {
  seconds=60
  runs=0
  jobs=2
  workers=1
  max_len=8192
  build_only=0
  list_only=0
  while getopts "t:n:j:f:m:blh" option; do
    case $option in
      t) seconds=$OPTARG ;;
      n) runs=$OPTARG ;;
      j) jobs=$OPTARG ;;
      f) workers=$OPTARG ;;
      m) max_len=$OPTARG ;;
      b) build_only=1 ;;
      l) list_only=1 ;;
      *) sed -n '2,23p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'; exit 2 ;;
    esac
  done
  shift $((OPTIND - 1))
  for number in "$seconds" "$runs" "$jobs" "$workers" "$max_len"; do
    [[ $number =~ ^[0-9]+$ ]] || { echo "not a number: $number" >&2; exit 2; }
  done
  ((jobs >= 1)) || { echo "-j needs at least 1" >&2; exit 2; }
  ((seconds > 0 || runs > 0)) || { echo "-t 0 needs -n" >&2; exit 2; }

  all=()
  for source in "$root"/fuzz/*_fuzz.cpp; do
    name=$(basename "$source" .cpp)
    all+=("${name%_fuzz}")
  done
  if ((list_only)); then
    printf '%s\n' "${all[@]}"
    exit 0
  fi
  targets=("$@")
  ((${#targets[@]})) || targets=("${all[@]}")
  for target in "${targets[@]}"; do
    [[ " ${all[*]} " == *" $target "* ]] || { echo "no fuzz target $target (see -l)" >&2; exit 2; }
  done

  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORRIK_FUZZ=ON -DVORRIK_TESTS=OFF "${launcher[@]}" >/dev/null
  cmake --build "$build" -j"$jobs" --target "${targets[@]/%/_fuzz}"
  ((build_only)) && exit 0

  mkdir -p "$build/logs" "$build/corpus" "$build/findings"
  summary=$build/summary.md
  {
    echo "| target | executions | per second | coverage (edges) | features | findings |"
    echo "| --- | ---: | ---: | ---: | ---: | ---: |"
  } | tee "$summary"
  running=0
  for target in "${targets[@]}"; do
    if ((running >= jobs)); then
      wait -n || true
      running=$((running - 1))
    fi
    run_target "$target" &
    running=$((running + 1))
  done
  wait
  # The exit status tells whether anything was found.
  ! awk -F'|' 'NR > 2 && $7 + 0 > 0 {found = 1} END {exit !found}' "$summary"
}

# The whole script is read before it runs, so it may be edited while a campaign goes on.
main "$@"
exit
