#!/usr/bin/env bash
# Start-up of Mirelune (intro switched off, from exec to the start page painted
# and flushed) side by side with a minimal Qt Widgets program with a menu bar
# of the same shape, built the same way, both on a real X server (Xvfb). Each
# program reports its first paint and the shared objects loaded by then.
#
# The two programs run in turns, round by round (which one goes first
# alternates), so that a change in the machine's load hits both alike; each
# round gives one paired ratio. Prints the median and the spread (quartiles,
# minimum and maximum) of the paired ratios of the start-up time and of the
# peak memory (maximum resident set size).
# Usage: scripts/bench-startup.sh [rounds]   (after scripts/build.sh)
#        KEEP=file scripts/bench-startup.sh  keeps the rounds' figures in file
#        PROGRAM=file scripts/bench-startup.sh  measures another build of the
#        program (in the build folder, so that it finds the same data)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds="${1:-30}"
build="${BUILD_DIR:-$PWD/build}"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
export XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_CONFIG_HOME/Mirelune" "$XDG_RUNTIME_DIR"; chmod 700 "$XDG_RUNTIME_DIR"
printf '[Options]\nuvod=Pl3eZ\n' > "$XDG_CONFIG_HOME/Mirelune/EnglMirelune.ini"
export MIRELUNE_QUIT_WHEN_SHOWN=1

cat > "$home/measure.sh" <<'INNER'
set -euo pipefail
rounds="$1" program="$2" minimal="$3" out="$4"
# One run: "<ms from just before exec to the first paint> <peak kB> <shared objects>
# <ms to the event loop running, when the program takes input>".
one_run() {
    local start report shown ready
    start=$(date +%s%3N)
    report=$(/usr/bin/time -f 'rss %M' "$1" 2>&1 >/dev/null)
    shown=$(sed -n 's/^shown //p' <<<"$report")
    [ -n "$shown" ] || { echo "$1 did not report its first paint: $report" >&2; exit 1; }
    ready=$(sed -n 's/^ready //p' <<<"$report")
    echo "$(( shown - start )) $(sed -n 's/^rss //p' <<<"$report") $(sed -n 's/^libraries //p' <<<"$report") $(( ${ready:-$shown} - start ))"
}
one_run "$program" >/dev/null; one_run "$minimal" >/dev/null   # warm the file cache and the first-run copy
for round in $(seq "$rounds"); do
    if (( round % 2 )); then
        a=$(one_run "$program"); b=$(one_run "$minimal")
    else
        b=$(one_run "$minimal"); a=$(one_run "$program")
    fi
    echo "$a $b"
done > "$out"
INNER
figures="${KEEP:-$home/rounds.txt}"
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$home/measure.sh" "$rounds" "${PROGRAM:-$build/mirelune}" "$build/benchmarks/bench_minimal_window" "$figures"

# Columns of a round: ms to the first paint, peak kB, objects, ms to taking
# input of Mirelune, then the same of the minimal program.
spread() {   # median, quartiles, min and max of one column of numbers
    sort -g | awk '{ v[NR] = $1 }
        function at(p) { i = int(p * (NR - 1) + 0.5) + 1; return v[i] }
        END { printf "median %.2f  (quartiles %.2f-%.2f, min %.2f, max %.2f)\n", at(0.5), at(0.25), at(0.75), v[1], v[NR] }'
}
echo "rounds:              $rounds, in turns"
echo "first paint"
echo "  Mirelune, ms:        $(awk '{print $1}' "$figures" | spread)"
echo "  minimal, ms:         $(awk '{print $5}' "$figures" | spread)"
echo "  paired time ratio:   $(awk '{print $1 / $5}' "$figures" | spread)"
echo "taking input (the event loop runs; Mirelune checks its database before)"
echo "  Mirelune, ms:        $(awk '{print $4}' "$figures" | spread)"
echo "  minimal, ms:         $(awk '{print $8}' "$figures" | spread)"
echo "  paired time ratio:   $(awk '{print $4 / $8}' "$figures" | spread)"
echo "peak memory (whole run)"
echo "  Mirelune, MiB:       $(awk '{print $2 / 1024}' "$figures" | spread)"
echo "  minimal, MiB:        $(awk '{print $6 / 1024}' "$figures" | spread)"
echo "  paired ratio:        $(awk '{print $2 / $6}' "$figures" | spread)"
echo "shared objects at first paint: Mirelune $(awk '{print $3}' "$figures" | sort -n | tail -1), minimal $(awk '{print $7}' "$figures" | sort -n | tail -1)"
