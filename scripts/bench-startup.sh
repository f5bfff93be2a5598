#!/usr/bin/env bash
# Start-up time of Mirelune (intro switched off, from exec to the main window
# painted) side by side with a minimal Qt Widgets program built the same way,
# both on a real X server (Xvfb). Each program prints when its window is first
# painted. Prints the medians and their ratio.
# Usage: scripts/bench-startup.sh [runs]   (after scripts/build.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-30}"
build="$PWD/build"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
export XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_CONFIG_HOME/Mirelune" "$XDG_RUNTIME_DIR"; chmod 700 "$XDG_RUNTIME_DIR"
printf '[Options]\nuvod=Pl3eZ\n' > "$XDG_CONFIG_HOME/Mirelune/EnglMirelune.ini"
export MIRELUNE_QUIT_WHEN_SHOWN=1

cat > "$home/measure.sh" <<'INNER'
set -euo pipefail
runs="$1"; shift
median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
# Milliseconds from just before exec to the first paint of the main window,
# which the program reports on its standard error.
time_runs() {
    for _ in $(seq "$runs"); do
        start=$(date +%s%3N)
        shown=$("$@" 2>&1 >/dev/null | sed -n 's/^shown //p')
        echo $(( shown - start ))
    done | median
}
"$1" >/dev/null 2>&1; "$2" >/dev/null 2>&1   # warm the file cache and the first-run copy
mirelune=$(time_runs "$1")
minimal=$(time_runs "$2")
echo "mirelune:        $mirelune ms to the main window (median of $runs)"
echo "minimal Qt app:  $minimal ms to its window (median of $runs)"
awk -v a="$mirelune" -v b="$minimal" 'BEGIN { printf "ratio:           %.2f\n", a / b }'
INNER
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$home/measure.sh" "$runs" "$build/mirelune" "$build/benchmarks/bench_minimal_window"
