#!/usr/bin/env bash
# Inspects a Debian package of Mirelune without installing it: its control
# fields and file name, the files it holds and nothing beside them, the run
# paths of its programs, the desktop entry, the AppStream metadata, the
# icons, the manual page (that it renders, and that it documents every option
# and environment variable of the program), the copyright file and the
# changelog; then lintian, which must find no error.
# Usage: scripts/check-package.sh mirelune_<version>_<arch>.deb
# Needs dpkg-dev, file, binutils, desktop-file-utils, appstream, man-db and
# lintian (scripts/package.sh installs them).
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
deb="$(realpath "${1:?usage: check-package.sh PACKAGE.deb}")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
root="$work/root"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
ok() { echo "ok: $*"; }

dpkg-deb -x "$deb" "$root"
field() { dpkg-deb -f "$deb" "$1"; }
version="$(field Version)"
arch="$(field Architecture)"

# --- control fields ---------------------------------------------------------
[ "$(field Package)" = mirelune ] || fail "package name is $(field Package)"
[ "$(basename "$deb")" = "mirelune_${version}_${arch}.deb" ] || fail "file name $(basename "$deb") is not mirelune_${version}_${arch}.deb"
[ "$arch" = "$(dpkg --print-architecture)" ] || fail "architecture $arch, this machine's is $(dpkg --print-architecture)"
[ "$(field Section)" = games ] || fail "section is \"$(field Section)\", not games"
depends="$(field Depends)"
for needed in libqt6widgets6 libsqlcipher libsdl2-mixer libcdio timgm6mb-soundfont fonts-wine; do
    grep -q "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
[ "$(field Description | wc -l)" -ge 5 ] || fail "the description has no long part"
ok "control: mirelune $version $arch, section games, Depends: $depends"

# --- the files ---------------------------------------------------------------
files="$(cd "$root" && find . ! -type d | sed 's|^\./||' | sort)"
man_page="usr/share/man/man6/mirelune.6.gz"
metainfo="usr/share/metainfo/io.github.mirelune.Mirelune.metainfo.xml"
desktop="usr/share/applications/mirelune.desktop"
module="$(grep -E '^usr/lib/([^/]+/)?mirelune/mirelune-sound\.so$' <<<"$files" || true)"
[ -n "$module" ] || fail "no sound module in the library folder"
data=usr/share/mirelune
expected=(usr/bin/mirelune usr/games/mirelune "$desktop" "$metainfo" "$man_page"
    usr/share/doc/mirelune/copyright usr/share/doc/mirelune/changelog.gz usr/share/icons/hicolor/scalable/apps/mirelune.svg
    $data/tarot.db $data/nebo2.jpg $data/nebo3.jpg $data/mirelune.png $data/logo.png $data/ruecken.png
    $data/zvuk.wav $data/backarte.wav $data/orfen.mid)
for n in $(seq 78); do expected+=("$data/Bilder/$n.jpg"); done
for size in 16 22 24 32 48 64 128 256 512; do expected+=("usr/share/icons/hicolor/${size}x${size}/apps/mirelune.png"); done
missing=0
for f in "${expected[@]}"; do
    grep -qxF "$f" <<<"$files" || { fail "missing $f"; missing=1; }
done
[ "$(grep -c "^$data/Klang/Merrow/.*\.mid$" <<<"$files")" -ge 5 ] || fail "the background music is missing"
# Everything lies in the folders a package of this program may use: no build
# tools, tests, static libraries, headers or files under /usr/local.
allowed='^usr/(bin/mirelune|games/mirelune|lib/([^/]+/)?mirelune/mirelune-sound\.so|share/(mirelune/.+|applications/mirelune\.desktop|metainfo/io\.github\.mirelune\.Mirelune\.metainfo\.xml|icons/hicolor/[^/]+/apps/mirelune\.(png|svg)|man/man6/mirelune\.6\.gz|doc/mirelune/(copyright|changelog\.gz)))$'
stray="$(grep -Ev "$allowed" <<<"$files" || true)"
[ -z "$stray" ] || fail "files that do not belong in the package: $(tr '\n' ' ' <<<"$stray")"
[ "$(readlink "$root/usr/games/mirelune")" = ../bin/mirelune ] || fail "usr/games/mirelune does not point to ../bin/mirelune"
[ -x "$root/usr/bin/mirelune" ] || fail "usr/bin/mirelune is not executable"
((missing)) || ok "$(wc -l <<<"$files") files, each where it belongs"

# --- programs: no run path into the build, stripped, the package's version ---
for elf in usr/bin/mirelune "$module"; do
    [ -n "$elf" ] || continue
    runpath="$(readelf -d "$root/$elf" | grep -E 'RPATH|RUNPATH' || true)"
    [ -z "$runpath" ] || fail "$elf has a run path: $runpath"
    file -b "$root/$elf" | grep -q ', stripped' || fail "$elf is not stripped"
