#!/usr/bin/env bash
# Builds the Debian package of Mirelune from this source tree and checks it:
# installs what building and checking need, configures a release build for
# /usr with Debian's compiler and linker flags (hardening included) in its
# own folder, builds it, lets CPack make mirelune_<version>_<arch>.deb there
# and inspects the package (scripts/check-package.sh, lintian among it).
# Usage: scripts/package.sh [build folder]     (default: build-package)
# MIRELUNE_SKIP_DEPS=1 skips installing packages (the test that builds the
# package sets it).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-package}"

# What making and checking a package needs, beside what building needs.
PACKAGING=(dpkg-dev fakeroot file binutils xz-utils lintian appstream desktop-file-utils man-db groff-base bsdextrautils)
if [ "${MIRELUNE_SKIP_DEPS:-0}" != 1 ]; then
    bash scripts/install-deps.sh
    missing=()
    for p in "${PACKAGING[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if ((${#missing[@]})); then
        echo "Installing: ${missing[*]}"
        SUDO=""
        [ "$(id -u)" -eq 0 ] || SUDO="sudo"
        $SUDO apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
fi

# Debian's flags: optimisation, hardening, and build paths mapped away.
export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
eval "$(dpkg-buildflags --export=sh)"
export CXXFLAGS="$CXXFLAGS $CPPFLAGS" CFLAGS="$CFLAGS $CPPFLAGS"
# Files get the usual permissions whatever the caller's umask.
umask 022
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --parallel "${JOBS:-$(nproc)}"
rm -f "$build"/mirelune_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb="$(ls "$build"/mirelune_*.deb)"
bash scripts/check-package.sh "$deb"
echo
echo "Package: $deb"
echo "Install it with:  sudo apt install ./$deb"
