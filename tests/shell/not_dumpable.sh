#!/usr/bin/env bash
# The running app holds keys: it is not dumpable, so no core dump takes its
# memory and no other process of its user may trace it or read /proc/<pid>/mem.
# The kernel shows this by handing the process's /proc files to root.
set -euo pipefail
app="$1"
work="$(mktemp -d)"
chmod 0777 "$work"
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && { kill "$app_pid" 2>/dev/null || true; wait "$app_pid" 2>/dev/null || true; }
  rm -rf "$work" 2>/dev/null || true
}
trap cleanup EXIT

# As root the owner would be root either way: run the app as an ordinary user.
as_user=()
[ "$(id -u)" -eq 0 ] && as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
"${as_user[@]}" env HOME="$work" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache" GSETTINGS_BACKEND=memory \
  "$app" 2>"$work/err" &
app_pid=$!
window="$(timeout 30 xdotool search --sync --onlyvisible --pid "$app_pid" | head -1)"
[ "$(xdotool getwindowname "$window")" = "Corvinalis - Trading Journal" ] || { echo "the window did not open" >&2; exit 1; }

user="$(ps -o uid= -p "$app_pid" | tr -d " ")"
owner="$(stat -c %u "/proc/$app_pid/environ")"
[ "$user" -ne 0 ] || { echo "the app runs as root; cannot tell" >&2; exit 1; }
[ "$owner" -eq 0 ] || { echo "the app is dumpable: its /proc files belong to user $owner" >&2; exit 1; }
echo "the running app is not dumpable"
