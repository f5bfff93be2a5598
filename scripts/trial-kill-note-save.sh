#!/usr/bin/env bash
# The kill -9 trial of a note save: in each round a fresh copy of the card
# database is saved into by a second process (trial_notesave save) whose every
# fsync and fdatasync is slowed to 300 ms by strace, the way a slow disk or a
# busy machine stretches a commit; the process is killed with SIGKILL at a
# random moment, and then the program's start-up check runs on the copy as
# the next start would. Prints each round and how often the copy was found
# sound, called damaged, unreadable, or sound with a torn note.
# Usage: scripts/trial-kill-note-save.sh [rounds] [longest wait in ms]   (after scripts/build.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds="${1:-20}"
longest="${2:-4000}"
build="${BUILD_DIR:-$PWD/build}"
tool="$build/tests/trial_notesave"
template="$build/tarot.db"
command -v strace >/dev/null || { echo "strace is missing (apt-get install strace)" >&2; exit 1; }
[ -x "$tool" ] && [ -f "$template" ] || { echo "build first: $tool and $template are needed" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

sound=0 damaged=0 unreadable=0 torn=0 journals=0
for ((round = 1; round <= rounds; round++)); do
    rm -rf "$work/copy"; mkdir "$work/copy"
    cp "$template" "$work/copy/tarot.db"
    strace -f -qq -o /dev/null -e trace=fsync,fdatasync -e inject=fsync,fdatasync:delay_exit=300000 \
        "$tool" save "$work/copy/tarot.db" >"$work/saver.out" 2>&1 &
    tracer=$!
    # Wait until the saver has its connection, then give it a random time to save in.
    until grep -q saving "$work/saver.out" 2>/dev/null; do
        kill -0 "$tracer" 2>/dev/null || { cat "$work/saver.out" >&2; exit 1; }
        sleep 0.05
    done
    saver=$(pgrep -P "$tracer" -f trial_notesave)
    wait_ms=$(( (RANDOM * 32768 + RANDOM) % longest ))
    sleep "$(printf '%d.%03d' $((wait_ms / 1000)) $((wait_ms % 1000)))"
    kill -KILL "$saver"
    { wait "$tracer"; } 2>/dev/null || true # strace ends with its tracee's signal
    left=""
    [ -e "$work/copy/tarot.db-journal" ] && { left=" (a journal was left)"; journals=$((journals + 1)); }
    set +e
    verdict=$("$tool" check "$work/copy/tarot.db" "$template")
    status=$?
    set -e
    case $status in
        0) sound=$((sound + 1)) ;;
        1) damaged=$((damaged + 1)) ;;
        2) unreadable=$((unreadable + 1)) ;;
        *) torn=$((torn + 1)) ;;
    esac
    printf 'round %2d: killed after %4d ms%s: %s\n' "$round" "$wait_ms" "$left" "$verdict"
done
echo "rounds $rounds: sound $sound, called damaged $damaged, unreadable $unreadable, torn note $torn; a journal was left in $journals"
