#!/usr/bin/env bash
# Configures and builds Mirelune into build/ (or the folder of the preset named
# as the first argument: "default" or "asan"). The build folder is a runnable
# program folder: build/mirelune with its data files beside it.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --parallel "$(nproc)"
