#!/usr/bin/env bash
# Runs a command on a virtual X display of its own and ends the display after it; exits with the command's status.
#
#   scripts/own-display.sh "<Xvfb arguments>" command [arguments...]
#
# Xvfb picks a free display itself and names it on a descriptor (-displayfd) once it takes clients, so checks
# started at the same moment never share one. (xvfb-run -a picks the first number without a lock file: of two
# started at once, the one whose server lost the number could run its command on the other's display, which
# refused it: "Authorization required".)
set -euo pipefail
server_args=$1
shift
named=$(mktemp)
server_log=$(mktemp)
# shellcheck disable=SC2086 # the server's arguments are separate words
Xvfb -displayfd 3 -nolisten tcp $server_args 3>"$named" 2>"$server_log" &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -f "$named" "$server_log"' EXIT
until [ -s "$named" ]; do
  if ! kill -0 "$server" 2>/dev/null; then
    echo "Xvfb did not start:" >&2
    cat "$server_log" >&2
    exit 1
  fi
  sleep 0.05
done
DISPLAY=":$(head -n 1 "$named")" "$@"
