#!/usr/bin/env bash
# The show request (1125) shows the resident window; "/showwelcome" shows it
# at the settle step; the exit request (1131) ends the program.
source "$(dirname "$0")/e2e_lib.bash"

dv_start_settled
[ "$(dv_tool_rc visible)" = 1 ] || fail "hidden after start-up"
dv_tool show >/dev/null
dv_await_shown || fail "1125 did not show the window"
dv_stop

dv_start /showwelcome
dv_await_shown || fail "/showwelcome did not show the window at the settle step"
dv_stop
echo "show and exit: ok"
