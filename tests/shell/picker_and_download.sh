#!/usr/bin/env bash
# A person clicks the page's file input, picks a file in the system's picker, and
# saves the download the page offers in the Save dialog under its suggested name.
set -euo pipefail
app="$1"
work="$(mktemp -d)"
app_pid=""
cleanup() { [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

mkdir -p "$work/data" "$work/out"
printf '\xef\xbb\xbf"code","company"\r\n"BBCA","Bank Central Asia"\r\n' > "$work/stock-master.csv"

XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache" GSETTINGS_BACKEND=memory "$app" &
app_pid=$!

main="$(timeout 20 xdotool search --sync --onlyvisible --name '^Corvinalis - Trading Journal$' | head -1)"
# Every other visible window of the app: a dialog that just opened.
dialog() {
  local id i
  for i in $(seq 1 100); do
    for id in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
      if [ "$id" != "$main" ] && [ "$id" != "${1:-}" ] \
        && [ "$(xwininfo -id "$id" | awk '/Width:/ {print $2}')" -ge 300 ]; then
        echo "$id"
        return 0
      fi
    done
    sleep 0.1
  done
  echo "no dialog opened" >&2
  return 1
}

sleep 1  # the page's first paint
xdotool mousemove --window "$main" 40 30 click 1
picker="$(dialog)"
xdotool windowfocus --sync "$picker"; sleep 0.3
xdotool key ctrl+l; sleep 0.2
xdotool type --delay 5 "$work/stock-master.csv"; sleep 0.5
xdotool key Return

save="$(dialog "$picker")"
xdotool windowfocus --sync "$save"; sleep 0.3
xdotool key Home
xdotool type --delay 5 "$work/out/"; sleep 0.5
xdotool key Return

for i in $(seq 1 100); do
  [ -s "$work/out/corvinalis-picked-copy.csv" ] && break
  sleep 0.1
done
cmp "$work/stock-master.csv" "$work/out/corvinalis-picked-copy.csv"
echo "picked file reached the page and its download reached the chosen folder"
