#!/usr/bin/env bash
# Shows the progress window during a scan and takes a screenshot of the
# screen (build/e2e/building_progress.png) to look at.
set -euo pipefail
source "$(dirname "$0")/building_drive.inc"
trap 'dv_unmap_drive' EXIT
out=$dv_build/e2e
mkdir -p "$out"
DV_TEST_DRIVE=$drive_letter DV_PROGRESS_HOLD_MS=5000 timeout 120 wine "$building_tests" \
  --gtest_color=no --gtest_filter=Win32Scan.HoldsTheWindowForAScreenshot >"$out/building_progress.log" 2>&1 &
test_pid=$!
sleep 3
import -window root "$out/building_progress.png"
wait "$test_pid"
grep -q '^\[  PASSED  \] 1 test' <(tr -d '\r' <"$out/building_progress.log")
echo "screenshot: $out/building_progress.png"
