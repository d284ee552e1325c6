#!/usr/bin/env bash
# Kill during save: Dirvane.exe, with the catalog of a monitored drive of
# 100,000 folders, the options and the favorites, is ended with
# TerminateProcess at random moments while it saves all three (a favorite
# handed over, then the exit request). After each kill every file is either
# as it was or as a finished save writes it, and the next start loads every
# file. DV_KILLS kills (default 100, three and a half minutes here),
# DV_KILL_FOLDERS folders.
source "$(dirname "$0")/e2e_lib.bash"
source "$(dirname "$0")/wine_drive.bash"

driver="$(cd "$(dirname "$DV_EXE")/../../tests/faults" && pwd)/dv_kill_during_save.exe"
[ -f "$driver" ] || fail "missing $driver"

drive_dir=$(mktemp -d /tmp/dv_kill_drive.XXXXXX)
trap 'dv_unmap_drive; rm -rf "$drive_dir"; dv_cleanup' EXIT
mkdir -p "$drive_dir/Projects" "$drive_dir/Music"
dv_map_drive "$drive_dir" DVKILL 0D1E5A7E "$DV_TOOL" || fail "the test drive did not appear"
L=$(echo "$dv_drive_letter" | tr a-z A-Z)

mkdir -p "$COMMON_DIR" "$USER_DIR"
log=$dv_tmp/kill_during_save.log
rc=0
timeout 1200 wine "$driver" "$DV_EXE" "$(winepath -w "$COMMON_DIR" 2>/dev/null)" \
  "$(winepath -w "$USER_DIR" 2>/dev/null)" "DV_FIX[DVKILL][0D1E5A7E].XML" "$L:\\Projects" \
  "${DV_KILLS:-100}" "${DV_KILL_FOLDERS:-100000}" >"$log" 2>&1 || rc=$?
tr -d '\r' <"$log"
[ "$rc" = 0 ] || fail "the kill-during-save driver ended with $rc"
echo "kill_during_save: ok"