done
printed="$(QT_QPA_PLATFORM=offscreen "$root/usr/bin/mirelune" --version)"
[ "$printed" = "Mirelune $version" ] || fail "mirelune --version prints \"$printed\", the package is $version"
ok "no run paths, stripped; --version prints \"$printed\""

# --- desktop entry, metadata, icons -----------------------------------------
if out="$(desktop-file-validate "$root/$desktop" 2>&1)" && [ -z "$out" ]; then
    ok "desktop-file-validate: no remarks"
else
    fail "desktop-file-validate: $out"
fi
grep -qx 'Icon=mirelune' "$root/$desktop" || fail "the desktop entry names another icon"
if out="$(appstreamcli validate --no-net --explain "$root/$metainfo" 2>&1)"; then
    ok "appstreamcli validate: $(tail -1 <<<"$out")"
else
    fail "appstreamcli validate: $out"
fi
grep -q "<release version=\"$version\"" "$root/$metainfo" || fail "the metadata's release list lacks $version"
for size in 16 22 24 32 48 64 128 256 512; do
    icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/mirelune.png"
    [ -f "$icon" ] && { file -b "$icon" | grep -q "PNG image data, $size x $size," || fail "icon of ${size}x${size} is $(file -b "$icon")"; }
done
grep -q '<svg' "$root/usr/share/icons/hicolor/scalable/apps/mirelune.svg" || fail "the scalable icon is no SVG picture"
ok "icons in every size"

# --- manual page --------------------------------------------------------------
if [ -f "$root/$man_page" ]; then
    # The way lintian reads it: every warning of groff counts.
    warnings="$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$root/$man_page" 2>&1 >/dev/null || true)"
    [ -z "$warnings" ] || fail "the manual page has groff warnings: $warnings"
    text="$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$root/$man_page" 2>/dev/null | col -b)"
    grep -q '^MIRELUNE(6)' <<<"$text" || fail "the manual page does not render as MIRELUNE(6)"
    for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES ENVIRONMENT; do
        grep -q "^$section" <<<"$text" || fail "the manual page has no $section section"
    done
    # Every option the program prints, and every variable it reads.
    options="$("$root/usr/bin/mirelune" --help | grep -oE '^ +(-[a-z?], )?--?[a-z-]+' | grep -oE -- '--?[a-z-]+' | sort -u)"
    for option in $options; do
        grep -qE -- "(^|[ ,])$option([ ,]|$)" <<<"$text" || fail "the manual page does not document $option"
    done
    variables="$(grep -rhoE '(qEnvironmentVariable|qgetenv|qEnvironmentVariableIsSet)\("MIRELUNE_[A-Z_]+"' "$source_dir/src" | grep -oE 'MIRELUNE_[A-Z_]+' | sort -u)"
    for variable in $variables; do
        grep -q "$variable" <<<"$text" || fail "the manual page does not document $variable"
    done
    # The program folder and the sound module it names are in this package.
    for path in $(grep -oE '/usr/(share/mirelune|lib/[^ ]*mirelune-sound\.so)' <<<"$text" | sort -u); do
        [ -e "$root$path" ] || fail "the manual page names $path, which the package does not hold"
    done
    ok "manual page renders without warnings; documents $(wc -w <<<"$options") options and $(wc -w <<<"$variables") environment variables"
fi

# --- copyright and changelog ---------------------------------------------------
copyright="$root/usr/share/doc/mirelune/copyright"
head -1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    || fail "the copyright file is not in the machine-readable format"
grep -qx 'License: GPL-3+' "$copyright" || fail "the copyright file names no GPL-3+ licence"
changelog_version="$(zcat "$root/usr/share/doc/mirelune/changelog.gz" | dpkg-parsechangelog -l- -S Version)"
[ "$changelog_version" = "$version" ] || fail "the changelog's newest entry is $changelog_version, the package $version"
ok "copyright file machine-readable (GPL-3+), changelog at $changelog_version"

# --- lintian -------------------------------------------------------------------
if command -v lintian >/dev/null; then
    report="$(lintian --fail-on error --display-info "$deb" 2>&1)" && status=0 || status=$?
    echo "lintian:"
    sed 's/^/    /' <<<"${report:-(nothing to report)}"
    ((status == 0)) || fail "lintian reports errors"
else
    echo "lintian is not installed: skipped"
fi

if ((failures)); then
    echo "$failures check(s) failed for $(basename "$deb")"
    exit 1
fi
echo "All checks passed for $(basename "$deb")"
