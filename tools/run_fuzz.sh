#!/usr/bin/env bash
# ./dev fuzz [TARGET|all] [SECONDS]: builds the fuzz targets with clang, libFuzzer, ASan and
# UBSan in build-fuzz/, then runs each chosen target for SECONDS from its committed corpus on
# JOBS processes. New inputs go to build-fuzz/corpus/TARGET, findings (reproducer files) to
# build-fuzz/findings/TARGET. Prints executions, edge coverage and findings per target.
set -euo pipefail
root=$1
jobs=$2
shift 2
which=${1:-all}
seconds=${2:-60}
build=$root/build-fuzz
src=$root/tests/fuzz

if [[ ! -f $build/CMakeCache.txt ]]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DPython3_EXECUTABLE=/usr/bin/python3 \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKX_SANITIZE=ON -DKX_FUZZ=ON >/dev/null
fi

targets=()
if [[ $which == all ]]; then
  for f in "$src"/*_fuzzer.cpp; do
    b=$(basename "$f" _fuzzer.cpp)
    targets+=("$b")
  done
else
  [[ -f $src/${which}_fuzzer.cpp ]] || { echo "fuzz: no target '$which'" >&2; exit 2; }
  targets=("$which")
fi
names=()
for t in "${targets[@]}"; do names+=("fuzz_$t"); done
cmake --build "$build" -j"$jobs" --target "${names[@]}" >/dev/null

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
summary=()
for t in "${targets[@]}"; do
  work=$build/corpus/$t
  findings=$build/findings/$t
  log=$build/logs/$t.log
  mkdir -p "$work" "$findings" "$(dirname "$log")"
  opts=(-fork="$jobs" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 -timeout=10
        -rss_limit_mb=2048 -max_total_time="$seconds" -artifact_prefix="$findings/"
        -print_final_stats=1)
  [[ -f $src/dict/$t.dict ]] && opts+=(-dict="$src/dict/$t.dict")
  [[ -f $src/options/$t ]] && read -r -a extra <"$src/options/$t" && opts+=("${extra[@]}")
  corpora=("$work")
  [[ -d $src/corpus/$t ]] && corpora+=("$src/corpus/$t")
  echo "== $t: ${seconds}s on $jobs processes"
  (cd "$build" && nice -n 19 "$build/bin/fuzz_$t" "${opts[@]}" "${corpora[@]}") >"$log" 2>&1 || true
  # The last statistics line of the run: "#EXECS: cov: EDGES ft: FEATURES corp: N ...".
  stats=$(grep -E '^#[0-9]+: cov:' "$log" | tail -n 1 || true)
  execs=$(sed -E 's/^#([0-9]+):.*/\1/' <<<"$stats")
  cov=$(sed -E 's/.* cov: ([0-9]+).*/\1/' <<<"$stats")
  found=$(find "$findings" -type f | wc -l)
  line="$t: executions ${execs:-0}, edge coverage ${cov:-?}, findings $found"
  ((found > 0)) && line+=" (in $findings)"
  echo "$line"
  summary+=("$line")
done
echo "== summary"
printf '%s\n' "${summary[@]}"
