#!/usr/bin/env bash
# Diagnostic mode (DIRVANE_DIAGNOSTIC=1 stands for an attached debugger) adds
# the "Folder Monitor" and "SysInfo" pages after the recent pages; saves
# screenshots of both. Without it the main window has no such pages.
source "$(dirname "$0")/e2e_lib.bash"

shots=${DV_SCREENSHOTS:-$(cd "$(dirname "$DV_EXE")/../.." && pwd)/screenshots}
mkdir -p "$shots"

dv_no_welcome
# The pages of normal use.
dv_start_settled
normal=$(dv_tool tabs | sed -n 's/^tabs=//p')
[ -n "$normal" ] || fail "no page control"
dv_stop

export DIRVANE_DIAGNOSTIC=1
dv_start_settled
dv_tool show >/dev/null
dv_await_shown || fail "the show request did not show the window"
count=$(dv_tool tabs | sed -n 's/^tabs=//p')
[ "$count" = $((normal + 2)) ] || fail "diagnostic mode shows $count pages, normal use $normal"
# "Folder Monitor" and "SysInfo" are the last two.
dv_tool tab $((count - 1)) >/dev/null || fail "the SysInfo page could not be chosen"
dv_screenshot "$shots/diagnostic_sysinfo.png" "Dirvane 1.3" || fail "no screenshot of SysInfo"
dv_tool tab $((count - 2)) >/dev/null || fail "the Folder Monitor page could not be chosen"
dv_screenshot "$shots/diagnostic_folder_monitor.png" "Dirvane 1.3" ||
  fail "no screenshot of Folder Monitor"
dv_stop
echo "diagnostic: ok"
