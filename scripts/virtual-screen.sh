# Sourced by scripts/run.sh and scripts/screenshot.sh:
#   start_virtual_screen WxH   starts Xvfb on a display nobody holds, exports DISPLAY and sets
#                              virtual_screen (its process id); fails with Xvfb's errors.
#   stop_virtual_screen        stops it again.
start_virtual_screen() {
  local num log
  num=$(mktemp) log=$(mktemp)
  # Xvfb writes the number of the display it took once it accepts clients.
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$num" 2>"$log" &
  virtual_screen=$!
  for _ in $(seq 1 100); do
    [ -s "$num" ] && break
    kill -0 "$virtual_screen" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -s "$num" ]; then
    echo "the virtual screen did not start:" >&2
    cat "$log" >&2
    rm -f "$num" "$log"
    return 1
  fi
  export DISPLAY=:$(tr -dc 0-9 <"$num")
  rm -f "$num" "$log"
}

stop_virtual_screen() {
  [ -n "${virtual_screen:-}" ] || return 0
  kill "$virtual_screen" 2>/dev/null || true
  wait "$virtual_screen" 2>/dev/null || true
  virtual_screen=
}
