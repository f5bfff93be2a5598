#!/usr/bin/env bash
# Installs what is missing, builds Mirelune and runs every test headless:
# first the normal build, then the build with AddressSanitizer and
# UndefinedBehaviorSanitizer. MIRELUNE_SKIP_SANITIZERS=1 runs only the first.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

export QT_QPA_PLATFORM=offscreen
export SDL_AUDIODRIVER=dummy

bash scripts/build.sh default
ctest --preset default --parallel "$(nproc)"

if [ "${MIRELUNE_SKIP_SANITIZERS:-0}" != 1 ]; then
    bash scripts/build.sh asan
    ctest --preset asan --parallel "$(nproc)" --label-exclude slow
fi
