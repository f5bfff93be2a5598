#!/usr/bin/env bash
# Takes the screenshots that the AppStream metadata names, with the build,
# headless: the start page from the program's own first paint, the other
# windows from the tests that play through them. They are written to
# build/screenshots/ under the names of the metadata's image addresses, to be
# put on the web page. Usage: scripts/screenshots.sh (after scripts/build.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-$PWD/build}"
metainfo="$build/packaging/io.github.mirelune.Mirelune.metainfo.xml"
out="$build/screenshots"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out" "$work/shots" "$work/config/Mirelune" "$work/run"
chmod 700 "$work/run"
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy

# The start page as a returning user sees it (the intro switched off).
printf '[Options]\nuvod=Pl3eZ\n' > "$work/config/Mirelune/EnglMirelune.ini"
HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache" \
    XDG_RUNTIME_DIR="$work/run" MIRELUNE_QUIT_WHEN_SHOWN=1 MIRELUNE_FIRST_PAINT_SHOT="$out/start-page.png" \
    "$build/mirelune" 2>/dev/null

# The laying table and reading of The Celtic Cross, and the tarot school.
MIRELUNE_SCREENSHOT_DIR="$work/shots" ctest --test-dir "$build" -R '^(tst_games|tst_keywordbrowser)$' >/dev/null
cp "$work/shots/DeutKelt-table.png" "$out/celtic-cross-table.png"
cp "$work/shots/DeutKelt.png" "$out/celtic-cross-reading.png"
cp "$work/shots/school-lernen.png" "$out/tarot-school.png"

# Every picture the metadata names is there, at the size it gives.
status=0
while read -r width height name; do
    shot="$out/$name"
    if [ ! -f "$shot" ]; then
        echo "missing: $name"; status=1; continue
    fi
    size="$(file -b "$shot" | grep -oE '[0-9]+ x [0-9]+')"
    [ "$size" = "$width x $height" ] || { echo "$name is $size, the metadata says $width x $height"; status=1; }
    echo "$shot ($size)"
done < <(sed -nE 's|.*<image type="source" width="([0-9]+)" height="([0-9]+)">[^<]*/([^/<]+)</image>.*|\1 \2 \3|p' "$metainfo")
exit $status
