#!/usr/bin/env bash
# Shows the progress window during a scan and takes a screenshot of the
# screen (build/e2e/building_progress.png) to look at.
set -euo pipefail
source "$(dirname "$0")/building_drive.inc"
out=$dv_build/e2e
mkdir -p "$out"
# Enough folders that the scan is still walking when the window is held.
for f in Projects/Alpha/Deep Projects/beta Music Pictures/2008 Pictures/2009 Archive; do
  mkdir -p "$drive_dir/$f"
done
timeout 120 wine "$DV_TOOL" hold progress "$drive_letter" 60 >"$out/building_progress.log" 2>&1 &
holder=$!
dv_await_file_text "$out/building_progress.log" held || fail "the scan did not reach its hold"
dv_screenshot "$out/building_progress.png" "Dirvane - Please wait  ...." ||
  fail "no progress window to take"
timeout 30 wine "$DV_TOOL" release >/dev/null 2>&1 || fail "could not release the hold"
wait "$holder" || fail "the held scan did not finish: $(tr -d '\r' <"$out/building_progress.log")"
echo "screenshot: $out/building_progress.png"
