#!/usr/bin/env bash
# Runs the parsers' libFuzzer targets (tests/fuzz/README.md): tools/fuzz.sh TARGET|all [MINUTES]
# TARGET: particle_file, settings_file, script or manifest. Builds build/fuzz with clang first.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
targets=(particle_file settings_file script manifest)
which="${1:-}"
minutes="${2:-10}"
if [[ -z "$which" || ! "$minutes" =~ ^[0-9]+$ || "$minutes" -lt 1 ]]; then
  echo "usage: tools/fuzz.sh TARGET|all [MINUTES]   (TARGET: ${targets[*]})" >&2
  exit 2
fi
if [[ "$which" == all ]]; then
  run=("${targets[@]}")
elif [[ " ${targets[*]} " == *" $which "* ]]; then
  run=("$which")
else
  echo "fuzz: unknown target '$which' (want one of: ${targets[*]} or all)" >&2
  exit 2
fi

build="$root/build/fuzz"
if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Fuzz \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >&2
fi
cmake --build "$build" --target fuzz_targets -- -j6 >&2

seeds() {
  case "$1" in
    particle_file) echo "$root/assets/particles" ;;
    settings_file) echo "$root/tests/fuzz/seeds/settings_file" ;;
    script) echo "$root/tests/play $root/tests/scripts $root/tests/app/scripts" ;;
    manifest) echo "$root/assets/manifest" ;;
  esac
}

for t in "${run[@]}"; do
  corpus="$build/corpus/$t"
  mkdir -p "$corpus" "$build/findings/$t"
  # The top manifest is a file among others: it joins the scratch corpus.
  [[ "$t" == manifest ]] && cp "$root/assets/manifest.txt" "$corpus/manifest.txt"
  echo "fuzz: $t for $minutes minutes (corpus $corpus, failures in $build/findings/$t)" >&2
  # shellcheck disable=SC2046
  (cd "$build/findings/$t" && "$build/tests/fuzz_$t" -max_total_time=$((minutes * 60)) -print_final_stats=1 \
     -timeout=10 -rss_limit_mb=2048 "$corpus" "$root/tests/fuzz/regressions/$t" $(seeds "$t"))
done
