#!/usr/bin/env bash
# A person starts the app a second time on the same journal: the second start
# says so in a message box and on standard error, and ends without touching the
# database; on another data directory a second instance starts normally.
set -euo pipefail
app="$1"
work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work" 2>/dev/null || true
}
trap cleanup EXIT
fail() { echo "$*" >&2; exit 1; }

start() {  # start <data home> <stderr file>
  XDG_DATA_HOME="$1" XDG_CACHE_HOME="$work/cache" GSETTINGS_BACKEND=memory "$app" 2>"$2" &
  pids+=($!)
}
window_of() { timeout 30 xdotool search --sync --onlyvisible --pid "$1" | head -1; }

# The second start shows its message box; a person presses Enter to close it.
refused() {  # refused <data home> <stderr file>
  start "$1" "$2"
  local pid=${pids[-1]} box code=0
  box="$(window_of "$pid")"
  [ "$(xdotool getwindowname "$box")" = "Corvinalis" ] || fail "no message box but: $(xdotool getwindowname "$box")"
  xdotool windowfocus --sync "$box"
  xdotool key --window "$box" Return
  wait "$pid" || code=$?
  [ "$code" -eq 1 ] || fail "the second start ended with $code, expected 1"
  [ "$(cat "$2")" = "Corvinalis sudah berjalan di jendela lain." ] || fail "unexpected standard error: $(cat "$2")"
}

# 1. The app itself holds its data directory.
start "$work/one" "$work/first.err"
first=${pids[-1]}
[ "$(xdotool getwindowname "$(window_of "$first")")" = "Corvinalis - Trading Journal" ] || fail "the first window did not open"
refused "$work/one" "$work/second.err"
kill -0 "$first" || fail "the first window went away"

# 2. Held by another process, over a database that must stay as it is, byte for
# byte, with nothing else created beside it.
held="$work/held/com.corvinalis.desktop"
mkdir -p "$held"
printf 'the journal of the running window' > "$held/corvinalis.sqlite3"
exec {lock}>"$held/corvinalis.lock"
flock -n "$lock"
before="$(ls -A "$held"; stat -c '%s %Y.%y' "$held/corvinalis.sqlite3")"
refused "$work/held" "$work/held.err"
[ "$(ls -A "$held"; stat -c '%s %Y.%y' "$held/corvinalis.sqlite3")" = "$before" ] || fail "the second start touched the data directory"
[ "$(cat "$held/corvinalis.sqlite3")" = "the journal of the running window" ] || fail "the database changed"

# 3. Another data directory is another journal: it starts beside the first.
start "$work/two" "$work/other.err"
[ "$(xdotool getwindowname "$(window_of "${pids[-1]}")")" = "Corvinalis - Trading Journal" ] || fail "another data directory did not start"
echo "a second start on one data directory was refused; another data directory started"
