#!/usr/bin/env bash
# The CTest test "package_deb": builds the package with scripts/package.sh
# into the folder given (without installing anything) and inspects it there.
set -euo pipefail
if [ "${MIRELUNE_PACKAGE_TEST:-0}" != 1 ]; then
    echo "Skipped: building the package takes minutes; MIRELUNE_PACKAGE_TEST=1 builds and inspects it."
    exit 77
fi
MIRELUNE_SKIP_DEPS=1 JOBS="${JOBS:-2}" exec bash "$(dirname "$0")/../../scripts/package.sh" "$1"
