# Sourced by the test scripts: starts a private Xvfb server and exports DISPLAY.
start_xvfb() {
  local n
  for n in $(seq 90 140); do
    if [ ! -e "/tmp/.X${n}-lock" ] && [ ! -e "/tmp/.X11-unix/X${n}" ]; then
      Xvfb ":${n}" -screen 0 1600x1000x24 -nolisten tcp >/tmp/corvinalis-xvfb-${n}.log 2>&1 &
      XVFB_PID=$!
      export DISPLAY=":${n}"
      local i
      for i in $(seq 1 50); do
        if xdpyinfo >/dev/null 2>&1; then break; fi
        sleep 0.1
      done
      xdpyinfo >/dev/null 2>&1 || { echo "Xvfb did not start on :${n}" >&2; return 1; }
      trap 'kill ${XVFB_PID} 2>/dev/null || true' EXIT
      export GSETTINGS_BACKEND=memory
      return 0
    fi
  done
  echo "no free X display number for Xvfb" >&2
  return 1
}
