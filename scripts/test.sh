#!/usr/bin/env bash
# Installs what is missing, builds Mirelune and runs every test headless:
# first the normal build, then the build with AddressSanitizer and
# UndefinedBehaviorSanitizer. MIRELUNE_SKIP_SANITIZERS=1 runs only the first.
# Prints how long each step took at the end.
set -euo pipefail
cd "$(dirname "$0")/.."

timings=()
step() {
    local name="$1" started
    shift
    started=$(date +%s)
    "$@"
    timings+=("$(printf '%-22s %4d s' "$name" $(($(date +%s) - started)))")
}
report() { printf '\nTimes:\n'; printf '  %s\n' "${timings[@]}"; }
trap report EXIT

step "packages" bash scripts/install-deps.sh

export QT_QPA_PLATFORM=offscreen
export SDL_AUDIODRIVER=dummy

step "build" bash scripts/build.sh default
step "tests" ctest --preset default --parallel "$(nproc)"

if [ "${MIRELUNE_SKIP_SANITIZERS:-0}" != 1 ]; then
    # The sanitizer build takes the generated data files from the normal one
    # and leaves out the tests labelled slow (other programs, long recordings).
    step "sanitizer build" bash scripts/build.sh asan
    step "sanitizer tests" ctest --preset asan --parallel "$(nproc)" --label-exclude slow
fi
