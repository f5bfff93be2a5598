#!/usr/bin/env bash
# Tries a Mirelune package on this machine the way a user meets it: installs
# it with apt, starts /usr/bin/mirelune headless (a real X server from
# xvfb-run) as a new user, from the intro with its tune to the first paint of
# the start page, then removes the package and checks that no file of it is
# left outside that user's home.
# Usage (as root): scripts/try-package.sh mirelune_<version>_<arch>.deb
set -euo pipefail
deb="$(realpath "${1:?usage: try-package.sh PACKAGE.deb}")"
[ "$(id -u)" -eq 0 ] || { echo "try-package.sh installs a package: run it as root" >&2; exit 2; }
command -v xvfb-run >/dev/null || { echo "try-package.sh needs xvfb-run (package xvfb)" >&2; exit 2; }
if dpkg-query -W -f='${Status}' mirelune 2>/dev/null | grep -q "install ok installed"; then
    echo "mirelune is installed on this machine already; remove it first" >&2
    exit 2
fi
home="$(mktemp -d)"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
ok() { echo "ok: $*"; }
apt_get() { DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 -y -q "$@"; }
installed=0
cleanup() {
    ((installed)) && apt_get remove mirelune >/dev/null 2>&1
    rm -rf "$home"
}
trap cleanup EXIT

# What carries the program's name outside any home before the install.
traces() { find /usr /etc /opt /var -xdev -iname '*mirelune*' 2>/dev/null | sort; }
before="$(traces)"
version="$(dpkg-deb -f "$deb" Version)"
mapfile -t paths < <(dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./|/|; s|/$||' | grep -v '^/$')

echo "== apt-get install $(basename "$deb")"
apt_get install --no-install-recommends "$deb" | grep -E '^(Setting up|Unpacking|The following NEW)|^  ' || true
installed=1
status="$(dpkg-query -W -f='${Status} ${Version}' mirelune)"
[ "$status" = "install ok installed $version" ] || fail "dpkg says: $status"
ok "installed: $status"

echo "== the installed program"
printed="$(/usr/bin/mirelune --version)"
[ "$printed" = "Mirelune $version" ] || fail "mirelune --version prints \"$printed\""
ok "/usr/bin/mirelune --version: $printed"
command -v mirelune | grep -qx /usr/bin/mirelune || fail "mirelune is not found on the PATH as /usr/bin/mirelune"
if desktop-file-validate /usr/share/applications/mirelune.desktop; then
    ok "menu entry /usr/share/applications/mirelune.desktop is valid"
else
    fail "the menu entry is not valid"
fi
if [ -f /usr/share/applications/mimeinfo.cache ]; then
    grep -q 'text/rtf=.*mirelune.desktop' /usr/share/applications/mimeinfo.cache \
        && ok "the desktop's MIME cache offers Mirelune for RTF files" || fail "mimeinfo.cache does not offer Mirelune for RTF files"
fi

echo "== first start of a new user, headless, to the first paint"
mkdir -p "$home/run" && chmod 700 "$home/run"
start=$(date +%s%3N)
set +e
log="$(env -i PATH=/usr/bin:/bin HOME="$home" XDG_RUNTIME_DIR="$home/run" LANG=C.UTF-8 \
    SDL_AUDIODRIVER=dummy MIRELUNE_TIME_SCALE=20 MIRELUNE_QUIT_WHEN_SHOWN=1 \
    MIRELUNE_FIRST_PAINT_SHOT="$home/first-paint.png" QT_LOGGING_RULES="mirelune.sound.module.debug=true" \
    timeout 120 xvfb-run -a -s "-screen 0 1280x1024x24" /usr/bin/mirelune 2>&1)"
code=$?
set -e
echo "$log" | sed 's/^/    /'
((code == 0)) || fail "the program ended with $code"
shown="$(sed -n 's/^shown //p' <<<"$log")"
[ -n "$shown" ] && ok "start page painted $((shown - start)) ms after the start (intro included, timers 20 times faster)" \
    || fail "the program did not report its first paint"
grep -q "sound module opened" <<<"$log" && ok "the intro's tune opened the installed sound module" \
    || fail "the sound module was not opened"
[ -s "$home/.local/share/Mirelune/tarot.db" ] && ok "the user's copy of the card database was made: ~/.local/share/Mirelune/tarot.db" \
    || fail "no copy of the card database in the user's data folder"
[ -s "$home/.config/Mirelune/EnglMirelune.ini" ] && ok "settings written: ~/.config/Mirelune/EnglMirelune.ini" \
    || fail "no settings file"
if [ -s "$home/first-paint.png" ]; then
    ok "first paint saved: $(file -b "$home/first-paint.png")"
    [ -z "${KEEP_SHOT:-}" ] || cp "$home/first-paint.png" "$KEEP_SHOT"
else
    fail "no picture of the first paint"
fi

echo "== apt-get remove mirelune"
apt_get remove mirelune | grep -E '^(Removing|The following packages will be REMOVED)|^  ' || true
installed=0
status="$(dpkg-query -W -f='${db:Status-Abbrev}' mirelune 2>/dev/null || true)"
[ -z "$status" ] || [ "$status" = "un " ] || fail "dpkg still knows the package: \"$status\""
left=()
for path in "${paths[@]}"; do
    [ -e "$path" ] || [ -L "$path" ] || continue
    [ -d "$path" ] && [ ! -L "$path" ] && [[ ! "$path" =~ mirelune ]] && continue # shared folders such as /usr/share/icons
    left+=("$path")
done
((${#left[@]} == 0)) && ok "none of the package's ${#paths[@]} paths is left" || fail "left behind: ${left[*]}"
after="$(traces)"
new="$(comm -13 <(echo "$before") <(echo "$after"))"
[ -z "$new" ] && ok "no file or folder named after the program under /usr, /etc, /opt or /var" || fail "left behind: $new"
for cache in /usr/share/applications/mimeinfo.cache /usr/share/icons/hicolor/icon-theme.cache; do
    [ -f "$cache" ] || continue
    grep -q mirelune "$cache" && fail "$cache still names the program" || ok "$cache no longer names the program"
done
echo "   the user's home keeps its own files: $(cd "$home" && find .config/Mirelune .local/share/Mirelune .cache/Mirelune -type f 2>/dev/null | tr '\n' ' ')"

if ((failures)); then
    echo "$failures check(s) failed"
    exit 1
fi
echo "The package installs, starts, and leaves nothing behind when removed."
