#!/usr/bin/env bash
# Scans a folder tree made by the test (hidden and system folders set with
# SetFileAttributesW) on a real Wine drive with the Win32 enumerator, checks
# the catalog file element by element, cancels a rescan in the middle and
# finds the old catalog intact, and lets the watchdog end a stuck auto-scan.
set -euo pipefail
source "$(dirname "$0")/building_drive.inc"
DV_TEST_DRIVE=$drive_letter timeout 300 wine "$building_tests" --gtest_color=no \
  --gtest_filter='Win32Scan.*' | tr -d '\r' |
  tee /tmp/dv_building_scan.log | grep -E '^\[ *(OK|FAILED|SKIPPED|PASSED) *\]' || true
if grep -q 'SKIPPED \]' /tmp/dv_building_scan.log; then
  echo "building_scan: a drive test was skipped" >&2
  exit 1
fi
grep -q '^\[  PASSED  \] 6 tests' /tmp/dv_building_scan.log
