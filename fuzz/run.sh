#!/bin/sh
# Runs every fuzz target for a bounded time on its seed corpus, after replaying the kept
# regression cases. Exits non-zero on any finding (crash, sanitizer report, timeout,
# memory blow-up); the failing input is left in $FUZZ_OUT/<target>/.
#
#   fuzz/run.sh [SECONDS]            default 60 s per target (or $FUZZ_SECONDS)
#   BUILD_DIR=...  build folder      default <repo>/build-fuzz (configured and built here
#                                    with clang when the targets are missing or stale)
#   FUZZ_OUT=...   findings/corpora  default $BUILD_DIR/fuzz-out
#   FUZZ_TARGETS="number_input ..."  a subset of the targets
#   FUZZ_NO_BUILD=1                  use the targets already built in $BUILD_DIR
set -eu

here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$here")
seconds=${1:-${FUZZ_SECONDS:-60}}
build=${BUILD_DIR:-$repo/build-fuzz}
out=${FUZZ_OUT:-$build/fuzz-out}
targets=${FUZZ_TARGETS:-"number_input number_text data_list"}

if [ -z "${FUZZ_NO_BUILD:-}" ]; then
  if [ ! -f "$build/CMakeCache.txt" ]; then
    generator=""
    command -v ninja >/dev/null 2>&1 && generator="-G Ninja"
    # shellcheck disable=SC2086
    CC=clang CXX=clang++ cmake -S "$repo" -B "$build" $generator -DBUILD_FUZZ=ON -DBUILD_WINDOW=OFF \
      -DBUILD_BENCH=OFF -DSANITIZE=address >/dev/null
  else
    cmake -S "$repo" -B "$build" -DBUILD_FUZZ=ON >/dev/null
  fi
  if ! cmake --build "$build" --target fuzz_targets -j"$(nproc 2>/dev/null || echo 4)"; then
    echo "fuzz: cannot build the fuzz targets in $build (they need clang: CC=clang CXX=clang++)" >&2
    exit 2
  fi
fi

# Inputs up to this size, for every target (a key of the number input target reads the
# field's text once, so it needs no shorter limit).
max_len=4096

status=0
for t in $targets; do
  bin="$build/fuzz/${t}_fuzz"
  [ -x "$bin" ] || { echo "fuzz: missing $bin" >&2; exit 2; }
  mkdir -p "$out/$t/corpus" "$out/$t/findings"

  # Every kept regression case must pass.
  if [ -d "$here/regressions/$t" ] && [ -n "$(ls -A "$here/regressions/$t" 2>/dev/null)" ]; then
    if ! "$bin" -runs=1 "$here/regressions/$t"/* >"$out/$t/regressions.log" 2>&1; then
      echo "fuzz: $t: a regression case fails (see $out/$t/regressions.log)" >&2
      tail -n 30 "$out/$t/regressions.log" >&2
      status=1
      continue
    fi
  fi

  # New inputs go to the working corpus, never into the seeds in the repository.
  echo "fuzz: $t for ${seconds}s"
  if ! "$bin" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$out/$t/findings/" \
      "$out/$t/corpus" "$here/corpus/$t" >"$out/$t/fuzz.log" 2>&1; then
    echo "fuzz: $t: FINDING (input in $out/$t/findings/, log $out/$t/fuzz.log)" >&2
    grep -v '^#' "$out/$t/fuzz.log" | tail -n 40 >&2
    status=1
  else
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/$t/fuzz.log" | tail -n 1)
    echo "fuzz: $t: ${runs:-?} runs, no finding"
  fi
done
exit $status
