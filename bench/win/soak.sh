#!/usr/bin/env bash
# Soak of Dirvane.exe under Wine (a benchmark; it prints figures): two
# monitored drives with folder churn, searches, a rescan of both drives
# every minute (the auto-scan) and the drives leaving and coming back, for
# the given minutes (default 30). Prints memory, handles and GDI objects
# every minute and compares the catalogs with a fresh walk at the end.
# DV_SOAK_RESCANS=0 leaves the rescans out, DV_SOAK_STAY=1 keeps the drives
# in place (to see what the monitor alone keeps).
# Usage (after scripts/build windows):
#   bench/win/soak.sh [minutes=30]
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
minutes=${1:-30}
source "$repo/scripts/wine-env"
exe="$repo/build/windows/src/shell/Dirvane.exe"
tool="$repo/build/windows/tests/e2e/dv_sendmsg.exe"
soak="$repo/build/windows/bench/win/dv_soak.exe"

work=$(mktemp -d /tmp/dv_soak.XXXXXX)
common="$work/common/Halvorn/Dirvane"
user="$work/user/Halvorn/Dirvane"
mkdir -p "$work/one" "$work/two" "$common" "$user"
source "$repo/tests/e2e/wine_drive.bash"
letters=()
trap 'for l in "${letters[@]}"; do rm -f "$WINEPREFIX/dosdevices/$l:"; done; rm -rf "$work"' EXIT
# Folders that were there before the watch began stay as they are.
for d in one two; do
  for f in Projects/Alpha Projects/Beta Music/Live Docs/2008; do mkdir -p "$work/$d/$f"; done
done
dv_map_drive "$work/one" DVSOAK1 50A1C001 "$tool" || { echo "drive one did not appear" >&2; exit 1; }
letters+=("$dv_drive_letter")
dv_map_drive "$work/two" DVSOAK2 50A1C002 "$tool" || { echo "drive two did not appear" >&2; exit 1; }
letters+=("$dv_drive_letter")
one=$(echo "${letters[0]}" | tr a-z A-Z)
two=$(echo "${letters[1]}" | tr a-z A-Z)

printf '<?xml version="1.0"?>\n<DirvaneData SchemaVersion="1.0"><Options CatName="General"><Item RunOnWindowsStart="False"/><Item ShowWelcomeWindow="False"/></Options></DirvaneData>\n' \
  >"$user/DV_Options.XML"
# The rescans: both drives every minute (DV_SOAK_RESCANS=0 leaves them out).
if [ "${DV_SOAK_RESCANS:-1}" != 0 ]; then
  printf '[COMMON]\r\nAutoScanDriveList=%s%s\r\nAutoScanInterval=1\r\nAutoScanTimeOut=120\r\n' \
    "$one" "$two" >"$user/DV_Options.INI"
fi
export DIRVANE_TEST_COMMON_APPDATA=$(winepath -w "$work/common" 2>/dev/null)
export DIRVANE_TEST_APPDATA=$(winepath -w "$work/user" 2>/dev/null)

rc=0
# Into a file, followed as it grows: a pipe could be held open by Dirvane.
: >"$work/soak.txt"
args=("$(winepath -w "$exe" 2>/dev/null)" "$(winepath -w "$common" 2>/dev/null)"
  "$(winepath -w "$user" 2>/dev/null)")
timeout $((minutes * 60 + 600)) wine "$soak" "${args[@]}" \
  "$one:\\" "DV_FIX[DVSOAK1][50A1C001].XML" "$two:\\" "DV_FIX[DVSOAK2][50A1C002].XML" \
  "$minutes" >>"$work/soak.txt" 2>/dev/null &
soak_pid=$!
tail -f --pid="$soak_pid" "$work/soak.txt" | tr -d '\r' || true
wait "$soak_pid" || rc=$?
timeout 30 wine reg delete 'HKCU\Software\Microsoft\Windows\CurrentVersion\Run' /v Dirvane /f \
  >/dev/null 2>&1 || true
exit "$rc"
