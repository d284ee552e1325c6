#!/usr/bin/env bash
# Start-up with big catalogs under Wine: the time from starting Dirvane.exe
# until its main window takes messages (the message loop runs; the splash's
# second on screen is part of it, and when the splash was up is printed too),
# until the catalogs are in (the Disk Tree shows every drive), and the
# program's memory then. The folders are split over as many drives as
# catalogs are asked for. Usage (after scripts/build windows):
#   bench/win/startup_timing.sh [folders=1000000] [runs=3] [catalogs=1]
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
folders=${1:-1000000}
runs=${2:-3}
catalogs=${3:-1}
source "$repo/scripts/wine-env"
exe="$repo/build/windows/src/shell/Dirvane.exe"
tool="$repo/build/windows/tests/e2e/dv_sendmsg.exe"

work=$(mktemp -d /tmp/dv_startup.XXXXXX)
mkdir -p "$work/common/Halvorn/Dirvane" "$work/user/Halvorn/Dirvane"
source "$repo/tests/e2e/wine_drive.bash"
letters=()
unmap_all() {
  for l in "${letters[@]}"; do rm -f "$WINEPREFIX/dosdevices/$l:"; done
  rm -rf "$work"
  dv_wine_cleanup
}
trap unmap_all EXIT

for c in $(seq 1 "$catalogs"); do
  mkdir -p "$work/drive$c"
  dv_map_drive "$work/drive$c" "DVSTART$c" "0BE1C0D$c" "$tool" || { echo "the drive did not appear" >&2; exit 1; }
  letters+=("$dv_drive_letter")
  dv_drive_letter=""

  # A catalog of the given size: 100 top folders, 10 below each, then leaves.
python3 - $((folders / catalogs)) "$work/common/Halvorn/Dirvane/DV_FIX[DVSTART$c][0BE1C0D$c].XML" <<'PY'
import sys
total, path = int(sys.argv[1]), sys.argv[2]
out, n = ['<DirvaneData App="Dirvane.exe">'], 0
per_top = max(1, total // 100)
for t in range(100):
    if n >= total: break
    out.append('<item text="Top folder %03d">' % t); n += 1
    for m in range(10):
        if n >= total: break
        out.append('<item text="Middle %d of %d">' % (m, t)); n += 1
        for k in range(per_top // 10):
            if n >= total: break
            out.append('<item text="Leaf folder %d-%d-%d"/>' % (t, m, k)); n += 1
        out.append('</item>')
    out.append('</item>')
out.append('</DirvaneData>')
open(path, 'w').write(''.join(out))
print("catalog: %d folders" % n)
PY
done
printf '<?xml version="1.0"?>\n<DirvaneData SchemaVersion="1.0"><Options CatName="General"><Item RunOnWindowsStart="False"/></Options></DirvaneData>\n' \
  > "$work/user/Halvorn/Dirvane/DV_Options.XML"
export DIRVANE_TEST_COMMON_APPDATA=$(winepath -w "$work/common" 2>/dev/null)
export DIRVANE_TEST_APPDATA=$(winepath -w "$work/user" 2>/dev/null)

exe_w=$(winepath -w "$exe" 2>/dev/null)
for run in $(seq 1 "$runs"); do
  # Into a file: the program inherits the driver's output and would hold a pipe open.
  timeout 300 wine "$tool" launch "$exe_w" "$catalogs" >"$work/times.txt" 2>/dev/null || true
  times=$(tr -d '\r' <"$work/times.txt")
  rss=$(ps -o rss= -C Dirvane.exe | sort -n | tail -1)
  echo "run $run: $times (seconds from the start), resident memory $((rss / 1024)) MB"
  timeout 30 wine "$tool" exit >/dev/null 2>&1 || true
  timeout 30 wine "$tool" gone 20 >/dev/null 2>&1 || true
done
