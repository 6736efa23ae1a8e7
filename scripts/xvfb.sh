# Sourced by the test scripts: starts a private Xvfb server and exports DISPLAY.
# Xvfb picks a free display number itself (-displayfd) and names it once it
# accepts connections, so two runs started together never share one display.
start_xvfb() {
  local named i
  named="$(mktemp)"
  Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$named" >/tmp/corvinalis-xvfb-$$.log 2>&1 &
  XVFB_PID=$!
  for i in $(seq 1 100); do
    if [ -s "$named" ] || ! kill -0 "${XVFB_PID}" 2>/dev/null; then break; fi
    sleep 0.1
  done
  if [ ! -s "$named" ]; then
    rm -f "$named"
    echo "Xvfb did not start (see /tmp/corvinalis-xvfb-$$.log)" >&2
    return 1
  fi
  export DISPLAY=":$(tr -dc '0-9' <"$named")"
  rm -f "$named"
  xdpyinfo >/dev/null 2>&1 || { echo "Xvfb does not answer on ${DISPLAY}" >&2; return 1; }
  trap 'kill ${XVFB_PID} 2>/dev/null || true' EXIT
  export GSETTINGS_BACKEND=memory
  return 0
}
