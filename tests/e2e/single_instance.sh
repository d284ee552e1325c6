#!/usr/bin/env bash
# One instance: a second start hands over and ends with 0; the show and exit
# requests reach the running window.
source "$(dirname "$0")/e2e_lib.bash"

dv_start
[ -d "$COMMON_DIR" ] || fail "the common data folder was not created"
[ -d "$USER_DIR" ] || fail "the user data folder was not created"

dv_await_settled
[ "$(dv_tool_rc visible)" = 1 ] || fail "the main window should be hidden after start-up"

[ "$(dv_second)" = 0 ] || fail "the second instance did not end with 0"
[ "$(dv_second /showwelcome)" = 0 ] || fail "the second instance did not end with 0"
kill -0 "$dv_pid" || fail "the first instance ended"
dv_await_shown || fail "the show request of the second start did not show the window"

dv_stop
echo "single instance: ok"
